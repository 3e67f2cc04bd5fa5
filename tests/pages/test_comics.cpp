// The comic pages against the local service: the detail with its chapter strip, veils, locks,
// position and bars, the catalogue's order and jumps, the reader's chapter moves, cache and
// reading state in the real store file, its actions, the chapter view's comment section and the
// chapter comments page; screenshots of each under build/test_output.
#include "kavri_app/component/list/refresh_view.h"
#include "kavri_app/component/widgets/comments_card.h"
#include "kavri_app/component/widgets/long_text.h"
#include "kavri_app/component/widgets/placeholder_views.h"
#include "kavri_app/component/widgets/tap_area.h"
#include "kavri_app/config/comic_reading_store.h"
#include "kavri_app/pages/home/comic/comic_catalogue.h"
#include "kavri_app/pages/home/comic/comic_chapter_view.h"
#include "kavri_app/pages/home/comic/comic_comment.h"
#include "kavri_app/pages/home/comic/comic_detail_logic.h"
#include "kavri_app/pages/home/comic/comic_detail_view.h"
#include "kavri_app/pages/home/comic/comic_reader_logic.h"
#include "kavri_app/pages/home/comic/comic_reader_view.h"
#include "kavri_app/pages/home/comic/comic_rules.h"
#include "kavri_app/service/api_service.h"
#include "kavri_app/utils/storage/sqlite_db.h"
#include "kavri_app/utils/value_util.h"
#include "pages/post_fixture.h"
#include "support/await.h"
#include "support/long_text_checks.h"
#include "support/pictures_settled.h"
#include "support/route_log.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMouseEvent>
#include <QStackedWidget>
#include <QWheelEvent>

using namespace kavri;
using kavri::testing::await;
using kavri::testing::waitUntil;

namespace {

MangeChapter chapterNumbered(const QString& id, const std::optional<QString>& no) {
    MangeChapter c;
    c.id = id;
    c.ChapterNo = no;
    c.State = QStringLiteral("2");
    return c;
}

QStringList ids(const QList<MangeChapter>& list) {
    QStringList out;
    for (const MangeChapter& c : list)
        out << ValueUtil::orEmpty(c.id);
    return out;
}

void shoot(QWidget* w, const QString& name) {
    QDir().mkpath(QStringLiteral(KAVRI_TEST_OUTPUT_DIR));
    w->grab().save(QStringLiteral(KAVRI_TEST_OUTPUT_DIR "/") + name + QStringLiteral(".png"));
}

// A navigator whose routes stay open until the test closes them, as an editor does.
struct HeldRoutes final : kavri::Navigation {
    bool toNamed(const QString& name, const QVariantMap& args, kavri::RouteResult onResult) override {
        routes << name;
        arguments << args;
        open << onResult;
        return true;
    }
    bool offNamed(const QString&, const QVariantMap&) override { return true; }
    bool offAllNamed(const QString&, const QVariantMap&) override { return true; }
    void back(const QVariant&) override {}
    void until(const QString&) override {}
    QString currentRoute() const override { return routes.isEmpty() ? QString() : routes.last(); }
    QStringList stack() const override { return routes; }
    // The newest route closes without a result.
    void closeTop() {
        const kavri::RouteResult done = open.takeLast();
        routes.removeLast();
        if (done)
            done(QVariant());
    }
    QStringList routes;
    QList<QVariantMap> arguments;
    QList<kavri::RouteResult> open;
};

void wheelOn(QWidget* target, int dy) {
    const QPointF at(target->width() / 2.0, target->height() / 2.0);
    QWheelEvent e(at, target->mapToGlobal(at), QPoint(), QPoint(0, dy), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &e);
}

void mouseOn(QWidget* target, QEvent::Type type, QPointF at) {
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, at, target->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(target, &e);
}

class Comics : public kavri::testing::PostFixture {
protected:
    void SetUp() override {
        PostFixture::SetUp();
        if (HasFatalFailure())
            return;
        // The store beside this test's own preferences: it starts without any reading state.
        ComicReadingStore::close();
        di().putRef<Navigation>(&log, {}, true);
        timers =
            static_cast<ManualScheduler*>(di().put<Scheduler>(std::make_unique<ManualScheduler>(), {}, true));
    }
    void TearDown() override {
        for (QWidget* w : shown)
            delete w;
        shown.clear();
        ComicReadingStore::close();
        PostFixture::TearDown();
    }
    RouteInfo route(const QString& id) {
        RouteInfo r;
        r.id = ++routes;
        r.parameters.insert("id", id);
        r.parameters.insert("timeTag", QString::number(routes));
        return r;
    }
    ComicDetailLogic* detail(const QString& id) {
        const RouteInfo r = route(id);
        auto* c = di().put(ComicDetailLogic::fromRoute(r), detailTagOf("ComicDetailLogic", r));
        EXPECT_TRUE(waitUntil([c] { return c->loads() > 0; }));
        return c;
    }
    ComicReaderLogic* reader(const QString& chapterId) {
        const RouteInfo r = route(chapterId);
        auto* c = di().put(ComicReaderLogic::fromRoute(r), detailTagOf("ComicReaderLogic", r));
        EXPECT_TRUE(waitUntil([c] { return c->isLoaded(); }));
        return c;
    }
    template <class W> W* show(W* w, QSize size = {390, 760}) {
        w->resize(size);
        w->show();
        shown << w;
        settle();
        return w;
    }
    QString lastToast() const { return feedback.toasts.isEmpty() ? QString() : feedback.toasts.last().text; }
    bool hasToast(const QString& text) const {
        for (const auto& t : feedback.toasts)
            if (t.text == text)
                return true;
        return false;
    }
    // Lets the navigation lock of the last chapter change go.
    void releaseLock() { timers->advance(ComicReaderLogic::kNavigationLockMs); }
    // What the service keeps under a state key, changed by `edit` and put back (an editor's save).
    void editState(const QString& key, const std::function<void(QVariant&)>& edit) {
        QVariant value = service.control("/_test/state").toMap().value(key);
        edit(value);
        service.control("/_test/state", {{key, value}});
    }
    static void renameChapter(QVariant& chapters, const QString& id, const QString& name) {
        QVariantList all = chapters.toList();
        for (QVariant& v : all)
            if (v.toMap().value("id") == id) {
                QVariantMap m = v.toMap();
                m.insert("Name", name);
                v = m;
            }
        chapters = all;
    }

