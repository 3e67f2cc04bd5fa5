/*
 * Supplies the painted and laid out parts that dialogs are assembled from, and picks the surface
 * that carries them. A request is offered to the caller's panel first and falls back to a layer
 * over the caller's window. That layer spans the covered area, and the width cap inside it centres
 * the visible body. The layer then has to tell empty side space from body when it is pressed, and
 * it does so by the object name "dialogWidthCap", which the wrappers here set. The fills and
 * outlines of boxes, buttons and bars all come from one rounded path.
 */
#include "kavri_app/component/dialogs/dialog_kit.h"

#include "kavri_app/component/util/label.h"
#include "kavri_app/component/util/layout_util.h"
#include "kavri_app/framework/ui/sheet_openers.h"
#include "kavri_app/framework/ui/window_sheet.h"
#include "kavri_app/theme/customize_theme_data.h"
#include "kavri_app/theme/dialog_theme.h"
#include "kavri_app/theme/theme_config.h"
#include "kavri_app/theme/theme_controller.h"
#include "kavri_app/utils/money.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace kavri {

// Falls back to the base light colours both when no theme is current and when the current one has
// no colours, so callers get a reference and need no null check.
const MyColorsTheme& dialogThemeColors() {
    if (const CustomizeThemeData* theme = currentTheme(); theme && theme->colors)
        return *theme->colors;
    return *CustomizeThemeData::baseLightExtensionTheme().colors;
}

namespace {

constexpr int kDialogOpenMs = 180;
constexpr int kDialogCloseMs = 140;

// Runs clockwise from the left edge just below the top corner; arcTo counts angles
// counter-clockwise, hence the negative sweeps. A radius of 0 gives a null arc box, which adds
// nothing, so the lines meet in a square corner. Radii are not clamped: twice a radius must fit
// the width, and top plus bottom must fit the height, or the edges cross.
QPainterPath roundedPath(const QRectF& r, double top, double bottom) {
    QPainterPath path;
    path.moveTo(r.left(), r.top() + top);
    path.arcTo(QRectF(r.left(), r.top(), 2 * top, 2 * top), 180, -90);
    path.lineTo(r.right() - top, r.top());
    path.arcTo(QRectF(r.right() - 2 * top, r.top(), 2 * top, 2 * top), 90, -90);
    path.lineTo(r.right(), r.bottom() - bottom);
    path.arcTo(QRectF(r.right() - 2 * bottom, r.bottom() - 2 * bottom, 2 * bottom, 2 * bottom), 0, -90);
    path.lineTo(r.left() + bottom, r.bottom());
    path.arcTo(QRectF(r.left(), r.bottom() - 2 * bottom, 2 * bottom, 2 * bottom), 270, -90);
    path.closeSubpath();
    return path;
}

// Lays the body out in the middle of whatever width it gets, at most the cap.
class WidthCap final : public QWidget {
public:
    explicit WidthCap(QWidget* body) : _body(body) {
        // WindowDialog::mousePressEvent looks for this exact name to treat the space beside the
        // body as barrier. Renaming it in one place would stop presses there from closing the
        // dialog.
        setObjectName(QStringLiteral("dialogWidthCap"));
        body->setParent(this);
    }
    QSize sizeHint() const override {
        const QSize b = _body ? _body->sizeHint() : QSize();
        return {std::min(b.width(), DialogMetrics::widthCap), b.height()};
    }
    bool hasHeightForWidth() const override { return _body && _body->hasHeightForWidth(); }
    int heightForWidth(int w) const override {
        // Measures at the capped width that resizeEvent will give the body, not at the full width
        // offered. At 800 pixels the body is asked for its height at 320, so wrapped text gets the
        // room it needs.
        return _body ? _body->heightForWidth(desktopDialogWidth(w)) : 0;
    }

protected:
    void resizeEvent(QResizeEvent*) override {
        if (!_body)
            return;
        const int w = desktopDialogWidth(width());
        // The body takes the full height and is centred only sideways: 800 pixels of width give a
        // body of 320 at x = 240.
        _body->setGeometry((width() - w) / 2, 0, w, height());
    }

private:
    QPointer<QWidget> _body;
};

} // namespace

QWidget* desktopDialogWidthCap(QWidget* body) {
    return new WidthCap(body);
}

// The margins lie inside the cap, so at full width the body gets 320 - 2 * 16 = 288 pixels. The
// margin widget carries the cap's name too, which makes a press on the margins count as a press on
// the barrier.
QWidget* cappedDialog(QWidget* body) {
    auto* margin = new QWidget;
    margin->setObjectName(QStringLiteral("dialogWidthCap"));
    auto* layout = new QVBoxLayout(margin);
    layout->setContentsMargins(DialogMetrics::sideMargin, 0, DialogMetrics::sideMargin, 0);
    layout->addWidget(body);
    return desktopDialogWidthCap(margin);
}

// A negative width becomes 0, so layout code may pass a difference without checking it first.
int desktopDialogWidth(int available) {
    return std::clamp(available, 0, int(DialogMetrics::widthCap));
}

