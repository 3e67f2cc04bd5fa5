#include "kavri_app/component/placeholder_page.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/desktop/content/content_embed_router.h"
#include "kavri_app/desktop/content/native_content_registry.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/ui/navigator.h"
#include "kavri_app/framework/ui/panel_scope.h"
#include "kavri_app/manager/desktop/content_reader_controller.h"
#include "kavri_app/manager/desktop/third_column_controller.h"
#include "kavri_app/pages/agreement/agreement_pages.h"
#include "kavri_app/pages/home/factory/design/design_general_view.h"
#include "kavri_app/pages/home/factory/details/design_arguments.h"
#include "kavri_app/pages/home/index/home_controller.h"
#include "kavri_app/platform/clock.h"
#include "kavri_app/route/app_routes.h"
#include "kavri_app/route/page_registry.h"
#include "support/local_service_fixture.h"
#include "support/log_capture.h"
#include "support/painted_region.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace kavri;
using namespace kavri::testing;

namespace {

// Signed in, past the first start: "/home" and every route open without redirects.
class Embedding : public ::testing::Test {
protected:
    void SetUp() override {
        saved[0] = ZorvConfig::isFirstOpen();
        saved[1] = ZorvConfig::isLogin();
        saved[2] = ZorvConfig::isNeedProfile();
        ZorvConfig::setIsFirstOpen(false);
        ZorvConfig::setIsLogin(true);
        ZorvConfig::setIsNeedProfile(false);
        di().putRef<Clock>(&clock, {}, true);
        DesktopEmbedHost::ensureRegistered();
        previousTarget = lastPanelTarget();
    }
    void TearDown() override {
        setLastPanelTarget(previousTarget);
        di().reset();
        ZorvConfig::setIsFirstOpen(saved[0]);
        ZorvConfig::setIsLogin(saved[1]);
        ZorvConfig::setIsNeedProfile(saved[2]);
    }
    void mountShell() {
        reader = ContentReaderController::ensureRegistered();
        third = ThirdColumnController::ensureRegistered();
        reader->setEnabled(true);
        third->setEnabled(true);
    }
    static void settle() {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    // A concrete name for a route pattern.
    static QString concrete(const QString& pattern) { return QString(pattern).replace(":type", "1"); }

    bool saved[3];
    ManualClock clock{1700000000555};
    PanelTarget previousTarget;
    ContentReaderController* reader = nullptr;
    ThirdColumnController* third = nullptr;
};

TEST_F(Embedding, ADetailRouteBecomesAReaderTabAndLeavesTheStackAsItWas) {
    mountShell();
    setLastPanelTarget(PanelTarget::listColumn);
    Navigator nav(getRoutes());
    di().putRef<Navigation>(&nav, {}, true);
    ASSERT_TRUE(nav.toNamed("/mine/orders/refund"));
    QWidget* beneath = nav.view()->currentWidget();
    ASSERT_TRUE(nav.toNamed("/dynamic/detail?id=7"));
    EXPECT_NE(qobject_cast<ContentEmbedRouter*>(nav.topPage()), nullptr);
    // The stand-in covers nothing for its turn: what showed goes on showing.
    EXPECT_EQ(nav.view()->currentWidget(), beneath);
    settle();
    EXPECT_EQ(nav.stack(), QStringList{"/mine/orders/refund"});
    ASSERT_EQ(reader->tabs().size(), 1);
    const ContentRef r = *reader->current();
    EXPECT_EQ(r.key(), "dynamic:7");
    EXPECT_EQ(r.params(), (TextMap{{"id", "7"}, {"timeTag", "1700000000555"}}));
    EXPECT_EQ(r.route(), "/dynamic/detail");
    EXPECT_TRUE(reader->visible());

    // From a page inside the reader the content continues in the same tab.
    setLastPanelTarget(PanelTarget::reader);
    nav.toNamed("/painter/detail?id=3");
    settle();
    EXPECT_EQ(reader->tabs().size(), 1);
    EXPECT_EQ(reader->tabs().first().size(), 2);

    // A chat goes to the content area even after acting in the reader.
    nav.toNamed("/message/chat?uid=5");
    settle();
    EXPECT_EQ(third->current()->key(), "messageChat:5");

    // The address list from the content area: its type parameter fills the route and the id.
    setLastPanelTarget(PanelTarget::thirdColumn);
    nav.toNamed("/settings/address/list/1");
    settle();
    EXPECT_EQ(third->current()->route(), "/settings/address/list/1");
    EXPECT_EQ(third->current()->id(), "1");
    EXPECT_EQ(nav.stack(), QStringList{"/mine/orders/refund"});

    // Arguments as a map: the id comes from them and they carry the time tag.
    nav.toNamed("/topic/detail", {{"id", 12}});
    settle();
    EXPECT_EQ(reader->current()->id(), "12");
    EXPECT_EQ(reader->current()->arguments(), (TextMap{{"id", "12"}, {"timeTag", "1700000000555"}}));
    di().remove<Navigation>();
}

// The stand-in is never seen, so a detail route handed to the reader repaints nothing of the
// window it came through: at the size of a new widget, being lowered behind the shown page and
// then deleted each repainted a 640x480 corner of the window, with every widget under it.
TEST_F(Embedding, TheStandInOfAHandedOffRouteRepaintsNothingOfItsWindow) {
    mountShell();
    setLastPanelTarget(PanelTarget::listColumn);
    Navigator nav(getRoutes());
    di().putRef<Navigation>(&nav, {}, true);
    ASSERT_TRUE(nav.toPage("/shown", [] { return new QLabel(QStringLiteral("列表")); }));
    QWidget* view = nav.view();
    view->resize(1200, 800);
    view->show();
    settle();
    ASSERT_TRUE(view->isVisible());
    PaintedRegion painted(view);
    ASSERT_TRUE(nav.toNamed("/dynamic/detail?id=7"));
    settle();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    settle();
    EXPECT_EQ(nav.stack(), QStringList{"/shown"});
    EXPECT_EQ(reader->current()->key(), "dynamic:7");
    EXPECT_TRUE(painted.region().isEmpty())
        << painted.region().boundingRect().width() << "x" << painted.region().boundingRect().height();
    view->hide();
    di().remove<Navigation>();
}

// Backed out of before its turn came (a back key pressed at once after the tap), a detail route
// leaves no page in the reader behind it: one that turned up later took the next back key, and the
// next tap stacked a second page over it.
TEST_F(Embedding, ARouteLeftBeforeItsHandOffOpensNothingInTheReader) {
    mountShell();
    setLastPanelTarget(PanelTarget::reader);
    Navigator nav(getRoutes());
    di().putRef<Navigation>(&nav, {}, true);
    ASSERT_TRUE(nav.toNamed("/mine/orders/refund"));
    ASSERT_TRUE(nav.toNamed("/painter/detail?id=3"));
    nav.back();
    settle();
    EXPECT_EQ(nav.stack(), QStringList{"/mine/orders/refund"});
    EXPECT_TRUE(reader->tabs().isEmpty());
    // Left in its own time, the next one opens as ever.
    ASSERT_TRUE(nav.toNamed("/painter/detail?id=4"));
    settle();
    ASSERT_EQ(reader->tabs().size(), 1);
    EXPECT_EQ(reader->current()->key(), "painter:4");
    di().remove<Navigation>();
}

// The publishing forms open in the content area and a finished flow empties it.
TEST_F(Embedding, PublishingFormsFillTheContentAreaAndAFinishedFlowEmptiesIt) {
    mountShell();
    setLastPanelTarget(PanelTarget::listColumn);
    Navigator nav(getRoutes());
    di().putRef<Navigation>(&nav, {}, true);
    ASSERT_TRUE(nav.toNamed("/mine/orders/refund"));
    const std::pair<const char*, const char*> embedded[] = {
        {"/publish/portfolio?tags=%E7%8C%AB&fromPage=topic", "publishPortfolio"},
        {"/publish/portfolio_edit?proId=39101", "publishPortfolioEdit"},
        {"/publish/activities?id=77&topics=a,b", "publishActivity"},
    };
    for (const auto& [route, kind] : embedded) {
        ASSERT_TRUE(nav.toNamed(route)) << route;
        settle();
        ASSERT_TRUE(third->current()) << route;
        EXPECT_EQ(contentTypeName(third->current()->type()), kind);
    }
    EXPECT_EQ(nav.stack(), QStringList{"/mine/orders/refund"});
    closePublishFlow();
    EXPECT_FALSE(third->isActive());
    EXPECT_EQ(nav.stack(), QStringList{"/mine/orders/refund"});

    di().remove<Navigation>();
}

TEST_F(Embedding, WithoutTheShellEveryEmbeddingRouteShowsItsOwnPage) {
    Navigator nav(getRoutes());
    int embedding = 0;
    for (const RouteRow& row : routeRows()) {
        if (row.embed == EmbedKind::None)
            continue;
        ++embedding;
        ASSERT_TRUE(nav.toNamed(concrete(QString::fromLatin1(row.name)))) << row.name;
        EXPECT_EQ(qobject_cast<ContentEmbedRouter*>(nav.topPage()), nullptr) << row.name;
        nav.back();
    }
    EXPECT_EQ(embedding, 101);
    settle();
}

TEST_F(Embedding, EveryKindBuildsItsPageInAColumn) {
    int built = 0;
    for (int i = 0; i < kContentTypeCount; ++i) {
        const auto type = static_cast<ContentType>(i);
        const auto entry = NativeContentRegistry::entryOf(type);
        if (type == ContentType::url || type == ContentType::activity || type == ContentType::oc) {
            EXPECT_FALSE(entry) << contentTypeName(type).toStdString();
            continue;
        }
        ASSERT_TRUE(entry) << contentTypeName(type).toStdString();
        const ContentRef r(type, "1", std::nullopt, std::nullopt, entry->route,
                           {{"id", "1"}, {"timeTag", "2"}});
        std::unique_ptr<QWidget> w(ContentRenderers::build(r, PanelTarget::thirdColumn));
        auto* host = qobject_cast<NativeContentHost*>(w.get());
        ASSERT_NE(host, nullptr) << contentTypeName(type).toStdString();
        EXPECT_NE(host->page(), nullptr);
        EXPECT_EQ(PanelScope::targetOf(host->page()), PanelTarget::thirdColumn);
        ++built;
    }
    EXPECT_EQ(built, 101);
    std::unique_ptr<QWidget> prompt(ContentRenderers::build(ContentRef(ContentType::oc, "1")));
    EXPECT_NE(qobject_cast<OpenInWindowPrompt*>(prompt.get()), nullptr);

    const auto dynamic = NativeContentRegistry::entryOf(ContentType::dynamic);
    EXPECT_EQ(dynamic->bindings,
              (QList<BindingName>{BindingName::DynamicDetailBinding, BindingName::PublishFollowBinding}));
    EXPECT_EQ(NativeContentRegistry::entryOf(ContentType::portfolioSend)->bindings,
              QList<BindingName>{BindingName::SendChoiceBinding});
    settle();
}

TEST_F(Embedding, TheOpenInWindowPromptWearsItsIconAndTheAccentOrTheSkinColour) {
    // The pixel just inside the button's left padding, as drawn.
    const auto buttonFill = [](OpenInWindowPrompt& prompt) {
        prompt.resize(360, 480);
        prompt.show();
        settle();
        QPushButton* b = prompt.button();
        return b->grab().toImage().pixelColor(6, b->height() / 2);
    };
    {
        OpenInWindowPrompt prompt(ContentRef(ContentType::goods, "3"));
        EXPECT_EQ(prompt.findChild<QLabel*>("openInWindowText")->text(), "商品详情暂不支持在栏内显示");
        const QLabel* icon = prompt.findChild<QLabel*>("openInWindowIcon");
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->pixmap().deviceIndependentSize(), QSizeF(32, 32));
        EXPECT_FALSE(prompt.button()->icon().isNull());
        EXPECT_EQ(prompt.button()->iconSize(), QSize(16, 16));
        EXPECT_EQ(buttonFill(prompt), QColor(0xE6, 0x59, 0x5A));
        prompt.grab().save(QStringLiteral(KAVRI_TEST_OUTPUT_DIR "/open_in_window_prompt.png"));
    }
    auto* home = new HomeController;
    di().put<HomeController>(std::unique_ptr<HomeController>(home), {}, true);
    MessageNewEntity skin;
    skin.SkinIndexButtonColor = QStringLiteral("1E88E5");
    home->setIcon(skin);
    OpenInWindowPrompt skinned(ContentRef(ContentType::goods, "3"));
    EXPECT_EQ(buttonFill(skinned), QColor(0x1E, 0x88, 0xE5));
}

TEST_F(Embedding, AWebAddressShowsTheDocumentViewInsteadOfThePrompt) {
    const QString address = "http://127.0.0.1:1/doc.htm";
    std::unique_ptr<QWidget> w(
        ContentRenderers::build(ContentRef(ContentType::url, address), PanelTarget::reader));
    auto* view = w->findChild<AgreementWebView*>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->url(), address);
    EXPECT_EQ(PanelScope::targetOf(view), PanelTarget::reader);
    EXPECT_EQ(w->findChild<OpenInWindowPrompt*>(), nullptr);
    // No web view here, and nothing answers at that address: the view's own failure form.
    EXPECT_EQ(view->state(), AgreementWebView::State::Loading);
    ASSERT_TRUE(waitUntil([&] { return view->state() == AgreementWebView::State::Failed; }));
    EXPECT_EQ(view->browserButton()->text(), "用浏览器打开");
}

