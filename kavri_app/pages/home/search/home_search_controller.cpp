/*
 * Loads the data of the search entry page step by step and starts searches. pullData waits for the
 * hot keywords, then the history, then the banners, and reports once at the end. doSearch and
 * doClearLocalKeyword both change the history and start a new pull.
 */
#include "kavri_app/pages/home/search/home_search_controller.h"

#include "kavri_app/component/util/search_history.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/service/api_service.h"

#include <QPointer>

namespace kavri {

void HomeSearchController::onInit() {
    Controller::onInit();
    spawn(pullData());
}

QCoro::Task<void> HomeSearchController::pullData() {
    // When signed out, the pull ends before update() and loaded(), so listeners hear nothing.
    if (!ZorvConfig::isLogin())
        co_return;
    // The object can be destroyed while a request is pending, so each await is followed by a check
    // of this pointer before a member is touched.
    const QPointer<HomeSearchController> self(this);
    std::optional<QList<KeywordEntity>> hot = co_await ApiService::instance().getHotKeywords();
    if (!self)
        co_return;
    self->_hotKeywords = std::move(hot);
    QStringList history = co_await ZorvConfig::getLocalKeywords();
    if (!self)
        co_return;
    self->_localKeywords = std::move(history);
    co_await self->pullBannerData();
    if (!self)
        co_return;
    self->update();
    Q_EMIT self->loaded();
}

QCoro::Task<void> HomeSearchController::pullBannerData() {
    const QPointer<HomeSearchController> self(this);
    // Emptied before the request, so a failed answer leaves no banners.
    _bannerList.clear();
    const std::optional<QList<AdwordsInfo>> answer =
        co_await ApiService::instance().adwordsInfo(QStringLiteral("search"));
    if (self && answer)
        self->_bannerList.append(*answer);
}

void HomeSearchController::doSearch(const QString& keyword,
                                    const std::function<void(const QString&)>& onSearch) {
    if (keyword.isEmpty())
        return;
    search::recordAndStore(_localKeywords, keyword);
    spawn(pullData());
    if (onSearch)
        onSearch(keyword);
    else
        navigation().toNamed(search::resultsRoute(keyword));
}

QCoro::Task<void> HomeSearchController::doClearLocalKeyword() {
    const QPointer<HomeSearchController> self(this);
    co_await ZorvConfig::saveLocalKeywords({});
    // Started after the save has finished, so the pull reads the emptied history.
    if (self)
        spawn(self->pullData());
}

} // namespace kavri

#include "moc_home_search_controller.cpp"
