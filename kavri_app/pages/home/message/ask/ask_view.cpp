/*
 * Shows received and answered questions in two tabs, with a count badge on each. A tab's list is
 * loaded the first time the tab is shown, and each finished load announces itself on the event
 * bus. The page's controller hears that event, fetches the counts again, and its update passes
 * them to the tab bar. Ignoring a received question deletes it on the server and reloads the
 * received list, which renews the badges by the same path. The controllers have to be registered
 * in the container before the view is built.
 */
#include "kavri_app/pages/home/message/ask/ask_view.h"

#include "kavri_app/component/appbar/app_bars.h"
#include "kavri_app/component/list/paged_list.h"
#include "kavri_app/component/title_bar.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/ask_reply_card.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/models/message_new_entity.h"
#include "kavri_app/platform/clock.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/service/api_service_chat.h"
#include "kavri_app/service/api_service_home.h"
#include "kavri_app/service/api_service_oc.h"
#include "kavri_app/theme/chat_colors.h"
#include "kavri_app/theme/text_style.h"

#include <QDebug>
#include <QMouseEvent>
#include <QPainter>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace kavri {

namespace colors = chat_colors;

namespace {

void emitAskBus(EventKind kind, const QString& value, const QString& id) {
    EventBusUtils::instance().emit(EventbusEntity::of(kind, value, id));
}

// A badge's count: "0", which shows no badge, when there is none to show.
QString countOrZero(const Count& v) {
    return v.isKnown() ? v.text() : QStringLiteral("0");
}

} // namespace

// ---- one tab's list ---------------------------------------------------------------------------

AskListLogic::AskListLogic(QString command, QObject* parent)
    : PagingController(parent), _command(std::move(command)) {}

std::unique_ptr<AskListState> AskListLogic::getState() {
    return std::make_unique<AskListState>();
}

void AskListLogic::ensureLoaded() {
    if (_started)
        return;
    // The flag is set before the load starts, so switching back and forth while the request is
    // pending does not start another. It is not reset, so later reloads have to call refreshData()
    // themselves, as ignore() does.
    _started = true;
    spawn(refreshData());
}

QCoro::Task<std::optional<PagingData<OcAskModel>>> AskListLogic::loadData() {
    QPointer<AskListLogic> self(this);
    const PagingParams params = PagingParams::create(_command, pagingState().pageIndex);
    std::optional<PagingData<OcAskModel>> page = co_await chatApi().messageAsk(params);
    if (!self)
        co_return page;
    // This and the events below happen even if no page came back. The count request started by
    // messageTopRefresh raises no event itself, so the chain ends there.
    self->pagingState().isFirstLoad = false;
    // The tab counts, the message tab's counters and the conversation list follow every load.
    emitAskBus(EventKind::messageTopRefresh, QStringLiteral("1"), QString());
    emitAskBus(EventKind::messageBottomRefresh, QStringLiteral("1"), QString());
    emitAskBus(EventKind::messageListRefresh, QString(), ZorvConfig::profileUid().value_or(QString()));
    co_return page;
}

// ---- the page's logic -------------------------------------------------------------------------

AskLogic::AskLogic(int initialIndex, QObject* parent)
    : Controller(parent), _initialIndex(std::clamp(initialIndex, 0, 1)) {}

// The path parameter is preferred, and the route arguments are read when it is empty. Text that is
// no number becomes 0, and the constructor clamps the rest: "7" opens tab 1, "-3" opens tab 0.
std::unique_ptr<AskLogic> AskLogic::fromRoute(const RouteInfo& route) {
    QString index = route.parameters.value(QStringLiteral("index"));
    if (index.isEmpty())
        index = route.arguments.value(QStringLiteral("index")).toString();
    return std::make_unique<AskLogic>(index.toInt());
}

void AskLogic::bind(const RouteInfo& route) {
    di().lazyPut<AskLogic>([route] { return fromRoute(route); });
    // Both lists use the same controller type, so a tag made from the command keeps them apart.
    // The command is captured by value because the factory can outlive the loop.
    for (const QString& command : {kReceived, kReplied})
        di().lazyPut<AskListLogic>([command] { return std::make_unique<AskListLogic>(command); },
                                   AskListLogic::tagFor(command));
}

void AskLogic::onInit() {
    // No counts are requested here; the load of the first shown list raises this event and so
    // brings them in. The handler uses a bare `this`, which is why the subscription is given up in
    // onClose().
    _subscription = EventBusUtils::instance().on(this, [this](const EventbusEntity& e) {
        if (e.is(EventKind::messageTopRefresh))
            spawn(loadNum());
    });
}

