/*
 * Builds the pieces of the publishing forms: counted text fields, tappable rows, chips, tabs, bars
 * and the cover box, and the sheets that open over a form. The widgets paint or style themselves
 * from publish_style and report taps and edits by signals, leaving the owner to decide what
 * follows. The functions at the end put a page on a covering sheet, and the image editor and the
 * cropper both go through showCoveringPage. Their results come back through callbacks or, for the
 * cropper, by resuming a coroutine once its widget is destroyed.
 */
#include "kavri_app/component/widgets/form_widgets.h"

#include "kavri_app/component/util/character_limit.h"
#include "kavri_app/component/widgets/emoji_glyphs.h"
#include "kavri_app/component/widgets/emoji_plain_edit.h"
#include "kavri_app/component/widgets/tab_row_edges.h"

#include "kavri_app/component/ex_image_crop.h"
#include "kavri_app/component/util/asset_icon.h"
#include "kavri_app/component/util/dialog_util.h"
#include "kavri_app/component/util/label.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/card_kit.h"
#include "kavri_app/component/widgets/my_image_editor/my_image_editor.h"
#include "kavri_app/component/widgets/upload_strip.h"
#include "kavri_app/framework/core/call_copy.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/window_sheet.h"
#include "kavri_app/json/json.h"
#include "kavri_app/json/json_element.h"
#include "kavri_app/theme/desktop_theme.h"
#include "kavri_app/theme/publish_style.h"
#include "kavri_app/utils/image/completion.h"
#include "kavri_app/utils/image/image_url.h"
#include "kavri_app/utils/route_builder.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <memory>

namespace kavri {

namespace {

namespace pstyle = publish_style;

QString publishFieldSheet(int pixels, bool bold) {
    // HexArgb writes the colour with its alpha, which a plain name() would drop, so a translucent
    // ink stays translucent in the sheet.
    return QStringLiteral("QLineEdit, QPlainTextEdit { border: none; background: transparent; color: %1;"
                          " font-size: %2px; font-weight: %3; }")
        .arg(pstyle::ink().name(QColor::HexArgb))
        .arg(pixels)
        .arg(bold ? 600 : 400);
}

// A chosen chip shows the accent on a much lighter tint of itself; the others show the secondary
// colour on the plain fill.
QString publishChipSheet(bool chosen) {
    return QStringLiteral("QLabel { border-radius: 14px; padding: 4px 12px; background: %1; color: %2; "
                          "font-size: %3px; }")
        .arg((chosen ? pstyle::accent.lighter(185) : pstyle::fill()).name(QColor::HexArgb),
             (chosen ? pstyle::accent : pstyle::secondary()).name(QColor::HexArgb))
        .arg(pstyle::chipFontSize);
}

} // namespace

// ---- fields -------------------------------------------------------------------------------

CountedLineEdit::CountedLineEdit(const QString& hint, int maxLength, int fontSize, bool bold, QWidget* parent)
    : QWidget(parent), _edit(new QLineEdit(this)),
      _count(textLabel(QString(), pstyle::smallFontSize, pstyle::hint())), _max(maxLength) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    _edit->setPlaceholderText(hint);
    limitCharacters(_edit, maxLength);
    _edit->setStyleSheet(publishFieldSheet(fontSize, bold));
    _edit->setMinimumHeight(40);
    row->addWidget(_edit, 1);
    row->addWidget(_count);
    // The count is brought up to date before the signal goes on, so a listener finds the field
    // already consistent.
    connect(_edit, &QLineEdit::textChanged, this, [this](const QString& t) {
        showCount();
        Q_EMIT textChanged(t);
    });
    showCount();
}

// Equal text is left alone because QLineEdit::setText moves the caret to the end and clears the
// undo history. An owner that writes back what textChanged gave it therefore does not disturb the
// typing.
void CountedLineEdit::setText(const QString& text) {
    if (_edit->text() != text)
        _edit->setText(text);
}

QString CountedLineEdit::text() const {
    return _edit->text();
}

// The count is in characters as characterCount sees them, not QString's UTF-16 length, by which
// one emoji can be two or more.
void CountedLineEdit::showCount() {
    _count->setText(QStringLiteral("%1/%2").arg(characterCount(_edit->text())).arg(_max));
}

