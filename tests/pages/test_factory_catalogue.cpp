// The factory catalogue against the local service, opened by its routes: the home's tiles and
// showcases, the category browser's tabs and chips with what each grid asks for, the popular,
// new and history lists, a product's detail with its ladder, tabs, title bar and favourite, and
// the search with its saved keywords.
#include "kavri_app/component/list/virtual_list_view.h"
#include "kavri_app/component/widgets/animated_controls.h"
#include "kavri_app/component/widgets/commerce/orders_column.h"
#include "kavri_app/component/widgets/emoji_glyphs.h"
#include "kavri_app/component/widgets/placeholder_views.h"
#include "kavri_app/component/widgets/search_widgets.h"
#include "kavri_app/component/widgets/tap_area.h"
#include "kavri_app/models/paging_request.h"
#include "kavri_app/pages/home/factory/details/factory_products_details.h"
#include "kavri_app/pages/home/factory/index/factory_index.h"
#include "kavri_app/pages/home/factory/pay_success/factory_timeliness_dialog.h"
#include "kavri_app/pages/home/factory/products/factory_products.h"
#include "kavri_app/pages/home/factory/search/factory_search.h"
#include "kavri_app/service/api_service.h"
#include "kavri_app/service/api_service_factory.h"
#include "kavri_app/utils/bounded_text.h"
#include "pages/hostile_amounts.h"
#include "pages/post_fixture.h"
#include "support/emoji_paint_checks.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTextBrowser>

using namespace kavri;
using namespace kavri::testing;

