/*
 * Builds the panels for choosing one text, a date or an address, and can show each of them in a
 * sheet over the window. A panel is made first and its wheels are added afterwards, so the confirm
 * closure and the builder share a small heap object through which the closure later finds the
 * wheels or the date. Nothing is handed out while wheels turn: the choice is read when "确定" is
 * clicked, and only then is the panel ended. The show functions reuse the same builders and pass
 * the sheet's close as the ending callback.
 */
#include "kavri_app/component/dialogs/wheel_pickers.h"

#include "kavri_app/component/dialogs/dialog_kit.h"
#include "kavri_app/component/dialogs/wheel_picker.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/ui/window_sheet.h"
#include "kavri_app/json/json.h"
#include "kavri_app/theme/dialog_theme.h"

#include <QApplication>
#include <QDebug>
#include <QFile>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <memory>

namespace kavri {

namespace {

// What the wheels leave of the panel's fixed height, so bar and wheels together fill it exactly.
constexpr int kPickerBarHeight = PanelPickers::kHeight - PickerWheelView::height;

// Reads one level of the region tree; `childKey` names the list that holds the next. Provinces are
// read with "cities", which recurses with "areas", where the children are plain strings and the
// descent ends. {"name": "A", "cities": [{"name": "B", "areas": ["C"]}]} becomes A with child B
// with child C.
QList<PickerRegion> regionsFrom(const QVariantList& list, const QString& childKey) {
    QList<PickerRegion> out;
    out.reserve(list.size());
    for (const QVariant& item : list) {
        const QVariantMap map = item.toMap();
        PickerRegion region;
        region.name = map.value(QStringLiteral("name")).toString();
        if (childKey == QLatin1String("cities")) {
            region.children = regionsFrom(map.value(childKey).toList(), QStringLiteral("areas"));
        } else if (childKey == QLatin1String("areas")) {
            for (const QVariant& area : map.value(childKey).toList())
                region.children.append(PickerRegion{area.toString(), {}});
        }
        // An entry without a name is dropped along with its children, so no blank row appears for
        // it.
        if (!region.name.isEmpty())
            out.append(std::move(region));
    }
    return out;
}

PickerDateTime pickerDateTimeOf(const PickerDate& d) {
    return PickerDateTime{d.year, d.month, d.day, d.hour, d.minute, d.second};
}

// There is no default label, so a compiler that checks enum switches can point out a newly added
// mode. ymd shares the final return with any value the switch does not know.
PickerMode wheelModeOf(PickerDateMode mode) {
    switch (mode) {
    case PickerDateMode::ym:
        return PickerMode::YM;
    case PickerDateMode::y:
        return PickerMode::Y;
    case PickerDateMode::ymdhms:
        return PickerMode::YMDHMS;
    case PickerDateMode::ymdhm:
        return PickerMode::YMDHM;
    case PickerDateMode::hms:
        return PickerMode::HMS;
    case PickerDateMode::hm:
        return PickerMode::HM;
    case PickerDateMode::ymd:
        break;
    }
    return PickerMode::YMD;
}

// A band behind the wheels' middle row marks the choice.
class PickerWheels final : public QWidget {
public:
    explicit PickerWheels(QColor band) : _band(band) {
        setFixedHeight(PickerWheelView::height);
        _row = new QHBoxLayout(this);
        _row->setContentsMargins(8, 0, 8, 0);
        _row->setSpacing(4);
    }
    void add(QWidget* wheel) { _row->addWidget(wheel, 1); }

protected:
    // A parent paints before its children, and the wheels draw only text, so the band shows
    // through beneath them. At a height of 220 it covers y 90 to 130, exactly where a wheel places
    // its centre row.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const int h = PickerWheelView::rowHeight;
        p.fillRect(QRect(0, (height() - h) / 2, width(), h), _band);
    }

private:
    QColor _band;
    QHBoxLayout* _row;
};

// The panel: a bar with "取消" and "确定" over the wheels, rounded at the top. Either button
// ends it through `done`; "确定" first hands the choice on.
class PickerPanel final : public DialogSurface {
public:
    // The panel starts without wheels; the builder adds them after construction. `confirm` must
    // therefore not be called before a click, and may only look its wheels up when it runs.
    PickerPanel(std::function<void()> confirm, PickerService::Done done)
        : DialogSurface(dialogThemeColors().container, DialogMetrics::sheetRadius, 0),
          _confirm(std::move(confirm)), _done(std::move(done)) {
        setObjectName(QStringLiteral("wheelPicker"));
        setFixedHeight(PanelPickers::kHeight);
        const MyColorsTheme& colors = dialogThemeColors();
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        auto* bar = new QHBoxLayout;
        bar->setContentsMargins(DialogMetrics::sideMargin, 0, DialogMetrics::sideMargin, 0);
        auto* cancel = new DialogTextButton(QStringLiteral("取消"), colors.secondaryTextColor, pixelFont(15));
        cancel->setObjectName(QStringLiteral("pickerCancel"));
        auto* ok = new DialogTextButton(QStringLiteral("确定"), colors.buttonPrimary, pixelFont(15, true));
        ok->setObjectName(QStringLiteral("pickerConfirm"));
        for (auto* b : {cancel, ok})
            b->setFixedHeight(kPickerBarHeight);
        bar->addWidget(cancel);
        bar->addStretch();
        bar->addWidget(ok);
        column->addLayout(bar);
        _wheels = new PickerWheels(colors.secondaryContainer);
        column->addWidget(_wheels);
        connect(cancel, &QAbstractButton::clicked, this, [this] { finish(false); });
        connect(ok, &QAbstractButton::clicked, this, [this] { finish(true); });
    }
    PickerWheels* wheels() const { return _wheels; }
    // The wheel has no unit and shows bare numbers until the caller sets labels. Adding it to the
    // row's layout gives it its parent, which then owns it.
    PickerWheelView* addWheel() {
        const MyColorsTheme& colors = dialogThemeColors();
        auto* wheel = new PickerWheelView(QString(), colors.baseTitleColor, colors.secondaryTextColor);
        _wheels->add(wheel);
        return wheel;
    }

private:
    // Both buttons end here, and a click the gate refuses does nothing.
    void finish(bool confirmed) {
        if (!_gate.pass())
            return;
        // The panel may go with its sheet inside `done`: take what is needed first.
        const auto confirm = _confirm;
        const auto done = _done;
        // The confirm closures read the wheels through plain pointers, so this must come before
        // `done`, which may destroy them.
        if (confirmed && confirm)
            confirm();
        if (done)
            done();
    }

