/*
 * Shows the privilege pictures as a carousel with a counter and a pay button. A move in the
 * carousel reports its position, counted from zero, to the logic, which stores it counted from one
 * and notifies only the counter's listeners, so the page is not rebuilt for each step. General
 * notifications go to rebuild(), which refreshes the button and replaces the carousel when the
 * number of pictures changes. A purchase updates the profile first and tells the other pages after
 * the success page has returned.
 */
#include "kavri_app/pages/home/member_recharge/privilege_detail/member_privilege_detail.h"

#include "kavri_app/component/dialogs/vip_pay_sheet.h"
#include "kavri_app/component/title_bar.h"
#include "kavri_app/component/util/image/image_helper.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/block_widgets.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/call_copy.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/theme/vip_style.h"
#include "kavri_app/utils/event_bus/event_bus_utils.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace kavri {

namespace {

namespace vs = vip_style;

const PageRegistered kPrivilegeDetailView =
    registerPage<MemberPrivilegeDetailView, MemberPrivilegeDetailLogic>(
        PageName::MemberPrivilegeDetailView, BindingName::MemberPrivilegeDetailBinding);

// The middle card's share of the carousel's width; the rest shows the edges of its neighbours.
constexpr double kPrivilegeCardShare = 0.8;
constexpr double kPrivilegeScale = 0.3; // how much smaller the neighbours are

// Takes its arguments by value so that they live in the coroutine across its suspension, and
// passes the logic on as a weak pointer to its base class.
QCoro::Task<void> payFromPrivilegeSheet(QPointer<QWidget> view, QPointer<MemberPrivilegeDetailLogic> logic,
                                        VipChoice choice) {
    const std::optional<VipChoice> chosen = std::move(choice);
    const QPointer<VipCheckoutLogic> payer(logic.data());
    co_await runVipCheckout(view, payer, chosen);
}

} // namespace

// ---- the controller ----

MemberPrivilegeDetailLogic::MemberPrivilegeDetailLogic()
    : VipCheckoutLogic(QStringLiteral("会员权益会员充值")) {}

// Only a profile whose state is exactly "0" sets the flag; a missing profile or a missing state
// leaves it false. It is settled before the base class starts, so whatever runs from there already
// sees it.
void MemberPrivilegeDetailLogic::onInit() {
    _isRecharge =
        ZorvConfig::profile() && ZorvConfig::profile()->vipState.value_or(QString()) == QLatin1String("0");
    VipCheckoutLogic::onInit();
}

// The number counts from one, as the counter shows it; the carousel's callback adds the one.
void MemberPrivilegeDetailLogic::setIndex(int number) {
    _current = number;
    update({kCounterId});
}

int MemberPrivilegeDetailLogic::pictureCount() const {
    return data() && data()->detailAd ? int(data()->detailAd->size()) : 0;
}

// The viewer counts from zero, so the third picture, _current = 3, is passed as 2. The lower bound
// keeps a current number of 0 from turning into -1.
QVariantMap MemberPrivilegeDetailLogic::viewerArguments() const {
    return {{QStringLiteral("imgList"), _pictures},
            {QStringLiteral("openDown"), false},
            {QStringLiteral("index"), std::max(0, _current - 1)}};
}

void MemberPrivilegeDetailLogic::dataLoaded() {
    // Cleared first so that a reload replaces the pictures and does not append to them.
    _pictures.clear();
    if (data() && data()->detailAd)
        for (const AdwordsInfo& ad : *data()->detailAd)
            _pictures << ad.Image.value_or(QString());
    update({kCounterId});
}

// The flag and the profile change before the success page opens, so the rest of the app sees the
// new state while that page is still up. The membership event follows only when it has been left.
QCoro::Task<void> MemberPrivilegeDetailLogic::paySucceeded() {
    _isRecharge = false;
    if (ZorvConfig::profile())
        ZorvConfig::editProfile([&](LocalMemberEntity& edited) { edited.vipState = QStringLiteral("1"); });
    update();
    // The logic may be destroyed while the success page is open, so the weak pointer is tested
    // after the wait and before anything else runs.
    const QPointer<MemberPrivilegeDetailLogic> self(this);
    co_await toNamedForResult(vipPaySuccessRoute());
    if (!self)
        co_return;
    EventBusUtils::instance().emit(
        EventbusEntity::of(EventKind::memberState, QStringLiteral("PrivilegeDetail")));
}

// ---- the carousel ----