DialogSurface::DialogSurface(QColor fill, int topRadius, int bottomRadius, QWidget* parent)
    : QWidget(parent), _fill(fill), _top(topRadius), _bottom(bottomRadius) {}

void DialogSurface::setFill(QColor fill) {
    _fill = fill;
    update();
}

void DialogSurface::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(roundedPath(QRectF(rect()), _top, _bottom), _fill);
}

void paintRoundCheck(QPainter& p, const QRectF& box, bool marked, const QColor& fill) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // One pixel of inset keeps the ring's pen inside the box.
    const QRectF r = box.adjusted(1, 1, -1, -1);
    if (marked) {
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawEllipse(r);
        p.setPen(QPen(DialogColors::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        const QPointF c = r.center();
        // The tick scales with the disc. A box of 20 gives a disc of 18 and s = 4.5, so the stroke
        // runs from 4.5 left of the centre, down to 3.375 below it, then up to 4.5 right and 2.7
        // above.
        const double s = r.width() / 4;
        p.drawPolyline(QList<QPointF>{
            {c.x() - s, c.y()}, {c.x() - s / 4, c.y() + s * 0.75}, {c.x() + s, c.y() - s * 0.6}});
    } else {
        p.setPen(QPen(ThemeConfig::buttonLostFocus, 1));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(r);
    }
    p.restore();
}

QScrollArea* dialogScrollArea() {
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    // The content follows the viewport's width, which is what makes it workable to switch the
    // horizontal bar off below.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    return scroll;
}

QLabel* dialogLabel(const QString& text, QColor color, const QFont& font, QWidget* parent) {
    auto* label = new Label(text, parent);
    label->setFont(font);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, color);
    label->setPalette(pal);
    return label;
}

DialogTextButton::DialogTextButton(const QString& text, QColor ink, const QFont& font, QWidget* parent)
    : QAbstractButton(parent), _ink(ink) {
    setText(text);
    setFont(font);
    setCursor(Qt::PointingHandCursor);
    // A click leaves the keyboard focus where it was, for example in a text field of the same
    // dialog.
    setFocusPolicy(Qt::NoFocus);
}

// Fill and outline share one radius, so when both are set the later call decides it for both.
void DialogTextButton::setFill(QColor fill, int radius) {
    _fill = fill;
    _radius = radius;
    update();
}

void DialogTextButton::setOutline(QColor outline, int radius) {
    _outline = outline;
    _radius = radius;
    update();
}

void DialogTextButton::setAlignment(Qt::Alignment alignment) {
    _alignment = alignment;
    update();
}

void DialogTextButton::setInk(QColor ink) {
    _ink = ink;
    update();
}

QSize DialogTextButton::sizeHint() const {
    const QFontMetrics fm(font());
    return {fm.horizontalAdvance(text()) + 2 * DialogMetrics::sideMargin, fm.height() + 12};
}

void DialogTextButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Half a pixel of inset puts the one pixel outline on pixel centres, where it stays sharp and
    // is not cut at the widget's edge.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // A default QColor is invalid, which here means "draw none"; a button without a fill shows
    // what its parent painted.
    if (_fill.isValid())
        p.fillPath(roundedPath(r, _radius, _radius), _fill);
    if (_outline.isValid()) {
        p.setPen(QPen(_outline, 1));
        p.drawPath(roundedPath(r, _radius, _radius));
    }
    p.setPen(_ink);
    p.setFont(font());
    p.drawText(rect(), _alignment, text());
}

DialogTapRow::DialogTapRow(QWidget* parent) : QAbstractButton(parent) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
}

QSize DialogTapRow::sizeHint() const {
    return layout() ? layout()->sizeHint() : QAbstractButton::sizeHint();
}

QSize DialogTapRow::minimumSizeHint() const {
    return layout() ? layout()->minimumSize() : QAbstractButton::minimumSizeHint();
}

// QAbstractButton leaves paintEvent pure virtual, so an override is required. It stays empty
// because the row's child widgets do the drawing.
void DialogTapRow::paintEvent(QPaintEvent*) {}

