/*
 * Builds and refreshes the personal tab: a scrolling body of header, counters, VIP card, menu,
 * summaries and entries, with an invitation banner in a strip below it. An update from the
 * controller or the theme leads to rebuild(), which makes a new body when the look has changed and
 * otherwise just writes new values into the existing widgets. The builders store the labels and
 * dots that fill() writes to, so a body must be built before it is filled. Pictures and the banner
 * have text keys and are remade when their key changes. Two free functions prepare icons and
 * glyphs ahead of the page.
 */
#include "kavri_app/pages/home/mine/index/mine_index_page.h"

#include "kavri_app/component/util/asset_icon.h"
#include "kavri_app/component/util/image/image_box.h"
#include "kavri_app/component/util/image/image_helper.h"
#include "kavri_app/component/util/layout_util.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/util/utils_helper.h"
#include "kavri_app/component/widgets/block_widgets.h"
#include "kavri_app/component/widgets/custom_border_image.h"
#include "kavri_app/component/widgets/glyph_icon.h"
#include "kavri_app/component/widgets/late_scroll_bar.h"
#include "kavri_app/component/widgets/tap_area.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/core/route.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/pages/home/mine/index/mine_index_controller.h"
#include "kavri_app/pages/home/mine/index/mine_tile_icons.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/theme/mine_style.h"
#include "kavri_app/theme/theme_controller.h"
#include "kavri_app/utils/route_builder.h"
#include "kavri_app/utils/value_util.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace kavri {

namespace {

constexpr int kBodyBottom = 24;  // below the last row
constexpr int kBannerGap = 8;    // above and below the invitation banner in its strip
constexpr int kBannerRight = 24; // from the banner to the page's right edge

const PageRegistered kMineIndexPage =
    registerPage<MineIndexPage, MineIndexController>(PageName::MineIndexPage, BindingName::MineIndexBinding);

// The page's navigating taps go through here; queries are part of the route text, while other
// arguments travel beside it.
void openMineRoute(const QString& route, const QVariantMap& arguments = {}) {
    navigation().toNamed(route, arguments);
}

// The scrolling content, with the backdrop behind it at its top.
// Over a member's backdrop in the dark theme: the page colour, translucent at the top and whole at
// the bottom, so the theme's light text reads on a light picture and the picture fades into the page.
class BackdropVeil final : public QWidget {
public:
    explicit BackdropVeil(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("mineBackdropVeil"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    // The gradient keeps one alpha down to 55 percent of the height and then turns opaque: in a
    // veil 200 high, the first 110 pixels are evenly translucent and the last 90 fade into the
    // page colour.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        QColor top = mine_style::page();
        top.setAlphaF(0.62);
        QLinearGradient fade(0, 0, 0, height());
        fade.setColorAt(0, top);
        fade.setColorAt(0.55, top);
        fade.setColorAt(1, mine_style::page());
        p.fillRect(rect(), fade);
    }
};

// The content widget of the scroll area. The backdrop and veil are children outside its layout, so
// they take no room from the sections and are placed by hand at each resize.
class MineBody final : public QWidget {
public:
    // The backdrop across the top, in place of the one before; none takes it away.
    void setBackdrop(QWidget* backdrop) {
        // Both go together, because a veil belongs to the backdrop it was made for and the new one
        // may need none.
        retireWidget(_backdrop);
        retireWidget(_veil);
        _backdrop = backdrop;
        _veil = nullptr;
        if (!backdrop)
            return;
        backdrop->setParent(this);
        backdrop->setAttribute(Qt::WA_TransparentForMouseEvents);
        if (ZorvConfig::themeMode() == ThemeMode::dark) {
            // The veil is lowered first and the backdrop after it, which leaves the backdrop at
            // the very bottom, the veil over it and the sections over both.
            _veil = new BackdropVeil(this);
            _veil->lower();
        }
        backdrop->lower();
        place();
        // Giving a widget a new parent hides it, so it is shown again, after place() has given it
        // its size.
        backdrop->show();
        if (_veil)
            _veil->show();
    }

protected:
    void resizeEvent(QResizeEvent* e) override {
        QWidget::resizeEvent(e);
        place();
    }

private:
    void place() {
        if (_backdrop)
            _backdrop->setGeometry(0, 0, width(), mine_style::backdropHeight);
        if (_veil)
            _veil->setGeometry(0, 0, width(), mine_style::backdropHeight);
    }

    QWidget* _backdrop = nullptr;
    // Stays null in the light theme and without a backdrop.
    QWidget* _veil = nullptr;
};

// A tile of the menu and a row of the entries draw their icon, label and chevron themselves:
// made of widgets, the eight tiles and eight rows were fifty-odd widgets made, polished, laid out
// and painted one by one in the tab's first turn, the most of what it cost after its texts.
constexpr int kTileIcon = 36;   // the tile's icon, centred at its top
constexpr int kTileGap = 6;     // between the icon and the label
constexpr int kTileHeight = 62; // the tile at its least
constexpr int kChevron = 14;    // a row's forward chevron, at its right end
constexpr int kChevronGap = 6;  // between a row's trailing text and its chevron

// Works on a copy, so the widget's own font keeps its size.
QFont sizedFont(QFont font, int pixelSize) {
    font.setPixelSize(pixelSize);
    return font;
}

// Paints its icon and label; the optional red dot is a real child widget, so it can be shown and
// hidden without the tile knowing.
class MenuTile final : public TapArea {
public:
    MenuTile(std::function<void()> onTap, QString label, UtilsHelper::Icon icon, QWidget* parent)
        : TapArea(std::move(onTap), parent), _label(std::move(label)), _icon(icon) {
        // The label is painted, not a child: a screen reader reads it from here.
        setAccessibleName(_label);
    }

