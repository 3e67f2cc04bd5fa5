// The notification lists, the replies-and-mentions page, the official announcements and the
// address book: their rules as tables, and the pages against the local service (paging, read
// marks, counters over the event bus and the push socket, group changes kept by the service),
// rendered offscreen to build/test_output in both themes.
#include "../core/api_fakes.h"
#include "../uikit/theme_switch.h"
#include "kavri_app//component/dialogs/confirm_dialogs.h"
#include "kavri_app/component/list/refresh_view.h"
#include "kavri_app/component/list/virtual_list_view.h"
#include "kavri_app/component/title_bar.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/messages_card.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/json/json.h"
#include "kavri_app/pages/home/message/chat/chat_items.h"
#include "kavri_app/pages/home/message/contacts/address_book_view.h"
#include "kavri_app/pages/home/message/notices/notice_pages.h"
#include "kavri_app/route/content_embed.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/service/api_service_chat.h"
#include "kavri_app/utils/event_bus/event_bus_utils.h"
#include "kavri_app/utils/value_util.h"
#include "kavri_app/utils/websocket/web_socket_utils.h"
#include "support/await.h"
#include "support/demo_member.h"
#include "support/local_service_fixture.h"
#include "support/long_text_checks.h"
#include "support/paint_record.h"
#include "support/pictures_settled.h"

#include <QAbstractButton>
#include <QApplication>
#include <QNetworkReply>
#include <QPushButton>
#include <QScrollBar>

using namespace kavri;
using namespace kavri::testing;

