/*
 * Lets the user pick what kind of goods to publish and then how it is traded, and turns the two
 * picks into the route of the publish page. Taps on the tiles go through a holiday check, change
 * the choice object, and then rebuild the page body from it, so the widgets hold no state of their
 * own. Each step appears only after the one before it is answered. The button at the bottom asks
 * the choice for a route and either navigates or shows a toast naming the missing pick.
 */
#include "kavri_app/pages/home/publish/goods/type_select/goods_type_select_page.h"

#include "kavri_app/component/util/dialog_util.h"
#include "kavri_app/component/util/layout_util.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/form_widgets.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/call_copy.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/ui/panel_scope.h"
#include "kavri_app/framework/ui/window_sheet.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/theme/goods_publish_style.h"
#include "kavri_app/utils/route_builder.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace kavri {

namespace {

namespace gst = goods_publish_style;

// Initialised at namespace scope, so the page is registered during static initialisation without
// an explicit call.
const PageRegistered kGoodsTypeSelectPage = registerPage<GoodsTypeSelectPage>(PageName::GoodsTypeSelectPage);

// A choice tile: one title, or a title and a subtitle; chosen ones on the pale accent.
class GoodsTypeTile final : public QWidget {
public:
    // An empty `onTap` makes a display-only tile: it keeps the normal cursor and ignores clicks,
    // as the delivery tile does.
    GoodsTypeTile(const QString& title, const QString& subtitle, bool chosen, std::function<void()> onTap)
        : _onTap(std::move(onTap)) {
        setObjectName(QStringLiteral("goodsTypeTile"));
        setProperty("tileTitle", title);
        setProperty("chosen", chosen);
        // A QWidget subclass does not paint a style sheet background without this attribute.
        setAttribute(Qt::WA_StyledBackground, true);
        setFixedHeight(subtitle.isEmpty() ? gst::typeTile : gst::typeTile + 14);
        if (_onTap)
            setCursor(Qt::PointingHandCursor);
        fillBackground(this, chosen ? gst::paleAccent : gst::panel());
        auto* v = new QVBoxLayout(this);
        v->setContentsMargins(12, 6, 12, 6);
        v->setSpacing(2);
        // This stretch and the equal one at the end keep the text vertically centred, with or
        // without a subtitle.
        v->addStretch(1);
        v->addWidget(textLabel(title, gst::bodyFontSize, chosen ? gst::accent : gst::secondary(), true), 0,
                     Qt::AlignHCenter);
        if (!subtitle.isEmpty())
            v->addWidget(textLabel(subtitle, gst::smallFontSize - 1, gst::muted()), 0, Qt::AlignHCenter);
        v->addStretch(1);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* e) override {
        // Acts on release and only inside the tile, so dragging off before letting go cancels the
        // tap. The handler can end in refresh(), which clears the layout this tile sits in, so use
        // no member after the call.
        if (e->button() == Qt::LeftButton && rect().contains(e->pos()) && _onTap)
            callCopy(_onTap);
    }

private:
    std::function<void()> _onTap;
};

QLabel* goodsTypeHeading(const QString& text) {
    QLabel* l = textLabel(text, gst::titleFontSize + 1, gst::ink(), true);
    l->setContentsMargins(0, 18, 0, 10);
    return l;
}

// Puts two tiles side by side at equal width. With a null `right`, a stretch of the same factor
// takes its place, so a lone tile still fills half the row instead of all of it.
QWidget* goodsTypeRow(QWidget* left, QWidget* right) {
    auto* row = new QWidget;
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(12);
    h->addWidget(left, 1);
    if (right)
        h->addWidget(right, 1);
    else
        h->addStretch(1);
    return row;
}

} // namespace

// Kind and shop type always get the same value here. The mode is cleared even when the same kind
// is tapped again: kind "0", mode "1", then kind "0" leaves no mode, and the user has to pick one
// again.
void GoodsTypeChoice::chooseKind(const QString& kind) {
    goodsType = kind;
    shopType = kind;
    transactionType.clear();
}