    // The red dot at the icon's upper right corner.
    void setDot(QWidget* dot) {
        // The dot must be a child of this tile, since placeDot uses the tile's own coordinates.
        // Tiles without a dot keep the null pointer.
        _dot = dot;
        placeDot();
    }
    // At least 44 wide, or as wide as the label. The height is at least 62: a font 16 high needs
    // 36 + 6 + 16 = 58 and still gets 62, while one 24 high gets 66.
    QSize sizeHint() const override {
        const QFontMetrics m(sizedFont(font(), 12));
        return QSize(std::max(kTileIcon + 8, m.horizontalAdvance(_label)),
                     std::max(kTileHeight, kTileIcon + kTileGap + m.height()));
    }
    // Equal to the hint, so a layout does not squeeze the tile below its painted label.
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void resizeEvent(QResizeEvent* e) override {
        TapArea::resizeEvent(e);
        placeDot();
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // Centred across the width: in a tile 90 wide the icon starts at 27.
        p.drawPixmap((width() - kTileIcon) / 2, 0,
                     AssetIcon::pixmap(UtilsHelper::iconAsset(_icon), QSize(kTileIcon, kTileIcon),
                                       devicePixelRatioF(), mine_style::ink()));
        p.setFont(sizedFont(font(), 12));
        p.setPen(mine_style::ink());
        p.drawText(QRect(0, kTileIcon + kTileGap, width(), height() - kTileIcon - kTileGap), Qt::AlignCenter,
                   _label);
    }

private:
    // The dot starts 4 pixels inside the icon's right edge: in a tile 90 wide, 27 + 36 - 4 = 59.
    // It depends on the width, so it is worked out again at each resize.
    void placeDot() {
        if (_dot)
            _dot->move((width() - kTileIcon) / 2 + kTileIcon - 4, 0);
    }

    QString _label;
    UtilsHelper::Icon _icon;
    QWidget* _dot = nullptr;
};

// A painted row with its label at the left and a chevron at the right. It gives no size hint of
// its own; buildEntries fixes its height.
class EntryRow final : public TapArea {
public:
    EntryRow(std::function<void()> onTap, QString label, QWidget* parent)
        : TapArea(std::move(onTap), parent), _label(std::move(label)) {
        setAccessibleName(_label);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setFont(sizedFont(font(), 14));
        p.setPen(mine_style::ink());
        // The label's area ends 20 pixels before the right edge, 14 for the chevron and 6 for the
        // gap. The settings row's layout keeps the same margin for its notice.
        p.drawText(QRect(0, 0, width() - kChevron - kChevronGap, height()), Qt::AlignLeft | Qt::AlignVCenter,
                   _label);
        // Dividing by 2.0 keeps half pixels, so the chevron stays centred in a row of odd height:
        // 49 gives 17.5.
        paintIcon(p, LineIcon::chevron,
                  QRectF(width() - kChevron, (height() - kChevron) / 2.0, kChevron, kChevron),
                  mine_style::muted());
    }

private:
    QString _label;
};

// The tiles' icons, in the tiles' order.
constexpr UtilsHelper::Icon kTileIcons[] = {
    UtilsHelper::Icon::MenuGoods,      UtilsHelper::Icon::MenuBuy,     UtilsHelper::Icon::MenuSell,
    UtilsHelper::Icon::MenuPlan,       UtilsHelper::Icon::MenuDress,   UtilsHelper::Icon::MenuOC,
    UtilsHelper::Icon::MenuManuscript, UtilsHelper::Icon::MenuHistory,
};

} // namespace

// Makes just the scroll area; the body comes with the first rebuild(). Without a controller an
// empty widget is set and nothing is followed.
MineIndexPage::MineIndexPage(MineIndexController* controller, QWidget* parent)
    : QWidget(parent), _controller(controller) {
    setObjectName(QStringLiteral("mineIndexPage"));
    fillBackground(this, mine_style::page());
    _scroll = new QScrollArea(this);
    _scroll->setObjectName(QStringLiteral("mineScroll"));
    _scroll->setWidgetResizable(true);
    _scroll->setFrameShape(QFrame::NoFrame);
    // Neither the viewport nor the area fills itself, which leaves the background to the page and
    // the body.
    _scroll->viewport()->setAutoFillBackground(false);
    _scroll->setAutoFillBackground(false);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The scroll area takes ownership of the bar.
    _scroll->setVerticalScrollBar(new LateScrollBar);
    if (!controller) {
        _scroll->setWidget(new QWidget);
        return;
    }
    follow(controller, this, [this] { rebuild(); });
    // The theme switch changes the icon at once.
    if (ThemeController* theme = ThemeController::ensureRegistered())
        connect(theme, &Controller::updated, this, [this] { rebuild(); });
}

void MineIndexPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeFloating();
}

// Positions the banner and gives the list the height that is left. Neither is in a layout, so this
// runs at each resize and at the end of each rebuild.
void MineIndexPage::placeFloating() {
    // The invitation banner keeps the page's lower right corner, in a strip of its own under the
    // list: floating over the list it hid the arrows and trailing texts of whatever rows lay
    // there (the wallet's, the settings' "新版本更新"), at whatever height the window had.
    int strip = 0;
    if (_banner) {
        const QSize s = _banner->size();
        // With the banner's 102 by 79 the strip is 79 + 16 = 95 high. On a page of 400 by 800 the
        // banner lies at x 274, y 713, and the list is 705 high.
        strip = s.height() + 2 * kBannerGap;
        _banner->setGeometry(width() - s.width() - kBannerRight, height() - strip + kBannerGap, s.width(),
                             s.height());
        _banner->raise();
    }
    // The height stops at 0 when the page is lower than the strip.
    _scroll->setGeometry(0, 0, width(), std::max(0, height() - strip));
    // A resize can come before the first body exists. The margin is written just when it differs,
    // so an ordinary resize does not disturb the layout.
    if (QLayout* l = _body ? _body->layout() : nullptr) {
        QMargins m = l->contentsMargins();
        if (m.bottom() != kBodyBottom) {
            m.setBottom(kBodyBottom);
            l->setContentsMargins(m);
        }
    }
}