namespace {

// A title and a command fall back separately. "atmine" has its own command but an empty title,
// while an unknown or empty type gets the empty title together with the command of "notemine", so
// an empty title does not tell an unknown type from a known one.
TEST(NoticeRules, TypesGiveTitlesAndCommands) {
    const struct {
        QString type, title, command;
    } cases[] = {
        {"likemine", "收到的赞", "UPMINELIST"},
        {"remine", "回复我的", "REVIEWMINELIST"},
        {"atmine", "", "ATMINELIST"},
        {"newFans", "新增关注", "MINEFENLISTS"},
        {"notemine", "系统通知", "SYSNOTICE"},
        {"other", "", "SYSNOTICE"},
        {"", "", "SYSNOTICE"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MessageListController::titleFor(c.type), c.title) << c.type.toStdString();
        EXPECT_EQ(MessageListController::commandFor(c.type), c.command) << c.type.toStdString();
    }
    // "1" alone opens the second tab here. An empty index and one past the last tab, such as "2",
    // both come out as tab 0, so a route without a usable index still opens a page.
    EXPECT_EQ(ReviewAndAtLogic::tabIndexFor(""), 0);
    EXPECT_EQ(ReviewAndAtLogic::tabIndexFor("0"), 0);
    EXPECT_EQ(ReviewAndAtLogic::tabIndexFor("1"), 1);
    EXPECT_EQ(ReviewAndAtLogic::tabIndexFor("2"), 0);
}

// A heading depends on the entry just before, not on whether the date was seen earlier: A, B, A
// gives three headings. The first entry has one even when it carries no date, and a second undated
// entry after it has none.
TEST(NoticeRules, ADateHeadingStartsWhereTheDateChanges) {
    const auto pushes = [](QStringList titles) {
        QList<OfficePushEntity> out;
        for (const QString& t : titles) {
            OfficePushEntity p;
            // "-" in the table leaves the field unset, which is a different input from an empty
            // title.
            if (t != "-")
                p.PubTimeTitle = t;
            out.append(p);
        }
        return out;
    };
    const struct {
        QStringList titles;
        QList<bool> headings;
    } cases[] = {
        {{"A", "A"}, {true, false}},
        {{"A", "B", "A"}, {true, true, true}},
        {{"-", "-", "A"}, {true, false, true}},
    };
    for (const auto& c : cases) {
        const auto list = pushes(c.titles);
        QList<bool> got;
        for (int i = 0; i < list.size(); ++i)
            got << OfficePushLogic::startsHeading(list, i);
        EXPECT_EQ(got, c.headings) << c.titles.join(',').toStdString();
    }
}

// The target is a gap between rows, counted while the moved row is still in the list. With three
// rows, 3 is the gap after the last one, so moving 0 to 3 puts "1" at the end. Moving down
// therefore lands one index below the target: 0 to 1 lands on 0 and changes nothing.
TEST(NoticeRules, SortingMovesARowCountingTheNewIndexBeforeTheRemoval) {
    const auto order = [](int from, int to) {
        QList<ContactGroup> groups;
        for (const char* id : {"1", "2", "3"}) {
            ContactGroup g;
            g.id = QString::fromLatin1(id);
            groups.append(g);
        }
        // The list is reordered in place, so the ids are read from the same `groups` afterwards.
        moveContactGroup(groups, from, to);
        QStringList ids;
        for (const auto& g : groups)
            ids << *g.id;
        return ids;
    };
    EXPECT_EQ(order(0, 3), QStringList({"2", "3", "1"}));
    EXPECT_EQ(order(2, 0), QStringList({"3", "1", "2"}));
    EXPECT_EQ(order(1, 1), QStringList({"1", "2", "3"}));
    EXPECT_EQ(order(0, 1), QStringList({"1", "2", "3"})); // before itself: no move
}

// Runs one page at a time against a local service, with feedback and navigation replaced by
// recorders and the event bus copied into `events`. What a page binds lives in the scope `kScope`,
// so a test that opens a second page closes the first one before it.
class NoticePages : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(service.isRunning());
        service.exportAddresses();
        service.reset();
        // The container gets references to members of this fixture, which is why TearDown removes
        // both again before the fixture is destroyed.
        di().putRef<Feedback>(&feedback);
        di().putRef<Navigation>(&navigation);
        kavri::testing::signInDemoMember();
        WebSocketUtils::instance().resetForTests();
        // An event is kept as its kind, a slash and its id, as in "messageListRefresh/10001". One
        // without an id still ends in the slash, so the tests look for "messageTopRefresh/".
        _events = EventBusUtils::instance().on(&_eventContext, [this](const EventbusEntity& e) {
            events << nameOf(e.kind) + QLatin1Char('/') + e.id();
        });
    }
    void TearDown() override {
        // The page goes before its scope, because it works with the controller or logic bound
        // there and must not outlive it.
        page.reset();
        di().releaseScope(kScope);
        // The handler writes to `events` through `this`, so it is cancelled before the socket is
        // closed and the shared state is put back.
        _events.cancel();
        WebSocketUtils::instance().closeSocket();
        WebSocketUtils::instance().resetForTests();
        // The theme, the profile and the sign-in flag are shared by the whole process. Left as
        // they are, they would carry over into the next test.
        switchTheme(ThemeMode::light);
        ZorvConfig::setProfile(LocalMemberEntity{});
        ZorvConfig::setIsLogin(false);
        di().remove<Feedback>();
        di().remove<Navigation>();
    }
    // Runs the binding first and the page factory second, both inside the scope, since the page
    // relies on what the binding registered. The returned pointer is borrowed: `page` owns the
    // widget, and it dies with the next open(), close() or TearDown.
    QWidget* open(PageName pageName, BindingName binding, const QString& route,
                  QMap<QString, QString> parameters = {}, QSize size = QSize(400, 760)) {
        RouteInfo info;
        info.id = kScope;
        info.name = route;
        info.parameters = std::move(parameters);
        QWidget* w = nullptr;
        {
            ScopeGuard scope(kScope);
            PageRegistry::instance().binding(binding)(info);
            w = PageRegistry::instance().page(pageName)(info);
        }
        // This also deletes a page that is still open, but leaves its scope alone; close() is what
        // releases both.
        page.reset(w);
        w->resize(size);
        w->show();
        return w;
    }
    // Takes the same order as TearDown. Pointers a test took from the page or its logic are not to
    // be used after this.
    void close() {
        page.reset();
        di().releaseScope(kScope);
    }
    // The service's answer to a command, as the app would send it signed in.
    QVariantMap answer(const QString& name, const QVariantMap& params = {}) {
        // The command's name is the key and its parameters are the value, so a command without
        // parameters still sends an empty map under its name.
        QVariantMap envelope{
            {"SessionId", "demo-session-0001"}, {"Version", 2}, {"Command", QVariantMap{{name, params}}}};
        QNetworkAccessManager nam;
        QNetworkRequest req(QUrl(service.baseUrl() + "/gateway"));
        req.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
        QNetworkReply* reply = nam.post(req, json::write(envelope));
        waitUntil([reply] { return reply->isFinished(); }, 10000);
        // The body is read before the function returns, because the reply is a child of `nam` and
        // goes with it. An answer that does not parse becomes an empty map, whose missing "Result"
        // reads as 0, so chatTestNotice() returns false.
        const auto parsed = json::parse(reply->readAll());
        reply->deleteLater();
        return parsed ? parsed->toMap() : QVariantMap();
    }
    // The unread counters by name. The tests compare them as text, so a cleared counter is "0" and
    // not an empty value.
    QVariantMap homeApiFlag() { return answer("MSGFLAG").value("Data").toMap(); }
    // Has the service make a new notification of this type. With the socket connected, the page
    // hears of it without asking.
    bool chatTestNotice(const QString& type) {
        return answer("TESTNEWNOTICE", {{"type", type}}).value("Result").toInt() == 1;
    }
    // A list shows or hides its scroll bar on a later turn than it learns its length, and its
    // rows are measured again at the width that leaves: drawn before, they would be too wide.
    static bool listsLaidOut(QWidget* w) {
        for (VirtualListView* list : w->findChildren<VirtualListView*>()) {
            // Settling comes first, since the scroll range compared below depends on the row
            // heights it works out.
            list->settle();
            const bool vertical = list->orientation() == Qt::Vertical;
            const QScrollBar* bar = vertical ? list->verticalScrollBar() : list->horizontalScrollBar();
            const Qt::ScrollBarPolicy policy =
                vertical ? list->verticalScrollBarPolicy() : list->horizontalScrollBarPolicy();
            // A bar shown on demand has to be visible exactly when there is something to scroll. A
            // range of 0 to 500 with a hidden bar means the layout is still a turn behind, and so
            // does an empty range with a visible one. Lists hidden within `w`, such as those of
            // another tab, are passed over because they are not in the picture.
            if (list->isVisibleTo(w) && policy == Qt::ScrollBarAsNeeded &&
                bar->isVisibleTo(list) != (bar->maximum() > bar->minimum()))
                return false;
        }
        return true;
    }
    void shot(QWidget* w, const QString& name) {
        EXPECT_TRUE(waitUntil([w] { return listsLaidOut(w) && picturesSettled(w); }, 10000))
            << name.toStdString();
        // The wait above records a failure when its ten seconds run out but goes on. This stops
        // before an image of a half-finished layout is saved. It leaves this method alone, not the
        // calling test.
        ASSERT_TRUE(listsLaidOut(w));
        EXPECT_TRUE(w->grab().save(QStringLiteral(KAVRI_TEST_OUTPUT_DIR "/") + name));
    }
    // Counts entries equal to the whole word, so "messageListRefresh/" would not find
    // "messageListRefresh/10001".
    int count(const QString& word) const { return int(events.count(word)); }

    static constexpr int kScope = 7341;
    LocalService service;
    RecordingFeedback feedback;
    RecordingNavigation navigation;
    std::unique_ptr<QWidget> page;
    QStringList events;

