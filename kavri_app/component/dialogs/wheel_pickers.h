#pragma once
// The program's wheel pickers: one choice among texts, a date, and a province, city and district.
// Each is a 264-pixel panel with "取消" and "确定" above its wheels. PanelPickers places the panel
// in the caller's desktop column; outside one it rises over the caller's window.
#include "kavri_app/framework/ui/panel_pickers.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace kavri {

class PickerWheelView;

// A place of the address picker with the places below it (cities of a province, districts of a
// city).
struct PickerRegion {
    QString name;
    QList<PickerRegion> children;
};
// The provinces, their cities and districts, read once from the program's resources.
const QList<PickerRegion>& pickerRegions();

class WheelPickerService final : public PickerService {
public:
    QWidget* singlePicker(const QStringList& choices, const QString& initial, SingleConfirm confirm,
                          Done done) override;
    QWidget* datePicker(const PickerDates& dates, PickerDateMode mode, const QStringList& unitTexts,
                        DateConfirm confirm, Done done) override;
    QWidget* addressPicker(AddressConfirm confirm, Done done) override;
    void showSingle(QWidget* anchor, const QStringList& choices, const QString& initial,
                    SingleConfirm confirm) override;
    void showDate(QWidget* anchor, const std::optional<PickerDate>& select,
                  const std::optional<PickerDate>& max, const std::optional<PickerDate>& min,
                  PickerDateMode mode, DateConfirm confirm) override;
    void showAddress(QWidget* anchor, AddressConfirm confirm) override;

    // Registers the pickers for the whole process, unless a picker service is registered already.
    static void install();
};

} // namespace kavri