// Has two depths: a changed look replaces the whole body, anything else goes through fill() alone.
// The banner is a child of the page and not of the body, so it has its own key and outlives a body
// change.
void MineIndexPage::rebuild() {
    if (!_controller)
        return;
    const QString look = lookKey();
    if (!_body || look != _look) {
        // A new look reaches every part: the whole body anew.
        _look = look;
        // The new body has no backdrop yet. Without clearing the address, fill() would find it
        // unchanged and leave the new body bare.
        _backdropUrl.clear();
        QWidget* body = buildBody();
        // The position is read before the old body is taken out, and set again once the new one is
        // in.
        const int keep = _scroll->verticalScrollBar() ? _scroll->verticalScrollBar()->value() : 0;
        // takeWidget hands the old body back to the caller; setWidget would delete it on the spot
        // if it were still inside.
        blocks::retire(_scroll->takeWidget());
        _scroll->setWidget(body);
        _body = body;
        _scroll->verticalScrollBar()->setValue(keep);
    }
    fill();
    if (bannerKey() != _bannerKey)
        rebuildBanner();
    // Last, because the strip's height depends on whether a banner exists now.
    placeFloating();
}

// Joins the theme mode and four colours, so a palette change within one mode counts as a new look
// too. Each colour has the fixed form "#AARRGGBB", so no separator is needed.
QString MineIndexPage::lookKey() const {
    return QString::number(int(ZorvConfig::themeMode())) + mine_style::page().name(QColor::HexArgb) +
           mine_style::card().name(QColor::HexArgb) + mine_style::ink().name(QColor::HexArgb) +
           mine_style::secondary().name(QColor::HexArgb);
}

// Must name each field buildAvatar reads, or a change to one would not reach the picture. A record
// whose fields are all empty still gives two separators and so differs from no record.
QString MineIndexPage::avatarKey() const {
    const std::optional<MemberSelfEntity>& m = _controller->memberSelf();
    if (!m)
        return {};
    // A unit separator cannot come in a value, so no two lists give one text.
    return QStringList{ValueUtil::shownText(m->Face), ValueUtil::shownText(m->SkinAvatarImage),
                       ValueUtil::shownText(m->MemberType)}
        .join(QChar(0x1F));
}

// Follows the same conditions in the same order as buildMedal, and the two must change together. A
// VIP of level 3 who is also official gives "vip:3", not "official".
QString MineIndexPage::medalKey() const {
    const std::optional<MemberSelfEntity>& m = _controller->memberSelf();
    if (m && m->VIPState == QStringLiteral("1") && m->VIPGrade.isKnown())
        return QStringLiteral("vip:") + m->VIPGrade.text();
    if (m && m->MemberType == QStringLiteral("3"))
        return QStringLiteral("official");
    return {};
}