private:
    // Declared before the subscription, so it is destroyed after it and the handler's context
    // outlives the handler.
    QObject _eventContext;
    EventSubscription _events;
};

// Goes through the five lists in both themes. The steps within a turn build on one another: the
// counter is read before the page opens, and again once both pages of the list are in.
TEST_F(NoticePages, EachListPagesTwiceMarksReadAndTellsTheCountersEveryLoad) {
    const struct {
        const char* type;
        const char* flag;
        // Rows after both pages. The first page brings 10, so 16 means 6 on the second.
        int rows;
    } lists[] = {{"likemine", "newUpNum", 16},
                 {"remine", "newReviewNum", 15},
                 {"atmine", "newAtNum", 13},
                 {"newFans", "newFensNum", 17},
                 {"notemine", "newNoticeNum", 17}};
    for (ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        switchTheme(mode);
        for (const auto& l : lists) {
            const QString type = QString::fromLatin1(l.type);
            const auto before = homeApiFlag();
            // A counter that started at "0" would make the check after reading prove nothing.
            if (mode == ThemeMode::light) {
                EXPECT_NE(before.value(l.flag), "0") << l.type;
            }
            // The counts below are exact, so events from the list before must not be among them.
            events.clear();
            auto* listPage =
                static_cast<MessageListPage*>(open(PageName::MessageListPage, BindingName::MessageListBinding,
                                                   "/message/list/" + type, {{"type", type}}));
            MessageListController* c = listPage->controller();
            ASSERT_TRUE(c) << l.type;
            EXPECT_EQ(listPage->titleBar()->title(), MessageListController::titleFor(type));
            ASSERT_TRUE(waitUntil([c] { return c->pagingState().dataList.size() == 10; }, 10000)) << l.type;
            // One page loaded sends one event of each kind. The bottom one is waited for, and the
            // top one must have come by then.
            ASSERT_TRUE(waitUntil([&] { return count("messageBottomRefresh/") == 1; }));
            EXPECT_EQ(count("messageTopRefresh/"), 1);
            // The end comes into view twice in quick succession, as when the user flicks to the
            // bottom twice (the first page may not fill the view, and the list then asked for
            // the next one itself already): the second page is asked for once and added once.
            auto* list = listPage->findChild<VirtualListView*>();
            auto* more = listPage->findChild<RefreshBehavior*>();
            ASSERT_TRUE(list && more) << l.type;
            Q_EMIT list->endReached();
            Q_EMIT list->endReached();
            // Both the list's own loading state and the controller's have to end before the rows
            // are counted.
            ASSERT_TRUE(waitUntil([&] { return !more->isLoadingMore() && !c->isLoading(); }, 10000))
                << l.type;
            // A second page added twice would show here: "likemine" would have 22 rows instead of
            // 16.
            EXPECT_EQ(c->pagingState().dataList.size(), l.rows) << l.type;
            shot(listPage,
                 QStringLiteral("notices_%1_%2.png")
                     .arg(type, mode == ThemeMode::dark ? QStringLiteral("dark") : QStringLiteral("light")));
            EXPECT_FALSE(c->pagingState().hasMore);
            // Two loads make two events of each kind in all, so the second call to endReached()
            // must not add a third.
            ASSERT_TRUE(waitUntil([&] { return count("messageBottomRefresh/") == 2; }));
            EXPECT_EQ(count("messageTopRefresh/"), 2);
            // Reading the list cleared its counter on the service.
            EXPECT_EQ(homeApiFlag().value(l.flag), "0") << l.type;
            const QVariantList asked = service.requestsFor(MessageListController::commandFor(type));
            // Two requests for two pages, although the end was reported twice by hand and perhaps
            // once more by the list itself.
            ASSERT_EQ(asked.size(), 2);
            // The service keeps the whole request, so the parameters lie three levels down, under
            // the envelope, its command map and the command's own name.
            const QVariantMap params = asked[1]
                                           .toMap()
                                           .value("envelope")
                                           .toMap()
                                           .value("Command")
                                           .toMap()
                                           .value(MessageListController::commandFor(type))
                                           .toMap();
            EXPECT_EQ(params.value("page").toInt(), 2);
            EXPECT_EQ(params.value("page_count").toInt(), 10);
            close();
        }
        // The dark turn expects two requests per list and the same row counts again, so the
        // requests and read marks of the light turn have to go first.
        service.reset();
    }
}

