#pragma once
// The pictures of a reply to a character ask: one picture alone at its own size, else a grid
// of square cells (two columns for two or four pictures, leaving 70 px free at the right;
// three otherwise). A tap opens the photo viewer at that picture.
#include <QList>
#include <QStringList>
#include <QWidget>

namespace kavri {

class NetworkImageView;

class ShowImageWidget final : public QWidget {
    Q_OBJECT
public:
    explicit ShowImageWidget(QStringList urls, QWidget* parent = nullptr);

    static constexpr int kSpacing = 6;
    static constexpr int kRadius = 8;
    static constexpr int kTwoColumnInset = 70;

    int columns() const;
    // Where cell i lies at the given width.
    QRect cellRect(int index, int width) const;
    // Opens "/PhotoScreen" at that picture.
    void previewImage(int index) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QStringList _urls;
    QList<NetworkImageView*> _cells;
};

} // namespace kavri
