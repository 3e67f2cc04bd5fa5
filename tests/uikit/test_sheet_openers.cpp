// One sheet at a time from a page: a second or third click on the button that opened a sheet
// opens none, while a sheet rightly opens over a sheet when it is asked for from inside it, and
// an answer that no click started still shows its sheet.
#include "kavri_app/framework/ui/sheet_openers.h"
#include "kavri_app/framework/ui/window_sheet.h"
#include "support/await.h"
#include "support/window_layers.h"

#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace kavri;
using namespace kavri::testing;

namespace {

// A page with one button that opens a sheet. The sheet holds a button that opens a second sheet
// for the same page, as a picker opens over a comment sheet.
class SheetPage final : public QWidget {
public:
    SheetPage() {
        resize(420, 760);
        auto* l = new QVBoxLayout(this);
        open = new QPushButton(QStringLiteral("打开"), this);
        l->addWidget(open);
        l->addStretch(1);
        connect(open, &QPushButton::clicked, this, [this] { openSheet("first"); });
    }
    void openSheet(const QString& name) {
        WindowSheet::show(this, [this, name](PanelClose) -> QWidget* {
            auto* content = new QWidget;
            content->setObjectName(name);
            content->setMinimumHeight(300);
            auto* l = new QVBoxLayout(content);
            auto* inner = new QPushButton(QStringLiteral("选择"), content);
            inner->setObjectName(name + QStringLiteral("Inner"));
            l->addWidget(inner);
            connect(inner, &QPushButton::clicked, this, [this] { openSheet("picker"); });
            return content;
        });
    }
    qsizetype count(const char* name) const { return findChildren<QWidget*>(name).size(); }
    QPushButton* button(const char* name) const { return findChild<QPushButton*>(name); }
    void dismissAll() {
        for (WindowLayer* layer : findChildren<WindowLayer*>())
            layer->dismiss();
    }

    QPushButton* open = nullptr;
};

void doubleThenSingle(QWidget* w) {
    QTest::mouseDClick(w, Qt::LeftButton, {}, w->rect().center());
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

TEST(OneSheetAtATime, RepeatedClicksOpenOneSheetAndASheetOpensOverItsOwnSheet) {
    SheetPage page;
    page.show();
    doubleThenSingle(page.open);
    EXPECT_EQ(page.count("first"), 1) << "a triple click on the page's button";
    // The same by keys: the space bar on the focused button, twice.
    page.open->setFocus();
    QTest::keyClick(page.open, Qt::Key_Space);
    EXPECT_EQ(page.count("first"), 1);
    ASSERT_TRUE(waitOpened(page.findChild<QWidget*>("first")));

    // From inside the open sheet, a sheet for the same page opens over it; clicked again where
    // that one now covers, it opens no third.
    QPushButton* inner = page.button("firstInner");
    ASSERT_NE(inner, nullptr);
    QTest::mouseClick(inner, Qt::LeftButton, {}, inner->rect().center());
    EXPECT_EQ(page.count("picker"), 1);
    ASSERT_TRUE(waitOpened(page.findChild<QWidget*>("picker")));
    doubleThenSingle(inner);
    EXPECT_EQ(page.count("picker"), 1);
    // The page's own button beneath both opens nothing either.
    QTest::mouseClick(page.open, Qt::LeftButton, {}, page.open->rect().center());
    EXPECT_EQ(page.count("first"), 1);
    // And the picker's own button, on top, opens its sheet over it.
    QPushButton* top = page.button("pickerInner");
    ASSERT_NE(top, nullptr);
    QTest::mouseClick(top, Qt::LeftButton, {}, top->rect().center());
    EXPECT_EQ(page.count("picker"), 2);

    // A sheet that no click started since the open one (a service's answer) still shows.
    page.openSheet("answer");
    EXPECT_EQ(page.count("answer"), 1);

    // Once every sheet has gone, one click opens one again.
    page.dismissAll();
    ASSERT_TRUE(waitUntil([&] { return page.findChildren<WindowLayer*>().isEmpty(); }));
    QTest::mouseClick(page.open, Qt::LeftButton, {}, page.open->rect().center());
    EXPECT_EQ(page.count("first"), 1);
}

// A click that reaches the page beside a sheet, where the sheet does not cover it, is the user's:
// it opens its sheet.
TEST(OneSheetAtATime, AClickWhereNoSheetCoversOpensItsSheet) {
    QWidget window;
    window.resize(840, 600);
    auto* left = new SheetPage;
    auto* right = new QWidget;
    auto* row = new QHBoxLayout(&window);
    row->addWidget(left);
    row->addWidget(right);
    window.show();
    // A sheet that covers only the right half, as a column's sheet does.
    auto* cover = new QWidget(&window);
    cover->setGeometry(420, 0, 420, 600);
    cover->show();
    QWidget* content = sheet_openers::tracked(left, [cover](PanelClose) -> QWidget* {
        auto* c = new QWidget(cover);
        c->setObjectName("column");
        return c;
    })({});
    ASSERT_NE(content, nullptr);
    QTest::mouseClick(left->open, Qt::LeftButton, {}, left->open->rect().center());
    EXPECT_EQ(window.findChildren<QWidget*>("first").size(), 1);
    delete cover;
}

} // namespace
