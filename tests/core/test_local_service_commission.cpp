// A commission through both sides of the local service: 星野工作室 (20017) publishes a plan,
// the demo account applies, is chosen and paid from 星野工作室's wallet, hands in every
// milestone, and is paid for each one the owner accepts; a second plan ends early on an agreed
// application with a refund; both sides review each other. Each step shows on both sides: the
// order in each member's lists, the notices, both wallets and both balance logs.
#include "core/service_session.h"

using namespace kavri;
using namespace kavri::testing;

namespace {

// What the painter earns of a fee: 5 % goes to the platform as the service fee, half a fen up.
qint64 afterServiceFee(qint64 fen) {
    return fen - (fen * 5 + 50) / 100;
}

class ServiceCommission : public ServiceSession {
protected:
    void SetUp() override {
        ServiceSession::SetUp();
        owner = signIn("13800000017");
        ASSERT_FALSE(owner.isEmpty());
    }

    qint64 balanceOf(const QString& session) {
        return amountFen(data(session, "INCOMEWALLET").toMap().value("AmountCan").toString());
    }
    qint64 logSumOf(const QString& session) {
        qint64 sum = 0;
        for (const QVariant& row : everyRow(session, "INCOMETRANSACTIONS"))
            sum += amountFen(row.toMap().value("info").toString());
        return sum;
    }
    // 星野工作室 publishes a plan of three milestones; its id.
    QString publish(const QString& title) {
        data(owner, "SAVEPLAN",
             {{"id", ""},
              {"GroupId", "Normal"},
              {"Title", title},
              {"Description", "需要一张头像，风格清新。"},
              {"Cate", "头像"},
              {"AmountMin", "100"},
              {"AmountMax", "300"},
              {"Usage", "Personal"},
              {"IsOpen", "1"},
              {"PreEndTime", "2027-3-1"},
              {"Images", QVariantList{QVariantMap{{"Proid", ""}, {"Path", "upload/ref.png"}}}},
              {"Nodes", QVariantList{QVariantMap{{"Name", "草稿"}, {"Pre", "30"}},
                                     QVariantMap{{"Name", "线稿"}, {"Pre", "60"}},
                                     QVariantMap{{"Name", "成稿"}, {"Pre", "100"}}}},
              {"ocids", ""}});
        for (const QVariant& v : everyRow(owner, "MINEPLANS", {{"state", "APPLING"}}))
            if (v.toMap().value("Title") == title)
                return v.toMap().value("id").toString();
        ADD_FAILURE() << "the plan is not among its publisher's";
        return {};
    }
    // The demo account applies for 200 yuan in 7 days; 星野工作室 chooses it and pays the whole fee.
    QString applyChooseAndPay(const QString& pid) {
        data(kDemoSession, "APPLYPLAN",
             {{"pid", pid},
              {"Amount", "200"},
              {"Days", "7"},
              {"BeginTime", "2027-1-5"},
              {"Images", QVariantList{}}});
        const QVariantList applicants = everyRow(owner, "MINEPLANENLIST", {{"id", pid}});
        EXPECT_EQ(applicants.size(), 1);
        const QString eid = applicants.value(0).toMap().value("id").toString();
        EXPECT_EQ(data(owner, "CHOOSEPLAN", {{"id", eid}}).toMap().value("Amount"), "200.00");
        const QVariantMap made = data(owner, "DOPAYPLAN", {{"id", eid}, {"nid", "0"}}).toMap();
        EXPECT_EQ(made.value("TotalPay"), "200.00");
        data(owner, "DOPAY", {{"BookNumber", made.value("BookNumber")}});
        return eid;
    }
    QVariantMap order(const QString& session, const QString& pid) {
        return data(session, "PLANORDERDETAIL", {{"id", pid}}).toMap();
    }
    QVariantMap currentNode(const QString& pid) {
        for (const QVariant& n : order(kDemoSession, pid).value("Nodes").toList())
            if (n.toMap().value("IsCurrent") == "1")
                return n.toMap();
        return {};
    }
    bool listed(const QString& session, const QString& command, const QString& state, const QString& key,
                const QString& id) {
        for (const QVariant& v : everyRow(session, command, {{"state", state}}))
            if (v.toMap().value(key) == id)
                return true;
        return false;
    }
    bool noticed(const QString& session, const QString& pid) {
        for (const QVariant& v : everyRow(session, "SYSNOTICE"))
            if (v.toMap().value("GroupId") == "mbPlan" && v.toMap().value("ProId") == pid)
                return true;
        return false;
    }
    // The newest notice of this title about the order; empty when there is none.
    QVariantMap orderNotice(const QString& session, const QString& pid, const QString& title) {
        for (const QVariant& v : everyRow(session, "SYSNOTICE"))
            if (v.toMap().value("ProId") == pid && v.toMap().value("Name_cn") == title)
                return v.toMap();
        return {};
    }
    // A notice about the order opens the order page (with its actions), not the plan's.
    void expectLinksTheOrder(const QString& session, const QString& pid, const QString& title) {
        const QVariantMap n = orderNotice(session, pid, title);
        EXPECT_EQ(n.value("GroupId"), "mbPlan") << title.toStdString();
        EXPECT_EQ(n.value("upType"), "1") << title.toStdString();
        EXPECT_EQ(n.value("toUrl"), "/plan/order/detail?id=" + pid) << title.toStdString();
    }