// The limit is kept by the slot on textChanged: it lets an edit happen, then cuts the text back.
// Listeners get the text after the cut, once for the edit.
CountedTextEdit::CountedTextEdit(const QString& hint, int maxLength, int visibleLines, QWidget* parent)
    : QWidget(parent), _edit(new EmojiPlainEdit(this)),
      _count(textLabel(QString(), pstyle::smallFontSize, pstyle::hint())), _max(maxLength) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    _edit->setPlaceholderText(hint);
    _edit->setStyleSheet(publishFieldSheet(pstyle::bodyFontSize, false));
    // Tab goes on to the next field instead of putting a tab character into the text.
    _edit->setTabChangesFocus(true);
    const int line = QFontMetrics(pixelFont(pstyle::bodyFontSize)).lineSpacing();
    // Room for the wanted lines and 12 pixels over: 4 lines of 20 pixels give 92. The height is
    // fixed, so longer text scrolls inside the field.
    _edit->setFixedHeight(line * visibleLines + 12);
    column->addWidget(_edit);
    column->addWidget(_count, 0, Qt::AlignRight);
    connect(_edit, &QPlainTextEdit::textChanged, this, [this] {
        QString t = _edit->text();
        if (characterCount(t) > _max) {
            // Typed or pasted past the limit: the text is cut there, the caret kept at the end.
            t = firstCharacters(t, _max);
            // Without the blocker, setting the cut text would run this slot again from inside
            // itself. The count and the signal below make up for the silence by using the cut
            // text.
            const QSignalBlocker quiet(_edit);
            _edit->setText(t);
            _edit->moveCursor(QTextCursor::End);
        }
        _count->setText(QStringLiteral("%1/%2").arg(characterCount(t)).arg(_max));
        Q_EMIT textChanged(t);
    });
    _count->setText(QStringLiteral("0/%1").arg(_max));
}

QPlainTextEdit* CountedTextEdit::edit() const {
    return _edit;
}

void CountedTextEdit::setText(const QString& text) {
    if (_edit->text() != text)
        _edit->setText(text);
}

QString CountedTextEdit::text() const {
    return _edit->text();
}

// ---- rows ---------------------------------------------------------------------------------

ElidedText::ElidedText(const QString& text, int pixelSize, const QColor& color, QWidget* parent)
    : QWidget(parent), _text(text), _color(color) {
    // The font is set on the widget itself because the size hints and the paint all measure with
    // font().
    setFont(pixelFont(pixelSize));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void ElidedText::setText(const QString& text) {
    _text = text;
    updateGeometry();
    update();
}

void ElidedText::setColor(const QColor& color) {
    _color = color;
    update();
}

void ElidedText::setAlignment(Qt::Alignment alignment) {
    _alignment = alignment;
    update();
}

QSize ElidedText::sizeHint() const {
    // Rounding can lose a fraction, 41.4 becoming 41; the two spare pixels make that 43, so text
    // given its own hint is not cut with an ellipsis.
    const QFontMetrics m(font());
    // Emoji measured as stand-ins, as the paint lays them out.
    return QSize(qRound(emoji::horizontalAdvance(_text, font())) + 2, m.height());
}

// No least width: a layout may squeeze the text to nothing, and the paint shortens it to what is
// left.
QSize ElidedText::minimumSizeHint() const {
    return QSize(0, QFontMetrics(font()).height());
}

void ElidedText::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(_color);
    p.setFont(font());
    // The text stays centred vertically whatever setAlignment was given, as the mask lets its
    // horizontal part through and nothing else.
    emoji::drawText(p, rect(), Qt::AlignVCenter | (_alignment & Qt::AlignHorizontal_Mask),
                    emoji::elidedText(fontMetrics(), font(), _text, Qt::ElideRight, width()));
}

// The trailing text is the part that gives way in a narrow row: it takes the stretch and has no
// least width, so it is shortened while the label is not. An empty icon path adds no icon and no
// gap for one.
FormRow::FormRow(const QString& iconPath, const QString& label, QWidget* parent, int height)
    : QWidget(parent), _label(new ElidedText(label, pstyle::bodyFontSize, pstyle::ink())),
      _trailing(new ElidedText(QString(), pstyle::smallFontSize + 1, pstyle::hint())) {
    setFixedHeight(height);
    setCursor(Qt::PointingHandCursor);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    if (!iconPath.isEmpty()) {
        _icon = new AssetIcon(iconPath, QSize(18, 18), pstyle::hint());
        row->addWidget(_icon);
    }
    // The label names the row: it keeps its width, and the value beside it takes what is left.
    _label->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    row->addWidget(_label);
    _trailing->setAlignment(Qt::AlignRight);
    row->addWidget(_trailing, 1);
    row->addWidget(
        new AssetIcon(QStringLiteral("assets/images/icon_right.png"), QSize(14, 14), &pstyle::hint));
}

// A row built without an icon stays without one. For the same path the present icon is only tinted
// anew, so a change of colour builds no widget.
void FormRow::setIcon(const QString& iconPath, const QColor& tint) {
    if (!_icon)
        return;
    if (_icon->assetPath() != iconPath) {
        // The new icon takes the old one's place at once; the old one goes once it is safe to.
        auto* next = new AssetIcon(iconPath, _icon->size(), tint);
        layout()->replaceWidget(_icon, next);
        next->setGeometry(_icon->geometry());
        next->show();
        _icon->hide();
        _icon->deleteLater();
        _icon = next;
    } else {
        _icon->setTint(tint);
    }
}

