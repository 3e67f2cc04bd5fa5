/*
 * Declares the plan form widget, which shows the state of a CreateCreatorDonationLogic and sends
 * input back to it. The accessors hand out child widgets that belong to the view, so callers must
 * not delete them.
 */
#pragma once
// The screen of "/publish/creatorDonation" ("创建发电方案").
#include "kavri_app/pages/home/publish/creator_donation/create_creator_donation_logic.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace kavri {

class CreateCreatorDonationView final : public QWidget {
    Q_OBJECT
public:
    explicit CreateCreatorDonationView(CreateCreatorDonationLogic* logic, QWidget* parent = nullptr);

    QList<QWidget*> typeChoices() const { return _types; }
    QLineEdit* nameField() const { return _name; }
    QLabel* priceText() const { return _price; }
    QLabel* priceNote() const { return _note; }
    QList<QLineEdit*> rightFields() const { return _rightFields; }
    QLabel* addRightLink() const { return _addRight; }
    QPushButton* saveButton() const { return _save; }
    // The keypad "充电金额" over the price.
    void openPrice();

private:
    void refresh();
    void rebuildRights();
    bool eventFilter(QObject* watched, QEvent* event) override;

    QPointer<CreateCreatorDonationLogic> _logic;
    QList<QWidget*> _types;
    QLineEdit* _name;
    QLabel* _price;
    QLabel* _note;
    QWidget* _rightsCard;
    QVBoxLayout* _rightsColumn;
    // Runs parallel to _rightRows and the logic's rights: index i means the same right in all
    // three.
    QList<QLineEdit*> _rightFields;
    QList<QWidget*> _rightRows;
    QLabel* _addRight;
    QPushButton* _save;
    // Starts at -1, a count no list can have, so the first refresh builds the rows even for zero
    // rights.
    int _shownRights = -1;
};

} // namespace kavri