namespace {

void shootFactory(QWidget* w, const QString& name) {
    QDir().mkpath(QStringLiteral(KAVRI_TEST_OUTPUT_DIR));
    w->grab().save(QStringLiteral(KAVRI_TEST_OUTPUT_DIR "/") + name + QStringLiteral(".png"));
}

class FactoryCatalogue : public PostFixture {
protected:
    void SetUp() override {
        PostFixture::SetUp();
        navigator().view()->resize(420, 860);
        navigator().view()->show();
    }
    template <class W> W* opened(const QString& route) {
        EXPECT_TRUE(navigator().toNamed(route)) << route.toStdString();
        W* page = nullptr;
        EXPECT_TRUE(waitUntil([&] {
            QWidget* top = navigator().topPage();
            page = top ? (qobject_cast<W*>(top) ? qobject_cast<W*>(top) : top->findChild<W*>()) : nullptr;
            return page != nullptr;
        }));
        return page;
    }
    // The filters each WKSSEARCH sent, without paging keys.
    QList<QVariantMap> searches() {
        QList<QVariantMap> out;
        for (const QVariant& r : service.requestsFor("WKSSEARCH")) {
            QVariantMap p = sentCommandParams(r, "WKSSEARCH");
            for (const char* key : {"page", "page_count", "platform"})
                p.remove(QLatin1String(key));
            out << p;
        }
        return out;
    }
    // Every grid of the browser has had its first answer.
    static bool gridsAnswered(const FactoryProductsLogic* logic) {
        for (const FactoryCategoryEntity& c : logic->categoryList()) {
            const QString name = c.name.value_or("");
            QStringList tags;
            if (!c.subCate || c.subCate->isEmpty())
                tags << ProductsAllController::tagFor(name);
            else
                for (const FactoryCategorySubCate& sub : *c.subCate)
                    tags << ProductsAllController::tagFor(name, sub.name.value_or(""));
            for (const QString& tag : tags) {
                auto* grid = di().find<ProductsAllController>(tag);
                if (!grid || grid->pagingState().isFirstLoad || grid->isLoading())
                    return false;
            }
        }
        return true;
    }
    QStringList stored() { return await(ZorvConfig::getFactoryLocalKeywords()); }
    QStringList toastTexts() const {
        QStringList out;
        for (const auto& t : feedback.toasts)
            out << t.text;
        return out;
    }
    static QString remarkShown(QWidget* page, const QString& label) {
        auto* row = page->findChild<QWidget*>(QStringLiteral("factoryRemark_") + label);
        return row ? row->findChild<QLabel*>("remarkValue")->text() : QStringLiteral("<none>");
    }
};

TEST(FactoryHomeLooks, EachServerNameGetsItsTileAndAnyOtherNameTheMoreTile) {
    const std::pair<QString, QString> cases[] = {
        {"亚克力制品", "亚克力制品"}, {"吧唧徽章", "吧唧制品"}, {"吧唧制品", "更多"},
        {"PU皮革品", "PU皮革品"},     {"流麻制品", "更多"},     {"", "更多"},
    };
    for (const auto& [server, shown] : cases)
        EXPECT_EQ(FactoryIndexState::categoryFor(server).name, shown) << server.toStdString();
    EXPECT_EQ(FactoryIndexState::categoryFor("吧唧徽章").image, "assets/images/factory_category_badge.png");
    EXPECT_EQ(FactoryIndexState::categoryFor("吧唧徽章").topColor, QColor(0xFC, 0xD3, 0x53));
}

TEST_F(FactoryCatalogue, TheHomeShowsTheServersCategoriesInOrderAndItsShowcasesOpenTheirLists) {
    auto* page = opened<FactoryIndexPage>("/factory");
    auto* c = di().find<FactoryIndexController>();
    ASSERT_TRUE(waitUntil([&] { return c->homeData().has_value(); }));
    ASSERT_TRUE(waitUntil([&] { return page->findChild<QWidget*>("factoryCategory_7") != nullptr; }));
    EXPECT_EQ(page->findChild<QWidget*>("factoryCategory_1")->accessibleName(), "吧唧制品");
    EXPECT_EQ(page->findChild<QWidget*>("factoryCategory_7")->accessibleName(), "更多");
    auto* hot = page->findChild<QWidget*>("factoryHotShow");
    ASSERT_NE(hot, nullptr);
    EXPECT_EQ(hot->findChildren<QWidget*>("factoryHotShow_product").size(), 2);
    shootFactory(page->window(), "factory_home");

    static_cast<TapArea*>(page->findChild<QWidget*>("factoryCategory_1"))->tap();
    EXPECT_EQ(navigator().currentRoute(), "/factory/products");
    auto* browser = navigator().view()->findChild<FactoryProductsView*>();
    ASSERT_NE(browser, nullptr);
    ASSERT_TRUE(waitUntil([&] { return !di().find<FactoryProductsLogic>()->categoryList().isEmpty(); }));
    EXPECT_EQ(di().find<FactoryProductsLogic>()->currentIndex(), 2); // tile 1 opens tab 2: tab 0 is "全部"
    ASSERT_TRUE(waitUntil([&] { return gridsAnswered(di().find<FactoryProductsLogic>()); }));
    navigator().back();

    // A product of a showcase opens the showcase's list, not the product.
    auto* product = page->findChild<QWidget*>("factoryNewShow_product");
    ASSERT_NE(product, nullptr);
    static_cast<commerce::PaintedCard*>(product)->tap("card");
    EXPECT_EQ(navigator().currentRoute(), "/factory/popular/new");
    auto* news = di().find<FactoryNewProductTastingController>();
    ASSERT_TRUE(waitUntil([&] { return news && !news->pagingState().isFirstLoad; }));
    EXPECT_EQ(searches().last(), (QVariantMap{{"isNew", "1"}}));
    navigator().back();

    // A failed reload keeps nothing: the tiles go and the showcases keep only their title rows.
    service.fault({{"command", "WKSHOME"}, {"body", R"({"Result":0,"Message":"服务繁忙"})"}});
    await(c->getData());
    EXPECT_FALSE(c->homeData().has_value());
    ASSERT_TRUE(waitUntil([&] { return page->findChild<QWidget*>("factoryCategory_0") == nullptr; }));
    EXPECT_TRUE(page->findChildren<QWidget*>("factoryHotShow_product").isEmpty());
}

TEST_F(FactoryCatalogue, TheBrowserAsksForEveryGridAtOnceAndEachChipForItsOwnRange) {
    auto* page = opened<FactoryProductsView>("/factory/products?index=3");
    auto* logic = di().find<FactoryProductsLogic>();
    ASSERT_TRUE(waitUntil([&] { return !logic->categoryList().isEmpty(); }));
    EXPECT_EQ(logic->tabs().first(), "全部");
    EXPECT_EQ(logic->currentIndex(), 3);
    // "全部", four categories without chips and the chips of four with them ("全部" first in each).
    ASSERT_TRUE(waitUntil([&] { return searches().size() == 1 + 4 + 4 + 3 + 4 + 3; }));
    const QList<QVariantMap> sent = searches();
    EXPECT_TRUE(sent.contains(QVariantMap{}));                    // the tab "全部"
    EXPECT_TRUE(sent.contains(QVariantMap{{"cate1", "纸制品"}})); // its chip "全部"
    EXPECT_TRUE(sent.contains(QVariantMap{{"cate1", "纸制品"}, {"cate2", "明信片"}}));
    EXPECT_TRUE(sent.contains(QVariantMap{{"cate1", "贴纸"}}));
    auto* grid = di().find<ProductsAllController>(ProductsAllController::tagFor("纸制品", "明信片"));
    ASSERT_NE(grid, nullptr);
    ASSERT_TRUE(waitUntil([&] { return !grid->pagingState().isFirstLoad; }));
    for (const WorkShopListModel& p : grid->pagingState().dataList)
        EXPECT_TRUE(p.Title->contains("明信片")) << p.Title->toStdString();

    auto* sub = qobject_cast<ProductsSubListPage*>(page->currentCategoryPage());
    ASSERT_NE(sub, nullptr);
    static_cast<TapArea*>(sub->findChild<QWidget*>("factorySubChip_1"))->tap();
    EXPECT_EQ(sub->selectedIndex(), 1);
    EXPECT_EQ(searches().size(), 19); // switching shows a list already loaded
    shootFactory(page->window(), "factory_products");

    // The whole range runs over two pages.
    auto* all = di().find<ProductsAllController>(ProductsAllController::tagFor("全部"));
    ASSERT_TRUE(waitUntil([&] { return gridsAnswered(logic); }));
    EXPECT_EQ(all->pagingState().dataList.size(), 10);
    await(all->loadMoreData());
    EXPECT_EQ(all->pagingState().dataList.size(), 20);
}

// A tab clicked in the very turn the tabs appear, before its grids were even asked for, and then
// a chip of it that was never shown: each shows the cards of its own products, the size of their
// cells, and a card clicked opens its product. Every grid is still asked for once.
TEST_F(FactoryCatalogue, ATabAndAChipNotShownBeforeShowTheirOwnProductsOnceClicked) {
    auto click = [](QWidget* w) {
        ASSERT_NE(w, nullptr);
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    };
    // The ids of the product cards on screen under `root`, each checked to stand in its cell at
    // the cell's width and its own height.
    auto shown = [](QWidget* root) {
        QStringList ids;
        for (FactoryGoodsCard* card : root->findChildren<FactoryGoodsCard*>())
            if (card->isVisible() && card->width() == card->parentWidget()->width() &&
                card->height() == card->heightForWidth(card->width()) &&
                card->parentWidget()->rect().contains(card->geometry()))
                ids << card->objectName().remove("factoryProduct_");
        ids.sort();
        return ids;
    };
    service.fault({{"command", "GETWSCATE"}, {"hold", true}});
    auto* page = opened<FactoryProductsView>("/factory/products");
    auto* logic = di().find<FactoryProductsLogic>();
    ASSERT_NE(logic, nullptr);
    bool askedBefore = true;
    QObject context;
    QObject::connect(logic, &Controller::updated, &context, [&] {
        if (logic->categoryList().isEmpty() || !askedBefore)
            return;
        askedBefore =
            di().find<ProductsAllController>(ProductsAllController::tagFor("纺织品", "全部")) != nullptr;
        click(page->findChild<QWidget*>("factoryCategoryTab_6"));
    });
    ASSERT_TRUE(waitUntil([&] { return service.release() > 0; }));
    ASSERT_TRUE(waitUntil([&] { return !logic->categoryList().isEmpty(); }));
    EXPECT_FALSE(askedBefore);
    EXPECT_EQ(logic->currentIndex(), 6);

    auto* sub = qobject_cast<ProductsSubListPage*>(page->currentCategoryPage());
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->property("category").toString(), "纺织品");
    const QStringList textiles{"7036", "7037", "7038", "7039", "7040"};
    EXPECT_TRUE(waitUntil([&] { return shown(sub) == textiles; })) << shown(sub).join(' ').toStdString();

