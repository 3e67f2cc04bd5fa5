#pragma once
// The search entry page's logic: hot keywords, the saved history and the banners, and starting
// a search (recorded in the history, then the results route or the shell's callback).
#include "kavri_app/framework/core/controller.h"
#include "kavri_app/models/adwords_info.h"
#include "kavri_app/models/keyword_entity.h"

#include <QCoro/QCoroTask>
#include <QStringList>
#include <functional>
#include <optional>

namespace kavri {

class HomeSearchController final : public Controller {
    Q_OBJECT
public:
    const std::optional<QList<KeywordEntity>>& hotKeywords() const {
        return _hotKeywords;
    } // absent until loaded, and after a failure
    const std::optional<QStringList>& localKeywords() const { return _localKeywords; } // absent until read
    const QList<AdwordsInfo>& bannerList() const { return _bannerList; }

    void onInit() override;

    // Hot keywords, history and banners afresh, then one signal. Nothing without a member.
    QCoro::Task<void> pullData();
    QCoro::Task<void> pullBannerData();
    // An empty keyword is ignored; any other is used exactly as typed.
    void doSearch(const QString& keyword, const std::function<void(const QString&)>& onSearch);
    QCoro::Task<void> doClearLocalKeyword();

Q_SIGNALS:
    // Hot keywords, history and banners are in place after a load.
    void loaded();

private:
    std::optional<QList<KeywordEntity>> _hotKeywords;
    std::optional<QStringList> _localKeywords;
    QList<AdwordsInfo> _bannerList;
};

} // namespace kavri
