// The collaborator application page against the local service: the reason sent as typed, the
// member's applications with their state chips.
#include "kavri_app/pages/home/topic/apply/topic_apply_collaborator.h"
#include "kavri_app/theme/topic_style.h"
#include "kavri_app/utils/value_util.h"
#include "pages/topic_pages_fixture.h"
#include "support/await.h"

#include <QLabel>
#include <QPlainTextEdit>

using namespace kavri;
using kavri::testing::await;
using kavri::testing::waitUntil;

namespace {

// Builds the application page through the page registry, drives it against the local service and
// reads the outcome from the request log, the toasts, the back count and the label texts. Each
// page test calls openApply first, which returns after the page's first load has been counted, so
// the labels can be read at once. The chip table runs apart from that and needs neither page nor
// service.
class TopicApply : public kavri::testing::TopicPagesFixture {
protected:
    TopicApplyCollaboratorView* openApply(const QString& id) {
        RouteInfo route;
        route.id = 800 + ++routeIds;
        route.name = "/topic/applyCollaborator";
        route.arguments = {{"id", id}};
        // The binding runs before the page is built and gets the same route, so both work from one
        // id and one set of arguments.
        PageRegistry::instance().binding(BindingName::TopicApplyCollaboratorBinding)(route);
        auto* page = qobject_cast<TopicApplyCollaboratorView*>(
            PageRegistry::instance().page(PageName::TopicApplyCollaboratorView)(route));
        EXPECT_NE(page, nullptr);
        pages.emplace_back(page);
        page->resize(420, 860);
        page->show();
        EXPECT_TRUE(waitUntil([page] { return page->logic()->loads() > 0; }));
        settle();
        return page;
    }
    static QStringList texts(QWidget* w) {
        QStringList out;
        for (QLabel* l : w->findChildren<QLabel*>())
            if (l->isVisibleTo(w))
                out << l->text();
        return out;
    }
};

TEST(TopicApplyChips, EachStateHasItsChip) {
    namespace ts = topic_style;
    // The text "null" is a state of its own here and must give the same chip as "3", not an empty
    // one.
    const struct {
        const char* state;
        const char* text;
        QColor fill;
    } rows[] = {{"1", "审核中", ts::reviewFill},
                {"2", "已成功", ts::acceptedFill},
                {"3", "未通过", ts::refusedFill},
                {"null", "未通过", ts::refusedFill}};
    for (const auto& r : rows) {
        EXPECT_EQ(applyStateChip(r.state).text, r.text) << r.state;
        EXPECT_EQ(applyStateChip(r.state).fill, r.fill) << r.state;
    }
}

TEST_F(TopicApply, AReasonIsSentAsTypedAndAnEmptyOneNever) {
    TopicApplyCollaboratorView* page = openApply("305");
    EXPECT_EQ(lastSent("APPLYCOLLABORATORPLANE").value("id"), "305");
    const QStringList shown = texts(page);
    EXPECT_TRUE(shown.contains("申请成为【水彩】协作者"));
    EXPECT_TRUE(shown.contains("未通过"));
    EXPECT_TRUE(shown.contains("已成功"));
    shot(page, "topic_apply_collaborator");

    page->submit();
    ASSERT_TRUE(waitUntil([this] { return toasted("请输入申请理由"); }));
    // The toast alone would not prove that nothing was sent, so the request log is checked as
    // well.
    EXPECT_TRUE(service.requestsFor("APPLYCOLLABORATORSAVE").isEmpty());

    // Three spaces count as a reason: the emptiness check does not trim, and the spaces reach the
    // service unchanged.
    page->reason()->setPlainText("   ");
    page->submit();
    ASSERT_TRUE(waitUntil([this] { return toasted("申请成功!"); }));
    EXPECT_EQ(lastSent("APPLYCOLLABORATORSAVE").value("remark"), "   ");
    EXPECT_EQ(lastSent("APPLYCOLLABORATORSAVE").value("id"), "305");
    EXPECT_EQ(opened.backs, 1);

    // The next opening shows the new application under review.
    await(page->logic()->applyCollaboratorPlane());
    settle();
    EXPECT_TRUE(texts(page).contains("审核中"));
}

TEST_F(TopicApply, ARefusedApplicationKeepsTheReason) {
    TopicApplyCollaboratorView* page = openApply("300"); // the demo member runs 300
    page->reason()->setPlainText("想帮忙");
    page->submit();
    // The refusal is told, and it has come back before the test ends: an answer still on its way
    // would show its toast in the next test.
    ASSERT_TRUE(waitUntil([this] { return toasted("你已是该话题的团队成员"); }));
    settle();
    EXPECT_FALSE(toasted("申请成功!"));
    // The typed text and the back count of 0 together show that the member can correct the reason
    // and submit again on the same page.
    EXPECT_EQ(page->reason()->toPlainText(), "想帮忙");
    EXPECT_EQ(opened.backs, 0);
}

} // namespace