    click(sub->findChild<QWidget*>("factorySubChip_1")); // "抱枕", never shown
    EXPECT_EQ(sub->selectedIndex(), 1);
    EXPECT_TRUE(waitUntil([&] {
        return shown(sub) == QStringList{"7036", "7037"};
    })) << shown(sub).join(' ').toStdString();
    FactoryGoodsCard* pillow = nullptr; // the tab's "全部" grid, hidden now, has one too
    for (FactoryGoodsCard* card : sub->findChildren<FactoryGoodsCard*>("factoryProduct_7037"))
        if (card->isVisible())
            pillow = card;
    ASSERT_NE(pillow, nullptr);
    EXPECT_TRUE(pillow->showsText("等身抱枕"));
    shootFactory(page->window(), "factory_products_chip_clicked");

    ASSERT_TRUE(waitUntil([&] { return gridsAnswered(logic); }));
    EXPECT_EQ(searches().size(), 19); // each grid once, the clicked tab's too

    click(pillow);
    EXPECT_EQ(navigator().currentRoute(), "/factory/products/details");
    EXPECT_NE(di().find<FactoryProductsDetailsLogic>("FactoryProductsDetailsLogic7037"), nullptr);
}

// A tab the route's index chooses beyond the first screen of tabs comes into view in the middle
// of the row, before the browser's first frame with tabs; the first tabs stay where they are.
TEST_F(FactoryCatalogue, TheTabTheIndexChoosesIsInTheMiddleOfTheRow) {
    for (const int index : {0, 5, 7}) {
        auto* page = opened<FactoryProductsView>(QStringLiteral("/factory/products?index=%1").arg(index));
        auto* logic = di().find<FactoryProductsLogic>();
        ASSERT_TRUE(waitUntil([&] { return !logic->categoryList().isEmpty(); }));
        QWidget* tab = page->findChild<QWidget*>(QStringLiteral("factoryCategoryTab_%1").arg(index));
        ASSERT_NE(tab, nullptr);
        QScrollArea* row = nullptr;
        for (QWidget* w = tab->parentWidget(); w && !row; w = w->parentWidget())
            row = qobject_cast<QScrollArea*>(w);
        ASSERT_NE(row, nullptr);
        // Its first frame with tabs: what is posted by now has been handled.
        QCoreApplication::sendPostedEvents();
        const QRect inView(tab->mapTo(row->viewport(), QPoint()), tab->size());
        EXPECT_TRUE(row->viewport()->rect().contains(inView)) << index;
        const QScrollBar* bar = row->horizontalScrollBar();
        if (index == 0)
            EXPECT_EQ(bar->value(), 0);
        else if (bar->value() < bar->maximum())
            EXPECT_NEAR(inView.center().x(), row->viewport()->width() / 2, 2) << index;
        else
            EXPECT_GT(inView.center().x(), row->viewport()->width() / 2) << index << ": the row's end";
        ASSERT_TRUE(waitUntil([&] { return gridsAnswered(logic); }));
        shootFactory(page->window(), QStringLiteral("factory_products_index_%1").arg(index));
        navigator().back();
    }
}

