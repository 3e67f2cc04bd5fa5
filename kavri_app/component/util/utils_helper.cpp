/*
 * Builds the small widgets that pages share (icons, title-bar buttons, dividers, tab items, icon
 * and text rows, file sizes) and holds a few helpers for colours, the clipboard and the time. An
 * icon request goes by enumerator to a row of one table and from there to an AssetIcon; a title
 * button wraps such an icon in a box that takes the click. Some widgets read the theme once when
 * built, while the labels of tabs and file sizes read it again when the palette changes. The
 * picture colour helper loads an image against a deadline, then counts its pixels by colour group.
 */
#include "kavri_app/component/util/utils_helper.h"

#include "kavri_app/component/util/asset_icon.h"
#include "kavri_app/component/util/element_palette.h"
#include "kavri_app/component/util/label.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/panel_scope.h"
#include "kavri_app/platform/clock.h"
#include "kavri_app/utils/image/image_loader.h"
#include "kavri_app/utils/image/image_url.h"

#include <QClipboard>
#include <QCoro/QCoroSignal>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <stdexcept>

namespace kavri {

namespace {

// The position of a row is its key: iconSpec indexes this table with the enumerator's value, so
// the rows must stand in the order of UtilsHelper::Icon. A new icon needs its row at the same
// place as its enumerator. Not every icon is square (18 by 23, 14 by 11), so the order of the two
// sizes matters as well.
constexpr UtilsHelper::IconSpec kIcons[] = {
    {"assets/2024/nav-cir.png", 28, 28},
    {"assets/2024/nav-black.png", 28, 28},
    {"assets/2024/act-more-cir.png", 28, 28},
    {"assets/2024/act-more-black.png", 28, 28},
    {"assets/2024/act-more.png", 24, 24},
    {"assets/2024/close.png", 16, 16},
    {"assets/2024/add.png", 20, 20},
    {"assets/2024/nav-add.png", 28, 28},
    {"assets/2024/nav-history.png", 28, 28},
    {"assets/2024/nav-forward.png", 18, 23},
    {"assets/2024/hot-bt.png", 14, 11},
    {"assets/2024/new-bt.png", 14, 11},
    {"assets/2024/activities-tips.png", 13, 13},
    {"assets/2024/qq.png", 46, 46},
    {"assets/2024/qq-zone.png", 46, 46},
    {"assets/2024/weixin.png", 46, 46},
    {"assets/2024/weixin-zone.png", 46, 46},
    {"assets/images/icon_share_kavri.png", 46, 46},
    {"assets/kavripay.png", 21, 21},
    {"assets/alipay.png", 21, 21},
    {"assets/wxpay.png", 27, 27},
    {"assets/images/icon_cashout_alipay.png", 24, 24},
    {"assets/images/icon_cashout_wxpay.png", 24, 24},
    {"assets/2024/dynamic-up.png", 24, 24},
    {"assets/2024/dynamic-up-fill.png", 24, 24},
    {"assets/2024/dynamic-com.png", 24, 24},
    {"assets/2024/dynamic-view.png", 24, 24},
    {"assets/images/icon_dynamic_view_close.png", 24, 24},
    {"assets/2024/dynamic-fav.png", 24, 24},
    {"assets/2024/dynamic-fav-fill.png", 24, 24},
    {"assets/images/icon_illustration_up.png", 16, 16},
    {"assets/images/icon_illustration_up_fill.png", 16, 16},
    {"assets/2024/plan-img.png", 32, 28},
    {"assets/2024/plan-at.png", 32, 28},
    {"assets/2024/plan-tag.png", 32, 28},
    {"assets/2024/plan-emoji.png", 32, 28},
    {"assets/2024/plan-kb.png", 32, 28},
    {"assets/2024/icon_plan_vote.png", 32, 28},
    {"assets/images/icon_plan_lottery.png", 32, 28},
    {"assets/2024/icon_plan_mic.png", 32, 28},
    {"assets/images/icon_publish_dynamic.png", 56, 56},
    {"assets/images/icon_publish_works.png", 56, 56},
    {"assets/images/icon_publish_goods.png", 56, 56},
    {"assets/2024/pub-c.png", 56, 56},
    {"assets/2024/pub-s.png", 56, 56},
    {"assets/2024/chat-kb.png", 26, 26},
    {"assets/2024/chat-emoji.png", 26, 26},
    {"assets/2024/chat-add.png", 26, 26},
    {"assets/2024/chat-img.png", 26, 26},
    {"assets/images/icon_chat_image.png", 40, 40},
    {"assets/images/icon_chat_oc.png", 44, 44},
    {"assets/images/icon_chat_photo.png", 46, 46},
    {"assets/images/icon_chat_plan.png", 48, 48},
    {"assets/images/icon_mine_history.png", 36, 36},
    {"assets/images/icon_mine_manuscript.png", 36, 36},
    {"assets/images/icon_mine_oc.png", 36, 36},
    {"assets/images/icon_mine_dress.png", 36, 36},
    {"assets/images/icon_mine_plan.png", 36, 36},
    {"assets/2024/menu-sell.png", 36, 36},
    {"assets/2024/menu-buy.png", 36, 36},
    {"assets/2024/menu-goods.png", 36, 36},
    {"assets/images/icon_dress_home.png", 28, 28},
    {"assets/images/icon_dress_home_fill.png", 28, 28},
    {"assets/images/icon_dress_classify.png", 28, 28},
    {"assets/images/icon_dress_classify_fill.png", 28, 28},
    {"assets/images/icon_dress_mine.png", 28, 28},
    {"assets/2024/mess-up.png", 21, 21},
    {"assets/2024/mess-com.png", 21, 21},
    {"assets/2024/mess_follow.png", 21, 21},
    {"assets/2024/mess-notice.png", 21, 21},
};
// This catches a missing or an extra row, but not two rows that changed places: those still
// compile and each shows the other's picture.
static_assert(std::size(kIcons) == size_t(UtilsHelper::Icon::Count), "one row per icon");

// A box that runs its callback when clicked inside.
class TapBox final : public QWidget {
public:
    // The hand cursor is shown only when a click would do something, so a box without a tap looks
    // as inert as it is.
    TapBox(std::function<void()> onTap, QWidget* parent) : QWidget(parent), _onTap(std::move(onTap)) {
        if (_onTap)
            setCursor(Qt::PointingHandCursor);
    }
    // titleButton asks this after the callback was moved into the box, when its own parameter can
    // no longer tell.
    bool hasTap() const { return bool(_onTap); }
    // Lets the callback be given after construction, which a tap that needs the box's own pointer
    // requires.
    void setTap(std::function<void()> onTap) {
        _onTap = std::move(onTap);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* e) override {
        // The place of the release decides, so a press that is dragged off the box and let go
        // outside does nothing. Without a tap, or for another button, the event goes to QWidget,
        // which leaves it unaccepted for the parent.
        if (_onTap && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) {
            e->accept();
            // The tap may close the page this button lives on.
            auto tap = _onTap;
            // The local copy is what runs: if the tap destroys the box, _onTap goes with it, but
            // the callable and its captures live until this call returns. Nothing after this line
            // may touch a member.
            tap();
            return;
        }
        QWidget::mouseReleaseEvent(e);
    }

private:
    std::function<void()> _onTap;
};

// A bar filled with a fixed colour, or with the theme's background at paint time.
class FillBar final : public QWidget {
public:
    FillBar(std::optional<QColor> color, QWidget* parent) : QWidget(parent), _color(std::move(color)) {}

protected:
    void paintEvent(QPaintEvent*) override {
        // The palette is asked at each paint, so a bar without a colour of its own takes a new
        // theme with its next repaint and needs no restyling.
        QPainter(this).fillRect(rect(), _color.value_or(ElementPalette::current().background));
    }

private:
    std::optional<QColor> _color;
};

// A label that restyles itself from the theme now and whenever the application's palette
// changes (the theme mode switched).
class ThemedLabel final : public Label {
public:
    // The restyle runs once here, so the label is styled before its maker sees it. The function
    // must not be empty, as calling an empty std::function throws, and it must not rely on
    // anything the maker sets afterwards, such as the text.
    ThemedLabel(std::function<void(QLabel*)> restyle, QWidget* parent)
        : Label(parent), _restyle(std::move(restyle)) {
        _restyle(this);
    }

protected:
    // Heard directly from the application, or through the palette a parent hands down.
    bool event(QEvent* e) override {
        const bool result = QLabel::event(e);
        // A restyle may itself set the palette, as the one in tabBarItem does through
        // setLabelColor, and that sends a PaletteChange back to this method. The flag keeps that
        // inner event from starting a second restyle within the first.
        if ((e->type() == QEvent::ApplicationPaletteChange || e->type() == QEvent::PaletteChange) &&
            !_restyling) {
            _restyling = true;
            _restyle(this);
            _restyling = false;
        }
        return result;
    }

private:
    std::function<void(QLabel*)> _restyle;
    bool _restyling = false;
};

enum class TitleRole { back, action };

// A title-bar button: a 28 x 28 icon with the margin towards the window edge. A back button
// without a tap of its own closes the page it sits on (its column's page in the shell, else the
// route), and is named as the page's back control. An action button ("…") never closes anything:
// without a tap of its own it passes the press to what holds it, which acts.
QWidget* titleButton(QWidget* icon, bool marginLeft, TitleRole role, std::function<void()> onTap,
                     QWidget* parent) {
    const ElementPalette p = ElementPalette::current();
    auto* box = new TapBox(std::move(onTap), parent);
    if (role == TitleRole::back) {
        box->setObjectName(QStringLiteral("backButton"));
        // The box is captured by the lambda it stores itself, so the pointer lives as long as the
        // callback does. The page is looked up at the time of the click, not here, since the
        // button may be put into its page only after it is built.
        if (!box->hasTap())
            box->setTap([box] { closePageOf(box); });
    } else {
        box->setObjectName(QStringLiteral("titleMore"));
    }
    auto* layout = new QHBoxLayout(box);
    // The margin lies inside the box, so it takes clicks like the icon does. With a
    // titleButtonMargin of 12 the box is 40 wide and 28 high, and the icon keeps its 28 x 28 on
    // the side away from the window edge.
    layout->setContentsMargins(marginLeft ? p.titleButtonMargin : 0, 0, marginLeft ? 0 : p.titleButtonMargin,
                               0);
    layout->setSpacing(0);
    // The callers make the icon without a parent; adding it to the layout of the box makes it a
    // child of the box, which then owns it.
    layout->addWidget(icon, 0, Qt::AlignCenter);
    box->setFixedSize(28 + p.titleButtonMargin, 28);
    return box;
}

// Recolours a glyph while keeping its shape: SourceIn puts the new colour in place of the old and
// scales it by the alpha already there, so transparent pixels stay transparent and soft edges stay
// soft.
QPixmap tintedGlyph(const QIcon& glyph, int size, const QColor& color, qreal dpr) {
    QPixmap pixmap = glyph.pixmap(QSize(size, size), dpr);
    // An icon that has nothing to draw gives a null pixmap, on which a painter cannot begin; it is
    // handed back as it is.
    if (pixmap.isNull())
        return pixmap;
    QPainter painter(&pixmap);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    // The size is in device pixels while the painter counts in logical ones. A glyph of 16 at a
    // ratio of 2 has 32 x 32 pixels but a logical area of 16 x 16, so the rectangle reaches past
    // the edges, is clipped there and still covers the whole glyph.
    painter.fillRect(QRect(QPoint(), pixmap.size()), color);
    return pixmap;
}

// QString::number ignores the user's locale, so the decimal sign is a point everywhere: 1.5 gives
// "1.50".
QString twoDecimals(double v) {
    return QString::number(v, 'f', 2);
}

} // namespace

// Picks who closes the page. A widget embedded in a panel closes the page of that panel, found
// from the widget itself. Otherwise a PanelPageCloser registered in the container is asked, and
// only when there is none does the call fall back to the widget's own page. The embedded case must
// come first, or the registered closer would be asked for a page that belongs to a panel.
void closePageOf(const QWidget* context) {
    if (PanelScope::isEmbedded(context))
        closePanelPage(context);
    else if (auto* closer = di().find<PanelPageCloser>())
        closer->closePanelPage();
    else
        closePanelPage(context);
}

// The index is not checked: Icon::Count is the length of the table and not an icon, so passing it
// would read past the end.
const UtilsHelper::IconSpec& UtilsHelper::iconSpec(Icon icon) {
    return kIcons[size_t(icon)];
}

// Height comes before width here, the reverse of QSize, and both are plain ints: a swapped call
// compiles and shows a distorted size. The asked size is turned round in this one place.
QWidget* UtilsHelper::buildIco(const QString& assetPath, int height, int width, std::optional<QColor> color,
                               QWidget* parent) {
    return new AssetIcon(assetPath, QSize(width, height), std::move(color), parent);
}

// The path for icons with a settled size: both sizes come from the table. Builders that let the
// caller choose a size take just the asset from the table and call buildIco themselves.
QWidget* UtilsHelper::fixedIcon(Icon icon, std::optional<QColor> color, QWidget* parent) {
    const IconSpec& spec = iconSpec(icon);
    return buildIco(QString::fromLatin1(spec.asset), spec.height, spec.width, std::move(color), parent);
}

QWidget* UtilsHelper::buildNavCir(QWidget* parent) {
    return fixedIcon(Icon::NavCir, std::nullopt, parent);
}
QWidget* UtilsHelper::buildNavBlack(std::optional<QColor> color, QWidget* parent) {
    return fixedIcon(Icon::NavBlack, color, parent);
}
QWidget* UtilsHelper::buildActMoreCir(QWidget* parent) {
    return fixedIcon(Icon::ActMoreCir, std::nullopt, parent);
}
QWidget* UtilsHelper::buildActMoreBlack(std::optional<QColor> color, QWidget* parent) {
    return fixedIcon(Icon::ActMoreBlack, color, parent);
}
QWidget* UtilsHelper::buildActMore(QWidget* parent) {
    return fixedIcon(Icon::ActMore, std::nullopt, parent);
}
QWidget* UtilsHelper::buildCloseBt(QWidget* parent) {
    return fixedIcon(Icon::CloseBt, std::nullopt, parent);
}
QWidget* UtilsHelper::buildAdd(QWidget* parent) {
    return fixedIcon(Icon::Add, std::nullopt, parent);
}
QWidget* UtilsHelper::buildNavAdd(std::optional<QColor> color, QWidget* parent) {
    return fixedIcon(Icon::NavAdd, color, parent);
}
QWidget* UtilsHelper::buildNavHistory(QWidget* parent) {
    return fixedIcon(Icon::NavHistory, std::nullopt, parent);
}
QWidget* UtilsHelper::buildNavForward(QWidget* parent) {
    return fixedIcon(Icon::NavForward, std::nullopt, parent);
}
QWidget* UtilsHelper::buildHotBt(QWidget* parent) {
    return fixedIcon(Icon::HotBt, std::nullopt, parent);
}
QWidget* UtilsHelper::buildNewBt(QWidget* parent) {
    return fixedIcon(Icon::NewBt, std::nullopt, parent);
}
QWidget* UtilsHelper::buildActivitiesTips(QWidget* parent) {
    return fixedIcon(Icon::ActivitiesTips, std::nullopt, parent);
}
QWidget* UtilsHelper::buildQQ(QWidget* parent) {
    return fixedIcon(Icon::QQ, std::nullopt, parent);
}
QWidget* UtilsHelper::buildQQZone(QWidget* parent) {
    return fixedIcon(Icon::QQZone, std::nullopt, parent);
}
QWidget* UtilsHelper::buildWeixin(QWidget* parent) {
    return fixedIcon(Icon::Weixin, std::nullopt, parent);
}
QWidget* UtilsHelper::buildWeixinZone(QWidget* parent) {
    return fixedIcon(Icon::WeixinZone, std::nullopt, parent);
}
QWidget* UtilsHelper::buildShareKavri(QWidget* parent) {
    return fixedIcon(Icon::ShareKavri, std::nullopt, parent);
}
QWidget* UtilsHelper::buildKavriIco(QWidget* parent) {
    return fixedIcon(Icon::KavriIco, std::nullopt, parent);
}
QWidget* UtilsHelper::buildAlipayIco(QWidget* parent) {
    return fixedIcon(Icon::AlipayIco, std::nullopt, parent);
}
QWidget* UtilsHelper::buildWxpayIco(QWidget* parent) {
    return fixedIcon(Icon::WxpayIco, std::nullopt, parent);
}
// Not the same picture as buildAlipayIco: the names differ by one letter, but each asks for its
// own enumerator and so its own row. The same goes for buildWxpayIcon and buildWxpayIco.
QWidget* UtilsHelper::buildAlipayIcon(QWidget* parent) {
    return fixedIcon(Icon::AlipayIcon, std::nullopt, parent);
}
QWidget* UtilsHelper::buildWxpayIcon(QWidget* parent) {
    return fixedIcon(Icon::WxpayIcon, std::nullopt, parent);
}
// The caller's size replaces the one in the table, height first. The colour is passed on as given,
// and an absent one asks for no tint.
QWidget* UtilsHelper::buildDynamicUp(int height, int width, std::optional<QColor> color, QWidget* parent) {
    return buildIco(iconAsset(Icon::DynamicUp), height, width, color, parent);
}
QWidget* UtilsHelper::buildDynamicUpFill(int height, int width, std::optional<QColor> color,
                                         QWidget* parent) {
    return buildIco(iconAsset(Icon::DynamicUpFill), height, width, color, parent);
}
QWidget* UtilsHelper::buildDynamicCommit(int height, int width, std::optional<QColor> color,
                                         QWidget* parent) {
    return buildIco(iconAsset(Icon::DynamicCommit), height, width, color, parent);
}
QWidget* UtilsHelper::buildDynamicView(int height, int width, std::optional<QColor> color, QWidget* parent) {
    return buildIco(iconAsset(Icon::DynamicView), height, width, color, parent);
}
// Unlike buildDynamicView this one takes no size and uses the table's.
QWidget* UtilsHelper::buildDynamicViewClose(std::optional<QColor> color, QWidget* parent) {
    return fixedIcon(Icon::DynamicViewClose, color, parent);
}
QWidget* UtilsHelper::buildDynamicFav(int height, int width, QWidget* parent) {
    return buildIco(iconAsset(Icon::DynamicFav), height, width, std::nullopt, parent);
}
QWidget* UtilsHelper::buildDynamicFavFill(int height, int width, QWidget* parent) {
    return buildIco(iconAsset(Icon::DynamicFavFill), height, width, std::nullopt, parent);
}
// Takes width before height, the other way round from the buildDynamic builders, and reorders them
// for buildIco. Check the order when moving a call from one family to the other.
QWidget* UtilsHelper::buildIllustrationUp(int width, int height, QWidget* parent) {
    return buildIco(iconAsset(Icon::IllustrationUp), height, width, std::nullopt, parent);
}
QWidget* UtilsHelper::buildIllustrationUpFill(int width, int height, QWidget* parent) {
    return buildIco(iconAsset(Icon::IllustrationUpFill), height, width, std::nullopt, parent);
}
QWidget* UtilsHelper::buildPlanImg(QWidget* parent) {
    return fixedIcon(Icon::PlanImg, std::nullopt, parent);
}
QWidget* UtilsHelper::buildPlanAt(QWidget* parent) {
    return fixedIcon(Icon::PlanAt, std::nullopt, parent);
}
QWidget* UtilsHelper::buildPlanTag(QWidget* parent) {
    return fixedIcon(Icon::PlanTag, std::nullopt, parent);
}
QWidget* UtilsHelper::buildPlanEmoji(QWidget* parent) {
    return fixedIcon(Icon::PlanEmoji, std::nullopt, parent);
}
QWidget* UtilsHelper::buildPlanKb(QWidget* parent) {
    return fixedIcon(Icon::PlanKb, std::nullopt, parent);
}
QWidget* UtilsHelper::buildPlanVote(QWidget* parent) {
    return fixedIcon(Icon::PlanVote, std::nullopt, parent);
}
QWidget* UtilsHelper::buildPlanLottery(QWidget* parent) {
    return fixedIcon(Icon::PlanLottery, std::nullopt, parent);
}
QWidget* UtilsHelper::buildPlanMic(QWidget* parent) {
    return fixedIcon(Icon::PlanMic, std::nullopt, parent);
}
QWidget* UtilsHelper::buildPubD(QWidget* parent) {
    return fixedIcon(Icon::PubD, std::nullopt, parent);
}
QWidget* UtilsHelper::buildPubP(QWidget* parent) {
    return fixedIcon(Icon::PubP, std::nullopt, parent);
}
QWidget* UtilsHelper::buildPubG(QWidget* parent) {
    return fixedIcon(Icon::PubG, std::nullopt, parent);
}
QWidget* UtilsHelper::buildPubC(QWidget* parent) {
    return fixedIcon(Icon::PubC, std::nullopt, parent);
}
QWidget* UtilsHelper::buildPubS(QWidget* parent) {
    return fixedIcon(Icon::PubS, std::nullopt, parent);
}
// The only builder of the chat group whose size is the caller's; the others use their rows.
QWidget* UtilsHelper::buildChatKb(int height, int width, std::optional<QColor> color, QWidget* parent) {
    return buildIco(iconAsset(Icon::ChatKb), height, width, color, parent);
}
QWidget* UtilsHelper::buildChatEmoji(std::optional<QColor> color, QWidget* parent) {
    return fixedIcon(Icon::ChatEmoji, color, parent);
}
QWidget* UtilsHelper::buildChatAdd(std::optional<QColor> color, QWidget* parent) {
    return fixedIcon(Icon::ChatAdd, color, parent);
}
QWidget* UtilsHelper::buildChatImg(QWidget* parent) {
    return fixedIcon(Icon::ChatImg, std::nullopt, parent);
}
// A different enumerator from buildChatImg, and so a different row; this one also takes a tint.
QWidget* UtilsHelper::buildChatImage(std::optional<QColor> color, QWidget* parent) {
    return fixedIcon(Icon::ChatImage, color, parent);
}
QWidget* UtilsHelper::buildChatOC(std::optional<QColor> color, QWidget* parent) {
    return fixedIcon(Icon::ChatOC, color, parent);
}
QWidget* UtilsHelper::buildChatPhoto(std::optional<QColor> color, QWidget* parent) {
    return fixedIcon(Icon::ChatPhoto, color, parent);
}
QWidget* UtilsHelper::buildChatPlan(std::optional<QColor> color, QWidget* parent) {
    return fixedIcon(Icon::ChatPlan, color, parent);
}
QWidget* UtilsHelper::buildMenuHistory(std::optional<QColor> color, QWidget* parent) {
    return fixedIcon(Icon::MenuHistory, color, parent);
}
QWidget* UtilsHelper::buildMenuManuscript(std::optional<QColor> color, QWidget* parent) {
    return fixedIcon(Icon::MenuManuscript, color, parent);
}
QWidget* UtilsHelper::buildMenuOC(std::optional<QColor> color, QWidget* parent) {
    return fixedIcon(Icon::MenuOC, color, parent);
}
QWidget* UtilsHelper::buildMenuDress(std::optional<QColor> color, QWidget* parent) {
    return fixedIcon(Icon::MenuDress, color, parent);
}
QWidget* UtilsHelper::buildMenuPlan(std::optional<QColor> color, QWidget* parent) {
    return fixedIcon(Icon::MenuPlan, color, parent);
}
QWidget* UtilsHelper::buildMenuSell(std::optional<QColor> color, QWidget* parent) {
    return fixedIcon(Icon::MenuSell, color, parent);
}
QWidget* UtilsHelper::buildMenuBuy(std::optional<QColor> color, QWidget* parent) {
    return fixedIcon(Icon::MenuBuy, color, parent);
}
QWidget* UtilsHelper::buildMenuGoods(std::optional<QColor> color, QWidget* parent) {
    return fixedIcon(Icon::MenuGoods, color, parent);
}
QWidget* UtilsHelper::buildNavDressHome(QWidget* parent) {
    return fixedIcon(Icon::NavDressHome, std::nullopt, parent);
}
QWidget* UtilsHelper::buildNavDressHomeFill(QWidget* parent) {
    return fixedIcon(Icon::NavDressHomeFill, std::nullopt, parent);
}
QWidget* UtilsHelper::buildNavDressClassify(QWidget* parent) {
    return fixedIcon(Icon::NavDressClassify, std::nullopt, parent);
}
QWidget* UtilsHelper::buildNavDressClassifyFill(QWidget* parent) {
    return fixedIcon(Icon::NavDressClassifyFill, std::nullopt, parent);
}
QWidget* UtilsHelper::buildNavDressMine(QWidget* parent) {
    return fixedIcon(Icon::NavDressMine, std::nullopt, parent);
}
// Width comes first here, as in buildIllustrationUp, and in the three builders that follow.
QWidget* UtilsHelper::buildMessUp(int width, int height, QWidget* parent) {
    return buildIco(iconAsset(Icon::MessUp), height, width, std::nullopt, parent);
}
QWidget* UtilsHelper::buildMessCom(int width, int height, QWidget* parent) {
    return buildIco(iconAsset(Icon::MessCom), height, width, std::nullopt, parent);
}
QWidget* UtilsHelper::buildMessFollow(int width, int height, QWidget* parent) {
    return buildIco(iconAsset(Icon::MessFollow), height, width, std::nullopt, parent);
}
QWidget* UtilsHelper::buildMessNotice(int width, int height, QWidget* parent) {
    return buildIco(iconAsset(Icon::MessNotice), height, width, std::nullopt, parent);
}

// An empty onTap is allowed: the button then closes the page it sits on. A tap that is given
// replaces this, so it has to close the page itself if that is wanted.
QWidget* UtilsHelper::customBackBt(std::function<void()> onTap, QWidget* parent) {
    return titleButton(buildNavCir(), true, TitleRole::back, std::move(onTap), parent);
}

QWidget* UtilsHelper::customNavBlackBt(std::optional<QColor> color, std::function<void()> onTap,
                                       QWidget* parent) {
    return titleButton(buildNavBlack(std::move(color)), true, TitleRole::back, std::move(onTap), parent);
}

// There is no callback to give: the widget around the button has to handle the mouse release,
// which reaches it as the box leaves it unaccepted. The margin is on the right, as this button
// stands at the other end of the bar from the back button.
QWidget* UtilsHelper::customMoreVertBt(QWidget* parent) {
    return titleButton(buildActMoreCir(), false, TitleRole::action, {}, parent);
}

QWidget* UtilsHelper::customActMoreBlackBt(std::optional<QColor> color, QWidget* parent) {
    return titleButton(buildActMoreBlack(std::move(color)), false, TitleRole::action, {}, parent);
}

// The bar holds nothing that would give it a size, so its height is fixed here and the policy lets
// it take the width the layout has to spare. Without a colour it follows the theme.
QWidget* UtilsHelper::horizontalDrive(int height, std::optional<QColor> color, QWidget* parent) {
    auto* bar = new FillBar(std::move(color), parent);
    bar->setFixedHeight(height);
    bar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return bar;
}

// The title takes all the width that the last pixel column leaves. That column is a separator or
// an empty gap of the same width, so titles stay equally centred in tabs with and without the
// line.
QWidget* UtilsHelper::tabBarItem(const QString& title, bool showRightImage, QWidget* parent) {
    auto* tab = new QWidget(parent);
    auto* row = new QHBoxLayout(tab);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // A ThemedLabel rather than a plain one, because a tab bar stays on screen while the theme is
    // switched.
    auto* label =
        new ThemedLabel([](QLabel* l) { setLabelColor(l, ElementPalette::current().baseTitleColor); }, tab);
    label->setText(title);
    label->setAlignment(Qt::AlignCenter);
    row->addWidget(label, 1);
    if (showRightImage) {
        // A function instead of a colour, so that the tint can be asked for again later; the cast
        // names the type outright to select the constructor that takes one.
        auto background = [] { return ElementPalette::current().background; };
        row->addWidget(new AssetIcon(QStringLiteral("assets/2024/separator.png"), QSize(1, 15),
                                     static_cast<AssetIcon::ThemeTint>(background), tab),
                       0, Qt::AlignVCenter);
    } else {
        auto* gap = new QWidget(tab);
        gap->setFixedWidth(1);
        row->addWidget(gap);
    }
    return tab;
}

// The colour of glyph and text is applied once, here: this row does not recolour itself when the
// theme changes, so whoever shows it has to build it anew for that.
QWidget* UtilsHelper::iconText(const QIcon& glyph, const QString& text, const QColor& color,
                               QWidget* parent) {
    const ElementPalette p = ElementPalette::current();
    auto* box = new QWidget(parent);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(p.iconTextGap);
    auto* icon = new Label(box);
    const qreal dpr = box->devicePixelRatioF();
    // The glyph is drawn for the pixel ratio the box has at this moment, which keeps it sharp on a
    // scaled screen.
    icon->setPixmap(tintedGlyph(glyph, p.iconTextGlyphSize, color, dpr));
    // The size is fixed so that the text starts at the same place even when the glyph gave no
    // pixmap or a smaller one.
    icon->setFixedSize(p.iconTextGlyphSize, p.iconTextGlyphSize);
    row->addWidget(icon, 0, Qt::AlignBottom);
    row->addWidget(textLabel(text, p.iconTextFontSize, color, box), 0, Qt::AlignBottom);
    // The stretch takes the spare width, which keeps glyph and text together at the start of a
    // wide row.
    row->addStretch(1);
    return box;
}

// Takes over the image widget, which becomes a child of the box. A null image is allowed and
// leaves the text alone in the row; an absent colour becomes the theme's grey as it is now, not as
// it may be later.
QWidget* UtilsHelper::iconImageText(QWidget* image, const QString& text, int fontSize,
                                    std::optional<QColor> color, QWidget* parent) {
    const ElementPalette p = ElementPalette::current();
    auto* box = new QWidget(parent);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(p.iconImageTextGap);
    if (image)
        row->addWidget(image, 0, Qt::AlignVCenter);
    row->addWidget(textLabel(text, fontSize, color.value_or(p.iconTextGrey), box), 0, Qt::AlignVCenter);
    row->addStretch(1);
    return box;
}

// Steps of 1024, with whole bytes below the first: 1023 gives "1023 Bytes", 1536 gives "1.50 KB",
// 5242880 gives "5.00 MB". The unit is chosen before rounding, so 1048575 reads "1024.00 KB". A
// negative size is shown as "0 KB", whereas zero gives "0 Bytes".
QString UtilsHelper::ParseFileSize(qint64 n) {
    if (n < 0)
        return QStringLiteral("0 KB");
    if (n < 1024)
        return QString::number(n) + QStringLiteral(" Bytes");
    if (n < 1048576)
        return twoDecimals(double(n) / 1024) + QStringLiteral(" KB");
    // Tested before megabytes, which are what is left over at the end. Gigabytes are the largest
    // unit, so greater sizes just get a longer number.
    if (n >= 1073741824)
        return twoDecimals(double(n) / 1073741824) + QStringLiteral(" GB");
    return twoDecimals(double(n) / 1048576) + QStringLiteral(" MB");
}

// The same steps as ParseFileSize, with number and unit apart so that they can be styled
// differently. The unit carries its own leading space, so joining the two gives readable text:
// 1536 gives "1.50" and " KB". For a negative size the whole text is in the first part and the
// unit is empty.
std::pair<QString, QString> UtilsHelper::fileSizeParts(qint64 n) {
    if (n < 0)
        return {QStringLiteral("0 b"), QString()};
    if (n < 1024)
        return {QString::number(n), QStringLiteral(" B")};
    if (n < 1048576)
        return {twoDecimals(double(n) / 1024), QStringLiteral(" KB")};
    if (n >= 1073741824)
        return {twoDecimals(double(n) / 1073741824), QStringLiteral(" GB")};
    return {twoDecimals(double(n) / 1048576), QStringLiteral(" MB")};
}

QLabel* UtilsHelper::fileSizeWidget(qint64 bytes, QWidget* parent) {
    const auto [number, unit] = fileSizeParts(bytes);
    // Holds copies of the two parts, since it runs again long after this function has returned.
    // Font sizes and colour are written into the markup, so a change of palette alone would not
    // reach them; the whole text is built anew instead.
    auto restyle = [number, unit](QLabel* label) {
        const ElementPalette p = ElementPalette::current();
        const QString colour = p.fileSizeText.name();
        QString html = QStringLiteral("<span style=\"font-size:%1px; color:%2\">%3</span>")
                           .arg(p.fileSizeNumberFont)
                           .arg(colour, number.toHtmlEscaped());
        // An empty unit, as for a negative size, gets no span. Where there is one, white-space:pre
        // keeps its leading space, which rich text could otherwise drop.
        if (!unit.isEmpty())
            html += QStringLiteral("<span style=\"font-size:%1px; color:%2; white-space:pre\">%3</span>")
                        .arg(p.fileSizeUnitFont)
                        .arg(colour, unit.toHtmlEscaped());
        label->setText(html);
    };
    auto* label = new ThemedLabel(std::move(restyle), parent);
    label->setTextFormat(Qt::RichText);
    // The label's text is markup, so the name given to screen readers is set apart, as the plain
    // number and unit.
    label->setAccessibleName(number + unit);
    return label;
}

// Finds the colour that fills most of a picture: similar pixels are gathered in groups, the
// largest group wins, and its average is the answer. There is none for a null image or for one
// whose pixels are all too transparent, too dark or too light to count.
std::optional<QColor> UtilsHelper::dominantColor(const QImage& source) {
    if (source.isNull())
        return std::nullopt;
    // A small copy holds the same proportions of colour and keeps this quick for large pictures.
    QImage image = source.width() * source.height() > 112 * 112
                       ? source.scaled(112, 112, Qt::KeepAspectRatio, Qt::FastTransformation)
                       : source;
    // The loop below reads each row as QRgb values, which holds only for a 32-bit format. This one
    // also keeps the channels unmultiplied by alpha, so half-transparent pixels count with their
    // true colour.
    image = image.convertToFormat(QImage::Format_ARGB32);
    // Colours grouped by their top five bits per channel; each group remembers its sums.
    struct Bucket {
        qint64 count = 0, r = 0, g = 0, b = 0;
    };
    QHash<int, Bucket> buckets;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb px = line[x];
            // More than half transparent: such a pixel shows mostly what lies behind the picture.
            if (qAlpha(px) < 128)
                continue;
            const QColor c(px);
            // Lightness is the mean of the strongest and weakest channel. Pure blue has 0.5 and
            // counts, while a grey of 10 in each channel has about 0.04 and is passed over.
            const float lightness = c.lightnessF();
            if (lightness <= 0.05f || lightness >= 0.95f) // near black or white carries no colour
                continue;
            // Dropping the low three bits leaves 32 steps per channel, packed into one key of 15
            // bits. For red 200, green 100, blue 50 the steps are 25, 12 and 6, and the key is
            // 25600 + 384 + 6 = 25990; red 207 would fall in the same group, red 208 in the next.
            // A key seen for the first time starts a group of zeros.
            Bucket& bucket = buckets[((qRed(px) >> 3) << 10) | ((qGreen(px) >> 3) << 5) | (qBlue(px) >> 3)];
            ++bucket.count;
            bucket.r += qRed(px);
            bucket.g += qGreen(px);
            bucket.b += qBlue(px);
        }
    }
    // Points into the hash, which is no longer changed from here on; an insertion could move the
    // groups and leave it dangling.
    const Bucket* best = nullptr;
    for (const Bucket& bucket : std::as_const(buckets))
        if (!best || bucket.count > best->count)
            best = &bucket;
    if (!best)
        return std::nullopt;
    // The average of the real values, not the corner of the group, so the answer is not coarsened
    // to steps of eight. A group exists only once a pixel was counted in it, so the count is never
    // zero.
    return QColor(int(best->r / best->count), int(best->g / best->count), int(best->b / best->count));
}