TEST_F(NoticePages, NotificationRowsRouteAsTheirRulesSay) {
    auto* listPage =
        static_cast<MessageListPage*>(open(PageName::MessageListPage, BindingName::MessageListBinding,
                                           "/message/list/notemine", {{"type", "notemine"}}));
    MessageListController* c = listPage->controller();
    ASSERT_TRUE(waitUntil([c] { return c->pagingState().dataList.size() == 10; }, 10000));
    auto* list = listPage->findChild<VirtualListView*>();
    ASSERT_TRUE(list);
    // Rows are built when the list is laid out, so rowAt(0) is asked for after settling.
    list->settle();
    auto* first = qobject_cast<MessagesCard*>(list->rowAt(0));
    ASSERT_TRUE(first);
    // The card reports where the region lies within itself, or nothing when it has no such region.
    // Tapping the centre of that box keeps the test independent of the card's exact measures.
    const auto box = first->regionRect("notice");
    ASSERT_TRUE(box);
    first->tapAt(box->center());
    ASSERT_FALSE(navigation.calls.isEmpty());
    // Only the start is compared, so parameters after these two may change without breaking the
    // test.
    EXPECT_TRUE(navigation.calls.last().startsWith("to /activities/portfolio?pid=24001&aid=77"))
        << navigation.calls.last().toStdString();
}

TEST_F(NoticePages, RepliesAndMentionsOpenOnTheAskedTabAndFollowTheCounters) {
    // The socket must be connected before the page opens, since the test relies on a push further
    // down.
    ZorvConfig::initSocketServices();
    ASSERT_TRUE(waitUntil([] { return WebSocketUtils::instance().isConnected(); }, 10000));
    auto* view = static_cast<ReviewAndAtView*>(open(
        PageName::ReviewAndAtView, BindingName::ReviewAndAtBinding, "/message/review", {{"index", "1"}}));
    EXPECT_EQ(view->tabBar()->current(), 1);
    EXPECT_EQ(view->tabBody(0), nullptr); // the replies tab is not built until shown
    // No badge before a list has loaded a page.
    EXPECT_EQ(view->tabBar()->badgeText(0), "");
    EXPECT_EQ(view->tabBar()->badgeText(1), "");
    auto* logic = di().find<ReviewAndAtLogic>();
    // The logic is taken from the container, not from the view. It belongs to the scope, so this
    // pointer ends at close() and the dark page below looks it up afresh.
    ASSERT_TRUE(logic);
    // Reading the mentions leaves the two unread replies.
    ASSERT_TRUE(waitUntil([&] { return logic->replyCount() == "2"; }, 10000));
    // A count of "0" gives an empty badge, not a badge reading 0.
    EXPECT_EQ(logic->atCount(), "0");
    EXPECT_EQ(view->tabBar()->badgeText(0), "2");
    EXPECT_EQ(view->tabBar()->badgeText(1), "");
    shot(view, "notices_review_at_light.png");

    // A new mention arrives over the push socket: the counts reload.
    ASSERT_TRUE(chatTestNotice("atmine"));
    ASSERT_TRUE(waitUntil([&] { return logic->atCount() == "1"; }, 10000));
    EXPECT_EQ(view->tabBar()->badgeText(1), "1");

    // Showing the tab builds its body, and loading the replies marks them read, which brings their
    // count from "2" to "0".
    view->showTab(0);
    ASSERT_TRUE(view->tabBody(0));
    ASSERT_TRUE(waitUntil([&] { return logic->replyCount() == "0"; }, 10000));
    EXPECT_EQ(view->tabBar()->badgeText(0), "");
    close();

    switchTheme(ThemeMode::dark);
    auto* dark = static_cast<ReviewAndAtView*>(
        open(PageName::ReviewAndAtView, BindingName::ReviewAndAtBinding, "/message/review"));
    EXPECT_EQ(dark->tabBar()->current(), 0);
    // The pushed mention came after the first page had read its mentions, and this page opens on
    // the replies, so it is still unread at the service.
    ASSERT_TRUE(waitUntil([] { return di().find<ReviewAndAtLogic>()->atCount() == "1"; }, 10000));
    shot(dark, "notices_review_at_dark.png");
}