// A category's and a subcategory's name is a member's text and may be all emoji: its tab and its
// chip are as wide as the emoji module lays the name out and draw its emoji as pictures (measured
// and drawn by the font engine, a row of such tabs held the browser's first turn for tens of
// milliseconds); a plain name keeps the width Qt gives it.
TEST_F(FactoryCatalogue, TabsAndChipsOfEmojiNamesMeasureAndDrawThemAsTheEmojiModuleLaysThemOut) {
    const QString emojiName = QString::fromUtf8("👩\u200d👩\u200d👧").repeated(bounded::kName / 8);
    service.answerOnce(
        "GETWSCATE",
        QVariantList{QVariantMap{{"name", emojiName},
                                 {"subCate", QVariantList{QVariantMap{{"name", emojiName}},
                                                          QVariantMap{{"name", QStringLiteral("立牌")}}}}},
                     QVariantMap{{"name", QStringLiteral("吧唧徽章")}, {"subCate", QVariantList{}}}});
    auto* page = opened<FactoryProductsView>("/factory/products?index=1");
    auto* logic = di().find<FactoryProductsLogic>();
    ASSERT_NE(logic, nullptr);
    ASSERT_TRUE(waitUntil([&] { return !logic->categoryList().isEmpty(); }));
    ASSERT_EQ(logic->categoryList().size(), 3); // "全部" first
    EXPECT_EQ(logic->categoryList()[1].name.value_or(""), emojiName);
    ASSERT_EQ(logic->currentIndex(), 1);
    const auto expectAsLaidOut = [](QWidget* w, const QFont& font, int padding) {
        ASSERT_NE(w, nullptr);
        const QString text = w->accessibleName();
        SCOPED_TRACE(text.toStdString());
        const bool hasEmoji = emoji::has(text);
        EXPECT_EQ(w->width(), (hasEmoji ? qRound(emoji::horizontalAdvance(text, font))
                                        : QFontMetrics(font).horizontalAdvance(text)) +
                                  padding);
        EXPECT_TRUE(paintsEmojiAsPictures(w, hasEmoji ? int(emoji::clusters(text).size()) : 0));
    };
    int emojiTabs = 0;
    for (int i = 0; i <= 2; ++i) {
        QWidget* tab = page->findChild<QWidget*>(QStringLiteral("factoryCategoryTab_%1").arg(i));
        ASSERT_NE(tab, nullptr) << i;
        QFont f = tab->font();
        f.setPixelSize(i == 1 ? 18 : 16);
        f.setBold(i == 1);
        expectAsLaidOut(tab, f, 20);
        emojiTabs += emoji::has(tab->accessibleName()) ? 1 : 0;
    }
    EXPECT_EQ(emojiTabs, 1);
    QWidget* category = page->currentCategoryPage();
    ASSERT_NE(category, nullptr);
    QStringList chipNames;
    for (QWidget* chip : category->findChildren<QWidget*>()) {
        if (!chip->objectName().startsWith(QStringLiteral("factorySubChip_")))
            continue;
        chipNames << chip->accessibleName();
        QFont f = chip->font();
        f.setPixelSize(14);
        expectAsLaidOut(chip, f, 24);
    }
    EXPECT_TRUE(chipNames.contains(emojiName)) << chipNames.join(' ').toStdString();
    EXPECT_TRUE(chipNames.contains(QStringLiteral("立牌"))) << chipNames.join(' ').toStdString();
    ASSERT_TRUE(waitUntil([&] { return gridsAnswered(logic); }));
}

