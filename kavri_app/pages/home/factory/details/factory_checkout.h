#pragma once
// The factory checkout sheet: it shows its checkout's state and hands every tap to it. It holds
// nothing itself, so closing and reopening it (also around a visit to a design tool) keeps all
// that was chosen.
#include "kavri_app/framework/ui/panel_scope.h"

#include <QPointer>
#include <QWidget>

class QLineEdit;
class QScrollArea;
class QVBoxLayout;

namespace kavri {

class FactoryCheckoutLogic;
struct FactoryCheckoutState;
struct FactoryProductsDetailsEntity;

class FactoryCheckout final : public QWidget {
    Q_OBJECT
public:
    FactoryCheckout(FactoryCheckoutLogic* logic, PanelClose close, QWidget* parent = nullptr);
    FactoryCheckoutLogic* logic() const { return _logic; }
    QLineEdit* quantityField() const { return _quantity; }
    QSize sizeHint() const override;

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void rebuild();
    void buildHeader(const FactoryProductsDetailsEntity& product);
    void buildProductRow(const FactoryCheckoutState& s, const FactoryProductsDetailsEntity& product);
    void addQuantityControls(QVBoxLayout* side, const FactoryCheckoutState& s);
    void addQuantityChoices(QVBoxLayout* list, const FactoryCheckoutState& s);
    void addSizeChoices(QVBoxLayout* list, const FactoryCheckoutState& s,
                        const FactoryProductsDetailsEntity& product);
    void addShipRow(QVBoxLayout* list, const FactoryProductsDetailsEntity& product);
    void addAddressRow(QVBoxLayout* list, const FactoryCheckoutState& s);
    void addChannelRows(QVBoxLayout* list, const FactoryCheckoutState& s);
    // The address row and the channel rows anew in their own places, the rest of the list as it is.
    void showAddress();
    void showChannels();
    void rebuildPay();
    void closeSheet();
    void chooseWallet();
    void openAddresses();
    void startDesign();

    QPointer<FactoryCheckoutLogic> _logic;
    PanelClose _close;
    QWidget* _header = nullptr;
    QWidget* _product = nullptr;
    QScrollArea* _scroll = nullptr;
    QWidget* _buttons = nullptr;
    QLineEdit* _quantity = nullptr;
    QPointer<QWidget> _addressPlace;
    QPointer<QWidget> _channelPlace;
};

} // namespace kavri