    kavri::testing::RouteLog log;
    ManualScheduler* timers = nullptr;
    QList<QWidget*> shown;
    int routes = 0;
};

} // namespace

// Numbered chapters by number, then those without a whole number; the unlock labels and routes.
TEST(ComicRules, OrderLabelsAndUnlockRoutes) {
    QList<MangeChapter> list{chapterNumbered("a", "10"), chapterNumbered("b", "2"), chapterNumbered("c", "x"),
                             chapterNumbered("d", "1"), chapterNumbered("e", "")};
    comic::sortByChapterNo(list);
    EXPECT_EQ(ids(list).mid(0, 3), (QStringList{"d", "b", "a"}));
    EXPECT_EQ(QSet<QString>({ids(list)[3], ids(list)[4]}), (QSet<QString>{"c", "e"}));
    EXPECT_EQ(comic::compareByChapterNo("2.5", "3"), 1);
    EXPECT_EQ(comic::compareByChapterNo("x", ""), 0);

    struct Case {
        QString tipId, cate, price, label, route;
    };
    for (const Case& k :
         {Case{"31", "monthly", "9.9", "发电解锁 ¥9.9/月", "/creatorDonation/checkout?tipId=31&taId=7"},
          Case{"32", "alone", "9.9", "发电解锁 ¥9.9", "/creatorDonation/checkout?tipId=32&taId=7"},
          Case{"0", "", "", "发电解锁", "/creatorDonation/tipping?taId=7&timeTag=5"}}) {
        MangeChapter c = chapterNumbered("x", "1");
        c.MemberId = QStringLiteral("7");
        DynamicTipping t;
        t.TipId = k.tipId;
        t.Cate = k.cate;
        t.Price = k.price;
        t.IsUnlock = QStringLiteral("0");
        c.Tippings = QList<DynamicTipping>{t};
        EXPECT_TRUE(comic::isLocked(c));
        EXPECT_EQ(comic::unlockLabel(c), k.label);
        EXPECT_EQ(comic::unlockRoute(c, 5), k.route);
    }
    // An author's name on the chapter card: 12 characters whole, a longer one 11 and "...".
    EXPECT_EQ(comic::shortAuthorName("一二三四五六七八九十一二"), "一二三四五六七八九十一二");
    EXPECT_EQ(comic::shortAuthorName("一二三四五六七八九十一二三四五"), "一二三四五六七八九十一...");
}

// A visitor's detail: the strip in chapter order with every state, veiled chapters inert, locked
// ones leading to the tier's unlocking, the bar and menu of a visitor, the favourite shown only
// as the server answered, and "开始阅读" without a position opening the lowest number.
TEST_F(Comics, VisitorDetailStripBarAndFavourite) {
    ComicDetailLogic* c = detail("88");
    ASSERT_TRUE(c->detail());
    auto* view = show(new ComicDetailView(c));
    const QList<MangeChapter> strip = c->chapters();
    EXPECT_EQ(ids(strip).mid(0, 10), (QStringList{"88001", "8801", "8800", "88004", "88005", "88006", "88007",
                                                  "88008", "88009", "88010"}));
    EXPECT_EQ(ids(c->approvedChapters()).size(), 9);
    EXPECT_FALSE(ids(c->approvedChapters()).contains("88004"));
    EXPECT_TRUE(view->catalogueLink()->isVisible());
    EXPECT_FALSE(view->emptyChaptersLabel()->isVisible());
    EXPECT_EQ(view->barTexts(), (QStringList{"已收藏", "开始阅读"}));
    EXPECT_EQ(view->moreEntries().size(), 1);
    EXPECT_EQ(view->moreEntries().first().title, "举报");

    for (int i : {3, 4, 5}) // under review, rejected, taken down
        view->tapChapter(i);
    EXPECT_TRUE(log.routes.isEmpty());
    view->tapChapter(6); // tier "0"
    EXPECT_EQ(log.last(), "/creatorDonation/tipping?taId=1101&timeTag=T");
    view->tapChapter(7);
    EXPECT_EQ(log.last(), "/creatorDonation/checkout?tipId=32&taId=1101");
    view->tapChapter(1);
    EXPECT_EQ(log.last(), "/comic/reader?id=8801&timeTag=T");
    view->startReading();
    EXPECT_EQ(log.last(), "/comic/reader?id=88001&timeTag=T");
    EXPECT_TRUE(
        waitUntil([&] { return kavri::testing::picturesSettled(view); }, kavri::testing::kPicturesWaitMs));
    shoot(view, "comic_detail_visitor");

    ASSERT_TRUE(await(c->doFavManga()));
    EXPECT_EQ(lastToast(), "已取消收藏");
    EXPECT_EQ(view->barTexts().first(), "收藏");
    ASSERT_TRUE(await(c->doFavManga()));
    EXPECT_EQ(lastToast(), "收藏成功");
    EXPECT_EQ(view->barTexts().first(), "已收藏");

    // A refused favourite changes nothing.
    service.fault({{"command", "DOFAVMANGA"}, {"body", R"({"Result":0,"Message":"网络繁忙"})"}});
    EXPECT_FALSE(await(c->doFavManga()));
    EXPECT_EQ(view->barTexts().first(), "已收藏");
}