TEST_F(FactoryCatalogue, AnIndexOutsideTheTabsOrNoNumberLeavesTheWholeRange) {
    for (const char* index : {"99", "x", "-1"}) {
        opened<FactoryProductsView>(QStringLiteral("/factory/products?index=") + QLatin1String(index));
        auto* logic = di().find<FactoryProductsLogic>();
        ASSERT_TRUE(waitUntil([&] { return !logic->categoryList().isEmpty(); }));
        EXPECT_EQ(logic->currentIndex(), 0) << index;
        // Every grid has its answer before the browser goes.
        auto* all = di().find<ProductsAllController>(ProductsAllController::tagFor("全部"));
        ASSERT_TRUE(all != nullptr);
        ASSERT_TRUE(waitUntil([&] { return gridsAnswered(logic); }));
        navigator().back();
    }
}

TEST_F(FactoryCatalogue, TheListsSendTheirFiltersAndOpeningADetailPutsItFirstInTheHistory) {
    auto* popular = opened<FactoryPopularCustomizationView>("/factory/popular/customization");
    ASSERT_TRUE(waitUntil([&] { return !searches().isEmpty(); }));
    EXPECT_EQ(searches().last(), (QVariantMap{{"isHot", "1"}}));
    auto* hot = di().find<FactoryPopularCustomizationController>();
    ASSERT_TRUE(waitUntil([&] { return hot->pagingState().dataList.size() == 10; }));
    shootFactory(popular->window(), "factory_popular");
    // The banner reaches the right edge, in the phone-wide window and in a wide one.
    auto* banner = popular->findChild<QWidget*>("factoryListBanner");
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->geometry(), QRect(0, 0, popular->width(), 150));
    navigator().view()->resize(900, 860);
    EXPECT_TRUE(waitUntil([&] { return popular->width() == 900 && banner->width() == 900; }))
        << banner->width() << " of " << popular->width();
    navigator().view()->resize(420, 860);
    navigator().back();

    opened<FactoryProductsDetailsView>("/factory/products/details?id=7030");
    ASSERT_TRUE(waitUntil([&] { return !service.requestsFor("WKSDETAIL").isEmpty(); }));
    navigator().back();
    auto* history = opened<FactoryHistoricalRecords>("/factory/historical");
    auto* records = di().find<FactoryHistoricalRecordsController>();
    ASSERT_TRUE(waitUntil([&] { return !records->pagingState().isFirstLoad; }));
    EXPECT_EQ(records->pagingState().dataList.first().id, "7030");
    EXPECT_EQ(records->pagingState().dataList.size(), 10);
    EXPECT_TRUE(sentCommandParams(service.requestsFor("WKSHISTORY").last(), "WKSHISTORY").contains("page"));
    EXPECT_FALSE(sentCommandParams(service.requestsFor("WKSHISTORY").last(), "WKSHISTORY").contains("isHot"));
    // A card opens its product.
    ASSERT_TRUE(
        waitUntil([&] { return history->findChild<FactoryGoodsCard*>("factoryProduct_7030") != nullptr; }));
    history->findChild<FactoryGoodsCard*>("factoryProduct_7030")->tap("card");
    EXPECT_EQ(navigator().currentRoute(), "/factory/products/details");
}

