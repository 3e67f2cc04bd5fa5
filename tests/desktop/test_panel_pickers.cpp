/*
 * Checks how PanelPickers chooses between a sheet in a shell column and a picker over the window,
 * and how missing date parts are filled in for the column. A fake picker service records which of
 * its methods was called and with which dates, and keeps the `done` callback so that a test can
 * close the sheet itself. The shell's count of open sheets confirms the result from the other
 * side.
 */
#include "fake_window.h"
#include "kavri_app/desktop/shell/desktop_shell.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/ui/panel_pickers.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

using namespace kavri;
using namespace kavri::testing;

namespace {

// The column methods return a bare widget for the sheet to hold, while the window methods only
// note the call. No confirm callback is run, so these tests cover placement and dates, not the
// chosen value.
class FakePickers final : public PickerService {
public:
    QStringList shown;
    PickerDates inColumn;
    std::optional<PickerDate> windowSelect;
    // Kept from the latest column picker; calling it stands for the user finishing, whether by
    // confirming or dismissing.
    Done lastDone;
    QWidget* singlePicker(const QStringList&, const QString&, SingleConfirm, Done done) override {
        shown << "single in column";
        lastDone = std::move(done);
        return new QWidget;
    }
    QWidget* datePicker(const PickerDates& dates, PickerDateMode, const QStringList& units, DateConfirm,
                        Done done) override {
        shown << "date in column " + units.join("");
        inColumn = dates;
        lastDone = std::move(done);
        return new QWidget;
    }
    QWidget* addressPicker(AddressConfirm, Done done) override {
        lastDone = std::move(done);
        return new QWidget;
    }
    void showSingle(QWidget*, const QStringList&, const QString&, SingleConfirm) override {
        shown << "single window";
    }
    void showDate(QWidget*, const std::optional<PickerDate>& select, const std::optional<PickerDate>&,
                  const std::optional<PickerDate>&, PickerDateMode, DateConfirm) override {
        shown << "date window";
        windowSelect = select;
    }
    void showAddress(QWidget*, AddressConfirm) override { shown << "address window"; }
};

TEST(PanelPickerDates, InAColumnTheSelectionAndRangeAreCompleted) {
    const PickerDate now{2026, 12, 15, 10, 30, 0};
    const PickerDates none = completePickerDates({}, {}, {}, now);
    EXPECT_EQ(none.select, now);
    EXPECT_EQ(none.max, PickerDate{2100});
    EXPECT_EQ(none.min, PickerDate{1900});
    // Only a missing year is filled in: the selection takes 2026 from `now` and keeps 3 and 4, the
    // maximum takes 2100 and keeps month 6, and the minimum is left as given. The time of day in
    // `now` is not copied into a partly given selection.
    const PickerDates partial =
        completePickerDates(PickerDate{{}, 3, 4}, PickerDate{{}, 6}, PickerDate{2000, 1}, now);
    EXPECT_EQ(partial.select, (PickerDate{2026, 3, 4}));
    EXPECT_EQ(partial.max, (PickerDate{2100, 6}));
    EXPECT_EQ(partial.min, (PickerDate{2000, 1}));
}

TEST(PanelPickerPlacement, AColumnGetsAPanelSheetAndOutsideTheWindowPicker) {
    FakePickers pickers;
    FakeWindow window;
    di().putRef<PickerService>(&pickers, {}, true);
    di().putRef<WindowOps>(&window, {}, true);
    // Has no shell above it, so the request goes to the window picker.
    QWidget loose;
    PanelPickers::showDatePicker(
        &loose, [](const PickerDate&) {}, {}, {}, PickerDateMode::ymd, PickerDate{{}, 5});
    EXPECT_EQ(pickers.shown, QStringList{"date window"});
    EXPECT_EQ(pickers.windowSelect, (PickerDate{{}, 5})); // the caller's own, uncompleted dates
    {
        // The shell lives in this inner block so that it is destroyed while the fakes and their
        // registrations are still in place.
        RouteInfo route;
        route.id = 3;
        DesktopShell shell(route);
        shell.resize(1077, 820);
        shell.show();
        QCoreApplication::processEvents();
        // With no mode or units given, the column picker gets all six units, from year to second,
        // and the default range.
        PanelPickers::showDatePicker(shell.listColumn(), [](const PickerDate&) {});
        EXPECT_EQ(pickers.shown.last(), "date in column 年月日时分秒");
        EXPECT_EQ(pickers.inColumn.max, PickerDate{2100});
        EXPECT_EQ(shell.openSheets(), 1);
        pickers.lastDone(); // confirmed or dismissed: the sheet closes
        // The count drops at once, without a pass of the event loop.
        EXPECT_EQ(shell.openSheets(), 0);
        PanelPickers::showSinglePicker(shell.contentArea(), {"a", "b"}, [](const QString&, int) {});
        EXPECT_EQ(shell.openSheets(), 1);
    }
    // Both fakes are locals that the container only refers to, so it is emptied before they go out
    // of scope.
    di().reset();
}

} // namespace