// Both themes check the grouping and the events. The taps run in the light turn alone, so
// navigation.calls holds nothing from before.
TEST_F(NoticePages, OfficialPushesGroupByDateAndOpenTheirAddress) {
    for (ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        switchTheme(mode);
        events.clear();
        auto* view = static_cast<OfficePushView*>(
            open(PageName::OfficePushView, BindingName::OfficePushBinding, "/message/office_push"));
        auto* logic = di().find<OfficePushLogic>();
        ASSERT_TRUE(waitUntil([logic] { return logic->loaded(); }, 10000));
        EXPECT_EQ(logic->pushes().size(), 8);
        ASSERT_TRUE(waitUntil([&] { return count("messageListRefresh/10001") == 1; }));
        EXPECT_EQ(count("messageTopRefresh/"), 1);
        EXPECT_EQ(count("messageBottomRefresh/"), 1);
        int headings = 0;
        // The eight dates are 15, 15, 12, 10, 10, 8, 1 and 10. Headings stand at rows 0, 2, 3, 5,
        // 6 and 7: the last 10 gets its own, because the entry before it is a 1.
        for (int i = 0; i < logic->pushes().size(); ++i)
            headings += OfficePushLogic::startsHeading(logic->pushes(), i) ? 1 : 0;
        EXPECT_EQ(headings, 6); // 15, 15, 12, 10, 10, 8, 1, 10
        view->list()->settle();
        shot(view,
             mode == ThemeMode::dark ? "notices_office_push_dark.png" : "notices_office_push_light.png");
        if (mode == ThemeMode::light) {
            QWidget* second = view->list()->rowAt(1);
            ASSERT_TRUE(second);
            auto* card = second->findChild<ChatTapBox*>("officePushCard");
            ASSERT_TRUE(card);
            // The tap handler is called directly, so no mouse position is involved. value(0) below
            // gives an empty string when nothing was recorded, which fails the check instead of
            // reading past the end.
            card->onTap();
            EXPECT_TRUE(navigation.calls.value(0).startsWith("to /message/addressBook"))
                << navigation.calls.value(0).toStdString();
            // The property is compared as text: this card holds the word "null", not a missing
            // value.
            EXPECT_EQ(view->list()->rowAt(2)->findChild<ChatTapBox*>("officePushCard")->property("url"),
                      "null");
        }
        close();
    }
}

// Adds to the page fixture what the address book needs: opening it by itself or embedded, and
// reading the groups both from the screen's logic and from the service.
class AddressBook : public NoticePages {
protected:
    // Returns once the groups and the contacts of the default group "0" are in, so callers may
    // take the first contact at once. An embedded book finds its actions under the view's name,
    // and they are registered before the binding and the page are run.
    AddressBookView* openBook(bool embedded = false) {
        RouteInfo info;
        info.id = kScope;
        info.name = "/message/addressBook";
        QWidget* w = nullptr;
        {
            ScopeGuard scope(kScope);
            if (embedded) {
                EmbeddedActions a;
                // Records an opened chat as "uid|name" in place of a navigation call.
                a.openChat = [this](const QString& uid, const QString& name) { opened << uid + "|" + name; };
                di().put(std::make_unique<EmbeddedActions>(std::move(a)), QStringLiteral("AddressBookView"));
            }
            PageRegistry::instance().binding(BindingName::AddressBookBinding)(info);
            w = PageRegistry::instance().page(PageName::AddressBookView)(info);
        }
        page.reset(w);
        w->resize(380, 760);
        w->show();
        auto* view = static_cast<AddressBookView*>(w);
        AddressBookLogic* l = view->logic();
        EXPECT_TRUE(waitUntil([l] { return !l->groups().isEmpty() && l->contacts().contains("0"); }, 10000));
        return view;
    }
    // A group without an id appears as "null", so it cannot pass for one with an empty id.
    QStringList groupIds(AddressBookLogic* l) {
        QStringList ids;
        for (const auto& g : l->groups())
            ids << g.id.value_or("null");
        return ids;
    }
    // Asks the service itself and not the screen's logic, which may still hold older names. A
    // group reads "id:name:count", as in "5:约稿客户:23", and a failed call gives an empty list.
    QStringList serverGroups() {
        const auto groups = await(chatApi().msgContacts());
        QStringList out;
        for (const auto& g : groups.value_or(QList<ContactGroup>()))
            out << g.id.value_or("") + ":" + g.Name.value_or("") + ":" + g.Count.value_or("");
        return out;
    }
    // Asks for visibility and not for existence, so a button that was built but hidden counts as
    // absent.
    static bool anyBackShown(QWidget* view) {
        for (auto* b : view->findChildren<QAbstractButton*>("backButton"))
            if (b->isVisible())
                return true;
        return false;
    }
    QStringList opened;
};

