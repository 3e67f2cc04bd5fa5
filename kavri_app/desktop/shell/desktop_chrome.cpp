/*
 * Paints and runs the frame around the desktop shell: a custom icon button, the navigation rail,
 * the title bar and the draggable splitter. Clicks and drags leave through callbacks or the object
 * from windowOps(). New state returns through setters such as setSection, or through
 * syncMaximized, and these restyle the buttons. The buttons take most colours from functions
 * called while painting, so a theme or skin change shows at the next repaint. The table of
 * sections, the rail's button list and the DesktopSection values share one index, which ties the
 * rail's code together.
 */
#include "kavri_app/desktop/shell/desktop_chrome.h"

#include "kavri_app/component/util/image/image_helper.h"
#include "kavri_app/component/widgets/card_kit.h"
#include "kavri_app/framework/core/call_copy.h"
#include "kavri_app/theme/desktop_theme.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <cmath>

namespace kavri {

namespace {

using M = DesktopMetrics;

// One row of the rail's section table: the section reported on a click, the icon drawn, and the
// tooltip, which must end in a null because fromUtf16 is called without a length.
struct SectionItem {
    DesktopSection section;
    LineIcon icon;
    const char16_t* label;
};

// The order of the rows must match the integer values of DesktopSection, counted from 0. restyle()
// compares a row's index with the current section, and sectionButton() uses the enum value as an
// index, so a moved row would highlight or badge the wrong button.
const SectionItem kSections[] = {
    {DesktopSection::home, LineIcon::home, u"首页"},
    {DesktopSection::market, LineIcon::market, u"集市"},
    {DesktopSection::message, LineIcon::chat, u"消息"},
    {DesktopSection::contacts, LineIcon::contacts, u"通讯录"},
    {DesktopSection::mine, LineIcon::person, u"我的"},
};

// The person outline shown while the avatar loads or when nobody is signed in.
class AvatarPlaceholder final : public QWidget {
public:
    explicit AvatarPlaceholder(QWidget* parent = nullptr) : QWidget(parent) {
        setObjectName(QStringLiteral("railAvatarPlaceholder"));
        setFixedSize(M::railAvatar, M::railAvatar);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(DesktopColors::withAlpha(DesktopColors::onSurfaceVariant(), 30));
        p.drawEllipse(rect());
        // The icon's box is in fixed pixels, unlike the circle, which follows the widget's size.
        // It spans 8 to 28 on both axes, which is centred for a side of 36, so a change to
        // M::railAvatar needs new numbers here.
        const QRectF icon(QPointF(8, 8), QSizeF(20, 20));
        paintIcon(p, LineIcon::person, icon, DesktopColors::avatarPlaceholder(), true);
    }
};

} // namespace

// The button has a fixed size, so layouts can't stretch it, and takes no focus, so a click leaves
// the keyboard focus where it was. The public fields that change its look are plain members:
// whoever sets one on a visible button must also call update().
DesktopIconButton::DesktopIconButton(LineIcon icon, QSize cell, int iconSize, const QString& tooltip,
                                     QWidget* parent)
    : QAbstractButton(parent), _icon(icon), _cell(cell), _iconSize(iconSize) {
    setFixedSize(cell);
    setToolTip(tooltip);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    iconColor = [] { return DesktopColors::onSurface(); };
}

void DesktopIconButton::setIcon(LineIcon icon, bool filled) {
    _icon = icon;
    _filled = filled;
    update();
}

void DesktopIconButton::enterEvent(QEnterEvent* event) {
    _hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void DesktopIconButton::leaveEvent(QEvent* event) {
    _hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

// Paints from back to front: the hover fill of the whole cell, the rounded box, the icon, then the
// badge, which may therefore overlap the icon.
void DesktopIconButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor ink = iconColor ? iconColor() : DesktopColors::onSurface();
    if (hoverFillsCell && _hovered) {
        p.fillRect(rect(), hoverColor.value_or(DesktopColors::hover()));
        // Only an explicit hoverColor switches the icon to the on-accent colour, overriding
        // iconColor. With the default hover fill the icon keeps its own ink.
        if (hoverColor)
            ink = DesktopColors::onAccent();
    }
    const QRectF cell(rect());
    if (boxSize > 0) {
        // Centres the box in the cell: in a cell of 60 by 48 the centre is (30, 24), so a box of
        // 40 starts at (10, 4).
        const QRectF box(cell.center() - QPointF(boxSize / 2.0, boxSize / 2.0), QSizeF(boxSize, boxSize));
        std::optional<QColor> fill = boxColor ? boxColor() : std::nullopt;
        // The box's own colour wins over the hover colour, so a selected button looks the same
        // under the pointer. A boxColor that returns nullopt leaves the box empty until the
        // pointer enters.
        if (!fill && _hovered)
            fill = DesktopColors::hover();
        if (fill) {
            p.setPen(Qt::NoPen);
            p.setBrush(*fill);
            p.drawRoundedRect(box, boxRadius, boxRadius);
        }
    }
    const QRectF iconBox(cell.center() - QPointF(_iconSize / 2.0, _iconSize / 2.0),
                         QSizeF(_iconSize, _iconSize));
    paintIcon(p, _icon, iconBox, ink, _filled);

    if (const QRectF pill = badgeRect(); !pill.isEmpty()) {
        QFont f = font();
        f.setPixelSize(M::badgeTextPx);
        p.setFont(f);
        const double h = pill.height();
        p.setPen(Qt::NoPen);
        p.setBrush(badgeColor ? badgeColor() : DesktopColors::brand());
        p.drawRoundedRect(pill, h / 2, h / 2);
        p.setPen(DesktopColors::onAccent());
        p.drawText(pill, Qt::AlignCenter, badge);
    }
}

// Gives the badge's pill in widget coordinates, or an empty rectangle for no text or "0", which
// paintEvent takes as nothing to draw. The text is measured at the pixel size paintEvent draws
// with; the two must stay equal or the text won't fit its pill.
QRectF DesktopIconButton::badgeRect() const {
    if (badge.isEmpty() || badge == QLatin1String("0"))
        return {};
    QFont f = font();
    f.setPixelSize(M::badgeTextPx);
    const QFontMetricsF fm(f);
    const double h = std::ceil(fm.height()) + 2;
    // The width is never below the height, so a short count gets a circle. With a height of 16 and
    // a padding of 4, text 6 wide needs 14 and gets 16, while text 20 wide gets 28.
    const double w = std::max(h, std::ceil(fm.horizontalAdvance(badge)) + 2 * M::badgePadding);
    const QRectF cell(rect());
    const QPointF iconTopEnd(cell.center().x() + _iconSize / 2.0, cell.center().y() - _iconSize / 2.0);
    // At the icon's top-end corner, 6 beyond it; a long count or a scaled font's wider text moves
    // it back inside the button, whose edge would cut it.
    QRectF pill(iconTopEnd.x() + 6 - w / 2, iconTopEnd.y() - h / 2, w, h);
    // Moving the pill keeps its width. In a cell 60 wide with an icon of 24, the pill's centre is
    // at 30 + 12 + 6 = 48; a pill 28 wide would span 34 to 62, so it moves to 31 to 59.
    if (pill.right() > cell.right() - 1)
        pill.moveRight(cell.right() - 1);
    if (pill.top() < cell.top() + 1)
        pill.moveTop(cell.top() + 1);
    return pill;
}

// ---- rail --------------------------------------------------------------------------------

DesktopNavRail::DesktopNavRail(std::function<void(DesktopSection)> onSection, std::function<void()> onPublish,
                               QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("desktopNavRail"));
    setFixedWidth(M::railWidth);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, M::railTopSpace, 0, M::railBottomSpace);
    layout->setSpacing(0);
    _avatarSlot = new QWidget(this);
    _avatarSlot->setFixedSize(M::railWidth, M::railAvatar);
    auto* avatarLayout = new QVBoxLayout(_avatarSlot);
    avatarLayout->setContentsMargins(0, 0, 0, 0);
    avatarLayout->setAlignment(Qt::AlignCenter);
    layout->addWidget(_avatarSlot);
    layout->addSpacing(M::railAvatarSpace);
    // The address is empty here, yet the placeholder is still built, because setAvatar() returns
    // early only when an avatar widget already exists.
    setAvatar({});

