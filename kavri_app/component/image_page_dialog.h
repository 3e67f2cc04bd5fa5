#pragma once
// A few pictures paged over the dimmed page (a goods item's certificates): the pictures fitted
// in a box as wide as the window less 32 and 65 % of its height, the counter, a close button.
#include "kavri_app/framework/ui/panel_scope.h"

#include <QStringList>
#include <QWidget>

class QLabel;
class QAbstractButton;

namespace kavri {

class ZoomableGallery;

class ImagePageDialog final : public QWidget {
    Q_OBJECT
public:
    // window: the size of the window the dialog covers.
    ImagePageDialog(QStringList urls, QSize window, PanelClose close, QWidget* parent = nullptr);

    // Shows the dialog over the caller's window.
    static void show(QWidget* context, const QStringList& urls);

    ZoomableGallery* gallery() const { return _gallery; }
    QString counterText() const;
    QAbstractButton* closeButton() const { return _close; }

private:
    ZoomableGallery* _gallery = nullptr;
    QLabel* _counter = nullptr;
    QAbstractButton* _close = nullptr;
    int _length = 0;
};

} // namespace kavri
