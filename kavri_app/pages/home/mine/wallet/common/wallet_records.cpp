/*
 * Keeps the filter of a records page and loads the totals that belong to it. Both setState() and
 * setData() work in one order: change the filter, drop the old totals, redraw, spawn a totals
 * request, then pass the change to the list, which reloads its own rows. A running number ties
 * each totals answer to its request, so answers may arrive in any order.
 */
#include "kavri_app/pages/home/mine/wallet/common/wallet_records.h"

#include "kavri_app/framework/core/errors.h"
#include "kavri_app/service/api_service_wallet.h"

#include <QDebug>
#include <QPointer>

namespace kavri {

QString walletDayText(int year, int month, int day) {
    return QStringLiteral("%1-%2-%3").arg(year).arg(month).arg(day);
}

QString walletMonthText(int year, int month) {
    return QStringLiteral("%1-%2").arg(year).arg(month);
}

// All four keys are sent, empty ones included. After a month is picked, an earlier range can still
// be in "start" and "end" beside it.
QVariantMap WalletRecordFilter::params() const {
    return {{QStringLiteral("groupId"), groupId},
            {QStringLiteral("month"), month},
            {QStringLiteral("start"), start},
            {QStringLiteral("end"), end}};
}

QString WalletRecordFilter::periodText() const {
    // The QString() wrapper gives both branches one type, since joining with + may yield a string
    // builder expression.
    return month.isEmpty() ? QString(start + QStringLiteral("至") + end) : month;
}

// The month stays empty, which marks the filter as a range. On the first of a month both ends are
// the same day.
WalletRecordFilter WalletRecordFilter::monthToDate(const QDate& today) {
    WalletRecordFilter f;
    f.start = walletDayText(today.year(), today.month(), 1);
    f.end = walletDayText(today.year(), today.month(), today.day());
    return f;
}

WalletRecordFilter WalletRecordFilter::wholeMonth(const QDate& today) {
    WalletRecordFilter f;
    f.month = walletMonthText(today.year(), today.month());
    return f;
}

WalletRecordsHeaderLogic::WalletRecordsHeaderLogic(QString totalsCommand, WalletRecordFilter start,
                                                   QDate referenceDate)
    : _totalsCommand(std::move(totalsCommand)), _filter(std::move(start)), _referenceDate(referenceDate),
      _chips({IDAndName::make(QStringLiteral("all"), QStringLiteral("全部")),
              IDAndName::make(QStringLiteral("in"), QStringLiteral("收入")),
              IDAndName::make(QStringLiteral("out"), QStringLiteral("支出"))}) {}

void WalletRecordsHeaderLogic::onInit() {
    spawn(loadIncomeTransactionTotal());
}

void WalletRecordsHeaderLogic::setChips(QList<IDAndName> chips) {
    _chips = std::move(chips);
    update();
}

QCoro::Task<void> WalletRecordsHeaderLogic::loadIncomeTransactionTotal() {
    const QPointer<WalletRecordsHeaderLogic> self(this);
    // If request 4 is waiting when a chip tap starts request 5, answer 4 no longer matches the
    // counter and is dropped.
    const quint64 asked = ++_totalsAsked;
    const WalletRecordFilter f = _filter;
    const QString command = _totalsCommand;
    std::optional<IncomeTransactionTotalModel> totals =
        co_await walletApi().incomeTransactionTotal(f.groupId, f.month, f.start, f.end, command);
    if (!self || asked != self->_totalsAsked)
        co_return; // an older filter's totals
    // An empty answer is stored too, so the totals stay blank and totalsSettled() still fires.
    self->_totals = std::move(totals);
    self->update();
    Q_EMIT self->totalsSettled();
}

void WalletRecordsHeaderLogic::setState(const QString& groupId) {
    _filter.groupId = groupId;
    // The chip shows chosen at once; the totals follow when they come.
    _totals.reset();
    update();
    // The filter must be changed before this call, because the coroutine copies it before its
    // first suspension.
    spawn(loadIncomeTransactionTotal());
    if (WalletRecordsListBase* l = list())
        l->setGroupId(groupId);
    else
        qDebug().noquote() << "钱包记录：列表控制器不存在";
}

void WalletRecordsHeaderLogic::setData(const std::optional<PickerDateTime>& month,
                                       const std::optional<PickerDateTime>& start,
                                       const std::optional<PickerDateTime>& end) {
    // No month means a range. Each end is replaced only when its year, month and day are all
    // there; otherwise the former end stays. With start 2024-3-1 and an end lacking its day, only
    // the start changes.
    if (!month) {
        _filter.month.clear();
        if (start && start->year && start->month && start->day)
            _filter.start = walletDayText(*start->year, *start->month, *start->day);
        if (end && end->year && end->month && end->day)
            _filter.end = walletDayText(*end->year, *end->month, *end->day);
    } else if (month->year && month->month) {
        _filter.month = walletMonthText(*month->year, *month->month);
    }
    _totals.reset();
    update();
    spawn(loadIncomeTransactionTotal());
    // The list gets the stored filter values, not the picker's arguments, so an end that was kept
    // reaches it as well.
    if (WalletRecordsListBase* l = list())
        l->setData(_filter.month, _filter.start, _filter.end);
    else
        qDebug().noquote() << "钱包记录：列表控制器不存在";
}

} // namespace kavri

#include "moc_wallet_records.cpp"