    const QSize cell(M::railWidth, M::railCellHeight);
    for (const SectionItem& item : kSections) {
        auto* b = new DesktopIconButton(item.icon, cell, M::railIcon, QString::fromUtf16(item.label), this);
        b->setObjectName(QStringLiteral("railSection"));
        b->setCheckable(true);
        b->boxSize = M::railBox;
        b->boxRadius = M::railRadius;
        const DesktopSection section = item.section;
        // The lambda holds its own copy of the callback and the section, since the parameter and
        // the loop variable are gone by the time of a click. A click only reports the section; the
        // highlight moves when setSection() is called.
        connect(b, &QAbstractButton::clicked, this, [onSection, section] {
            if (onSection)
                onSection(section);
        });
        _sections << b;
        layout->addWidget(b);
    }
    // This needs the loop above to have filled _sections, as sectionButton() finds nothing before
    // that.
    sectionButton(DesktopSection::message)->badgeColor = [this] { return brand(); };
    layout->addStretch();
    _publish = new DesktopIconButton(LineIcon::plus, cell, M::railIcon, QStringLiteral("发布"), this);
    _publish->setObjectName(QStringLiteral("railPublish"));
    _publish->boxSize = M::railBox;
    _publish->boxRadius = M::railRadius;
    _publish->boxColor = [this] { return std::optional<QColor>(brand()); };
    _publish->iconColor = [] { return DesktopColors::onAccent(); };
    connect(_publish, &QAbstractButton::clicked, this, [onPublish] {
        if (onPublish)
            onPublish();
    });
    layout->addWidget(_publish);
    _reader = new DesktopIconButton(LineIcon::article, cell, M::railIcon, QString(), this);
    _reader->setObjectName(QStringLiteral("railReaderToggle"));
    _reader->boxSize = M::railBox;
    _reader->boxRadius = M::railRadius;
    // onToggleReader is a member read at the time of the click, so it can be set after the rail is
    // built, unlike the two callbacks passed to the constructor.
    connect(_reader, &QAbstractButton::clicked, this, [this] {
        if (onToggleReader)
            onToggleReader();
    });
    layout->addWidget(_reader);
    // Must come after the section buttons and _reader exist, because restyle() writes to all of
    // them.
    restyle();
}