TEST_F(FactoryCatalogue, TheDetailShowsTheFirstLadderTheRemarksAndThePictureTabs) {
    auto* page = opened<FactoryProductsDetailsView>("/factory/products/details?id=7008");
    auto* c = di().find<FactoryProductsDetailsLogic>("FactoryProductsDetailsLogic7008");
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(waitUntil([&] { return c->detail().has_value(); }));
    ASSERT_TRUE(waitUntil([&] { return page->findChild<QLabel*>("factoryStepPrice_2") != nullptr; }));
    EXPECT_EQ(page->findChild<QLabel*>("factoryStepPrice_0")->text(), "¥15.00");
    EXPECT_EQ(page->findChild<QLabel*>("factoryStepCount_0")->text(), "1~49件");
    EXPECT_EQ(page->findChild<QLabel*>("factoryStepPrice_2")->text(), "¥9.90");
    EXPECT_EQ(page->findChild<QLabel*>("factoryStepCount_2")->text(), "≥100件");
    EXPECT_EQ(page->findChild<QLabel*>("factorySpecCount")->text(), "3款可选");
    EXPECT_EQ(remarkShown(page, "厚度"), "3mm");
    EXPECT_EQ(remarkShown(page, "时效"), "工艺时效及其他说明");
    shootFactory(page->window(), "factory_detail");

    // "时效" opens the production-time notes with the product's craft remark.
    static_cast<TapArea*>(page->findChild<QWidget*>("factoryRemark_时效"))->tap();
    FactoryTimelinessProcessDescriptionDialog* notes = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        return (notes = page->window()->findChild<FactoryTimelinessProcessDescriptionDialog*>()) != nullptr;
    }));
    EXPECT_TRUE(notes->notes()->toPlainText().contains("打样 3 天"));
    notes->dismiss();

    // Tab 2 and its third picture.
    ASSERT_NE(page->findChild<QWidget*>("factoryImageTab_2"), nullptr);
    static_cast<TapArea*>(page->findChild<QWidget*>("factoryImageTab_2"))->tap();
    EXPECT_EQ(c->imageTab(), 2);
    ASSERT_TRUE(waitUntil([&] { return page->findChild<TapArea*>("factoryDetailImage_2") != nullptr; }));
    page->findChild<TapArea*>("factoryDetailImage_2")->tap();
    EXPECT_EQ(navigator().currentRoute(), "/PhotoScreen");
    navigator().back();

    // The title bar turns solid at three quarters of the width less 60, and back below it.
    const double at = page->width() * 0.75 - 60;
    c->listenToScrollChange(at - 1);
    EXPECT_EQ(c->titleMode(), "0");
    c->listenToScrollChange(at);
    EXPECT_EQ(c->titleMode(), "1");
    ASSERT_TRUE(waitUntil([&] { return page->findChild<QLabel*>("factoryDetailTitleText") != nullptr; }));
    EXPECT_EQ(page->findChild<QLabel*>("factoryDetailTitleText")->text(), "迷你亚克力立牌");
    c->listenToScrollChange(at - 1);
    EXPECT_EQ(c->titleMode(), "0");
}

