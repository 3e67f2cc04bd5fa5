// Painted cards inside a virtual list, clicked through the window as a user does: a click on one
// of the card's own regions runs that region, a click anywhere else is the list's tap on the row,
// and a drag scrolls the list without tapping anything.
#include "support/real_click.h"

#include "kavri_app/component/list/virtual_list_view.h"
#include "kavri_app/component/widgets/commerce/commerce_kit.h"
#include "kavri_app/component/widgets/painted_row.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace kavri;
using namespace kavri::testing;

namespace {

constexpr int kTapRowHeight = 120;
const QRectF kButtonBox(10, 10, 60, 30);

// What the cards' "button" regions were asked to do.
QList<int>& buttonTaps() {
    static QList<int> taps;
    return taps;
}

// A painted row of the card frame: one button region, nothing else that takes a tap.
class ButtonRow final : public cards::PaintedRow<int> {
protected:
    void layOut(cards::CardLayout& l, int width) const override {
        l.height = kTapRowHeight;
        const int n = record();
        l.regions.push_back({QStringLiteral("button"), kButtonBox, [n] { buttonTaps() << n; }});
        Q_UNUSED(width);
    }
};

// The commerce cards' frame with the same region.
class ButtonCard final : public commerce::PaintedCard {
public:
    void bindNumber(int n) {
        _n = n;
        relayout();
    }

protected:
    void lay(Canvas& c, double) override {
        c.height = kTapRowHeight;
        const int n = _n;
        c.region(QStringLiteral("button"), kButtonBox, [n] { buttonTaps() << n; });
    }

private:
    int _n = -1;
};

class ButtonAdapter final : public ListAdapter {
public:
    explicit ButtonAdapter(bool commerceCards) : _commerce(commerceCards) {}
    int count() const override { return 40; }
    QWidget* createRow(int) override {
        if (_commerce)
            return new ButtonCard;
        return new ButtonRow;
    }
    void bindRow(QWidget* row, int index) override {
        if (_commerce)
            static_cast<ButtonCard*>(row)->bindNumber(index);
        else
            static_cast<ButtonRow*>(row)->bind(index);
    }
    double knownExtent(int, double) const override { return kTapRowHeight; }

private:
    bool _commerce;
};

struct CardKind {
    const char* name;
    bool commerce;
};

} // namespace

TEST(PaintedTaps, AClickOutsideEveryRegionIsTheListsTapAndARegionKeepsItsOwn) {
    for (const CardKind kind : {CardKind{"painted row", false}, CardKind{"commerce card", true}}) {
        SCOPED_TRACE(kind.name);
        buttonTaps().clear();
        ButtonAdapter adapter(kind.commerce);
        QWidget window;
        window.resize(360, 600);
        auto* list = new VirtualListView(&window);
        list->setGeometry(window.rect());
        list->setAdapter(&adapter);
        QList<int> tapped;
        QObject::connect(list, &VirtualListView::itemClicked, list, [&](int i) { tapped << i; });
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        list->settle();
        QWidget* second = list->rowAt(1);
        ASSERT_NE(second, nullptr);

        // Below the button: nothing of the card's own, so the list opens the row.
        realClick(second, QPoint(180, 90));
        EXPECT_EQ(tapped, QList<int>{1});
        EXPECT_TRUE(buttonTaps().isEmpty());

        // On the button: the card's region, and the list hears nothing.
        realClick(second, kButtonBox.center().toPoint());
        EXPECT_EQ(buttonTaps(), QList<int>{1});
        EXPECT_EQ(tapped, QList<int>{1});

        // A drag that starts on a card scrolls the list and opens nothing.
        const double before = list->scrollOffset();
        realDrag(list->rowAt(3), QPoint(180, 90), QPoint(180, 10));
        EXPECT_GT(list->scrollOffset(), before);
        EXPECT_EQ(tapped, QList<int>{1});
        EXPECT_EQ(buttonTaps(), QList<int>{1});
        list->setAdapter(nullptr);
    }
}
