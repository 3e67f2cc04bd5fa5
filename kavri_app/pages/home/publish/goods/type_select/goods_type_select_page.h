#pragma once
// "/publish/goods_type": the first step of a new goods item. The seller says what kind of goods
// it is and how it is traded; the delivery follows from the kind, and "下一步" opens the goods
// form with the three choices. While goods publishing is off for a holiday every tap only says so.
#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace kavri {

// The page's choices, each empty until made.
struct GoodsTypeChoice {
    QString goodsType;       // "0" physical, "1" virtual
    QString transactionType; // "1" made to order, "0" finished works
    QString shopType;        // "0" courier, "1" online; follows the kind

    // Choosing a kind (again) clears the trade mode.
    void chooseKind(const QString& kind);
    void chooseMode(const QString& mode);
    // The form's route, or nothing with the toast that says what is missing.
    QString nextRoute(QString* missing) const;
};

class GoodsTypeSelectPage final : public QWidget {
    Q_OBJECT
public:
    explicit GoodsTypeSelectPage(QWidget* parent = nullptr);

    const GoodsTypeChoice& choice() const { return _choice; }
    // As the page's taps do them (each first asks whether publishing is off).
    void tapKind(const QString& kind);
    void tapMode(const QString& mode);
    void tapStandards();
    void tapNext();

private:
    bool refusedForHoliday() const;
    void refresh();

    GoodsTypeChoice _choice;
    QVBoxLayout* _body = nullptr;
    QPushButton* _next = nullptr;
};

} // namespace kavri