TEST_F(FactoryCatalogue, ADetailWithoutRulesOrRemarksShowsOneTabAndEmptyValues) {
    auto* page = opened<FactoryProductsDetailsView>("/factory/products/details?id=7007");
    auto* c = di().find<FactoryProductsDetailsLogic>("FactoryProductsDetailsLogic7007");
    ASSERT_TRUE(waitUntil([&] { return c->detail().has_value(); }));
    ASSERT_TRUE(waitUntil([&] { return page->findChild<QWidget*>("factoryImageTab_1") != nullptr; }));
    EXPECT_EQ(page->findChild<QWidget*>("factoryImageTab_2"), nullptr);
    EXPECT_EQ(c->imageTab(), 1);
    // With nothing to switch to, the lone tab does not look pressable.
    const QWidget* lone = page->findChild<QWidget*>("factoryImageTab_1");
    EXPECT_FALSE(lone->testAttribute(Qt::WA_SetCursor) && lone->cursor().shape() == Qt::PointingHandCursor);
    EXPECT_EQ(lone->focusPolicy(), Qt::NoFocus);
    navigator().back();

    auto* badgePage = opened<FactoryProductsDetailsView>("/factory/products/details?id=7003");
    auto* badge = di().find<FactoryProductsDetailsLogic>("FactoryProductsDetailsLogic7003");
    ASSERT_TRUE(waitUntil([&] { return badge->detail().has_value(); }));
    ASSERT_TRUE(waitUntil([&] { return remarkShown(badgePage, "材质") == "马口铁 / 亚克力"; }));
    EXPECT_EQ(remarkShown(badgePage, "厚度"), ""); // the server's "null"
    navigator().back();

    // No id: the untagged-by-id controller asks for "" and the page shows its empty rows.
    auto* empty = opened<FactoryProductsDetailsView>("/factory/products/details");
    auto* none = di().find<FactoryProductsDetailsLogic>("FactoryProductsDetailsLogic");
    ASSERT_NE(none, nullptr);
    ASSERT_TRUE(waitUntil([&] {
        const QVariantList r = service.requestsFor("WKSDETAIL");
        return !r.isEmpty() && sentCommandParams(r.last(), "WKSDETAIL").value("id") == "";
    }));
    ASSERT_TRUE(waitUntil([&] { return !feedback.toasts.isEmpty(); }));
    EXPECT_FALSE(none->detail().has_value());
    // A product that did not load shows the failure and a retry, no rows of values made up for it.
    ASSERT_TRUE(waitUntil([&] { return empty->findChild<RecordFailureView*>() != nullptr; }));
    EXPECT_EQ(remarkShown(empty, "物流"), "<none>");
    EXPECT_EQ(empty->findChild<QWidget*>("factoryImageTab_2"), nullptr);
}

// A product whose ladder prices come as no amount or none still opens: its steps show no figure,
// and neither an error nor the failure view stands in for the product.
TEST_F(FactoryCatalogue, ADetailWhoseLadderPricesCannotBeReadShowsNoFigureAndNoError) {
    const struct {
        const char* id;
        QVariant price;
    } cases[] = {{"7001", QStringLiteral("abc")},
                 {"7004", json::null()},
                 {"7005", QStringLiteral("NaN")},
                 {"7009", QString()}};
    for (const auto& t : cases) {
        SCOPED_TRACE(t.id);
        const std::optional<QVariant> data = await(ApiService::instance().call<QVariant>(
            QStringLiteral("WKSDETAIL"), {{QStringLiteral("id"), t.id}}));
        ASSERT_TRUE(data);
        feedback.toasts.clear();
        service.fault({{"command", "WKSDETAIL"},
                       {"body", answerOf(withAmounts(*data, {QStringLiteral("SpecPrice")}, t.price))},
                       {"contentType", "application/json"},
                       {"times", 1}});
        auto* page =
            opened<FactoryProductsDetailsView>(QStringLiteral("/factory/products/details?id=") + t.id);
        auto* c =
            di().find<FactoryProductsDetailsLogic>(QStringLiteral("FactoryProductsDetailsLogic") + t.id);
        ASSERT_NE(c, nullptr);
        ASSERT_TRUE(waitUntil([&] { return c->detail().has_value() || c->failed(); }));
        EXPECT_TRUE(c->detail().has_value());
        ASSERT_TRUE(waitUntil([&] { return page->findChild<QLabel*>("factoryStepPrice_0") != nullptr; }));
        for (const QLabel* l : page->findChildren<QLabel*>())
            if (l->objectName().startsWith(QStringLiteral("factoryStepPrice_"))) {
                EXPECT_EQ(l->text(), "") << l->objectName().toStdString();
            }
        EXPECT_EQ(toastTexts(), QStringList());
        EXPECT_EQ(page->findChild<RecordFailureView*>(), nullptr);
        navigator().back();
    }
}

