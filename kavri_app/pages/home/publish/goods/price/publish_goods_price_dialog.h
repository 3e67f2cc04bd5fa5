#pragma once
// The price sheet of the goods pages: a price typed on its own keypad, with the list price buyers
// see and the seller's income after the platform's fee shown while typing. It keeps nothing: the
// confirmed text goes back to the opener.
#include "kavri_app/framework/ui/panel_scope.h"
#include "kavri_app/utils/money.h"

#include <QWidget>
#include <functional>

class QLabel;

namespace kavri {

struct GoodsPriceOptions {
    int feePercent = 5; // the fee as a whole percent of the list price
    QString feeType;    // "1" the buyer bears the fee (on top), anything else the seller
    Money initialPrice; // 0: none
    Money minPrice;     // the least price "确定" takes
    bool allowDecimal = true;
    std::function<void(const QString&)> onConfirm;
};

class PublishGoodsPriceDialog final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeightWithKeys = 541;
    static constexpr int kHeightWithoutKeys = 289;

    PublishGoodsPriceDialog(GoodsPriceOptions options, PanelClose close, QWidget* parent = nullptr);

    // A key as the keypad hands it: "0".."9", "." or "x" (backspace).
    void setPrice(const QString& key);
    // "确定".
    void confirm();
    void setKeyboardVisible(bool visible);

    const QString& priceText() const { return _priceText; }
    const QString& markPriceText() const { return _markPriceText; }
    const QString& incomeText() const { return _incomeText; }
    bool keyboardVisible() const { return _keyboardVisible; }
    // "请您填写 ¥1.0-30000范围内的价格".
    QString hintText() const;
    QString rateText() const;
    QSize sizeHint() const override;

protected:
    // The keyboard types as the keypad does: digits, ".", Backspace, and Enter for "确定".
    void keyPressEvent(QKeyEvent* event) override;

private:
    void recompute();
    void refresh();
    void explain(bool income);

    GoodsPriceOptions _options;
    PanelClose _close;
    QString _priceText;
    QString _markPriceText;
    QString _incomeText;
    bool _keyboardVisible = true;
    bool _done = false;
    QLabel* _price = nullptr;
    QLabel* _mark = nullptr;
    QLabel* _income = nullptr;
    QWidget* _keys = nullptr;
};

// Opens the sheet over the window of `context`.
void showGoodsPriceDialog(QWidget* context, GoodsPriceOptions options);

} // namespace kavri
