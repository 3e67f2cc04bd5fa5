#pragma once
// The on-screen numeric keypad sheet used for prices, fees, quantities, ages, days and budget
// ranges. It takes at most two decimals, an optional maximum while typing and an optional minimum
// and maximum on confirmation; in its royalty mode it previews what the creator receives after
// the platform's fee.
#include "kavri_app/component/dialogs/dialog_kit.h"

#include <optional>

class QVariantAnimation;

namespace kavri {

enum class KeypadType { normal, royalty, day, interval };

struct KeypadOptions {
    std::optional<QString> initialValue;
    std::optional<double> max;
    std::optional<double> min;
    bool allowDecimal = false;
    KeypadType type = KeypadType::normal;
    QString title;
    std::optional<QString> previewLabel; // "期望稿酬" when absent
    QString hintText;
    std::optional<QString> minMessage;
    bool showAfterFee = false;
    std::function<void(const QString&)> onConfirm;
    std::function<void(const QString& low, const QString& high)> onIntervalConfirm;
    PanelClose onDismiss; // how the sheet closes itself
};

// The blinking bar in the active half of a range.
class CursorWidget final : public QWidget {
    Q_OBJECT
public:
    CursorWidget(int height, QColor color, QWidget* parent = nullptr);
    double opacity() const { return _opacity; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor _color;
    double _opacity = 0;
    QVariantAnimation* _animation;
};

class MyNumericKeypad final : public QWidget {
    Q_OBJECT
public:
    explicit MyNumericKeypad(KeypadOptions options, QWidget* parent = nullptr);

    // A key as the keys hand it on: "0".."9", ".", "c" (AC) or "x" (backspace).
    void pressKey(const QString& key);
    void confirm();
    void dismiss();
    // Shows or hides the keys; hiding makes the single value the active field again.
    void setKeysVisible(bool visible);
    // Makes a range end (1 low, 2 high) the active field and shows the keys.
    void setCurrent(int field);

    QString input() const { return _input; }
    QString low() const { return _low; }
    QString high() const { return _high; }
    bool keysVisible() const { return _keysVisible; }
    int activeField() const { return _activeField; }
    // The preview's value, or empty when the mode shows none.
    QString previewText() const;
    // The preview line's amount as the money rules show typed amounts (" ¥ 95.00", " ¥ 30-100").
    QString previewShown() const;
    // The after-fee value of the single value.
    QString getPrice() const;
    bool canConfirm() const;

protected:
    // The physical keyboard types as the keys do: digits, ".", Backspace (and Delete), Enter.
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void refresh();
    void buildKeys(QWidget* keys);

    KeypadOptions _options;
    QString _input;
    QString _high;
    QString _low;
    bool _keysVisible = true;
    int _activeField = 0;
    OnceGate _gate;

    QLabel* _single = nullptr;
    QLabel* _lowLabel = nullptr;
    QLabel* _highLabel = nullptr;
    CursorWidget* _lowCursor = nullptr;
    CursorWidget* _highCursor = nullptr;
    QLabel* _preview = nullptr;
    DialogTextButton* _confirm = nullptr;
    QWidget* _keys = nullptr;
};

// Shows the keypad in the caller's column (closing through the column) or over its window.
void showNumericKeypad(QWidget* context, KeypadOptions options);

} // namespace kavri