namespace {

// The load cannot be cancelled, so it races a deadline: whichever ends first wakes the waiter.
struct PaletteRace {
    std::optional<DecodedImage> image;
    std::exception_ptr error;
    QTimer wake;
};

// A named coroutine, not a lambda: g++ 12 mishandles by-value parameters of coroutine lambdas.
QCoro::Task<void> loadForPalette(ImageSource source, std::shared_ptr<PaletteRace> race) {
    try {
        race->image = co_await ImageLoader::load(source);
    } catch (...) {
        race->error = std::current_exception();
    }
    // Restarts the deadline timer with no delay, so success and failure wake the waiter the same
    // way, on the next turn of the event loop.
    race->wake.start(0);
}

} // namespace

// Answers the main colour of a picture on the image host, or none when no pixel counts. Failures
// come as exceptions where the caller awaits the task: a foreign address, an error of the load, or
// no picture within timeoutMs. The address is taken by value because it is used again after the
// wait.
QCoro::Task<std::optional<QColor>> UtilsHelper::getImagePalette(QString url, int timeoutMs) {
    if (!isImageHostUrl(url))
        throw std::runtime_error("not an address of the image host: " + url.toStdString());

    auto race = std::make_shared<PaletteRace>();
    race->wake.setSingleShot(true);
    // The deadline must be set before the load starts. A load that finishes at once sets the timer
    // to zero, and starting it afterwards would put the full wait back.
    race->wake.start(timeoutMs);
    ImageSource source;
    source.url = url;
    source.targetWidth = 112; // plenty for a colour count, and cheap to decode
    spawn(loadForPalette(source, race));
    // The timer fires from the event loop, so even a load that was done before this line is still
    // noticed here.
    co_await qCoro(&race->wake, &QTimer::timeout);
    // What the race holds decides, not who woke it: a result that arrived just as the deadline
    // passed is still used.
    if (race->error)
        std::rethrow_exception(race->error);
    if (!race->image)
        throw std::runtime_error("image did not arrive in time: " + url.toStdString());
    co_return dominantColor(race->image->image);
}

// The text is copied as given, without trimming, and the toast follows whatever it was.
void UtilsHelper::doCopy(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    feedback().toast(QStringLiteral("已复制"), ToastKind::Success);
}

QString UtilsHelper::currentTimeMillis() {
    // Goes through the program's clock() instead of asking the system directly, so it agrees with
    // other code that uses that clock. The answer is the milliseconds as decimal digits.
    return QString::number(clock().nowMs());
}

} // namespace kavri
