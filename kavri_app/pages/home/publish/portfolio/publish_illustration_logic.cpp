/*
 * Seeds a new artwork's form with the route's tag, if there is one, then fetches folders, history
 * and suggestions strictly one after another.
 */
#include "kavri_app/pages/home/publish/portfolio/publish_illustration_logic.h"

#include "kavri_app/framework/core/errors.h"

namespace kavri {

PublishIllustrationLogic::PublishIllustrationLogic(QString firstTag) : _firstTag(std::move(firstTag)) {}

void PublishIllustrationLogic::onInit() {
    if (!_firstTag.isEmpty())
        _tags.append(_firstTag);
    spawn(start(QPointer<PublishIllustrationLogic>(this)));
}

// The logic can be destroyed during a wait, so self is tested before it is used again.
QCoro::Task<void> PublishIllustrationLogic::start(QPointer<PublishIllustrationLogic> self) {
    co_await self->loadFolders();
    if (!self)
        co_return;
    co_await self->loadHistory();
    if (!self)
        co_return;
    co_await self->loadSuggestions();
}

void PublishIllustrationLogic::addOwnFields(QVariantMap& params) const {
    params.insert(QStringLiteral("Edit"), 2);
}

void PublishPortfolioController::setTab(int index) {
    _tabIndex = index;
    update();
}

} // namespace kavri

#include "moc_publish_illustration_logic.cpp"