// A mode is ignored until a kind is set. Together with the clearing in chooseKind(), this means a
// non-empty mode implies a non-empty kind, which nextRoute() and refresh() rely on.
void GoodsTypeChoice::chooseMode(const QString& mode) {
    if (!goodsType.isEmpty())
        transactionType = mode;
}

// Testing the mode alone is enough, since it cannot be set without a kind. Kind "1" with mode "0"
// gives transactionType=0, goodsType=1, shopType=1 and fromPage=publish. Otherwise the result is
// empty and `missing`, which may be null, gets the prompt for the first unanswered step; on
// success it is left untouched.
QString GoodsTypeChoice::nextRoute(QString* missing) const {
    if (!transactionType.isEmpty())
        return routeText(QStringLiteral("/publish/goods"),
                         {{QStringLiteral("transactionType"), transactionType},
                          {QStringLiteral("goodsType"), goodsType},
                          {QStringLiteral("shopType"), shopType},
                          {QStringLiteral("fromPage"), QStringLiteral("publish")}});
    if (missing)
        *missing = goodsType.isEmpty() ? QStringLiteral("请设置商品类型") : QStringLiteral("请设置交易模式");
    return {};
}

GoodsTypeSelectPage::GoodsTypeSelectPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("GoodsTypeSelectPage"));
    fillBackground(this, gst::card());
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(publishTitleBar(QString()));
    auto* body = new QWidget;
    // Has to exist before refresh() runs below. The title bar sits outside this layout, so
    // rebuilding the body leaves it in place.
    _body = new QVBoxLayout(body);
    _body->setContentsMargins(gst::inset, 0, gst::inset, 0);
    _body->setSpacing(0);
    page->addWidget(body, 1);
    refresh();
}

// Not a plain query: it also shows a toast when it returns true. Each tap handler calls it once,
// before changing or opening anything.
bool GoodsTypeSelectPage::refusedForHoliday() const {
    if (!ZorvConfig::isGoodsOff())
        return false;
    feedback().toast(QStringLiteral("节假日暂不发布商品，详情请关注墨舟公告"), ToastKind::Info);
    return true;
}

void GoodsTypeSelectPage::tapKind(const QString& kind) {
    if (refusedForHoliday())
        return;
    _choice.chooseKind(kind);
    refresh();
}

void GoodsTypeSelectPage::tapMode(const QString& mode) {
    if (refusedForHoliday())
        return;
    _choice.chooseMode(mode);
    refresh();
}

void GoodsTypeSelectPage::tapStandards() {
    if (refusedForHoliday())
        return;
    // The builder captures nothing from the page, and hands `close` on in the request so that the
    // sheet's content can dismiss it.
    WindowSheet::show(window(), [](PanelClose close) -> QWidget* {
        SheetRequest request;
        request.values = {{QStringLiteral("documentId"), QStringLiteral("2")}};
        request.close = close;
        return buildRegisteredSheet(QStringLiteral("ProductReleaseStandardsDialog"), request);
    });
}

void GoodsTypeSelectPage::tapNext() {
    if (refusedForHoliday())
        return;
    QString missing;
    const QString route = _choice.nextRoute(&missing);
    // An empty route means that a choice is missing, and `missing` has then been filled in.
    if (route.isEmpty()) {
        feedback().toast(missing, ToastKind::Info);
        return;
    }
    pushOrReplaceNamed(route);
}