void FormRow::setLabel(const QString& text, const QColor& color) {
    _label->setText(text);
    _label->setColor(color);
}

void FormRow::setTrailing(const QString& text, const QColor& color) {
    _trailing->setText(text);
    _trailing->setColor(color);
}

// Qt sends the release to the widget that was pressed even if the pointer has left it, so the
// position is checked: sliding off the row before letting go cancels the tap.
void FormRow::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT tapped();
}

ChipRow::ChipRow(QWidget* parent) : QWidget(parent) {
    setFixedHeight(pstyle::chipRowHeight + 6);
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* area = new QScrollArea(this);
    area->setFrameShape(QFrame::NoFrame);
    // The strip grows to the viewport when the chips need less room, and scrolls when they need
    // more.
    area->setWidgetResizable(true);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // A thin bar a wheel or a drag moves, not the platform's full-size one.
    area->horizontalScrollBar()->setStyleSheet(QStringLiteral(
        "QScrollBar:horizontal { height: 4px; background: transparent; margin: 0; }"
        " QScrollBar::handle:horizontal { background: rgba(0, 0, 0, 40); border-radius: 2px; min-width: "
        "24px; }"
        " QScrollBar::add-line:horizontal, QScrollBar::sub-line:horizontal { width: 0; }"
        " QScrollBar::add-page:horizontal, QScrollBar::sub-page:horizontal { background: transparent; }"));
    auto* strip = new QWidget;
    strip->setAutoFillBackground(false);
    _row = new QHBoxLayout(strip);
    _row->setContentsMargins(0, 6, 0, 10);
    _row->setSpacing(8);
    // This stretch stays the last item of the row and pushes the chips to the left; setChips
    // counts on it being there.
    _row->addStretch(1);
    area->setWidget(strip);
    area->viewport()->setAutoFillBackground(false);
    outer->addWidget(area);
}

// Rebuilds the row from nothing. It may be called by a listener of tapped, which is emitted while
// a chip's own release is being handled, so the old chips are deleted later and not at once. The
// list is emptied right away, so a chip waiting for deletion no longer counts as a tap.
void ChipRow::setChips(const QStringList& names, const QStringList& chosen) {
    for (QLabel* chip : std::as_const(_chips))
        chip->deleteLater();
    _chips.clear();
    for (const QString& name : names) {
        auto* chip = new Label(QStringLiteral("#") + name + QStringLiteral("#"));
        // Plain text keeps a name that holds markup from being read as rich text.
        chip->setTextFormat(Qt::PlainText);
        // The label shows the name between # signs; the bare name is kept here for eventFilter to
        // report.
        chip->setProperty("tagName", name);
        chip->setProperty("chosen", chosen.contains(name));
        chip->setStyleSheet(publishChipSheet(chosen.contains(name)));
        chip->setCursor(Qt::PointingHandCursor);
        chip->installEventFilter(this);
        // In front of the closing stretch: with two chips in place the row counts 3 items, and the
        // next chip goes in at index 2.
        _row->insertWidget(_row->count() - 1, chip);
        _chips.append(chip);
    }
}

// Chips are plain labels without a click signal, so their releases are caught here. The event is
// passed on after the signal, not eaten.
bool ChipRow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        auto* chip = qobject_cast<QLabel*>(watched);
        if (chip && _chips.contains(chip))
            Q_EMIT tapped(chip->property("tagName").toString());
    }
    return QWidget::eventFilter(watched, event);
}

RoundCheck::RoundCheck(QWidget* parent) : QWidget(parent) {
    setFixedSize(20, 20);
    setCursor(Qt::PointingHandCursor);
}

void RoundCheck::setChecked(bool on) {
    // Sets the look and emits nothing, so an owner can call it from a slot on toggled without
    // going round in a loop.
    _on = on;
    update();
}

void RoundCheck::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // One pixel in from the edge, so that the ring's stroke and its smoothed rim are not cut off
    // by the widget.
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    if (_on) {
        p.setPen(Qt::NoPen);
        p.setBrush(pstyle::accent);
        p.drawEllipse(box);
        QPen tick(pstyle::onAccent, 1.8);
        tick.setCapStyle(Qt::RoundCap);
        tick.setJoinStyle(Qt::RoundJoin);
        p.setPen(tick);
        // The points are laid out for the fixed size of 20 by 20 set in the constructor; another
        // size would need other points.
        p.drawPolyline(QPolygonF({QPointF(5.5, 10), QPointF(8.6, 13), QPointF(14.5, 7)}));
    } else {
        p.setPen(QPen(pstyle::hint(), 1.2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(box);
    }
}

// Announces the state the tap asks for but does not take it: _on changes when the owner answers
// with setChecked. An owner that refuses does nothing, and the check stays as it was.
void RoundCheck::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        Q_EMIT toggled(!_on);
}