// The author's own comic: "上传章节" and the editing and deleting entries; deleting removes the
// comic at the service. A comic with nothing approved still offers its catalogue, which is empty.
TEST_F(Comics, OwnerDetailAndUnapprovedComic) {
    ComicDetailLogic* own = detail("90");
    auto* view = show(new ComicDetailView(own));
    EXPECT_TRUE(own->isOwner());
    EXPECT_EQ(view->barTexts(), (QStringList{"上传章节"}));
    QStringList titles;
    for (const cards::SheetEntry& e : view->moreEntries())
        titles << e.title;
    EXPECT_EQ(titles, (QStringList{"编辑资料", "删除漫画"}));
    shoot(view, "comic_detail_owner");
    ASSERT_TRUE(await(own->remove()));
    EXPECT_EQ(sentCommandParams(service.requestsFor("DELETEGROUPS").last(), "DELETEGROUPS").value("type"),
              "manga");
    await(own->loadData());
    EXPECT_FALSE(own->detail());
    EXPECT_TRUE(view->barTexts().isEmpty());
    EXPECT_TRUE(view->emptyChaptersLabel()->isVisible());
    view->startReading(); // neither a position nor a chapter: nothing to open
    EXPECT_TRUE(log.routes.isEmpty());

    ComicDetailLogic* pending = detail("100");
    auto* second = show(new ComicDetailView(pending));
    EXPECT_TRUE(second->catalogueLink()->isVisible());
    EXPECT_TRUE(pending->approvedChapters().isEmpty());
    second->openCatalogue();
    ComicCataloguePage* sheet = nullptr;
    ASSERT_TRUE(
        waitUntil([&] { return (sheet = second->window()->findChild<ComicCataloguePage*>()) != nullptr; }));
    EXPECT_EQ(sheet->countLabel()->text(), "共 0 话");
}

// With a position stored, its tile carries the marker and "开始阅读" opens it, also when the
// chapter is no longer listed; the catalogue lists approved chapters and jumps by the order shown.
TEST_F(Comics, PositionCatalogueOrderAndJumps) {
    LocalComicEntity state;
    state.locationID = QStringLiteral("89002");
    state.chapters =
        QMap<QString, LocalChapter>{{"89001", {true, std::nullopt}}, {"89002", {true, std::nullopt}}};
    ZorvConfig().setLocalComic("89", state);
    ComicDetailLogic* c = detail("89");
    auto* view = show(new ComicDetailView(c));
    view->startReading();
    EXPECT_EQ(log.last(), "/comic/reader?id=89002&timeTag=T");

    view->resize(390, 420); // short enough that a jump moves the list
    settle();
    view->openCatalogue();
    ComicCataloguePage* sheet = nullptr;
    ASSERT_TRUE(
        waitUntil([&] { return (sheet = view->window()->findChild<ComicCataloguePage*>()) != nullptr; }));
    ComicCatalogueLogic* logic = di().find<ComicCatalogueLogic>();
    ASSERT_NE(logic, nullptr);
    EXPECT_EQ(sheet->countLabel()->text(), "共 5 话");
    EXPECT_TRUE(logic->isReadAt(0));
    EXPECT_TRUE(logic->isPositionAt(1));
    EXPECT_EQ(logic->pageIndex(), 1);
    logic->setOrder(false);
    EXPECT_EQ(logic->pageIndex(), 3);
    EXPECT_TRUE(logic->isPositionAt(3));
    EXPECT_EQ(logic->chapterAt(0).value("id"), "8810");
    ASSERT_TRUE(waitUntil([&] { return sheet->list()->contentExtent() > sheet->list()->viewportExtent(); }));
    static_cast<TapArea*>(sheet->positionButton())->tap();
    settle();
    // At its top, unless the list has reached its end first.
    EXPECT_TRUE(sheet->topRow() == 3 || (sheet->topRow() > 0 && sheet->list()->atEnd())) << sheet->topRow();
    static_cast<TapArea*>(sheet->topButton())->tap();
    settle();
    EXPECT_EQ(sheet->topRow(), 0);
    logic->setOrder(true);
    EXPECT_TRUE(
        waitUntil([&] { return kavri::testing::picturesSettled(sheet); }, kavri::testing::kPicturesWaitMs));
    sheet->list()->settle();
    shoot(sheet, "comic_catalogue");
    sheet->tapRow(2);
    EXPECT_EQ(log.last(), "/comic/reader?id=89003&timeTag=T");
    EXPECT_TRUE(waitUntil([&] { return di().find<ComicCatalogueLogic>() == nullptr; }));

    // A position that is not listed: no marker, and "开始阅读" still opens it.
    state.locationID = QStringLiteral("9999");
    ZorvConfig().setLocalComic("89", state);
    view->startReading();
    EXPECT_EQ(log.last(), "/comic/reader?id=9999&timeTag=T");
}

