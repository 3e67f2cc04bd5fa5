// A tap may delete the widget whose closure it runs: a notice closes itself from its own tap, a
// row's tap binds the row anew and drops the layout that held the closure. The closure, what it
// captured and what it was handed must outlive that. These cases run once more in the program built
// with AddressSanitizer (lifetime_asan_tests): the closures below are compiled here, so the
// sanitizer sees each read of a freed capture at once, although the layers are built without it.
#include "kavri_app/component/widgets/commerce/tipping_cards.h"
#include "kavri_app/component/widgets/painted_row.h"
#include "kavri_app/component/widgets/small_controls.h"
#include "kavri_app/component/widgets/tap_area.h"
#include "kavri_app/framework/core/call_copy.h"

#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

using namespace kavri;

namespace {

// A real click through the window at the middle of `target`, as the mouse makes it.
void clickThroughWindow(QWidget& window, QWidget* target) {
    QTest::mouseMove(window.windowHandle(), target->mapTo(&window, target->rect().center()));
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {},
                      target->mapTo(&window, target->rect().center()));
}

// A row whose tap binds it to a new record, which lays it out anew, and then reports the record
// it was tapped on.
class RebindingRow final : public cards::PaintedRow<QString> {
public:
    using PaintedRow::PaintedRow;
    QStringList tapped;

protected:
    void layOut(cards::CardLayout& l, int width) const override {
        l.height = 60;
        auto* self = const_cast<RebindingRow*>(this);
        const QString shown = record();
        l.regions.push_back({QStringLiteral("row"), QRectF(0, 0, width, 60), [self, shown] {
                                 self->bind(shown + QStringLiteral("+"));
                                 self->tapped << shown;
                             }});
    }
};

// A chip that hands its own key to its callback, as the pages' chips and tabs do.
class KeyChip final : public QWidget {
public:
    KeyChip(QString key, std::function<void(const QString&)> onPick, QWidget* parent)
        : QWidget(parent), _key(std::move(key)), _onPick(std::move(onPick)) {}

protected:
    void mouseReleaseEvent(QMouseEvent*) override { callCopy(_onPick, _key); }

private:
    QString _key;
    std::function<void(const QString&)> _onPick;
};

class TapLifetime : public ::testing::Test {
protected:
    void SetUp() override {
        window.resize(320, 200);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    QWidget window;
};

TEST_F(TapLifetime, AnAreaThatDeletesItselfFromItsTapRunsTheRestOfItsClosure) {
    const QString notice = QStringLiteral("已移入收藏夹「默认收藏夹」");
    // Clicked, and Enter pressed on it: both run the tap.
    for (const bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "Enter" : "click");
        QStringList said;
        auto* area = new TapArea({}, &window);
        area->setGeometry(20, 20, 200, 40);
        area->setOnTap([area, &said, notice] {
            delete area;
            said << notice;
        });
        area->show();
        const QPointer<TapArea> watched(area);
        if (byKey) {
            // A press alone: the key's release would go to the area the press deleted.
            QTest::keyPress(area, Qt::Key_Return);
        } else {
            clickThroughWindow(window, area);
        }
        EXPECT_FALSE(watched);
        EXPECT_EQ(said, QStringList{notice});
    }
}

TEST_F(TapLifetime, ARowThatItsTapLaysOutAnewKeepsTheClosureThatRuns) {
    auto* row = new RebindingRow(&window);
    row->setGeometry(0, 0, 320, 60);
    row->bind(QStringLiteral("第一条"));
    row->show();
    clickThroughWindow(window, row);
    EXPECT_EQ(row->tapped, QStringList{QStringLiteral("第一条")});
    EXPECT_EQ(row->record(), QStringLiteral("第一条+"));
    // The new layout's closure runs on the next tap.
    clickThroughWindow(window, row);
    EXPECT_EQ(row->tapped, (QStringList{QStringLiteral("第一条"), QStringLiteral("第一条+")}));
}

TEST_F(TapLifetime, AChipThatDeletesItselfStillHandsOnItsKey) {
    QStringList picked;
    KeyChip* chip = nullptr;
    chip = new KeyChip(
        QStringLiteral("收藏夹-12"),
        [&chip, &picked](const QString& key) {
            delete chip;
            picked << key;
        },
        &window);
    chip->setGeometry(20, 80, 120, 40);
    chip->show();
    const QPointer<KeyChip> watched(chip);
    clickThroughWindow(window, chip);
    EXPECT_FALSE(watched);
    EXPECT_EQ(picked, QStringList{QStringLiteral("收藏夹-12")});
}

// The program's own widgets that hand a tap on to a callback they store: the callback the test
// gives them deletes the widget and then reads its own capture, as a notice that closes itself does.
TEST_F(TapLifetime, AWidgetWhoseStoredCallbackDeletesItRunsTheRestOfTheCallback) {
    struct Case {
        const char* name;
        // The widget, built on `window` with `callback` as the one its tap runs.
        std::function<QWidget*(QWidget& window, std::function<void()> callback)> make;
        // Where on the widget the click lands.
        std::function<QPoint(QWidget* made)> at;
    };
    const QList<Case> cases = {
        {"the reward pill of an invitation task",
         [](QWidget& window, std::function<void()> callback) -> QWidget* {
             auto* item = new InvitationActivityItem(std::move(callback), &window);
             InvitationPanelTasks task;
             task.CanReceive = QStringLiteral("1");
             task.IsReceived = QStringLiteral("0");
             item->setGeometry(0, 0, 320, 80);
             item->bind(task);
             return item;
         },
         [](QWidget* made) {
             for (const cards::Step& step : static_cast<InvitationActivityItem*>(made)->steps())
                 if (step.value == QStringLiteral("领奖励"))
                     return step.box.center().toPoint();
             ADD_FAILURE() << "no reward pill";
             return QPoint();
         }},
        {"the close cross of the donation term sheet",
         [](QWidget& window, std::function<void()> callback) -> QWidget* {
             auto* sheet =
                 new CreatorDonationTermBottomSheet([](const QString&) {}, std::move(callback), &window);
             sheet->setGeometry(0, 0, 320, 200);
             return sheet;
         },
         [](QWidget* made) {
             auto* cross = made->findChild<QWidget*>(QStringLiteral("closeButton"));
             EXPECT_NE(cross, nullptr);
             return cross ? cross->mapTo(made, cross->rect().center()) : QPoint();
         }},
    };
    const QString notice = QStringLiteral("已关闭");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList said;
        QWidget* made = nullptr;
        made = c.make(window, [&made, &said, notice] {
            delete made;
            said << notice;
        });
        made->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(made));
        const QPointer<QWidget> watched(made);
        const QPoint at = made->mapTo(&window, c.at(made));
        QTest::mouseMove(window.windowHandle(), at);
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, at);
        EXPECT_FALSE(watched);
        EXPECT_EQ(said, QStringList{notice});
    }
}

} // namespace
