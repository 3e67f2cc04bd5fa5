/*
 * Lays a sheet over the whole parent and turns a left press and release on it into one choice. The
 * release position goes through rowAt() to a row index, and that row's label goes to trigger(),
 * which closes the sheet and then runs the action. Painting and hit testing work out the rows
 * separately from panelRect() and the same viewer sizes, so a change of layout has to be made in
 * both paintEvent() and rowAt().
 */
#include "kavri_app/component/viewer_action_sheet.h"

#include "kavri_app/framework/ui/sheet_openers.h"
#include "kavri_app/theme/viewer_theme.h"

#include <QContextMenuEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <utility>

namespace kavri {

namespace {
const QString kCancel = QStringLiteral("取消");
} // namespace

ViewerActionSheet::ViewerActionSheet(QList<ViewerSheetRow> rows, QWidget* parent)
    : QWidget(parent), _rows(std::move(rows)) {
    setObjectName(QStringLiteral("viewerActionSheet"));
    // Closing also deletes the sheet, so a pointer got from open() must not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::StrongFocus);
    if (parent) {
        setGeometry(parent->rect());
        // No layout places the sheet, so it watches the parent's resizes to go on covering it.
        parent->installEventFilter(this);
    }
}

ViewerActionSheet* ViewerActionSheet::open(QList<ViewerSheetRow> rows, QWidget* parent) {
    // A second click of a double click on the button that opens it opens no second sheet.
    if (sheet_openers::busy(parent))
        return nullptr;
    auto* sheet = new ViewerActionSheet(std::move(rows), parent);
    sheet->show();
    sheet->raise();
    sheet->setFocus();
    if (parent)
        sheet_openers::overlayShown(sheet);
    return sheet;
}

QStringList ViewerActionSheet::labels() const {
    QStringList out;
    for (const auto& row : _rows)
        out << row.label;
    out << kCancel;
    return out;
}

// Rows are found by their text and the first match wins, so labels must differ from one another
// and from kCancel.
bool ViewerActionSheet::trigger(const QString& label) {
    if (label == kCancel) {
        close();
        return true;
    }
    for (const auto& row : _rows) {
        if (row.label == label) {
            // The action may tear down the parent and this sheet with it, so it runs from a copy,
            // and no member is touched after it.
            const auto action = row.action;
            close();
            if (action)
                action();
            return true;
        }
    }
    return false;
}

// The extra row is "取消". With rows of 49 and a band of 4, two rows give 3 × 49 + 4 = 151.
int ViewerActionSheet::panelHeight() const {
    return int(_rows.size() + 1) * viewer::sheetRowHeight + viewer::sheetBandHeight;
}

QRectF ViewerActionSheet::panelRect() const {
    return QRectF(0, height() - panelHeight(), width(), panelHeight());
}

// With two rows of 49 and a band of 4, y = 60 gives row 1, y = 100 lies in the band and gives -2,
// and y = 102 or more gives 2, which stands for "取消".
int ViewerActionSheet::rowAt(QPointF pos) const {
    const QRectF panel = panelRect();
    if (!panel.contains(pos))
        return -1;
    const double y = pos.y() - panel.top();
    const int rowsHeight = int(_rows.size()) * viewer::sheetRowHeight;
    if (y < rowsHeight)
        return int(y / viewer::sheetRowHeight);
    if (y >= rowsHeight + viewer::sheetBandHeight)
        return int(_rows.size());
    return -2; // the band itself
}

void ViewerActionSheet::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF panel = panelRect();
    QPainterPath shape;
    const double r = viewer::sheetRadius;
    shape.moveTo(panel.bottomLeft());
    shape.lineTo(panel.left(), panel.top() + r);
    // Only the top corners are rounded, since the panel stands on the widget's bottom edge; the
    // square corner serves as the control point of the curve.
    shape.quadTo(panel.topLeft(), QPointF(panel.left() + r, panel.top()));
    shape.lineTo(panel.right() - r, panel.top());
    shape.quadTo(panel.topRight(), QPointF(panel.right(), panel.top() + r));
    shape.lineTo(panel.bottomRight());
    shape.closeSubpath();
    p.fillPath(shape, viewer::sheetFill());

    QFont font = p.font();
    font.setPixelSize(viewer::sheetFontSize);
    font.setBold(true);
    p.setFont(font);
    p.setPen(viewer::sheetText());
    double y = panel.top();
    for (int i = 0; i < _rows.size(); ++i) {
        const QRectF row(0, y, width(), viewer::sheetRowHeight);
        p.drawText(row, Qt::AlignCenter, _rows[i].label);
        y += viewer::sheetRowHeight;
        // The last row gets no divider because the band follows it.
        if (i + 1 < _rows.size()) {
            const double inset = width() * 0.1; // the divider is 80 % of the width
            p.fillRect(QRectF(inset, y - 0.5, width() - 2 * inset, 1), viewer::sheetDivider());
        }
    }
    p.fillRect(QRectF(0, y, width(), viewer::sheetBandHeight), viewer::sheetBand());
    y += viewer::sheetBandHeight;
    p.drawText(QRectF(0, y, width(), viewer::sheetRowHeight), Qt::AlignCenter, kCancel);
}

void ViewerActionSheet::mousePressEvent(QMouseEvent* event) {
    // Taken, so the page beneath starts no tap or long press of its own.
    event->accept();
    if (event->button() == Qt::LeftButton)
        _pressed = true;
}

// The second press of a double click arrives here and leaves _pressed false, so its release
// chooses nothing.
void ViewerActionSheet::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
}

void ViewerActionSheet::contextMenuEvent(QContextMenuEvent* event) {
    // A right click on the sheet is its own too: passed on, the viewer would open a second sheet.
    event->accept();
}

void ViewerActionSheet::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back) {
        event->accept();
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ViewerActionSheet::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    // The release of the press that opened the sheet (a long press on the page) is not a tap on it.
    if (event->button() != Qt::LeftButton || !std::exchange(_pressed, false))
        return;
    const int row = rowAt(event->position());
    // The band has to be tested before the next check, which would take -2 for a click outside and
    // close the sheet.
    if (row == -2)
        return;
    if (row < 0 || row >= _rows.size()) {
        close();
        return;
    }
    trigger(_rows[row].label);
}

bool ViewerActionSheet::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    // The base class result lets the parent still handle its own resize.
    return QWidget::eventFilter(watched, event);
}

} // namespace kavri

#include "moc_viewer_action_sheet.cpp"
