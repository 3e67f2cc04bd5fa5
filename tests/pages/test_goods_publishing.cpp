// The goods publishing pages: the form's rules (fees in fen, the price keypad, the order of the
// checks), the options and SKU sheet's controller, and the type page, the form, the sheet and the
// price dialog against the local service.
#include "core/api_fakes.h"
#include "kavri_app/component/dialogs/confirm_dialogs.h"
#include "kavri_app/component/util/utils_helper.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/manager/user_manager.h"
#include "kavri_app/models/member_self_entity.h"
#include "kavri_app/pages/home/publish/goods/price/publish_goods_price_dialog.h"
#include "kavri_app/pages/home/publish/goods/publish_goods_logic.h"
#include "kavri_app/pages/home/publish/goods/publish_goods_rules.h"
#include "kavri_app/pages/home/publish/goods/publish_goods_view.h"
#include "kavri_app/pages/home/publish/goods/spec_setup/goods_spec_setup_logic.h"
#include "kavri_app/pages/home/publish/goods/spec_setup/goods_spec_setup_view.h"
#include "kavri_app/pages/home/publish/goods/type_select/goods_type_select_page.h"
#include "kavri_app/pages/home/publish/goods/type_select/product_release_standards_dialog.h"
#include "kavri_app/platform/image_file_dialog.h"
#include "kavri_app/platform/media_file_dialog.h"
#include "kavri_app/platform/scheduler.h"
#include "kavri_app/service/api_service.h"
#include "kavri_app/service/api_service_goods.h"
#include "pages/post_fixture.h"
#include "support/await.h"
#include "support/local_service_fixture.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QTextBrowser>
#include <QUrl>
#include <QUrlQuery>
#include <gtest/gtest.h>

using namespace kavri;
using kavri::testing::await;
using kavri::testing::waitUntil;

