/*
 * Draws one design as a scrolling body of cards above a fixed bottom bar, and turns the bar's
 * button into a purchase or a claim. The view keeps no purchase state of its own: each update of
 * the logic runs rebuild(), which reads the record, the buyers and the busy flags afresh. The bar
 * is redone every time, while the body stays as long as the key made from the record is unchanged.
 * Taps go the other way, through act() into the logic's coroutines, whose updates come back as
 * another rebuild. Last, the page is registered together with the factory for its logic.
 */
#include "kavri_app/pages/home/oc/design_detail/oc_design_detail_view.h"

#include "kavri_app/component/dialogs/payment_dialogs.h"
#include "kavri_app/component/title_bar.h"
#include "kavri_app/component/util/layout_util.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/card_kit.h"
#include "kavri_app/component/widgets/dress/dress_detail_cards.h"
#include "kavri_app/component/widgets/oc_cards.h"
#include "kavri_app/component/widgets/oc_widgets.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/pages/home/oc/design_detail/oc_design_detail_logic.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/theme/oc_design_style.h"
#include "kavri_app/utils/value_util.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kavri {

namespace odv = oc_style;
namespace ds = oc_design_style;

namespace {

// The preview by kind: a pendant over the member's avatar, a theme's pages, a bubble's or a
// single picture's box, and a carousel for two pictures or more.
QWidget* designPreviewFor(const OcDesignDetailModel& d) {
    // The pendant and theme tests come before the picture count, so a theme with one picture still
    // gets the theme card. After them, a lone picture or none leads to the prop card, which is
    // given Banner and not the entry in Images. Two pictures of a "气泡" also end there; two of a
    // kind not named here give the carousel.
    const QString kind = ValueUtil::shownText(d.Cate1);
    const QStringList images = d.Images.value_or(QStringList());
    if (kind == QStringLiteral("挂件")) {
        // The skin image wins for a pendant; Banner stands in when its shown text is empty.
        const QString skin = ValueUtil::shownText(d.SkinImage);
        return new DressDetailsPendantImageCard(skin.isEmpty() ? ValueUtil::shownText(d.Banner) : skin);
    }
    if (kind == QStringLiteral("主题"))
        return new DressDetailsThemeImageCard(images);
    if (kind == QStringLiteral("气泡") || images.size() < 2)
        return new DressDetailsPropImageCard(ValueUtil::shownText(d.Banner));
    return new OCDressDetailImageCard(images);
}

// The recent buyers' avatars, each over the one before it.
class DesignBuyerFaces final : public QWidget {
public:
    explicit DesignBuyerFaces(QStringList faces)
        : _faces(std::move(faces)), _pictures(new cards::CardPictures(this)) {
        setObjectName(QStringLiteral("designBuyerFaces"));
        // Faces are 24 wide, start 14 apart, and at most five count: three need 24 + 14 * 2 = 52,
        // five or more need 80. The empty list is a case of its own because the formula would give
        // 24 - 14 = 10 and leave a blank strip in the bar.
        setFixedSize(_faces.isEmpty() ? 0 : 24 + 14 * int(std::min<qsizetype>(_faces.size(), 5) - 1), 24);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const int n = int(std::min<qsizetype>(_faces.size(), 5));
        // Painted left to right, so a later circle covers the right 10 pixels of the one before
        // it. The third face spans 28 to 52, which is the right edge of a strip made for three.
        for (int i = 0; i < n; ++i) {
            const QRectF box(i * 14, 0, 24, 24);
            const QString address = cards::pictureAddress(_faces.at(i));
            _pictures->requestCovering(address, box.size());
            cards::paintCircleAvatar(p, box, _pictures->picture(address), nullptr);
        }
    }

private:
    QStringList _faces;
    cards::CardPictures* _pictures;
};

} // namespace

