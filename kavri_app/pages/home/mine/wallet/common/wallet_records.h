#pragma once
// What the trade records and the balance detail share: the four filter values ("groupId",
// "month", "start", "end"), a header controller that owns the chips, the period and the totals
// and hands every change of the filter to the list, and the paged list of the records.
//
// The header and the list keep their own copy of the filter. A totals answer or a page that
// belongs to an older filter is dropped, so a quick change of chips or period never shows the
// totals or rows of a filter no longer chosen.
#include "kavri_app/base/paging_controller.h"
#include "kavri_app/component/dialogs/picker_model.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/models/id_and_name.h"
#include "kavri_app/models/income_transaction_total_model.h"
#include "kavri_app/models/paging_request.h"

#include <QDate>
#include <QPointer>
#include <QVariantMap>
#include <optional>

namespace kavri {

struct WalletRecordFilter {
    QString groupId = QStringLiteral("all");
    QString month; // "2024-3", or empty while a range of days is chosen
    QString start; // "2024-3-1"
    QString end;   // "2024-3-15"

    QVariantMap params() const;
    // The month when there is one, else "start至end".
    QString periodText() const;
    bool operator==(const WalletRecordFilter&) const = default;

    // The trade records open on the first of this month up to today; the balance detail on
    // this month.
    static WalletRecordFilter monthToDate(const QDate& today);
    static WalletRecordFilter wholeMonth(const QDate& today);
};

// "2024-3-1" and "2024-3": no leading zeros.
QString walletDayText(int year, int month, int day);
QString walletMonthText(int year, int month);

// The list side: the filter it sends with every page and the command it pages.
class WalletRecordsListBase {
public:
    virtual ~WalletRecordsListBase() = default;
    virtual void setGroupId(const QString& groupId) = 0;
    virtual void setData(const QString& month, const QString& start, const QString& end) = 0;
    virtual const WalletRecordFilter& filter() const = 0;
};

template <class T> class WalletRecordsList : public PagingController<T>, public WalletRecordsListBase {
public:
    WalletRecordsList(QString command, WalletRecordFilter start)
        : _command(std::move(command)), _filter(std::move(start)) {}

    void onInit() override {
        PagingController<T>::onInit();
        spawn(this->refreshData());
    }
    void setGroupId(const QString& groupId) override {
        _filter.groupId = groupId;
        spawn(this->refreshData());
    }
    void setData(const QString& month, const QString& start, const QString& end) override {
        _filter.month = month;
        _filter.start = start;
        _filter.end = end;
        spawn(this->refreshData());
    }
    const WalletRecordFilter& filter() const override { return _filter; }

protected:
    std::unique_ptr<PagingState<T>> getState() override { return std::make_unique<PagingState<T>>(); }
    QCoro::Task<std::optional<PagingData<T>>> loadData() override {
        const QPointer<WalletRecordsList> self(this);
        const PagingParams params =
            PagingParams::create(_command, this->pagingState().pageIndex, _filter.params());
        std::optional<PagingData<T>> page = co_await sendPage(params);
        if (self)
            self->pagingState().isFirstLoad = false;
        co_return page;
    }
    virtual QCoro::Task<std::optional<PagingData<T>>> sendPage(PagingParams params) = 0;

private:
    QString _command;
    WalletRecordFilter _filter;
};

// The header side: chips, period and totals.
class WalletRecordsHeaderLogic : public Controller {
    Q_OBJECT
public:
    void onInit() override;

    // A chip was tapped: the filter's group, new totals, and the list from page 1.
    void setState(const QString& groupId);
    // The period picker's values: a month keeps the range, a range empties the month.
    void setData(const std::optional<PickerDateTime>& month, const std::optional<PickerDateTime>& start,
                 const std::optional<PickerDateTime>& end);
    QCoro::Task<void> loadIncomeTransactionTotal();

    const QList<IDAndName>& chips() const { return _chips; }
    const std::optional<IncomeTransactionTotalModel>& totals() const { return _totals; }
    const WalletRecordFilter& filter() const { return _filter; }
    const QDate& referenceDate() const { return _referenceDate; }
    // The picker offers a custom range on the balance page only.
    virtual bool offersRange() const = 0;

Q_SIGNALS:
    // A totals answer of the current filter was handled, whatever came back.
    void totalsSettled();

protected:
    WalletRecordsHeaderLogic(QString totalsCommand, WalletRecordFilter start, QDate referenceDate);
    // The list controller of the page, or null when the page registered none.
    virtual WalletRecordsListBase* list() const = 0;
    void setChips(QList<IDAndName> chips);

private:
    QString _totalsCommand;
    WalletRecordFilter _filter;
    QDate _referenceDate;
    QList<IDAndName> _chips;
    std::optional<IncomeTransactionTotalModel> _totals;
    quint64 _totalsAsked = 0;
};

} // namespace kavri