    QString owner;
};

TEST_F(ServiceCommission, APlanIsWorkedThroughToItsEndAndThePainterIsPaidForEachMilestone) {
    const qint64 ownerStart = balanceOf(owner), painterStart = balanceOf(kDemoSession);
    const QString pid = publish("星野的头像企划");
    ASSERT_FALSE(pid.isEmpty());
    EXPECT_TRUE(listed(kDemoSession, "PLANSQUARE", "", "id", pid)) << "the square shows it";
    const QString eid = applyChooseAndPay(pid);

    // Both sides have the order in progress, and the painter is told it was chosen.
    EXPECT_TRUE(listed(owner, "MINEPLANS", "PENDING", "id", pid));
    EXPECT_TRUE(listed(kDemoSession, "MINEENLIST", "PENDING", "Pid", pid));
    EXPECT_TRUE(noticed(kDemoSession, pid));
    expectLinksTheOrder(kDemoSession, pid, "企划已选定");
    EXPECT_EQ(order(owner, pid).value("State"), "PENDING");
    EXPECT_EQ(order(kDemoSession, pid).value("EnlistPayAmount"), "200.00");
    EXPECT_EQ(balanceOf(owner), ownerStart - 20000);
    EXPECT_EQ(balanceOf(kDemoSession), painterStart) << "the fee is held until a milestone is accepted";

    // Every milestone handed in and accepted pays its share, less the platform's service fee.
    qint64 earned = 0, paidOn = 0;
    for (const char* milestone : {"草稿", "线稿", "成稿"}) {
        SCOPED_TRACE(milestone);
        const QVariantMap node = currentNode(pid);
        ASSERT_EQ(node.value("Name"), milestone);
        data(kDemoSession, "UPLOADNODEIMAGES",
             {{"pid", pid}, {"id", node.value("id")}, {"images", QVariantList{"upload/work.png"}}});
        EXPECT_TRUE(noticed(owner, pid)) << "the owner is told the work came";
        expectLinksTheOrder(owner, pid, "画师已交稿");
        bool seen = false;
        for (const QVariant& n : order(owner, pid).value("Nodes").toList())
            seen = seen || (n.toMap().value("id") == node.value("id") && n.toMap().value("IsUpload") == "1");
        EXPECT_TRUE(seen);
        data(owner, "CONFIRMNODEIMAGES", {{"pid", pid}, {"id", node.value("id")}});
        paidOn += amountFen(node.value("Amount").toString());
        earned += afterServiceFee(amountFen(node.value("Amount").toString()));
        EXPECT_EQ(balanceOf(kDemoSession), painterStart + earned);
        expectLinksTheOrder(kDemoSession, pid, "稿件已确认");
    }
    EXPECT_EQ(paidOn, 20000);
    EXPECT_EQ(earned, 19000) << "实际收入 ¥190.00 (服务费 5%)";
    EXPECT_EQ(order(kDemoSession, pid).value("State"), "FINISH");
    EXPECT_TRUE(listed(owner, "MINEPLANS", "FINISH", "id", pid));
    EXPECT_TRUE(listed(kDemoSession, "MINEENLIST", "FINISH", "Pid", pid));
    for (const QString& s : {owner, kDemoSession})
        EXPECT_EQ(logSumOf(s), balanceOf(s));

    // Each side reviews the other once.
    data(owner, "REVIEWPLAN", {{"id", pid}, {"star", "5"}, {"content", "画得很好"}});
    data(kDemoSession, "REVIEWPLAN", {{"id", pid}, {"star", "4.5"}, {"content", "需求清楚"}});
    EXPECT_NE(
        ask(owner, "REVIEWPLAN", {{"id", pid}, {"star", "5"}, {"content", "再评"}}).value("Result").toInt(),
        1);
    for (const QString& s : {owner, kDemoSession}) {
        const QVariantMap o = order(s, pid);
        EXPECT_EQ(o.value("IsReview"), "1");
        EXPECT_EQ(o.value("IsEnlistReview"), "1");
        EXPECT_EQ(data(s, "PLANREVIEWS", {{"id", pid}}).toList().size(), 2);
    }
    (void)eid;
}

TEST_F(ServiceCommission, AnAgreedEndRefundsTheOwnerAndPaysThePainterTheRest) {
    const QString pid = publish("星野的第二个企划");
    applyChooseAndPay(pid);
    const qint64 ownerPaid = balanceOf(owner), painterBefore = balanceOf(kDemoSession);
    const QVariantMap node = currentNode(pid);
    data(kDemoSession, "UPLOADNODEIMAGES",
         {{"pid", pid}, {"id", node.value("id")}, {"images", QVariantList{"upload/draft.png"}}});
    data(owner, "CONFIRMNODEIMAGES", {{"pid", pid}, {"id", node.value("id")}});
    const qint64 draft = amountFen(node.value("Amount").toString());
    EXPECT_EQ(balanceOf(kDemoSession), painterBefore + afterServiceFee(draft));

    // What the accepted draft paid cannot be asked back; the owner asks for ¥100 and the painter agrees.
    EXPECT_EQ(ask(owner, "APPLYENDORDER",
                  {{"id", pid},
                   {"reson", "需求变更"},
                   {"remark", "不需要了"},
                   {"refundAmount", "200.00"},
                   {"images", QVariantList{}}})
                  .value("Message"),
              "退款金额不能超过未结算的¥" + QString::number((20000 - draft) / 100) + ".00");
    data(owner, "APPLYENDORDER",
         {{"id", pid},
          {"reson", "需求变更"},
          {"remark", "不需要后续了"},
          {"refundAmount", "100.00"},
          {"images", QVariantList{}}});
    const QVariantList ends = order(kDemoSession, pid).value("EndsApply").toList();
    ASSERT_EQ(ends.size(), 1);
    data(kDemoSession, "AGREEENDORDER", {{"id", ends[0].toMap().value("id")}});
    EXPECT_EQ(order(owner, pid).value("State"), "REFUNDCANCEL");
    EXPECT_EQ(balanceOf(owner), ownerPaid + 10000);
    EXPECT_EQ(balanceOf(kDemoSession),
              painterBefore + afterServiceFee(draft) + afterServiceFee(20000 - 10000 - draft))
        << "the rest of the fee";
    for (const QString& s : {owner, kDemoSession})
        EXPECT_EQ(logSumOf(s), balanceOf(s));
}

// A refused request leaves the order's pending lists, so its asker is told: by a notice that opens
// the order and by a line in the order's progress under the node the order is at. The other side
// is told of each request by a notice that opens the order too.
TEST_F(ServiceCommission, ARefusedRequestIsToldToItsAskerAndRecordedInTheProgress) {
    const QString pid = publish("星野的第三个企划");
    applyChooseAndPay(pid);
    const QString node = currentNode(pid).value("id").toString();
    const QVariantMap ending{
        {"reson", "双方协商终止"}, {"remark", "想法变了"}, {"refundAmount", ""}, {"images", QVariantList{}}};
    struct Case {
        const char* apply;
        QVariantMap params;
        const char* list;
        const char* reject;
        bool ownerAsks;
        const char* notice;
        const char* line;
    } cases[] = {
        {"APPLYENDORDER", ending, "EndsApply", "REJECTENDORDER", false, "终止申请被拒绝",
         "买家拒绝了终止企划申请"},
        {"APPLYENDORDER", ending, "EndsApply", "REJECTENDORDER", true, "终止申请被拒绝",
         "画师拒绝了终止企划申请"},
        {"APPLYDAYSORDER",
         {{"EndTime", "2027-4-1"}},
         "DaysApply",
         "REJECTDAYSORDER",
         true,
         "截稿日期修改被拒绝",
         "画师拒绝了修改截稿日期申请"},
        {"APPLYAMOUNTORDER",
         {{"Amount", "250"}},
         "AmountsApply",
         "REJECTAMOUNTORDER",
         false,
         "稿酬调整被拒绝",
         "买家拒绝了稿酬调整申请"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.line);
        const QString asker = k.ownerAsks ? owner : kDemoSession;
        const QString answerer = k.ownerAsks ? kDemoSession : owner;
        QVariantMap params = k.params;
        params.insert("id", pid);
        ASSERT_EQ(ask(asker, k.apply, params).value("Result").toInt(), 1);
        if (QString::fromUtf8(k.list) == "EndsApply")
            expectLinksTheOrder(answerer, pid, "终止申请");
        const QVariantList requests = order(answerer, pid).value(k.list).toList();
        ASSERT_FALSE(requests.isEmpty());
        const qsizetype answererHas = everyRow(answerer, "SYSNOTICE").size();
        ASSERT_EQ(
            ask(answerer, k.reject, {{"id", requests.last().toMap().value("id")}}).value("Result").toInt(),
            1);
        EXPECT_EQ(everyRow(answerer, "SYSNOTICE").size(), answererHas) << "the refusing side is not told";
        const QVariantMap told = everyRow(asker, "SYSNOTICE").value(0).toMap();
        EXPECT_EQ(told.value("Name_cn"), k.notice) << "the asker's newest notice";
        expectLinksTheOrder(asker, pid, k.notice);
        QString last;
        for (const QVariant& e : order(asker, pid).value("NodeLogs").toList())
            if (const QVariantList logs = e.toMap().value("Logs").toList();
                e.toMap().value("id") == node && !logs.isEmpty())
                last = logs.last().toMap().value("Remark").toString();
        EXPECT_EQ(last, k.line) << "the progress of the node the order is at";
        EXPECT_EQ(order(asker, pid).value("State"), "PENDING");
    }
}

// An invitation 星野工作室 addresses to the demo account reaches it as a notice; accepted and paid,
// the commission is among the demo account's applications in progress.
TEST_F(ServiceCommission, AnAcceptedInvitationIsACommissionInProgress) {
    data(owner, "SAVEPLAN",
         {{"id", ""},
          {"GroupId", "Targeted"},
          {"ToMemberId", "10001"},
          {"Title", "星野的定向企划"},
          {"Description", "想请你画一张立绘。"},
          {"Cate", "立绘"},
          {"AmountMin", "100"},
          {"AmountMax", "300"},
          {"Usage", "Personal"},
          {"IsOpen", "1"},
          {"PreEndTime", "2027-3-1"},
          {"Images", QVariantList{QVariantMap{{"Proid", ""}, {"Path", "upload/ref.png"}}}},
          {"Nodes", QVariantList{QVariantMap{{"Name", "草稿"}, {"Pre", "50"}},
                                 QVariantMap{{"Name", "成稿"}, {"Pre", "100"}}}},
          {"ocids", ""}});
    QString pid, invitation;
    for (const QVariant& v : everyRow(kDemoSession, "MINEINVITE", {{"state", "APPLING"}}))
        if (v.toMap().value("PTitle") == "星野的定向企划") {
            pid = v.toMap().value("Pid").toString();
            invitation = v.toMap().value("id").toString();
        }
    ASSERT_FALSE(pid.isEmpty()) << "the invitation is among the demo account's";
    EXPECT_GT(data(kDemoSession, "MSGFLAG").toMap().value("newNoticeNum").toInt(), 0) << "unread until read";
    EXPECT_TRUE(noticed(kDemoSession, pid));
    EXPECT_EQ(data(kDemoSession, "MSGFLAG").toMap().value("newNoticeNum").toInt(), 0);
    data(kDemoSession, "APPLYPLAN",
         {{"id", invitation},
          {"pid", pid},
          {"Amount", "150"},
          {"Days", "5"},
          {"BeginTime", "2027-1-5"},
          {"Images", QVariantList{}}});
    const QVariantMap made = data(owner, "DOPAYPLAN", {{"id", invitation}, {"nid", "0"}}).toMap();
    data(owner, "DOPAY", {{"BookNumber", made.value("BookNumber")}});
    EXPECT_TRUE(listed(kDemoSession, "MINEENLIST", "PENDING", "Pid", pid));
    EXPECT_EQ(order(kDemoSession, pid).value("State"), "PENDING");
}

} // namespace
