/*
 * Builds the topic preference page and the page of managed and followed topics, and registers both
 * with their controllers. The widgets keep no settings of their own: rows, cards and the arrow are
 * made from what the controller reports, and a tap goes back to it through a sheet, a dialog or a
 * direct call. On the preference page follow() ties each part of the controller's state to the
 * function that redraws that part. The preference rows and the followed list can be redrawn alone
 * only after a full rebuild has laid them out. Sheets, dialogs and list rows hold QPointers, so a
 * late tap does nothing once its page or controller is gone.
 */
#include "kavri_app/pages/home/topic/setting/topic_setting_page.h"

#include "kavri_app/component/dialogs/confirm_dialogs.h"
#include "kavri_app/component/dialogs/dialog_kit.h"
#include "kavri_app/component/icons/line_icons.h"
#include "kavri_app/component/title_bar.h"
#include "kavri_app/component/util/image/image_helper.h"
#include "kavri_app/component/util/label.h"
#include "kavri_app/component/util/layout_util.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/card_kit.h"
#include "kavri_app/component/widgets/small_controls.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/framework/ui/panel_scope.h"
#include "kavri_app/pages/home/topic/setting/topic_setting_logic.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/theme/topic_style.h"
#include "kavri_app/utils/value_util.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace kavri {