// Opening a chapter records it in the store's file; neighbours come ahead, a change within the
// navigation lock is ignored, and a change while a neighbour's fetch runs still fetches its target.
TEST_F(Comics, ReaderMovesCacheAndReadingState) {
    ComicReaderLogic* r = reader("89001");
    EXPECT_EQ(r->chapterCount(), 5);
    EXPECT_EQ(r->currentIndex(), 0);
    ComicReadingStore::instance().flush();
    {
        SqliteDb db;
        ASSERT_NO_THROW(db.open(ComicReadingStore::instance().path(), false));
        SqliteStatement s = db.prepare("SELECT state FROM comics WHERE comic_id = '89'");
        ASSERT_TRUE(s.step());
        const QVariantMap stored = kavri::json::parse(s.columnText(0).toUtf8())->toMap();
        EXPECT_EQ(stored.value("locationID"), "89001");
        EXPECT_TRUE(stored.value("chapters").toMap().value("89001").toMap().value("isRead").toBool());
        EXPECT_TRUE(stored.value("chapters").toMap().value("89001").toMap().value("page").isNull());
        EXPECT_TRUE(stored.contains("chapters"));
        EXPECT_TRUE(stored.value("id").isNull());
    }
    ASSERT_TRUE(waitUntil([r] { return r->chapterModel("89002") != nullptr; }));
    await(r->nextChapter());
    EXPECT_EQ(r->currentIndex(), 1);
    await(r->nextChapter()); // within the lock
    EXPECT_EQ(r->currentIndex(), 1);
    releaseLock();
    ASSERT_TRUE(waitUntil([r] { return r->chapterModel("89003") != nullptr; }));

    // The next neighbour's fetch is held at the service, past the test's end (a shorter hold ran
    // out on a loaded machine before the last check); a change past it fetches its own target.
    const qsizetype chapterFetches = service.requestsFor("DETAILCHAPTER").size();
    service.fault({{"command", "DETAILCHAPTER"}, {"times", 1}, {"delayMs", 60000}});
    await(r->nextChapter());
    EXPECT_EQ(r->currentIndex(), 2);
    EXPECT_TRUE(r->isFetching("8811"));
    // The hold must fall on the neighbour's fetch, not on the target's that follows: under load
    // the second request can reach the service first.
    ASSERT_TRUE(waitUntil([&] { return service.requestsFor("DETAILCHAPTER").size() > chapterFetches; }));
    releaseLock();
    r->saveScrollPosition("89003", 420);
    r->saveScrollPosition("89003", 0);
    EXPECT_EQ(r->scrollPosition("89003"), 420);
    await(r->setIndexByID("8810"));
    EXPECT_EQ(r->currentIndex(), 4);
    EXPECT_NE(r->chapterModel("8810"), nullptr);
    EXPECT_TRUE(r->isFetching("8811"));
    ZorvConfig::setComicMap({});
    const auto stored = await(ZorvConfig::reloadLocalComic("89"));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->locationID, "8810");
    EXPECT_EQ(stored->chapters->size(), 4);
}

// The screen: bars toggled by a tap, the title before and after the record, the bottom bar of a
// one-chapter comic, the like shown as the server answered, the lock veil's labels.
TEST_F(Comics, ReaderScreenBarsLikeAndLocks) {
    ComicReaderLogic* one = reader("10101");
    auto* single = show(new ComicReaderView(one));
    EXPECT_FALSE(single->topBar()->isVisible());
    one->toggleFullScreen();
    EXPECT_TRUE(single->topBar()->isVisible());
    EXPECT_EQ(single->previousText(), "已在首话");
    EXPECT_EQ(single->nextText(), "已在末话");
    EXPECT_EQ(single->titleText(), "第1话/共1话");
    single->tapNext();
    settle();
    EXPECT_EQ(one->currentIndex(), 0);

    ComicReaderLogic* r = reader("88010");
    auto* view = show(new ComicReaderView(r));
    EXPECT_EQ(view->unlockText(), "发电解锁 ¥9.9/月");
    view->tapUnlock();
    EXPECT_EQ(log.last(), "/creatorDonation/checkout?tipId=31&taId=1101");
    r->toggleFullScreen();
    settle();
    shoot(view, "comic_reader_locked");
    await(r->setIndexByID("88008"));
    releaseLock();
    EXPECT_EQ(view->unlockText(), "发电解锁 ¥9.9");
    await(r->setIndexByID("88007"));
    releaseLock();
    EXPECT_EQ(view->unlockText(), "发电解锁");
    view->tapUnlock();
    EXPECT_EQ(log.last(), "/creatorDonation/tipping?taId=1101&timeTag=T");
    await(r->setIndexByID("88001"));
    releaseLock();
    EXPECT_FALSE(view->lockVeil()->isVisible());
    const QString before = view->likeCountText();
    ASSERT_TRUE(await(r->likeChapter()));
    EXPECT_EQ(lastToast(), "已取消点赞");
    EXPECT_EQ(view->likeCountText().toInt(), before.toInt() - 1);
    service.fault({{"command", "LIKECHAPTER"}, {"body", R"({"Result":0,"Message":"网络繁忙"})"}});
    EXPECT_FALSE(await(r->likeChapter()));
    EXPECT_EQ(view->likeCountText().toInt(), before.toInt() - 1);
    ASSERT_TRUE(view->currentPage());
    settle();
    ASSERT_TRUE(
        waitUntil([&] { return kavri::testing::picturesSettled(view); }, kavri::testing::kPicturesWaitMs));
    shoot(view, "comic_reader_bars");
    QStringList titles;
    for (const cards::SheetEntry& e : view->moreEntries())
        titles << e.title;
    EXPECT_EQ(titles, (QStringList{"举报"}));
}