DashedAddTile::DashedAddTile(const QString& caption, QWidget* parent) : QWidget(parent), _caption(caption) {
    setCursor(Qt::PointingHandCursor);
}

void DashedAddTile::paintEvent(QPaintEvent*) {
    QPainter p(this);
    paintDashedAddTile(p, QRectF(rect()), _caption, 6);
}

void DashedAddTile::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT tapped();
}

namespace {
// The labels' row; it draws the mark under the chosen label.
class TabStripRow final : public QWidget {
public:
    // Both arguments are kept as references to the strip's own members, so a change of tab needs
    // no more than an update() here. They must outlive this row's painting.
    explicit TabStripRow(const QList<QLabel*>& tabs, const int& current) : _tabs(tabs), _current(current) {}

protected:
    void paintEvent(QPaintEvent*) override {
        // An index outside the list is a valid state meaning no chosen tab, and draws no mark.
        if (_current < 0 || _current >= _tabs.size())
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRect under = _tabs[_current]->geometry();
        // The mark is 16 wide and centred on the label: a centre at 60 gives 52 to 68. It ends
        // within the 6 pixels the row's layout leaves below the labels; for a label 20 high at the
        // top, it runs from 22 to 25 in a row of 26.
        const QRectF mark(under.center().x() - 8, under.bottom() + 3, 16, 3);
        p.setPen(Qt::NoPen);
        p.setBrush(pstyle::accent);
        p.drawRoundedRect(mark, 1.5, 1.5);
    }

private:
    const QList<QLabel*>& _tabs;
    const int& _current;
};

// An arrow over a cut end of the strip: the tabs fade out under it, a tap scrolls them in.
class TabStripEdge final : public QWidget {
public:
    TabStripEdge(bool after, std::function<void()> onTap, QWidget* parent)
        : QWidget(parent), _after(after), _onTap(std::move(onTap)) {
        setObjectName(after ? QStringLiteral("tabRowAfter") : QStringLiteral("tabRowBefore"));
        setCursor(Qt::PointingHandCursor);
        // Hidden until showEdges finds that the strip is cut on this side.
        hide();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        tab_row_edges::paint(p, QRectF(rect()), _after, tab_row_edges::backgroundBehind(parentWidget()),
                             pstyle::hint());
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && _onTap)
            callCopy(_onTap);
    }

private:
    bool _after;
    std::function<void()> _onTap;
};
} // namespace

// The tabs sit in a scroll area whose bars are off; the horizontal bar object still holds the
// range and the position, and the arrows, the wheel and showCurrent all work through it. The
// arrows are children of the strip itself, outside its layout, so that they lie over the tabs.
TabStrip::TabStrip(const QStringList& labels, QWidget* parent) : QWidget(parent) {
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    _scroll = new QScrollArea(this);
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setWidgetResizable(true);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _scroll->setAutoFillBackground(false);
    _scroll->viewport()->setAutoFillBackground(false);
    _scroll->viewport()->installEventFilter(this);
    // The row is built while the list is still empty; the labels added below reach it through the
    // reference.
    _row = new TabStripRow(_tabs, _current);
    _row->setAutoFillBackground(false);
    auto* row = new QHBoxLayout(_row);
    row->setContentsMargins(0, 0, 0, 6);
    row->setSpacing(28);
    for (const QString& text : labels) {
        auto* tab = textLabel(text, pstyle::titleFontSize, pstyle::ink());
        tab->setCursor(Qt::PointingHandCursor);
        tab->installEventFilter(this);
        row->addWidget(tab);
        _tabs.append(tab);
    }
    _scroll->setWidget(_row);
    outer->addWidget(_scroll);
    // A tap moves three fifths of the width, 300 pixels on a strip of 500, so some of the tabs
    // seen before stay in view.
    _before = new TabStripEdge(
        false, [this] { scrollBy(-width() * 3 / 5); }, this);
    _after = new TabStripEdge(
        true, [this] { scrollBy(width() * 3 / 5); }, this);
    // The arrows cover the ends of the viewport, so a wheel turned there would miss its filter.
    _before->installEventFilter(this);
    _after->installEventFilter(this);
    QScrollBar* along = _scroll->horizontalScrollBar();
    connect(along, &QScrollBar::valueChanged, this, [this] { showEdges(); });
    // The range changes when the labels or the strip change width, even if the position does not,
    // and an arrow may then have to come or go.
    connect(along, &QScrollBar::rangeChanged, this, [this] { showEdges(); });
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setCurrent(0);
}