TEST_F(Embedding, BindingsSeeTheReferenceAndAThrowingOneLeavesTheColumnUsable) {
    const BindingName name = BindingName::DynamicDetailBinding;
    RouteInfo seen;
    PageRegistry::instance().overrideBinding(name, [&](const RouteInfo& route) { seen = route; });
    setEmbedScope(77);

    const ContentRef r(ContentType::dynamic, "7", std::nullopt, std::nullopt,
                       QStringLiteral("/dynamic/detail"), {{"id", "7"}, {"timeTag", "9"}});
    const int scopeBefore = di().currentScope();
    std::unique_ptr<QWidget> ok(ContentRenderers::build(r));
    EXPECT_EQ(seen.parameters, r.params());
    // The page's own scope, not the shell's.
    EXPECT_EQ(seen.id, qobject_cast<NativeContentHost*>(ok.get())->scope());
    EXPECT_NE(seen.id, 77);
    EXPECT_EQ(seen.name, "/dynamic/detail");

    PageRegistry::instance().overrideBinding(
        name, [](const RouteInfo&) { throw std::runtime_error("binding broke"); });
    {
        LogCapture log;
        std::unique_ptr<QWidget> failed(ContentRenderers::build(r));
        auto* host = qobject_cast<NativeContentHost*>(failed.get());
        ASSERT_NE(host, nullptr);
        EXPECT_NE(qobject_cast<OpenInWindowPrompt*>(host->page()), nullptr);
        EXPECT_TRUE(log.contains("内嵌内容构造失败（将提示改用独立窗口）: binding broke"));
    }
    EXPECT_EQ(di().currentScope(), scopeBefore);
    PageRegistry::instance().restoreBinding(name);
    setEmbedScope(0);
    settle();
}

