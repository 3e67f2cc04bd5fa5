// The personal tab and the profile editor against the local service: what they load, what they
// keep app-wide, when they reload, and what a save sends and stores.
#include "kavri_app/component/util/image/network_image_view.h"
#include "kavri_app/component/widgets/block_widgets.h"
#include "kavri_app/component/widgets/custom_border_image.h"
#include "kavri_app/manager/user_manager.h"
#include "kavri_app/models/app_version_entity.h"
#include "kavri_app/pages/home/mine/index/mine_index_controller.h"
#include "kavri_app/pages/home/mine/index/mine_index_page.h"
#include "kavri_app/pages/home/mine/profile/mine_profile_controller.h"
#include "kavri_app/pages/home/mine/profile/mine_profile_page.h"
#include "kavri_app/platform/secret_store.h"
#include "kavri_app/service/api_service.h"
#include "kavri_app/utils/image/image_util.h"
#include "kavri_app/utils/storage/local_storage.h"
#include "pages/post_fixture.h"
#include "support/log_capture.h"
#include "support/paint_record.h"
#include "support/pictures_settled.h"
#include "support/route_log.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <algorithm>

using namespace kavri;
using namespace kavri::testing;

namespace {

class MineSecrets final : public SecretStore {
public:
    QCoro::Task<ReadResult> read(const QString& key) override {
        ReadResult r;
        r.answered = true;
        if (values.contains(key))
            r.value = values.value(key);
        co_return r;
    }
    QCoro::Task<bool> write(const QString& key, const QString& secret) override {
        values.insert(key, secret);
        co_return true;
    }
    QCoro::Task<bool> remove(const QString& key) override {
        values.remove(key);
        co_return true;
    }
    QHash<QString, QString> values;
};

class MineTab : public PostFixture {
protected:
    QVariantMap sent(const char* command, int index = -1) {
        const QVariantList all = service.requestsFor(command);
        if (all.isEmpty())
            return {};
        const QVariant r = index < 0 ? all.last() : all.at(index);
        return r.toMap().value("envelope").toMap().value("Command").toMap().value(command).toMap();
    }
    MineIndexController* loadedTab() {
        auto* c = di().put(std::make_unique<MineIndexController>());
        EXPECT_TRUE(waitUntil([c] { return c->memberSelf() && c->flags() && c->reloads() == 1; }));
        return c;
    }
    static QString labelText(QWidget* root, const char* name) {
        auto* l = root->findChild<QLabel*>(name);
        return l ? l->text() : QStringLiteral("<none>");
    }
};

TEST_F(MineTab, LoadsTheRecordFlagsCampaignAndKeepsTheProfileFieldsInMemoryOnly) {
    MineIndexController* c = loadedTab();
    EXPECT_EQ(c->memberSelf()->FirstName, QStringLiteral("墨舟演示"));
    EXPECT_EQ(c->memberSelf()->FocusNum, "28"); // the seeded follows
    EXPECT_EQ(c->upgrade(), "1");               // the service names a newer build
    ASSERT_TRUE(waitUntil([c] { return c->popupVisible(); }));
    EXPECT_EQ(c->bannerImage(), "aaarrr/banner.png");
    ASSERT_TRUE(UserManager::instance().user());
    EXPECT_EQ(UserManager::instance().user()->MemberId, "10001");
    const LocalMemberEntity& held = *ZorvConfig::profile();
    EXPECT_EQ(held.headImage, "demo/avatar.png");
    EXPECT_EQ(held.vipState, "1");
    EXPECT_EQ(held.vipEndDay, c->memberSelf()->vipEnd());
    EXPECT_EQ(held.Phone, "13800000000"); // in full: codes go to it
    EXPECT_EQ(held.IsNotFollowGoods, ""); // absent: an empty text, not nothing
    EXPECT_FALSE(LocalStorage::containsKey("user_profile")) << "changed in memory only";
    EXPECT_FALSE(ZorvConfig::isGoodsOff());
}

TEST_F(MineTab, WithNobodySignedInItAsksNothingAndHearsNothing) {
    ZorvConfig::setIsLogin(false);
    const int before = EventBusUtils::instance().subscriptionCount();
    auto* c = di().put(std::make_unique<MineIndexController>());
    settle();
    EXPECT_EQ(c->reloads(), 0);
    EXPECT_TRUE(service.requestsFor("SPACEINFO").isEmpty());
    EXPECT_EQ(EventBusUtils::instance().subscriptionCount(), before);
}

// The seven events of the tab, and a paid campaign backing, whose count the tab shows.
TEST_F(MineTab, ReloadsOnItsEventsOnly) {
    MineIndexController* c = loadedTab();
    int expected = 1;
    for (EventKind kind : {EventKind::painterFollow, EventKind::mineRefresh, EventKind::mineBottomRefresh,
                           EventKind::memberState, EventKind::dressPropUsage, EventKind::dressTheme,
                           EventKind::dressHead, EventKind::crowdCheckout}) {
        ZorvConfig::eventBus().emit(EventbusEntity::of(kind, "1"));
        ++expected;
        EXPECT_TRUE(waitUntil([&] { return c->reloads() == expected; })) << nameOf(kind).toStdString();
    }
    for (EventKind kind : {EventKind::dressPropShare, EventKind::mineGroup, EventKind::dynamicLike}) {
        ZorvConfig::eventBus().emit(EventbusEntity::of(kind, "1"));
        settle();
        EXPECT_EQ(c->reloads(), expected) << nameOf(kind).toStdString();
    }
}

TEST(MineTabRules, TheBannerWindowIncludesBothEnds) {
    const struct {
        std::optional<QString> start, end;
        qint64 now;
        bool shown;
    } cases[] = {
        {"1000", "2000", 999, false},        {"1000", "2000", 1000, true},
        {"1000", "2000", 2000, true},        {"1000", "2000", 2001, false},
        {"1000", std::nullopt, 1500, false}, {std::nullopt, "2000", 1500, false},
        {"1000", "soon", 1500, false}, // an end that is no integer counts as 0
    };
    for (const auto& t : cases)
        EXPECT_EQ(MineIndexController::bannerWindowContains(t.start, t.end, t.now), t.shown)
            << t.start.value_or("-").toStdString() << ".." << t.end.value_or("-").toStdString() << " at "
            << t.now;
}

TEST(MineTabRules, VersionsCompareByWholeNumbersAndNullPartsMakeNoUpgrade) {
    EXPECT_FALSE(MineIndexController::isNewerVersion("1.2", "7", "1.2", "7"));
    EXPECT_TRUE(MineIndexController::isNewerVersion("1.2", "8", "1.2", "7"));
    EXPECT_TRUE(MineIndexController::isNewerVersion("1.10", "1", "1.9", "5"));
    EXPECT_FALSE(MineIndexController::isNewerVersion("null", "null", "1.2", "7"));
    EXPECT_FALSE(MineIndexController::isNewerVersion("1.2", "null", "1.0", "1"));
}

TEST_F(MineTab, ANullVersionStillFinishesTheReload) {
    service.fault({{"command", "MSGFLAG"},
                   {"times", 3},
                   {"body", QString::fromUtf8(R"({"Result":1,"Data":{"reddotSeller":"1","IsGoodsOff":"1",)"
                                              R"("version":{"var_name":null,"protocol":null},)"
                                              R"("setting":{"DeviceId":"d","PlatformBrand":"windows",)"
                                              R"("Regtoken":null,"IsPassNewer":"1"}}})")}});
    MineIndexController* c = loadedTab();
    EXPECT_EQ(c->upgrade(), "0");
    EXPECT_TRUE(ZorvConfig::isGoodsOff());
    MineIndexPage page(c);
    page.resize(420, 1400);
    EXPECT_EQ(page.redDots(), QStringList{"我卖出的"});
    EXPECT_EQ(page.findChild<QLabel*>("mineUpgrade"), nullptr);
}

TEST_F(MineTab, TheVipDayCountStartsAtOneAndCountsWholeDays) {
    MineIndexController* c = loadedTab();
    const qint64 now = kavri::clock().nowMs() / 1000;
    const QVariantMap seeded = await(ApiService::instance().call<QVariant>("SPACEINFO"))->toMap();
    // The tab reloads on a member record the service answers once with these values.
    const auto reloadWith = [&](const QVariantMap& changes) {
        QVariantMap raw = seeded;
        for (auto it = changes.begin(); it != changes.end(); ++it)
            raw.insert(it.key(), it.value());
        service.answerOnce("SPACEINFO", raw);
        await(c->pullData());
    };
    reloadWith({{"VIPState", "1"}, {"VIPStartTime", QString::number(now)}});
    MineIndexPage page(c);
    EXPECT_EQ(page.vipTexts(), (QStringList{"墨舟VIP权益生效中", "已享用VIP权益1天", "续费更多"}));
    reloadWith({{"VIPState", "1"}, {"VIPStartTime", QString::number(now - (10 * 24 + 2) * 3600)}});
    EXPECT_EQ(page.vipTexts().value(1), "已享用VIP权益11天");
    reloadWith({{"VIPState", "2"}, {"VIPStartTime", QString::number(now - (10 * 24 + 2) * 3600)}});
    EXPECT_EQ(page.vipTexts().value(0), "您的尊贵VIP身份已过期");
    EXPECT_EQ(page.vipTexts().value(2), "立即续费");
    reloadWith({{"VIPState", "0"}, {"MemberType", "3"}});
    EXPECT_EQ(page.vipTexts(), (QStringList{"成为墨舟VIP", "了解更多权益", "立即开通"}));
    EXPECT_NE(page.findChild<QWidget*>("mineOfficialMedal"), nullptr);
    EXPECT_EQ(page.findChild<MemberNedal*>(), nullptr);
}

// The member's answers arrive one after another while the tab opens: each fills the values it
// changes into the parts built, which keep their widgets (and pictures) and their order.
TEST_F(MineTab, AnUpdateFillsItsValuesIntoThePartsBuilt) {
    MineIndexController* c = loadedTab();
    const QVariantMap seeded = await(ApiService::instance().call<QVariant>("SPACEINFO"))->toMap();
    MineIndexPage page(c);
    page.resize(420, 1400);
    page.show();
    const auto part = [&page](const char* name) { return QPointer<QWidget>(page.findChild<QWidget*>(name)); };
    const char* names[] = {"mineHeader", "mineCounters", "mineVipCard", "mineMenu", "mineEntries"};
    const auto parts = [&] {
        QList<QPointer<QWidget>> out;
        for (const char* n : names)
            out << part(n);
        return out;
    };
    const QList<QPointer<QWidget>> before = parts();
    for (const auto& p : before)
        ASSERT_FALSE(p.isNull());
    const QPointer<QWidget> body = part("mineBody");
    const QPointer<QLabel> fans = page.findChild<QWidget*>("mineCounter_粉丝")->findChild<QLabel*>("value");

    // The same answer again, and another follower count: the counters show it in place.
    service.answerOnce("SPACEINFO", seeded);
    await(c->pullData());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(parts(), before);
    QVariantMap raw = seeded;
    raw.insert("FansNum", "345");
    service.answerOnce("SPACEINFO", raw);
    await(c->pullData());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(parts(), before);
    EXPECT_EQ(labelText(page.findChild<QWidget*>("mineCounter_粉丝"), "value"), "345");
    EXPECT_FALSE(fans.isNull());
    EXPECT_EQ(part("mineBody"), body);
    // The counters sit where they were, between the header and the VIP card.
    EXPECT_LT(before[0]->geometry().bottom(), before[1]->geometry().top() + 1);
    EXPECT_LT(before[1]->geometry().bottom(), before[2]->geometry().top() + 1);

    // A new name and the VIP state ended: the header and the card show them, in place; the medal
    // goes and the card's texts follow the state.
    raw.insert("FirstName", QStringLiteral("新名字"));
    raw.insert("VIPState", "2");
    service.answerOnce("SPACEINFO", raw);
    await(c->pullData());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(labelText(&page, "mineName"), QStringLiteral("新名字"));
    EXPECT_EQ(page.findChild<MemberNedal*>(), nullptr);
    EXPECT_EQ(page.vipTexts().value(0), QStringLiteral("您的尊贵VIP身份已过期"));
    EXPECT_EQ(page.vipTexts().value(2), QStringLiteral("立即续费"));
    EXPECT_EQ(parts(), before);
    EXPECT_EQ(part("mineBody"), body);
}

// The invitation banner keeps the lower right corner under the list, at every size: it covers no
// row's arrow or trailing text at the top of the list or at its end. Before, floating over the
// list, it hid the wallet row's arrow in the content area of a 1078 x 820 window and the settings
// row's "新版本更新 >" at 1300 x 1000. Scrolled to its end, the last entry lies clear above it.
TEST_F(MineTab, TheBannerCoversNoRowAtAnySize) {
    MineIndexController* c = loadedTab();
    ASSERT_TRUE(waitUntil([c] { return c->popupVisible(); }));
    MineIndexPage page(c);
    page.resize(460, 640);
    page.show();
    QWidget* banner = nullptr;
    ASSERT_TRUE(
        waitUntil([&] { return (banner = page.findChild<QWidget*>("mineInviteBanner")) != nullptr; }));
    auto* scroll = page.findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    for (const QSize size : {QSize(460, 640), QSize(714, 780), QSize(936, 960)}) {
        SCOPED_TRACE(QString("%1x%2").arg(size.width()).arg(size.height()).toStdString());
        page.resize(size);
        QCoreApplication::processEvents();
        EXPECT_FALSE(scroll->geometry().intersects(banner->geometry()))
            << "the list ends at " << scroll->geometry().bottom() << ", the banner starts at "
            << banner->geometry().top();
        EXPECT_TRUE(page.rect().contains(banner->geometry()));
        EXPECT_EQ(page.width() - banner->geometry().right() - 1, 24);
        for (const bool end : {false, true}) {
            QWidget* last = nullptr;
            ASSERT_TRUE(waitUntil([&] {
                QCoreApplication::processEvents();
                scroll->verticalScrollBar()->setValue(end ? scroll->verticalScrollBar()->maximum() : 0);
                last = nullptr;
                for (QWidget* w : page.findChildren<QWidget*>())
                    if (w->objectName().startsWith("mineEntry_") && w->isVisible() &&
                        (!last || w->mapTo(&page, QPoint()).y() > last->mapTo(&page, QPoint()).y()))
                        last = w;
                return last != nullptr;
            }));
            const QRect row(last->mapTo(&page, QPoint()), last->size());
            // What the list shows lies above the banner; at its end the last entry shows whole.
            if (end) {
                EXPECT_TRUE(scroll->geometry().contains(row)) << last->objectName().toStdString();
            }
        }
        if (size.width() == 714)
            page.grab().save(QStringLiteral(KAVRI_TEST_OUTPUT_DIR "/mine_tab_banner.png"));
    }
    page.resize(460, 640);
    QCoreApplication::processEvents();
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    page.grab().save(QStringLiteral(KAVRI_TEST_OUTPUT_DIR "/mine_tab_end.png"));
}

TEST_F(MineTab, TheScrollBarIsDrawnTheTurnAfterThePage) {
    MineIndexController* c = loadedTab();
    MineIndexPage page(c);
    page.resize(460, 640);
    QScrollBar* bar = page.findChild<QScrollArea*>()->verticalScrollBar();
    bar->setRange(0, 400);
    bar->resize(bar->sizeHint().width(), 300);
    const auto drawn = [bar] {
        const QImage shown = bar->grab().toImage();
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                if (shown.pixel(x, y) != shown.pixel(0, 0))
                    return true;
        return false;
    };
    EXPECT_FALSE(drawn()) << "the bar took its first paint";
    page.show();
    EXPECT_TRUE(waitUntil(drawn));
}

TEST_F(MineTab, ThePageShowsTheTabAndItsEntriesOpenTheirRoutes) {
    RouteLog routes;
    di().putRef<Navigation>(&routes, {}, true);
    MineIndexController* c = loadedTab();
    ASSERT_TRUE(waitUntil([c] { return c->popupVisible(); }));
    MineIndexPage page(c);
    page.resize(460, 1180);
    page.show();
    EXPECT_EQ(labelText(&page, "mineName"), QStringLiteral("墨舟演示"));
    auto* medal = page.findChild<MemberNedal*>();
    ASSERT_NE(medal, nullptr);
    EXPECT_EQ(medal->label()->text(), "Lv.3");
    // The level lies whole on the 20-high ribbon, right of its round badge.
    ASSERT_TRUE(waitUntil([&] { return medal->isVisible() && medal->label()->width() > 0; }));
    const QRect label = medal->label()->geometry();
    EXPECT_EQ(medal->height(), 20);
    EXPECT_GE(label.top(), 0);
    EXPECT_LE(label.bottom(), 19) << "the level hangs under the ribbon";
    EXPECT_GE(label.left(), 18) << "the level runs under the badge";
    EXPECT_GE(label.width(), medal->label()->sizeHint().width()) << "the level is cut";
    EXPECT_EQ(page.redDots(), (QStringList{"我买到的", "企划招募"}));
    EXPECT_NE(page.findChild<QLabel*>("mineUpgrade"), nullptr);
    EXPECT_EQ(labelText(page.findChild<QWidget*>("mineCounter_关注"), "value"), "28");
    EXPECT_EQ(labelText(page.findChild<QWidget*>("mineDonation"), "line"),
              QStringLiteral("支持 6 丨 收到 12"));
    ASSERT_TRUE(waitUntil([&] { return picturesSettled(&page); }, kPicturesWaitMs));
    EXPECT_TRUE(page.grab().save(QStringLiteral(KAVRI_TEST_OUTPUT_DIR "/mine_tab.png")));

    const struct {
        const char* widget;
        const char* route;
    } taps[] = {
        {"mineCounter_粉丝", "/mine/follow?type=fens"},
        {"mineTile_我的稿件", "/mine/manuscriptView"},
        {"mineEntry_我的收藏", "/mine/favorites"},
        {"mineEntry_小黑屋", "/mine/black_room"},
        {"mineVipCard", "/member_recharge"},
        {"mineInviteImage", "/invitationActivity"},
        {"mineEntry_客服", "/message/customer_service?url=demo%2Favatar.png"},
    };
    for (const auto& t : taps) {
        auto* w = page.findChild<TapArea*>(t.widget);
        ASSERT_NE(w, nullptr) << t.widget;
        w->tap();
        EXPECT_EQ(routes.last(), t.route) << t.widget;
    }
    page.findChild<TapArea*>("mineInviteClose")->tap();
    EXPECT_EQ(page.findChild<QWidget*>("mineInviteBanner"), nullptr);
    // A profile change brings the running campaign's banner back.
    ZorvConfig::eventBus().emit(EventbusEntity::of(EventKind::mineRefresh, "1"));
    EXPECT_TRUE(waitUntil([&] { return page.findChild<QWidget*>("mineInviteBanner") != nullptr; }));
}

// The tiles and the entry rows draw their icon, label and chevron themselves: each tile its
// icon over its label, its red dot at the icon's upper right corner, and the settings row its
// update notice between its label and its chevron.
TEST_F(MineTab, TilesAndRowsDrawTheirLabelsIconsAndMarks) {
    MineIndexController* c = loadedTab();
    MineIndexPage page(c);
    page.resize(460, 1180);
    page.show();
    ASSERT_TRUE(waitUntil([&] { return picturesSettled(&page); }, kPicturesWaitMs));
    const QStringList tiles{"我的商品", "我买到的", "我卖出的", "企划招募",
                            "装扮中心", "角色档案", "我的稿件", "最近浏览"};
    for (const QString& label : tiles) {
        auto* tile = page.findChild<TapArea*>("mineTile_" + label);
        ASSERT_NE(tile, nullptr) << label.toStdString();
        EXPECT_EQ(tile->accessibleName(), label) << "a painted label is read out from its tile";
        std::optional<QRectF> icon, text;
        for (const PaintOp& op : PaintRecord::recordTree(tile)) {
            if (op.widget != tile)
                continue;
            if (op.kind == PaintOp::picture)
                icon = op.box;
            if (op.kind == PaintOp::text && op.value == label)
                text = op.box;
        }
        ASSERT_TRUE(icon && text) << label.toStdString();
        EXPECT_EQ(icon->size(), QSizeF(36, 36)) << label.toStdString();
        EXPECT_NEAR(icon->center().x(), tile->width() / 2.0, 1) << label.toStdString();
        EXPECT_LE(icon->bottom(), text->top()) << label.toStdString();
        EXPECT_LE(text->bottom(), tile->height()) << label.toStdString() << " is cut";
        if (auto* dot = tile->findChild<QWidget*>("redDot"); dot && dot->isVisible()) {
            const QRect d = dot->geometry();
            EXPECT_TRUE(icon->contains(QPointF(d.left(), d.top()))) << label.toStdString();
            EXPECT_GT(d.right(), icon->right() - 1) << label.toStdString();
        }
    }
    auto* settings = page.findChild<TapArea*>("mineEntry_设置");
    auto* notice = page.findChild<QLabel*>("mineUpgrade");
    ASSERT_TRUE(settings && notice);
    EXPECT_EQ(settings->accessibleName(), "设置");
    std::optional<QRectF> label, chevron;
    for (const PaintOp& op : PaintRecord::recordTree(settings)) {
        if (op.widget != settings)
            continue;
        if (op.kind == PaintOp::text && op.value == "设置")
            label = op.box;
        else if (op.kind != PaintOp::text)
            chevron = chevron ? chevron->united(op.box) : op.box;
    }
    ASSERT_TRUE(label && chevron);
    EXPECT_GT(chevron->left(), settings->width() - 20) << "the chevron ends the row";
    EXPECT_GE(notice->geometry().left(), label->right()) << "the notice covers the label";
    EXPECT_LE(notice->geometry().right(), chevron->left()) << "the notice covers the chevron";
}

// The member's backdrop shows nothing while its picture loads, so the page colour lies behind
// the header: no loading animation is made and scaled across the page's width. Then it shows
// its picture.
TEST_F(MineTab, TheBackdropShowsNothingUntilItsPictureComes) {
    QVariantMap raw = await(ApiService::instance().call<QVariant>("SPACEINFO"))->toMap();
    ASSERT_EQ(raw.value("SkinCenterImage"), "mine/backdrop_10001.jpg");
    // An address no cache of this process holds, and its answer held back until released.
    raw.insert("SkinCenterImage", "mine/backdrop_10001.jpg?held=1");
    service.answerOnce("SPACEINFO", raw);
    service.fault({{"path", "/img/mine/backdrop_10001.jpg"}, {"hold", true}, {"times", 1}});
    MineIndexController* c = loadedTab();
    MineIndexPage page(c);
    page.resize(460, 900);
    page.show();
    auto* backdrop = page.findChild<NetworkImageView*>("mineBackdrop");
    ASSERT_NE(backdrop, nullptr);
    const auto asked = [this] {
        const QVariantList all = service.requests();
        return std::any_of(all.begin(), all.end(), [](const QVariant& r) {
            return r.toMap().value("path").toString().contains("backdrop_10001.jpg");
        });
    };
    ASSERT_TRUE(waitUntil(asked));
    const auto pictures = [backdrop] {
        PaintRecord record(backdrop->size());
        record.recordWidget(backdrop);
        return std::count_if(record.ops().begin(), record.ops().end(),
                             [](const PaintOp& op) { return op.kind == PaintOp::picture; });
    };
    EXPECT_EQ(backdrop->state(), ImageLoadState::loading);
    EXPECT_EQ(backdrop->size(), QSize(page.findChild<QWidget*>("mineBody")->width(), 238));
    EXPECT_TRUE(backdrop->findChildren<QWidget*>().isEmpty()) << "a placeholder was made";
    EXPECT_EQ(pictures(), 0) << "a placeholder picture is drawn while the backdrop loads";

    EXPECT_EQ(service.release(), 1);
    ASSERT_TRUE(waitUntil([backdrop] { return backdrop->state() == ImageLoadState::completed; }));
    EXPECT_EQ(pictures(), 1);
}

// Every medal shows one ribbon, drawn once for the process: a pale badge at the left, a gold
// band and a pointed end.
TEST(MineTabMedal, EveryMedalSharesOneRibbon) {
    const QImage first = memberMedalStrip();
    ASSERT_EQ(first.size(), QSize(240, 60));
    EXPECT_EQ(memberMedalStrip().cacheKey(), first.cacheKey());
    EXPECT_EQ(first.pixel(30, 30), 0xFFFFF3D1u);
    const QColor band = first.pixelColor(120, 30);
    EXPECT_EQ(band.alpha(), 255);
    EXPECT_GT(band.red(), band.blue());
    EXPECT_EQ(first.pixelColor(239, 2).alpha(), 0) << "beyond the pointed end";
}

// ---- the profile editor ----------------------------------------------------------------------

class MineProfile : public MineTab {
protected:
    void SetUp() override {
        MineTab::SetUp();
        secrets = di().put<SecretStore>(std::make_unique<MineSecrets>(), {}, true);
    }
    MineProfileController* loaded() {
        auto* c = di().put(std::make_unique<MineProfileController>());
        EXPECT_TRUE(waitUntil([c] { return c->memberSelf().has_value(); }));
        return c;
    }
    SecretStore* secrets = nullptr;
};

TEST_F(MineProfile, FieldsTakeTheRecordAndHoldTheirLimits) {
    MineProfileController* c = loaded();
    MineProfilePage page(c);
    page.resize(420, 720);
    page.show();
    ASSERT_TRUE(waitUntil([&] { return page.nicknameField()->text() == QStringLiteral("墨舟演示"); }));
    EXPECT_EQ(page.briefField()->toPlainText(), QStringLiteral("喜欢画画和看漫画，偶尔接稿～"));
    EXPECT_EQ(page.findChild<QLabel*>("profileUuid")->text(), "KV10001");
    page.nicknameField()->clear();
    QTest::keyClicks(page.nicknameField(), "abcdefghijklmnop");
    EXPECT_EQ(page.nicknameField()->text().size(), 15);
    EXPECT_EQ(c->nickname().size(), 15);
    page.briefField()->setPlainText(QString(501, QChar('a')));
    EXPECT_EQ(page.briefField()->toPlainText().size(), 500);
    EXPECT_EQ(c->brief().size(), 500);
    ASSERT_TRUE(waitUntil([&] { return picturesSettled(&page); }, kPicturesWaitMs));
    EXPECT_TRUE(page.grab().save(QStringLiteral(KAVRI_TEST_OUTPUT_DIR "/mine_profile.png")));
}

// Typed before the record arrives: both fields keep what was typed, and it is what a save sends;
// the record's other parts (the public id) still show.
TEST_F(MineProfile, TextTypedBeforeTheRecordArrivesStaysAndIsWhatASaveSends) {
    // Held until both fields are typed in: a delay could run out first on a loaded machine.
    service.fault({{"command", "SPACEINFO"}, {"hold", true}});
    auto* c = di().put(std::make_unique<MineProfileController>());
    MineProfilePage page(c);
    page.resize(420, 720);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    ASSERT_FALSE(c->memberSelf().has_value());
    page.nicknameField()->setFocus();
    QTest::keyClicks(page.nicknameField(), "early name");
    page.briefField()->setFocus();
    QTest::keyClicks(page.briefField(), "early brief");
    ASSERT_TRUE(waitUntil([&] { return !service.requestsFor("SPACEINFO").isEmpty(); }));
    EXPECT_EQ(service.release(), 1);
    ASSERT_TRUE(waitUntil([&] { return c->memberSelf().has_value(); }));
    settle();
    EXPECT_EQ(page.nicknameField()->text(), QStringLiteral("early name"));
    EXPECT_EQ(page.briefField()->toPlainText(), QStringLiteral("early brief"));
    EXPECT_EQ(page.findChild<QLabel*>("profileUuid")->text(), "KV10001");
    await(c->doSaveProfile());
    EXPECT_EQ(sent("UPSPACEINFO").value("FirstName"), QStringLiteral("early name"));
    EXPECT_EQ(sent("UPSPACEINFO").value("Brief"), QStringLiteral("early brief"));
    // After the save the record's texts show again, which are now the saved ones.
    ASSERT_TRUE(waitUntil([&] { return c->memberSelf()->FirstName == QStringLiteral("early name"); }));
    EXPECT_EQ(page.nicknameField()->text(), QStringLiteral("early name"));
}

TEST_F(MineProfile, ASaveSendsTheTextsStoresTheProfileWithTheTokenInTheSecretStoreAndTellsTheTab) {
    MineProfileController* c = loaded();
    int refreshed = 0;
    QObject context;
    ZorvConfig::eventBus().on(&context,
                              [&](const EventbusEntity& e) { refreshed += e.is(EventKind::mineRefresh); });
    LogCapture log;
    c->setNickname(QStringLiteral("新名字"));
    c->setBrief(QStringLiteral("新的简介"));
    await(c->doSaveProfile());
    const QVariantMap p = sent("UPSPACEINFO");
    EXPECT_EQ(p.value("FirstName"), QStringLiteral("新名字"));
    EXPECT_EQ(p.value("Brief"), QStringLiteral("新的简介"));
    EXPECT_TRUE(p.contains("gDeviceInfo"));
    EXPECT_EQ(c->memberSelf()->FirstName, QStringLiteral("新名字")); // reloaded
    EXPECT_EQ(c->memberSelf()->Brief, QStringLiteral("新的简介"));
    const QVariantMap stored = LocalStorage::getJSON("user_profile").toMap();
    EXPECT_EQ(stored.value("name"), QStringLiteral("新名字"));
    EXPECT_EQ(stored.value("vipEndDay").toString(), c->memberSelf()->vipEnd());
    EXPECT_TRUE(QDate::fromString(stored.value("vipEndDay").toString(), "yyyy-MM-dd").isValid());
    EXPECT_EQ(stored.value("Phone"), "13800000000");
    EXPECT_FALSE(stored.value("token").toString().contains("demo-session-0001"));
    EXPECT_EQ(static_cast<MineSecrets*>(secrets)->values.value(ZorvConfig::kSessionSecretKey),
              "demo-session-0001");
    for (const QString& line : log.lines())
        EXPECT_FALSE(line.contains("demo-session-0001")) << line.toStdString();
    EXPECT_TRUE(waitUntil([&] { return refreshed == 1; }));
    EXPECT_EQ(feedback.loadings.value(0), QStringLiteral("保存中..."));
}

TEST_F(MineProfile, ARefusedSaveKeepsTheTextsAndTellsNobody) {
    MineProfileController* c = loaded();
    service.fault({{"command", "UPSPACEINFO"},
                   {"body", QString::fromUtf8(R"({"Result":-1,"Message":"昵称包含敏感词"})")}});
    int refreshed = 0;
    QObject context;
    ZorvConfig::eventBus().on(&context,
                              [&](const EventbusEntity& e) { refreshed += e.is(EventKind::mineRefresh); });
    c->setNickname(QStringLiteral("坏名字"));
    await(c->doSaveProfile());
    settle();
    EXPECT_EQ(c->nickname(), QStringLiteral("坏名字"));
    EXPECT_FALSE(LocalStorage::containsKey("user_profile"));
    EXPECT_EQ(refreshed, 0);
    EXPECT_EQ(feedback.dismissed, 1);
}

TEST_F(MineProfile, AGifAvatarGoesUpUnchangedUnderItsOwnSuffixAndNamedByTheClock) {
    MineProfileController* c = loaded();
    // A one-pixel GIF: whatever the compression would do to a still picture, a GIF goes as it is.
    const QByteArray bytes =
        QByteArray::fromBase64("R0lGODlhAQABAIAAAAAAAP///yH5BAEAAAAALAAAAAABAAEAAAIBRAA7");
    ASSERT_TRUE(ImageUtil::isGIF(bytes));
    await(c->uploadFile(bytes, "gif"));
    QVariantMap upload;
    for (const QVariant& r : service.requests())
        if (r.toMap().value("path") == "/upload2")
            upload = r.toMap();
    ASSERT_FALSE(upload.isEmpty());
    EXPECT_EQ(upload.value("file").toMap().value("filename"),
              QString::number(kavri::clock().nowMs()) + ".gif");
    EXPECT_EQ(upload.value("fields").toMap().value("type"), "member");
    EXPECT_EQ(upload.value("file").toMap().value("size").toLongLong(), bytes.size());
    EXPECT_FALSE(sent("PROFILEFACE").value("face").toString().isEmpty());
}

} // namespace

namespace {

// An upload answer that names no stored face would take the avatar away: nothing is saved.
TEST_F(MineProfile, AnUploadAnswerWithoutAFaceSavesNoAvatar) {
    MineProfileController* c = loaded();
    service.fault(
        {{"path", "/upload2"}, {"body", QString::fromUtf8(R"({"Result":1,"Data":{"uri":"upload/x.png"}})")}});
    const QByteArray bytes =
        QByteArray::fromBase64("R0lGODlhAQABAIAAAAAAAP///yH5BAEAAAAALAAAAAABAAEAAAIBRAA7");
    await(c->uploadFile(bytes, "gif"));
    EXPECT_TRUE(service.requestsFor("PROFILEFACE").isEmpty());
    ASSERT_FALSE(feedback.toasts.isEmpty());
    EXPECT_EQ(feedback.toasts.last().text, QStringLiteral("上传图片失败"));
    EXPECT_FALSE(c->busy());
}

} // namespace
