#pragma once
// The editor of one reward tier of a crowdfunding campaign: name, description, support amount
// (5 up to the smaller of the goal and 5000), expected ship date (not before a given day), stock,
// ship method and one picture. Its button checks the fields in a fixed order and hands a
// TierModel to the caller, then closes the sheet or page it stands in. It stores nothing; the
// campaign wizard and the page that adds a tier to a running campaign both show it.
#include "kavri_app/component/widgets/emoji_plain_edit.h"
#include "kavri_app/models/tier_model.h"
#include "kavri_app/utils/money.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kavri {

// The fields as the editor holds them, without widgets.
struct TierFormState {
    QString name;
    QString description;
    QString amount;   // whole yuan
    QString shipTime; // "yyyy-MM-dd"
    QString shipType = QStringLiteral("1");
    QString image; // stored path
    QString stock; // empty: no limit
    QString id;    // empty for a new tier

    // A tier being edited: a stock of "-1" or "0" shows as no limit (empty).
    static TierFormState from(const TierModel& tier);
    // The first failing check's message, in the editor's order; empty when all pass.
    QString refusal() const;
    TierModel toTier() const;
};

// The most a tier may ask: the goal, but never above 5000 yuan nor below 0 (in fen, as the goal).
Money tierAmountCap(Money goal);

class TierView final : public QWidget {
    Q_OBJECT
public:
    using Confirm = std::function<void(const TierModel&)>;
    // `close` closes what holds the editor once it handed its tier over.
    TierView(QString buttonLabel, Confirm onConfirm, std::optional<TierModel> tier, QDate earliestShip,
             Money goal, std::function<void()> close, QWidget* parent = nullptr);

    const TierFormState& state() const { return _state; }
    QLineEdit* nameField() const { return _name; }
    QPlainTextEdit* descriptionField() const { return _description; }
    QPushButton* submitButton() const { return _submit; }
    Money amountCap() const { return tierAmountCap(_goal); }
    QDate earliestShip() const { return _earliest; }

    void setAmount(const QString& amount);
    void setStartTime(const QString& shipTime);
    void setStockNum(const QString& stock);
    void setShipType(const QString& type);
    // The button: checks, then hands over and closes.
    void submit();
    // Picks one picture and stores it; with `isEdit` the old one is cleared first.
    QCoro::Task<void> pickImageUpload(bool isEdit = false);

    void openAmountKeypad();
    void openStockKeypad();
    void openShipDatePicker();

private:
    void refresh();
    static QCoro::Task<void> uploadTierPicture(QPointer<TierView> self, QString path);

    QString _buttonLabel;
    Confirm _onConfirm;
    std::function<void()> _close;
    QDate _earliest;
    Money _goal;
    TierFormState _state;
    QLineEdit* _name;
    QLabel* _nameCount;
    EmojiPlainEdit* _description;
    QLabel* _descriptionCount;
    QLabel* _amount;
    QLabel* _shipTime;
    QLabel* _stock;
    QPushButton* _online;
    QPushButton* _courier;
    QWidget* _imageBox;
    QPushButton* _submit;
    bool _uploading = false;
    bool _handedOver = false;
};

} // namespace kavri