// Writes the controller's current values into the widgets of the present body. It relies on
// buildBody having set the label, dot and row pointers, and does not test them.
void MineIndexPage::fill() {
    const MineIndexController& c = *_controller;
    const std::optional<MemberSelfEntity>& m = c.memberSelf();
    // Reads one field of the record by member pointer, giving empty text while there is no record.
    const auto v = [&m](const std::optional<QString> MemberSelfEntity::*key) {
        return m ? ValueUtil::shownText((*m).*key) : QString();
    };
    if (const QString backdrop = v(&MemberSelfEntity::SkinCenterImage); backdrop != _backdropUrl) {
        // Stored first because buildBackdrop reads it. An empty address makes it return null,
        // which takes the old backdrop away.
        _backdropUrl = backdrop;
        // The cast holds because _body is set from buildBody, which makes a MineBody.
        static_cast<MineBody*>(_body.data())->setBackdrop(buildBackdrop());
    }
    // Kept for the header and customer service taps, which read them when pressed.
    _memberId = v(&MemberSelfEntity::MemberId);
    _face = v(&MemberSelfEntity::Face);

    // The header: the avatar and the medal are pictures of their own, made anew only when theirs change.
    if (QString key = avatarKey(); key != _avatarKey) {
        QWidget* fresh = buildAvatar();
        // The pointer and key change just when the swap succeeded; otherwise the old key stays
        // different and the next fill tries again.
        if (replaceRetiring(_avatar, fresh)) {
            _avatar = fresh;
            _avatarKey = std::move(key);
        }
    }
    if (QString key = medalKey(); key != _medalKey) {
        QWidget* fresh = buildMedal();
        if (replaceRetiring(_medal, fresh)) {
            _medal = fresh;
            _medalKey = std::move(key);
            // No medal takes no room, nor the spacing above it.
            _medal->setVisible(!_medalKey.isEmpty());
        }
    }
    _name->setText(v(&MemberSelfEntity::FirstName));

    // The order must match the counters in buildCounters: likes, followed, followers. An empty
    // value is shown as "0".
    const QString counts[] = {v(&MemberSelfEntity::UpNum), v(&MemberSelfEntity::FocusNum),
                              v(&MemberSelfEntity::FansNum)};
    for (int i = 0; i < 3; ++i)
        _counters[i]->setText(counts[i].isEmpty() ? QStringLiteral("0") : counts[i]);

    // Without a record the three texts stay empty, so no offer appears before the membership is
    // known. State "1" is running, "2" has expired, and anything else is offered a membership.
    QString title, detail, button;
    if (m) {
        const QString state = v(&MemberSelfEntity::VIPState);
        title = state == QStringLiteral("1")   ? QStringLiteral("墨舟VIP权益生效中")
                : state == QStringLiteral("2") ? QStringLiteral("您的尊贵VIP身份已过期")
                                               : QStringLiteral("成为墨舟VIP");
        detail = m->vipDes();
        button = state == QStringLiteral("1")   ? QStringLiteral("续费更多")
                 : state == QStringLiteral("2") ? QStringLiteral("立即续费")
                                                : QStringLiteral("立即开通");
    }
    _vipTitle->setText(title);
    _vipDetail->setText(detail);
    _vipButton->setText(button);

    const std::optional<MessageNewEntity>& f = c.flags();
    // The positions match the dot numbers in buildMenu: 0 bought, 1 sold, 2 plans. Without an
    // answer all three dots are hidden.
    const std::optional<QString> MessageNewEntity::*flags[] = {
        &MessageNewEntity::reddotBuyer, &MessageNewEntity::reddotSeller, &MessageNewEntity::reddotPlan};
    for (int i = 0; i < 3; ++i)
        _dots[i]->setVisible(f && (*f).*flags[i] == QStringLiteral("1"));

    _summaryLines[0]->setText(QStringLiteral("支持 ") + v(&MemberSelfEntity::SendedTippingTotal) +
                              QStringLiteral(" 丨 收到 ") + v(&MemberSelfEntity::ReceivedTippingTotal));
    _summaryLines[1]->setText(QStringLiteral("支持 ") + v(&MemberSelfEntity::SendedCrowdsTotal) +
                              QStringLiteral(" 丨 发起 ") + v(&MemberSelfEntity::MineCrowdsTotal));

    const bool upgrade = c.upgrade() == QStringLiteral("1");
    // The notice exists just while it is needed, and its pointer tells whether it is there, so
    // repeated fills do not add a second one.
    if (upgrade && !_upgrade) {
        _upgrade = textLabel(QStringLiteral("新版本更新"), 12, mine_style::red);
        _upgrade->setObjectName(QStringLiteral("mineUpgrade"));
        // Between the label and the arrow.
        _settingsRow->insertWidget(1, _upgrade);
        _upgrade->show();
    } else if (!upgrade && _upgrade) {
        retireWidget(_upgrade);
        _upgrade = nullptr;
    }
}

// The prefix keeps a visible banner without an image apart from a hidden one, whose key is empty.
QString MineIndexPage::bannerKey() const {
    return _controller->popupVisible() ? QStringLiteral("shown:") + _controller->bannerImage() : QString();
}

// Takes away the old banner and makes a new one if the campaign is visible. The position is left
// to placeFloating, which rebuild() calls afterwards.
void MineIndexPage::rebuildBanner() {
    const MineIndexController& c = *_controller;
    _bannerKey = bannerKey();
    blocks::retire(_banner);
    _banner = nullptr;
    if (c.popupVisible()) {
        _banner = new QWidget(this);
        _banner->setObjectName(QStringLiteral("mineInviteBanner"));
        // The 8 extra pixels make room for the close button: the image covers x 0 to 94 and y 8 to
        // 79, and the button covers x 86 to 102 and y 0 to 16, so it sits across the image's upper
        // right corner.
        _banner->setFixedSize(94 + 8, 71 + 8);
        auto* image = blocks::tapBox([] { openMineRoute(QStringLiteral("/invitationActivity")); }, _banner);
        image->setObjectName(QStringLiteral("mineInviteImage"));
        image->setGeometry(0, 8, 94, 71);
        QWidget* picture = ImageHelper::loadWHImage(blocks::picture(c.bannerImage()), 94, 71);
        picture->setParent(image);
        picture->setGeometry(0, 0, 94, 71);
        // Lets the press through to the tap box underneath, as for the cross on the close button.
        picture->setAttribute(Qt::WA_TransparentForMouseEvents);
        const QPointer<MineIndexController> owner = _controller;
        auto* close = blocks::tapBox(
            [owner] {
                // The press can come after the controller has gone, hence the guarded pointer.
                if (owner)
                    owner->doClosePopup();
            },
            _banner);
        close->setObjectName(QStringLiteral("mineInviteClose"));
        close->setGeometry(94 - 8, 0, 16, 16);
        QWidget* x = UtilsHelper::buildCloseBt(close);
        x->setAttribute(Qt::WA_TransparentForMouseEvents);
        x->setGeometry(0, 0, 16, 16);
        _banner->show();
    }
}

QWidget* MineIndexPage::buildBackdrop() {
    // The member's dress-up backdrop across the top, behind the header; while it loads the page
    // colour shows.
    if (_backdropUrl.isEmpty())
        return nullptr;
    // Nothing while it loads (a placeholder that makes no widget): the loading animation, as wide
    // as the page, had the turn that brings the member's record decode a frame of it and scale
    // that frame to the whole backdrop, and again at each of its frames.
    LoadImageOptions o;
    o.fit = ImageFit::cover;
    LoadStateBuilder states;
    states.fit = o.fit;
    states.customPlaceholder = [] { return static_cast<QWidget*>(nullptr); };
    auto* backdrop = new NetworkImageView(ImageHelper::loadImageProvider(blocks::picture(_backdropUrl), o),
                                          std::move(states));
    backdrop->setObjectName(QStringLiteral("mineBackdrop"));
    return backdrop;
}