// Asks skinColor at every call, and the colour functions call this while painting, so a new skin
// needs a repaint but no restyle().
QColor DesktopNavRail::brand() const {
    return DesktopColors::brand(skinColor ? skinColor() : QString());
}

// Returns null for a value beyond the list. The callers here use the result unchecked, so the
// message section must keep its row in kSections.
DesktopIconButton* DesktopNavRail::sectionButton(DesktopSection section) const {
    return _sections.value(static_cast<int>(section));
}

// The shell tells its section and its reader column at every layout: only a change repaints the
// rail's buttons (their colours follow the theme as they paint).
void DesktopNavRail::setSection(DesktopSection section) {
    if (section == _section)
        return;
    _section = section;
    restyle();
}

// Stores the text as given; badgeRect() decides whether it shows, so an empty text or "0" removes
// the badge.
void DesktopNavRail::setBadge(const QString& text) {
    sectionButton(DesktopSection::message)->badge = text;
    sectionButton(DesktopSection::message)->update();
}

void DesktopNavRail::setAvatar(const QString& url) {
    if (_avatar && url == _avatarUrl)
        return;
    _avatarUrl = url;
    // Deleting the old widget also takes it out of the slot's layout. Both branches below assign
    // _avatar again before it is used.
    delete _avatar;
    if (url.isEmpty()) {
        // Created without a parent; addWidget() below hands it to _avatarSlot, which then owns it.
        _avatar = new AvatarPlaceholder;
    } else {
        AvatarOptions options;
        options.cir = M::railAvatar / 2.0;
        options.width = options.height = M::railAvatar;
        options.customPlaceholder = [] { return new AvatarPlaceholder; };
        // The profile keeps the address below the image host, as the server sends it.
        _avatar = ImageHelper::avatar(cards::pictureAddress(url), options);
    }
    _avatar->setObjectName(QStringLiteral("railAvatar"));
    // Mouse events pass through the picture to the widgets beneath it.
    _avatar->setAttribute(Qt::WA_TransparentForMouseEvents);
    _avatarSlot->layout()->addWidget(_avatar);
}