// The scroll bar holds the value to its range, so a step past an end stops there.
void TabStrip::scrollBy(int dx) {
    _scroll->horizontalScrollBar()->setValue(_scroll->horizontalScrollBar()->value() + dx);
}

void TabStrip::showEdges() {
    const QScrollBar* along = _scroll->horizontalScrollBar();
    const int w = int(tab_row_edges::arrowWidth);
    // No layout places the arrows, so they are put at the two ends each time, before it is decided
    // whether they show.
    _before->setGeometry(0, 0, w, height());
    _after->setGeometry(width() - w, 0, w, height());
    _before->setVisible(along->value() > along->minimum());
    _after->setVisible(along->value() < along->maximum());
    _before->raise();
    _after->raise();
}

QSize TabStrip::sizeHint() const {
    // The row's hint, not the scroll area's, which does not follow the tabs closely enough to size
    // the strip by.
    return _row->sizeHint();
}

QSize TabStrip::minimumSizeHint() const {
    // Width 0 lets the strip become narrower than its tabs and scroll; the height is still that of
    // the row.
    return {0, _row->sizeHint().height()};
}

// Silent, unlike select: an owner can follow a page change with it and get no tapped back. An
// index outside the list clears the bold and the mark and leaves the scroll position alone.
void TabStrip::setCurrent(int index) {
    _current = index;
    for (int i = 0; i < _tabs.size(); ++i) {
        QFont f = _tabs[i]->font();
        f.setBold(i == index);
        _tabs[i]->setFont(f);
    }
    _row->update();
    showCurrent();
}

// The strip already shows the new tab when listeners hear of it. Tapping the tab that is chosen is
// reported as well.
void TabStrip::select(int index) {
    setCurrent(index);
    Q_EMIT tapped(index);
}

void TabStrip::showCurrent() {
    if (_current < 0 || _current >= _tabs.size())
        return;
    // The bold font changes the labels' widths, and the layout would take that up only later.
    // Activating it now gives ensureWidgetVisible the new positions to scroll to.
    _row->layout()->activate();
    // Out from under the arrows.
    _scroll->ensureWidgetVisible(_tabs[_current], int(tab_row_edges::arrowWidth), 0);
}

void TabStrip::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // First the chosen tab is brought into view at the new width, then the arrows are set for the
    // position that leaves.
    showCurrent();
    showEdges();
}

bool TabStrip::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease)
        for (int i = 0; i < _tabs.size(); ++i)
            if (watched == _tabs[i])
                select(i);
    // No bar: a wheel turned over the strip, or over an arrow, moves it sideways.
    if ((watched == _scroll->viewport() || watched == _before || watched == _after) &&
        event->type() == QEvent::Wheel) {
        const auto* wheel = static_cast<QWheelEvent*>(event);
        const QPoint steps = wheel->angleDelta();
        // Pixel deltas, as touchpads give, are used as they are; otherwise the angle is halved, so
        // a notch of 120 moves 60 pixels. The sideways part is preferred and the vertical one
        // stands in for it, which lets an ordinary wheel move the strip.
        const int along =
            !wheel->pixelDelta().isNull()
                ? (wheel->pixelDelta().x() != 0 ? wheel->pixelDelta().x() : wheel->pixelDelta().y())
                : (steps.x() != 0 ? steps.x() : steps.y()) / 2;
        _scroll->horizontalScrollBar()->setValue(_scroll->horizontalScrollBar()->value() - along);
        // Eaten even at the end of the strip, so that the page around it does not begin to scroll
        // under the pointer.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Without onBack the back button closes the panel page the bar is in. The bar is made without a
// parent, so the caller has to place it; center and right become its children through the layout.
QWidget* publishBar(QWidget* center, QWidget* right, std::function<void()> onBack) {
    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("publishBar"));
    bar->setFixedHeight(52);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(8, 0, 12, 0);
    auto* back = new QPushButton(bar);
    back->setObjectName(QStringLiteral("backButton"));
    back->setFixedSize(40, 40);
    back->setFlat(true);
    back->setCursor(Qt::PointingHandCursor);
    back->setFocusPolicy(Qt::NoFocus);
    back->setToolTip(QStringLiteral("返回"));
    auto* arrow =
        new AssetIcon(QStringLiteral("assets/2024/nav-black.png"), QSize(28, 28), std::nullopt, back);
    // The arrow lies over the button, which would lose its clicks to it if the arrow took mouse
    // events.
    arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Centres the picture of 28 in the button of 40: 6 pixels on either side.
    arrow->move(6, 6);
    QObject::connect(back, &QPushButton::clicked, bar, [bar, onBack] {
        if (onBack)
            onBack();
        else
            closePanelPage(bar);
    });
    row->addWidget(back);
    row->addStretch(1);
    row->addWidget(center);
    row->addStretch(1);
    if (right) {
        row->addWidget(right);
    } else {
        // As wide as the back button, so the two equal stretches keep the centre near the middle
        // of the bar.
        row->addSpacing(40);
    }
    return bar;
}

