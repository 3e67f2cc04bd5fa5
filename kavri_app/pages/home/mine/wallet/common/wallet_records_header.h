#pragma once
// The header of a record list: the filter chips, the period line that opens the period picker
// and the totals ("支出", "收入"), rebuilt whenever its controller signals.
#include <QPointer>
#include <QWidget>

namespace kavri {

class WalletRecordsHeaderLogic;

class WalletRecordsHeaderView final : public QWidget {
    Q_OBJECT
public:
    explicit WalletRecordsHeaderView(WalletRecordsHeaderLogic* logic, QWidget* parent = nullptr);
    void openPeriodPicker();

private:
    void rebuild();

    QPointer<WalletRecordsHeaderLogic> _logic;
    QWidget* _content = nullptr;
};

} // namespace kavri