namespace {

namespace ts = topic_style;

// These constants exist for the side effect of their initialisers: the registrations run during
// static initialisation, before any function here is called by name.
const PageRegistered kTopicSettingPage = registerPage<TopicSettingPage, TopicSettingController>(
    PageName::TopicSettingPage, BindingName::TopicSettingBinding);
// Registers a binding alone, with no page attached to it here.
const PageRegistered kTopicAddListsBinding =
    registerBinding<TopicAddListsController>(BindingName::TopicAddListsBinding);
// The managed and followed topics page has a logic object of its own, separate from the preference
// page's controller.
const PageRegistered kSeeAllTopicView = registerPage<SeeAllTopicView, SeeAllTopicLogic>(
    PageName::SeeAllTopicView, BindingName::SeeAllTopicBinding);

// A one-pixel line cannot carry its own side margins, so a transparent holder supplies the inset
// and the coloured child fills what is left. With an inset of 38 in a 300-pixel sheet the line is
// 224 pixels wide.
QWidget* topicThinLine(QWidget* parent, int inset) {
    auto* holder = new QWidget(parent);
    auto* l = new QHBoxLayout(holder);
    l->setContentsMargins(inset, 0, inset, 0);
    auto* line = new QWidget(holder);
    line->setFixedHeight(1);
    fillBackground(line, ts::thinLine);
    l->addWidget(line);
    return holder;
}

// The scroll area takes ownership of `content`, which callers create without a parent. Content
// should already have its layout when it arrives here, because QScrollArea needs the layout in
// place before setWidget.
QWidget* topicScroll(QWidget* content, QWidget* parent) {
    auto* scroll = new QScrollArea(parent);
    // Lets the content take the viewport's width, so rows stretch with the page; with the
    // horizontal bar off, nothing could scroll sideways to reach a wider row.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(content);
    return scroll;
}

// The chevron at a row's right.
class TopicRowChevron final : public QWidget {
public:
    explicit TopicRowChevron(QWidget* parent) : QWidget(parent) {
        setFixedSize(16, 16);
        // The chevron is decoration; a press on it must fall through to the row that holds the tap
        // handler.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        paintIcon(p, LineIcon::chevron, QRectF(rect()), ts::muted());
    }
};

// A preference row: the label at the left, then `trailing`; the whole row runs `onTap`.
TapArea* preferenceRow(const QString& label, QWidget* trailing, std::function<void()> onTap,
                       const QString& name, QWidget* parent) {
    // The TapArea is the one widget in the row that reacts to the mouse. The label and `trailing`
    // are made transparent to it below, otherwise a press on either could stop there and `onTap`
    // would not run.
    auto* row = new TapArea(std::move(onTap), parent);
    row->setObjectName(name);
    row->setFixedHeight(52);
    row->setCursor(Qt::PointingHandCursor);
    auto* l = new QHBoxLayout(row);
    l->setContentsMargins(ts::sideMargin, 0, ts::sideMargin, 0);
    l->setSpacing(6);
    QLabel* text = textLabel(label, 15, ts::ink(), row);
    text->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The stretch of 1 gives the label all the spare width, which pushes `trailing` to the right
    // edge.
    l->addWidget(text, 1);
    // Callers pass `trailing` without a parent, so the row takes ownership here and deletes it
    // along with itself.
    trailing->setParent(row);
    trailing->setAttribute(Qt::WA_TransparentForMouseEvents);
    l->addWidget(trailing);
    return row;
}

// Returns a box without a parent; preferenceRow adopts it. The text is fixed when the box is
// built, so a changed value is shown by building a new row.
QWidget* valueWithChevron(const QString& value, const QString& name) {
    auto* box = new QWidget;
    auto* l = new QHBoxLayout(box);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(4);
    QLabel* v = textLabel(value, 14, ts::muted(), box);
    v->setObjectName(name);
    l->addWidget(v);
    l->addWidget(new TopicRowChevron(box));
    return box;
}

// Draws the state and does not change it: the row around it takes the tap, and a new state appears
// when the row is built again. The result has no parent until preferenceRow adopts it.
QWidget* preferenceSwitch(bool on, const QString& name) {
    SwitchIconOptions o;
    o.width = 39;
    o.height = 24;
    // The knob and its padding fill the height exactly: 21 + 2 × 1.5 = 24.
    o.knobSize = 21;
    o.padding = 1.5;
    o.onColor = ts::accentRed;
    o.offColor = ts::switchOff;
    auto* icon = new CustomSwitchIcon(on, o);
    icon->setObjectName(name);
    // Mirrors the state as a Qt property, so it can be read from the widget without looking at the
    // drawing.
    icon->setProperty("on", on);
    icon->setFixedSize(39, 24);
    return icon;
}

// A browse-mode tile: two stacked bars (one column) or four blocks in two uneven columns.
class BrowseModeTile final : public TapArea {
public:
    // The chosen state is fixed at construction. That is enough because a tap closes the sheet,
    // and the next sheet is built from the controller's value at that time.
    BrowseModeTile(bool single, bool chosen, std::function<void()> onTap, QWidget* parent)
        : TapArea(std::move(onTap), parent), _single(single), _chosen(chosen) {
        setObjectName(single ? QStringLiteral("browseSingle") : QStringLiteral("browseDouble"));
        setProperty("chosen", chosen);
        setFixedSize(64, 64);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor block = _chosen ? ts::accentRed : ts::makeUpFill;
        p.setPen(_chosen ? QPen(ts::accentRed, 2) : QPen(ts::thinLine, 1));
        p.setBrush(ts::container());
        // The pen is centred on the outline, so a 2-pixel line reaches 1 pixel beyond it. Drawing
        // 1 pixel inside the widget keeps the border from being clipped.
        p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 8, 8);
        p.setPen(Qt::NoPen);
        p.setBrush(block);
        // Both patterns fill the same 40-pixel square, with 12 pixels around it in the 64-pixel
        // tile and gaps of 4. The bars take 18 + 4 + 18, the left column 24 + 4 + 12 and the right
        // column 14 + 4 + 22.
        if (_single) {
            p.drawRoundedRect(QRectF(12, 12, 40, 18), 3, 3);
            p.drawRoundedRect(QRectF(12, 34, 40, 18), 3, 3);
        } else {
            p.drawRoundedRect(QRectF(12, 12, 18, 24), 3, 3);
            p.drawRoundedRect(QRectF(12, 40, 18, 12), 3, 3);
            p.drawRoundedRect(QRectF(34, 12, 18, 14), 3, 3);
            p.drawRoundedRect(QRectF(34, 30, 18, 22), 3, 3);
        }
    }

private:
    bool _single;
    bool _chosen;
};

// The sheets' body: white with 12-pixel top corners.
class TopicSheetBody final : public QWidget {
public:
    explicit TopicSheetBody(int height) { setFixedHeight(height); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        // The rectangle runs 12 pixels past the bottom edge, so its lower rounded corners fall
        // outside the widget and are clipped. What remains visible is rounded at the top and
        // square at the bottom.
        path.addRoundedRect(QRectF(rect()).adjusted(0, 0, 0, 12), 12, 12);
        p.fillPath(path, ts::container());
    }
};