namespace {

namespace gr = goods_rules;

// Dereferences the parse result unchecked, so the text must be a valid amount; it is meant for the
// literals in these tests.
Money yuan(const char* text) {
    return *Money::parse(QString::fromLatin1(text));
}

// ---- rules

TEST(GoodsRules, FeesAreWorkedOutInFenHalfUp) {
    // 12.3 with 5 % on top is 12.915: half up gives 12.92 (a floating-point product gives 12.91).
    EXPECT_EQ(gr::markPriceOf(yuan("12.3"), "1").text(), "12.92");
    // Fee type "1" puts the fee on top of the price, so the income is the full 12.30. With "0" the
    // listed price stays and the fee comes off the income: 10.1 less 5 % is 9.595, which rounds
    // half up to 9.60.
    EXPECT_EQ(gr::incomeOf(yuan("12.3"), "1").text(), "12.30");
    EXPECT_EQ(gr::incomeOf(yuan("10.1"), "0").text(), "9.60");
    EXPECT_EQ(gr::markPriceOf(yuan("10"), "0").text(), "10.00");
    EXPECT_EQ(gr::incomeOf(yuan("10"), "0").text(), "9.50");
    EXPECT_EQ(gr::markPriceOf(yuan("10"), "1").text(), "10.50");
    // The OC design's rate of 50 %.
    EXPECT_EQ(gr::incomeOf(yuan("10"), "0", 50).text(), "5.00");
    // priceFigures works from the typed text. The income is shown as "12.3", without the padding
    // to two places that Money::text() gives.
    const gr::PriceFigures figures = gr::priceFigures("12.3", "1", 5);
    EXPECT_EQ(figures.markPrice, "12.92");
    EXPECT_EQ(figures.income, "12.3");
    // With nothing typed there is no figure to show, so the mark price is empty and not zero.
    EXPECT_TRUE(gr::priceFigures("", "1", 5).markPrice.isEmpty());
}

// Each row applies one key to one text. An "x" takes off the last character, and a key that would
// break the format leaves the text alone: "3000" plus "1" would be 30001, above the limit of
// 30000, and "12.34" has its two decimals already.
TEST(GoodsRules, PriceKeypadKeepsItsFormat) {
    struct Case {
        const char* before;
        const char* key;
        const char* after;
    };
    const Case cases[] = {
        {"", "0", ""},
        {"", ".", ""},
        {"", "7", "7"},
        {"30000", ".", "30000"},
        {"30000", "1", "30000"},
        {"29999", ".", "29999."},
        {"29999.", "9", "29999.9"},
        {"3000", "1", "3000"},
        {"12345", "6", "12345"},
        {"12.34", "5", "12.34"},
        {"12", ".", "12."},
        {"12.", "5", "12.5"},
        {"12.5", "x", "12."},
        {"7", "x", ""},
        {"", "x", ""},
        {"12.", ".", "12."},
    };
    // The last argument allows decimals. The streamed text names the row that failed, since all
    // rows share this one expectation.
    for (const Case& c : cases)
        EXPECT_EQ(gr::keyedPrice(c.before, c.key, true), c.after) << c.before << " + " << c.key;
    // Without decimals the point is refused even where the number could take one.
    EXPECT_EQ(gr::keyedPrice("12", ".", false), "12");
    // A whole amount gets one decimal when decimals are allowed, so 12 opens as "12.0"; an amount
    // with a decimal keeps it, and an unset Money opens as an empty field.
    EXPECT_EQ(gr::initialPriceText(yuan("12"), true), "12.0");
    EXPECT_EQ(gr::initialPriceText(yuan("12"), false), "12");
    EXPECT_EQ(gr::initialPriceText(yuan("12.5"), true), "12.5");
    EXPECT_EQ(gr::initialPriceText(Money(), true), "");
    EXPECT_EQ(gr::shortPriceText(yuan("1")), "1.0");
}

// A set of form values that passes every check, so a case can break one thing and see the refusal
// for it. A check added to the rules needs a passing value here, or unrelated cases start to fail.
gr::GoodsCheck passingCheck() {
    gr::GoodsCheck c;
    c.price = yuan("50");
    // Left unverified on purpose: at a price of 50 no real name is needed, and the cases at 2000
    // then only have to raise the price.
    c.realNameVerified = false;
    c.catetype = "0";
    c.preSale = "0";
    c.shipFeeType = "0";
    c.title = "徽章";
    c.description = "马口铁";
    c.stockNum = "10";
    c.isMAd = "0";
    c.useTemplate = "none";
    c.detailImages = 1;
    return c;
}

// Several cases break two rules at once, and the refusal that comes back shows which check runs
// first.
TEST(GoodsRules, SubmissionChecksRunInTheFormsOrder) {
    // A case changes the passing form through a function and names the refusal expected; nullopt
    // means the form goes through.
    struct Case {
        const char* what;
        std::function<void(gr::GoodsCheck&)> change;
        std::optional<gr::GoodsRefusal> refusal;
    };
    // Builds a refusal that carries a message. The real-name refusal is the other kind, with its
    // flag true and no text.
    const auto toast = [](const char* text) {
        return std::optional<gr::GoodsRefusal>(gr::GoodsRefusal{false, text});
    };
    const Case cases[] = {
        {"passes", [](gr::GoodsCheck&) {}, std::nullopt},
        {"2000 unverified", [](gr::GoodsCheck& c) { c.price = yuan("2000"); }, gr::GoodsRefusal{true, {}}},
        {"2000 verified",
         [](gr::GoodsCheck& c) {
             // The limit itself counts: 2000 needs a verified name, while 1999.99 passes
             // unverified.
             c.price = yuan("2000");
             c.realNameVerified = true;
         },
         std::nullopt},
        {"1999.99 unverified", [](gr::GoodsCheck& c) { c.price = yuan("1999.99"); }, std::nullopt},
        {"real name before everything",
         [](gr::GoodsCheck& c) {
             // Price and detail pictures both fail here, and the real-name refusal must win over
             // the missing picture.
             c.price = yuan("2000");
             c.detailImages = 0;
         },
         gr::GoodsRefusal{true, {}}},
        {"fixed fee without fee",
         [](gr::GoodsCheck& c) {
             // Two failures again: the missing shipping fee is reported before the missing detail
             // picture.
             c.shipFeeType = "1";
             c.detailImages = 0;
         },
         toast("非包邮商品需要设置邮费")},
        {"no finished detail picture", [](gr::GoodsCheck& c) { c.detailImages = 0; },
         toast("请上传商品详情图")},
        {"virtual finished without content",
         [](gr::GoodsCheck& c) {
             // The empty title would be refused too, so the answer shows that the delivery content
             // of a finished virtual item is checked before the title.
             c.catetype = "1";
             c.preSale = "0";
             c.title.clear();
         },
         toast("虚拟成品商品需要提供图片或者下载地址")},
        {"virtual finished with a file",
         [](gr::GoodsCheck& c) {
             // One kind of content is enough. This case and the next two supply only a file, only
             // a picture and only an address.
             c.catetype = "1";
             c.deliveryFiles = 1;
         },
         std::nullopt},
        {"virtual finished with a picture",
         [](gr::GoodsCheck& c) {
             c.catetype = "1";
             c.deliveryImages = 1;
         },
         std::nullopt},
        {"virtual finished with an address",
         [](gr::GoodsCheck& c) {
             c.catetype = "1";
             c.filePath = "网盘";
         },
         std::nullopt},
        {"no title", [](gr::GoodsCheck& c) { c.title.clear(); }, toast("商品标题不能为空")},
        {"blank description", [](gr::GoodsCheck& c) { c.description = "  \n "; }, toast("商品描述不能为空")},
        {"no price", [](gr::GoodsCheck& c) { c.price = Money(); }, toast("商品价格不能为空或零")},
        {"no quantity", [](gr::GoodsCheck& c) { c.stockNum.clear(); }, toast("商品数量不能为空")},
        {"specs without SKU", [](gr::GoodsCheck& c) { c.isMAd = "1"; }, toast("多规格商品需要设置规格")},
        {"specs with SKUs",
         [](gr::GoodsCheck& c) {
             // With several specs the prices sit on the SKUs, so an unset price of the item itself
             // does not stop the form.
             c.isMAd = "1";
             c.price = Money();
             c.skus = 2;
         },
         std::nullopt},
        {"template without source", [](gr::GoodsCheck& c) { c.useTemplate = "other"; },
         toast("请输入模版来源")},
        {"template without certificate",
         [](gr::GoodsCheck& c) {
             // With the source filled in, the next thing asked for is the certificate. A template
             // named "mine" needs neither.
             c.useTemplate = "other";
             c.templateTitle = "来源";
         },
         toast("请上传授权凭证")},
        {"own template", [](gr::GoodsCheck& c) { c.useTemplate = "mine"; }, std::nullopt},
    };
    for (const Case& c : cases) {
        // Starts each case from a fresh form, so no change leaks into the next one.
        gr::GoodsCheck check = passingCheck();
        c.change(check);
        EXPECT_EQ(gr::submissionRefusal(check), c.refusal) << c.what;
    }
}

// An online edit answers with a plain text instead of a GoodsRefusal, as there is no real-name
// case to tell apart.
TEST(GoodsRules, OnlineEditChecksLeaveOutRealNamePicturesAndTemplate) {
    struct Case {
        const char* what;
        std::function<void(gr::GoodsCheck&)> change;
        std::optional<QString> refusal;
    };
    const Case cases[] = {
        {"2000 unverified without pictures",
         [](gr::GoodsCheck& c) {
             // Each of these three changes would stop a submission, the price for want of a
             // verified name; an online edit passes with all of them together.
             c.price = yuan("2000");
             c.detailImages = 0;
             c.useTemplate = "other";
         },
         std::nullopt},
        {"fixed fee without fee", [](gr::GoodsCheck& c) { c.shipFeeType = "1"; },
         QString("非包邮商品需要设置邮费")},
        {"virtual finished without content", [](gr::GoodsCheck& c) { c.catetype = "1"; },
         QString("虚拟成品商品需要提供图片或者下载地址")},
        {"virtual finished with a stored file",
         [](gr::GoodsCheck& c) {
             // The base form is already a finished item, so changing its kind to virtual is enough
             // to require content, and one stored file meets that.
             c.catetype = "1";
             c.deliveryFiles = 1;
         },
         std::nullopt},
        {"no title", [](gr::GoodsCheck& c) { c.title.clear(); }, QString("商品标题不能为空")},
        {"blank description counts as text", [](gr::GoodsCheck& c) { c.description = "  "; }, std::nullopt},
        {"empty description", [](gr::GoodsCheck& c) { c.description.clear(); }, QString("商品描述不能为空")},
        {"specs without SKU", [](gr::GoodsCheck& c) { c.isMAd = "1"; }, QString("多规格商品需要设置规格")},
    };
    // The description cases differ from submission: two spaces count as text here, whereas a
    // submission refuses a blank description.
    for (const Case& c : cases) {
        gr::GoodsCheck check = passingCheck();
        c.change(check);
        EXPECT_EQ(gr::onlineEditRefusal(check), c.refusal) << c.what;
    }
}

// ---- the options sheet's controller

class GoodsSpecSheet : public ::testing::Test {
protected:
    // Registers the fixture's own recorder by reference, so the toasts raised by the controller
    // can be read back in the tests.
    void SetUp() override { di().putRef<Feedback>(&feedback, {}, true); }
    // Empties the container while the recorder still exists, because fixture members are destroyed
    // after TearDown.
    void TearDown() override { di().reset(); }
    // A missing key is listed as an empty string, so an SKU without one shows up in a comparison
    // and is not skipped.
    QStringList keys(const GoodsSpecSetupLogic& logic) const {
        QStringList out;
        for (const ChowkGoodsSku& s : logic.skus())
            out << s.skuKey.value_or(QString());
        return out;
    }
    // Adds an option the way the sheet does: open a pending one, give it values, name it, confirm
    // it. The pending option is not counted in specs(), so its position is the current size: 0 for
    // the first option, 1 for the second.
    void addSpec(GoodsSpecSetupLogic& logic, const QString& name, const QStringList& values) {
        logic.createTemp();
        const int position = int(logic.specs().size());
        for (const QString& v : values)
            logic.addTempSpecValue(v, position);
        logic.setNameText(name);
        logic.confirmTemp();
    }
    // Prices every combination at once. An empty stock text is allowed and leaves the stock at
    // "-1".
    void priceAll(GoodsSpecSetupLogic& logic, const char* price, const char* stock) {
        logic.selectAll();
        logic.setPrice(yuan(price));
        logic.setStockNum(stock);
        logic.confirm();
    }
    QString lastToast() const { return feedback.toasts.isEmpty() ? QString() : feedback.toasts.last().text; }
    kavri::testing::RecordingFeedback feedback;
};

TEST_F(GoodsSpecSheet, ValuesAndSpecsKeepOrReplaceTheSkus) {
    GoodsSpecSetupLogic logic("0", {}, {});
    addSpec(logic, "颜色", {"红", "蓝"});
    EXPECT_EQ(keys(logic), QStringList({"红", "蓝"}));
    priceAll(logic, "12", "5");
    // The price is stored as text with at least one decimal, so 12 becomes "12.0".
    EXPECT_EQ(logic.skus().at(0).uPrice, "12.0");
    EXPECT_EQ(logic.skus().at(0).stockNum, "5");
    // Confirming also clears the entry fields and the selection, so the next pricing does not
    // start from these values.
    EXPECT_EQ(logic.price(), Money());
    EXPECT_EQ(logic.stockNum(), "-1");
    EXPECT_TRUE(logic.selectedIndexes().isEmpty());

    // A new value keeps the priced combinations.
    logic.addSpecValue("颜色", "绿", 0);
    EXPECT_EQ(keys(logic), QStringList({"红", "蓝", "绿"}));
    // SKUs are matched by key, so the existing colours keep their price while the new one starts
    // at "0.00", the mark of an unpriced combination.
    EXPECT_EQ(logic.skus().at(1).uPrice, "12.0");
    EXPECT_EQ(logic.skus().at(2).uPrice, "0.00");

    // A new option lengthens every key: all unpriced.
    addSpec(logic, "尺码", {"S", "M"});
    // A key joins one value of each option with "|", and the later option varies fastest: three
    // colours by two sizes give six keys.
    EXPECT_EQ(keys(logic), QStringList({"红|S", "红|M", "蓝|S", "蓝|M", "绿|S", "绿|M"}));
    for (const ChowkGoodsSku& s : logic.skus())
        EXPECT_EQ(s.uPrice, "0.00");
    // Prices a single combination, named by both its key and its index in the list. No stock is
    // entered, so it stays at "-1" below.
    logic.toAlonePrice("蓝|M", 3);
    logic.setPrice(yuan("20.5"));
    logic.confirm();
    EXPECT_EQ(logic.skus().at(3).uPrice, "20.5");
    EXPECT_EQ(logic.skus().at(3).stockNum, "-1");

    // Removing a value drops exactly its SKUs and keeps the others as they were.
    logic.removeSpecValue("尺码", "S");
    // The keys left keep their length, so they still match their old SKUs: 蓝|M moves from index 3
    // to 1 and takes its 20.5 along.
    EXPECT_EQ(keys(logic), QStringList({"红|M", "蓝|M", "绿|M"}));
    EXPECT_EQ(logic.skus().at(1).uPrice, "20.5");
}

// Walks one controller through its refusals in the order a user would meet them; each step builds
// on the state left by the one before.
TEST_F(GoodsSpecSheet, RefusalsSayWhatIsMissing) {
    GoodsSpecSetupLogic logic("0", {}, {});
    logic.toPreview();
    EXPECT_EQ(lastToast(), "至少添加一个规格");
    // A pending option without a name blocks the preview just as having no option does, but with
    // its own message, and the page stays at 0.
    logic.createTemp();
    logic.toPreview();
    EXPECT_EQ(lastToast(), "请设置规格名称");
    EXPECT_EQ(logic.page(), 0);
    logic.setNameText("颜色");
    logic.nameFocusLost(); // leaving the field confirms the name
    EXPECT_EQ(logic.specs().size(), 1);
    EXPECT_FALSE(logic.tempSpec());

    // A repeated name is refused on submit and on blur; the pending option stays.
    QSignalSpy focus(&logic, &GoodsSpecSetupLogic::nameFocusWanted);
    // The first colour option is already confirmed, so the same name on a second one is a
    // duplicate.
    logic.createTemp();
    logic.setNameText("颜色");
    logic.confirmTemp();
    EXPECT_EQ(lastToast(), "规格名称不能重复");
    // Both refusals use the same text, so the list is emptied to show that the blur raises a toast
    // of its own.
    feedback.toasts.clear();
    logic.nameFocusLost();
    EXPECT_EQ(lastToast(), "规格名称不能重复");
    // One focus request for each refusal, the submit and the blur, which returns the user to the
    // name field.
    EXPECT_EQ(focus.size(), 2);
    EXPECT_TRUE(logic.tempSpec());
    EXPECT_EQ(logic.specs().size(), 1);

    // A separator in a value would make two combinations share a key.
    logic.setNameText("尺码");
    // The pending option takes another name and is confirmed without values.
    logic.confirmTemp();
    logic.addSpecValue("颜色", "红|S", 0);
    EXPECT_TRUE(logic.skus().isEmpty());
    logic.addSpecValue("颜色", "红", 0);
    // The size option has no value yet and is left out of the key; the combinations come from the
    // colour alone.
    EXPECT_EQ(keys(logic), QStringList({"红"}));

    // A typed but unsubmitted value is taken over when moving on.
    logic.setValueText(0, "蓝");
    // Moving on adds the typed text as a second value first, so the preview already has two
    // combinations.
    logic.toPreview();
    EXPECT_EQ(keys(logic), QStringList({"红", "蓝"}));
    EXPECT_EQ(logic.page(), 1);
    // Opens the price entry for one SKU and confirms with nothing entered, which is refused;
    // priceBack() then leaves the entry.
    logic.toAlonePrice("红", 0);
    logic.confirm();
    EXPECT_EQ(lastToast(), "请先设置价格");
    logic.priceBack();
    bool saved = false;
    // While a combination is unpriced, saving returns false and does not call the callback, so the
    // form would get no half-priced list.
    EXPECT_FALSE(logic.saveSpec([&](const auto&, const auto&) { saved = true; }));
    EXPECT_EQ(lastToast(), "请先分类价格");
    EXPECT_FALSE(saved);
    priceAll(logic, "9.9", "");
    QList<ChowkGoodsSku> handed;
    // Once all are priced, the callback receives the SKUs during the call, and the return value
    // tells that it ran.
    EXPECT_TRUE(logic.saveSpec([&](const auto&, const QList<ChowkGoodsSku>& skus) { handed = skus; }));
    ASSERT_EQ(handed.size(), 2);
    EXPECT_EQ(handed.at(1).uPrice, "9.9");
    EXPECT_EQ(handed.at(1).stockNum, "-1");
}

// Marking toggles: the second call on a key takes it out again, and isAllSelected() has to follow
// after every step.
TEST_F(GoodsSpecSheet, BatchSelectionFollowsTheMarks) {
    GoodsSpecSetupLogic logic("1", {}, {});
    addSpec(logic, "颜色", {"红", "蓝"});
    logic.setBatch(true);
    logic.setBatchSelect("红", 0);
    EXPECT_FALSE(logic.isAllSelected());
    logic.setBatchSelect("蓝", 1);
    EXPECT_TRUE(logic.isAllSelected());
    logic.setBatchSelect("红", 0);
    EXPECT_FALSE(logic.isAllSelected());
    EXPECT_EQ(logic.selectedKeys(), QStringList({"蓝"}));
    // The fee type given to the constructor is "1", so the 5 % goes on top: 10 is listed as 10.50
    // and the income stays 10.00.
    logic.setPrice(yuan("10"));
    EXPECT_EQ(logic.markPrice().text(), "10.50");
    EXPECT_EQ(logic.income().text(), "10.00");
    logic.confirm();
    // Confirming clears the marks but not the batch mode, and it prices the marked SKU alone.
    EXPECT_TRUE(logic.isBatch());
    EXPECT_FALSE(logic.isAllSelected());
    EXPECT_EQ(logic.skus().at(1).uPrice, "10.0");
    EXPECT_EQ(logic.skus().at(0).uPrice, "0.00");
}

// ---- against the local service

struct GoodsPickedImages final : ImageFileDialog {
    // The paths the next call will return. A test sets them just before it triggers the picker.
    QStringList next;
    // Hands the prepared paths out once and leaves an empty list, so a second call does not pick
    // the same pictures again. The argument is ignored, so the list may hold more than the form
    // has room for.
    QStringList openImages(bool) override { return std::exchange(next, {}); }
};

struct GoodsPickedFile final : MediaFileDialog {
    QString next;
    // These tests pick neither video nor audio, so both answer with an empty path; openFile()
    // hands out next once, like the picture picker.
    QString openVideo() override { return {}; }
    QString openAudio(const QStringList&) override { return {}; }
    QString openFile(const QString&, const QStringList&) override { return std::exchange(next, {}); }
};

// Runs the publishing form against the local service with the pickers and the clock under the
// test's control. Its helpers open the form by route, with or without a screen, fill it, and read
// back what was sent.
class GoodsPublishing : public kavri::testing::PostFixture {
protected:
    // A fatal failure in the base SetUp returns only from that function, so it has to be tested
    // here before the container is used.
    void SetUp() override {
        PostFixture::SetUp();
        if (HasFatalFailure())
            return;
        // The container owns the pickers. The casts bring back the concrete types, so the tests
        // can set what is picked next.
        images = static_cast<GoodsPickedImages*>(
            di().put<ImageFileDialog>(std::make_unique<GoodsPickedImages>(), {}, true));
        files = static_cast<GoodsPickedFile*>(
            di().put<MediaFileDialog>(std::make_unique<GoodsPickedFile>(), {}, true));
        // With this scheduler the delayed steps run when a test advances it, so the state before
        // and after a delay can both be checked without waiting.
        di().put<Scheduler>(std::make_unique<ManualScheduler>(), {}, true);
        // Every test starts with an unverified member; one that needs the seller signs in on top
        // of this.
        verified(false);
    }
    // The user lives in a singleton that outlasts the fixture, so it is cleared here and does not
    // reach the next test.
    void TearDown() override {
        await(UserManager::instance().clearUser());
        PostFixture::TearDown();
    }
    // Replaces the current user with a new member that has only the verification flag set, so
    // anything an earlier sign-in had stored on the user is gone afterwards.
    void verified(bool on) {
        auto member = std::make_shared<MemberSelfEntity>();
        member->IsRealVerification = on ? QStringLiteral("1") : QStringLiteral("0");
        await(UserManager::instance().setUser(member));
    }
    // The accessor returns a const reference. The casts rely on SetUp having registered a
    // ManualScheduler, and would be invalid with any other scheduler.
    ManualScheduler& manualScheduler() {
        return static_cast<ManualScheduler&>(const_cast<Scheduler&>(scheduler()));
    }
    // Writes a real PNG into the temporary directory, because the upload needs a file it can read.
    QString picture(const QString& name) {
        QImage image(300, 200, QImage::Format_RGB32);
        image.fill(QColor(200, 80, 60));
        const QString path = scratch.filePath(name);
        image.save(path, "PNG");
        return path;
    }
    // Sets the length without writing content, so a file of 40 MiB costs next to nothing to make.
    // The file is closed when f goes out of scope.
    QString sizedFile(const QString& name, qint64 size) {
        const QString path = scratch.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.resize(size);
        return path;
    }
    // Builds the controller without a view: the route is split into path and query as the route
    // information holds them, and onInit() is called by hand since the controller is not
    // registered in the container.
    std::unique_ptr<PublishGoodsLogic> open(const QString& route) {
        RouteInfo info;
        const QUrl url(route);
        info.name = url.path();
        for (const auto& [key, value] : QUrlQuery(url).queryItems(QUrl::FullyDecoded))
            info.parameters.insert(key, value);
        auto logic = std::make_unique<PublishGoodsLogic>(info);
        logic->onInit();
        return logic;
    }
    // In the route the kind fills both goodsType and shopType, because %2 stands there twice.
    // Returns once the tag list is there, as the tests pick a tag from it.
    std::unique_ptr<PublishGoodsLogic> openNew(const char* kind, const char* mode) {
        auto logic =
            open(QString("/publish/goods?transactionType=%1&goodsType=%2&shopType=%2&fromPage=publish")
                     .arg(mode, kind));
        EXPECT_TRUE(waitUntil([&] { return !logic->physicalTags().isEmpty(); }));
        return logic;
    }
    // A stored item may lack a title, as a draft does that was saved with just a tag, so either
    // field counts as the sign that it has loaded.
    std::unique_ptr<PublishGoodsLogic> openStored(const char* id, const char* type) {
        auto logic = open(QString("/publish/goods?id=%1&type=%2").arg(id, type));
        EXPECT_TRUE(waitUntil([&] { return !logic->title().isEmpty() || !logic->cateTag().isEmpty(); }));
        return logic;
    }
    // Gives an empty map when the command was not sent, so a comparison fails with a readable
    // value where last() would need an element.
    QVariantMap lastSave(const QString& command = "SAVECHOWK") {
        const QVariantList sent = service.requestsFor(command);
        return sent.isEmpty() ? QVariantMap() : sentCommandParams(sent.last(), command);
    }
    // Fills in what a submission needs apart from price and SKUs, which the tests set themselves.
    // It waits for the upload because only finished pictures count. The assertion leaves just this
    // helper, so the calling test runs on after a failure.
    void fillPublishable(PublishGoodsLogic& logic) {
        images->next = {picture("d1.png")};
        await(logic.pickMultiImage(true));
        ASSERT_TRUE(waitUntil([&] { return logic.detailImages()->doneCount() == 1; }));
        logic.setTitle("吧唧");
        logic.setDescription("马口铁徽章");
        logic.setTag(logic.physicalTags().value(0));
    }
    QString lastToast() const { return feedback.toasts.isEmpty() ? QString() : feedback.toasts.last().text; }
    // The form on screen (one going away may still be there).
    PublishGoodsView* shownGoodsForm() {
        for (PublishGoodsView* v : navigator().view()->findChildren<PublishGoodsView*>())
            if (v->isVisible() && v->logic())
                return v;
        return nullptr;
    }
    // Both pickers belong to the container; these pointers are valid from SetUp until the
    // container lets go of them.
    GoodsPickedImages* images = nullptr;
    GoodsPickedFile* files = nullptr;
    // Deleted with its files when the fixture goes, so the pictures and large files do not pile
    // up.
    QTemporaryDir scratch;
};

// The route decides the first two values: goodsType=0 becomes catetype "0" and transactionType=1
// becomes preSale "1".
TEST_F(GoodsPublishing, ANewItemStartsWithTheFormsDefaultsAndItsTagLists) {
    auto logic = openNew("0", "1");
    EXPECT_EQ(logic->catetype(), "0");
    EXPECT_EQ(logic->preSale(), "1");
    EXPECT_EQ(logic->shipType(), "0");
    // Several specs are on by default. That is why the tests with a single price call setIsMAD()
    // first: it switches between the two.
    EXPECT_EQ(logic->isMAd(), "1");
    EXPECT_EQ(logic->feeType(), "0");
    EXPECT_EQ(logic->shipFeeType(), "0");
    EXPECT_EQ(logic->completeTime(), "24小时内");
    EXPECT_EQ(logic->endTime(), "不限");
    EXPECT_EQ(logic->stockNum(), "1");
    EXPECT_FALSE(logic->isEditMode());
    EXPECT_FALSE(logic->virtualTags().isEmpty());
    EXPECT_FALSE(logic->completeTimeOptions().isEmpty());
}

// The defaults do not count as content: a fresh form is no draft, and one chosen tag makes it one.
TEST_F(GoodsPublishing, ADraftWithOnlyATagSavesAndAnEmptyFormDoesNothing) {
    auto logic = openNew("1", "1");
    EXPECT_FALSE(logic->isDraft());
    logic->setTag(logic->virtualTags().value(0));
    EXPECT_TRUE(logic->isDraft());
    EXPECT_TRUE(await(logic->doSaveGoodsDraft()));
    const QVariantMap sent = lastSave();
    EXPECT_EQ(sent.value("State"), "0");
    EXPECT_EQ(sent.value("Title"), "");
    EXPECT_EQ(sent.value("PicPath0").toList().size(), 0);
    EXPECT_EQ(lastToast(), "已存储草稿");
    // The flag set by a successful save is what holds back the next one: it returns false and the
    // service still has one request.
    EXPECT_TRUE(logic->editDraft());
    // A second save waits for the flow to close.
    EXPECT_FALSE(await(logic->doSaveGoodsDraft()));
    EXPECT_EQ(service.requestsFor("SAVECHOWK").size(), 1);

    // The seller's drafts list it.
    const QVariant drafts =
        await(ApiService::instance().call<QVariant>("MBSHOPPRODUCTSLIST", {{"state", "0"}, {"page", 1}}))
            .value_or(QVariant());
    // The new draft is expected at the head of the seller's list, with State "0".
    const QVariantList rows = drafts.toMap().value("list").toList();
    ASSERT_FALSE(rows.isEmpty());
    EXPECT_EQ(rows.first().toMap().value("State"), "0");
}

// The fault applies to one request, so the same form can be saved again right after the refusal.
TEST_F(GoodsPublishing, ARefusedSaveKeepsTheFormAndItsButtons) {
    auto logic = openNew("0", "0");
    fillPublishable(*logic);
    service.fault({{"command", "SAVECHOWK"}, {"times", 1}, {"body", R"({"Result":0,"Message":"保存失败"})"}});
    EXPECT_FALSE(await(logic->doSaveGoodsDraft()));
    // Both flags must be down after a refusal. If either stayed up, the next try could be held
    // back as a repeated save.
    EXPECT_FALSE(logic->editDraft());
    EXPECT_FALSE(logic->isSaving());
    EXPECT_EQ(logic->title(), "吧唧");
    EXPECT_EQ(logic->detailImages()->doneCount(), 1);
    // Looks through all toasts and not just the last one, as a success message could be hidden
    // behind the error.
    EXPECT_TRUE(std::none_of(feedback.toasts.begin(), feedback.toasts.end(),
                             [](const auto& t) { return t.text == QString("已存储草稿"); }));
    // The next try goes out.
    EXPECT_TRUE(await(logic->doSaveGoodsDraft()));
    EXPECT_EQ(service.requestsFor("SAVECHOWK").size(), 2);
}

// Sends a single-price item and one with an SKU to compare where price and stock go in the two
// requests.
TEST_F(GoodsPublishing, SubmissionsMapSingleAndMultipleSpecs) {
    auto logic = openNew("0", "0");
    fillPublishable(*logic);
    logic->setIsMAD(); // one price
    logic->setPriceText("12");
    logic->setStockNum("30");
    // The argument true asks for a timed listing, sent as "timing"; the default further down sends
    // "now".
    EXPECT_TRUE(await(logic->doSaveGoods(true)));
    QVariantMap sent = lastSave();
    EXPECT_EQ(sent.value("State"), "1");
    EXPECT_EQ(sent.value("Pubmod"), "timing");
    // The type is checked as well as the value: a single price goes out as a number, while an item
    // with SKUs sends an empty string in the same field.
    EXPECT_EQ(sent.value("UPrice").typeId(), QMetaType::Double);
    EXPECT_DOUBLE_EQ(sent.value("UPrice").toDouble(), 12.0);
    EXPECT_EQ(sent.value("StockNum"), "30");
    EXPECT_EQ(sent.value("Specs").toList().size(), 0);
    EXPECT_EQ(lastToast(), "已提交审核发布");
    // Lets the 500 ms delay after a successful save run out before the second form is opened.
    manualScheduler().advance(500);

    auto multi = openNew("0", "0");
    fillPublishable(*multi);
    // The key and the readable spec text are filled in by hand, as no sheet is involved here; "-1"
    // is the stock value the sheet gives when none is entered.
    ChowkGoodsSku red;
    red.skuKey = "红";
    red.specText = "颜色:红";
    red.uPrice = "12.5";
    red.stockNum = "-1";
    multi->updateSpec({ChowkGoodsSpec(QString("颜色"), QStringList{"红"})}, {red});
    EXPECT_TRUE(await(multi->doSaveGoods()));
    sent = lastSave();
    EXPECT_EQ(sent.value("Pubmod"), "now");
    // The item's own price and stock are emptied once it has specs; the figures travel in Skus.
    EXPECT_EQ(sent.value("UPrice"), "");
    EXPECT_EQ(sent.value("StockNum"), "");
    ASSERT_EQ(sent.value("Skus").toList().size(), 1);
    EXPECT_EQ(sent.value("Skus").toList().first().toMap().value("UPrice"), "12.5");
    EXPECT_EQ(sent.value("Specs").toList().first().toMap().value("SpecName"), "颜色");
}

// Each step repairs the failure before it and so reaches the next check.
TEST_F(GoodsPublishing, SubmissionsStopAtTheirChecks) {
    auto logic = openNew("0", "0");
    fillPublishable(*logic);
    logic->setIsMAD();
    logic->setPriceText("2000");
    // The real-name refusal comes as a signal and has to be spied on, unlike the later refusals,
    // which are toasts.
    QSignalSpy realName(logic.get(), &PublishGoodsLogic::realNameNeeded);
    EXPECT_FALSE(await(logic->doSaveGoods()));
    EXPECT_EQ(realName.size(), 1);
    logic->setPriceText("1999.99");
    logic->setShipFeeType("1");
    EXPECT_FALSE(await(logic->doSaveGoods()));
    EXPECT_EQ(lastToast(), "非包邮商品需要设置邮费");
    logic->setShipFeeType("0");
    // Switches back to several specs. None has been set up, so this check stops the form.
    logic->setIsMAD();
    EXPECT_FALSE(await(logic->doSaveGoods()));
    EXPECT_EQ(lastToast(), "多规格商品需要设置规格");
    // Counts over the whole test: none of the three refused attempts reached the service.
    EXPECT_TRUE(service.requestsFor("SAVECHOWK").isEmpty());
}

// The failed picture keeps its place in the list, so count() is 1, yet the form is refused as if
// no picture had been chosen.
TEST_F(GoodsPublishing, FailedUploadsCountAsNoDetailPicture) {
    auto logic = openNew("0", "0");
    service.fault({{"path", "/upload2"}, {"status", 500}, {"times", 1}});
    images->next = {picture("d1.png")};
    await(logic->pickMultiImage(true));
    // Waits for the upload to end in either way; waiting for a finished picture would time out
    // here.
    ASSERT_TRUE(waitUntil([&] { return !logic->detailImages()->isBusy(); }));
    EXPECT_EQ(logic->detailImages()->count(), 1);
    logic->setTitle("吧唧");
    logic->setDescription("说明");
    logic->setIsMAD();
    logic->setPriceText("10");
    EXPECT_FALSE(logic->isPublish());
    EXPECT_FALSE(await(logic->doSaveGoods()));
    EXPECT_EQ(lastToast(), "请上传商品详情图");
}

// The limit of nine holds for the list as a whole, finished or not. Eight uploads plus three picks
// give nine, so two of the three are dropped.
TEST_F(GoodsPublishing, PicturePlacesCountUploadsInFlight) {
    auto logic = openNew("0", "0");
    QStringList eight;
    for (int i = 0; i < 8; ++i)
        eight << picture(QString("p%1.png").arg(i));
    images->next = eight;
    await(logic->pickMultiImage(true));
    images->next = {picture("a.png"), picture("b.png"), picture("c.png")};
    await(logic->pickMultiImage(true)); // while the first eight still upload
    EXPECT_EQ(logic->detailImages()->count(), 9);
    // Nine uploads take longer than one, hence the longer limit of 20 seconds.
    ASSERT_TRUE(waitUntil([&] { return !logic->detailImages()->isBusy(); }, 20000));
    EXPECT_EQ(logic->detailImages()->doneCount(), 9);
    images->next = {picture("d.png")};
    await(logic->pickMultiImage(true));
    // A full list takes nothing more. After one removal there are eight, so of the next two picks
    // one is added.
    EXPECT_EQ(logic->detailImages()->count(), 9);
    logic->removeImage(0);
    images->next = {picture("e.png"), picture("f.png")};
    await(logic->pickMultiImage(true));
    EXPECT_EQ(logic->detailImages()->count(), 9);

    // Certificates have their own limit of three: two and two picks end at three.
    images->next = {picture("c1.png"), picture("c2.png")};
    await(logic->pickCertiImage());
    images->next = {picture("c3.png"), picture("c4.png")};
    await(logic->pickCertiImage());
    EXPECT_EQ(logic->certificates()->count(), 3);
}

// The limit is 40 × 1024 × 1024 = 41943040 bytes. A file of exactly that size is taken, one byte
// more is refused with the advice to give a link.
TEST_F(GoodsPublishing, DeliveryFilesUpToFortyMebibytes) {
    auto logic = openNew("1", "0");
    files->next = sizedFile("big.zip", 41943041);
    await(logic->pickFile());
    EXPECT_EQ(lastToast(), "文件过大，请给下载链接");
    // The kind follows the content: "init" with nothing attached, "file" after the accepted file,
    // and "init" again when it is removed.
    EXPECT_EQ(logic->autoDeliveryKind(), "init");
    files->next = sizedFile("exact.zip", 41943040);
    await(logic->pickFile());
    ASSERT_EQ(logic->files().size(), 1);
    EXPECT_EQ(logic->files().first().name, "exact.zip");
    EXPECT_EQ(logic->files().first().sizeText, UtilsHelper::ParseFileSize(41943040));
    EXPECT_EQ(logic->autoDeliveryKind(), "file");
    logic->removeFile(0);
    EXPECT_EQ(logic->autoDeliveryKind(), "init");
}

// The stored list mixes a picture with two files. Loading splits it into deliveryImages() and
// files(), and saving puts it together again with the picture first.
TEST_F(GoodsPublishing, AStoredItemKeepsPicturesAndFilesAndAsksTheirSizes) {
    kavri::testing::signInSellerMember(true); // 5210 is on the shelf of 星野工作室
    auto logic = openStored("5210", "xiaJia");
    EXPECT_TRUE(logic->editXiaJia());
    EXPECT_EQ(logic->deliveryImages()->count(), 1);
    ASSERT_EQ(logic->files().size(), 2);
    EXPECT_EQ(logic->autoDeliveryKind(), "img");
    // A size reads "0" until its answer is in. The two files are waited for one by one, since
    // their answers may come in any order.
    ASSERT_TRUE(waitUntil([&] { return logic->files().at(0).sizeText != "0"; }));
    EXPECT_EQ(logic->files().at(0).sizeText, UtilsHelper::ParseFileSize(15728640));
    EXPECT_TRUE(waitUntil([&] { return logic->files().at(1).sizeText != "0"; }));
    // Looks for the archive's path among all recorded requests, which shows that the size was
    // asked of the service and not taken from the stored item.
    const QVariantList heads = service.requests();
    EXPECT_TRUE(std::any_of(heads.begin(), heads.end(), [](const QVariant& r) {
        return r.toMap().value("path").toString().contains("summer_garden.zip");
    }));
    EXPECT_TRUE(await(logic->doSaveGoods()));
    const QVariantList sentFiles = lastSave().value("Files").toList();
    EXPECT_EQ(sentFiles, QVariantList({"goods/5210/preview.png", "goods/files/5210/summer_garden.zip",
                                       "goods/files/5210/layers.psd"}));
    EXPECT_EQ(lastSave().value("ProId"), "5210");
}

TEST_F(GoodsPublishing, ASizeAnswerForAFileRemovedMeanwhileWritesNothing) {
    // Held until the file is gone: a delay could end first on a loaded machine.
    service.fault({{"path", "/img/goods/files/5210/summer_garden.zip"}, {"hold", true}, {"times", 1}});
    auto logic = openStored("5210", "draft");
    ASSERT_EQ(logic->files().size(), 2);
    // The answer for the second file must be in before the removal, so its size is known and a
    // wrong write would show.
    ASSERT_TRUE(waitUntil([&] { return logic->files().at(1).sizeText != "0"; }));
    // Makes sure the archive's request has reached the service. Removing the file earlier could
    // leave nothing to hold, and release() would then not return 1.
    ASSERT_TRUE(waitUntil([&] {
        const QVariantList asked = service.requests();
        return std::any_of(asked.begin(), asked.end(), [](const QVariant& r) {
            return r.toMap().value("path").toString().contains("summer_garden.zip");
        });
    }));
    logic->removeFile(0); // the archive, whose size is still on its way
    ASSERT_EQ(logic->files().size(), 1);
    // The removal moves the PSD from index 1 to 0, the archive's old place, so an answer written
    // by its old index would overwrite this text.
    const QString psdSize = logic->files().at(0).sizeText;
    EXPECT_EQ(psdSize, UtilsHelper::ParseFileSize(3355443));
    // The held answer arrives, finds its file gone and writes nowhere.
    QSignalSpy answered(logic.get(), &Controller::updated);
    EXPECT_EQ(service.release(), 1);
    // Waits until an update names the file list, which tells that the answer has been handled;
    // comparing sooner would pass without testing anything.
    ASSERT_TRUE(waitUntil([&] {
        return std::any_of(answered.begin(), answered.end(), [](const QList<QVariant>& args) {
            return args.value(0).toStringList().contains(PublishGoodsLogic::kFiles);
        });
    }));
    EXPECT_EQ(logic->files().at(0).sizeText, psdSize);
    EXPECT_EQ(logic->files().at(0).name, "layers.psd");
}

// Covers the whole path on screen: form, listing sheet, confirmation, request, toast and the
// change of route after the delay.
TEST_F(GoodsPublishing, PublishingGoesThroughTheSheetAndTheConfirmationAndClosesToTheGoodsList) {
    navigator().view()->resize(430, 900);
    navigator().view()->show();
    navigator().toNamed("/publish/goods?transactionType=0&goodsType=0&shopType=0&fromPage=publish");
    PublishGoodsView* view = nullptr;
    // The predicate stores the view it finds, and the && keeps it from asking a null view for its
    // controller.
    ASSERT_TRUE(
        waitUntil([&] { return (view = shownGoodsForm()) && !view->logic()->physicalTags().isEmpty(); }));
    fillPublishable(*view->logic());
    view->logic()->setIsMAD();
    view->logic()->setPriceText("10");
    QPushButton* publish = view->findChild<QPushButton*>("goodsPublish");
    ASSERT_TRUE(publish);
    publish->click();
    QWidget* entry = nullptr;
    // Searched from the window, because the sheet need not be a child of the form.
    ASSERT_TRUE(waitUntil(
        [&] { return (entry = view->window()->findChild<QWidget*>("goodsAutoListing")) != nullptr; }));
    // The entry can exist before it is shown, and the mouse click is aimed at its place on screen.
    ASSERT_TRUE(waitUntil([&] { return entry->isVisible(); }));
    QTest::mouseClick(entry, Qt::LeftButton, {}, entry->rect().center());
    ConfirmDialog* confirm = nullptr;
    ASSERT_TRUE(
        waitUntil([&] { return (confirm = view->window()->findChild<ConfirmDialog*>()) != nullptr; }));
    EXPECT_TRUE(service.requestsFor("SAVECHOWK").isEmpty()); // nothing goes before the confirmation
    confirm->bar()->confirmButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !service.requestsFor("SAVECHOWK").isEmpty(); }));
    EXPECT_EQ(lastSave().value("Pubmod"), "now");
    ASSERT_TRUE(waitUntil([&] { return lastToast() == QString("已提交审核发布"); }));
    // The form is still open while the toast shows; the route changes only after the 500 ms have
    // been advanced.
    EXPECT_EQ(navigator().currentRoute(), "/publish/goods");
    manualScheduler().advance(500);
    EXPECT_TRUE(waitUntil([&] { return navigator().currentRoute() == QString("/mine/goods"); }));
}