    std::function<void()> _confirm;
    PickerService::Done _done;
    PickerWheels* _wheels = nullptr;
    OnceGate _gate;
};

// Gives 0 to n-1, so that each row's value is its position in the wheel's labels: 3 yields 0, 1,
// 2.
QList<int> pickerRowIndices(qsizetype n) {
    QList<int> rows;
    rows.reserve(n);
    for (int i = 0; i < n; ++i)
        rows.append(i);
    return rows;
}

// Keeps the order of the regions, so a wheel's index finds both the name shown and the region
// behind it.
QStringList regionNames(const QList<PickerRegion>& regions) {
    QStringList names;
    names.reserve(regions.size());
    for (const PickerRegion& r : regions)
        names.append(r.name);
    return names;
}

// Without an anchor the active window is used. With neither, a warning is logged and no panel is
// made, so neither the confirm nor the done callback ever runs.
void showPickerOverWindow(QWidget* anchor, const std::function<QWidget*(PickerService::Done)>& make) {
    QWidget* at = anchor ? anchor : QApplication::activeWindow();
    if (!at) {
        qWarning().noquote() << QStringLiteral("没有可显示选择器的窗口");
        return;
    }
    // `make` is captured by copy, so the sheet's builder does not depend on the reference passed
    // in. The close function is wrapped as the panel's `done` and tested before the call, as it
    // may be empty.
    WindowSheet::show(
        at,
        [make](PanelClose close) {
            return make([close] {
                if (close)
                    close();
            });
        },
        WindowSheetOptions{.scrollControlled = false, .dismissible = true});
}

} // namespace