// The comment section: four comments show three cards and the link to all of them, two show two;
// the link opens the chapter comments page with the chapter's author and id.
TEST_F(Comics, ChapterViewComments) {
    ComicReaderLogic* r = reader("8801");
    ASSERT_TRUE(waitUntil([r] { return r->comments("8801").size() == 4; }));
    auto* view = show(new ComicReaderView(r), {390, 4000});
    ComicChapterView* page = view->currentPage();
    ASSERT_NE(page, nullptr);
    page->list()->scrollToOffset(page->list()->contentExtent());
    settle();
    ASSERT_TRUE(waitUntil([page] { return page->commentCards() == 3; }));
    EXPECT_TRUE(page->commentTexts().contains("查看全部评论"));
    EXPECT_TRUE(page->commentTexts().contains("评论 40"));
    page->openAllComments();
    EXPECT_EQ(log.routes.last(), "/comic/comic_comment");
    EXPECT_EQ(log.arguments.last().value("chapterID"), "8801");
    EXPECT_EQ(log.arguments.last().value("authorUid"), "1101");

    await(r->setIndexByID("88001"));
    releaseLock();
    ASSERT_TRUE(waitUntil([r] { return r->comments("88001").size() == 2; }));
    settle();
    page = view->currentPage();
    page->list()->scrollToOffset(page->list()->contentExtent());
    settle();
    ASSERT_TRUE(waitUntil([page] { return page->commentCards() == 2; }));
    EXPECT_FALSE(page->commentTexts().contains("查看全部评论"));
}

// The author's own chapters: comments are deleted as the author, chapters deleted with the reading
// state written at once; the last of three leaves the second, the only one closes the reader.
TEST_F(Comics, OwnChapterDeletionAndAuthorCommentDeletion) {
    ComicReaderLogic* r = reader("8820");
    EXPECT_EQ(r->currentIndex(), 2);
    ASSERT_TRUE(waitUntil([r] { return r->chapterModel("8820") != nullptr; }));
    EXPECT_TRUE(r->isSelf());
    await(r->setIndexByID("90005"));
    releaseLock();
    ASSERT_TRUE(waitUntil([r] { return !r->comments("90005").isEmpty(); }));
    ASSERT_TRUE(await(r->doDeleteComment(ValueUtil::orEmpty(r->comments("90005").first().rid))));
    EXPECT_EQ(service.requestsFor("AUTHORDELETECOMMENTS").size(), 1);
    EXPECT_TRUE(service.requestsFor("DELETECOMMENTS").isEmpty());
    await(r->setIndexByID("8820"));
    releaseLock();

    int closes = 0;
    QObject::connect(r, &ComicReaderLogic::closeRequested, r, [&closes] { ++closes; });
    ASSERT_TRUE(await(r->deleteChapter()));
    EXPECT_EQ(r->chapterCount(), 2);
    EXPECT_EQ(r->currentIndex(), 1);
    EXPECT_EQ(ZorvConfig().getLocalComic("90")->locationID, "8821");
    ASSERT_TRUE(await(r->deleteChapter()));
    EXPECT_EQ(r->currentIndex(), 0);
    ASSERT_TRUE(await(r->deleteChapter()));
    EXPECT_EQ(r->chapterCount(), 0);
    EXPECT_EQ(closes, 1);

    // Another author's chapter: a comment goes through the ordinary deletion.
    ComicReaderLogic* other = reader("88001");
    ASSERT_TRUE(waitUntil([other] { return !other->comments("88001").isEmpty(); }));
    ASSERT_TRUE(await(other->doDeleteComment(ValueUtil::orEmpty(other->comments("88001").first().rid))));
    EXPECT_EQ(service.requestsFor("DELETECOMMENTS").size(), 1);
    // A deleted chapter no longer opens: the reader asks to close with "章节已被删除".
    const RouteInfo gone = route("8821");
    auto* closed = di().put(ComicReaderLogic::fromRoute(gone), detailTagOf("ComicReaderLogic", gone));
    ASSERT_TRUE(waitUntil([&] { return hasToast("章节已被删除"); }));
    EXPECT_FALSE(closed->isLoaded());
}

// A second process that reads chapter 3 writes only the file: the main window's detail shows the
// marker there once the file changed.
TEST_F(Comics, AnotherProcessMovesTheMarker) {
    ComicDetailLogic* c = detail("89");
    auto* view = show(new ComicDetailView(c));
    EXPECT_TRUE(c->startChapterId() == "89001");
    ComicReadingStore::instance().flush();
    {
        SqliteDb other; // the reader window's own connection to the file
        ASSERT_NO_THROW(other.open(ComicReadingStore::instance().path(), false));
        SqliteStatement s = other.prepare("INSERT INTO comics (comic_id, state, updated) VALUES (?, ?, 1)"
                                          " ON CONFLICT (comic_id) DO UPDATE SET state = excluded.state");
        s.bind(1, QString("89"))
            .bind(
                2,
                QString(
                    R"({"locationID":"89003","chapters":{"89003":{"isRead":true,"page":null}},"name":null,"id":null})"));
        ASSERT_NO_THROW(s.run());
    }
    ASSERT_TRUE(waitUntil([c] { return c->startChapterId() == "89003"; }, 5000));
    view->openCatalogue();
    ComicCataloguePage* sheet = nullptr;
    ASSERT_TRUE(
        waitUntil([&] { return (sheet = view->window()->findChild<ComicCataloguePage*>()) != nullptr; }));
    EXPECT_TRUE(di().find<ComicCatalogueLogic>()->isPositionAt(2));
    EXPECT_TRUE(di().find<ComicCatalogueLogic>()->isReadAt(2));
}