// The returned body has no parent and is handed to showSheetFor by the caller. `c` may be null:
// the sheet still opens, with the two-column tile marked, and a tap then just closes it.
QWidget* browseModeSheet(QPointer<TopicSettingController> c, const PanelClose& close) {
    auto* body = new TopicSheetBody(190);
    body->setObjectName(QStringLiteral("browseModeSheet"));
    auto* v = new QVBoxLayout(body);
    v->setContentsMargins(0, 24, 0, 24);
    auto* options = new QWidget(body);
    options->setFixedWidth(164);
    auto* h = new QHBoxLayout(options);
    h->setContentsMargins(0, 0, 0, 0);
    const bool single = c && c->isSingle();
    // The first pass builds the one-column choice and the second the two-column one. `one ==
    // single` therefore holds for exactly one tile, the one drawn in the accent colour.
    for (const bool one : {true, false}) {
        auto* column = new QWidget(options);
        auto* cl = new QVBoxLayout(column);
        cl->setContentsMargins(0, 0, 0, 0);
        cl->setSpacing(10);
        // The tap captures `c` and `close` by value, since it runs long after this function has
        // returned and its reference parameters are gone.
        auto* tile = new BrowseModeTile(
            one, one == single,
            [c, close, one] {
                if (c)
                    c->setSingle(one);
                close();
            },
            column);
        cl->addWidget(tile, 0, Qt::AlignHCenter);
        QLabel* label = textLabel(one ? QStringLiteral("单列") : QStringLiteral("双列"), 14,
                                  one == single ? ts::accentRed : ts::ink(), column);
        label->setAlignment(Qt::AlignCenter);
        cl->addWidget(label);
        h->addWidget(column);
    }
    v->addWidget(options, 0, Qt::AlignHCenter);
    v->addStretch(1);
    return body;
}

// Builds the three choices and a cancel entry. The contents need 4 + 3 × 44 + 2 × 1 + 2 + 49 = 189
// of the 190 pixels, so another entry or a taller one needs a taller body.
QWidget* goodsModeSheet(QPointer<TopicSettingController> c, const PanelClose& close) {
    auto* body = new TopicSheetBody(190);
    body->setObjectName(QStringLiteral("goodsModeSheet"));
    auto* v = new QVBoxLayout(body);
    v->setContentsMargins(0, 4, 0, 0);
    v->setSpacing(0);
    // Each label is paired with the mode string passed to setNotFollowGoods. The order is that of
    // display, not of the numbers: "2" stands between "0" and "1", so a mode must not be worked
    // out from an entry's position.
    const struct {
        const char* label;
        const char* mode;
    } entries[] = {{"开启", "0"}, {"只看关注", "2"}, {"关闭", "1"}};
    bool first = true;
    for (const auto& e : entries) {
        // Lines go between entries, so the first one gets none: three entries have two lines.
        if (!first)
            v->addWidget(topicThinLine(body, 38));
        first = false;
        const QString label = QString::fromUtf8(e.label);
        const QString mode = QString::fromLatin1(e.mode);
        // The sheet is closed first and the coroutine then started with spawn, so the sheet does
        // not stay up while the setting is saved. `mode` is captured as a QString of its own
        // because the loop moves on.
        auto* entry = new TapArea(
            [c, close, mode] {
                close();
                if (c)
                    spawn(c->setNotFollowGoods(mode));
            },
            body);
        // The mode is part of the object name, which gives each entry a distinct one, such as
        // goodsMode_2.
        entry->setObjectName(QString(QStringLiteral("goodsMode_") + mode));
        entry->setFixedHeight(44);
        entry->setCursor(Qt::PointingHandCursor);
        auto* el = new QHBoxLayout(entry);
        QLabel* text = textLabel(label, 15, ts::ink(), entry);
        text->setAlignment(Qt::AlignCenter);
        text->setAttribute(Qt::WA_TransparentForMouseEvents);
        el->addWidget(text);
        v->addWidget(entry);
    }
    auto* gap = new QWidget(body);
    gap->setFixedHeight(2);
    fillBackground(gap, ts::thinLine);
    v->addWidget(gap);
    // Closes the sheet without touching the controller, so the mode stays as it was.
    auto* cancel = new TapArea([close] { close(); }, body);
    cancel->setObjectName(QStringLiteral("goodsModeCancel"));
    cancel->setFixedHeight(49);
    cancel->setCursor(Qt::PointingHandCursor);
    auto* cl = new QHBoxLayout(cancel);
    QLabel* text = textLabel(QStringLiteral("取消"), 15, ts::muted(), cancel);
    text->setAlignment(Qt::AlignCenter);
    text->setAttribute(Qt::WA_TransparentForMouseEvents);
    cl->addWidget(text);
    v->addWidget(cancel);
    return body;
}