TEST_F(FactoryCatalogue, TheFavouriteFlipsOnlyWhenTheServerTookItAndShowsOnTheFavouritesTab) {
    auto* page = opened<FactoryProductsDetailsView>("/factory/products/details?id=7012");
    auto* c = di().find<FactoryProductsDetailsLogic>("FactoryProductsDetailsLogic7012");
    ASSERT_TRUE(waitUntil([&] { return c->detail().has_value(); }));
    EXPECT_EQ(c->detail()->isWish, "0");
    service.fault({{"command", "MBPRODUCTSWISH2"}, {"body", R"({"Result":0,"Message":"操作太频繁"})"}});
    await(c->doFavorite());
    EXPECT_EQ(c->detail()->isWish, "0");
    await(c->doFavorite());
    EXPECT_EQ(c->detail()->isWish, "1");
    ASSERT_TRUE(waitUntil([&] {
        auto* fav = page->findChild<QWidget*>("factoryFavourite");
        return fav && fav->findChild<QLabel*>() && fav->findChild<QLabel*>()->text() == "取消收藏";
    }));
    // The server keeps it: the next load and the favourites' factory tab say so.
    await(c->getData());
    EXPECT_EQ(c->detail()->isWish, "1");
    const auto favourites =
        await(factoryApi().getFavoriteByFactory(PagingParams::create("WKSFAVBYMACHINE", 1)));
    ASSERT_TRUE(favourites.has_value());
    EXPECT_EQ(favourites->list->first().id, "7012");
    await(c->doFavorite());
    EXPECT_EQ(c->detail()->isWish, "0");
}

TEST_F(FactoryCatalogue, TheSearchSavesThirtyKeywordsOnceEachAndCarriesAnyKeywordWhole) {
    QStringList thirty;
    for (int i = 1; i <= 30; ++i)
        thirty << QString("关键词%1").arg(i);
    ASSERT_TRUE(await(ZorvConfig::saveFactoryLocalKeywords(thirty)));
    auto* page = opened<FactorySearchPage>("/factory/search");
    auto* c = di().find<FactorySearchController>();
    ASSERT_TRUE(waitUntil([&] { return c->localKeywords().has_value(); }));
    EXPECT_EQ(page->historyChips()->texts(), thirty);
    shootFactory(page->window(), "factory_search");

    // Empty, or the clear button: a word and nothing else.
    c->doSearch("");
    page->searchBox()->clear();
    EXPECT_EQ(toastTexts().count("请输入商品名称"), 2);
    EXPECT_EQ(navigator().currentRoute(), "/factory/search");

    // A repeat keeps the list; the 31st drops the oldest; spaces are a keyword too.
    page->historyChips()->tapChip(4);
    EXPECT_EQ(navigator().currentRoute(), "/factory/search/list");
    navigator().back();
    EXPECT_EQ(stored(), thirty);
    const QString odd = QStringLiteral("A&B #1?%=");
    c->doSearch(odd);
    FactorySearchListView* results = nullptr;
    ASSERT_TRUE(
        waitUntil([&] { return (results = qobject_cast<FactorySearchListView*>(navigator().topPage())); }));
    auto* list = di().find<FactorySearchListController>();
    EXPECT_EQ(list->keyword(), odd);
    ASSERT_TRUE(waitUntil([&] { return !list->pagingState().isFirstLoad; }));
    EXPECT_EQ(searches().last().value("keyword"), odd);
    QStringList expected = thirty.mid(1);
    expected << odd;
    ASSERT_TRUE(waitUntil([&] { return c->localKeywords() == expected; }));
    EXPECT_EQ(stored(), expected);

    // Searching again on the results page reloads them and saves nothing.
    list->doSearch("亚克力");
    ASSERT_TRUE(waitUntil([&] { return !list->isLoading() && list->pagingState().dataList.size() == 10; }));
    EXPECT_EQ(searches().last().value("keyword"), "亚克力");
    EXPECT_EQ(stored(), expected);
    shootFactory(results->window(), "factory_search_results");
    navigator().back();

    await(c->doClearLocalKeyword());
    EXPECT_EQ(c->localKeywords(), QStringList());
    EXPECT_TRUE(stored().isEmpty());
}

TEST_F(FactoryCatalogue, SignedOutTheSearchOpensResultsButSavesNothing) {
    ZorvConfig::setIsLogin(false);
    opened<FactorySearchPage>("/factory/search");
    auto* c = di().find<FactorySearchController>();
    c->doSearch("吧唧");
    EXPECT_EQ(navigator().currentRoute(), "/factory/search/list");
    EXPECT_FALSE(c->localKeywords().has_value());
    EXPECT_TRUE(stored().isEmpty());
}

} // namespace