QWidget* publishTitleBar(const QString& title, QWidget* right, std::function<void()> onBack) {
    auto* label = textLabel(title, 17, pstyle::ink(), true);
    label->setObjectName(QStringLiteral("publishTitle"));
    return publishBar(label, right, std::move(onBack));
}

QPushButton* barButton(const QString& text, const QColor& fill, const QColor& textColor) {
    auto* b = new QPushButton(text);
    b->setCursor(Qt::PointingHandCursor);
    b->setFixedHeight(28);
    // QString::arg fills the lowest numbered marker left, so the calls have to follow the numbers:
    // two colours together, then the size, then the lighter fill for the disabled state.
    b->setStyleSheet(
        QStringLiteral("QPushButton { border: none; border-radius: 8px; padding: 0 12px; background: %1;"
                       " color: %2; font-size: %3px; } QPushButton:disabled { background: %4; }")
            .arg(fill.name(QColor::HexArgb), textColor.name(QColor::HexArgb))
            .arg(pstyle::smallFontSize)
            .arg(fill.lighter(130).name(QColor::HexArgb)));
    return b;
}

CoverBox::CoverBox(const QString& caption, double heightRatio, int minHeight, int maxHeight, QWidget* parent)
    : QWidget(parent), _caption(caption), _ratio(heightRatio), _min(minHeight), _max(maxHeight),
      _pictures(new cards::CardPictures(this)) {
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

void CoverBox::setUrl(const QString& url) {
    _url = url;
    update();
}

void CoverBox::setBusy(bool busy) {
    _busy = busy;
    update();
}

// With ratio 0.5 and limits 100 and 200, a width of 320 gives 160, and a width of 600 gives 300,
// held to 200. The minimum must not be above the maximum.
int CoverBox::heightForWidth(int width) const {
    return std::clamp(int(std::lround(width * _ratio)), _min, _max);
}

QSize CoverBox::sizeHint() const {
    return QSize(320, heightForWidth(320));
}

// Shows one of three states: the picture, a plain fill while an address is set but its picture is
// not there, or the dashed box with a cross when there is no address. With neither address nor
// caption nothing is drawn. The busy veil comes last and covers whichever it was.
void CoverBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath clip;
    clip.addRoundedRect(box, 6, 6);
    const QImage* picture = nullptr;
    if (!_url.isEmpty()) {
        // Asked at the widget's present size while painting, so a resized box asks again for what
        // it now needs. The picture may still be missing after this, and the fill stands in for
        // it.
        _pictures->requestCovering(_url, size());
        picture = _pictures->picture(_url);
    }
    if (picture && !picture->isNull()) {
        p.setClipPath(clip);
        // The larger scale fills the box and cuts the rest evenly. A picture of 600 by 400 in a
        // box of 300 by 100 has scales 0.5 and 0.25; at 0.5 the part shown is 600 by 200, taken
        // from y = 100.
        const double scale = std::max(box.width() / picture->width(), box.height() / picture->height());
        const QSizeF shown(box.width() / scale, box.height() / scale);
        p.drawImage(
            box, *picture,
            QRectF(QPointF((picture->width() - shown.width()) / 2, (picture->height() - shown.height()) / 2),
                   shown));
        p.setClipping(false);
    } else if (!_url.isEmpty()) {
        p.fillPath(clip, pstyle::fill());
    } else if (!_caption.isEmpty()) {
        p.setPen(QPen(pstyle::dashedBorder, 1, Qt::DashLine));
        p.drawRoundedRect(box, 6, 6);
        // The cross sits 10 above the middle to leave room for the caption: in a box 120 high its
        // centre is at 50 and the caption begins at 66.
        const QPointF c(width() / 2.0, height() / 2.0 - 10);
        QPen plus(pstyle::hint(), 1.8);
        plus.setCapStyle(Qt::RoundCap);
        p.setPen(plus);
        p.drawLine(QPointF(c.x() - 10, c.y()), QPointF(c.x() + 10, c.y()));
        p.drawLine(QPointF(c.x(), c.y() - 10), QPointF(c.x(), c.y() + 10));
        p.setPen(pstyle::hint());
        p.setFont(pixelFont(pstyle::smallFontSize + 1));
        p.drawText(QRectF(0, c.y() + 16, width(), 20), Qt::AlignHCenter | Qt::AlignTop, _caption);
    }
    if (_busy) {
        p.fillPath(clip, pstyle::uploadVeil);
        p.setPen(pstyle::veilText);
        p.setFont(pixelFont(pstyle::bodyFontSize));
        p.drawText(rect(), Qt::AlignCenter, QStringLiteral("上传中..."));
    }
}