// The goods list is opened first so that leaving the form has a page to return to.
TEST_F(GoodsPublishing, LeavingTheFormAsksFirst) {
    navigator().view()->resize(430, 900);
    navigator().view()->show();
    navigator().toNamed("/chowk/goods/list");
    navigator().toNamed("/publish/goods?transactionType=1&goodsType=1&shopType=1&fromPage=publish");
    PublishGoodsView* view = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (view = shownGoodsForm()) != nullptr; }));
    view->askLeave();
    ConfirmDialog* confirm = nullptr;
    ASSERT_TRUE(
        waitUntil([&] { return (confirm = view->window()->findChild<ConfirmDialog*>()) != nullptr; }));
    // Asking alone does not leave: the route is unchanged while the dialog is open.
    EXPECT_EQ(navigator().currentRoute(), "/publish/goods");
    confirm->bar()->confirmButton()->click();
    EXPECT_TRUE(waitUntil([&] { return navigator().currentRoute() == QString("/chowk/goods/list"); }));
    EXPECT_TRUE(service.requestsFor("SAVECHOWK").isEmpty());
}

// Follows a change from the edit form to the service and back through the public detail.
TEST_F(GoodsPublishing, AnOnlineEditChangesWhatTheDetailShows) {
    kavri::testing::signInSellerMember(true); // 5201 is on the shelf of 星野工作室
    auto logic = openStored("5201", "modify");
    EXPECT_TRUE(logic->editModify());
    ASSERT_EQ(logic->skus().size(), 4);
    // Works on a copy and changes the second SKU alone, then hands the full list back along with
    // the unchanged options.
    QList<ChowkGoodsSku> skus = logic->skus();
    skus[1].uPrice = "14.0";
    skus[1].stockNum = "7";
    logic->updateSpec(logic->specs(), skus);
    EXPECT_TRUE(await(logic->saveQuickGoods()));
    EXPECT_EQ(lastToast(), "已修改");
    // An online edit uses a command of its own. The absent Title shows that it sends a reduced set
    // of fields and not the whole form.
    const QVariantMap sent = lastSave("SAVEQUICKCHOWK");
    EXPECT_FALSE(sent.contains("Title"));
    EXPECT_EQ(sent.value("Skus").toList().at(1).toMap().value("UPrice"), "14.0");
    // Reads the item again from the service, so the check covers what was stored and not just what
    // was sent.
    const QVariant detail =
        await(ApiService::instance().call<QVariant>("CHOWKDETAIL", {{"id", "5201"}})).value_or(QVariant());
    const QVariantList shown = detail.toMap().value("Skus").toList();
    ASSERT_EQ(shown.size(), 4);
    EXPECT_EQ(shown.at(1).toMap().value("UPrice"), "14.0");
    EXPECT_EQ(shown.at(1).toMap().value("StockNum"), "7");
    manualScheduler().advance(500);
}

