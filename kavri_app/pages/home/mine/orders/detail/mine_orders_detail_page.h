#pragma once
// The view of the buyer's order detail: the sections the order's state shows, the bottom bar
// with its countdown strips and action row, and the sheets of the app bar and the actions.
#include <QPointer>
#include <QWidget>

class QScrollArea;
class QVBoxLayout;

namespace kavri {

class MineOrdersDetailController;

class MineOrdersDetailPage final : public QWidget {
    Q_OBJECT
public:
    explicit MineOrdersDetailPage(MineOrdersDetailController* controller, QWidget* parent = nullptr);
    MineOrdersDetailController* controller() const { return _c; }

    // The sheets, also for tests.
    void openMore();
    void openRefundChoice();
    void openExchange();
    void openPayment();
    void runAction(int action);

private:
    void rebuild();
    QWidget* buildBody();
    QWidget* buildBar();

    QPointer<MineOrdersDetailController> _c;
    QWidget* _more = nullptr;
    QScrollArea* _scroll = nullptr;
    QVBoxLayout* _column = nullptr;
    QWidget* _bar = nullptr;
};

} // namespace kavri