void DesktopNavRail::setReaderOpen(bool open) {
    if (open == _readerOpen)
        return;
    _readerOpen = open;
    restyle();
}

// Copies the rail's state into the buttons. The colour functions capture the selected and open
// flags by value, so every change of _section or _readerOpen must be followed by this call, or the
// buttons keep painting the old state.
void DesktopNavRail::restyle() {
    for (int i = 0; i < _sections.size(); ++i) {
        DesktopIconButton* b = _sections.at(i);
        const bool selected = i == static_cast<int>(_section);
        b->setIcon(kSections[i].icon, selected);
        b->boxColor = [this, selected]() -> std::optional<QColor> {
            // No colour, rather than a transparent one, lets the button draw its hover box when it
            // isn't selected.
            if (!selected)
                return std::nullopt;
            return DesktopColors::withAlpha(brand(), 28);
        };
        b->iconColor = [this, selected] { return selected ? brand() : DesktopColors::onSurfaceVariant(); };
        b->setChecked(selected);
        b->update();
    }
    const bool open = _readerOpen;
    _reader->setIcon(LineIcon::article, open);
    _reader->setToolTip(open ? QStringLiteral("收起阅读栏") : QStringLiteral("展开阅读栏"));
    _reader->boxColor = [this, open]() -> std::optional<QColor> {
        if (!open)
            return std::nullopt;
        return DesktopColors::withAlpha(brand(), 28);
    };
    _reader->iconColor = [this, open] { return open ? brand() : DesktopColors::onSurfaceVariant(); };
    _reader->update();
}

void DesktopNavRail::paintEvent(QPaintEvent*) {
    // The shell's background shows through; a rail on its own paints it.
    if (parentWidget() && parentWidget()->autoFillBackground())
        return;
    QPainter p(this);
    p.fillRect(rect(), DesktopColors::pageBackground());
}

// ---- title bar ---------------------------------------------------------------------------

DesktopTitleBar::DesktopTitleBar(const QString& title, QWidget* parent) : QWidget(parent), _title(title) {
    setObjectName(QStringLiteral("desktopTitleBar"));
    setFixedHeight(M::titleBarHeight);
    const QSize cell(M::windowButtonWidth, M::titleBarHeight);
    auto make = [this, cell](LineIcon icon, const QString& tip, const char* name) {
        auto* b = new DesktopIconButton(icon, cell, M::windowButtonIcon, tip, this);
        b->setObjectName(QLatin1String(name));
        b->hoverFillsCell = true;
        return b;
    };
    _min = make(LineIcon::minimize, QStringLiteral("最小化"), "windowMinimize");
    _max = make(LineIcon::maximize, QStringLiteral("最大化"), "windowMaximize");
    _close = make(LineIcon::windowClose, QStringLiteral("关闭"), "windowClose");
    // Setting this also turns the cross to the on-accent colour on hover. It is a stored value,
    // read once here, not a function called at each paint.
    _close->hoverColor = DesktopColors::closeHover();
    connect(_min, &QAbstractButton::clicked, this, [] {
        if (WindowOps* w = windowOps())
            w->minimize();
    });
    connect(_max, &QAbstractButton::clicked, this, [this] { toggleMaximize(); });
    connect(_close, &QAbstractButton::clicked, this, [] {
        if (WindowOps* w = windowOps())
            w->close();
    });
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addStretch();
    row->addWidget(_min);
    row->addWidget(_max);
    row->addWidget(_close);
    // Registers for window changes first and then reads the current state, so a window that is
    // already maximized gets the restore icon at once. The destructor undoes the registration, so
    // no listener is left pointing at a destroyed bar.
    if (WindowOps* w = windowOps())
        w->addListener(this);
    syncMaximized();
}

DesktopTitleBar::~DesktopTitleBar() {
    if (WindowOps* w = windowOps())
        w->removeListener(this);
}

