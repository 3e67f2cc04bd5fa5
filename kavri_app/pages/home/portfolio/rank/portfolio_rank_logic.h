#pragma once
// The artwork ranking of one day, week or month, for the whole community or one topic.
//
// Each kind keeps its own date, so switching kinds never moves the others. Dates are calendar
// dates in local time, taken from the registered clock when the page opens and stepped by
// calendar days and months: a step across a daylight-saving change still lands on the next
// day. The arrows stop at the first ranked day (1 April 2026) and at today.
#include "kavri_app/framework/core/controller.h"
#include "kavri_app/models/home_illustration_model.h"
#include "kavri_app/utils/event_bus/event_bus_utils.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <optional>

namespace kavri {

class PortfolioRankLogic final : public Controller {
    Q_OBJECT
public:
    // `tagId` is the route's "tagId" parameter as given (nothing when the route has none).
    explicit PortfolioRankLogic(std::optional<QString> tagId = std::nullopt);

    static const QString daily;
    static const QString weekly;
    static const QString monthly;
    // The first day that has a ranking.
    static QDate firstDate() { return QDate(2026, 4, 1); }
    // The first ranked week: week 15 of 2026 (9 to 15 April).
    static constexpr int firstWeekYear = 2026;
    static constexpr int firstWeek = 15;
    bool loading() const { return _loading; }
    const QString& rankType() const { return _rankType; }
    const QString& command() const { return _command; }
    const QString& title() const { return _title; }
    const QDate& dailyDate() const { return _dailyDate; }
    const QDate& weeklyDate() const { return _weeklyDate; }
    const QDate& monthlyDate() const { return _monthlyDate; } // only its year and month count
    const std::optional<HomeIllustrationModel>& first() const { return _first; }
    const QList<HomeIllustrationModel>& rest() const { return _rest; }
    const std::optional<QString> tagId;

    // Today when the page opened (the end of every kind) and the date of each kind.
    const QDate reference;

    void onInit() override;
    void onClose() override;

    QCoro::Task<void> loadData();
    void setRankType(const QString& type);
    // Each step loads at once; a step past a bound does nothing.
    void decreaseDay();
    void increaseDay();
    void decreaseWeek();
    void increaseWeek();
    void decreaseMonth();
    void increaseMonth();

    QString dailyRankDateText() const;
    QString weekRankDateText() const;
    QString monthlyRankDateText() const;
    bool isDailyStart() const;
    bool isDailyEnd() const;
    bool isWeeklyStart() const;
    bool isWeeklyEnd() const;
    bool isMonthlyStart() const;
    bool isMonthlyEnd() const;
    // The bounds and text of the shown kind, for the date strip.
    bool isStart() const;
    bool isEnd() const;
    QString dateText() const;
    void decrease();
    void increase();

    // The value the server is asked for: "yyyyMMdd", year and two-digit week, or "yyyyMM".
    QString dateValue() const;

    // Weeks are counted from the weekday of 1 January (not ISO 8601): 1 January 2026 is week
    // 1, 9 April 2026 week 15, 1 January 2027 comes out as 0 and is shown as week 52.
    static int calculateWeekOfYear(const QDate& date);

private:
    bool _loading = true;
    QString _rankType = daily;
    QString _command = QStringLiteral("PORTFOLIOTOPS");
    QString _title = QStringLiteral("作品榜");
    QDate _dailyDate;
    QDate _weeklyDate;
    QDate _monthlyDate;
    std::optional<HomeIllustrationModel> _first;
    QList<HomeIllustrationModel> _rest;

    static QCoro::Task<void> load(QPointer<PortfolioRankLogic> self);
    void step();
    EventSubscription _bus;
    quint64 _request = 0;
};

} // namespace kavri