// The chapter comments page: the two tabs ask for "new" and "hot" of the chapter with "GroupId"
// "manga"; a reply from the hot tab goes to the chapter with the comment's id.
TEST_F(Comics, ChapterCommentsPageTabsAndReply) {
    navigator();
    ASSERT_TRUE(navigation().toNamed("/comic/comic_comment", {{"authorUid", "1101"}, {"chapterID", "8801"}}));
    ComicCommentsListLogic* hot = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        return (hot = di().find<ComicCommentsListLogic>("ComicCommentsListLogic_hot")) != nullptr &&
               !hot->pagingState().isFirstLoad;
    }));
    auto* fresh = di().find<ComicCommentsListLogic>("ComicCommentsListLogic_new");
    ASSERT_TRUE(waitUntil([fresh] { return !fresh->pagingState().isFirstLoad; }));
    QSet<QString> sorts;
    for (const QVariant& req : service.requestsFor("GETCOMMENTS")) {
        const QVariantMap p = sentCommandParams(req, "GETCOMMENTS");
        EXPECT_EQ(p.value("ProId"), "8801");
        EXPECT_EQ(p.value("GroupId"), "manga");
        sorts << p.value("sort").toString();
    }
    EXPECT_EQ(sorts, (QSet<QString>{"new", "hot"}));
    EXPECT_EQ(hot->pagingState().dataList.size(), 10);
    auto* logic = di().find<ComicCommentLogic>();
    ASSERT_NE(logic, nullptr);
    EXPECT_FALSE(await(logic->doComment({}, "", std::nullopt, "x")));
    EXPECT_EQ(lastToast(), "内容多一点~");
    const QString rid = ValueUtil::orEmpty(hot->pagingState().dataList.first().rid);
    ASSERT_TRUE(await(logic->doComment({}, "画得真好", std::nullopt, rid)));
    const QVariantMap sent = sentCommandParams(service.requestsFor("ADDCONTACTS").last(), "ADDCONTACTS");
    EXPECT_EQ(sent.value("proid"), "8801");
    EXPECT_EQ(sent.value("rid"), rid);
    EXPECT_EQ(sent.value("GroupId"), "manga");
    QWidget* page = navigator().topPage();
    ASSERT_NE(page, nullptr);
    QWidget* frame = page->window();
    frame->resize(390, 760);
    frame->show();
    settle();
    page->resize(390, 760);
    settle();
    EXPECT_TRUE(
        waitUntil([&] { return kavri::testing::picturesSettled(page); }, kavri::testing::kPicturesWaitMs));
    shoot(page, "comic_chapter_comments");
}

// The two events that reload a detail, and those that do not; a payment brings the reader back to
// the chapter it was opened with.
TEST_F(Comics, ReloadEventsAndPaymentReturn) {
    ComicDetailLogic* c = detail("88");
    const int before = c->loads();
    EventBusUtils::instance().emit(EventbusEntity::of(EventKind::readerDeleteChapter, "1"));
    ASSERT_TRUE(waitUntil([&] { return c->loads() == before + 1; }));
    EventBusUtils::instance().emit(EventbusEntity::of(EventKind::tippingPaySuccess, "1"));
    ASSERT_TRUE(waitUntil([&] { return c->loads() == before + 2; }));
    EventBusUtils::instance().emit(EventbusEntity::of(EventKind::dynamicLike, "1"));
    settle();
    EXPECT_EQ(c->loads(), before + 2);

    ComicReaderLogic* r = reader("8801");
    await(r->setIndexByID("88011"));
    releaseLock();
    EXPECT_EQ(r->chapterID(), "88011");
    EventBusUtils::instance().emit(EventbusEntity::of(EventKind::tippingPaySuccess, "1"));
    ASSERT_TRUE(waitUntil([r] { return r->chapterID() == "8801"; }));
    EXPECT_EQ(ZorvConfig().getLocalComic("88")->locationID, "8801");
}

// A chapter view pulls to its neighbours only where they exist, and not while a pull runs.
TEST_F(Comics, ChapterViewPulls) {
    ComicReaderLogic* r = reader("89001");
    auto* view = show(new ComicReaderView(r));
    ComicChapterView* first = view->currentPage();
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->pullPrevious());
    ASSERT_TRUE(first->pullNext());
    ASSERT_TRUE(waitUntil([r] { return r->currentIndex() == 1 && r->chapterModel("89002"); }));
    first->pullNext(); // within the navigation lock: nothing moves
    settle();
    EXPECT_EQ(r->currentIndex(), 1);
    releaseLock();
    settle();
    ComicChapterView* second = view->currentPage();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->chapterId(), "89002");
    ASSERT_TRUE(waitUntil([second] { return !second->emptyLabel()->isVisible(); }));
    ASSERT_TRUE(second->pullPrevious());
    ASSERT_TRUE(waitUntil([r] { return r->currentIndex() == 0; }));
}