// Returns a body without a parent, which rebuild() gives to the scroll area. The section builders
// overwrite the page's stored widget pointers, so from here on fill() writes to the new body even
// while the old one is still set.
QWidget* MineIndexPage::buildBody() {
    auto* body = new MineBody;
    body->setObjectName(QStringLiteral("mineBody"));
    fillBackground(body, mine_style::page());
    QVBoxLayout* l = blocks::columnOf(
        body, 12, QMargins(mine_style::contentInset, 8, mine_style::contentInset, kBodyBottom));

    // The app bar: the dress-up store and the theme switch.
    auto* bar = new QWidget(body);
    QHBoxLayout* bl = blocks::rowOf(bar, 14);
    bl->addStretch(1);
    auto* store = blocks::tapBox([] { openMineRoute(QStringLiteral("/dress_main")); }, bar);
    store->setObjectName(QStringLiteral("mineStore"));
    store->setFixedSize(26, 26);
    (new AssetIcon(QStringLiteral("assets/images/icon_theme_store.png"), QSize(26, 26), &mine_style::ink,
                   store))
        ->setAttribute(Qt::WA_TransparentForMouseEvents);
    bl->addWidget(store);
    // Read once, so the icon, the object name and the tap agree on the target mode. The captured
    // value does not go stale: the mode is part of lookKey, so a switch brings a new body with a
    // new button.
    const bool dark = ZorvConfig::themeMode() == ThemeMode::dark;
    auto* theme = blocks::tapBox(
        [dark] {
            if (ThemeController* t = ThemeController::ensureRegistered())
                t->setThemeMode(dark ? ThemeMode::light : ThemeMode::dark);
        },
        bar);
    theme->setObjectName(dark ? QStringLiteral("mineThemeLight") : QStringLiteral("mineThemeDark"));
    theme->setFixedSize(26, 26);
    (new AssetIcon(dark ? QStringLiteral("assets/images/icon_theme_mode_light.png")
                        : QStringLiteral("assets/images/icon_theme_mode_dark.png"),
                   QSize(26, 26), &mine_style::ink, theme))
        ->setAttribute(Qt::WA_TransparentForMouseEvents);
    bl->addWidget(theme);
    l->addWidget(bar);

    l->addWidget(buildHeader());
    l->addWidget(buildCounters());
    l->addWidget(buildVipCard());
    l->addWidget(buildMenu());
    l->addWidget(buildSummaries());
    l->addWidget(buildEntries());
    // Takes up spare height, so the sections stay together at the top in a tall window.
    l->addStretch(1);
    return body;
}

// Works without a record too, with empty addresses for the face and its frame. The face is 60 by
// 60 inside a border 84 wide.
QWidget* MineIndexPage::buildAvatar() const {
    const std::optional<MemberSelfEntity>& m = _controller->memberSelf();
    BorderAvatarOptions avatar;
    avatar.borderWidth = 84;
    avatar.cir = 48;
    avatar.isOfficial = m && m->MemberType == QStringLiteral("3");
    avatar.url2 = blocks::picture(m ? ValueUtil::shownText(m->SkinAvatarImage) : QString());
    QWidget* face = ImageHelper::borderAvatar(blocks::picture(m ? ValueUtil::shownText(m->Face) : QString()),
                                              60, 60, avatar);
    face->setAttribute(Qt::WA_TransparentForMouseEvents);
    return face;
}

QWidget* MineIndexPage::buildMedal() const {
    // The medal: the VIP level while a member, else the official mark.
    const std::optional<MemberSelfEntity>& m = _controller->memberSelf();
    // A level that is no count shows no medal rather than a bare "Lv.".
    if (m && m->VIPState == QStringLiteral("1") && m->VIPGrade.isKnown()) {
        auto* medal =
            new MemberNedal(QString(QStringLiteral("Lv.") + m->VIPGrade.text()), memberMedalStrip());
        medal->setObjectName(QStringLiteral("mineVipMedal"));
        return medal;
    }
    if (m && m->MemberType == QStringLiteral("3")) {
        auto* official = new AssetIcon(QStringLiteral("assets/images/icon_official_medal.png"), QSize(50, 20),
                                       std::optional<QColor>());
        official->setObjectName(QStringLiteral("mineOfficialMedal"));
        return official;
    }
    // An empty widget and not null, so that _medal can be hidden, shown and replaced like a real
    // medal.
    return new QWidget;
}

// Builds the tappable header with its avatar, name and medal. The tap guards the page itself,
// because it reads the member id from it.
QWidget* MineIndexPage::buildHeader() {
    const QPointer<MineIndexPage> self(this);
    auto* header = blocks::tapBox([self] {
        if (!self)
            return;
        // The id and the time are read at the tap, so the route carries the member fill() stored
        // last.
        openMineRoute(routeText(QStringLiteral("/painter/detail"),
                                {{QStringLiteral("id"), self->_memberId},
                                 {QStringLiteral("timeTag"), UtilsHelper::currentTimeMillis()}}));
    });
    header->setObjectName(QStringLiteral("mineHeader"));
    QHBoxLayout* l = blocks::rowOf(header, 12, QMargins(0, 8, 0, 8));
    // The key is set together with the picture, so the fill that follows does not make the same
    // avatar a second time.
    _avatarKey = avatarKey();
    _avatar = buildAvatar();
    l->addWidget(_avatar);
    auto* texts = new QWidget(header);
    texts->setAttribute(Qt::WA_TransparentForMouseEvents);
    QVBoxLayout* tl = blocks::columnOf(texts, 6);
    _name = plainTextLabel(QString(), 18, mine_style::ink(), true);
    _name->setObjectName(QStringLiteral("mineName"));
    // A name that contains markup such as "<b>" is shown as typed.
    _name->setTextFormat(Qt::PlainText);
    _name->setMinimumWidth(1);
    // Ignoring the label's own width keeps a long name from widening the page; it gets what the
    // avatar and chevron leave.
    _name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    tl->addWidget(_name);
    _medalKey = medalKey();
    _medal = buildMedal();
    _medal->setParent(texts);
    tl->addWidget(_medal, 0, Qt::AlignLeft);
    // A hidden medal leaves the column, so the name is centred without an empty line under it.
    _medal->setVisible(!_medalKey.isEmpty());
    l->addWidget(texts, 1);
    l->addWidget(blocks::forwardChevron(header, 18));
    return header;
}

