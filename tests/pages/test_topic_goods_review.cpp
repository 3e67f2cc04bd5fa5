// Goods linked to a super topic against the local service: a seller's application and the owner's
// decisions one at a time and several at once; and the OC stories its manager removes.
#include "kavri_app/component/logic/oc_story_logic.h"
#include "kavri_app/component/widgets/activity_widgets.h"
#include "kavri_app/component/widgets/animated_controls.h"
#include "kavri_app/pages/home/topic/goods/topic_goods_view.h"
#include "kavri_app/pages/home/topic/story/management_story.h"
#include "kavri_app/service/api_service.h"
#include "kavri_app/theme/topic_manage_style.h"
#include "pages/topic_manage_fixture.h"
#include "support/await.h"

#include <QLineEdit>
#include <QMouseEvent>

using namespace kavri;
using kavri::testing::await;
using kavri::testing::waitUntil;

namespace {

// Tests how goods and stories of a topic are chosen, decided and removed, from the row that is
// tapped to the command the service receives. The page logic keeps the choice as ids in the order
// they were picked, apart from the paged list on show, so a choice can outlast a mode change or a
// search. A successful decision or removal sends those ids, drops them from the choice and tells
// the rest of the app by an event; a failed one leaves the choice alone. The number of waiting
// applications is read from the service, not from the page.
class TopicGoods : public kavri::testing::TopicManageFixture {
protected:
    TopicProductReviewView* openReview(const QString& tid) {
        auto* page =
            openRoute<TopicProductReviewView>("/topic/productReview", PageName::TopicProductReviewView,
                                              BindingName::TopicProductReviewBinding, {{"id", tid}});
        EXPECT_TRUE(waitUntil([page] {
            // The list's logic can still be null just after opening, so it is tested before its
            // data is read.
            ProductLogic* l = page->logic()->list();
            return l && !l->pagingState().dataList.isEmpty();
        }));
        settle();
        return page;
    }
    // These are the ids of the applications, which a decision sends, and not the ids of the goods
    // behind them.
    static QStringList listed(ProductLogic* l) {
        QStringList out;
        for (const MarketGoods& g : l->pagingState().dataList)
            out << g.Tgid.value_or(QString());
        return out;
    }
    // A widget without a cursor of its own reports its parent's, so the attribute shows that the
    // hand was set on this very widget.
    static bool pointing(const QWidget* w) {
        return w->testAttribute(Qt::WA_SetCursor) && w->cursor().shape() == Qt::PointingHandCursor;
    }
    // The move is sent straight to the widget with no button held, so the test does not depend on
    // where the real pointer is.
    static void hover(QWidget* w, QPoint at) {
        QMouseEvent move(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(w, &move);
    }
    // Asks the topic's header anew on each call, so the number shows what the service has stored.
    // It comes back as text.
    QString waiting(const QString& tid) {
        return await(ApiService::instance().call<QVariant>("TALKHEADER", {{"id", tid}}))
            ->toMap()
            .value("totalGoodsAudit")
            .toString();
    }
};

// The second argument picks the limit: 14 characters fit without it and 11 with it. One more and
// the title is cut two below the limit, to 13 or 10, before the dots, so a title of 15 shows 13
// characters and "...".
TEST(TopicGoodsRows, TitlesCutByPage) {
    MarketGoods g;
    g.Title = QString(14, QChar(u'商'));
    EXPECT_EQ(TopicGoodsCard::shownTitle(g, false), g.Title.value());
    g.Title = QString(15, QChar(u'商'));
    EXPECT_EQ(TopicGoodsCard::shownTitle(g, false), QString(13, QChar(u'商')) + "...");
    g.Title = QString(11, QChar(u'商'));
    EXPECT_EQ(TopicGoodsCard::shownTitle(g, true), g.Title.value());
    g.Title = QString(12, QChar(u'商'));
    EXPECT_EQ(TopicGoodsCard::shownTitle(g, true), QString(10, QChar(u'商')) + "...");
}

TEST_F(TopicGoods, AnApplicationSendsTheChoiceInItsOrder) {
    auto* page =
        openRoute<TopicRelatedProductView>("/topic/relatedProduct", PageName::TopicRelatedProductView,
                                           BindingName::TopicRelatedProductBinding, {{"id", "302"}});
    TopicRelatedProductLogic* l = page->logic();
    ASSERT_TRUE(waitUntil([&] { return l->loads() > 0; }));
    settle();
    // The five rows of the page follow the order of this list, which is what lets the taps below
    // go by position.
    ASSERT_EQ(l->goods().size(), 5);
    EXPECT_EQ(page->rows().size(), 5);
    // Nothing chosen: sent as it stands, and the server asks for a choice.
    EXPECT_FALSE(await(l->addTopicGoods()));
    EXPECT_EQ(lastSent("ADDTIPICGOODS").value("gids"), "");
    EXPECT_EQ(opened.backs, 0);
    // Row 2 is tapped before row 0 on purpose: the ids must come out as 5203, 5201, in the order
    // of choosing and not of the list.
    page->rows().at(2)->tap("row");
    page->rows().at(0)->tap("row");
    page->rows().at(1)->tap("row");
    page->rows().at(1)->tap("row"); // twice: as it was
    EXPECT_EQ(l->chosenIds(), (QStringList{"5203", "5201"}));
    shot(page, "topic_related_product");
    ASSERT_TRUE(await(l->addTopicGoods()));
    EXPECT_EQ(lastSent("ADDTIPICGOODS").value("gids"), "5203,5201");
    EXPECT_TRUE(toasted("申请成功!请耐心等待系统通知"));
    EXPECT_EQ(opened.backs, 1);
    // The owner sees them waiting.
    EXPECT_EQ(waiting("302"), "13");
}

TEST_F(TopicGoods, OneDecisionSendsItsApplicationAndReloads) {
    EXPECT_EQ(waiting("302"), "11");
    TopicProductReviewView* page = openReview("302");
    TopicProductReviewLogic* l = page->logic();
    ProductLogic* list = l->list();
    // Eleven applications are waiting but a page holds ten, so the list is not the place to count
    // them.
    EXPECT_EQ(list->pagingState().dataList.size(), 10);
    EXPECT_EQ(lastSent("TIPICAPPLYGOODS").value("tid"), "302");
    EXPECT_FALSE(page->bottomBar()->isVisibleTo(page));
    shot(page, "topic_product_review");
    // Kept to show later that the decision caused a further request for the list.
    const int loads = int(service.requestsFor("TIPICAPPLYGOODS").size());
    TopicGoodsCard* first = page->findChildren<TopicGoodsCard*>().value(0);
    ASSERT_NE(first, nullptr);
    // In normal mode the card opens and chooses nothing, and does not look as if it did: it lays
    // no row of its own, and the pointing hand shows over its two decisions only.
    EXPECT_FALSE(first->tap("row"));
    EXPECT_FALSE(pointing(first));
    hover(first, QPoint(4, 4));
    EXPECT_FALSE(pointing(first));
    // The point is worked out from the card's right margin and a height of 29, so it depends on
    // the card's layout: if "通过" moves, this point has to move with it.
    hover(first, QPoint(first->width() - topic_manage_style::sideMargin - 28, 12 + 4 + 13));
    EXPECT_TRUE(pointing(first)) << "over \"通过\"";
    // Moving off the button has to take the hand away again, not just leave it as it was.
    hover(first, QPoint(first->width() / 2, first->height() - 10));
    EXPECT_FALSE(pointing(first));
    EXPECT_TRUE(l->chosenIds().isEmpty());
    ASSERT_TRUE(first->tap("pass"));
    ASSERT_TRUE(waitUntil([&] { return toasted("操作成功"); }));
    const QVariantMap sent = lastSent("TIPICAUTHGOODS");
    EXPECT_EQ(sent.value("ids"), "401");
    // "2" is the state sent for passing an application.
    EXPECT_EQ(sent.value("tState"), "2");
    // The decided goods leaves with the reload's answer, which lands a while after the service
    // notes the reload (long on a loaded machine).
    ASSERT_TRUE(waitUntil([&] { return !list->isLoading() && !listed(list).contains("401"); }));
    EXPECT_GT(int(service.requestsFor("TIPICAPPLYGOODS").size()), loads);
    settle();
    EXPECT_TRUE(heardEvent(EventKind::productReview, "0", "302"));
    // One of the eleven waiting applications is decided, which leaves ten.
    EXPECT_EQ(waiting("302"), "10");
    // The passed goods joins the topic's goods.
    const std::optional<QVariant> goods =
        await(ApiService::instance().call<QVariant>("ALLGOODS", {{"tid", "302"}, {"page_count", 50}}));
    QStringList ids;
    for (const QVariant& g : goods->toMap().value("list").toList())
        ids << g.toMap().value("id").toString();
    // The goods has an id of its own, 6014, different from 401, the id of the application that
    // brought it in.
    EXPECT_TRUE(ids.contains("6014"));
}

TEST_F(TopicGoods, TheChoiceOutlivesTheModeAndNeverDecidesTwice) {
    TopicProductReviewView* page = openReview("302");
    TopicProductReviewLogic* l = page->logic();
    // Nothing chosen still asks, with "ids" empty.
    l->setMulti();
    // An empty choice is not stopped on the page: the request goes out and the answer is what
    // makes it false.
    EXPECT_FALSE(await(l->topicAuthGoods(TopicProductReviewLogic::pass)));
    EXPECT_EQ(lastSent("TIPICAUTHGOODS").value("ids"), "");

    l->toggle("403");
    l->toggle("402");
    l->toggle("404");
    // The second toggle takes 404 out again, and the order of the other two stays as chosen.
    l->toggle("404");
    EXPECT_EQ(l->chosenIds(), (QStringList{"403", "402"}));
    EXPECT_TRUE(page->bottomBar()->isVisibleTo(page));
    EXPECT_EQ(page->modeButton()->text(), "退出多选");
    // Leaving the mode changes the button but must not clear the choice; coming back finds the
    // same two ids in the same order.
    l->setMulti();
    EXPECT_EQ(page->modeButton()->text(), "多选");
    l->setMulti();
    EXPECT_EQ(l->chosenIds(), (QStringList{"403", "402"}));
    settle();
    shot(page, "topic_product_review_multi");
    // Choosing, a whole card answers a press.
    for (TopicGoodsCard* card : page->findChildren<TopicGoodsCard*>()) {
        // Cards that are not shown are passed over, since the list may hold some that are not in
        // use.
        if (card->isVisibleTo(page)) {
            EXPECT_TRUE(pointing(card) && card->regionNames().contains("row"));
        }
    }

    // One of the chosen is decided on its own: it leaves the choice.
    ASSERT_TRUE(await(l->signAuth("403", TopicProductReviewLogic::refuse)));
    // If 403 stayed in the choice, the joint decision below would send it a second time.
    EXPECT_EQ(l->chosenIds(), QStringList{"402"});
    ASSERT_TRUE(await(l->topicAuthGoods(TopicProductReviewLogic::pass)));
    EXPECT_EQ(lastSent("TIPICAUTHGOODS").value("ids"), "402");
    EXPECT_TRUE(l->chosenIds().isEmpty());
    // The page stays in the choosing mode after a joint decision, so the next goods can be picked
    // at once.
    EXPECT_TRUE(l->isMulti());
    // Two of the eleven were decided, one refused and one passed, so nine are left: a refusal also
    // ends the waiting.
    EXPECT_EQ(waiting("302"), "9");
}

TEST_F(TopicGoods, AFailedDecisionKeepsTheChoice) {
    TopicProductReviewView* page = openReview("302");
    TopicProductReviewLogic* l = page->logic();
    l->setMulti();
    l->toggle("405");
    // The service is made to answer with a failure, which must leave the choice for another try
    // and raise no event.
    service.fault({{"command", "TIPICAUTHGOODS"}, {"body", R"({"Result":-1,"Message":"失败"})"}});
    EXPECT_FALSE(await(l->topicAuthGoods(TopicProductReviewLogic::pass)));
    EXPECT_EQ(l->chosenIds(), QStringList{"405"});
    EXPECT_FALSE(heardEvent(EventKind::productReview, "0", "302"));
}

// ---- OC stories

class TopicStories : public kavri::testing::TopicManageFixture {};

TEST_F(TopicStories, ChosenStoriesGoInTheirOrderAlsoWhenASearchHidesThem) {
    auto* page = openRoute<ManagementStoryView>("/topic/storyManagement", PageName::ManagementStoryView,
                                                BindingName::ManagementStoryBinding, {{"ocID", "700"}});
    ManagementStoryLogic* l = page->logic();
    OCStoryLogic* list = l->list();
    ASSERT_NE(list, nullptr);
    // A full first page of ten shows that the list has loaded before anything is chosen.
    ASSERT_TRUE(waitUntil([&] { return list->pagingState().dataList.size() == 10; }));
    EXPECT_EQ(lastSent("OCTAGSTORYMANAGE").value("ocid"), "700");
    shot(page, "topic_story_management");
    // The ids are toggled out of their numeric order, and 4401 twice, so that it ends up not
    // chosen and can serve as the story that must survive.
    l->toggle("4392");
    l->toggle("4390");
    l->toggle("4401");
    l->toggle("4401");
    l->toggle("4391");
    // A search that hides one of them: it stays chosen.
    page->search()->field()->setText("雨夜");
    // Emitting the field's signal stands for pressing Enter, which is what starts the search.
    Q_EMIT page->search()->field()->returnPressed();
    ASSERT_TRUE(waitUntil([&] { return lastSent("OCTAGSTORYMANAGE").value("keyword") == "雨夜"; }));
    // The request is logged before its answer arrives, so the list is watched as well. It must not
    // be empty, because none_of is also true for an empty list, which would end the wait in the
    // middle of a reload.
    ASSERT_TRUE(waitUntil([&] {
        const auto& shown = list->pagingState().dataList;
        return !shown.isEmpty() &&
               std::none_of(shown.begin(), shown.end(), [](const OcStoryModel& s) { return s.id == "4390"; });
    }));
    EXPECT_EQ(l->selection(), (QStringList{"4392", "4390", "4391"}));
    ASSERT_TRUE(await(l->ocStoryDelete()));
    // 4390 is sent although the search hides it: the removal goes by the choice, in the order of
    // choosing, and not by the rows on show.
    EXPECT_EQ(lastSent("OCSTORYDELETE").value("ids"), "4392,4390,4391");
    EXPECT_TRUE(toasted("删除成功"));
    EXPECT_TRUE(l->selection().isEmpty());
    settle();
    EXPECT_TRUE(heardEvent(EventKind::storyManagementDelete, "0", "700"));
    // The untouched story is still there, the deleted ones gone.
    page->search()->clear();
    // Clearing the search asks for the whole list again; until then a story could be missing
    // merely because it did not match.
    ASSERT_TRUE(waitUntil([&] { return lastSent("OCTAGSTORYMANAGE").value("keyword") == ""; }));
    ASSERT_TRUE(waitUntil([&] { return list->pagingState().dataList.size() == 10; }));
    QStringList ids;
    for (const OcStoryModel& s : list->pagingState().dataList)
        ids << s.id.value_or(QString());
    // 4401 was toggled on and off again, so finding it here proves that the second toggle really
    // took it out of the removal.
    EXPECT_TRUE(ids.contains("4401"));
    EXPECT_FALSE(ids.contains("4390"));
}

} // namespace
