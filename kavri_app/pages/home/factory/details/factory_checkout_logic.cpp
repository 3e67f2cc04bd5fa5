/*
 * Keeps one checkout's state from product to payment. init() fills the state from the product, the
 * quantity and size setters reprice it from the ladder, and setDesign() stores the layers a design
 * tool returns. pay() then uploads the layers lacking an address and lets checkout() hand the
 * order to the payment flow, so orderParams() must be read after the upload. Address and balance
 * arrive through coroutines that may outlive the controller; they hold a QPointer and test it
 * after waiting. init() must run before the prices or the design mean anything.
 */
#include "kavri_app/pages/home/factory/details/factory_checkout_logic.h"

#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/panel_scope.h"
#include "kavri_app/manager/payment/wallet_balance.h"
#include "kavri_app/models/upload_image_entity.h"
#include "kavri_app/platform/clock.h"
#include "kavri_app/service/api_service_account_settings.h"
#include "kavri_app/service/api_service_home.h"
#include "kavri_app/service/api_service_orders.h"
#include "kavri_app/utils/factory_design_utils.h"
#include "kavri_app/utils/image/background_worker.h"
#include "kavri_app/utils/route_builder.h"
#include "kavri_app/utils/upload/single_picture.h"
#include "kavri_app/utils/value_util.h"

#include <QDebug>
#include <QFile>
#include <QPointer>

