#pragma once
// The order flows' two sheets: the chooser of one of the member's saved addresses (the caller
// loads them) and the seller's entry of a courier tracking number. Neither talks to the server.
#include "kavri_app/component/dialogs/dialog_kit.h"
#include "kavri_app/models/address_model.h"

#include <QLineEdit>

namespace kavri {

struct AddressDialogOptions {
    std::optional<QString> selectedId;
    QList<AddressModel> addresses;
    std::function<void(const QString& id)> onSelect;
    std::function<void()> onBeforeNavigate; // closes the sheet before an address page opens
    bool useThemeColours = true;
    bool isReturn = false;
    PanelClose onDismiss; // given inside a column; else closing pops the current route
};

class AddressDialog final : public QWidget {
    Q_OBJECT
public:
    explicit AddressDialog(AddressDialogOptions options, QWidget* parent = nullptr);
    QList<DialogTapRow*> cards() const { return _cards; }
    // Whether a card's check box is marked.
    bool isMarked(int card) const;
    DialogTapRow* header() const { return _header; }
    DialogTextButton* manageButton() const { return _manage; }
    QWidget* emptyView() const { return _empty; }
    QSize sizeHint() const override;

private:
    void closeSheet();
    void openPage(const QString& route);

    AddressDialogOptions _options;
    QList<DialogTapRow*> _cards;
    QList<bool> _marked;
    DialogTapRow* _header;
    DialogTextButton* _manage;
    QWidget* _empty = nullptr;
    OnceGate _gate;
};

// The courier is fixed: the shipping peers read "中通".
class ShipDialog final : public QWidget {
    Q_OBJECT
public:
    ShipDialog(std::function<void(const QString& courier, const QString& trackingNumber)> onConfirm,
               PanelClose close, QWidget* parent = nullptr);
    QLineEdit* field() const { return _field; }
    DialogTextButton* confirmButton() const { return _confirm; }
    QString courier() const { return _courier; }

private:
    std::function<void(const QString&, const QString&)> _onConfirm;
    PanelClose _close;
    QString _courier = QStringLiteral("中通");
    QString _trackingNumber;
    QLineEdit* _field;
    DialogTextButton* _confirm;
    OnceGate _gate;
};

// In the caller's column (closing through it), else over the window.
void showAddressDialog(QWidget* context, AddressDialogOptions options);
void showShipDialog(QWidget* context, std::function<void(const QString&, const QString&)> onConfirm);

} // namespace kavri