// Only the latest load is shown: an answer to an earlier load that arrives after it is dropped.
TEST_F(Comics, TheLatestDetailLoadWins) {
    ComicDetailLogic* c = detail("89");
    ASSERT_EQ(ValueUtil::orEmpty(c->detail()->IsFaved), "0");
    service.fault({{"command", "MANGADETAIL"}, {"times", 1}, {"delayMs", 1500}});
    bool lateDone = false;
    auto late = [](ComicDetailLogic* l, bool* done) -> QCoro::Task<void> {
        co_await l->loadData();
        *done = true;
    };
    auto task = late(c, &lateDone);
    ASSERT_TRUE(await(c->doFavManga()));
    await(c->loadData());
    EXPECT_EQ(ValueUtil::orEmpty(c->detail()->IsFaved), "1");
    const int loads = c->loads();
    ASSERT_TRUE(waitUntil([&] { return lateDone; }, 5000));
    EXPECT_EQ(c->loads(), loads);
    EXPECT_EQ(ValueUtil::orEmpty(c->detail()->IsFaved), "1");
}

// The chapter view's pulls: a water drop above the first page where a previous chapter exists,
// showing "刷新完成" for 600 ms after the move; the footer after the end where a next one exists,
// "上拉加载下一章" until a push past the end reads "松开加载下一章", then "加载中......" while it moves.
TEST_F(Comics, ChapterViewPullHeaderAndFooter) {
    ComicReaderLogic* r = reader("89001");
    auto* view = show(new ComicReaderView(r));
    ComicChapterView* first = view->currentPage();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(waitUntil([first] { return !first->emptyLabel()->isVisible(); }));
    EXPECT_EQ(first->pullHeader(), nullptr);
    ASSERT_NE(first->pullFooter(), nullptr);
    EXPECT_EQ(first->pullFooter()->text(), "上拉加载下一章");

    // Wheel turns past the end: one notch is not enough, two are; the pause lets go.
    QWidget* port = first->list()->viewport();
    // Pages measured on the way down move the end: go again until it holds.
    ASSERT_TRUE(waitUntil([first] {
        first->list()->scrollToOffset(first->list()->contentExtent());
        first->list()->settle();
        return first->list()->atEnd();
    }));
    wheelOn(port, -120);
    EXPECT_EQ(first->pullFooter()->text(), "上拉加载下一章");
    wheelOn(port, -120);
    EXPECT_EQ(first->pullFooter()->text(), "松开加载下一章");
    shoot(view, "comic_chapter_footer_ready");
    ASSERT_TRUE(waitUntil([r] { return r->currentIndex() == 1; }));
    EXPECT_EQ(first->pullFooter()->text(), "加载中......");
    timers->advance(300);
    EXPECT_EQ(first->pullFooter()->text(), "上拉加载下一章");
    releaseLock();
    settle();

    // A drag down at the top of the second chapter pulls the drop past its height; letting go
    // goes back to the first chapter and the drop says "刷新完成" for 600 ms.
    ComicChapterView* second = view->currentPage();
    ASSERT_EQ(second->chapterId(), "89002");
    ASSERT_TRUE(waitUntil([second] { return !second->emptyLabel()->isVisible(); }));
    ASSERT_NE(second->pullHeader(), nullptr);
    ASSERT_NE(second->pullFooter(), nullptr);
    port = second->list()->viewport();
    mouseOn(port, QEvent::MouseButtonPress, {100, 100});
    for (int y = 110; y <= 400; y += 10)
        mouseOn(port, QEvent::MouseMove, {100, double(y)});
    EXPECT_EQ(second->pullHeader()->status(), RefreshStatus::canRefresh);
    shoot(view, "comic_chapter_header_pulled");
    mouseOn(port, QEvent::MouseButtonRelease, {100, 400});
    ASSERT_TRUE(waitUntil([r] { return r->currentIndex() == 0; }));
    ASSERT_TRUE(waitUntil([second] { return second->pullHeader()->status() == RefreshStatus::completed; }));
    timers->advance(599);
    EXPECT_EQ(second->pullHeader()->status(), RefreshStatus::completed);
    shoot(second, "comic_chapter_header_done");
    timers->advance(1);
    EXPECT_EQ(second->pullHeader()->status(), RefreshStatus::idle);
    releaseLock();

    // The last chapter has the drop and no footer; a comic of one chapter has neither.
    await(r->setIndexByID("8810"));
    releaseLock();
    settle();
    ComicChapterView* last = view->currentPage();
    ASSERT_TRUE(waitUntil([last] { return !last->emptyLabel()->isVisible(); }));
    EXPECT_NE(last->pullHeader(), nullptr);
    EXPECT_EQ(last->pullFooter(), nullptr);
    ComicReaderLogic* one = reader("10101");
    auto* single = show(new ComicReaderView(one));
    ASSERT_TRUE(waitUntil([single] { return !single->currentPage()->emptyLabel()->isVisible(); }));
    EXPECT_EQ(single->currentPage()->pullHeader(), nullptr);
    EXPECT_EQ(single->currentPage()->pullFooter(), nullptr);
}

// Until the first load ends the reader shows only the progress indicator; the author card
// shortens a long author name to 11 characters and "...".
TEST_F(Comics, ReaderProgressIndicatorAndShortAuthorName) {
    // The first chapter is held back while we look at the reader before it (a delay could run
    // out on a loaded machine before the look).
    service.fault({{"command", "DETAILCHAPTER"}, {"hold", true}});
    const RouteInfo at = route("98001");
    auto* r = di().put(ComicReaderLogic::fromRoute(at), detailTagOf("ComicReaderLogic", at));
    auto* view = show(new ComicReaderView(r));
    ASSERT_FALSE(r->isLoaded());
    ASSERT_NE(qobject_cast<LoadingView*>(view->loadingIndicator()), nullptr);
    EXPECT_TRUE(view->loadingIndicator()->isVisible());
    EXPECT_EQ(view->currentPage(), nullptr);
    shoot(view, "comic_reader_loading");
    ASSERT_TRUE(waitUntil([&] { return !service.requestsFor("DETAILCHAPTER").isEmpty(); }));
    EXPECT_EQ(service.release(), 1);
    ASSERT_TRUE(waitUntil([r] { return r->isLoaded() && r->chapterModel("98001"); }));
    settle();
    EXPECT_FALSE(view->loadingIndicator()->isVisible());
    ComicChapterView* page = view->currentPage();
    ASSERT_NE(page, nullptr);
    page->list()->scrollToOffset(page->list()->contentExtent());
    settle();
    QStringList texts;
    ASSERT_TRUE(waitUntil([&] {
        texts.clear();
        for (QLabel* l : page->findChildren<QLabel*>())
            texts << l->text();
        return texts.contains("阿澈的漫画工作室与插画...");
    })) << texts.join("|").toStdString();
}