// ---- pages

TEST_F(GoodsPublishing, TheTypePageRefusesEverythingOnHolidaysAndOpensTheForm) {
    GoodsTypeSelectPage page;
    // The switch is shared by the whole program, so it is turned off again below, both for the
    // second half and for later tests.
    ZorvConfig::setIsGoodsOff(true);
    page.tapKind("0");
    page.tapNext();
    page.tapStandards();
    EXPECT_TRUE(page.choice().goodsType.isEmpty());
    // One toast for each of the three taps, and none of them has changed the choice.
    ASSERT_EQ(feedback.toasts.size(), 3);
    for (const auto& t : feedback.toasts)
        EXPECT_EQ(t.text, "节假日暂不发布商品，详情请关注墨舟公告");
    ZorvConfig::setIsGoodsOff(false);
    // The missing kind is named before the missing mode, so the user is led through the page from
    // top to bottom.
    page.tapNext();
    EXPECT_EQ(lastToast(), "请设置商品类型");
    page.tapKind("0");
    page.tapNext();
    EXPECT_EQ(lastToast(), "请设置交易模式");
    page.tapMode("1");
    page.tapKind("1"); // a kind again clears the mode
    EXPECT_TRUE(page.choice().transactionType.isEmpty());
    page.tapMode("0");
    // The kind chosen last appears twice, as goodsType and as shopType, and the mode becomes
    // transactionType.
    EXPECT_EQ(page.choice().nextRoute(nullptr),
              "/publish/goods?transactionType=0&goodsType=1&shopType=1&fromPage=publish");
    page.resize(420, 760);
    page.show();
    // Gives the layout a turn of the event loop before the picture is taken.
    QCoreApplication::processEvents();
    page.grab().save(QString(KAVRI_TEST_OUTPUT_DIR) + "/goods_type_select.png");
    EXPECT_TRUE(page.findChild<QWidget*>("goodsStandardsLine"));
}