QLabel* topicSectionHeading(const QString& text, QWidget* parent) {
    QLabel* l = textLabel(text, 15, ts::ink(), true, parent);
    l->setContentsMargins(ts::sideMargin, 14, ts::sideMargin, 8);
    return l;
}

} // namespace

// ---- a topic card ------------------------------------------------------------------------------------

TopicSettingCard::TopicSettingCard(const TopicListModel& topic, std::function<void()> onTap, QWidget* parent)
    : TapArea(std::move(onTap), parent) {
    setObjectName(QStringLiteral("topicSettingCard"));
    // A topic without an id gets an empty string here, so the property exists on each card.
    setProperty("topicId", topic.id.value_or(QString()));
    setCursor(Qt::PointingHandCursor);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    auto* row = new QWidget(this);
    row->setFixedHeight(56);
    // The card itself is the TapArea. Making the row transparent to the mouse also covers the
    // picture, name and count inside it, so a press on any of them counts as a tap on the card.
    row->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(ts::sideMargin, 0, ts::sideMargin, 0);
    h->setSpacing(10);
    const QString banner = topic.banner().value_or(QString());
    QWidget* picture = nullptr;
    if (banner.isEmpty()) {
        // A topic without header pictures shows the default head.
        auto* head = new Label(row);
        head->setObjectName(QStringLiteral("defaultTopicHead"));
        // Expanding fills the 36-pixel square and lets the longer side overflow: a 100 × 50
        // picture becomes 72 × 36. The fixed size set below keeps the label from growing with it.
        head->setPixmap(QPixmap(QString::fromLatin1(ImageHelper::kHeadAsset))
                            .scaled(36, 36, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation));
        picture = head;
    } else {
        // The picture is made without a parent; adding it to the row's layout below gives it one.
        picture = ImageHelper::loadWHCirImage(cards::pictureAddress(banner), 36, 36, 10);
        picture->setObjectName(QStringLiteral("topicHead"));
    }
    picture->setFixedSize(36, 36);
    h->addWidget(picture);
    _name = textLabel(topic_setting::shownName(topic.tName.value_or(QString())), 15, ts::ink(), row);
    _name->setObjectName(QStringLiteral("topicSettingName"));
    h->addWidget(_name, 1);
    // Without a count to show, `_count` stays null, so whoever calls countCircle() has to check
    // the result.
    if (topic_setting::showsCount(topic.newDynamicCount)) {
        _count = textLabel(topic.newDynamicCount.value_or(QString()), 11, ts::onAccent, true, row);
        _count->setObjectName(QStringLiteral("topicNewCount"));
        _count->setAlignment(Qt::AlignCenter);
        // The minimum width and fixed height are both 20 and the radius in the style sheet is 10,
        // so a short count sits in a circle. A longer one widens the label into a pill of the same
        // height.
        _count->setMinimumSize(20, 20);
        _count->setFixedHeight(20);
        _count->setContentsMargins(3, 0, 3, 0);
        _count->setStyleSheet(
            QStringLiteral("QLabel{background:%1;border-radius:10px;}").arg(ts::accentRed.name()));
        h->addWidget(_count);
    }
    v->addWidget(row);
    v->addWidget(topicThinLine(this, ts::sideMargin));
}

// ---- the blocked list's arrow ------------------------------------------------------------------------

TopicFoldArrow::TopicFoldArrow(QWidget* parent) : QWidget(parent), _turn(new QVariantAnimation(this)) {
    setObjectName(QStringLiteral("blockedArrow"));
    setFixedSize(28, 28);
    setCursor(Qt::PointingHandCursor);
    _turn->setDuration(kTurnMs);
    _turn->setEasingCurve(QEasingCurve::InOutCubic);
    connect(_turn, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        _angle = v.toDouble();
        update();
    });
}

// Starts a turn from wherever the arrow is now. If it is closed again at 90 degrees, it runs from
// 90 back to 0 without a jump, still over the full kTurnMs.
void TopicFoldArrow::setOpen(bool open) {
    // addBlocked calls this on each redraw; without the check an unchanged state would restart the
    // animation.
    if (open == _open)
        return;
    _open = open;
    _turn->stop();
    _turn->setStartValue(_angle);
    // Both ends are doubles, like `_angle`, because QVariantAnimation interpolates between two
    // values of the same type.
    _turn->setEndValue(open ? 180.0 : 0.0);
    _turn->start();
}

