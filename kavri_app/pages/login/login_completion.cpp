/*
 * Turns a sign-in answer into the stored profile and opens the home page. The steps run in
 * sequence: the profile is saved, the two services are started, and only then is the page stack
 * replaced. The loading indicator is dismissed on both ways out.
 */
#include "kavri_app/pages/login/login_completion.h"

#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/utils/uni_links_service.h"
#include "kavri_app/utils/value_util.h"

namespace kavri {

QCoro::Task<bool> completeSignIn(std::optional<LoginEntity> answer) {
    if (!answer || ValueUtil::isEmptyString(answer->SessionId)) {
        feedback().dismissLoading();
        co_return false;
    }
    // The display fields kept across sign-ins come from the profile held before this one.
    const std::optional<LocalMemberEntity> before = ZorvConfig::profile();
    LocalMemberEntity profile;
    profile.token = answer->SessionId;
    profile.name = answer->FirstName;
    profile.uid = answer->Uid;
    profile.headImage = answer->Face;
    profile.Phone = answer->Phone;
    // Without an earlier profile these six fields keep the defaults of LocalMemberEntity.
    if (before) {
        profile.vipEndDay = before->vipEndDay;
        profile.vipSkinStyle = before->vipSkinStyle;
        profile.vipSkinColor = before->vipSkinColor;
        profile.vipCollectID = before->vipCollectID;
        profile.IsNotFollowGoods = before->IsNotFollowGoods;
        profile.isUsedVIPCollect = before->isUsedVIPCollect;
    }
    // Awaited first, so that the later steps and the home page find the new session already
    // stored.
    co_await ZorvConfig::saveProfile(profile);
    co_await ZorvConfig::initWX();
    UniLinksService::init();
    feedback().dismissLoading();
    navigation().offAllNamed(QStringLiteral("/home"));
    co_return true;
}

} // namespace kavri