namespace kavri {

namespace {

// The first ladder step's count: "10~49" is bought from 10 on in any number, "50" in lots.
// Anything else ("1-9", "≥50", nothing) leaves the product without a price.
struct CheckoutFirstStep {
    // True for a bare count such as "50", where the step's price is for the whole lot; false for a
    // range, priced per piece.
    bool lots = false;
    // The smallest quantity on sale, at least 1 in any step that is returned.
    qint64 minimum = 0;
};

// "50" gives lots with a minimum of 50; "10~49" gives single pieces with a minimum of 10. Neither
// "1-9" nor "≥50" is a number or splits in two at '~', so both give nothing.
std::optional<CheckoutFirstStep> checkoutFirstStep(const QString& text) {
    bool ok = false;
    const qint64 whole = text.toLongLong(&ok, 10);
    // Zero and negative counts are not taken as lots; they go on to the range test and fail there
    // for want of a '~'.
    if (ok && whole > 0)
        return CheckoutFirstStep{true, whole};
    const QStringList range = text.split(QLatin1Char('~'));
    if (range.size() != 2)
        return std::nullopt;
    bool lowOk = false;
    bool highOk = false;
    const qint64 low = range[0].toLongLong(&lowOk, 10);
    // The upper end only has to be a number. Its value is not kept, because priceFromLadder()
    // reads the bounds from the steps' own quantities.
    range[1].toLongLong(&highOk, 10);
    if (!lowOk || !highOk || low < 1)
        return std::nullopt;
    return CheckoutFirstStep{false, low};
}

// Every step of a ladder must have a readable count and price for the ladder to price anything.
bool checkoutLadderReadable(const ProductsSpecs& spec) {
    // all_of is true for an empty list, so init() checks that there are steps before it relies on
    // this answer.
    return std::all_of(spec.steps.cbegin(), spec.steps.cend(),
                       [](const NumberPrice& s) { return s.quantity > 0 && s.priced; });
}

// Tells a layer that was never given (an explicit null) from a text value; orderParams() uses it
// for the optional layers, while the preview, source and white ink fall back to empty text.
QVariant checkoutTextOrNull(const std::optional<QString>& text) {
    return text ? QVariant(*text) : QVariant::fromValue(nullptr);
}

// Gives only the first part of the uploaded file's name, so several layers may share one. The
// switch has no default label, which lets a compiler warn when a new layer is not handled; the
// four line layers leave it for the common name at the end.
QString checkoutLayerName(DesignLayer layer) {
    switch (layer) {
    case DesignLayer::Preview:
        return QStringLiteral("effect");
    case DesignLayer::SourceFile:
    case DesignLayer::BackgroundFile:
    case DesignLayer::DieFile:
        return QStringLiteral("source");
    case DesignLayer::WhiteInk:
        return QStringLiteral("whiteInk");
    case DesignLayer::LineImage:
    case DesignLayer::WhiteImage:
    case DesignLayer::BackgroundLine:
    case DesignLayer::DieLine:
        break;
    }
    return QStringLiteral("lineImage");
}

// The order command under the loading overlay; the payment after it shows its own progress (the
// pay button stays grey until it has ended).
QCoro::Task<std::optional<OrderCreateEntity>> createFactoryOrder(QVariantMap params) {
    // params is taken by value: a coroutine's frame keeps its own copy while it waits, whatever
    // becomes of the caller's map. The overlay is dismissed before the result is looked at, so a
    // failed order does not leave it up.
    feedback().showLoading();
    std::optional<OrderCreateEntity> created = co_await ordersApi().doCreateOrder(params);
    feedback().dismissLoading();
    co_return created;
}

// An unreadable file gives nothing, while an empty file gives an empty array, which still counts
// as data for the upload.
std::optional<QByteArray> checkoutReadFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

// One layer: its bytes (a file is read in the worker), then the "photo" upload; the stored
// address, or nothing when either step failed.
QCoro::Task<std::optional<QString>> uploadCheckoutLayer(std::optional<QString> file,
                                                        std::optional<QByteArray> bytes, QString name) {
    // Bytes win over a file when both are set. The lambda captures copies, so the worker touches
    // neither the controller nor its state, which may change or go away meanwhile.
    auto reading = inWorker([file, bytes]() -> std::optional<QByteArray> {
        if (bytes)
            return bytes;
        return file ? checkoutReadFile(*file) : std::nullopt;
    });
    const std::optional<QByteArray> data = co_await reading;
    if (!data) {
        qWarning().noquote() << "设计图层无法读取:" << file.value_or(QString());
        co_return std::nullopt;
    }
    auto sending = storePicture(*data, name, QStringLiteral("photo"));
    const std::optional<UploadImageEntity> answer = co_await std::move(sending);
    const QString uri = answer ? ValueUtil::orEmpty(answer->uri) : QString();
    // The literal text "null" counts as no address; otherwise it would be stored as the layer's
    // address and sent with the order.
    if (uri.isEmpty() || uri == QLatin1String("null"))
        co_return std::nullopt;
    co_return uri;
}

} // namespace

FactoryCheckoutLogic::FactoryCheckoutLogic(QString tag) : _tag(std::move(tag)) {}

FactoryCheckoutLogic::~FactoryCheckoutLogic() = default;

FactoryCheckoutLogic* FactoryCheckoutLogic::to(const QString& tag) {
    // Registration is tested before find(), so an unknown or empty tag gives null and callers can
    // use the result as a test.
    if (tag.isEmpty() || !di().isRegistered<FactoryCheckoutLogic>(tag))
        return nullptr;
    return di().find<FactoryCheckoutLogic>(tag);
}

void FactoryCheckoutLogic::onInit() {
    // The subscription is kept so that onClose() can end it. A changed address book goes through
    // updateAddress(), which holds on to the buyer's choice, rather than getAddress(), which picks
    // the default again.
    _events = EventBusUtils::instance().on(this, [this](const EventbusEntity& e) {
        if (e.is(EventKind::addressRefresh))
            spawn(updateAddress());
        else if (e.is(EventKind::recharge))
            spawn(getBalance());
    });
    _state.quantityText = QStringLiteral("1");
    // The last known balance is shown until getBalance() answers, and stays if that read fails.
    if (const std::optional<Money> last = lastWalletBalance())
        _state.balance = last;
    spawn(getAddress());
    spawn(getBalance());
}

void FactoryCheckoutLogic::onClose() {
    // The handler captures this, so it must not be called once the controller has closed.
    EventBusUtils::instance().off(_events);
}

// ---- set-up

void FactoryCheckoutLogic::init(const FactoryProductsDetailsEntity& product) {
    _initialised = true;
    _state.entity = product;
    _state.isCustomizable = product.PicPath3 && !product.PicPath3->isEmpty();
    // A missing shipping price means free shipping, while one that cannot be parsed gives nothing.
    // In the second case the amount shown is zero, but priceable turns false, as it does for a
    // negative price, and pay() then refuses.
    const std::optional<Money> shipPrice =
        money::isMissing(product.ShipPrice) ? std::optional<Money>(Money()) : money::parse(product.ShipPrice);
    _state.shipPrice = shipPrice.value_or(Money());
    _state.priceable = shipPrice.has_value() && !shipPrice->isNegative();
    const QString type =
        product.makedes && product.makedes->DesignType && !product.makedes->DesignType->isEmpty()
            ? *product.makedes->DesignType
            : QStringLiteral("0");
    // Must come before the edge test below, which reads the design row that this call loads.
    initDesign(type);
    if (_state.design.isEdge)
        _state.edgeCoveringName = QStringLiteral("宝蓝");
    if (!product.productsSpecs.isEmpty() && !product.productsSpecs.first().steps.isEmpty()) {
        _state.spec = product.productsSpecs.first();
        const NumberPrice& first = _state.spec.steps.first();
        _state.unitPrice = first.unitPrice;
        const std::optional<CheckoutFirstStep> step = checkoutFirstStep(first.quantityText);
        // Both tests are needed: the first step's text decides between lots and pieces, and the
        // whole ladder must be readable because a later quantity may reach any step.
        if (!step || !checkoutLadderReadable(_state.spec)) {
            _state.priceable = false;
        } else if (step->lots) {
            // A lot's price already covers all its pieces, so it is only rounded: a lot of 50
            // priced 30.00 costs 30.00, not 1500.00.
            _state.quantityMode = QStringLiteral("1");
            _state.quantity = first.quantity;
            _state.minQuantity = first.quantity;
            _state.goodsPrice = first.unitPrice.rounded();
        } else {
            // Pieces start at the lower end of the first range: "10~49" at 0.50 each starts with
            // 10 pieces and goods of 5.00.
            _state.quantityMode = QStringLiteral("0");
            _state.minQuantity = step->minimum;
            _state.quantity = step->minimum;
            _state.goodsPrice = first.unitPrice.times(_state.quantity).value_or(Money());
        }
        _state.quantityText = QString::number(_state.quantity);
        _state.totalPrice = _state.goodsPrice.plus(_state.shipPrice).value_or(Money());
    } else {
        _state.priceable = false;
    }
    // The first craft option is preselected, so craft() and the order have a name before the buyer
    // picks one.
    if (product.makedes && product.makedes->BackedRemark && !product.makedes->BackedRemark->isEmpty()) {
        _state.backedRemarks = *product.makedes->BackedRemark;
        _state.backedName = _state.backedRemarks.first();
    }
    update();
}

// The type and its row are set together; designArguments() sends both, so they must not drift
// apart.
void FactoryCheckoutLogic::initDesign(const QString& designType) {
    _state.designType = designType;
    _state.design = designTypeRow(designType);
}

// ---- design

QString FactoryCheckoutLogic::craft() const {
    // The same option name is looked up in a different list for each craft group, so setCraft()
    // need only store the name. Badge film covers also depend on the shape. Plain, like any group
    // without its own case, uses the general list.
    const DesignCraftExtension c(_state.backedName);
    switch (_state.design.craftGroup) {
    case DesignCraftGroup::BadgeFlash:
        return c.badgeFlash();
    case DesignCraftGroup::AcrylicFlash:
        return c.acrylicFlash();
    case DesignCraftGroup::BadgeFilmCover:
        return c.badgeFilmCover(_state.design.shape);
    case DesignCraftGroup::PaperFilmCover:
        return c.paperFilmCover();
    case DesignCraftGroup::StickerFilmCover:
        return c.stickersFilmCoverList();
    case DesignCraftGroup::Plain:
        break;
    }
    return c.craft();
}

// A snapshot of the state at the time of the call: a craft or size chosen afterwards does not
// reach a tool already opened with it.
QVariantMap FactoryCheckoutLogic::designArguments() const {
    const DesignTypeRow& d = _state.design;
    QVariantMap m;
    m.insert(QStringLiteral("designName"), d.designName);
    m.insert(QStringLiteral("shape"), d.shape);
    m.insert(QStringLiteral("workmanship"), d.workmanship);
    m.insert(QStringLiteral("isEdge"), d.isEdge);
    m.insert(QStringLiteral("opacity"), d.opacity);
    m.insert(QStringLiteral("isWhiteInk"), d.isWhiteInk);
    m.insert(QStringLiteral("isMustWhite"), d.isMustWhite);
    m.insert(QStringLiteral("isBase"), d.isBase);
    m.insert(QStringLiteral("isMatt"), d.isMatt);
    m.insert(QStringLiteral("isKnifeLine"), d.isKnifeLine);
    m.insert(QStringLiteral("isBackground"), d.isBackground);
    m.insert(QStringLiteral("isEditStep"), d.isEditStep);
    m.insert(QStringLiteral("isBronzing"), false);
    m.insert(QStringLiteral("isFilmCovering"), d.isFilmCovering);
    m.insert(QStringLiteral("isFlashBottom"), d.isFlashBottom);
    m.insert(QStringLiteral("isNew"), _state.isNew);
    m.insert(QStringLiteral("craft"), craft());
    m.insert(QStringLiteral("edgeCoveringName"), _state.edgeCoveringName);
    m.insert(QStringLiteral("designType"), _state.designType);
    m.insert(QStringLiteral("specs"), _state.spec.specName);
    const std::optional<Makedes> makedes = _state.entity ? _state.entity->makedes : std::nullopt;
    m.insert(QStringLiteral("makedes"), makedes ? QVariant(makedes->toJson()) : QVariant());
    const DesignLayerSlot& preview = _state.layer(DesignLayer::Preview);
    // An earlier design's preview goes along when there is one; after cleanDesign() the value is
    // null.
    m.insert(QStringLiteral("preview"), preview.bytes ? QVariant(*preview.bytes) : QVariant());
    m.insert(QStringLiteral("aspectRatio"), d.aspectRatio);
    m.insert(kCheckoutTagKey, _tag);
    return m;
}

bool FactoryCheckoutLogic::toDesign() {
    const QString url = designUrl();
    if (url == kNoDesignRoute)
        return false;
    const QVariantMap arguments = designArguments();
    // Set before the route opens, so that the arguments are already in place while the page is
    // being built. Both ways carry the same map.
    setPendingDesignArguments(arguments);
    navigation().toNamed(url, arguments);
    return true;
}

void FactoryCheckoutLogic::setDesign(const QString& sourceFile, const QByteArray& preview,
                                     const DesignLayers& layers) {
    // The whole slot is reset, address included. imageUpload() skips a layer that has an address,
    // so a leftover one would send the old picture with the new design.
    for (DesignLayerSlot& slot : _state.layers)
        slot = DesignLayerSlot();
    _state.layer(DesignLayer::Preview).bytes = preview;
    _state.layer(DesignLayer::SourceFile).file = sourceFile;
    _state.layer(DesignLayer::LineImage).bytes = layers.lineImage;
    _state.layer(DesignLayer::WhiteImage).bytes = layers.whiteImage;
    _state.layer(DesignLayer::WhiteInk).file = layers.whiteInk;
    _state.layer(DesignLayer::BackgroundFile).file = layers.backgroundFile;
    _state.layer(DesignLayer::BackgroundLine).bytes = layers.backgroundLine;
    _state.layer(DesignLayer::DieFile).file = layers.dieFile;
    _state.layer(DesignLayer::DieLine).bytes = layers.dieLine;
    // Lets a customizable product past the design check in pay().
    _state.isNew = false;
    update();
}

void FactoryCheckoutLogic::cleanDesign() {
    for (DesignLayerSlot& slot : _state.layers)
        slot = DesignLayerSlot();
    // pay() turns a customizable product away again until setDesign() brings a new design.
    _state.isNew = true;
    update();
}

QCoro::Task<bool> FactoryCheckoutLogic::imageUpload() {
    const QPointer<FactoryCheckoutLogic> self(this);
    // Taken once for the whole run, so all layers uploaded in it carry the same time: at
    // 1700000000000 the preview is named "effect1700000000000.png".
    const QString time = QString::number(clock().nowMs());
    for (int i = 0; i < kDesignLayerCount; ++i) {
        if (!self)
            co_return false;
        // Makes a retry cheap: if the third layer failed, the next pay() skips the two that have
        // addresses and starts at the third. Layers that hold nothing are passed over.
        if (!self->_state.layers[i].present() || self->_state.layers[i].address)
            continue;
        // Copies taken before the wait; they are compared with the slot afterwards to see whether
        // it still holds what was uploaded.
        const std::optional<QString> file = self->_state.layers[i].file;
        const std::optional<QByteArray> bytes = self->_state.layers[i].bytes;
        const QString name = checkoutLayerName(DesignLayer(i)) + time + QStringLiteral(".png");
        auto uploading = uploadCheckoutLayer(file, bytes, name);
        const std::optional<QString> uri = co_await std::move(uploading);
        if (!self || !uri)
            co_return false;
        // A design handed over meanwhile replaced this layer: the address is not its own.
        DesignLayerSlot& now = self->_state.layers[i];
        if (now.file != file || now.bytes != bytes)
            co_return false;
        now.address = uri;
    }
    co_return true;
}

void FactoryCheckoutLogic::setCraft(const QString& craftName) {
    _state.backedName = craftName;
    // The craft does not enter the price, so only the rows under this id are refreshed and no
    // repricing is needed.
    update({QStringLiteral("design")});
}

// Sets both choices under one update, so no listener sees the new edge beside the old craft.
void FactoryCheckoutLogic::setCraftAndEdge(const QString& edge, const QString& craftName) {
    _state.edgeCoveringName = edge;
    _state.backedName = craftName;
    update({QStringLiteral("design")});
}

// ---- quantity and price

void FactoryCheckoutLogic::priceFromLadder() {
    const QList<NumberPrice>& steps = _state.spec.steps;
    if (steps.isEmpty())
        return;
    // A step's quantity is the upper end of its range, and the first one that reaches the wanted
    // quantity wins, so steps must be in rising order. With steps of 49 and 99, 49 pieces take the
    // first price and 50 the second; 500 pass the end and take the last.
    const auto step = std::find_if(steps.cbegin(), steps.cend(),
                                   [this](const NumberPrice& s) { return s.quantity >= _state.quantity; });
    _state.unitPrice = step == steps.cend() ? steps.last().unitPrice : step->unitPrice;
    // The unit price is multiplied before it becomes Money, since it may be finer than the fen: 10
    // pieces at 0.126 cost 1.26, while rounding to 0.13 first would give 1.30.
    _state.goodsPrice = _state.unitPrice.times(_state.quantity).value_or(Money());
    _state.totalPrice = _state.goodsPrice.plus(_state.shipPrice).value_or(Money());
}

void FactoryCheckoutLogic::getPrice() {
    if (_state.spec.steps.isEmpty())
        return;
    priceFromLadder();
    update();
}

void FactoryCheckoutLogic::setNumSpecs(const NumberPrice& step) {
    _state.quantity = step.quantity;
    _state.quantityText = QString::number(step.quantity);
    _state.unitPrice = step.unitPrice;
    _state.goodsPrice = step.unitPrice.rounded();
    _state.totalPrice = _state.goodsPrice.plus(_state.shipPrice).value_or(Money());
    update();
}

void FactoryCheckoutLogic::setSpecs(const ProductsSpecs& spec) {
    _state.spec = spec;
    // The former amounts stay in the state, but with priceable false pay() returns at once, so
    // they cannot be charged.
    if (!checkoutLadderReadable(spec)) {
        _state.priceable = false;
        update();
        return;
    }
    // Per piece, the quantity is kept and only priced anew from the new size's ladder.
    if (_state.quantityMode == QLatin1String("0")) {
        getPrice();
        return;
    }
    // A lot is matched by its exact count: a held lot of 50 takes the new size's price for 50.
    for (const NumberPrice& step : spec.steps)
        if (step.quantity == _state.quantity) {
            setNumSpecs(step);
            return;
        }
    update();
}

void FactoryCheckoutLogic::isAdd(bool add) {
    if (add) {
        ++_state.quantity;
    } else {
        // At the minimum the call changes nothing and refreshes nothing.
        if (_state.quantity <= _state.minQuantity)
            return;
        --_state.quantity;
    }
    _state.quantityText = QString::number(_state.quantity);
    getPrice();
    // getPrice() returns without a refresh when the ladder is empty; this one still shows the new
    // quantity.
    update();
}

void FactoryCheckoutLogic::setNum(const QString& text) {
    const QString typed = text.trimmed();
    bool ok = false;
    const qint64 n = typed.toLongLong(&ok, 10);
    // With a minimum of 10, "5" and empty text become 10 with the toast, and "12" is taken as it
    // is. Text such as "abc", or a number too large for 64 bits, leaves ok false and matches
    // neither branch, so the quantity stands.
    if (typed.isEmpty() || (ok && n < _state.minQuantity)) {
        feedback().toast(QStringLiteral("数量不能少于") + QString::number(_state.minQuantity));
        _state.quantity = _state.minQuantity;
    } else if (ok) {
        _state.quantity = n;
    }
    // Written back in every case, so the field drops text that was refused.
    _state.quantityText = QString::number(_state.quantity);
    getPrice();
    update();
}

// ---- address, balance, channel

QCoro::Task<void> FactoryCheckoutLogic::getAddress() {
    const QPointer<FactoryCheckoutLogic> self(this);
    std::optional<QList<AddressModel>> list = co_await accountSettingsApi().getShippingAddress();
    if (!self)
        co_return;
    // No answer leaves the held list alone, while an empty list is stored without choosing an
    // address. The entry marked "1" as default is chosen, or the first when none is marked.
    if (list) {
        self->_state.addressList = list;
        if (!list->isEmpty()) {
            const auto chosen = std::find_if(list->cbegin(), list->cend(), [](const AddressModel& a) {
                return a.IsDefault && *a.IsDefault == QLatin1String("1");
            });
            self->_state.address = chosen == list->cend() ? list->first() : *chosen;
        }
    }
    self->update({kAddress});
}

QCoro::Task<void> FactoryCheckoutLogic::updateAddress() {
    const QPointer<FactoryCheckoutLogic> self(this);
    std::optional<QList<AddressModel>> list = co_await accountSettingsApi().getShippingAddress();
    if (!self || !list || list->isEmpty())
        co_return;
    // Nothing is awaited from here on, so a reference into the controller's state stays valid to
    // the end.
    FactoryCheckoutState& s = self->_state;
    // Read before the list is replaced in the next step; afterwards it would describe the new
    // list.
    const bool hadList = s.addressList.has_value() && !s.addressList->isEmpty();
    s.addressList = list;
    if (!hadList || !s.address) {
        s.address = list->first();
        self->update({kAddress});
        co_return;
    }
    // The chosen address is a copy, so it is found again by its id. If it was edited, the new
    // version replaces it; if it is gone from the list, the first entry takes its place.
    const QString held = ValueUtil::orEmpty(s.address->AId);
    const auto same = std::find_if(list->cbegin(), list->cend(), [&held](const AddressModel& a) {
        return ValueUtil::orEmpty(a.AId) == held;
    });
    if (same != list->cend() && *same == *s.address) {
        self->update({kAddress});
        co_return;
    }
    s.address = same == list->cend() ? list->first() : *same;
    self->update({kAddress});
}

void FactoryCheckoutLogic::setAddress(const QString& addressId) {
    if (!_state.addressList)
        return;
    // An id that is not in the list leaves the choice as it was. as_const keeps the loop from
    // detaching the shared list.
    for (const AddressModel& a : std::as_const(*_state.addressList))
        if (ValueUtil::orEmpty(a.AId) == addressId) {
            _state.address = a;
            update({kAddress});
            return;
        }
}

QCoro::Task<void> FactoryCheckoutLogic::getBalance() {
    const QPointer<FactoryCheckoutLogic> self(this);
    const std::optional<Money> read = co_await readWalletBalance();
    // A failed read keeps the balance already shown instead of blanking it.
    if (self && read) {
        self->_state.balance = read;
        self->update({kBalance});
    }
}

void FactoryCheckoutLogic::setPayment(const QString& channel) {
    if (channel == _state.payment)
        return;
    _state.payment = channel;
    update();
}

bool FactoryCheckoutLogic::walletCoversTotal() const {
    // An unknown balance counts as not enough; a balance equal to the total is enough.
    return _state.balance && *_state.balance >= _state.totalPrice;
}

// ---- paying

QString FactoryCheckoutLogic::weChatLabel() {
    return QStringLiteral("工坊商品订单");
}

QString FactoryCheckoutLogic::paySuccessRoute() {
    return QStringLiteral("/factory/details/pay_successPage");
}

QString FactoryCheckoutLogic::orderDetailRoute(const QString& bookNumber) {
    return routeText(
        QStringLiteral("/mine/orders/detail"),
        {{QStringLiteral("id"), bookNumber}, {QStringLiteral("from"), QStringLiteral("confirm")}});
}

// Layers enter only by their stored addresses, so one not yet uploaded looks the same as one not
// given; pay() therefore uploads first. No amount is among the parameters.
QVariantMap FactoryCheckoutLogic::orderParams() const {
    const FactoryCheckoutState& s = _state;
    const auto address = [&s](DesignLayer l) { return s.layer(l).address; };
    QVariantMap p;
    p.insert(QStringLiteral("gid"), s.entity ? ValueUtil::orEmpty(s.entity->id) : QString());
    p.insert(QStringLiteral("quantity"), s.quantity);
    p.insert(QStringLiteral("addrId"), s.address ? ValueUtil::orEmpty(s.address->AId) : QString());
    p.insert(QStringLiteral("payment"), s.payment);
    p.insert(QStringLiteral("remark"), QString());
    p.insert(QStringLiteral("specName"), s.spec.specName);
    p.insert(QStringLiteral("effectImage"), address(DesignLayer::Preview).value_or(QString()));
    p.insert(QStringLiteral("sourceImage"), address(DesignLayer::SourceFile).value_or(QString()));
    p.insert(QStringLiteral("whiteUpImage"), address(DesignLayer::WhiteInk).value_or(QString()));
    p.insert(QStringLiteral("bronUpImage"), QString());
    p.insert(QStringLiteral("backedName"), s.backedName);
    p.insert(QStringLiteral("dashedUpImage"), checkoutTextOrNull(address(DesignLayer::LineImage)));
    p.insert(QStringLiteral("whiteUpImage2"), checkoutTextOrNull(address(DesignLayer::WhiteImage)));
    p.insert(QStringLiteral("borderName"), s.edgeCoveringName);
    p.insert(QStringLiteral("backgroundImage"), checkoutTextOrNull(address(DesignLayer::BackgroundFile)));
    p.insert(QStringLiteral("dieImage"), checkoutTextOrNull(address(DesignLayer::DieFile)));
    p.insert(QStringLiteral("backgroundImage2"), checkoutTextOrNull(address(DesignLayer::BackgroundLine)));
    p.insert(QStringLiteral("dieImage2"), checkoutTextOrNull(address(DesignLayer::DieLine)));
    return p;
}

PaymentOrder FactoryCheckoutLogic::paymentOrder(PayChannel channel) const {
    // Taken now and captured by copy, as is the title, so the callbacks need no live controller
    // and later changes to the state do not alter this order.
    const QVariantMap params = orderParams();
    const std::optional<QString> title = _state.entity ? _state.entity->Title : std::nullopt;
    PaymentOrder order;
    order.label = weChatLabel();
    order.channel = channel;
    order.create = [params] { return createFactoryOrder(params); };
    order.name = [title](const OrderCreateEntity& o) {
        // A product without a title is named by the fixed text followed by the order's book
        // number, or by the text alone when there is no number.
        if (!money::isMissing(title))
            return *title;
        return QString(QStringLiteral("墨舟工坊商品") + o.BookNumber.value_or(QString()));
    };
    // Any zero ("0", "0.0", "0.00") is refused, not only the forms the server usually writes.
    order.badTotalText = QStringLiteral("商品价格不符合规格");
    // The expected total and the balance are given for the wallet only; other channels leave both
    // at their defaults.
    if (channel == PayChannel::Wallet) {
        order.expectedTotal = _state.totalPrice;
        order.walletBalance = _state.balance;
    }
    order.orderRoute = [](const QString&) { return paySuccessRoute(); };
    return order;
}

void FactoryCheckoutLogic::leaveFor(const QString& route) {
    // _close may be empty, as it is for a sheet over the window.
    closePanelOverlayThenGo(_close, route);
}

QCoro::Task<void> FactoryCheckoutLogic::pay() {
    // paying() covers both this method's own flag and a busy payment guard, so a second press is
    // ignored during the upload as well as during the payment.
    if (paying() || !_state.priceable)
        co_return;
    if (_state.isCustomizable && _state.isNew) {
        feedback().toast(QStringLiteral("请开始设计"));
        co_return;
    }
    if (!_state.address) {
        feedback().toast(QStringLiteral("请输入快递地址"));
        co_return;
    }
    const QPointer<FactoryCheckoutLogic> self(this);
    // Set before the first co_await; a press that arrives while the upload waits must already find
    // it true.
    _paying = true;
    update({QStringLiteral("pay")});
    if (_state.isCustomizable) {
        feedback().showLoading(QStringLiteral("图片上传中..."));
        const bool uploaded = co_await imageUpload();
        // Dismissed before the controller is tested: the overlay is not the controller's own and
        // has to go even if the sheet's controller is gone.
        feedback().dismissLoading();
        if (!self)
            co_return;
        if (!uploaded) {
            // This early exit skips the reset at the end, so the flag is cleared here; otherwise
            // the button would stay blocked and no retry would be possible.
            self->_paying = false;
            feedback().toast(QStringLiteral("图片上传失败请重试"));
            self->update({QStringLiteral("pay")});
            co_return;
        }
    }
    co_await checkout();
    if (self) {
        self->_paying = false;
        self->update({QStringLiteral("pay")});
    }
}

QCoro::Task<void> FactoryCheckoutLogic::checkout() {
    // An unrecognised channel ends here, before any order is created; pay() then frees the button.
    const std::optional<PayChannel> channel = payChannelOf(_state.payment);
    if (!channel)
        co_return;
    const QPointer<FactoryCheckoutLogic> self(this);
    PaymentOwner owner;
    owner.context = this;
    owner.guard = _guard;
    // The flow may ask to leave after this controller is gone. There is then no sheet to close, so
    // the route is opened directly.
    owner.leave = [self](const QString& route) {
        if (self)
            self->leaveFor(route);
        else
            navigation().toNamed(route);
    };
    // The order is put together here, after pay() has finished the upload, so it holds the layers'
    // new addresses.
    QCoro::Task<PaymentOutcome> paying = PaymentFlow::pay(owner, paymentOrder(*channel));
    const PaymentOutcome outcome = co_await std::move(paying);
    if (!self)
        co_return;
    // Kept whatever the ending, since an order may exist although its payment did not succeed.
    if (outcome.order)
        self->_state.orderCreate = outcome.order;
    switch (outcome.end) {
    case PaymentEnd::WalletShort:
        Q_EMIT self->walletShort();
        break;
    case PaymentEnd::Paid:
        // Prefers the last known wallet balance and keeps the present one when there is none. No
        // page is opened here; the landing route was handed over in orderRoute.
        self->_state.balance = lastWalletBalance() ? lastWalletBalance() : self->_state.balance;
        break;
    // An empty book number means there is no order to show, so the sheet stays where it is.
    case PaymentEnd::Failed:
    case PaymentEnd::Cancelled:
    case PaymentEnd::Unconfirmed:
        // A started payment that did not go through leaves the unpaid order to be seen.
        if (!outcome.late && !outcome.bookNumber().isEmpty())
            self->leaveFor(orderDetailRoute(outcome.bookNumber()));
        break;
    default:
        break;
    }
}

} // namespace kavri

#include "moc_factory_checkout_logic.cpp"