// "上传章节" and "编辑资料" reload the detail once their page closes, not before; "编辑章节"
// fetches the chapter on screen again, so the edited record shows.
TEST_F(Comics, EditorsReloadWhatTheyEditedWhenTheyClose) {
    HeldRoutes editors;
    di().putRef<Navigation>(&editors, {}, true);
    ComicDetailLogic* c = detail("90");
    auto* view = show(new ComicDetailView(c));
    ASSERT_TRUE(c->isOwner());
    int loads = c->loads();

    view->tapBar("上传章节");
    ASSERT_EQ(editors.routes, QStringList({"/publish/comic_chapter"}));
    EXPECT_EQ(editors.arguments.last().value("groupId"), "90");
    editState("comics.chapters", [](QVariant& chapters) {
        QVariantList all = chapters.toList();
        QVariantMap added;
        for (const QVariant& v : all)
            if (v.toMap().value("id") == "8820")
                added = v.toMap();
        added.insert("id", "8822");
        added.insert("ChapterNo", "8");
        added.insert("Name", "新章");
        all << added;
        chapters = all;
    });
    settle();
    EXPECT_EQ(c->loads(), loads);
    editors.closeTop();
    ASSERT_TRUE(waitUntil([&] { return c->loads() == loads + 1; }));
    QStringList approved;
    for (const MangeChapter& m : c->approvedChapters())
        approved << ValueUtil::orEmpty(m.id);
    EXPECT_TRUE(approved.contains("8822")) << approved.join(",").toStdString();

    loads = c->loads();
    QList<cards::SheetEntry> entries = view->moreEntries();
    ASSERT_EQ(entries.first().title, "编辑资料");
    entries.first().act();
    ASSERT_EQ(editors.routes, QStringList({"/publish/comic_anthology"}));
    EXPECT_EQ(editors.arguments.last().value("gid"), "90");
    editState("comics.series", [](QVariant& series) {
        QVariantMap all = series.toMap();
        QVariantMap comic = all.value("90").toMap();
        comic.insert("Name", "改过的漫画名");
        all.insert("90", comic);
        series = all;
    });
    settle();
    EXPECT_EQ(c->loads(), loads);
    editors.closeTop();
    ASSERT_TRUE(waitUntil([&] { return c->loads() == loads + 1; }));
    EXPECT_EQ(view->nameLabel()->text(), "改过的漫画名");

    ComicReaderLogic* r = reader("8820");
    auto* reading = show(new ComicReaderView(r));
    ASSERT_TRUE(waitUntil([r] { return r->chapterModel("8820") != nullptr; }));
    const int fetches = int(service.requestsFor("DETAILCHAPTER").size());
    entries = reading->moreEntries();
    ASSERT_EQ(entries.first().title, "编辑章节");
    entries.first().act();
    ASSERT_EQ(editors.routes, QStringList({"/publish/comic_chapter"}));
    EXPECT_EQ(editors.arguments.last().value("cid"), "8820");
    EXPECT_EQ(editors.arguments.last().value("chapterNo"), "7");
    editState("comics.chapters", [](QVariant& chapters) { renameChapter(chapters, "8820", "夜行（修订）"); });
    editors.closeTop();
    ASSERT_TRUE(waitUntil([&] {
        const ComicDetailChapterModel* m = r->chapterModel("8820");
        return m && ValueUtil::orEmpty(m->Name) == "夜行（修订）";
    }));
    EXPECT_GT(int(service.requestsFor("DETAILCHAPTER").size()), fetches);
    settle();
    QStringList texts;
    for (QLabel* l : reading->currentPage()->findChildren<QLabel*>())
        texts << l->text();
    EXPECT_TRUE(texts.contains("第7话 夜行（修订）")) << texts.join("|").toStdString();
}

// A brief of a body's length (as a hostile answer's hundred thousand characters or thousands of
// joined emoji become where the record is read) is laid out once per width, however often the
// detail's layouts ask about its size and paint it, and ends whole.
TEST_F(Comics, ALongBriefIsLaidOutOncePerWidth) {
    const QVariantMap seeded =
        await(ApiService::instance().call<QVariant>("MANGADETAIL", {{"gid", "88"}}))->toMap();
    for (const auto& c : longTextCases("这是漫画的简介 ")) {
        QVariantMap raw = seeded;
        raw.insert("Brief", c.text);
        service.answerOnce("MANGADETAIL", raw);
        ComicDetailLogic* logic = detail("88");
        ASSERT_TRUE(logic->detail()) << c.name;
        auto* view = show(new ComicDetailView(logic));
        auto* brief = view->findChild<LongText*>("comicBrief");
        expectLaidOutOncePerWidth(brief, c.text, c.name, [brief] { brief->heightForWidth(brief->width()); });
    }
}
