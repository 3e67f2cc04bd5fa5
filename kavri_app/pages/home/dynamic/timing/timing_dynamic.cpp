/*
 * Ties a paged list to a controller that the dependency container finds by tag. A static
 * initializer registers the binding and the page builder, which hands controller and tag to the
 * view. The list gets its pages through loadData(), while a row's action sheet starts one of the
 * controller's coroutines. These wait for the service or the editor page and then reload the list
 * instead of changing rows themselves. Sheets and coroutines can outlive the controller, hence the
 * QPointer checks.
 */
#include "kavri_app/pages/home/dynamic/timing/timing_dynamic.h"

#include "kavri_app/component/title_bar.h"
#include "kavri_app/component/widgets/dynamic_card.h"
#include "kavri_app/component/widgets/post_card_server.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/service/api_service.h"
#include "kavri_app/utils/route_builder.h"
#include "kavri_app/utils/value_util.h"

#include <QPointer>
#include <QVBoxLayout>

namespace kavri {

namespace {

PagingParams timingParams(qint64 page) {
    QVariantMap filters;
    filters.insert(QStringLiteral("orderby"), QStringLiteral("timing"));
    filters.insert(QStringLiteral("square"), QStringLiteral("1"));
    filters.insert(QStringLiteral("memberId"), cards::signedInUid());
    return PagingParams::create(QStringLiteral("GETCOMMUNITYSA"), page, filters);
}

// The kind is matched exactly: "object" and "photo" each have an editor, which receives the id as
// proId. Any other kind gives an empty route, which edit() takes as nothing to open.
QString editorRoute(const QString& id, const QString& kind) {
    if (kind == u"object")
        return routeText(QStringLiteral("/publish/dynamic_edit"), {{QStringLiteral("proId"), id}});
    if (kind == u"photo")
        return routeText(QStringLiteral("/publish/portfolio_edit"), {{QStringLiteral("proId"), id}});
    return {};
}

// The post card with this page's action sheet in place of the card's own menu.
class TimingRow final : public BoundRow<DynamicListModel> {
public:
    explicit TimingRow(QPointer<TimingDynamicController> c) : _post(std::make_shared<DynamicListModel>()) {
        DynamicCardOptions o;
        // The handler is made once, before any post is known, so it holds the shared record and
        // reads whatever bind() stored last.
        o.onMore = [this, c, post = _post] {
            // Id and kind are copied as the sheet opens; if the row is bound to another post
            // meanwhile, the entries still act on the tapped one.
            const QString id = ValueUtil::orEmpty(post->id);
            const QString kind = ValueUtil::orEmpty(post->GroupId);
            QList<cards::SheetEntry> entries;
            entries << cards::SheetEntry{QStringLiteral("立即发布"), {}, {}, [c, id] {
                                             if (c)
                                                 spawn(c->pubDynamic(id));
                                         }};
            entries << cards::SheetEntry{QStringLiteral("编辑"), {}, {}, [c, id, kind] {
                                             if (c)
                                                 spawn(c->edit(id, kind));
                                         }};
            entries << cards::SheetEntry{QStringLiteral("删除"), {}, {}, [c, id] {
                                             if (c)
                                                 spawn(c->doDeleteDynamic(id));
                                         }};
            cards::showActionSheet(this, entries);
        };
        _card = new DynamicCard(post_card_server::withServer(std::move(o)), this);
        auto* box = new QVBoxLayout(this);
        box->setContentsMargins(0, 0, 0, 0);
        box->addWidget(_card);
    }
    // Writes into the existing record, never swapping the pointer, because onMore keeps its own
    // pointer to that object.
    void bind(const DynamicListModel& post, int index) override {
        *_post = post;
        _card->bind(post, index);
    }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override { return _card->heightForWidth(w); }
    QSize sizeHint() const override { return _card->sizeHint(); }

private:
    std::shared_ptr<DynamicListModel> _post;
    DynamicCard* _card;
};

// Parameters win over arguments: with 17 in the first and 99 in the second, the tag is 17.
// Binding, lookup and view must share this result, or the list would look for a different
// controller.
QString tagOf(const RouteInfo& route) {
    return route.parameters.value(QStringLiteral("timeTag"),
                                  route.arguments.value(QStringLiteral("timeTag")).toString());
}

void bindTiming(const RouteInfo& route) {
    di().lazyPut<TimingDynamicController>([] { return std::make_unique<TimingDynamicController>(); },
                                          tagOf(route));
}

bool registerTiming() {
    PageRegistry::instance().addBinding(BindingName::TimingDynamicBinding, &bindTiming);
    registerPage(PageName::TimingDynamicView, [](const RouteInfo& route) -> QWidget* {
        // The binding may not have run for this tag, and find() below needs an entry to return.
        if (!di().isRegistered<TimingDynamicController>(tagOf(route)))
            bindTiming(route);
        return new TimingDynamicView(di().find<TimingDynamicController>(tagOf(route)), tagOf(route));
    });
    return true;
}

const bool kTimingRegistered = registerTiming();

} // namespace

std::unique_ptr<TimingDynamicState> TimingDynamicController::getState() {
    return std::make_unique<TimingDynamicState>();
}

void TimingDynamicController::onInit() {
    PagingController::onInit();
    // Without a login no load is started here.
    if (ZorvConfig::isLogin())
        spawn(refreshData());
}

QCoro::Task<std::optional<PagingData<DynamicListModel>>> TimingDynamicController::loadData() {
    const QPointer<TimingDynamicController> self(this);
    const PagingParams params = timingParams(pagingState().pageIndex);
    std::optional<PagingData<DynamicListModel>> page = co_await ApiService::instance().getDynamicList(params);
    // The controller may be gone after the wait, so its state is reached only through self. The
    // flag drops even when no page came back.
    if (self)
        self->pagingState().isFirstLoad = false;
    co_return page;
}

// The id is taken by value so that the coroutine owns it across the wait, when the sheet's closure
// may already be destroyed.
QCoro::Task<void> TimingDynamicController::pubDynamic(QString id) {
    const QPointer<TimingDynamicController> self(this);
    co_await ApiService::instance().pubDynamic(id);
    if (self)
        co_await self->refreshData();
}

QCoro::Task<void> TimingDynamicController::doDeleteDynamic(QString id) {
    const QPointer<TimingDynamicController> self(this);
    co_await ApiService::instance().doDeleteDynamic(id);
    if (self)
        co_await self->refreshData();
}

// A kind without an editor ends here with no reload. Otherwise the list reloads once the wait
// ends, whether or not the post was changed, since the editor's result is not looked at.
QCoro::Task<void> TimingDynamicController::edit(QString id, QString kind) {
    const QPointer<TimingDynamicController> self(this);
    const QString route = editorRoute(id, kind);
    if (route.isEmpty())
        co_return;
    co_await toNamedForResult(route);
    if (self)
        co_await self->refreshData();
}

TimingDynamicView::TimingDynamicView(TimingDynamicController* controller, const QString& tag, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("timingDynamicView"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new TitleBar(QStringLiteral("定时发布"), this));
    const QPointer<TimingDynamicController> c = controller;
    RowSpec<DynamicListModel> rows{[c](int) -> BoundRow<DynamicListModel>* { return new TimingRow(c); }};
    RefreshListOptions<DynamicListModel> o;
    // The list is given only the controller's type and this tag, so the tag must be the one the
    // controller is registered under.
    o.tag = tag;
    o.isShowLoading = true;
    o.isShowEmpty = false;
    QWidget* list =
        buildRefreshList<DynamicListModel, TimingDynamicController>(std::move(rows), std::move(o));
    list->setObjectName(QStringLiteral("timingList"));
    column->addWidget(list, 1);
}

} // namespace kavri

#include "moc_timing_dynamic.cpp"
