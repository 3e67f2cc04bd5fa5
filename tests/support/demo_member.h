#pragma once
// The local service's demo account as signed in: the profile its sign-in leaves (session
// "demo-session-0001", member 10001), with the member's name where a page shows it.
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/models/local_member_entity.h"

namespace kavri::testing {

inline void signInDemoMember(bool withName = false) {
    LocalMemberEntity member;
    member.token = QStringLiteral("demo-session-0001");
    member.uid = QStringLiteral("10001");
    if (withName)
        member.name = QStringLiteral("墨舟演示");
    ZorvConfig::profile = member;
    ZorvConfig::isLogin = true;
}

} // namespace kavri::testing