// Rebuilds the whole body from `_choice`; call it after every change to the choice. With no picks
// it shows the kind row and the button, a kind adds the mode row, and a mode adds the delivery row
// and the standards line.
void GoodsTypeSelectPage::refresh() {
    clearLayout(_body);
    const QString kind = _choice.goodsType;
    const QString mode = _choice.transactionType;
    _body->addWidget(goodsTypeHeading(QStringLiteral("商品类型")));
    _body->addWidget(
        goodsTypeRow(new GoodsTypeTile(QStringLiteral("实体商品"), {}, kind == QLatin1String("0"),
                                       [this] { tapKind(QStringLiteral("0")); }),
                     new GoodsTypeTile(QStringLiteral("虚拟商品"), {}, kind == QLatin1String("1"),
                                       [this] { tapKind(QStringLiteral("1")); })));
    _body->addSpacing(18);
    _body->addWidget(formDivider());
    if (!kind.isEmpty()) {
        _body->addWidget(goodsTypeHeading(QStringLiteral("交易模式")));
        // The codes run "1" then "0" from left to right here, the reverse of the kind row above.
        _body->addWidget(goodsTypeRow(
            new GoodsTypeTile(QStringLiteral("接定制"), QStringLiteral("按用户需求创作/修改/服务"),
                              mode == QLatin1String("1"), [this] { tapMode(QStringLiteral("1")); }),
            new GoodsTypeTile(QStringLiteral("卖成品"), QStringLiteral("批量出售现成的作品"),
                              mode == QLatin1String("0"), [this] { tapMode(QStringLiteral("0")); })));
        _body->addSpacing(18);
        _body->addWidget(formDivider());
    }
    if (!mode.isEmpty()) {
        _body->addWidget(goodsTypeHeading(QStringLiteral("交付方式")));
        const bool physical = kind == QLatin1String("0");
        // Delivery follows from the kind, so this tile is always drawn as chosen and has no tap
        // handler.
        _body->addWidget(goodsTypeRow(
            new GoodsTypeTile(physical ? QStringLiteral("快递发货") : QStringLiteral("线上交付"),
                              physical ? QStringLiteral("实物商品") : QStringLiteral("图片/源文件/压缩包等"),
                              true, {}),
            nullptr));
    }
    // Takes up the spare height, which keeps the standards line and the button at the bottom
    // however many rows are above.
    _body->addStretch(1);
    if (!mode.isEmpty()) {
        auto* line = new QWidget;
        line->setObjectName(QStringLiteral("goodsStandardsLine"));
        auto* h = new QHBoxLayout(line);
        h->setContentsMargins(0, 12, 0, 12);
        h->addStretch(1);
        h->addWidget(textLabel(QStringLiteral("请确保作品符合墨舟作品发布规范  "), gst::smallFontSize,
                               gst::secondary()));
        auto* look = new QPushButton(QStringLiteral("查看"));
        look->setObjectName(QStringLiteral("goodsStandardsLink"));
        look->setFlat(true);
        look->setCursor(Qt::PointingHandCursor);
        look->setStyleSheet(QStringLiteral("QPushButton{border:none;color:%1;font-size:%2px;padding:0;}")
                                .arg(gst::accent.name())
                                .arg(gst::smallFontSize));
        connect(look, &QPushButton::clicked, this, [this] { tapStandards(); });
        h->addWidget(look);
        h->addStretch(1);
        _body->addWidget(formDivider());
        _body->addWidget(line);
    }
    // A new button is made on each refresh, so a pointer taken from `_next` earlier no longer
    // refers to the current one.
    _next = primaryButton(QStringLiteral("下一步"));
    _next->setObjectName(QStringLiteral("goodsTypeNext"));
    // Only the colours fade; the button stays enabled so that a click can still reach tapNext()
    // and tell the user what is missing.
    if (mode.isEmpty())
        _next->setStyleSheet(
            QStringLiteral("QPushButton{background:%1;color:%2;border:none;border-radius:22px;"
                           "font-size:%3px;font-weight:bold;}")
                .arg(gst::fadedAccent.name(), gst::onAccent.name())
                .arg(gst::bodyFontSize + 2));
    connect(_next, &QPushButton::clicked, this, [this] { tapNext(); });
    auto* bar = new QWidget;
    auto* bh = new QVBoxLayout(bar);
    bh->setContentsMargins(0, 8, 0, 16);
    bh->addWidget(_next);
    _body->addWidget(bar);
}

} // namespace kavri

#include "moc_goods_type_select_page.cpp"
