// The goods detail against the local service, opened by its route: the banner's image and video
// on a fake player, the title bar's switch, the actions that change only after the server agreed,
// the bottom bar by the goods' state, and the failed detail's dialog that closes its own page.
#include "kavri_app/component/dialogs/publish_dialogs.h"
#include "kavri_app/component/util/layout_util.h"
#include "kavri_app/component/widgets/card_kit.h"
#include "kavri_app/component/widgets/long_text.h"
#include "kavri_app/pages/home/chowk/detail/goods_detail_controller.h"
#include "kavri_app/pages/home/chowk/detail/goods_detail_page.h"
#include "kavri_app/platform/video_player.h"
#include "kavri_app/request/request_client.h"
#include "kavri_app/service/api_service.h"
#include "kavri_app/utils/bounded_text.h"
#include "kavri_app/utils/route_builder.h"
#include "pages/hostile_amounts.h"
#include "pages/post_fixture.h"
#include "support/fake_video_player.h"
#include "support/laid_out_and_painted.h"
#include "support/pictures_settled.h"
#include "support/scroll_in_range.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QStackedWidget>
#include <QTest>
#include <algorithm>

using namespace kavri;
using namespace kavri::testing;

namespace {

// A click at the middle of `target` through its window, as the mouse makes it, once the window
// has shown `target` at one place for a few turns: the page lays itself out anew as the rest of
// its answers arrive, and a bar that moves between press and release takes no click.
void clickThroughWindow(QWidget* target) {
    QWidget* window = target->window();
    QPoint at, last(-1, -1);
    int still = 0;
    ASSERT_TRUE(waitUntil([&] {
        at = target->mapTo(window, target->rect().center());
        QWidget* hit = window->childAt(at);
        still = (hit == target || target->isAncestorOf(hit)) && at == last ? still + 1 : 0;
        last = at;
        return still >= 10;
    })) << "it does not stay shown at one place";
    QTest::mouseMove(window->windowHandle(), at);
    QTest::mousePress(window->windowHandle(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, {}, at);
}

FavoriteDialog* shownFavoriteDialog() {
    for (QWidget* top : QApplication::topLevelWidgets())
        for (FavoriteDialog* d : top->findChildren<FavoriteDialog*>())
            if (d->isVisible())
                return d;
    return nullptr;
}

class GoodsDetail : public PostFixture {
protected:
    void SetUp() override {
        PostFixture::SetUp();
        auto owned = std::make_unique<FakeVideoPlayers>();
        players = owned.get();
        di().put<VideoPlayers>(std::move(owned), {}, true);
        navigator().view()->resize(420, 900);
        navigator().view()->show();
    }
    GoodsDetailPage* open(const QString& id, const QString& timeTag = "1") {
        navigator().toNamed(routeText("/chowk/goods/detail", {{"id", id}, {"timeTag", timeTag}}));
        auto* page = qobject_cast<GoodsDetailPage*>(navigator().topPage());
        if (!page)
            page = navigator().topPage()->findChild<GoodsDetailPage*>();
        EXPECT_NE(page, nullptr);
        if (page) {
            EXPECT_TRUE(waitUntil([page] { return page->controller()->detail().has_value(); }));
        }
        return page;
    }
    int count(const char* command) { return int(service.requestsFor(command).size()); }
    QStringList toasts() const {
        QStringList out;
        for (const auto& t : feedback.toasts)
            out << t.text;
        return out;
    }
    FakeVideoPlayers* players = nullptr;
};

TEST_F(GoodsDetail, TheBannerSwitchesToItsVideoAndTheTitleBarFollowsTheScroll) {
    GoodsDetailPage* first = open("6001", "1");
    GoodsDetailPage* second = open("6001", "2"); // a second copy of the same goods has its own controller
    ASSERT_TRUE(first && second);
    GoodsDetailController* c = second->controller();
    EXPECT_NE(first->controller(), c);
    EXPECT_EQ(players->created, 2);
    ASSERT_TRUE(c->hasVideo());
    EXPECT_EQ(feedback.loadings.first(), "加载中");
    auto* player = players->last.data();
    EXPECT_EQ(player->value().volume, 0);
    EXPECT_TRUE(player->value().looping);

    // The first control that shows the image starts the player's opening; the image stays.
    c->setBannerType(true);
    ASSERT_TRUE(waitUntil([&] { return player->value().initialized; }));
    EXPECT_TRUE(c->imagesShown());
    second->findChild<QPushButton*>("showVideo")->click();
    EXPECT_FALSE(c->imagesShown());
    EXPECT_TRUE(player->value().playing);
    ASSERT_NE(second->findChild<QWidget*>("bannerVideo"), nullptr);
    second->findChild<QPushButton*>("muteButton")->click();
    EXPECT_EQ(player->value().volume, 1);

    // W × 3 / 4 − inset − 60: past it the bar turns solid and the video pauses, before it plays.
    // The bar's controls are made once: the scroll and the answers restyle them.
    const QPointer<QPushButton> back = second->titleBar()->findChild<QPushButton*>("backButton");
    const QPointer<QPushButton> more = second->titleBar()->findChild<QPushButton*>("moreButton");
    const QPointer<QLabel> barTitle = second->titleBar()->findChild<QLabel*>("barTitle");
    ASSERT_TRUE(back && more && barTitle);
    EXPECT_FALSE(barTitle->isVisibleTo(second));
    EXPECT_DOUBLE_EQ(GoodsDetailController::titleThreshold(400, 0), 240);
    c->onScroll(239, 400);
    EXPECT_EQ(c->titleState(), "0");
    c->onScroll(240, 400);
    EXPECT_EQ(c->titleState(), "1");
    EXPECT_FALSE(player->value().playing);
    EXPECT_TRUE(barTitle->isVisibleTo(second));
    EXPECT_FALSE(barTitle->text().isEmpty());
    EXPECT_FALSE(back->styleSheet().contains("rgba")) << "a solid bar's controls have no round fill";
    c->update(); // as an answer does
    c->onScroll(10, 400);
    EXPECT_TRUE(player->value().playing);
    EXPECT_FALSE(barTitle->isVisibleTo(second));
    EXPECT_TRUE(back->styleSheet().contains("rgba"));
    EXPECT_TRUE(back && more && barTitle) << "the bar's controls were made again";
    EXPECT_EQ(second->titleBar()->findChildren<QPushButton*>().size(), 2);

    // The buy button shows the image again and opens the checkout.
    second->buyButton()->click();
    EXPECT_TRUE(c->imagesShown());
    EXPECT_EQ(navigator().currentRoute(), "/chowk/checkout");
}

TEST_F(GoodsDetail, WithoutAVideoNoPlayerIsMadeAndTheBannerNeverSwitches) {
    for (const char* id : {"6002", "6005"}) { // "BannerVideo" "" and "null"
        GoodsDetailPage* page = open(id);
        ASSERT_NE(page, nullptr);
        GoodsDetailController* c = page->controller();
        EXPECT_FALSE(c->hasVideo()) << id;
        c->setBannerType(false);
        EXPECT_TRUE(c->imagesShown());
        EXPECT_EQ(page->findChild<QWidget*>("bannerSwitch"), nullptr);
    }
    EXPECT_EQ(players->created, 0);
}

TEST_F(GoodsDetail, ActionsChangeTheDetailOnlyWhenTheServerAgreed) {
    GoodsDetailPage* page = open("6002");
    GoodsDetailController* c = page->controller();
    QObject listener;
    int likes = 0;
    [[maybe_unused]] EventSubscription bus =
        EventBusUtils::instance().on(&listener, [&](const EventbusEntity& e) {
            if (e.is(EventKind::notDynamicLike))
                ++likes;
        });
    // A refused like leaves the heart, and sends no event to the feeds.
    service.fault(
        {{"command", "MBGOODSUP"}, {"times", 1}, {"body", R"({"Result":0,"Message":"操作太频繁"})"}});
    await(c->doLike());
    settle();
    EXPECT_EQ(c->detail()->isUp, "0");
    EXPECT_EQ(likes, 0);
    page->tapLike();
    ASSERT_TRUE(waitUntil([&] { return c->detail()->isUp == "1"; }));
    settle();
    EXPECT_EQ(likes, 1);
    EXPECT_EQ(page->findChild<QPushButton*>("likeButton")->text(), "♥\n已点赞");

    // A new favourite offers its folder; an answer without "wid" shows no notice.
    page->tapFavourite();
    ASSERT_TRUE(waitUntil([&] { return page->favouriteNotice() != nullptr; }));
    EXPECT_EQ(c->detail()->isWish, "1");
    EXPECT_EQ(toasts().last(), "收藏成功");
    page->tapFavourite();
    ASSERT_TRUE(waitUntil([&] { return c->detail()->isWish == "0"; }));
    EXPECT_EQ(toasts().last(), "取消收藏");
    delete page->favouriteNotice();
    service.fault({{"command", "MBPRODUCTSWISH2"},
                   {"times", 1},
                   {"body", R"({"Result":1,"Message":"","Data":{"isWish":"1"}})"}});
    EXPECT_EQ(await(c->doFavorite()), "");
    EXPECT_EQ(c->detail()->isWish, "1");
    EXPECT_EQ(page->favouriteNotice(), nullptr);

    // Pinning is for one's own goods: a refusal says nothing.
    int pins = 0;
    [[maybe_unused]] EventSubscription pinBus =
        EventBusUtils::instance().on(&listener, [&](const EventbusEntity& e) {
            if (e.is(EventKind::myGoodsTopUp))
                ++pins;
        });
    const qsizetype before = feedback.toasts.size();
    await(c->topMeGoods());
    settle();
    EXPECT_EQ(pins, 0);
    EXPECT_FALSE(toasts().mid(before).contains("已排列最前"));
    GoodsDetailPage* own = open("6023");
    ASSERT_TRUE(own->controller()->isOwn());
    await(own->controller()->topMeGoods());
    settle();
    EXPECT_EQ(pins, 1);
    EXPECT_EQ(toasts().last(), "已排列最前");
    await(own->controller()->shareKavri());
    EXPECT_EQ(toasts().last(), "分享成功");
    EXPECT_EQ(count("SHAREGOODSDYNAMIC"), 1);
}

// The favourite's notice closes itself from its own "修改收藏夹" and then opens the folder chooser
// with what its tap captured; the chosen folder gets the goods once the service agreed.
TEST_F(GoodsDetail, TheFavouriteNoticeOpensTheFolderChooserAndMovesTheGoods) {
    GoodsDetailPage* page = open("6002");
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(page->window()));
    auto* favourite = page->findChild<QPushButton*>("favouriteButton");
    ASSERT_NE(favourite, nullptr);
    // The bar grows by its buyers' strip when their answer comes: the click waits for the page's
    // answers, as a user aims at a bar that stands still.
    ASSERT_TRUE(waitUntil([] { return RequestClient::inFlight() == 0; }));
    settle();
    ASSERT_NO_FATAL_FAILURE(clickThroughWindow(favourite));
    ASSERT_TRUE(waitUntil([&] { return page->favouriteNotice() && page->favouriteNotice()->isVisible(); }));
    const QPointer<QWidget> notice = page->favouriteNotice();
    auto* change = notice->findChild<QWidget*>("changeFolder");
    ASSERT_NE(change, nullptr);
    ASSERT_NO_FATAL_FAILURE(clickThroughWindow(change));
    ASSERT_TRUE(waitUntil([&] { return !notice; }));
    ASSERT_TRUE(waitUntil([] { return shownFavoriteDialog() && shownFavoriteDialog()->rows().size() > 1; }));
    ASSERT_NO_FATAL_FAILURE(clickThroughWindow(shownFavoriteDialog()->rows()[1]));
    ASSERT_TRUE(waitUntil([] { return shownFavoriteDialog() == nullptr; }));
    const QVariantList moves = service.requestsFor("MOVELASTFAVORITEGROUP");
    ASSERT_EQ(moves.size(), 1);
    const QVariantMap move = moves[0]
                                 .toMap()
                                 .value("envelope")
                                 .toMap()
                                 .value("Command")
                                 .toMap()
                                 .value("MOVELASTFAVORITEGROUP")
                                 .toMap();
    EXPECT_EQ(move.value("cate"), "goods-wish");
    EXPECT_FALSE(move.value("wid").toString().isEmpty());
    EXPECT_EQ(page->controller()->detail()->isWish, "1");
}

TEST_F(GoodsDetail, ASoldOutGoodsOffersTheRestockNoticeOnce) {
    GoodsDetailPage* page = open("6004");
    GoodsDetailController* c = page->controller();
    EXPECT_EQ(page->buyButton()->text(), "已售罄");
    EXPECT_TRUE(page->restockImage()->isVisible());
    EXPECT_EQ(c->buyAction(), GoodsDetailController::BuyAction::restockDialog);
    await(c->restockNotice());
    EXPECT_EQ(c->detail()->IsRestockNotice, "1");
    EXPECT_EQ(toasts().last(), "已关注该商品");
    EXPECT_EQ(c->buyAction(), GoodsDetailController::BuyAction::none);
    ASSERT_TRUE(waitUntil([&] { return picturesSettled(page); }, kPicturesWaitMs));
    EXPECT_TRUE(page->grab().save(QStringLiteral(KAVRI_TEST_OUTPUT_DIR "/goods_detail_sold_out.png")));
    // The goods with an outside shop opens it instead of the checkout.
    GoodsDetailPage* shop = open("6006");
    EXPECT_EQ(shop->controller()->buyAction(), GoodsDetailController::BuyAction::outsideShop);
}

TEST_F(GoodsDetail, ThePageShowsEverySectionAndTheRecentBuyers) {
    // The buyers come after the detail, to the bar alone: the sections the reader may be reading
    // are not built anew for them.
    service.fault({{"command", "GOODSSELLBYMEMBER"}, {"hold", true}, {"times", 1}});
    GoodsDetailPage* page = open("6001");
    const QPointer<QLabel> shownPrice = page->findChild<QLabel*>("detailPrice");
    ASSERT_NE(shownPrice, nullptr);
    EXPECT_FALSE(page->findChild<QWidget*>("recentBuyers")->isVisible());
    ASSERT_TRUE(waitUntil([&] { return service.release() > 0; }));
    ASSERT_TRUE(waitUntil([&] { return page->controller()->recentBuyers().total == "12"; }));
    EXPECT_TRUE(page->findChild<QWidget*>("recentBuyers")->isVisible());
    EXPECT_TRUE(shownPrice && shownPrice->isVisible()) << "the sections were built anew for the buyers";
    EXPECT_EQ(page->findChild<QLabel*>("detailPrice")->accessibleName(), "￥15.80");
    EXPECT_EQ(page->findChild<QLabel*>("detailStock")->text(), "库存 20");
    EXPECT_NE(page->findChild<QWidget*>("skuRow"), nullptr);
    EXPECT_EQ(page->findChildren<QWidget*>("buyerAvatar").size(), 5);
    EXPECT_EQ(page->bottomArea()->height(), 85);
    // The detail pictures come a frame after the sections: the page is tall enough to scroll once
    // they are made.
    // A picture shows on the turn after it is made, and a hidden one counts as settled: each one's
    // image must show before the pictures are waited for.
    ASSERT_TRUE(waitUntil([&] {
        const auto pictures = page->findChildren<QWidget*>("detailPicture");
        return !pictures.isEmpty() && std::all_of(pictures.begin(), pictures.end(), [&](QWidget* w) {
            const auto images = w->findChildren<NetworkImageView*>();
            return !images.isEmpty() && std::all_of(images.begin(), images.end(), [&](NetworkImageView* v) {
                return v->isVisibleTo(page);
            });
        });
    }));
    ASSERT_TRUE(waitUntil([&] { return picturesSettled(page); }, kPicturesWaitMs));
    EXPECT_TRUE(page->grab().save(QStringLiteral(KAVRI_TEST_OUTPUT_DIR "/goods_detail.png")));
    ASSERT_TRUE(scrollWithinRange(page->scrollArea()->verticalScrollBar(), 400));
    EXPECT_EQ(page->controller()->titleState(), "1");
    EXPECT_TRUE(page->grab().save(QStringLiteral(KAVRI_TEST_OUTPUT_DIR "/goods_detail_scrolled.png")));

    GoodsDetailPage* other = open("6015"); // another's template, delivered online, no buyers
    EXPECT_NE(other->findChild<QWidget*>("licenceLink"), nullptr);
    EXPECT_FALSE(other->findChild<QWidget*>("recentBuyers")->isVisible());
    EXPECT_EQ(other->bottomArea()->height(), 49);
}

// The turn that builds the page from its answer builds the sections but not the detail pictures
// below them: those are made on a later turn, so that turn does not make and lay them all out too.
TEST_F(GoodsDetail, TheDetailPicturesAreMadeATurnAfterTheSectionsAnAnswerBuilds) {
    GoodsDetailPage* page = open("6001");
    ASSERT_NE(page, nullptr);
    const auto made = [page] {
        const QList<QWidget*> pictures = page->findChildren<QWidget*>("detailPicture");
        return QSet<QWidget*>(pictures.begin(), pictures.end());
    };
    ASSERT_TRUE(waitUntil([&] { return !made().isEmpty(); }));
    const QSet<QWidget*> before = made();
    const QPointer<QLabel> price = page->findChild<QLabel*>("detailPrice");
    page->controller()->update(); // as the detail's answer does
    const QList<QLabel*> prices = page->findChildren<QLabel*>("detailPrice");
    EXPECT_TRUE(std::any_of(prices.begin(), prices.end(), [&](QLabel* l) { return l != price; }))
        << "the sections were not built in the answer's turn";
    EXPECT_TRUE((made() - before).isEmpty()) << "the pictures were made in the sections' turn";
    ASSERT_TRUE(waitUntil([&] { return !(made() - before).isEmpty(); }));
    ASSERT_TRUE(waitUntil([&] { return picturesSettled(page); }, kPicturesWaitMs));
}

// A page made before its column gave it a width (a detail merged back from a reader window is
// built so) shows its detail pictures at the width it then gets, not at the first one.
TEST_F(GoodsDetail, PicturesOfAPageBuiltBeforeItHadAWidthTakeTheWidthItGets) {
    GoodsDetailPage* first = open("6001");
    auto late = std::make_unique<GoodsDetailPage>(first->controller());
    const auto pictureWidths = [&] {
        QList<int> widths;
        for (QWidget* tap : late->findChildren<QWidget*>("detailPicture"))
            if (tap->layout() && tap->layout()->count() > 0)
                widths << tap->layout()->itemAt(0)->widget()->minimumHeight() * 4 / 3;
        return widths;
    };
    ASSERT_FALSE(pictureWidths().isEmpty());
    ASSERT_LT(pictureWidths().first(), 200) << "the page had no width yet";
    late->resize(640, 900);
    late->show();
    EXPECT_TRUE(waitUntil([&] {
        const QList<int> widths = pictureWidths();
        return !widths.isEmpty() && std::all_of(widths.begin(), widths.end(), [&](int w) {
            return std::abs(w - late->scrollArea()->viewport()->width()) <= 2;
        });
    })) << pictureWidths().value(0);
}

// The pictures, first made at the width the page has without the scroll bar, make it tall enough
// for the bar and are made again at the narrower width it leaves: those show, and stay. Made again
// but not yet shown, they once left the column short enough to lose the bar, which made them again
// at the wider width, and so on for as long as the page was open, never shown.
TEST_F(GoodsDetail, PicturesMadeAgainForTheScrollBarShowAndStay) {
    GoodsDetailPage* page = open("6001");
    ASSERT_NE(page, nullptr);
    const QScrollBar* bar = page->scrollArea()->verticalScrollBar();
    const auto shownAtTheWidth = [&] {
        const int width = page->scrollArea()->viewport()->width();
        const QList<QWidget*> pictures = page->findChildren<QWidget*>("detailPicture");
        return bar->isVisible() && !pictures.isEmpty() &&
               std::all_of(pictures.begin(), pictures.end(), [&](QWidget* tap) {
                   const auto images = tap->findChildren<NetworkImageView*>();
                   return !images.isEmpty() &&
                          std::all_of(images.begin(), images.end(), [&](NetworkImageView* v) {
                              return v->isVisibleTo(page) && std::abs(v->width() - width) <= 1;
                          });
               });
    };
    ASSERT_TRUE(waitUntil(shownAtTheWidth)) << "the pictures never showed at the width the scroll bar leaves";
    const QList<QWidget*> shown = page->findChildren<QWidget*>("detailPicture");
    const QList<QPointer<QWidget>> held(shown.begin(), shown.end());
    for (int turn = 0; turn < 10; ++turn)
        QCoreApplication::processEvents();
    for (const QPointer<QWidget>& p : held)
        ASSERT_FALSE(p.isNull()) << "the pictures were made again at the width they had";
    EXPECT_TRUE(shownAtTheWidth());
    ASSERT_TRUE(waitUntil([&] { return picturesSettled(page); }, kPicturesWaitMs));
}

// A page whose height leaves its content at the edge of needing the scroll bar settles: the
// banner and the pictures, three quarters as high as they are wide, are made wider when the bar
// goes and so make the page tall enough for the bar again. At any height the pictures are made
// once and stay, and they never stand wider than the room they have.
TEST_F(GoodsDetail, AtAnyHeightThePicturesAreMadeOnceAndStay) {
    GoodsDetailPage* first = open("6001");
    auto page = std::make_unique<GoodsDetailPage>(first->controller());
    page->resize(400, 3000);
    page->show();
    const auto pictures = [&] {
        QList<QWidget*> out;
        for (QWidget* tap : page->findChildren<QWidget*>("detailPicture"))
            if (tap->isVisible())
                out << tap;
        return out;
    };
    ASSERT_TRUE(waitUntil([&] { return !pictures().isEmpty(); }));
    ASSERT_TRUE(waitUntil([&] { return picturesSettled(page.get()); }, kPicturesWaitMs));
    // The content's height with the whole width to itself: the bar's edge lies around it.
    const int edge = heightAtWidth(page->scrollArea()->widget(), page->scrollArea()->viewport()->width());
    for (int height = edge - 40; height <= edge + 40; height += 2) {
        SCOPED_TRACE(height);
        page->resize(400, height + page->height() - page->scrollArea()->viewport()->height());
        for (int turn = 0; turn < 10; ++turn)
            QCoreApplication::processEvents();
        const QList<QWidget*> made = pictures();
        QList<QPointer<QWidget>> held(made.begin(), made.end());
        for (int turn = 0; turn < 10; ++turn)
            QCoreApplication::processEvents();
        for (const QPointer<QWidget>& p : held) {
            ASSERT_FALSE(p.isNull()) << "the pictures were made again";
            EXPECT_LE(p->width(), page->scrollArea()->viewport()->width());
        }
    }
}

// A description shows as written; one of many screens (a hostile answer's hundred thousand
// characters, cut to a body's length where the record is read) is laid out once at the width it
// shows at, however often the page is laid out and painted as its answers arrive, and the
// sections under it follow it once it is all laid out.
TEST_F(GoodsDetail, ALongDescriptionIsLaidOutOnceAtItsWidth) {
    const auto seeded = await(
        ApiService::instance().call<QVariant>("CHOWKDETAIL", {{"id", "6013"}}, CommandOptions::ofVersion(2)));
    ASSERT_TRUE(seeded);
    GoodsDetailPage* normal = open("6013", "1");
    ASSERT_NE(normal, nullptr);
    auto* description = normal->findChild<LongText*>("detailDescription");
    ASSERT_NE(description, nullptr);
    EXPECT_EQ(description->text(), seeded->toMap().value("Description").toString());

    QVariantMap hostile = seeded->toMap();
    hostile.insert("Description", QString(100'000, QChar(u'长')));
    service.fault({{"command", "CHOWKDETAIL"},
                   {"body", answerOf(hostile)},
                   {"contentType", "application/json"},
                   {"times", 1}});
    GoodsDetailPage* page = open("6013", "2");
    ASSERT_NE(page, nullptr);
    // The page builds its sections anew as its answers arrive.
    const auto shown = [page] { return page->findChild<LongText*>("detailDescription"); };
    ASSERT_NE(shown(), nullptr);
    EXPECT_EQ(shown()->text().size(), bounded::kBody + 1);
    ASSERT_TRUE(waitUntil([&] {
        LongText* d = shown();
        auto* reviews = page->findChild<QWidget*>("reviewRow");
        return d && reviews && d->isLaidOut() && d->height() == d->heightForWidth(d->width()) &&
               reviews->mapTo(page, QPoint()).y() > d->mapTo(page, QPoint(0, d->height())).y();
    }));
    // The text and a line per slice, laid out again by the slice after it.
    EXPECT_LE(shown()->charactersLaidOut(), 2 * shown()->text().size());
}

// The sections the answer builds show, and so are laid out, in the turn after it, and are painted
// in a later one: the layout shapes every text and loads its glyphs' metrics, the paint rasterises
// each glyph, and the two in one turn were a reader window's longest turn.
TEST_F(GoodsDetail, TheAnswersSectionsArePaintedATurnAfterTheyAreLaidOut) {
    LaidOutAndPainted title("detailTitle");
    GoodsDetailPage* page = open("6001");
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(waitUntil([&] { return title.paintedIn >= 0; }));
    ASSERT_GE(title.resizedIn, 0);
    EXPECT_GT(title.paintedIn, title.resizedIn) << "laid out and painted in one turn";
    EXPECT_TRUE(page->updatesEnabled()) << "the page's paint is still held after it painted";
}

TEST_F(GoodsDetail, AFailedDetailClosesOnlyItsOwnPage) {
    navigator().toNamed("/chowk/goods/history");
    const QStringList below = navigator().stack();
    navigator().toNamed(routeText("/chowk/goods/detail", {{"id", "9999"}, {"timeTag", "1"}}));
    QPushButton* ok = nullptr;
    const auto findOk = [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* b = w->findChild<QPushButton*>("failureConfirm"); b && b->isVisible())
                ok = b;
        return ok != nullptr;
    };
    ASSERT_TRUE(waitUntil(findOk));
    ok->click();
    ASSERT_TRUE(waitUntil([&] { return navigator().stack() == below; }));
    settle();
    EXPECT_EQ(navigator().stack(), below);
}

} // namespace

// From the frame its record arrives in, a goods detail never spreads its sections: no tag is
// taller than its text and the review row never lies below where it settles, in every turn until
// its pictures settle. Before, until the pictures took the viewport's width, the sections shared
// the extra height of their column: tags five times their height, the review row 570 px lower.
TEST_F(GoodsDetail, TheSectionsNeverSpreadWhileThePicturesSettle) {
    navigator().toNamed(routeText("/chowk/goods/detail", {{"id", "6001"}, {"timeTag", "9"}}));
    auto* page = qobject_cast<GoodsDetailPage*>(navigator().topPage());
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(waitUntil([page] { return page->controller()->detail().has_value(); }));
    QList<int> reviewAt;
    do {
        QCoreApplication::processEvents();
        for (QLabel* tag : page->findChildren<QLabel*>("goodsTag")) {
            if (tag->isVisibleTo(page)) {
                EXPECT_LE(tag->height(), tag->sizeHint().height())
                    << "a tag stretched, turn " << reviewAt.size();
            }
        }
        QWidget* review = page->findChild<QWidget*>("reviewRow");
        reviewAt << (review && review->isVisibleTo(page) ? review->mapTo(page, QPoint()).y() : -1);
    } while (!picturesSettled(page) && !HasFailure());
    for (int turn = 0; turn < reviewAt.size(); ++turn)
        EXPECT_LE(reviewAt[turn], reviewAt.last() + 20) << "the sections spread, turn " << turn;
}