void TopicFoldArrow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // QPainter rotates about its origin. Moving the origin to the centre, (14, 14) in this
    // 28-pixel widget, and back again makes the icon turn in place instead of swinging round the
    // corner.
    p.translate(width() / 2.0, height() / 2.0);
    p.rotate(_angle);
    p.translate(-width() / 2.0, -height() / 2.0);
    // The colour follows `_open`, which changes at once, so the new colour appears at the start of
    // the turn and not at its end.
    paintIcon(p, LineIcon::down, QRectF(rect()).adjusted(4, 4, -4, -4), _open ? ts::accentRed : ts::muted());
}

// ---- the preference page ----------------------------------------------------------------------------

TopicSettingPage::TopicSettingPage(TopicSettingController* controller, QWidget* parent)
    : QWidget(parent), _c(controller) {
    setObjectName(QStringLiteral("TopicSettingPage"));
    setAutoFillBackground(true);
    fillBackground(this, ts::card());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new TitleBar(QStringLiteral("偏好设置"), this));
    auto* content = new QWidget;
    fillBackground(content, ts::card());
    auto* v = new QVBoxLayout(content);
    v->setContentsMargins(0, 0, 0, 24);
    v->setSpacing(0);
    // `_top` and `_blocked` are made once and later only emptied and refilled. The blocked heading
    // stands between them, outside both, so the arrow survives redraws and can finish a turn.
    _top = new QVBoxLayout;
    _top->setSpacing(0);
    v->addLayout(_top);

    auto* head = new QWidget(content);
    head->setObjectName(QStringLiteral("blockedHeading"));
    auto* hl = new QHBoxLayout(head);
    hl->setContentsMargins(ts::sideMargin, 14, ts::sideMargin, 8);
    hl->setSpacing(6);
    auto* eye = new Label(head);
    eye->setObjectName(QStringLiteral("blockedEye"));
    eye->setFixedSize(19, 19);
    {
        // The pixmap has 38 × 38 real pixels at a ratio of 2, which keeps the icon sharp on dense
        // screens while the drawing below still uses 19 × 19 coordinates.
        QPixmap mark(19 * 2, 19 * 2);
        mark.setDevicePixelRatio(2);
        // A new pixmap's contents are undefined, so it is cleared before the icon is drawn.
        mark.fill(Qt::transparent);
        QPainter p(&mark);
        p.setRenderHint(QPainter::Antialiasing);
        paintIcon(p, LineIcon::eyeClosed, QRectF(0, 0, 19, 19), ts::muted());
        // Painting has to end before the pixmap is copied into the label.
        p.end();
        eye->setPixmap(mark);
    }
    hl->addWidget(eye);
    hl->addWidget(textLabel(QStringLiteral("已屏蔽标签（不再推送该标签内容）"), 15, ts::ink(), true, head),
                  1);
    _arrow = new TopicFoldArrow(head);
    hl->addWidget(_arrow);
    // The tap area is a child of the arrow and covers its 28 × 28 pixels. It just tells the
    // controller to fold or unfold; the arrow turns when addBlocked next reads the state.
    auto* arrowTap = new TapArea(
        [this] {
            if (_c)
                _c->setFold();
        },
        _arrow);
    arrowTap->setObjectName(QStringLiteral("blockedArrowTap"));
    arrowTap->setGeometry(0, 0, 28, 28);
    v->addWidget(head);
    _blocked = new QVBoxLayout;
    _blocked->setSpacing(0);
    v->addLayout(_blocked);
    v->addStretch(1);
    column->addWidget(topicScroll(content, this), 1);
    // One follower without an id redraws the whole page, and the others redraw the part named by
    // their id. A change of one switch can thus leave the topic cards and their pictures alone.
    if (controller) {
        follow(controller, this, [this] { rebuild(); });
        follow(
            controller, this, [this] { showPreferences(); }, TopicSettingController::kPreferences);
        follow(
            controller, this, [this] { showFollowed(); }, TopicSettingController::kFollowed);
        follow(
            controller, this, [this] { showBlocked(); }, TopicSettingController::kBlocked);
    } else {
        rebuild();
    }
}