TEST_F(GoodsPublishing, TheHolidaySwitchComesFromTheUnreadCounters) {
    // Sets the flag inside the local service, so the command below returns it like any server-side
    // setting.
    service.control("/_test/state", {{"IsGoodsOff", "1"}});
    const QVariant flags = await(ApiService::instance().call<QVariant>("MSGFLAG", {})).value_or(QVariant());
    EXPECT_EQ(flags.toMap().value("IsGoodsOff"), "1");
}

// The document is fetched, so the dialog is checked only once isLoaded() is true.
TEST_F(GoodsPublishing, TheStandardsDialogShowsTheDocumentAsMarkdown) {
    int closed = 0;
    ProductReleaseStandardsDialog dialog("2", [&] { ++closed; });
    ASSERT_TRUE(waitUntil([&] { return dialog.isLoaded(); }));
    EXPECT_EQ(dialog.titleLabel()->text(), "商品发布规范");
    EXPECT_TRUE(dialog.content()->toPlainText().contains("禁止"));
    // Raw "**" marks in the plain text would mean that the Markdown had been shown unrendered.
    EXPECT_FALSE(dialog.content()->toPlainText().contains("**"));
    dialog.resize(420, 560);
    dialog.show();
    QCoreApplication::processEvents();
    dialog.grab().save(QString(KAVRI_TEST_OUTPUT_DIR) + "/goods_release_standards.png");
    dialog.findChild<QPushButton*>("standardsOk")->click();
    dialog.findChild<QPushButton*>("standardsClose")->click();
    // Both buttons call the same callback. It only counts here, so the dialog stays in place for
    // the second click.
    EXPECT_EQ(closed, 2);
}