OCDesignDetailView::OCDesignDetailView(OCDesignDetailLogic* logic, QWidget* parent)
    : QWidget(parent), _c(logic) {
    setObjectName(QStringLiteral("ocDesignDetailView"));
    fillBackground(this, odv::page());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* bar = new TitleBar(QStringLiteral("装扮详情"), this);
    auto* mine = oc_widgets::button(QStringLiteral("我的"), odv::accent, false);
    mine->setObjectName(QStringLiteral("designMine"));
    mine->setMinimumHeight(28);
    connect(mine, &QPushButton::clicked, this, [] { navigation().toNamed(QStringLiteral("/dress_mine")); });
    if (auto* row = qobject_cast<QHBoxLayout*>(bar->layout())) {
        row->addWidget(mine);
        row->addSpacing(12);
    }
    column->addWidget(bar);
    auto* area = new QScrollArea;
    area->setObjectName(QStringLiteral("designDetailScroll"));
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget;
    fillBackground(content, odv::page());
    _body = new QVBoxLayout(content);
    _body->setContentsMargins(0, 0, 0, 12);
    _body->setSpacing(10);
    area->setWidget(content);
    column->addWidget(area, 1);
    // The bottom bar.
    auto* bottom = new QWidget;
    bottom->setObjectName(QStringLiteral("designBottomBar"));
    fillBackground(bottom, odv::card());
    auto* b = new QHBoxLayout(bottom);
    b->setContentsMargins(odv::inset, 10, odv::inset, 14);
    b->setSpacing(8);
    // An empty holder that keeps the strip's place in the bar; rebuild() swaps the
    // DesignBuyerFaces inside it.
    _faces = new QWidget;
    auto* facesRow = new QHBoxLayout(_faces);
    facesRow->setContentsMargins(0, 0, 0, 0);
    b->addWidget(_faces);
    _buyers = textLabel(QString(), odv::smallFontSize, odv::secondary());
    _buyers->setObjectName(QStringLiteral("designBuyers"));
    b->addWidget(_buyers, 1);
    _action = oc_widgets::button(QString(), odv::accent, true);
    _action->setObjectName(QStringLiteral("designAction"));
    _action->setMinimumWidth(110);
    connect(_action, &QPushButton::clicked, this, [this] { act(); });
    b->addWidget(_action);
    column->addWidget(bottom);
    // With no logic nothing is followed and rebuild() returns at once, leaving the bare frame.
    // With one, the direct call below draws what it holds already, without waiting for its next
    // update.
    if (logic)
        follow(logic, this, [this] { rebuild(); });
    rebuild();
}

QString OCDesignDetailView::buyersText() const {
    if (!_c || !_c->detail())
        return QString();
    // No line without a count of buyers: never "等abc人已购买".
    return counts::shownWith(u"等", _c->buyerTotal(), _c->isPaid() ? u"人已购买" : u"人已领取");
}

void OCDesignDetailView::act() {
    if (!_c)
        return;
    // No busy check is needed on this branch: claim() itself returns false while an earlier claim
    // is still running.
    if (!_c->isPaid()) {
        spawn(_c->claim());
        return;
    }
    // The button is disabled during a payment, but act() is public and can be called without it.
    if (_c->payBusy())
        return;
    PaymentDialogOptions o;
    // The sheet calls back later, when a channel is picked. The logic may be gone by then, so the
    // callback holds a guarded pointer and not this view's member.
    QPointer<OCDesignDetailLogic> c = _c;
    o.onSelect = [c](const QString& channel) {
        if (c)
            spawn(c->createOrder(channel));
    };
    // A price that is no amount is not offered: the sheet refuses to pay and says why.
    o.amount = _c->price();
    // Price and balance are read here for the sheet as it opens. createOrder() reads both again
    // for a wallet payment, so a balance that arrived in between is the one used there.
    o.balance = _c->balance();
    o.showWechatPay = true;
    o.showRecharge = true;
    showPaymentDialog(this, std::move(o));
}