// Throws away both lists and builds them from the controller's present state. Without a controller
// the page stays empty below its headings.
void TopicSettingPage::rebuild() {
    clearLayout(_top); // the followed topics' layout with it
    // Clearing `_top` has destroyed this layout, so the pointer is reset at once; showFollowed
    // takes null to mean there is nothing to refill.
    _followed = nullptr;
    clearLayout(_blocked);
    if (!_c)
        return;
    // The preference rows must go in first: showPreferences finds them by their positions 0 to 4,
    // and the followed layout comes after them.
    for (QWidget* row : preferenceRows())
        _top->addWidget(row);
    _followed = new QVBoxLayout;
    _followed->setContentsMargins(0, 0, 0, 0);
    _followed->setSpacing(0);
    _top->addLayout(_followed);
    addFollowed();
    addBlocked();
}

// Makes a fresh set of rows in display order without adding them to a layout, so rebuild can
// append them and showPreferences can swap them in. The caller must have checked `_c`, and the
// number of rows must match kPreferenceRows.
QList<QWidget*> TopicSettingPage::preferenceRows() {
    QWidget* host = _top->parentWidget();
    const QPointer<TopicSettingPage> self(this);
    // Wraps a member function in a callback that checks the page first. data() is needed because
    // QPointer has no ->* operator.
    const auto run = [self](void (TopicSettingPage::*action)()) {
        return [self, action] {
            if (self)
                (self.data()->*action)();
        };
    };
    QList<QWidget*> rows;
    rows.append(
        preferenceRow(QStringLiteral("浏览模式"),
                      valueWithChevron(_c->isSingle() ? QStringLiteral("单列") : QStringLiteral("双列"),
                                       QStringLiteral("browseModeValue")),
                      run(&TopicSettingPage::openBrowseModeSheet), QStringLiteral("browseModeRow"), host));
    rows.append(preferenceRow(QStringLiteral("商品动态展示"),
                              valueWithChevron(topic_setting::goodsModeText(_c->notFollowGoods()),
                                               QStringLiteral("goodsModeValue")),
                              run(&TopicSettingPage::openGoodsModeSheet), QStringLiteral("goodsModeRow"),
                              host));
    // The switch shows the opposite of isOnSell(): the row is about displaying sold-out goods, so
    // isOnSell() true gives a switch that is off.
    rows.append(preferenceRow(QStringLiteral("已售空商品展示"),
                              preferenceSwitch(!_c->isOnSell(), QStringLiteral("onSellSwitch")),
                              run(&TopicSettingPage::confirmOnSell), QStringLiteral("onSellRow"), host));
    rows.append(preferenceRow(QStringLiteral("话题内容更新提醒"),
                              preferenceSwitch(_c->showTagRed(), QStringLiteral("tagRedSwitch")),
                              run(&TopicSettingPage::confirmTagRed), QStringLiteral("tagRedRow"), host));
    // The setting is a string in which "0" means raffle posts are shown, so the switch is on for
    // "0" and off for any other value.
    rows.append(preferenceRow(
        QStringLiteral("显示抽奖动态"),
        preferenceSwitch(_c->notFollowRaffle() == QLatin1String("0"), QStringLiteral("raffleSwitch")),
        run(&TopicSettingPage::confirmRaffle), QStringLiteral("raffleRow"), host));
    return rows;
}