// Three dialogs share one set of options and two records, confirmed and closes; the totals at the
// end tell which of them went through.
TEST_F(GoodsPublishing, ThePriceDialogConfirmsWhatWasTyped) {
    QStringList confirmed;
    int closes = 0;
    GoodsPriceOptions o;
    o.feeType = "1";
    o.minPrice = yuan("1");
    o.onConfirm = [&](const QString& t) { confirmed << t; };
    {
        PublishGoodsPriceDialog dialog(o, [&] { ++closes; });
        // The range in the hint starts at the minimum price from the options, written in the short
        // form, "1.0".
        EXPECT_EQ(dialog.hintText(), "请您填写 ¥1.0-30000范围内的价格");
        EXPECT_EQ(dialog.rateText(), "5%");
        // Typed key by key, as on the keypad. With fee type "1" the 5 % goes on top: 12.3 becomes
        // 12.92 and the income stays 12.3.
        for (const char* k : {"1", "2", ".", "3"})
            dialog.setPrice(k);
        EXPECT_EQ(dialog.markPriceText(), "12.92");
        EXPECT_EQ(dialog.incomeText(), "12.3");
        dialog.resize(375, PublishGoodsPriceDialog::kHeightWithKeys);
        dialog.show();
        QCoreApplication::processEvents();
        dialog.grab().save(QString(KAVRI_TEST_OUTPUT_DIR) + "/goods_price_dialog.png");
        // Hiding the keypad shrinks the dialog; the physical keys below must still work without
        // it.
        dialog.setKeyboardVisible(false);
        EXPECT_EQ(dialog.sizeHint().height(), PublishGoodsPriceDialog::kHeightWithoutKeys);
        // The keyboard types as the keys do.
        QTest::keyClick(&dialog, Qt::Key_4);
        EXPECT_EQ(dialog.priceText(), "12.34");
        QTest::keyClick(&dialog, Qt::Key_Backspace);
        EXPECT_EQ(dialog.priceText(), "12.3");
        // Return confirms the "12.3" left after the backspace, which is the first confirmed text
        // and the first close.
        QTest::keyClick(&dialog, Qt::Key_Return);
    }
    {
        PublishGoodsPriceDialog empty(o, [&] { ++closes; });
        // An empty field is not held to the minimum of 1: it is confirmed as "0".
        empty.confirm();
    }
    o.initialPrice = yuan("0.5");
    {
        // The initial price of 0.5 is shown as it is, and the minimum is enforced on confirming,
        // with a toast and without closing.
        PublishGoodsPriceDialog low(o, [&] { ++closes; });
        EXPECT_EQ(low.priceText(), "0.5");
        low.confirm();
        EXPECT_EQ(lastToast(), "金额最少不能低于1.0");
    }
    EXPECT_EQ(confirmed, QStringList({"12.3", "0"}));
    // The first two dialogs closed by confirming. The refused one added neither a text nor a
    // close, although it was destroyed at the end of its block.
    EXPECT_EQ(closes, 2);
}