PrivilegeCarousel::PrivilegeCarousel(QStringList pictures, std::function<void(int)> onMoved,
                                     std::function<void(int)> onTap, QWidget* parent)
    : QWidget(parent), _onMoved(std::move(onMoved)), _onTap(std::move(onTap)) {
    setObjectName(QStringLiteral("privilegeCarousel"));
    for (int i = 0; i < pictures.size(); ++i) {
        // The position is captured by value, because each card has to remember its own. Cards are
        // stored in picture order, so it is also the index into _cards.
        auto* card = blocks::tapBox([this, i] { tapCard(i); }, this);
        card->setObjectName(QStringLiteral("privilegePicture"));
        QVBoxLayout* l = blocks::columnOf(card);
        LoadImageOptions o;
        o.fit = ImageFit::fitWidth;
        QWidget* picture = ImageHelper::loadImage(blocks::picture(pictures.at(i)), o);
        picture->setAttribute(Qt::WA_TransparentForMouseEvents);
        l->addWidget(picture);
        _cards << card;
    }
}

// Positions outside the list are ignored and do not wrap round: with three pictures, moveTo(3)
// from the last one does nothing. That lets the arrows and the wheel ask for a neighbour without
// checking. Staying in place sends no report either.
void PrivilegeCarousel::moveTo(int position) {
    if (position < 0 || position >= count() || position == _position)
        return;
    _position = position;
    place();
    if (_onMoved)
        _onMoved(position);
}

void PrivilegeCarousel::tapCard(int position) {
    // A neighbour comes to the middle first; the middle one opens.
    if (position != _position) {
        // The move is reported through _onMoved like any other, so the counter follows; opening
        // takes a second tap.
        moveTo(position);
        return;
    }
    callCopy(_onTap, position);
}

// The cards are in no layout, so their geometry has to be computed again for each new size.
void PrivilegeCarousel::resizeEvent(QResizeEvent*) {
    place();
}

void PrivilegeCarousel::wheelEvent(QWheelEvent* event) {
    const QPoint d = event->angleDelta();
    // The axis with the larger movement decides, and the vertical one wins a tie: (-120, 30) gives
    // -120 and moves forward. One event moves by one picture at most, however large its delta.
    const int step = std::abs(d.x()) > std::abs(d.y()) ? d.x() : d.y();
    if (step < 0)
        moveTo(_position + 1);
    else if (step > 0)
        moveTo(_position - 1);
    // Accepted even at either end, so that the wheel does not scroll a parent instead.
    event->accept();
}

// At a size of 1000 by 500 the middle card is 800 wide and a neighbour 560 by 350. The centres lie
// 680 apart, which is half of each width, 400 + 280, so the cards just touch: the right neighbour
// starts at 900 and shows 100 pixels.
void PrivilegeCarousel::place() {
    const int cardWidth = int(width() * kPrivilegeCardShare);
    for (int i = 0; i < _cards.size(); ++i) {
        const int offset = i - _position;
        const double scale = offset == 0 ? 1.0 : 1.0 - kPrivilegeScale;
        const int w = int(cardWidth * scale);
        const int h = int(height() * scale);
        const int centre = width() / 2 + offset * int(cardWidth * (1.0 - kPrivilegeScale / 2));
        _cards.at(i)->setGeometry(centre - w / 2, (height() - h) / 2, w, h);
        // Only the middle card and its direct neighbours are shown; the others keep a geometry but
        // stay hidden.
        _cards.at(i)->setVisible(std::abs(offset) <= 1);
    }
    // The range check covers a carousel without pictures.
    if (_position >= 0 && _position < _cards.size())
        _cards.at(_position)->raise();
}

// ---- the page ----