DialogActionBar::DialogActionBar(const QString& confirmText, int height, int bottomRadius, QWidget* parent)
    : QWidget(parent), _radius(bottomRadius) {
    setFixedHeight(height);
    const QFont font = dialogFont(DialogMetrics::textM);
    _cancel = new DialogTextButton(QStringLiteral("取消"), DialogColors::white, font, this);
    _cancel->setObjectName(QStringLiteral("dialogCancel"));
    _confirm = new DialogTextButton(confirmText, DialogColors::white, font, this);
    _confirm->setObjectName(QStringLiteral("dialogConfirm"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // Equal stretch keeps the border between the buttons at half the width, where paintEvent draws
    // the divider.
    row->addWidget(_cancel, 1);
    row->addWidget(_confirm, 1);
}

// Until this is called the buttons do nothing. Call it once per bar: a second call adds
// connections behind the first ones, and those find the shared gate already used.
void DialogActionBar::wire(PanelClose close, std::function<void()> onConfirm,
                           std::function<void()> beforeClose) {
    connect(_cancel, &QAbstractButton::clicked, this, [this, close] {
        if (_gate.pass() && close)
            close();
    });
    connect(_confirm, &QAbstractButton::clicked, this, [this, close, onConfirm, beforeClose] {
        if (!_gate.pass())
            return;
        // The order matters: beforeClose reads the dialog's fields while they exist, close starts
        // the closing, and onConfirm comes last so that it can open something new.
        if (beforeClose)
            beforeClose();
        if (close)
            close();
        if (onConfirm)
            onConfirm();
    });
}

void DialogActionBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(roundedPath(QRectF(rect()), 0, _radius), ThemeConfig::lightPrimary);
    const double x = width() / 2.0;
    // The divider takes 40% of the height, centred: a bar of 50 gets a line of 20, from y = 15 to
    // 35. The buttons lie above this painting, and it shows through as long as they have no fill.
    const double h = height() * 0.4;
    p.setPen(QPen(DialogColors::white, 1));
    p.drawLine(QPointF(x, (height() - h) / 2), QPointF(x, (height() + h) / 2));
}

WindowDialog::WindowDialog(QWidget* window, bool barrierCloses, std::function<void()> onComplete)
    : WindowLayer(window, QStringLiteral("windowDialog"), kDialogOpenMs, kDialogCloseMs,
                  std::move(onComplete)),
      _barrierCloses(barrierCloses) {}

// Returns null when nothing was opened, so callers must check before using the result. Without a
// window or a builder, onComplete is not called either.
WindowDialog* WindowDialog::show(QWidget* anchor, const PanelBuilder& builder, bool barrierCloses,
                                 std::function<void()> onComplete) {
    QWidget* window = anchor ? anchor->window() : nullptr;
    if (!window || !builder)
        return nullptr;
    if (sheet_openers::busy(anchor)) {
        // A refused request still completes, but only from the event loop after show has returned,
        // so the caller never sees its callback run inside its own call. With the anchor as
        // context, the callback is dropped if the anchor is destroyed first.
        if (onComplete)
            QTimer::singleShot(0, anchor, std::move(onComplete));
        return nullptr;
    }
    auto* dialog = new WindowDialog(window, barrierCloses, std::move(onComplete));
    dialog->open(sheet_openers::tracked(anchor, builder));
    return dialog;
}

void WindowDialog::place() {
    if (!parentWidget())
        return;
    setGeometry(coveredArea(parentWidget()));
    if (!content())
        return;
    // Most contents span the window and centre their body; one of a fixed width is centred here,
    // or the geometry would clamp it to the window's left edge.
    const int w = std::min(width(), content()->maximumWidth());
    // The height is measured at the final width, raised to the content's minimum and then cut to
    // the layer. Content of 700 in a layer of 600 gets 600 at y = 0, so its top never leaves the
    // layer.
    const int h = std::min(height(), std::max(heightAtWidth(content(), w), content()->minimumHeight()));
    content()->setGeometry((width() - w) / 2, (height() - h) / 2, w, h);
}

void WindowDialog::mousePressEvent(QMouseEvent* event) {
    // Accepted in every case, even when the barrier does not close, so that the press does not
    // travel on to the parent window.
    event->accept();
    if (!_barrierCloses || !content())
        return;
    // The content spans the window's width to centre itself; only its visible body is not barrier.
    const QPoint pos = event->position().toPoint();
    // childAt gives the deepest child under the point. A press on the body or anything in it
    // therefore finds another widget than the content or a cap, and the dialog stays open.
    QWidget* hit = childAt(pos);
    if (!hit || hit == content() || hit->objectName() == QLatin1String("dialogWidthCap"))
        dismiss();
}

void showWindowDialog(QWidget* context, const PanelBuilder& builder, bool barrierCloses) {
    WindowDialog::show(context, builder, barrierCloses);
}

void showWindowSheet(QWidget* context, const PanelBuilder& builder, bool scrollControlled) {
    WindowSheet::show(context, builder, WindowSheetOptions{scrollControlled, true});
}

void showDialogFor(QWidget* context, const PanelBuilder& builder, bool barrierCloses) {
    // True means the panel took the dialog, and showing it again would double it. barrierCloses
    // applies only to the window fallback, since the panel is not given it.
    if (showPanelDialogFor(context, builder))
        return;
    showWindowDialog(context, builder, barrierCloses);
}

void showSheetFor(QWidget* context, const PanelBuilder& builder, bool scrollControlled) {
    // As with dialogs, scrollControlled reaches only the sheet shown over the window.
    if (showPanelSheetFor(context, builder))
        return;
    showWindowSheet(context, builder, scrollControlled);
}

QString shortAmountText(qint64 fen) {
    return Money::fromFen(fen).figureText();
}

} // namespace kavri

#include "moc_dialog_kit.cpp"