// Builds three columns of equal width. The values start at "0" and are replaced by fill().
QWidget* MineIndexPage::buildCounters() {
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("mineCounters"));
    QHBoxLayout* l = blocks::rowOf(box);
    const struct {
        const char* label;
        const char* route;
    } counters[] = {
        {"获赞", "/message/list/likemine?from=mine"},
        {"关注", "/mine/follow?type=follow"},
        {"粉丝", "/mine/follow?type=fens"},
    };
    int i = 0;
    for (const auto& counter : counters) {
        const QString route = QString::fromUtf8(counter.route);
        auto* item = blocks::tapBox([route] { openMineRoute(route); }, box);
        item->setObjectName(QString(QStringLiteral("mineCounter_") + QString::fromUtf8(counter.label)));
        QVBoxLayout* il = blocks::columnOf(item, 2);
        QLabel* value = textLabel(QStringLiteral("0"), 18, mine_style::ink(), true, item);
        value->setAlignment(Qt::AlignCenter);
        value->setObjectName(QStringLiteral("value"));
        // The position in the array is the link to fill(), so reordering the counters means
        // reordering the values there.
        _counters[i++] = value;
        QLabel* label = textLabel(QString::fromUtf8(counter.label), 12, mine_style::secondary(), item);
        label->setAlignment(Qt::AlignCenter);
        il->addWidget(value);
        il->addWidget(label);
        l->addWidget(item, 1);
    }
    return box;
}

// The outer tap box takes the presses, as the card over it lets the mouse through. The title,
// detail and button text are empty until fill() sets them.
QWidget* MineIndexPage::buildVipCard() {
    auto* tap = blocks::tapBox([] { openMineRoute(QStringLiteral("/member_recharge")); });
    tap->setObjectName(QStringLiteral("mineVipCard"));
    QHBoxLayout* outer = blocks::rowOf(tap);
    auto* card = new blocks::Card(mine_style::vipCard, tap);
    card->setAttribute(Qt::WA_TransparentForMouseEvents);
    outer->addWidget(card);
    QHBoxLayout* l = blocks::rowOf(card, 10, QMargins(14, 12, 14, 12));
    l->addWidget(new AssetIcon(QStringLiteral("assets/images/icon_vip_recharge.png"), QSize(32, 32),
                               std::optional<QColor>(), card));
    auto* texts = new QWidget(card);
    QVBoxLayout* tl = blocks::columnOf(texts, 4);
    _vipTitle = textLabel(QString(), 15, mine_style::vipCardText, true, texts);
    _vipTitle->setObjectName(QStringLiteral("mineVipTitle"));
    tl->addWidget(_vipTitle);
    auto* detailRow = new QWidget(texts);
    QHBoxLayout* dl = blocks::rowOf(detailRow, 2);
    _vipDetail = textLabel(QString(), 12, mine_style::vipCardText, detailRow);
    _vipDetail->setObjectName(QStringLiteral("mineVipDetail"));
    dl->addWidget(_vipDetail);
    auto* small = new GlyphIcon(LineIcon::chevron, 10, detailRow);
    small->setColor(mine_style::vipCardText);
    dl->addWidget(small);
    dl->addStretch(1);
    tl->addWidget(detailRow);
    l->addWidget(texts, 1);
    // Looks like a button but is a plain label: a press on it opens the same page as the rest of
    // the card. Its text has the card's own colour, so it seems cut out of the fill.
    _vipButton = textLabel(QString(), 13, mine_style::vipCard, true, card);
    _vipButton->setObjectName(QStringLiteral("mineVipButton"));
    _vipButton->setAlignment(Qt::AlignCenter);
    _vipButton->setFixedHeight(28);
    _vipButton->setMinimumWidth(76);
    // The radius is half the fixed height of 28, which gives round ends.
    _vipButton->setStyleSheet(QStringLiteral("QLabel{background:%1;border-radius:14px;padding:0 10px;}")
                                  .arg(mine_style::vipButton.name()));
    l->addWidget(_vipButton);
    return tap;
}