// The data is read on the first call and kept for the rest of the run, so callers may hold
// references into the list. A missing file or a failed parse is kept as well: the list then stays
// empty and the file is not tried again.
const QList<PickerRegion>& pickerRegions() {
    static const QList<PickerRegion> regions = [] {
        QFile file(QStringLiteral(":/assets/data/regions.json"));
        if (!file.open(QIODevice::ReadOnly)) {
            qWarning().noquote() << QStringLiteral("地区数据缺失");
            return QList<PickerRegion>();
        }
        const auto parsed = json::parse(file.readAll());
        return parsed ? regionsFrom(parsed->toList(), QStringLiteral("cities")) : QList<PickerRegion>();
    }();
    return regions;
}

// The wheel starts on the first choice equal to `initial`, or on the first row when there is none:
// with A, B, C and "C" it starts at index 2, with "X" at 0.
QWidget* WheelPickerService::singlePicker(const QStringList& choices, const QString& initial,
                                          SingleConfirm confirm, Done done) {
    // The panel wants its confirm closure when constructed, but the wheel can only be added to a
    // finished panel. This shared slot is captured while still null and filled right after.
    auto wheel = std::make_shared<PickerWheelView*>(nullptr);
    auto* panel = new PickerPanel(
        [wheel, choices, confirm] {
            const int index = *wheel ? (*wheel)->index() : -1;
            // With no choices the wheel's index is still 0, and the size test is what stops the
            // call. The panel ends all the same.
            if (confirm && index >= 0 && index < choices.size())
                confirm(choices[index], index);
        },
        std::move(done));
    *wheel = panel->addWheel();
    (*wheel)->setObjectName(QStringLiteral("singleWheel"));
    (*wheel)->setLabels(choices);
    (*wheel)->setRows(pickerRowIndices(choices.size()), std::max(0, int(choices.indexOf(initial))));
    return panel;
}

// Of `unitTexts` only whether it is empty counts: it switches the units on, and the wheels supply
// their own texts.
QWidget* WheelPickerService::datePicker(const PickerDates& dates, PickerDateMode mode,
                                        const QStringList& unitTexts, DateConfirm confirm, Done done) {
    // Holds the date the wheels show. They report only turns, so it is first filled from the
    // model; a "确定" without any turn then hands over the starting date.
    auto value = std::make_shared<PickerDateTime>();
    auto* panel = new PickerPanel(
        [value, confirm] {
            if (confirm)
                confirm(PickerDate{value->year, value->month, value->day, value->hour, value->minute,
                                   value->second});
        },
        std::move(done));
    const MyColorsTheme& colors = dialogThemeColors();
    auto* content = new MyPickerContentView(
        wheelModeOf(mode), pickerDateTimeOf(dates.select), pickerDateTimeOf(dates.max),
        pickerDateTimeOf(dates.min), [value](const PickerDateTime& v) { *value = v; }, colors.baseTitleColor,
        colors.secondaryTextColor, !unitTexts.isEmpty());
    *value = content->model().value();
    // The date wheels go in as one widget of the same height as the band's, so their centre rows
    // lie on the band.
    panel->wheels()->add(content);
    return panel;
}