TEST_F(AddressBook, GroupsOpenOneAtATimeAndPageTheirContacts) {
    AddressBookView* view = openBook();
    AddressBookLogic* l = view->logic();
    EXPECT_EQ(groupIds(l), QStringList({"0", "5", "6", "7", "8"}));
    // One page of contacts is 20. The default group has 26, so more are left until the second page
    // is read below.
    EXPECT_EQ(l->contacts().value("0").size(), 20);
    EXPECT_TRUE(l->hasMore("0"));
    EXPECT_TRUE(view->sortView()->isHidden() || !view->sortView()->isVisible());
    EXPECT_TRUE(anyBackShown(view));

    l->foldItem("5");
    ASSERT_TRUE(waitUntil([l] { return l->contacts().contains("5"); }, 10000));
    EXPECT_EQ(l->expandedGroupId(), "5");
    EXPECT_EQ(l->contacts().value("5").size(), 20);
    view->list()->settle();
    shot(view, "address_book_light.png");
    // The content's length less the view's is the furthest offset there is, which brings the last
    // groups into view. Settling again builds the rows that come into sight there.
    view->list()->scrollToOffset(view->list()->contentExtent() - view->list()->viewportExtent());
    view->list()->settle();
    shot(view, "address_book_groups_light.png");
    l->foldItem("6");
    ASSERT_TRUE(waitUntil([l] { return l->contacts().contains("6"); }, 10000));
    // Opening another group closes this one, but its loaded contacts stay, which is what lets it
    // reopen without a request.
    EXPECT_FALSE(l->showsContacts("5"));
    // "点击加载更多" stays under the closed group whose last page was not read.
    EXPECT_TRUE(l->hasMore("5"));
    // One request each for the default group, group 5 and group 6.
    EXPECT_EQ(service.requestsFor("MSGPAGECONTACTS").size(), 3);
    l->foldItem("5"); // loaded before: shown again without a request
    EXPECT_EQ(service.requestsFor("MSGPAGECONTACTS").size(), 3);
    // Folding the group that is open returns to the default group, so closing one does not leave
    // all of them shut.
    l->foldItem("5");
    EXPECT_EQ(l->expandedGroupId(), "0");
    // Reads the next page and adds it to what is there: 20 and 6 make 26, and nothing is left to
    // load.
    await(l->msgPageContacts("0", true));
    EXPECT_EQ(l->contacts().value("0").size(), 26);
    EXPECT_FALSE(l->hasMore("0"));

    // A contact opens the chat; its avatar the creator page.
    view->goToChat(l->contacts().value("0").first());
    EXPECT_TRUE(navigation.calls.last().startsWith("to /message/chat?uid="))
        << navigation.calls.last().toStdString();
    close();

    switchTheme(ThemeMode::dark);
    AddressBookView* dark = openBook();
    dark->logic()->foldItem("5");
    ASSERT_TRUE(waitUntil([&] { return dark->logic()->contacts().contains("5"); }, 10000));
    dark->list()->settle();
    shot(dark, "address_book_dark.png");
    dark->list()->scrollToOffset(dark->list()->contentExtent() - dark->list()->viewportExtent());
    dark->list()->settle();
    shot(dark, "address_book_groups_dark.png");
}

// The steps share one page and build on each other: the group added first moves the later indexes,
// and the contact moved into group 8 is the one that returns when that group is deleted.
TEST_F(AddressBook, AddRenameMoveAndDeleteChangeTheScreenOnlyOnSuccess) {
    AddressBookView* view = openBook();
    AddressBookLogic* l = view->logic();
    EXPECT_TRUE(await(l->addMsgGroups("插画同好")));
    EXPECT_EQ(l->groups().first().Name, "插画同好"); // on top, above the default group
    EXPECT_EQ(feedback.toasts.last().text, "操作成功");
    view->list()->settle();
    EXPECT_FALSE(await(l->addMsgGroups(""))); // the service refuses an empty name
    // Five groups from the service and the one just added. The refused name leaves no empty row
    // behind.
    EXPECT_EQ(l->groups().size(), 6);

    EXPECT_TRUE(await(l->saveGroups("约稿客户", "5")));
    // Index 2 is group 5, because the new group and the default group come before it.
    EXPECT_EQ(l->groups()[2].Name, "约稿"); // kept until the groups are read again
    EXPECT_TRUE(serverGroups().contains("5:约稿客户:23"));

    // Moving through the chooser: the same group closes without a request.
    const ContactModel first = l->contacts().value("0").first();
    int closed = 0;
    QStringList moves;
    GroupSelectionSheet same(
        *first.id, "0", l->groups(), [&](const QString& a, const QString& b) { moves << a + ">" + b; },
        [&] { ++closed; });
    same.confirm();
    EXPECT_EQ(closed, 1);
    // The new group, the refused empty name and the rename all use this command, which makes
    // three. Confirming the unchanged group adds none.
    EXPECT_TRUE(service.requestsFor("SAVEMSGGROUPS").size() == 3);
    GroupSelectionSheet sheet(
        *first.id, "0", l->groups(),
        [&](const QString& a, const QString& b) {
            moves << a + ">" + b;
            l->moveContactToGroup(a, b, *first.id);
        },
        [&] { ++closed; });
    sheet.select("8");
    sheet.confirm();
    // `closed` already stands at 1 from the first sheet, so 2 means that this one closed once.
    ASSERT_TRUE(waitUntil([&] { return closed == 2; }, 10000));
    EXPECT_EQ(moves, QStringList{"0>8"});
    // The moved contact leaves the loaded page at once: 20 become 19, with no new page read to
    // fill the gap.
    EXPECT_EQ(l->contacts().value("0").size(), 19);
    EXPECT_FALSE(l->contacts().contains("8")); // never loaded: loaded from the server when opened
    // The count is waited for, since it may change later than the contact list does. It is text,
    // so it is compared with "1".
    ASSERT_TRUE(waitUntil(
        [&] {
            for (const auto& g : l->groups())
                if (g.id == "8")
                    return g.Count == "1";
            return false;
        },
        10000));
    l->foldItem("8");
    ASSERT_TRUE(waitUntil([l] { return l->contacts().contains("8"); }, 10000));
    EXPECT_EQ(l->contacts().value("8").first().id, first.id);
    // An entry missing from its list stops the move.
    EXPECT_FALSE(l->moveContactToGroup("8", "0", "nope"));

    // Deleting a group sends its contacts back to the default group, read again from page 1.
    const int pagesBefore = int(service.requestsFor("MSGPAGECONTACTS").size());
    EXPECT_TRUE(await(l->deleteGroups("8")));
    EXPECT_FALSE(groupIds(l).contains("8"));
    EXPECT_EQ(l->expandedGroupId(), "8"); // the open id stays, but is no longer listed
    // Exactly one more page is requested, for the default group.
    ASSERT_TRUE(
        waitUntil([&] { return int(service.requestsFor("MSGPAGECONTACTS").size()) == pagesBefore + 1; }));
    // The new page replaces the 19 contacts left on screen. Added to them, it would give 39.
    ASSERT_TRUE(waitUntil([l] { return l->contacts().value("0").size() == 20; }, 10000));
    // The default group cannot be deleted, as it is where the contacts of deleted groups go.
    EXPECT_FALSE(await(l->deleteGroups("0")));
}