// Prepares the page's icons ahead of the first paint, in the ink colour and mode of the moment.
// The ratio should be that of the screen the page will appear on, as MenuTile asks with its own.
void prepareMineTileIcons(qreal dpr) {
    for (const UtilsHelper::Icon icon : kTileIcons) {
        // The size comes from the icon's spec, while MenuTile asks for 36 by 36, so the two have
        // to agree for the prepared picture to be the one drawn.
        const UtilsHelper::IconSpec& spec = UtilsHelper::iconSpec(icon);
        AssetIcon::prepare(UtilsHelper::iconAsset(icon), QSize(spec.width, spec.height), dpr,
                           mine_style::ink());
    }
    // The bar's store and mode buttons and the VIP card's icon, as buildBody and buildVipCard
    // draw them.
    const bool dark = ZorvConfig::themeMode() == ThemeMode::dark;
    AssetIcon::prepare(QStringLiteral("assets/images/icon_theme_store.png"), QSize(26, 26), dpr,
                       mine_style::ink());
    AssetIcon::prepare(dark ? QStringLiteral("assets/images/icon_theme_mode_light.png")
                            : QStringLiteral("assets/images/icon_theme_mode_dark.png"),
                       QSize(26, 26), dpr, mine_style::ink());
    AssetIcon::prepare(QStringLiteral("assets/images/icon_vip_recharge.png"), QSize(32, 32), dpr,
                       std::nullopt);
    // The header's avatar before the member's record came: the default head.
    ImageBox::prepareAsset(QLatin1String(ImageHelper::kHeadAsset));
    // The VIP medal's ribbon, which the member's record brings.
    memberMedalStrip();
}

namespace {

// The page's fonts (pixel size, bold) as its builders set them, the medal's last, and its fixed
// texts.
constexpr struct {
    int pixelSize;
    bool bold;
} kMineFonts[] = {{18, true},  {12, false}, {15, true},  {13, true},
                  {14, false}, {14, true},  {11, false}, {10, true}};

// A run of characters to draw, not a text to show. A new fixed label with other characters has to
// add them here to have them prepared.
const char kMineTexts[] =
    "获赞关注粉丝0123456789墨舟VIP权益生效中您的尊贵身份已过期成为立即开通续费更多"
    "我的商品我买到的我卖出的企划招募装扮中心角色档案我的稿件最近浏览发电中心众筹支持丨收到发起"
    "身份认证作品收藏钱包小黑屋表情设置客服新版本更新Lv.";

// Draws the texts in one font and queues itself for the next, so the eight fonts take eight turns
// of the event loop and input can be handled between them. Index 8 ends the chain, as does a
// context that has gone.
void drawMineFont(const QPointer<QObject>& context, size_t index) {
    if (!context || index >= std::size(kMineFonts))
        return;
    QFont font = QApplication::font();
    font.setPixelSize(kMineFonts[index].pixelSize);
    font.setBold(kMineFonts[index].bold);
    // The image is thrown away; what remains is the font and glyph data Qt caches while drawing.
    QImage scratch(2600, 24, QImage::Format_ARGB32_Premultiplied);
    scratch.fill(Qt::transparent);
    {
        QPainter p(&scratch);
        p.setFont(font);
        p.drawText(0, 20, QString::fromUtf8(kMineTexts));
    }
    // The context is also the timer's receiver, so the pending call is dropped when it is
    // destroyed.
    QTimer::singleShot(0, context.data(), [context, index] { drawMineFont(context, index + 1); });
}

} // namespace

// Returns at once and draws nothing itself; the work starts when the event loop next runs.
void prepareMineTexts(QObject* context) {
    const QPointer<QObject> guarded(context);
    QTimer::singleShot(0, context, [guarded] { drawMineFont(guarded, 0); });
}

// Builds the eight tiles in two rows of four and stores the three red dots for fill().
QWidget* MineIndexPage::buildMenu() {
    const QPointer<MineIndexController> owner = _controller;
    // dot: which of the red dots the tile carries (bought, sold, plans), -1 for none. The icons
    // are kTileIcons, in this order.
    const struct {
        const char* label;
        int dot;
        std::function<void()> tap;
    } tiles[] = {
        {"我的商品", -1,
         [owner] {
             // Refreshes the counters and the goods-off flag, but the page opens without waiting
             // for the answer.
             if (owner)
                 spawn(owner->getIsDeactivate());
             openMineRoute(QStringLiteral("/mine/goods"));
         }},
        {"我买到的", 0, [] { openMineRoute(QStringLiteral("/mine/orders/buy")); }},
        {"我卖出的", 1, [] { openMineRoute(QStringLiteral("/mine/orders/sell")); }},
        {"企划招募", 2, [] { openMineRoute(QStringLiteral("/chowk/plan")); }},
        {"装扮中心", -1, [] { openMineRoute(QStringLiteral("/dress_main")); }},
        {"角色档案", -1, [] { openMineRoute(QStringLiteral("/oc/archive")); }},
        {"我的稿件", -1, [] { openMineRoute(QStringLiteral("/mine/manuscriptView")); }},
        {"最近浏览", -1, [] { openMineRoute(QStringLiteral("/mine/history")); }},
    };
    // Guards the number of tiles alone; that each icon stands at its tile's position has to be
    // kept by hand.
    static_assert(std::size(tiles) == std::size(kTileIcons), "one icon a tile");
    auto* card = new blocks::Card;
    card->setObjectName(QStringLiteral("mineMenu"));
    auto* grid = new QGridLayout(card);
    grid->setContentsMargins(8, 12, 8, 12);
    grid->setVerticalSpacing(7);
    grid->setHorizontalSpacing(0);
    int i = 0;
    for (const auto& tile : tiles) {
        const QString label = QString::fromUtf8(tile.label);
        auto* t = new MenuTile(tile.tap, label, kTileIcons[i], card);
        t->setObjectName(QString(QStringLiteral("mineTile_") + label));
        if (tile.dot >= 0) {
            auto* dot = new blocks::RedDot(t);
            dot->setObjectName(QStringLiteral("redDot"));
            dot->setAttribute(Qt::WA_TransparentForMouseEvents);
            // Hidden explicitly, so showing the page does not show the dot before fill() has
            // decided about it.
            dot->hide();
            t->setDot(dot);
            _dots[tile.dot] = dot;
        }
        // Four to a row: tile 5 goes to row 1, column 1.
        grid->addWidget(t, i / 4, i % 4);
        ++i;
    }
    return card;
}