// A publishing kind starts from a fresh controller every time, even while the earlier page is
// still on its way out; each controller goes with its own page.
TEST_F(Embedding, EveryColumnPageHasControllersOfItsOwn) {
    struct Form final : Controller {
        explicit Form(int* alive) : _alive(alive) { ++*_alive; }
        ~Form() override { --*_alive; }
        int* _alive;
    };
    const BindingName name = BindingName::PublishDynamicBinding;
    int alive = 0;
    QList<Form*> made;
    PageRegistry::instance().overrideBinding(name, [&](const RouteInfo&) {
        di().lazyPut<Form>([&] { return std::make_unique<Form>(&alive); });
        made << di().find<Form>();
    });
    QPointer<QWidget> p1 = ContentRenderers::build(ContentRef(ContentType::publishDynamic, ""));
    std::unique_ptr<QWidget> p2(ContentRenderers::build(ContentRef(ContentType::publishDynamic, "")));
    ASSERT_EQ(made.size(), 2);
    EXPECT_NE(made[0], made[1]);
    EXPECT_EQ(alive, 2); // the first page still holds its own
    EXPECT_EQ(di().find<Form>(), made[1]);
    ColumnPageHost::retire(p1);
    EXPECT_EQ(di().find<Form>(), made[1]);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(p1.isNull());
    EXPECT_EQ(alive, 1);
    p2.reset();
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(di().find<Form>(), nullptr);
    PageRegistry::instance().restoreBinding(name);
    settle();
}

// A design tool in the reader gets the reference's texts as its route arguments; the design map
// comes from the pending slot, which the opening empties.
TEST_F(Embedding, ADesignToolInAColumnTakesThePendingMap) {
    setPendingDesignArguments(QVariantMap{{"designType", "15"},
                                          {"isNew", true},
                                          {"isKnifeLine", true},
                                          {"aspectRatio", 0.72},
                                          {"shape", "A6贴纸"}});
    const auto entry = NativeContentRegistry::entryOf(ContentType::designGeneral);
    ASSERT_TRUE(entry);
    const ContentRef r(ContentType::designGeneral, "1", std::nullopt, std::nullopt, entry->route,
                       {{"id", "1"}, {"timeTag", "2"}});
    std::unique_ptr<QWidget> w(ContentRenderers::build(r, PanelTarget::reader));
    auto* host = qobject_cast<NativeContentHost*>(w.get());
    ASSERT_NE(host, nullptr);
    auto* page = qobject_cast<DesignGeneralView*>(host->page());
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->logic()->state().isKnifeLine);
    EXPECT_DOUBLE_EQ(page->logic()->state().aspectRatio, 0.72);
    EXPECT_FALSE(pendingDesignArguments().has_value());
    settle();
}

} // namespace
