#pragma once
// The local service's accounts as signed in. The demo account: the profile its sign-in leaves (session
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
    ZorvConfig::setProfile(member);
    ZorvConfig::setIsLogin(true);
}

// 星野工作室 (member 20017, session "seller-session-20017") as signed in: the seller of the demo
// account's purchases, whose shelf holds the goods the demo account buys.
inline void signInSellerMember(bool withName = false) {
    LocalMemberEntity member;
    member.token = QStringLiteral("seller-session-20017");
    member.uid = QStringLiteral("20017");
    if (withName)
        member.name = QStringLiteral("星野工作室");
    ZorvConfig::setProfile(member);
    ZorvConfig::setIsLogin(true);
}

} // namespace kavri::testing
