#pragma once
// The factory checkout of one product opened from one product page: size, quantity or lot and
// the price that follows, the shipping address, the channel, the craft option and edge colour,
// and the design a design tool hands back, whose layers are uploaded once each before the order
// (CREATECHOWKORDER) is created and paid through the program's payment flow.
//
// The product page registers it (openFactoryCheckout) under factoryCheckoutTag(product id, the
// page's time tag); the sheet, the design tools and the launchers find it with to(tag). Amounts are Money and
// UnitPrice: the ladder may quote prices below the fen.
#include "kavri_app/framework/core/controller.h"
#include "kavri_app/manager/payment/payment_flow.h"
#include "kavri_app/models/address_model.h"
#include "kavri_app/models/factory_products_details_entity.h"
#include "kavri_app/models/order_create_entity.h"
#include "kavri_app/pages/home/factory/details/design_arguments.h"
#include "kavri_app/utils/event_bus/event_bus_utils.h"
#include "kavri_app/utils/money.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QStringList>
#include <functional>
#include <optional>

namespace kavri {

// The layers a design tool may hand over beside the artwork and the preview. Files are paths
// the checkout reads when it uploads; the bytes are PNG.
struct DesignLayers {
    std::optional<QString> backgroundFile;
    std::optional<QString> dieFile;
    std::optional<QString> whiteInk;
    std::optional<QByteArray> backgroundLine;
    std::optional<QByteArray> dieLine;
    std::optional<QByteArray> lineImage;
    std::optional<QByteArray> whiteImage;
};

// One uploadable layer: what it holds, and the stored address once uploaded.
struct DesignLayerSlot {
    std::optional<QString> file;     // a picked file, read when uploaded
    std::optional<QByteArray> bytes; // a rendered PNG
    std::optional<QString> address;  // the upload's "uri"; forgotten with the layer
    bool present() const { return file.has_value() || bytes.has_value(); }
};

// The nine layers in upload order.
enum class DesignLayer {
    Preview,
    LineImage,
    WhiteImage,
    SourceFile,
    WhiteInk,
    BackgroundFile,
    BackgroundLine,
    DieFile,
    DieLine,
};
inline constexpr int kDesignLayerCount = 9;

struct FactoryCheckoutState {
    std::optional<FactoryProductsDetailsEntity> entity;
    QString quantityMode = QStringLiteral("0"); // "0" per piece by the ladder, "1" fixed lots
    ProductsSpecs spec;
    qint64 quantity = 1;
    qint64 minQuantity = 1;
    UnitPrice unitPrice;
    Money goodsPrice;
    Money shipPrice;
    Money totalPrice;
    // False when the ladder or the shipping price cannot be read: nothing is offered for sale.
    bool priceable = true;
    std::optional<QList<AddressModel>> addressList;
    std::optional<AddressModel> address;
    QString payment = QStringLiteral("wxpay");
    std::optional<OrderCreateEntity> orderCreate;
    bool isCustomizable = false;
    std::optional<Money> balance;
    QString quantityText = QStringLiteral("1"); // what the quantity field shows
    bool isNew = true;                          // no design held
    QString designType = QStringLiteral("0");
    DesignTypeRow design;
    QString backedName;
    QStringList backedRemarks;
    QString edgeCoveringName;
    DesignLayerSlot layers[kDesignLayerCount];

    const DesignLayerSlot& layer(DesignLayer l) const { return layers[int(l)]; }
    DesignLayerSlot& layer(DesignLayer l) { return layers[int(l)]; }
};

class FactoryCheckoutLogic final : public Controller {
    Q_OBJECT
public:
    // The update ids of the address chosen (as the addresses arrive, come back, or the buyer picks
    // one) and of the wallet balance's arrival: each is shown by its own rows, and the quantities
    // and sizes the buyer is choosing in are not built anew for them.
    static inline const QString kAddress = QStringLiteral("address");
    static inline const QString kBalance = QStringLiteral("balance");

    explicit FactoryCheckoutLogic(QString tag);
    ~FactoryCheckoutLogic() override;

    // The checkout registered under that tag, or null.
    static FactoryCheckoutLogic* to(const QString& tag);
    const QString& tag() const { return _tag; }

    void onInit() override;
    void onClose() override;

    const FactoryCheckoutState& state() const { return _state; }
    bool initialised() const { return _initialised; }
    // The action that closes the sheet in its column; none for a window sheet.
    void setClose(std::function<void()> close) { _close = std::move(close); }

    void init(const FactoryProductsDetailsEntity& product);
    void initDesign(const QString& designType);

    // ---- design
    // The 23 keys of designArgumentKeys(), plus the checkout's tag under kCheckoutTagKey.
    QVariantMap designArguments() const;
    // Opens the product's design tool with designArguments(); false (and opens nothing) when no
    // tool serves the type.
    bool toDesign();
    // Takes a finished design; every layer not given is cleared, and every uploaded address is
    // forgotten.
    void setDesign(const QString& sourceFile, const QByteArray& preview, const DesignLayers& layers = {});
    void cleanDesign();
    // Uploads, one after another, the layers that have no address yet ("photo"); false at the
    // first that fails, keeping the addresses made before it.
    QCoro::Task<bool> imageUpload();
    void setCraft(const QString& craft);
    void setCraftAndEdge(const QString& edge, const QString& craft);
    // The asset of the chosen craft option's texture; the route of the design tool.
    QString craft() const;
    QString designUrl() const { return _state.design.designUrl; }

    // ---- quantity and price
    void setSpecs(const ProductsSpecs& spec);
    void setNumSpecs(const NumberPrice& step);
    void getPrice();
    // A typed quantity, taken when editing ends: below the minimum (or empty) becomes the
    // minimum with "数量不能少于<minimum>"; text that is no whole number keeps the quantity.
    void setNum(const QString& text);
    // Plus without bound; minus down to the product's minimum.
    void isAdd(bool add);

    // ---- address, balance, channel
    QCoro::Task<void> getAddress();
    QCoro::Task<void> updateAddress();
    void setAddress(const QString& addressId);
    QCoro::Task<void> getBalance();
    void setPayment(const QString& channel);
    bool walletCoversTotal() const;

    // ---- paying
    // The sheet's pay button: a design first ("请开始设计"), an address, the layers uploaded
    // ("图片上传中..."), then the order and its payment. One at a time, from the upload to the
    // channel's answer.
    QCoro::Task<void> pay();
    bool paying() const { return _paying || _guard.busy(); }
    // The order command's parameters, as sent.
    QVariantMap orderParams() const;
    PaymentOrder paymentOrder(PayChannel channel) const;

    // The WeChat label of this checkout's payments, and its landing routes.
    static QString weChatLabel();
    static QString paySuccessRoute();
    static QString orderDetailRoute(const QString& bookNumber);

Q_SIGNALS:
    // The wallet no longer covers the total at pay time (the quantity grew since it was chosen):
    // no order was made, and the sheet offers the recharge.
    void walletShort();

private:
    void priceFromLadder();
    void leaveFor(const QString& route);
    QCoro::Task<void> checkout();

    QString _tag;
    std::function<void()> _close;
    FactoryCheckoutState _state;
    bool _initialised = false;
    bool _paying = false;
    PaymentGuard _guard;
    EventSubscription _events;
};

} // namespace kavri