TEST_F(AddressBook, SortModeReordersAndSavesOnTheService) {
    AddressBookView* view = openBook();
    AddressBookLogic* l = view->logic();
    l->setSortMode(true);
    EXPECT_TRUE(view->sortView()->isVisible());
    QStringList ids;
    // The sortable list leaves out the default group, so the indexes given to doSort() start at
    // group 5.
    for (const auto& g : l->sortGroups())
        ids << *g.id;
    EXPECT_EQ(ids, QStringList({"5", "6", "7", "8"}));
    shot(view, "address_book_sort_light.png");
    // With four rows, 4 is the gap after the last, so group 5 goes to the end.
    l->doSort(0, 4);
    l->setSortMode(false); // "取消" keeps the old order
    EXPECT_EQ(groupIds(l), QStringList({"0", "5", "6", "7", "8"}));
    l->setSortMode(true);
    l->doSort(0, 4);
    EXPECT_TRUE(await(l->saveSort()));
    EXPECT_FALSE(l->sortMode());
    // The default group stays on top, and the saved order 6, 7, 8, 5 follows it.
    EXPECT_EQ(groupIds(l), QStringList({"0", "6", "7", "8", "5"}));
    // The cancelled attempt sent nothing, so the one saved order is the single request.
    EXPECT_EQ(service.requestsFor("SORTMSGGROUPS").size(), 1);
    close();
    switchTheme(ThemeMode::dark);
    AddressBookView* dark = openBook();
    dark->logic()->setSortMode(true);
    shot(dark, "address_book_sort_dark.png");
}

// With embedded actions registered, a contact goes to their callback and the navigation recorder
// stays empty. Opened without them, the same call makes a route to the chat page.
TEST_F(AddressBook, InTheShellTheBackButtonIsAbsentAndAContactOpensTheChatBeside) {
    AddressBookView* view = openBook(true);
    EXPECT_TRUE(view->embedded());
    EXPECT_FALSE(anyBackShown(view));
    const ContactModel c = view->logic()->contacts().value("0").first();
    view->goToChat(c);
    EXPECT_EQ(opened, QStringList{*c.ToMemberId + "|" + *c.mbr_FirstName});
    EXPECT_TRUE(navigation.calls.isEmpty());
}

} // namespace