void CoverBox::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT tapped();
}

QPushButton* primaryButton(const QString& text, QWidget* parent, int height) {
    auto* b = new QPushButton(text, parent);
    b->setFixedHeight(height);
    b->setCursor(Qt::PointingHandCursor);
    // Half the height as radius gives round ends, 22 for a height of 44. The disabled look is a
    // lighter accent, so setEnabled needs no new sheet.
    b->setStyleSheet(
        QStringLiteral("QPushButton { border: none; border-radius: %1px; background: %2; color: %3;"
                       " font-size: %4px; }"
                       "QPushButton:disabled { background: %5; }")
            .arg(height / 2)
            .arg(pstyle::accent.name(), pstyle::onAccent.name())
            .arg(pstyle::titleFontSize)
            .arg(pstyle::accent.lighter(140).name()));
    return b;
}

// Hands back two things: the area to place, and through `column` the layout to add the form's rows
// to. The area owns the body and the body owns the layout, so the caller's pointer is good for as
// long as the area lives. `column` must not be null.
QScrollArea* formScroll(QVBoxLayout** column, QWidget* parent) {
    auto* area = new QScrollArea(parent);
    area->setFrameShape(QFrame::NoFrame);
    // The body takes the viewport's width, so rows wrap or shorten to it; with the horizontal bar
    // off there is no other way to reach what sticks out.
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* body = new QWidget;
    fillBackground(body, pstyle::page());
    *column = new QVBoxLayout(body);
    (*column)->setContentsMargins(pstyle::inset, 12, pstyle::inset, 16);
    (*column)->setSpacing(0);
    area->setWidget(body);
    return area;
}

QWidget* formDivider() {
    auto* line = new QWidget;
    line->setFixedHeight(1);
    fillBackground(line, pstyle::divider());
    return line;
}

// A space follows the last tag too: a and b give "#a# #b# " when hashed and "a b " when not. An
// empty list gives an empty string.
QString joinedTags(const QStringList& tags, bool hashed) {
    QString out;
    for (const QString& t : tags)
        out += (hashed ? QLatin1Char('#') + t + QLatin1Char('#') : t) + QLatin1Char(' ');
    return out;
}

namespace {

// Takes the focus off a field when a press lands outside every text field of the page.
class PublishOutsideTapFilter final : public QObject {
public:
    // The page is the parent, so the filter is deleted with it, and Qt then drops it from the
    // application's filters.
    explicit PublishOutsideTapFilter(QWidget* page) : QObject(page), _page(page) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The filter answers false on all its paths: it watches presses and takes none, so the
        // widget under the pointer still gets its press.
        if (event->type() != QEvent::MouseButtonPress)
            return false;
        auto* w = qobject_cast<QWidget*>(watched);
        if (!w || !_page || !_page->isAncestorOf(w))
            return false;
        // A press in a QPlainTextEdit lands on its viewport, a child widget, which is why the
        // parent is looked at as well.
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w) ||
            qobject_cast<QPlainTextEdit*>(w->parentWidget()))
            return false;
        // A focused field outside this page, or a focused widget that is not a text field, keeps
        // its focus.
        if (QWidget* focused = QApplication::focusWidget();
            focused && _page->isAncestorOf(focused) &&
            (qobject_cast<QLineEdit*>(focused) || qobject_cast<QPlainTextEdit*>(focused)))
            focused->clearFocus();
        return false;
    }

private:
    QPointer<QWidget> _page;
};

} // namespace

// The filter goes on the application because presses land on child widgets and would not pass
// through the page. Each call adds another filter, so once for a page is enough.
void dropFocusOnOutsideTap(QWidget* page) {
    qApp->installEventFilter(new PublishOutsideTapFilter(page));
}

// ---- side pages -------------------------------------------------------------------------

void showFormSheet(QWidget* context, const PanelBuilder& builder) {
    // The panel sheet is tried first; the window sheet is opened when that answers false.
    if (!showPanelSheetFor(context, builder))
        WindowSheet::show(context, builder, WindowSheetOptions{false, true});
}

namespace {

// Asks for more height than any window has, so the sheet takes the whole window.
class PublishCoveringFrame final : public QWidget {
public:
    explicit PublishCoveringFrame(QWidget* page) {
        // Beside a page held at the readable width lies the window's own background.
        setAutoFillBackground(true);
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(page);
    }
    // 1048576 pixels, so whatever limit the sheet puts on height is what counts; the width is left
    // to the sheet.
    QSize sizeHint() const override { return QSize(0, 1 << 20); }

protected:
    void resizeEvent(QResizeEvent* event) override {
        // The margins are worked out anew from the new width, which holds the page at its readable
        // width as the window grows.
        layout()->setContentsMargins(readablePageMargins(event->size().width()));
        QWidget::resizeEvent(event);
    }
};

} // namespace