// Runs on every update of the logic, for instance at the start and the end of a claim, so it must
// be cheap to repeat and must not depend on which answer came in.
void OCDesignDetailView::rebuild() {
    if (!_c)
        return;
    rebuildBody();
    // The buyers and the button.
    const bool loaded = _c->detail().has_value();
    // takeAt(0) gives up the layout item, not the widget, so the strip itself is deleted by the
    // loop. On the first run there is no item and deleting null does nothing. The search stays
    // with direct children because a deeper one would also list widgets that die with their
    // parent, and delete them twice.
    delete _faces->layout()->takeAt(0);
    for (QWidget* w : _faces->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        delete w;
    // The strip fixes its list and width in its constructor, so new faces need a new widget.
    _faces->layout()->addWidget(new DesignBuyerFaces(_c->buyerFaces()));
    _buyers->setText(loaded ? buyersText() : QString());
    if (_c->isPaid()) {
        _action->setText(QStringLiteral("购买"));
        oc_widgets::restyle(_action, _c->payBusy() ? odv::idle : odv::accent, true);
        _action->setEnabled(!_c->payBusy());
    } else {
        // Text and colour follow isReceived(), but enabling follows claimBusy() alone: a received
        // design shows "已领取" and can still be tapped.
        _action->setText(_c->isReceived() ? QStringLiteral("已领取") : QStringLiteral("领取"));
        oc_widgets::restyle(_action, _c->isReceived() ? ds::received : odv::accent, true);
        _action->setEnabled(!_c->claimBusy());
    }
}

void OCDesignDetailView::rebuildBody() {
    const std::optional<OcDesignDetailModel>& detail = _c->detail();
    // The body is built again only when the design's shown parts changed (not on every balance).
    const QString key =
        detail ? ValueUtil::shownText(detail->id) + ValueUtil::shownText(detail->Cate1) +
                     detail->Images.value_or(QStringList()).join(QLatin1Char('|')) +
                     ValueUtil::shownText(detail->Price.sent()) + ValueUtil::shownText(detail->Title) +
                     ValueUtil::shownText(detail->PriceLeft.sent()) + ValueUtil::shownText(detail->PreSale)
               : QString();
    // After a claim the reload may change just IsReceived, which is not in the key since the bar
    // alone shows it; the body then keeps its widgets. With no record the key is empty, as
    // _shownKey is at first, so the opening rebuild leaves the body untouched. If a later load
    // brings no record, the body has items and is cleared.
    if (key == _shownKey && (detail.has_value() || _body->count() == 0))
        return;
    _shownKey = key;
    clearLayout(_body);
    // Reset together with the clearing, so previewCard() gives null while no design is shown.
    _preview = nullptr;
    if (!detail) {
        _body->addStretch(1);
        return;
    }
    const OcDesignDetailModel& d = *detail;
    _preview = designPreviewFor(d);
    _body->addWidget(_preview);
    OCDressInformation info;
    // The card shows Price as it was sent, whereas act() passes the sheet price(), which is
    // nothing when Price is no amount.
    info.price = money::shownAsSent(d.Price);
    info.title = ValueUtil::shownText(d.Title);
    info.description = ValueUtil::shownText(d.Description);
    info.creatorId = ValueUtil::shownText(d.Uid);
    info.creatorFace = ValueUtil::shownText(d.Face);
    info.creatorName = ValueUtil::shownText(d.FirstName);
    info.forSale = _c->isPaid();
    info.level = _c->level();
    info.kind = ValueUtil::shownText(d.Cate1);
    info.kindColour = d.cateColor();
    auto* infoCard = new OCDressDetailsInformationCard(info);
    auto* infoRow = new QHBoxLayout;
    infoRow->setContentsMargins(odv::inset, 0, odv::inset, 0);
    infoRow->addWidget(infoCard);
    _body->addLayout(infoRow);
    QLabel* heading = textLabel(QStringLiteral("关联OC"), odv::titleFontSize, odv::ink(), true);
    heading->setObjectName(QStringLiteral("designOcHeading"));
    heading->setContentsMargins(odv::inset, 6, odv::inset, 0);
    _body->addWidget(heading);
    auto* card = new OCCard(OCCardOptions{false, {}});
    card->setObjectName(QStringLiteral("designOcCard"));
    card->bind(Character::make(d.OCid, d.OCFace, d.OCName, d.ocProducts, d.TotalProducts, d.TotalReviewNum,
                               d.TotalUpNum));
    auto* cardRow = new QHBoxLayout;
    cardRow->setContentsMargins(odv::inset, 0, odv::inset, 0);
    cardRow->addWidget(card);
    _body->addLayout(cardRow);
    // Takes up the spare height, so a short design stays at the top of the scroll area.
    _body->addStretch(1);
}

namespace {

std::unique_ptr<OCDesignDetailLogic> makeDesignDetail(const RouteInfo& route) {
    return std::make_unique<OCDesignDetailLogic>(route);
}

// A namespace-scope object: its construction does the registering, so no function has to be called
// for this page.
const PageRegistered kOCDesignDetailPage = registerPage<OCDesignDetailView, OCDesignDetailLogic>(
    PageName::OCDesignDetailView, BindingName::OCDesignDetailBinding, &makeDesignDetail,
    ControllerScope::PerDetail);

} // namespace

} // namespace kavri

#include "moc_oc_design_detail_view.cpp"
