#pragma once
// The search results' logic: the keyword being searched, the counts of each kind, the history
// copy, the current tab, the actions of the result cards, and the six result lists that follow
// the keyword (the seventh, activities, is the shared activity list under its own tag).
#include "kavri_app/base/paging_controller.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/route.h"
#include "kavri_app/models/dynamic_list_model.h"
#include "kavri_app/models/keyword_total_entity.h"
#include "kavri_app/models/market_goods.h"
#include "kavri_app/models/owner_oc_model.h"
#include "kavri_app/models/painter_list_model.h"
#include "kavri_app/models/topic_list_model.h"
#include "kavri_app/service/api_service.h"
#include "kavri_app/utils/event_bus/event_bus_utils.h"

#include <QPointer>
#include <QStringList>
#include <optional>

namespace kavri {

class ActivityLogic;

class SearchCommonController final : public Controller {
    Q_OBJECT
public:
    explicit SearchCommonController(QString keyword = {});
    // The keyword a results route was opened for: its "keyword" parameter, else what follows
    // the last "keyword=" of its name.
    static QString keywordOf(const RouteInfo& route);
    // The registered results controller, or null.
    static SearchCommonController* to();
    static inline const QString kActivitiesTag = QStringLiteral("search_activities");

    const QStringList tabTitles{QStringLiteral("动态"), QStringLiteral("赛事"), QStringLiteral("话题"),
                                QStringLiteral("OC"),   QStringLiteral("画师"), QStringLiteral("用户"),
                                QStringLiteral("商品")};

    const QString& keyword() const { return _keyword; }
    // Listeners hear only a value that differs from the current one.
    void setKeyword(const QString& keyword);
    const std::optional<QStringList>& localKeywords() const { return _localKeywords; }
    const std::optional<KeywordTotalEntity>& keywordTotal() const { return _keywordTotal; }
    int currentTab() const { return _currentTab; }
    int countLoads() const { return _countLoads; } // finished count requests (kept or dropped)

    void onInit() override;
    void onClose() override;

    // The counts for the current keyword; an answer for an older keyword is dropped.
    QCoro::Task<void> pullData();
    QCoro::Task<void> getLocalKey();
    void doSearch(const QString& text);
    // Moves the tab bar to a page shown by other means, and shows a page picked on the bar.
    void onPageChanged(int index);
    void jumpToPage(int index);
    // The activity list, made when needed; the first time it is asked for with `start`, it
    // loads its first page for the keyword.
    ActivityLogic* activityList(bool start);

    // The result cards' actions. Each emits its event only once the server said yes.
    QCoro::Task<void> doFollow(QString memberId);
    QCoro::Task<bool> doLike(QString id);
    QCoro::Task<void> doTop(QString id, QString value);
    QCoro::Task<bool> doDeleteDynamic(QString id);

Q_SIGNALS:
    void keywordChanged(const QString& keyword);

private:
    void startSearchedLists();

    std::optional<QStringList> _localKeywords;
    std::optional<KeywordTotalEntity> _keywordTotal;
    int _currentTab = 0;
    int _countLoads = 0;

