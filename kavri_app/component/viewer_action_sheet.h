#pragma once
// The white action sheet of the image viewers: rows 49 high with bold labels, a thin divider
// between rows, a 4-pixel band above "取消". It covers its parent; a click outside the panel
// or on "取消" closes it, and every other row closes it first, then acts. It is the topmost layer
// of its page while it shows: presses, their releases and the back keys are its own and never
// reach the page beneath.
#include "kavri_app/framework/ui/back_handling.h"

#include <QList>
#include <QString>
#include <QWidget>
#include <functional>

namespace kavri {

struct ViewerSheetRow {
    QString label;
    std::function<void()> action;
};

class ViewerActionSheet final : public QWidget, public BackDismissible {
    Q_OBJECT
public:
    ViewerActionSheet(QList<ViewerSheetRow> rows, QWidget* parent);

    // Shows a sheet over parent; it deletes itself once closed. None (null) while a sheet of the
    // parent covers the click that asked (see sheet_openers).
    static ViewerActionSheet* open(QList<ViewerSheetRow> rows, QWidget* parent);
    QStringList labels() const; // the rows, "取消" last
    // Runs the row with this label as a click would; false when there is none.
    bool trigger(const QString& label);

    bool isDismissibleNow() const override { return isVisible(); }
    void dismissOnBack() override { close(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QRectF panelRect() const;
    int panelHeight() const;
    int rowAt(QPointF pos) const; // -1 outside the rows, rows.size() for "取消"

    QList<ViewerSheetRow> _rows;
    bool _pressed = false; // a release counts only after a press on the sheet itself
};

} // namespace kavri