// Fills `_followed`, which must exist and be empty, and reads `_c` without a check; rebuild and
// showFollowed see to both.
void TopicSettingPage::addFollowed() {
    QWidget* host = _top->parentWidget();
    const QPointer<TopicSettingPage> self(this);
    auto* followedHead = new QWidget(host);
    auto* fh = new QHBoxLayout(followedHead);
    fh->setContentsMargins(0, 0, ts::sideMargin, 0);
    fh->addWidget(topicSectionHeading(QStringLiteral("已关注标签"), followedHead), 1);
    auto* all = new TapArea([] { navigation().toNamed(QStringLiteral("/topic/seeAllTopic")); }, followedHead);
    all->setObjectName(QStringLiteral("seeAllTopics"));
    all->setCursor(Qt::PointingHandCursor);
    auto* al = new QHBoxLayout(all);
    al->setContentsMargins(0, 0, 0, 0);
    QLabel* allText = textLabel(QStringLiteral("查看全部"), 14, ts::followRed, all);
    allText->setAttribute(Qt::WA_TransparentForMouseEvents);
    al->addWidget(allText);
    fh->addWidget(all);
    _followed->addWidget(followedHead);
    for (const TopicListModel& t : _c->shownFollowTopics()) {
        const QString id = t.id.value_or(QString());
        _followed->addWidget(new TopicSettingCard(
            t,
            [self, id] {
                if (self)
                    self->openTopic(id);
            },
            host));
    }
    // The size of the full list decides, not the number of cards shown. The bar therefore stays
    // after unfolding, when it is needed to fold the list again, and is left out when there are no
    // more than kFoldedCount topics.
    if (_c->followTopics() && _c->followTopics()->size() > TopicSettingController::kFoldedCount) {
        auto* bar = new TapArea(
            [self] {
                if (self && self->_c)
                    self->_c->setFollowFold();
            },
            host);
        bar->setObjectName(QStringLiteral("followFoldBar"));
        bar->setFixedHeight(34);
        bar->setCursor(Qt::PointingHandCursor);
        auto* bl = new QHBoxLayout(bar);
        QLabel* word = textLabel(_c->followFolded() ? QStringLiteral("展开") : QStringLiteral("关闭"), 13,
                                 ts::muted(), bar);
        word->setObjectName(QStringLiteral("followFoldText"));
        word->setAlignment(Qt::AlignCenter);
        word->setAttribute(Qt::WA_TransparentForMouseEvents);
        bl->addWidget(word);
        _followed->addWidget(bar);
    }
}

// Needs a valid `_c` and an empty `_blocked`. The arrow is set even when no cards follow, so it
// matches the fold state while the list is folded or absent.
void TopicSettingPage::addBlocked() {
    const QPointer<TopicSettingPage> self(this);
    _arrow->setOpen(!_c->blockedFolded());
    if (!_c->blockedFolded() && _c->blockedTopics()) {
        QWidget* blockedHost = _blocked->parentWidget();
        for (const TopicListModel& t : *_c->blockedTopics()) {
            const QString id = t.id.value_or(QString());
            auto* card = new TopicSettingCard(
                t,
                [self, id] {
                    if (self)
                        self->openTopic(id);
                },
                blockedHost);
            // Replaces the name given by the card's constructor, so blocked cards can be told from
            // followed ones.
            card->setObjectName(QStringLiteral("blockedTopicCard"));
            _blocked->addWidget(card);
        }
    }
}

// Swaps the rows one by one in place, which leaves the followed layout behind them untouched. It
// does nothing until rebuild has put the rows in.
void TopicSettingPage::showPreferences() {
    if (!_c || _top->count() < kPreferenceRows)
        return;
    const QList<QWidget*> rows = preferenceRows();
    for (int i = 0; i < rows.size() && i < kPreferenceRows; ++i) {
        QWidget* shown = _top->itemAt(i)->widget();
        if (!shown)
            continue;
        // replaceWidget returns the old layout item, which then belongs to the caller, hence the
        // delete. That frees the item and not the widget, which is still a child of the content
        // and is retired below.
        delete _top->replaceWidget(shown, rows.at(i));
        // A child created under a parent that is already visible starts hidden.
        rows.at(i)->show();
        retireWidget(shown);
    }
}

// `_followed` is null before the first rebuild and when the page was rebuilt without a controller.
void TopicSettingPage::showFollowed() {
    if (!_c || !_followed)
        return;
    clearLayout(_followed);
    addFollowed();
}

// Clears the cards even when the controller has gone, so none of its topics stay on screen.
void TopicSettingPage::showBlocked() {
    clearLayout(_blocked);
    if (_c)
        addBlocked();
}

// Opens the topic's page and then has the controller clear its count. Both followed and blocked
// cards come here.
void TopicSettingPage::openTopic(const QString& id) {
    navigation().toNamed(topic_setting::detailRoute(id));
    if (_c)
        _c->followClean(id);
}

void TopicSettingPage::openBrowseModeSheet() {
    const QPointer<TopicSettingController> c = _c;
    showSheetFor(this, [c](PanelClose close) { return browseModeSheet(c, close); });
}

// Does not open while an earlier choice is still being saved, so a second save cannot be started
// from a new sheet.
void TopicSettingPage::openGoodsModeSheet() {
    const QPointer<TopicSettingController> c = _c;
    if (!c || c->savingGoods())
        return;
    showSheetFor(this, [c](PanelClose close) { return goodsModeSheet(c, close); });
}

