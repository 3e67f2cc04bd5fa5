#pragma once
// The commission order's manuscripts: the zoomable gallery of the delivered files on black,
// a strip of labelled thumbnails under it and a menu leading to the order or saving the file.
#include <QList>
#include <QString>
#include <QWidget>

class QLabel;
class QHBoxLayout;

namespace kavri {

class ZoomableGallery;
class ViewerActionSheet;

struct ManuscriptScreenEntity {
    QString name; // the milestone that delivered the file
    QString url;
};

class ManuscriptScreen final : public QWidget {
    Q_OBJECT
public:
    ManuscriptScreen(QList<ManuscriptScreenEntity> files, int index, QString orderId,
                     QWidget* parent = nullptr);

    ZoomableGallery* gallery() const { return _gallery; }
    QString counterText() const;
    ViewerActionSheet* openMenu();
    // The thumbnail of file i: makes it current and jumps the gallery there.
    void selectThumbnail(int index);
    QList<QWidget*> thumbnails() const { return _thumbs; }
    // "/plan/order/detail?id=…&form=manuscript"
    QString orderAddress() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh();

    QList<ManuscriptScreenEntity> _files;
    QString _orderId;
    ZoomableGallery* _gallery = nullptr;
    QWidget* _bar = nullptr;
    QLabel* _counter = nullptr;
    QWidget* _strip = nullptr;
    QList<QWidget*> _thumbs;
};

} // namespace kavri
