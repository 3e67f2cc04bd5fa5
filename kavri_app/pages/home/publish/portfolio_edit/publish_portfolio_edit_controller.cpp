/*
 * Loads a published work, fills the edit form from it and adds the work's id to what is sent back.
 * Start-up runs as one chain: the work first, then the folders, the history and the suggestions.
 * takeWork is the hand-over point, where the loaded model becomes form fields, its pictures are
 * registered as already uploaded and the download of their bytes begins. The coroutines keep a
 * QPointer to the controller and test it after a wait, because the page may be closed while a
 * request runs.
 */
#include "kavri_app/pages/home/publish/portfolio_edit/publish_portfolio_edit_controller.h"

#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/models/dynamic_list_model.h"
#include "kavri_app/pages/home/publish/common/publish_rules.h"
#include "kavri_app/service/api_service_dynamic.h"
#include "kavri_app/utils/image/image_url.h"
#include "kavri_app/utils/image/image_util.h"
#include "kavri_app/utils/value_util.h"

namespace kavri {

PublishPortfolioEditController::PublishPortfolioEditController(QString id) : _proId(std::move(id)) {
    showsFirstFolder = false;
}

void PublishPortfolioEditController::onInit() {
    // A missing profile counts as no membership.
    _isVip = ZorvConfig::profile() && ZorvConfig::profile()->vipState == QStringLiteral("1");
    spawn(start(QPointer<PublishPortfolioEditController>(this)));
}

QCoro::Task<void> PublishPortfolioEditController::start(QPointer<PublishPortfolioEditController> self) {
    co_await self->pullInfoData();
    if (!self)
        co_return;
    // The folders wait for the work, so a group id it carries is already in _groupId when they
    // load.
    co_await self->loadFolders();
    if (!self)
        co_return;
    co_await self->loadHistory();
    if (!self)
        co_return;
    // Spawned instead of awaited, since no later step depends on the suggestions.
    spawn(self->loadSuggestions());
}

QCoro::Task<void> PublishPortfolioEditController::pullInfoData() {
    const QPointer<PublishPortfolioEditController> self(this);
    auto pending1 = dynamicApi().getDynamicDetail(_proId);
    std::optional<DynamicListModel> work = co_await std::move(pending1);
    if (!self)
        co_return;
    // Loading ends whether or not a work came back. After a failed request _loading and _loaded
    // are both false, which tells a failure from a load still running.
    self->_loading = false;
    if (work)
        self->takeWork(*work);
    self->update();
}

void PublishPortfolioEditController::takeWork(const DynamicListModel& work) {
    if (work.DynamicOCs) {
        _ocList = *work.DynamicOCs;
        _ocSectionOpen = true;
    }
    // Only "0" leaves _gid as it was; a missing AttrId is read as an empty string and does replace
    // it.
    if (const QString attr = work.AttrId.value_or(QString()); attr != QLatin1String("0"))
        _gid = attr;
    // The schedule as loaded goes back unchanged; a title the pattern cannot read is shown as
    // it came, and the rest of the work loads all the same.
    if (!ValueUtil::isEmptyString(work.PubTimeTitle)) {
        _pubtime = ValueUtil::shownText(work.PubTime);
        _pubTimeText = publish_rules::releaseLabel(*work.PubTimeTitle).value_or(*work.PubTimeTitle);
    }
    if (work.Tippings && !work.Tippings->isEmpty()) {
        // The form holds a single tier, so just the first entry is taken, and the switch is on
        // only if that entry has a TipId.
        _tipping = work.Tippings->first();
        _isTipping = !ValueUtil::isEmptyString(_tipping->TipId);
    }
    _goodsTitle = ValueUtil::shownText(work.GoodsTitle);
    _title = ValueUtil::shownText(work.Name_cn);
    _description = ValueUtil::shownText(work.BriefDescription_cn);
    // A work without a view type is treated as "1", the value the visibility page ticks for
    // "公开可见".
    _viewType = work.ViewType.value_or(QStringLiteral("1"));
    _openDown = work.openDown.value_or(QStringLiteral("0"));
    if (work.member_group_id)
        _groupId = *work.member_group_id;
    // Cleared first so that loading the work again does not list its tags twice.
    _tags.clear();
    if (work.talks)
        for (const TopicNameEntity& t : *work.talks)
            _tags.append(ValueUtil::shownText(t.talkName));
    QList<std::pair<quint64, QString>> pictures;
    if (work.vpic)
        for (const VpicEntity& v : *work.vpic) {
            const QString shown = imageUrl(ValueUtil::shownText(v.vpic));
            UploadedPaths paths;
            paths.shownUrl = shown;
            paths.thumbPath = storedImagePath(ValueUtil::shownText(v.vpic));
            paths.originalPath = storedImagePath(ValueUtil::shownText(v.uri));
            // The id from addDone travels with the address, so the bytes fetched later are matched
            // by id and not by position in the strip.
            pictures.append({images()->addDone(paths, 0, false), shown});
        }
    _loaded = true;
    spawn(fetchDetails(QPointer<PublishPortfolioEditController>(this), pictures));
}

QCoro::Task<void> PublishPortfolioEditController::fetchDetails(QPointer<PublishPortfolioEditController> self,
                                                               QList<std::pair<quint64, QString>> pictures) {
    // One after the other; a picture that cannot be fetched is still shown and sent by its paths,
    // and the editor gets no bytes for it.
    for (const auto& [id, url] : pictures) {
        auto pending2 = ImageUtil::convertNetworkImageToUint8List(url);
        const QByteArray bytes = co_await std::move(pending2);
        if (!self)
            co_return;
        self->images()->setDetailBytes(id, bytes);
    }
}

// ProId ties the saved form to the loaded work; without it the parameters added here would not say
// which work is meant.
void PublishPortfolioEditController::addOwnFields(QVariantMap& params) const {
    params.insert(QStringLiteral("aites"), _aites);
    params.insert(QStringLiteral("ProId"), _proId);
}

} // namespace kavri

#include "moc_publish_portfolio_edit_controller.cpp"
