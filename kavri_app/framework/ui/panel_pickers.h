#pragma once
// The wheel pickers (one choice, a date, a province/city/district address) shown inside the
// caller's desktop column as a 264-pixel panel sheet, or over the whole window outside one. The
// pickers themselves come from the picker service; this only decides where they show.
#include "kavri_app/framework/ui/panel_scope.h"

#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

namespace kavri {

// A moment as the date picker takes it: every part optional.
struct PickerDate {
    std::optional<int> year, month, day, hour, minute, second;
    static PickerDate now();
    bool operator==(const PickerDate&) const = default;
};

enum class PickerDateMode { ymd, ym, y, ymdhms, ymdhm, hms, hm };

struct PickerDates {
    PickerDate select;
    PickerDate max;
    PickerDate min;
};
// The in-column dates: the selection defaults to now, the range to the years 1900 to 2100, and a
// given date without a year takes the current year (selection) or the range's (bounds).
PickerDates completePickerDates(const std::optional<PickerDate>& select, const std::optional<PickerDate>& max,
                                const std::optional<PickerDate>& min, const PickerDate& now);

// The picker service. A picker widget emits its result through the callback it was made with and
// calls `done` when it is confirmed or dismissed.
class PickerService {
public:
    virtual ~PickerService() = default;
    using Done = std::function<void()>;
    using SingleConfirm = std::function<void(const QString& value, int index)>;
    using DateConfirm = std::function<void(const PickerDate& date)>;
    using AddressConfirm = std::function<void(const QStringList& provinceCityArea)>;

    virtual QWidget* singlePicker(const QStringList& choices, const QString& initial, SingleConfirm confirm,
                                  Done done) = 0;
    virtual QWidget* datePicker(const PickerDates& dates, PickerDateMode mode, const QStringList& unitTexts,
                                DateConfirm confirm, Done done) = 0;
    virtual QWidget* addressPicker(AddressConfirm confirm, Done done) = 0;
    // The ordinary pickers over the whole window.
    virtual void showSingle(QWidget* anchor, const QStringList& choices, const QString& initial,
                            SingleConfirm confirm) = 0;
    virtual void showDate(QWidget* anchor, const std::optional<PickerDate>& select,
                          const std::optional<PickerDate>& max, const std::optional<PickerDate>& min,
                          PickerDateMode mode, DateConfirm confirm) = 0;
    virtual void showAddress(QWidget* anchor, AddressConfirm confirm) = 0;
};

class PanelPickers {
public:
    static constexpr int kHeight = 264;

    static void showSinglePicker(QWidget* context, const QStringList& choices,
                                 PickerService::SingleConfirm confirm, const QString& initial = {});
    static void showDatePicker(QWidget* context, PickerService::DateConfirm confirm,
                               std::optional<PickerDate> maxDate = std::nullopt,
                               std::optional<PickerDate> minDate = std::nullopt,
                               PickerDateMode mode = PickerDateMode::ymd,
                               std::optional<PickerDate> selectDate = std::nullopt);
    static void showAddressPicker(QWidget* context, PickerService::AddressConfirm confirm);

private:
    // Shows the picker a factory makes in the caller's column; false outside one.
    static bool showInPanel(QWidget* context, const std::function<QWidget*(PickerService::Done)>& make);
};

} // namespace kavri