void AskLogic::onClose() {
    _subscription = {};
}

QCoro::Task<void> AskLogic::loadNum() {
    QPointer<AskLogic> self(this);
    const std::optional<MessageNewEntity> answer = co_await homeApi().getMessageNewNum();
    if (!self)
        co_return;
    // Without an answer both counts fall back to "0", so the badges disappear and do not keep old
    // numbers.
    _received = answer ? countOrZero(answer->newAskCountNum) : QStringLiteral("0");
    _replied = answer ? countOrZero(answer->newAskReplyCountNum) : QStringLiteral("0");
    update();
}

QCoro::Task<bool> AskLogic::ignore(QString askId) {
    // Nothing after this wait touches a member, so no guard for the controller is needed. The id
    // is taken by value and lives in the coroutine frame during the request.
    const std::optional<bool> done = co_await ocApi().ocAsksDelete(askId);
    if (!(done && *done))
        co_return false;
    feedback().toast(QStringLiteral("操作成功"), ToastKind::Success);
    // By now the server has deleted the question, so a missing list is merely logged and the
    // result is still true.
    AskListLogic* received = di().find<AskListLogic>(AskListLogic::tagFor(kReceived));
    if (!received) {
        qWarning().noquote() << "ask: the received list is not open";
        co_return true;
    }
    co_await received->refreshData();
    co_return true;
}

// ---- tab bar ----------------------------------------------------------------------------------

namespace {

// The position is the tab index, as in _counts and in the page stack.
const char* const kAskTabLabels[] = {"收到的ask", "被回复的ask"};

QFont askTabFont(const QFont& base) {
    QFont f = base;
    f.setPixelSize(15);
    f.setBold(true);
    return f;
}

} // namespace

AskTabBar::AskTabBar(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("askTabBar"));
    setFixedHeight(44);
    setCursor(Qt::PointingHandCursor);
}

void AskTabBar::setCounts(const QString& received, const QString& replied) {
    _counts[0] = received;
    _counts[1] = replied;
    update();
}

void AskTabBar::setCurrent(int index) {
    // Changes just what is painted; AskView::setCurrentIndex() calls this together with the switch
    // of the stack.
    _current = index;
    update();
}

bool AskTabBar::badgeShown(int i) const {
    return _counts[i] != QLatin1String("0");
}

QRect AskTabBar::tabRect(int i) const {
    // The bar is split into two halves that do not overlap. At a width of 360, tab 0 covers x 0 to
    // 179 and tab 1 covers 180 to 359. Painting and hit testing both use this.
    const int w = width() / 2;
    return {i * w, 0, w, height()};
}

QSize AskTabBar::sizeHint() const {
    return {360, 44};
}

void AskTabBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), colors::surface());
    const QFont f = askTabFont(font());
    const QFontMetrics fm(f);
    for (int i = 0; i < 2; ++i) {
        const QRect tab = tabRect(i);
        const QString label = QString::fromUtf8(kAskTabLabels[i]);
        const int textWidth = fm.horizontalAdvance(label);
        const QRect textBox(tab.center().x() - textWidth / 2, tab.top() + 10, textWidth, fm.height());
        p.setFont(f);
        p.setPen(i == _current ? colors::text() : colors::secondaryText());
        p.drawText(textBox, Qt::AlignCenter, label);
        // A count of "0" leaves the badge fully transparent.
        if (badgeShown(i)) {
            QFont bf = f;
            bf.setPixelSize(10);
            const QFontMetrics bm(bf);
            // The badge is at least as wide as it is high, and 8 pixels wider than its text beyond
            // that. Text 6 pixels wide gives 16, a circle with the radius of 8; text 18 wide gives
            // 26, a pill.
            const int d = std::max(16, bm.horizontalAdvance(_counts[i]) + 8);
            // The badge overlaps the label's upper right corner. The label starts 10 pixels down,
            // so the badge starts at 4 and stays inside the bar.
            const QRectF badge(textBox.right() - 2, textBox.top() - 6, d, 16);
            p.setPen(Qt::NoPen);
            p.setBrush(colors::accent);
            p.drawRoundedRect(badge, 8, 8);
            p.setFont(bf);
            p.setPen(colors::white);
            p.drawText(badge, Qt::AlignCenter, _counts[i]);
        }
        if (i == _current) {
            CustomIndicator bar;
            bar.width = 20;
            bar.height = 3;
            bar.radius = 5;
            bar.color = colors::accent;
            bar.paint(p, QPointF(tab.topLeft()), QSizeF(tab.width(), tab.height() - 4));
        }
    }
}

