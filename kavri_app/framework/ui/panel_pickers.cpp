/*
 * Gets a wheel picker onto the screen in one of two ways: a show function offers it as a panel
 * sheet first, and hands over to the service's own window-wide picker when that offer is refused.
 * The picker service is looked up in the dependency container per call; without it a warning is
 * logged and nothing opens. The done callback given to an in-column picker runs the sheet's close
 * action, so picker and sheet end together.
 */
#include "kavri_app/framework/ui/panel_pickers.h"

#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/platform/clock.h"

#include <QDebug>
#include <QVBoxLayout>

namespace kavri {

namespace {

PickerService* service() {
    return di().find<PickerService>();
}

// The fixed-height box the picker plays in, inside the panel sheet.
QWidget* pickerHost(QWidget* picker) {
    // Adding the picker to the layout makes the host its parent, so deleting the host deletes
    // both. A null picker leaves an empty box of the same height.
    auto* host = new QWidget;
    host->setObjectName(QStringLiteral("panelPickerHost"));
    host->setFixedHeight(PanelPickers::kHeight);
    auto* layout = new QVBoxLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    if (picker)
        layout->addWidget(picker);
    return host;
}

void missingService() {
    qWarning().noquote() << QStringLiteral("选择器服务未注册，无法打开选择器");
}

} // namespace

// The clock is read once, so the six parts belong to the same moment even at the turn of a minute
// or a day.
PickerDate PickerDate::now() {
    const QDateTime t = clock().now();
    return PickerDate{t.date().year(), t.date().month(),  t.date().day(),
                      t.time().hour(), t.time().minute(), t.time().second()};
}

PickerDates completePickerDates(const std::optional<PickerDate>& select, const std::optional<PickerDate>& max,
                                const std::optional<PickerDate>& min, const PickerDate& now) {
    // Just the year is filled in; other parts stay as given. With now in 2024, a selection of
    // month 5 alone becomes year 2024, month 5, with no day or time.
    PickerDates d;
    d.select = select.value_or(now);
    if (!d.select.year)
        d.select.year = now.year;
    // The braces set the first field, the year, and leave month to second empty.
    d.max = max.value_or(PickerDate{2100});
    if (!d.max.year)
        d.max.year = 2100;
    d.min = min.value_or(PickerDate{1900});
    if (!d.min.year)
        d.min.year = 1900;
    return d;
}

// True can also mean that the column took the request and showed nothing, so callers must not open
// the window-wide picker then.
bool PanelPickers::showInPanel(QWidget* context, const std::function<QWidget*(PickerService::Done)>& make) {
    return showPanelSheetFor(context, [make](PanelClose close) -> QWidget* {
        // Confirming or dismissing the picker closes the sheet that holds it.
        return pickerHost(make([close] {
            if (close)
                close();
        }));
    });
}

void PanelPickers::showSinglePicker(QWidget* context, const QStringList& choices,
                                    PickerService::SingleConfirm confirm, const QString& initial) {
    PickerService* s = service();
    if (!s)
        return missingService();
    // The lambda copies `confirm` instead of moving it, because the fallback below still needs it
    // when the column refuses.
    if (showInPanel(context, [s, choices, initial, confirm](PickerService::Done done) {
            return s->singlePicker(choices, initial, confirm, std::move(done));
        }))
        return;
    s->showSingle(context, choices, initial, std::move(confirm));
}

void PanelPickers::showDatePicker(QWidget* context, PickerService::DateConfirm confirm,
                                  std::optional<PickerDate> maxDate, std::optional<PickerDate> minDate,
                                  PickerDateMode mode, std::optional<PickerDate> selectDate) {
    PickerService* s = service();
    if (!s)
        return missingService();
    const PickerDates dates = completePickerDates(selectDate, maxDate, minDate, PickerDate::now());
    // The labels follow the field order of PickerDate, year to second, whatever the mode.
    const QStringList units{QStringLiteral("年"), QStringLiteral("月"), QStringLiteral("日"),
                            QStringLiteral("时"), QStringLiteral("分"), QStringLiteral("秒")};
    if (showInPanel(context, [s, dates, mode, units, confirm](PickerService::Done done) {
            return s->datePicker(dates, mode, units, confirm, std::move(done));
        }))
        return;
    // Outside a column the ordinary picker gets the caller's own dates.
    s->showDate(context, selectDate, maxDate, minDate, mode, std::move(confirm));
}

void PanelPickers::showAddressPicker(QWidget* context, PickerService::AddressConfirm confirm) {
    PickerService* s = service();
    if (!s)
        return missingService();
    if (showInPanel(context, [s, confirm](PickerService::Done done) {
            return s->addressPicker(confirm, std::move(done));
        }))
        return;
    s->showAddress(context, std::move(confirm));
}

} // namespace kavri