// The fee choices side by side where they fit, one under the other in a column as narrow as the
// content column gets; the form never runs past the right edge of its page.
TEST_F(GoodsPublishing, TheFeeChoicesStackInANarrowColumnAndTheFormStaysInside) {
    struct Case {
        int width;
        bool sideBySide;
    };
    // One width on each side of the change: 300 stacks the choices, 430 leaves them side by side.
    for (const Case& c : {Case{300, false}, Case{430, true}}) {
        // Adds the width to any failure message inside the loop.
        SCOPED_TRACE(c.width);
        navigator().view()->resize(c.width, 1400);
        navigator().view()->show();
        navigator().toNamed("/publish/goods?transactionType=0&goodsType=0&shopType=0&fromPage=publish");
        PublishGoodsView* view = nullptr;
        ASSERT_TRUE(waitUntil([&] {
            view = shownGoodsForm();
            return view && !view->logic()->physicalTags().isEmpty();
        }));
        // Resizing can post further layout events, so the queue is run several times before
        // positions are measured.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        // The object names carry the label text, so renaming a choice in the form breaks this
        // lookup.
        auto* seller = view->findChild<QWidget*>("goodsChoice_卖家承担手续费");
        auto* buyer = view->findChild<QWidget*>("goodsChoice_买家承担手续费");
        ASSERT_TRUE(seller && buyer);
        // Both rectangles are mapped into the view's coordinates; raw positions are relative to
        // each widget's parent and could not be compared.
        const QRect a(seller->mapTo(view, QPoint(0, 0)), seller->size());
        const QRect b(buyer->mapTo(view, QPoint(0, 0)), buyer->size());
        // Equal tops mean one row. The overlap test after it catches choices drawn over each other
        // in either arrangement.
        EXPECT_EQ(a.top() == b.top(), c.sideBySide) << a.top() << " " << b.top();
        EXPECT_FALSE(a.intersects(b));
        EXPECT_LE(std::max(a.right(), b.right()), view->width()) << "a choice past the page's edge";
        for (QScrollArea* area : view->findChildren<QScrollArea*>()) {
            // Areas whose vertical scroll bar is switched off are skipped, which leaves the ones
            // that scroll downwards, such as the form's page.
            if (area->isVisible() && area->widget() &&
                area->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff) {
                EXPECT_LE(area->widget()->width(), area->viewport()->width())
                    << "the form is wider than its page";
            }
        }
        view->grab().save(QString(KAVRI_TEST_OUTPUT_DIR) + QStringLiteral("/goods_form_%1.png").arg(c.width));
        // The form must be gone before the next width is opened, or shownGoodsForm() could return
        // the old one.
        navigator().back({});
        waitUntil([&] { return shownGoodsForm() == nullptr; });
    }
}