// Three linked wheels whose labels and rows come from the region tree. The indices are only
// meaningful against the branch chosen by the coarser wheels, so both the refills and the confirm
// walk down from the province.
QWidget* WheelPickerService::addressPicker(AddressConfirm confirm, Done done) {
    struct Wheels {
        PickerWheelView* province = nullptr;
        PickerWheelView* city = nullptr;
        PickerWheelView* area = nullptr;
    };
    // Shared by the confirm closure and the refill closures, and filled once the panel exists. It
    // holds plain pointers; the wheels themselves belong to the panel.
    auto w = std::make_shared<Wheels>();
    auto* panel = new PickerPanel(
        [w, confirm] {
            const auto& provinces = pickerRegions();
            const int p = w->province->index();
            // When the region data is empty, index 0 fails the size test and nothing is confirmed.
            if (!confirm || p < 0 || p >= provinces.size())
                return;
            QStringList chosen{provinces[p].name};
            const auto& cities = provinces[p].children;
            const int c = w->city->index();
            // A province without cities leaves the city wheel empty at index 0, so this test fails
            // and only the province's name is handed on.
            if (c >= 0 && c < cities.size()) {
                chosen.append(cities[c].name);
                const auto& areas = cities[c].children;
                const int a = w->area->index();
                if (a >= 0 && a < areas.size())
                    chosen.append(areas[a].name); // a city without districts hands two names
            }
            confirm(chosen);
        },
        std::move(done));
    w->province = panel->addWheel();
    w->city = panel->addWheel();
    w->area = panel->addWheel();
    w->province->setObjectName(QStringLiteral("provinceWheel"));
    w->city->setObjectName(QStringLiteral("cityWheel"));
    w->area->setObjectName(QStringLiteral("areaWheel"));
    const auto& provinces = pickerRegions();
    w->province->setLabels(regionNames(provinces));
    w->province->setRows(pickerRowIndices(provinces.size()), 0);
    // A coarser wheel's turn starts the finer ones again at their first row.
    auto showAreas = [w] {
        const auto& all = pickerRegions();
        const int p = w->province->index();
        const int c = w->city->index();
        // Every index is checked before use, because an empty wheel also reports 0. An empty
        // branch gives an empty area wheel in place of rows from the former city.
        const QList<PickerRegion> areas = p >= 0 && p < all.size() && c >= 0 && c < all[p].children.size()
                                              ? all[p].children[c].children
                                              : QList<PickerRegion>();
        w->area->setLabels(regionNames(areas));
        w->area->setRows(pickerRowIndices(areas.size()), 0);
    };
    auto showCities = [w, showAreas] {
        const auto& all = pickerRegions();
        const int p = w->province->index();
        const QList<PickerRegion> cities = p >= 0 && p < all.size() ? all[p].children : QList<PickerRegion>();
        w->city->setLabels(regionNames(cities));
        w->city->setRows(pickerRowIndices(cities.size()), 0);
        // setRows emits no signal, so the area wheel must be refilled by hand. It has to come
        // after the city rows are set, since it reads the city's new index: moving from city 5 of
        // one province to another province must list the areas of city 0.
        showAreas();
    };
    // The panel is the context object, so the connections and the closures they hold go when it is
    // destroyed.
    QObject::connect(w->province, &PickerWheelView::centreChanged, panel,
                     [showCities](int) { showCities(); });
    QObject::connect(w->city, &PickerWheelView::centreChanged, panel, [showAreas](int) { showAreas(); });
    // Setting the province rows signalled nothing, so the first fill of the other two wheels is
    // started here.
    showCities();
    return panel;
}

void WheelPickerService::showSingle(QWidget* anchor, const QStringList& choices, const QString& initial,
                                    SingleConfirm confirm) {
    // The closure holds `this`, so the service must still exist when the sheet builds its panel.
    showPickerOverWindow(anchor, [this, choices, initial, confirm](Done done) {
        return singlePicker(choices, initial, confirm, std::move(done));
    });
}

void WheelPickerService::showDate(QWidget* anchor, const std::optional<PickerDate>& select,
                                  const std::optional<PickerDate>& max, const std::optional<PickerDate>& min,
                                  PickerDateMode mode, DateConfirm confirm) {
    // The window's picker takes the caller's own dates; what is missing it fills as the column does.
    const PickerDates dates = completePickerDates(select, max, min, PickerDate::now());
    showPickerOverWindow(anchor, [this, dates, mode, confirm](Done done) {
        // Passed so that the list is not empty, which makes the wheels show their units.
        const QStringList units{QStringLiteral("年"), QStringLiteral("月"), QStringLiteral("日"),
                                QStringLiteral("时"), QStringLiteral("分"), QStringLiteral("秒")};
        return datePicker(dates, mode, units, confirm, std::move(done));
    });
}

void WheelPickerService::showAddress(QWidget* anchor, AddressConfirm confirm) {
    showPickerOverWindow(anchor,
                         [this, confirm](Done done) { return addressPicker(confirm, std::move(done)); });
}

// A picker service that is already registered stays in place, so another implementation can be put
// in beforehand.
void WheelPickerService::install() {
    if (!di().find<PickerService>())
        di().put<PickerService>(std::make_unique<WheelPickerService>(), {}, true);
}

} // namespace kavri