// An announcement of a body's length is measured once at each width its list asks about, however
// often the list asks and paints, is as high as its measured texts make it, and paints only the
// lines a repaint reaches.
TEST_F(NoticePages, AnAnnouncementIsMeasuredOncePerWidth) {
    // The title has 200 characters. The bodies have 9900 and 10000, counted as QString counts
    // them, where one joined family of three takes 8 units.
    const QString title = QString("很长的标题").repeated(40);
    const struct {
        const char* name;
        QString body;
    } cases[] = {{"words", QString("这是一条官方通知 ").repeated(1100)},
                 {"joined emoji", QString::fromUtf8("👩\u200d👩\u200d👧").repeated(1250)}};
    for (const auto& c : cases) {
        OfficePushCard card;
        card.setTexts(title, c.body);
        card.resize(300, 200);
        // Its row's layout asks for its hint before every question about its height: the hint
        // lays nothing out.
        EXPECT_GT(card.sizeHint().height(), 0) << c.name;
        EXPECT_EQ(card.charactersMeasured(), 0) << c.name;
        const int widths[] = {300, 420};
        // The widths alternate, so remembering just the latest one would not do: it would measure
        // ten times, where two are allowed.
        for (int turn = 0; turn < 5; ++turn)
            for (const int w : widths) {
                // The texts wrap within the card's width less 24 px, which is 276 px at 300 and
                // 396 px at 420.
                const int inner = w - 24;
                const auto measured = [inner](const QString& t, const QFont& f) {
                    return QFontMetrics(f)
                        .boundingRect(QRect(0, 0, inner, 10000), Qt::TextWordWrap, t)
                        .height();
                };
                // Besides the two texts and one line in the small font, the card has 44 px of
                // fixed spacing: 12, 4, 16 and 12. A change to the card's spacing or fonts has to
                // be made here too.
                EXPECT_EQ(card.heightForWidth(w), 12 + measured(title, pixelFont(14, true)) + 4 +
                                                      measured(c.body, pixelFont(12)) + 16 +
                                                      QFontMetrics(pixelFont(12)).height() + 12)
                    << c.name;
                card.repaint();
            }
        // Each width measures both texts once. For the words that is 2 × (200 + 9900) = 20200
        // characters, however many turns were taken.
        EXPECT_EQ(card.charactersMeasured(), std::size(widths) * (title.size() + c.body.size())) << c.name;
        // A paint of its top draws the lines there from what was laid out, not the whole text.
        card.resize(300, card.heightForWidth(300));
        PaintRecord top(QSize(300, 200));
        card.render(&top, QPoint(), QRegion(0, 0, 300, 200));
        qsizetype drawn = 0;
        for (const PaintOp& op : top.texts())
            drawn += op.value.size();
        EXPECT_GT(drawn, 0) << c.name;
        // The limit is the title and a tenth of the body, 1190 of the 10100 characters for the
        // words.
        EXPECT_LT(drawn, title.size() + c.body.size() / 10) << c.name;
        // Painting adds nothing to the count, because the layout for 300 px was already there.
        EXPECT_EQ(card.charactersMeasured(), std::size(widths) * (title.size() + c.body.size())) << c.name;
    }
}

namespace {

// `data` with every notification's text and quoted text set to `text`.
QVariant withTexts(const QVariant& data, const QString& text) {
    // Walks lists and maps down to the records and rebuilds them on the way, so the answer keeps
    // its shape and the caller's data stays as it was. Values of other types come back unchanged.
    if (data.typeId() == QMetaType::QVariantList) {
        QVariantList out;
        for (const QVariant& v : data.toList())
            out << withTexts(v, text);
        return out;
    }
    if (data.typeId() != QMetaType::QVariantMap)
        return data;
    QVariantMap out = data.toMap();
    // A map with this key is taken as a notification. Both texts are set, "Review" even where the
    // record had none, and the search goes no deeper.
    if (out.contains("Name_cn")) {
        out.insert("Name_cn", text);
        out.insert("Review", text);
        return out;
    }
    // Other maps only wrap the records, so their values are searched in turn and replaced in this
    // copy.
    for (auto it = out.begin(); it != out.end(); ++it)
        *it = withTexts(*it, text);
    return out;
}

} // namespace

// A notification's texts of a body's length (as a hostile answer's hundred thousand characters or
// thousands of joined emoji become where the record is read) are broken into lines once at each
// width the list asks about, however often it asks about the rows' heights and paints them.
TEST_F(NoticePages, ANotificationsLongTextsAreLaidOutOncePerWidth) {
    for (const QString type : {"remine", "notemine"}) {
        const QString command = MessageListController::commandFor(type);
        // A real answer serves as the pattern, so the rows keep their other fields and differ only
        // in the length of their texts.
        const QVariant seeded = answer(command, {{"page", 1}, {"page_count", 10}}).value("Data");
        for (const auto& c : longTextCases("这是一条很长的通知 ")) {
            // Set before the page opens, because opening it sends the request this is to answer.
            service.answerOnce(command, withTexts(seeded, c.text));
            auto* listPage =
                static_cast<MessageListPage*>(open(PageName::MessageListPage, BindingName::MessageListBinding,
                                                   "/message/list/" + type, {{"type", type}}));
            MessageListController* controller = listPage->controller();
            ASSERT_TRUE(
                waitUntil([controller] { return !controller->pagingState().dataList.isEmpty(); }, 10000))
                << c.name;
            auto* list = listPage->findChild<VirtualListView*>();
            ASSERT_TRUE(list);
            list->settle();
            auto* row = qobject_cast<MessagesCard*>(list->rowAt(0));
            ASSERT_TRUE(row) << c.name;
            // Makes sure the row has a text to show. With an empty one, the limits on the layout
            // work would prove little.
            const QString shown = ValueUtil::shownText(controller->pagingState().dataList.first().Review);
            EXPECT_FALSE(shown.isEmpty()) << c.name;
            // Taken after the list has settled, so the widths tried on the way are already
            // counted.
            const qint64 handed = row->charactersLaidOut();
            EXPECT_GT(handed, 0) << c.name;
            // Its text and its quote, at its own width and a few its list tries on the way.
            EXPECT_LE(handed, 3 * 2 * c.text.size()) << c.name;
            // The width no longer changes, so asking for the height, painting and settling again
            // must leave the count exactly as it was.
            for (int turn = 0; turn < 3; ++turn) {
                row->heightForWidth(row->width());
                row->repaint();
                list->settle();
            }
            EXPECT_EQ(row->charactersLaidOut(), handed) << type.toStdString() << " " << c.name;
            // The next case opens the same route in the same scope and needs a fresh controller to
            // ask for its own answer.
            close();
        }
    }
}