// Each route gives another set of sections. Some widgets are absent from a form and others are
// built but hidden, so the checks differ between a null lookup and isVisible().
TEST_F(GoodsPublishing, TheFormOpensByItsRoutesAndShowsItsSections) {
    navigator().view()->resize(430, 1400);
    navigator().view()->show();
    // Opens a route, waits for the form with its tags and saves a picture. The returned view is
    // valid until its route is closed, and null if no form appeared.
    const auto shootRoute = [&](const QString& route, const QString& file) -> PublishGoodsView* {
        navigator().toNamed(route);
        PublishGoodsView* view = nullptr;
        EXPECT_TRUE(waitUntil([&] {
            view = shownGoodsForm();
            return view && !view->logic()->physicalTags().isEmpty();
        }));
        QCoreApplication::processEvents();
        if (view)
            view->grab().save(QString(KAVRI_TEST_OUTPUT_DIR) + "/" + file);
        return view;
    };
    PublishGoodsView* physical =
        shootRoute("/publish/goods?transactionType=0&goodsType=0&shopType=0&fromPage=publish",
                   "goods_form_physical.png");
    ASSERT_TRUE(physical);
    EXPECT_TRUE(physical->findChild<QPushButton*>("goodsDraft"));
    // Free shipping is preselected, which is why the fee field exists but is hidden.
    EXPECT_TRUE(physical->findChild<QWidget*>("goodsChoice_包邮")->property("chosen").toBool());
    EXPECT_FALSE(physical->findChild<QWidget*>("goodsUseTemplate"));
    EXPECT_FALSE(physical->findChild<QWidget*>("goodsUploadFile"));
    EXPECT_FALSE(physical->findChild<QLineEdit*>("goodsShipPrice")->isVisible());
    navigator().back({});

    PublishGoodsView* virtualGoods = shootRoute(
        "/publish/goods?transactionType=0&goodsType=1&shopType=1&fromPage=publish", "goods_form_virtual.png");
    ASSERT_TRUE(virtualGoods);
    // A finished virtual item is delivered as a file, so it has the upload and no completion time;
    // the custom one below has a completion time and no shipping choice.
    EXPECT_TRUE(virtualGoods->findChild<QWidget*>("goodsUploadFile"));
    EXPECT_FALSE(virtualGoods->findChild<QWidget*>("goodsCompleteTime"));
    navigator().back({});

    PublishGoodsView* custom =
        shootRoute("/publish/goods?transactionType=1&goodsType=1&shopType=1&fromPage=publish",
                   "goods_form_virtual_custom.png");
    ASSERT_TRUE(custom);
    EXPECT_TRUE(custom->findChild<QWidget*>("goodsCompleteTime"));
    EXPECT_FALSE(custom->findChild<QWidget*>("goodsChoice_包邮"));
    // Choosing another's template brings up the source and the certificates while the form is
    // open, without a new route.
    custom->logic()->setTemplate("other");
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents(); // the scroll area takes the taller form
    EXPECT_TRUE(custom->findChild<QWidget*>("goodsTemplateTitle")->isVisible());
    EXPECT_TRUE(custom->findChild<QWidget*>("goodsCertificates")->isVisible());
    custom->grab().save(QString(KAVRI_TEST_OUTPUT_DIR) + "/goods_form_template.png");
    navigator().back({});

    navigator().toNamed("/publish/goods?id=5201&type=modify");
    PublishGoodsView* modify = nullptr;
    // The edit form is ready when its four stored SKUs are there; the tag list the other routes
    // wait for says nothing about them.
    ASSERT_TRUE(waitUntil([&] {
        modify = shownGoodsForm();
        return modify && modify->logic()->skus().size() == 4;
    }));
    QCoreApplication::processEvents();
    modify->grab().save(QString(KAVRI_TEST_OUTPUT_DIR) + "/goods_form_online_edit.png");
    // An online edit has a single save button; the draft button and the cover are left out.
    EXPECT_TRUE(modify->findChild<QPushButton*>("goodsConfirmSave"));
    EXPECT_FALSE(modify->findChild<QPushButton*>("goodsDraft"));
    EXPECT_FALSE(modify->findChild<QWidget*>("goodsCover"));
    const auto lines = modify->findChildren<QLabel*>("goodsSkuLine");
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.first()->text(), "价格 ¥12.00 库存 0件");

    // A SKU row opens the sheet on its SKU page, over copies of the form's lists.
    modify->openSpecSheet(1);
    GoodsSpecSetupView* sheet = nullptr;
    ASSERT_TRUE(
        waitUntil([&] { return (sheet = modify->window()->findChild<GoodsSpecSetupView*>()) != nullptr; }));
    EXPECT_EQ(sheet->pages()->currentIndex(), 1);
    ASSERT_EQ(sheet->logic()->skus().size(), 4);
    sheet->logic()->setBatch(true);
    sheet->logic()->selectAll();
    sheet->logic()->nextPage();
    // 1500 fen are 15 yuan, which the sheet stores as "15.0".
    sheet->logic()->setPrice(Money::fromFen(1500));
    sheet->logic()->confirm();
    EXPECT_EQ(modify->logic()->skus().at(0).uPrice, "12.00"); // the form's own list is untouched
    // Confirming leaves the batch mode on, so it is ended by hand before the sheet is saved.
    sheet->logic()->setBatch(false);
    sheet->save();
    ASSERT_TRUE(waitUntil([&] { return modify->logic()->skus().at(0).uPrice == QString("15.0"); }));
    // Saving also closes the sheet, once its lists have reached the form.
    EXPECT_TRUE(waitUntil([&] { return modify->window()->findChild<GoodsSpecSetupView*>() == nullptr; }));
}

TEST_F(GoodsPublishing, TheSpecSheetHandsBackItsLists) {
    // The view gets a plain pointer, and the controller is declared before it so that it is
    // destroyed after it.
    auto logic = std::make_unique<GoodsSpecSetupLogic>("0", QList<ChowkGoodsSpec>(), QList<ChowkGoodsSku>());
    QVariantList handed;
    GoodsSpecSetupView view(logic.get(), [&](const QVariantList& v) { handed = v; }, {});
    view.resize(420, 700);
    view.show();
    view.findChild<QPushButton*>("specCreate")->click();
    view.nameField()->setText("颜色");
    QTest::keyClick(view.nameField(), Qt::Key_Return);
    // A widget gets the keyboard focus only in an active window, and the focus check below depends
    // on that.
    view.activateWindow();
    view.valueField(0)->setFocus();
    view.valueField(0)->setText("红");
    QTest::keyClick(view.valueField(0), Qt::Key_Return);
    // The field keeps the keys for the next value.
    EXPECT_TRUE(waitUntil([&] { return QApplication::focusWidget() == view.valueField(0); }));
    // Left without Return on purpose: the preview button has to take the typed text over, which
    // gives two SKUs.
    view.valueField(0)->setText("蓝");
    QCoreApplication::processEvents();
    view.grab().save(QString(KAVRI_TEST_OUTPUT_DIR) + "/goods_spec_classify.png");
    view.findChild<QPushButton*>("specToPreview")->click();
    EXPECT_EQ(view.pages()->currentIndex(), 1);
    ASSERT_EQ(logic->skus().size(), 2);
    view.grab().save(QString(KAVRI_TEST_OUTPUT_DIR) + "/goods_spec_preview.png");
    view.findChild<QPushButton*>("specSave")->click();
    // The preview lists both combinations without a price, so saving is refused and handed stays
    // empty.
    EXPECT_EQ(lastToast(), "请先分类价格");
    logic->setBatch(true);
    logic->selectAll();
    // Goes from the marked SKUs to the price page, where the confirm button prices both at once.
    logic->nextPage();
    logic->setPrice(yuan("8"));
    QCoreApplication::processEvents();
    view.grab().save(QString(KAVRI_TEST_OUTPUT_DIR) + "/goods_spec_price.png");
    view.findChild<QPushButton*>("specPriceConfirm")->click();
    logic->setBatch(false);
    view.findChild<QPushButton*>("specSave")->click();
    // The result is a list of two parts, the options first and the SKUs second, each wrapped in a
    // QVariant, so the receiver depends on that order.
    ASSERT_EQ(handed.size(), 2);
    const auto skus = handed.at(1).value<QList<ChowkGoodsSku>>();
    ASSERT_EQ(skus.size(), 2);
    EXPECT_EQ(skus.at(0).uPrice, "8.0");
}

} // namespace