MemberPrivilegeDetailView::MemberPrivilegeDetailView(MemberPrivilegeDetailLogic* logic, QWidget* parent)
    : QWidget(parent), _logic(logic) {
    setObjectName(QStringLiteral("memberPrivilegeDetailView"));
    fillBackground(this, vs::page());
    QVBoxLayout* l = blocks::columnOf(this);
    l->addWidget(new TitleBar(QStringLiteral("会员权益"), this));
    _stage = new QWidget(this);
    // The returned layout is not kept; rebuild() reaches it through _stage->layout() to insert the
    // carousel.
    blocks::columnOf(_stage, 0, QMargins(0, 16, 0, 8));
    l->addWidget(_stage, 1);
    auto* counterRow = new QHBoxLayout;
    counterRow->setContentsMargins(0, 4, 0, 12);
    counterRow->addStretch(1);
    auto* before = new QPushButton(QStringLiteral("‹"), this);
    auto* after = new QPushButton(QStringLiteral("›"), this);
    before->setObjectName(QStringLiteral("privilegeBack"));
    after->setObjectName(QStringLiteral("privilegeForward"));
    for (QPushButton* b : {before, after}) {
        b->setFlat(true);
        b->setCursor(Qt::PointingHandCursor);
        b->setFixedSize(32, 32);
        b->setStyleSheet(QString(QStringLiteral("QPushButton{border:none;font-size:22px;color:") +
                                 vs::secondary().name() + QStringLiteral(";}")));
    }
    // On the desktop the arrows step the pictures.
    connect(before, &QPushButton::clicked, this, [this] {
        // There is no carousel while there are no pictures. The range check is left to moveTo(),
        // so the arrows stay enabled at both ends.
        if (_carousel)
            _carousel->moveTo(_carousel->position() - 1);
    });
    connect(after, &QPushButton::clicked, this, [this] {
        if (_carousel)
            _carousel->moveTo(_carousel->position() + 1);
    });
    _counter = textLabel(QString(), 15, vs::ink(), true, this);
    _counter->setObjectName(QStringLiteral("privilegeCounter"));
    counterRow->addWidget(before);
    counterRow->addWidget(_counter);
    counterRow->addWidget(after);
    counterRow->addStretch(1);
    l->addLayout(counterRow);
    auto* pay = new QPushButton(this);
    pay->setObjectName(QStringLiteral("privilegePay"));
    pay->setCursor(Qt::PointingHandCursor);
    pay->setMinimumHeight(vs::buttonHeight);
    pay->setStyleSheet(
        QString(QStringLiteral("QPushButton{background:") + vs::accent.name() + QStringLiteral(";color:") +
                vs::onAccent.name() +
                QStringLiteral(";border:none;border-radius:22px;font-size:16px;font-weight:bold;}"
                               "QPushButton:disabled{background:") +
                vs::muted().name() + QStringLiteral(";}")));
    connect(pay, &QPushButton::clicked, this, [this] { openPaySheet(); });
    auto* payRow = new QHBoxLayout;
    payRow->setContentsMargins(24, 0, 24, 20);
    payRow->addWidget(pay);
    l->addLayout(payRow);
    _pay = pay;
    // Two subscriptions: the general one rebuilds the page, the one with kCounterId rewrites only
    // the counter text.
    if (_logic) {
        follow(_logic.data(), this, [this] { rebuild(); });
        follow(
            _logic.data(), this, [this] { showCounter(); }, MemberPrivilegeDetailLogic::kCounterId);
    }
    rebuild();
}

void MemberPrivilegeDetailView::rebuild() {
    MemberPrivilegeDetailLogic* c = _logic;
    _pay->setText(c ? c->payLabel() : QString());
    // Disabled while the logic is busy, so a second tap cannot start another payment from here,
    // and also when there is no logic.
    _pay->setEnabled(c && !c->busy());
    const QStringList pictures = c ? c->pictures() : QStringList();
    // An unchanged number of pictures keeps the carousel, so a notification about the payment does
    // not throw the user back to the first picture.
    if (!_carousel || _carousel->count() != pictures.size()) {
        if (_carousel)
            blocks::retire(_carousel);
        // Cleared even if no new carousel follows, so that the arrow handlers find null and not
        // the retired widget.
        _carousel = nullptr;
        if (!pictures.isEmpty()) {
            const QPointer<MemberPrivilegeDetailLogic> owner = _logic;
            // The callbacks hold the logic weakly. The tap's position is not needed, since only
            // the middle picture opens and viewerArguments() takes the index from the logic.
            _carousel = new PrivilegeCarousel(
                pictures,
                [owner](int position) {
                    if (owner)
                        owner->setIndex(position + 1);
                },
                [owner](int) {
                    if (owner)
                        navigation().toNamed(QStringLiteral("/PhotoScreen"), owner->viewerArguments());
                },
                _stage);
            _stage->layout()->addWidget(_carousel);
            _carousel->show();
        }
    }
    showCounter();
}

// Without a logic the text reads "1/0".
void MemberPrivilegeDetailView::showCounter() {
    const int current = _logic ? _logic->currentIndex() : 1;
    const int count = _logic ? _logic->pictureCount() : 0;
    _counter->setText(QStringLiteral("  ") + QString::number(current) + QStringLiteral("/") +
                      QString::number(count) + QStringLiteral("  "));
}

void MemberPrivilegeDetailView::openPaySheet() {
    if (!_logic || !_logic->selected())
        return;
    // The choice arrives after this method has returned, so page and logic are captured weakly and
    // the checkout starts from the callback.
    const QPointer<MemberPrivilegeDetailLogic> owner = _logic;
    const QPointer<QWidget> self(this);
    showVipPayBottomSheet(this, _logic->payOptions(true), [self, owner](VipChoice choice) {
        spawn(payFromPrivilegeSheet(self, owner, std::move(choice)));
    });
}

} // namespace kavri

#include "moc_member_privilege_detail.cpp"