void AskTabBar::mouseReleaseEvent(QMouseEvent* event) {
    // The signal is sent for the current tab too. That does no harm, because the view sets the
    // same index again and ensureLoaded() returns at once.
    for (int i = 0; i < 2; ++i)
        if (tabRect(i).contains(event->position().toPoint()))
            Q_EMIT tapped(i);
}

// ---- the page ---------------------------------------------------------------------------------

namespace {

QWidget* askList(const QString& command, QPointer<AskLogic> logic) {
    const bool received = command == AskLogic::kReceived;
    RowSpec<OcAskModel> rows;
    // Received cards get an action for ignoring the question, and answered ones have none. The
    // guarded pointer lets a card outlive the page's controller.
    if (received)
        rows.create = [logic](int) -> BoundRow<OcAskModel>* {
            return new MessageReceiptAskCard([logic](QString id) {
                if (logic)
                    spawn(logic->ignore(id));
            });
        };
    else
        rows.create = [](int) -> BoundRow<OcAskModel>* { return new MessageRepliedAskCard; };
    RefreshListOptions<OcAskModel> o;
    // The tag has to be the one used in AskLogic::bind(), or the list would not meet its own
    // controller.
    o.tag = AskListLogic::tagFor(command);
    o.isShowMore = false;
    o.onItemClick = [received](const OcAskModel& ask, int) {
        navigation().toNamed(AskView::detailRoute(ask, received, clock().nowMs()));
    };
    QWidget* list = buildRefreshList<OcAskModel, AskListLogic>(std::move(rows), std::move(o));
    list->setObjectName(received ? QStringLiteral("askReceivedList") : QStringLiteral("askRepliedList"));
    return list;
}

} // namespace

QString AskView::detailRoute(const OcAskModel& ask, bool received, qint64 nowMs) {
    // A received entry is itself the question, so its own id is used, while an answered one refers
    // to the question through AskId. Question "12" at time 5000 gives
    // "/oc/ask/detail?askId=12&timeTag=5000". The time makes the route differ between two openings
    // of the same question.
    const std::optional<QString>& id = received ? ask.id : ask.AskId;
    return QStringLiteral("/oc/ask/detail?askId=") + id.value_or(QString()) + QStringLiteral("&timeTag=") +
           QString::number(nowMs);
}

AskView::AskView(AskLogic* logic, QWidget* parent) : QWidget(parent), _logic(logic) {
    setObjectName(QStringLiteral("AskView"));
    fillBackground(this, colors::page());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new TitleBar(QStringLiteral("提问箱"), this));
    _tabs = new AskTabBar;
    column->addWidget(_tabs);
    _pages = new QStackedWidget;
    _pages->addWidget(askList(AskLogic::kReceived, logic));
    _pages->addWidget(askList(AskLogic::kReplied, logic));
    column->addWidget(_pages, 1);
    connect(_tabs, &AskTabBar::tapped, this, &AskView::setCurrentIndex);
    QPointer<AskView> self(this);
    if (logic)
        follow(logic, this, [self] {
            if (self && self->_logic)
                self->_tabs->setCounts(self->_logic->receivedCount(), self->_logic->repliedCount());
        });
    // This comes last because it needs the tab bar and both pages, and because it starts the first
    // load. The follower is already in place when the counts arrive.
    setCurrentIndex(logic ? logic->initialIndex() : 0);
}

int AskView::currentIndex() const {
    return _pages->currentIndex();
}

void AskView::setCurrentIndex(int index) {
    _pages->setCurrentIndex(index);
    _tabs->setCurrent(index);
    // A tab's list loads when it is first shown.
    const QString command = index == 0 ? AskLogic::kReceived : AskLogic::kReplied;
    // The list's controller is looked up by tag, and an index other than 0 means the answered
    // list. Callers pass 0 or 1: the tab bar has two tabs and the initial index is clamped.
    if (AskListLogic* list = di().find<AskListLogic>(AskListLogic::tagFor(command)))
        list->ensureLoaded();
}

namespace {

bool registerAsk() {
    PageRegistry::instance().addBinding(BindingName::AskBinding, &AskLogic::bind);
    registerPage(PageName::AskView, [](const RouteInfo& route) -> QWidget* {
        // The page can also be built without its binding having run. The same registration is then
        // done here, with the same route, before the controller is looked up.
        if (!di().isRegistered<AskLogic>())
            AskLogic::bind(route);
        return new AskView(di().find<AskLogic>());
    });
    return true;
}

// The constant exists for the call that initialises it, which registers the page during static
// initialisation.
const bool kAskRegistered = registerAsk();

} // namespace

} // namespace kavri

#include "moc_ask_view.cpp"