// Builds the donation and crowdfunding cards side by side at equal width. Each keeps an empty
// second line for fill().
QWidget* MineIndexPage::buildSummaries() {
    auto* box = new QWidget;
    QHBoxLayout* l = blocks::rowOf(box, 10);
    const struct {
        const char* title;
        std::function<void()> tap;
        const char* name;
    } cards[] = {
        {"发电中心", [] { openMineRoute(QStringLiteral("/creatorDonation/center")); }, "mineDonation"},
        {"我的众筹",
         [] {
             openMineRoute(QStringLiteral("/chowk/crowdfunding/mine"), {{kRouteValueKey, 0}});
         },
         "mineCrowds"},
    };
    int i = 0;
    for (const auto& c : cards) {
        auto* t = blocks::tapBox(c.tap, box);
        t->setObjectName(QString::fromLatin1(c.name));
        t->setFixedHeight(57);
        QHBoxLayout* tl = blocks::rowOf(t);
        auto* card = new blocks::Card(QColor(), t);
        // The card covers the whole tap box, so it must let the mouse through.
        card->setAttribute(Qt::WA_TransparentForMouseEvents);
        tl->addWidget(card);
        QVBoxLayout* cl = blocks::columnOf(card, 4, QMargins(14, 9, 14, 9));
        cl->addWidget(textLabel(QString::fromUtf8(c.title), 14, mine_style::ink(), true, card));
        QLabel* line = textLabel(QString(), 11, mine_style::secondary(), card);
        line->setObjectName(QStringLiteral("line"));
        _summaryLines[i++] = line;
        cl->addWidget(line);
        l->addWidget(t, 1);
    }
    return box;
}

// Builds the rows of further pages. Each route is a function called at the tap, because the
// customer service route contains the member's face, which can change after the row was made.
QWidget* MineIndexPage::buildEntries() {
    const QPointer<MineIndexPage> self(this);
    // 客服 takes the member's face as it is when tapped.
    const auto customerService = [self] {
        return routeText(QStringLiteral("/message/customer_service"),
                         {{QStringLiteral("url"), self ? self->_face : QString()}});
    };
    const struct {
        const char* label;
        std::function<QString()> route;
    } entries[] = {
        {"身份认证", [] { return QStringLiteral("/settings/identityAuth"); }},
        {"我的作品", [] { return QStringLiteral("/mine/portfolio"); }},
        {"我的收藏", [] { return QStringLiteral("/mine/favorites"); }},
        {"钱包", [] { return QStringLiteral("/mine/wallet"); }},
        {"小黑屋", [] { return QStringLiteral("/mine/black_room"); }},
        {"表情", [] { return QStringLiteral("/dress_mine/emoji"); }},
        {"设置", [] { return QStringLiteral("/settings"); }},
        {"客服", customerService},
    };
    auto* card = new blocks::Card;
    card->setObjectName(QStringLiteral("mineEntries"));
    QVBoxLayout* l = blocks::columnOf(card, 0, QMargins(14, 4, 14, 4));
    // An earlier notice belongs to the earlier body. Clearing the pointer makes fill() add a new
    // one to the new settings row.
    _upgrade = nullptr;
    for (const auto& e : entries) {
        const QString label = QString::fromUtf8(e.label);
        // Copied into the handler, since the array ends with this method.
        const std::function<QString()> route = e.route;
        auto* t = new EntryRow([route] { openMineRoute(route()); }, label, card);
        t->setObjectName(QString(QStringLiteral("mineEntry_") + label));
        t->setFixedHeight(mine_style::rowHeight);
        // The row is found by its label, so changing that text in the array means changing it
        // here; otherwise _settingsRow would not point into the new body.
        if (label == QStringLiteral("设置")) {
            // The row draws its label and chevron; what it adds (the update notice) sits between.
            _settingsRow = blocks::rowOf(t, 0, QMargins(0, 0, kChevron + kChevronGap, 0));
            // This stretch is item 0 of the layout, so the notice that fill() inserts at 1 is
            // pushed to the right, up to the chevron.
            _settingsRow->addStretch(1);
        }
        l->addWidget(t);
    }
    return card;
}

// Reads the shown title, detail and button text back in that order. A label that does not exist
// gives empty text, so the list has three entries in any case.
QStringList MineIndexPage::vipTexts() const {
    QStringList out;
    for (const char* name : {"mineVipTitle", "mineVipDetail", "mineVipButton"}) {
        const auto* label = findChild<QLabel*>(QString::fromLatin1(name));
        out << (label ? label->text() : QString());
    }
    return out;
}

// Returns the labels of the tiles whose dot is on, found by object name.
QStringList MineIndexPage::redDots() const {
    QStringList out;
    for (QWidget* dot : findChildren<QWidget*>(QStringLiteral("redDot"))) {
        // isHidden tells whether the dot itself was hidden, so the answer is right even while the
        // page is not on screen; isVisible would then be false for every dot.
        if (dot->isHidden())
            continue;
        for (QWidget* w = dot->parentWidget(); w; w = w->parentWidget())
            if (w->objectName().startsWith(QLatin1String("mineTile_"))) {
                // Drops the nine characters of "mineTile_", so "mineTile_我买到的" gives "我买到的".
                out << w->objectName().mid(9);
                break;
            }
    }
    return out;
}

} // namespace kavri

#include "moc_mine_index_page.cpp"