void TopicSettingPage::confirmOnSell() {
    const QPointer<TopicSettingController> c = _c;
    if (!c)
        return;
    // True means sold-out goods are hidden at present, so the question offers to turn their
    // display on and confirming stores false. The value is captured, so the answer applies to the
    // question as it was asked.
    const bool on = c->isOnSell();
    showConfirmDialog(this,
                      QStringLiteral("确定") + (on ? QStringLiteral("开启") : QStringLiteral("关闭")) +
                          QStringLiteral("售空商品展示"),
                      [c, on] {
                          if (c)
                              c->setOnSell(!on);
                      });
}

void TopicSettingPage::confirmTagRed() {
    const QPointer<TopicSettingController> c = _c;
    if (!c)
        return;
    // Here the flag and the switch agree, unlike in confirmOnSell: true asks about turning the
    // reminder off, and confirming stores false.
    const bool on = c->showTagRed();
    showConfirmDialog(this,
                      QStringLiteral("确定") + (on ? QStringLiteral("关闭") : QStringLiteral("开启")) +
                          QStringLiteral("话题内容更新提醒"),
                      [c, on] {
                          if (c)
                              c->setTagRed(!on);
                      });
}

void TopicSettingPage::confirmRaffle() {
    // While a save is running the tap is ignored, so no second question appears for a value that
    // is about to change.
    const QPointer<TopicSettingController> c = _c;
    if (!c || c->savingRaffle())
        return;
    const bool shown = c->notFollowRaffle() == QLatin1String("0");
    showConfirmDialog(this,
                      QStringLiteral("确定") + (shown ? QStringLiteral("隐藏") : QStringLiteral("显示")) +
                          QStringLiteral("抽奖动态"),
                      [c] {
                          if (c)
                              spawn(c->setNotFollowRaffle());
                      });
}

// ---- the managed and followed topics ---------------------------------------------------------------

SeeAllTopicView::SeeAllTopicView(SeeAllTopicLogic* logic, QWidget* parent) : QWidget(parent), _logic(logic) {
    // The title bar and scroll area are built once, and rebuild refills `_list` inside them. This
    // page follows its logic as a whole, so any such update remakes both sections.
    setObjectName(QStringLiteral("SeeAllTopicView"));
    setAutoFillBackground(true);
    fillBackground(this, ts::card());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new TitleBar(QStringLiteral("我管理的标签"), this));
    auto* content = new QWidget;
    fillBackground(content, ts::card());
    auto* v = new QVBoxLayout(content);
    v->setContentsMargins(0, 0, 0, 24);
    v->setSpacing(0);
    _list = new QVBoxLayout;
    _list->setSpacing(0);
    v->addLayout(_list);
    v->addStretch(1);
    column->addWidget(topicScroll(content, this), 1);
    if (logic)
        follow(logic, this, [this] { rebuild(); });
    else
        rebuild();
}

// Also drops the old cards when the logic has gone, which leaves the page with its title alone.
void SeeAllTopicView::rebuild() {
    clearLayout(_list);
    if (!_logic)
        return;
    QWidget* host = _list->parentWidget();
    const QPointer<SeeAllTopicView> self(this);
    // Capturing by reference is fine for this helper because it runs only within rebuild. The card
    // taps outlive the call and therefore copy `self` and `id`. A section without topics still
    // gets its heading.
    const auto section = [&](const QString& heading, const QString& name,
                             const QList<TopicListModel>& topics) {
        QLabel* h = topicSectionHeading(heading, host);
        h->setObjectName(name);
        _list->addWidget(h);
        for (const TopicListModel& t : topics) {
            const QString id = t.id.value_or(QString());
            _list->addWidget(new TopicSettingCard(
                t,
                [self, id] {
                    if (self)
                        self->openTopic(id);
                },
                host));
        }
    };
    section(QStringLiteral("我管理的标签"), QStringLiteral("managedHeading"), _logic->managedTopics());
    section(QStringLiteral("已关注标签"), QStringLiteral("followedHeading"), _logic->followTopics());
}

// The id is empty for a topic that came without one, and it is passed on as it is to both the
// route and the logic.
void SeeAllTopicView::openTopic(const QString& id) {
    navigation().toNamed(topic_setting::detailRoute(id));
    if (_logic)
        _logic->followClean(id);
}

} // namespace kavri

#include "moc_topic_setting_page.cpp"