    QString _keyword;
    quint64 _countGeneration = 0;
    QPointer<ActivityLogic> _startedActivities;
};

// The bookkeeping shared by the six result lists: the command, the filters for a keyword, and
// the keyword they search (the results controller's at every load, or a copy of their own).
template <class T, class S> class SearchListController : public PagingController<T, S> {
public:
    using Fetch = QCoro::Task<std::optional<PagingData<T>>> (ApiService::*)(const PagingParams&);

    SearchListController(QString command, Fetch fetch, bool ownKeyword, QString keyword = {})
        : _command(std::move(command)), _fetch(fetch), _ownsKeyword(ownKeyword),
          _ownKeyword(std::move(keyword)) {}

    void onInit() override {
        PagingController<T, S>::onInit();
        if (SearchCommonController* results = SearchCommonController::to()) {
            _results = results;
            if (_ownsKeyword)
                _ownKeyword = results->keyword();
            QObject::connect(results, &SearchCommonController::keywordChanged, this,
                             [this](const QString& k) { keywordChanged(k); });
        }
        if (ZorvConfig::isLogin())
            spawn(this->refreshData());
    }

    // The keyword the next load sends.
    QString currentKeyword() const {
        if (_ownsKeyword)
            return _ownKeyword;
        return _results ? _results->keyword() : QString();
    }
    // Takes any text, for owners outside the search.
    void setKeyWord(const QString& keyword) { restart(keyword); }
    int answers() const { return _answers; } // pages that came back, kept or dropped

protected:
    int _answers = 0;

    virtual QVariantMap filters(const QString& keyword) const = 0;

    std::unique_ptr<S> getState() override { return std::make_unique<S>(); }

    QCoro::Task<std::optional<PagingData<T>>> loadData() override {
        const QPointer<SearchListController> self(this);
        const quint64 mine = ++_loadsAsked;
        const PagingParams params =
            PagingParams::create(_command, this->pagingState().pageIndex, filters(currentKeyword()));
        std::optional<PagingData<T>> page = co_await (ApiService::instance().*_fetch)(params);
        if (self)
            ++self->_answers;
        // Only the newest load ends the first-load view: an older keyword's late answer is
        // dropped by the base and must not show the list as empty meanwhile.
        if (self && mine == self->_loadsAsked)
            self->pagingState().isFirstLoad = false;
        co_return page;
    }

private:
    void keywordChanged(const QString& keyword) {
        if (!keyword.isEmpty())
            restart(keyword);
    }
    void restart(const QString& keyword) {
        if (_ownsKeyword)
            _ownKeyword = keyword;
        S& state = this->pagingState();
        state.isFirstLoad = true;
        state.pageIndex = 1;
        state.dataList.clear();
        this->partialRefresh();
        spawn(this->refreshData());
    }

    QString _command;
    Fetch _fetch;
    bool _ownsKeyword;
    QString _ownKeyword;
    QPointer<SearchCommonController> _results;
    quint64 _loadsAsked = 0;
};

class SearchDynamicState final : public PagingState<DynamicListModel> {};
class SearchTopicState final : public PagingState<TopicListModel> {};
class SearchOCState final : public PagingState<Character> {};
class SearchPainterState final : public PagingState<PainterListModel> {};
class SearchMemberState final : public PagingState<PainterListModel> {};
class SearchGoodsState final : public PagingState<MarketGoods> {};

// Posts; also kept in step with likes, deletes and comments made anywhere.
class SearchDynamicController final : public SearchListController<DynamicListModel, SearchDynamicState> {
    Q_OBJECT
public:
    SearchDynamicController();
    void onInit() override;
    void onClose() override;
    bool isSubscribed() const { return _bus.isActive(); }

protected:
    QVariantMap filters(const QString& keyword) const override;

private:
    void onEvent(const EventbusEntity& e);
    EventSubscription _bus;
};

class SearchTopicController final : public SearchListController<TopicListModel, SearchTopicState> {
    Q_OBJECT
public:
    SearchTopicController();

protected:
    QVariantMap filters(const QString& keyword) const override;
};

// Characters; searches its own copy of the keyword, so the OC ranking can use it alone.
class SearchOCController final : public SearchListController<Character, SearchOCState> {
    Q_OBJECT
public:
    explicit SearchOCController(QString keyword = {});

protected:
    QVariantMap filters(const QString& keyword) const override;
};

// Creators; its own keyword and type, so the commission plans can search creators with it.
class SearchPainterController final : public SearchListController<PainterListModel, SearchPainterState> {
    Q_OBJECT
public:
    // `type` is empty in the search (creators) and "member" where any member may be found.
    explicit SearchPainterController(QString kw = {}, QString type = {});
    const QString& type() const { return _type; }

protected:
    QVariantMap filters(const QString& keyword) const override;

private:
    QString _type;
};

class SearchMemberController final : public SearchListController<PainterListModel, SearchMemberState> {
    Q_OBJECT
public:
    SearchMemberController();

protected:
    QVariantMap filters(const QString& keyword) const override;
};

class SearchGoodsController final : public SearchListController<MarketGoods, SearchGoodsState> {
    Q_OBJECT
public:
    SearchGoodsController();

protected:
    QVariantMap filters(const QString& keyword) const override;
};

} // namespace kavri