// Chooses by _maximized, the state last seen by syncMaximized(), so the action matches the icon on
// show. Without a WindowOps it does nothing.
void DesktopTitleBar::toggleMaximize() {
    WindowOps* w = windowOps();
    if (!w)
        return;
    // The button changes only when the window reports the new state.
    if (_maximized)
        w->unmaximize();
    else
        w->maximize();
}

// Brings the middle button in line with the window. A missing WindowOps counts as not maximized,
// and an unchanged state touches nothing.
void DesktopTitleBar::syncMaximized() {
    WindowOps* w = windowOps();
    const bool now = w && w->isMaximized();
    if (now == _maximized)
        return;
    _maximized = now;
    _max->setIcon(now ? LineIcon::restore : LineIcon::maximize);
    _max->setToolTip(now ? QStringLiteral("还原") : QStringLiteral("最大化"));
}

void DesktopTitleBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QFont f = font();
    f.setPixelSize(M::titleFontPx);
    p.setFont(f);
    p.setPen(DesktopColors::onSurface());
    p.drawText(QRect(M::titleLeft, 0, width() - M::titleLeft, height()), Qt::AlignVCenter | Qt::AlignLeft,
               _title);
}

void DesktopTitleBar::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        // A press only records where it began; the window starts to move in mouseMoveEvent, so a
        // plain click doesn't drag it.
        _pressAt = event->position().toPoint();
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void DesktopTitleBar::mouseMoveEvent(QMouseEvent* event) {
    // The distance is the horizontal plus the vertical travel. With a drag distance of 10, going
    // from (100, 10) to (106, 14) gives 6 + 4 = 10 and starts the drag.
    if (_pressAt && (event->buttons() & Qt::LeftButton) &&
        (event->position().toPoint() - *_pressAt).manhattanLength() >= QApplication::startDragDistance()) {
        // Cleared before the call so that further moves of the same press don't start a second
        // drag.
        _pressAt.reset();
        if (WindowOps* w = windowOps())
            w->startDragging();
    }
    QWidget::mouseMoveEvent(event);
}

void DesktopTitleBar::mouseReleaseEvent(QMouseEvent* event) {
    _pressAt.reset();
    QWidget::mouseReleaseEvent(event);
}

void DesktopTitleBar::mouseDoubleClickEvent(QMouseEvent* event) {
    _pressAt.reset();
    if (event->button() == Qt::LeftButton)
        toggleMaximize();
    QWidget::mouseDoubleClickEvent(event);
}

// ---- splitter ----------------------------------------------------------------------------

DesktopSplitter::DesktopSplitter(std::function<void(double)> onDrag, std::function<void()> onDragEnd,
                                 QWidget* parent)
    : QWidget(parent), _onDrag(std::move(onDrag)), _onDragEnd(std::move(onDragEnd)) {
    setObjectName(QStringLiteral("desktopSplitter"));
    setFixedWidth(M::splitterWidth);
    setCursor(Qt::SizeHorCursor);
}

// Paints a faint strip over the whole width that can be grabbed.
void DesktopSplitter::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), DesktopColors::withAlpha(DesktopColors::divider(), 60));
}

void DesktopSplitter::mousePressEvent(QMouseEvent* event) {
    event->accept();
    // Global coordinates are needed because the splitter itself may shift as the columns resize,
    // which would distort local ones. Other buttons leave _lastX empty, so their moves are
    // ignored.
    if (event->button() == Qt::LeftButton)
        _lastX = event->globalPosition().x();
}

// Reports the step since the last move, not the distance from the press. A press at 500 followed
// by moves to 512 and 507 reports 12 and then -5, so the receiver must add the steps up.
void DesktopSplitter::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    if (!_lastX)
        return;
    const double x = event->globalPosition().x();
    const double dx = x - *_lastX;
    // Stored before the callback runs, so a move handled during it would measure from the new
    // position.
    _lastX = x;
    if (dx != 0 && _onDrag)
        _onDrag(dx);
}

// Ends the drag and reports it once, even if the pointer never moved. A release with no drag under
// way is swallowed without a report.
void DesktopSplitter::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (!_lastX)
        return;
    _lastX.reset();
    callCopy(_onDragEnd);
}

} // namespace kavri