void showCoveringPage(QWidget* context, const std::function<QWidget*(PanelClose close)>& build,
                      bool closesOnBack) {
    WindowSheet::show(
        context,
        [build](PanelClose close) -> QWidget* { return new PublishCoveringFrame(build(std::move(close))); },
        WindowSheetOptions{true, false, closesOnBack});
}

// Opens the editor on the picture in a slot, and opens nothing when a check fails: a toast tells
// the user about a running upload or details not yet loaded, while a null `images` or a slot
// without a finished picture ends quietly.
void openImageEditor(QWidget* context, UploadSlots* images, int slotIndex, bool canAdd,
                     std::function<void(int doneIndex)> onDelete,
                     std::function<void(QList<EditedPicture>)> onDone) {
    if (!images)
        return;
    if (images->isBusy()) {
        feedback().toast(QStringLiteral("等待图片上传"), ToastKind::Info);
        return;
    }
    if (!images->detailsReady()) {
        feedback().toast(QStringLiteral("图片加载中，请稍候"), ToastKind::Info);
        return;
    }
    // Slots and finished pictures are counted apart, and the editor works with the second count; a
    // negative answer means the slot has none.
    const int doneIndex = images->doneIndexOf(slotIndex);
    if (doneIndex < 0)
        return;
    MyImageEditorArgs args;
    args.index = doneIndex;
    args.canAdd = canAdd;
    args.images = images->details();
    // The callbacks are wrapped so that the editor can call them without asking whether the caller
    // gave any.
    args.onDelete = [onDelete](int index) {
        if (onDelete)
            onDelete(index);
    };
    args.onNext = [onDone](const ImageEditorOutcome& outcome) {
        QList<EditedPicture> pictures;
        for (int i = 0; i < outcome.images.size(); ++i) {
            EditedPicture picture;
            picture.detail = outcome.images.at(i);
            // value() gives an empty default when a list is shorter than the images: with 3 images
            // and 2 display addresses, the third shownUrl is empty and nothing is read out of
            // range.
            picture.paths.shownUrl = outcome.displayUrls.value(i);
            picture.paths.thumbPath = outcome.editedUris.value(i);
            picture.paths.originalPath = outcome.originalUris.value(i);
            picture.size = outcome.originalSizes.value(i);
            pictures.append(picture);
        }
        if (onDone)
            onDone(pictures);
    };
    showCoveringPage(context, [args](PanelClose close) -> QWidget* {
        auto* editor = new MyImageEditor(args);
        QObject::connect(editor, &MyImageEditor::closed, editor, [close] { close(); });
        return editor;
    });
}

namespace {

// What the cropper's slots and the waiting coroutine share. `bytes` stays unset unless a cut was
// made, which is how a cancel is told from a result.
struct PublishCropWait {
    Completion done;
    std::optional<QByteArray> bytes;
};

} // namespace

// Shows the cropper and suspends until its widget is gone, then answers the cut bytes, or nullopt
// after a cancel or when `context` no longer exists. The arguments are taken by value because the
// coroutine goes on after the caller's own variables may have ended.
QCoro::Task<std::optional<QByteArray>> cropImage(QPointer<QWidget> context, QByteArray bytes, double ratio) {
    if (!context)
        co_return std::nullopt;
    // Held by the slots and the coroutine together, so the state lives until the last of them lets
    // go, whichever ends first.
    auto wait = std::make_shared<PublishCropWait>();
    // The back keys cancel the cut as its own cancel does: nothing is cut, the picture is not used.
    showCoveringPage(
        context,
        [wait, bytes, ratio](PanelClose close) -> QWidget* {
            auto* cropper = new ExImageCropper(bytes, ratio);
            QObject::connect(cropper, &ExImageCropper::cropped, cropper,
                             [wait, close](const QByteArray& cut) {
                                 // Stored before closing, as closing leads to the cropper's end,
                                 // and that wakes the coroutine that reads it.
                                 wait->bytes = cut;
                                 close();
                             });
            QObject::connect(cropper, &ExImageCropper::cancelled, cropper, [close] { close(); });
            // Waking on destruction covers the ways out with one slot: a cut, a cancel, the back
            // keys, or the window closing with the sheet open. Waiting for the cropper's own
            // signals would leave the coroutine suspended in the last case.
            QObject::connect(cropper, &QObject::destroyed, qApp, [wait] {
                if (!wait->done.isDone())
                    wait->done.complete();
            });
            return cropper;
        },
        true);
    co_await wait->done.wait();
    std::optional<QByteArray> out = wait->bytes;
    co_return out;
}

} // namespace kavri

#include "moc_form_widgets.cpp"
