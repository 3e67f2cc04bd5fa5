/*
 * Covers the way from the address menu through the shipping or return list to the editor. List and
 * editor each have a controller made from the route, which gives the kind of address, the id and
 * the origin; the origin picks the colours. Pages follow their controller and redraw on update().
 * After a save or a deletion the editor sends an addressRefresh event and closes, and an open list
 * controller answers that event by loading again. Requests are coroutines, so each checks through
 * a guarded pointer that its controller still exists before it goes on.
 */
#include "kavri_app/pages/settings/address/address_pages.h"
#include "kavri_app/component/util/layout_util.h"
#include "kavri_app/component/widgets/emoji_glyphs.h"

#include "kavri_app/component/dialogs/dialog_kit.h"
#include "kavri_app/component/util/character_limit.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/block_widgets.h"
#include "kavri_app/component/widgets/long_text.h"
#include "kavri_app/component/widgets/placeholder_views.h"
#include "kavri_app/component/widgets/small_controls.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/framework/ui/panel_pickers.h"
#include "kavri_app/framework/ui/panel_scope.h"
#include "kavri_app/pages/settings/common/settings_widgets.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/service/api_service_account_settings.h"
#include "kavri_app/theme/settings_style.h"
#include "kavri_app/utils/route_builder.h"
#include "kavri_app/utils/value_util.h"

#include <QDebug>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QVBoxLayout>
#include <memory>

namespace kavri {

namespace {

// The menu page has no controller. The other two are given a factory, because their controllers
// take their parameters from the route.
const PageRegistered kSettingsAddressPage = registerPage<SettingsAddress>(PageName::SettingsAddress);
const PageRegistered kAddressListPage = registerPage<AddressListPage, AddressListController>(
    PageName::AddressListPage, BindingName::AddressListBinding, &AddressListController::fromRoute);
const PageRegistered kAddressAddPage = registerPage<AddressAddPage, AddressAddController>(
    PageName::AddressAddPage, BindingName::AddressAddBinding, &AddressAddController::fromRoute);

// These two words end the editor's path, and the editor compares its type with them, so both sides
// have to use the same spelling.
const QString kReturnWord = QStringLiteral("return");
const QString kShippingWord = QStringLiteral("shipping");

// The colours of an address page: the theme's, or the factory's fixed light ones.
struct AddressPalette {
    // The palettes below are filled by position, so a change of this order has to be made in both
    // return statements too.
    QColor page, card, ink, hint;
};

AddressPalette addressPalette(bool themed) {
    if (themed)
        return {settings_style::page(), settings_style::card(), settings_style::ink(),
                settings_style::muted()};
    return {settings_style::factoryPage, settings_style::factoryCard, settings_style::factoryInk,
            settings_style::factoryHint};
}

// The bottom bar's red button, its top corners rounded.
QPushButton* addressBarButton(const QString& text, QWidget* parent) {
    auto* b = settings_ui::filledButton(text, settings_style::primary, settings_style::bottomBarHeight, 10,
                                        16, settings_style::onAccent, parent);
    // The rules are appended to the button's existing style sheet, so its colours and size remain.
    // Coming later, the zero radii win over the general one for the two bottom corners.
    b->setStyleSheet(b->styleSheet() + QStringLiteral("QPushButton{border-bottom-left-radius:0px;"
                                                      "border-bottom-right-radius:0px;}"));
    return b;
}

// The field has no border or background of its own, so the card behind it shows through; only the
// text colour comes from the palette.
QLineEdit* addressField(const QString& hint, int limit, const AddressPalette& colours, QWidget* parent) {
    auto* f = new QLineEdit(parent);
    f->setPlaceholderText(hint);
    limitCharacters(f, limit);
    f->setFixedHeight(40);
    f->setFont(pixelFont(14));
    f->setStyleSheet(
        QStringLiteral("QLineEdit{border:none;background:transparent;color:%1;}").arg(colours.ink.name()));
    return f;
}

} // namespace

// Only the exact word "factory" turns the theme off. An empty origin, as on the routes opened from
// the menu below, gives the themed colours.
bool addressPagesThemed(const QString& fromType) {
    return fromType != QLatin1String("factory");
}

// ---- the management page ----------------------------------------------------------------------

SettingsAddress::SettingsAddress(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("settingsAddress"));
    setAutoFillBackground(true);
    fillBackground(this, settings_style::page());
    QVBoxLayout* l = blocks::columnOf(this);
    l->addWidget(new TitleBar(QStringLiteral("地址管理"), this));
    l->addSpacing(settings_style::groupGap);
    auto* card = new blocks::Card(QColor(), this, 0);
    QVBoxLayout* cl = blocks::columnOf(card);
    cl->addWidget(settings_ui::entryRow(
        QStringLiteral("收货地址"),
        [] { navigation().toNamed(QStringLiteral("/settings/address/list/shipping")); }, card));
    cl->addWidget(settings_ui::entryRow(
        QStringLiteral("退货地址"),
        [] { navigation().toNamed(QStringLiteral("/settings/address/list/return")); }, card));
    l->addWidget(card);
    l->addStretch(1);
}

// ---- the list ------------------------------------------------------------------------------------

AddressListController::AddressListController(const RouteInfo& route)
    : _type(routeParameter(route, QStringLiteral("type"))),
      _fromType(routeParameter(route, QStringLiteral("fromType"))), _themed(addressPagesThemed(_fromType)) {}

// Matches the factory form the page registration expects; the caller owns the controller.
std::unique_ptr<AddressListController> AddressListController::fromRoute(const RouteInfo& route) {
    return std::make_unique<AddressListController>(route);
}

void AddressListController::onInit() {
    Controller::onInit();
    qDebug().noquote() << QString(QStringLiteral("===============type:") + _type +
                                  QStringLiteral("==================="));
    // The page's constructor reads this word once for its title and button, so it has to be
    // settled before the page is built.
    if (returns())
        _word = QStringLiteral("退货");
    spawn(pullData());
    // The editor sends this event after a change, which is how a list that stayed open beneath it
    // gets the new data. Other kinds of event are ignored.
    _subscription = EventBusUtils::instance().on(this, [this](const EventbusEntity& e) {
        if (e.is(EventKind::addressRefresh))
            spawn(pullData());
    });
}

// The subscription is given up before the base class closes, so no refresh event starts a load on
// a controller that is closing.
void AddressListController::onClose() {
    EventBusUtils::instance().off(_subscription);
    Controller::onClose();
}

QCoro::Task<void> AddressListController::pullData() {
    const QPointer<AddressListController> self(this);
    // Each load takes the next number and compares it after the wait. If load 1 is still out when
    // an event starts load 2, the count is 2, so the answer to load 1 is dropped whichever of them
    // arrives first.
    const int load = ++_loads;
    std::optional<QList<AddressModel>> answer;
    if (returns())
        answer = co_await accountSettingsApi().getReturnAddress();
    else
        answer = co_await accountSettingsApi().getShippingAddress();
    // A later load (an event while this one was out) has the newer list.
    if (!self || load != self->_loads)
        co_return;
    // The answer is stored as it came, possibly without a value; the page treats that the same as
    // an empty list.
    self->_addresses = std::move(answer);
    self->update();
}

// Passes the address's id under the name the editor reads it by. The origin goes along, so that an
// editor opened from a factory list keeps the fixed colours.
QString AddressListController::editRoute(const AddressModel& address) const {
    return routeText(
        QString(QStringLiteral("/settings/address/add/") + (returns() ? kReturnWord : kShippingWord)),
        {{QStringLiteral("id"), address.AId.value_or(QString())}, {QStringLiteral("fromType"), _fromType}});
}

// Carries no id, and that is how the editor comes to start with an empty form. From a return list
// the path is "/settings/address/add/return", with the origin as its parameter.
QString AddressListController::addRoute() const {
    return routeText(
        QString(QStringLiteral("/settings/address/add/") + (returns() ? kReturnWord : kShippingWord)),
        {{QStringLiteral("fromType"), _fromType}});
}

AddressListPage::AddressListPage(AddressListController* controller, QWidget* parent)
    : QWidget(parent), _c(controller) {
    setObjectName(QStringLiteral("addressListPage"));
    // A page built without a controller falls back to the themed colours.
    const AddressPalette colours = addressPalette(!_c || _c->themed());
    setAutoFillBackground(true);
    fillBackground(this, colours.page);
    QVBoxLayout* l = blocks::columnOf(this);
    const QString word = _c ? _c->word() : QStringLiteral("收货");
    l->addWidget(new TitleBar(QString(QStringLiteral("我的") + word + QStringLiteral("地址")), this));
    auto* content = new QWidget;
    // Kept because rebuild() refills this widget's layout, while the title bar and the add button
    // around it stay.
    _body = content;
    blocks::columnOf(content, 10, QMargins(12, 10, 12, 10));
    l->addWidget(settings_ui::scrollColumn(content, this), 1);
    QPushButton* add =
        addressBarButton(QString(QStringLiteral("添加") + word + QStringLiteral("地址")), this);
    add->setObjectName(QStringLiteral("addAddressButton"));
    // The click handler asks the guarded pointer first, so a press after the controller has gone
    // does nothing.
    const QPointer<AddressListController> c = _c;
    connect(add, &QPushButton::clicked, this, [c] {
        if (c)
            navigation().toNamed(c->addRoute());
    });
    l->addWidget(add);
    // Each plain update() of the controller leads to a complete rebuild of the body.
    if (_c)
        follow(_c, this, [this] { rebuild(); });
}

void AddressListPage::rebuild() {
    if (!_c)
        return;
    QLayout* layout = _body->layout();
    // The old cards, or the empty view, and the closing stretch go first; otherwise every update
    // would add a second set below them.
    clearLayout(layout);
    const AddressPalette colours = addressPalette(_c->themed());
    const auto& list = _c->addresses();
    if (!list || list->isEmpty()) {
        EmptyViewOptions o;
        o.title = QString(QStringLiteral("还没有") + _c->word() + QStringLiteral("地址，添加一个wo~"));
        // Only the factory pages set these two colours; on a themed page the view keeps its own
        // defaults.
        if (!_c->themed()) {
            o.backgroundColor = colours.page;
            o.titleColor = colours.hint;
        }
        auto* empty = new EmptyView(o, _body);
        empty->setObjectName(QStringLiteral("addressEmpty"));
        layout->addWidget(empty);
        // The cast holds because the constructor gave the body a column layout, and addStretch()
        // is not part of the general layout class. The stretch keeps the content at the top.
        static_cast<QVBoxLayout*>(layout)->addStretch(1);
        return;
    }
    for (const AddressModel& a : *list)
        layout->addWidget(addressCard(a, _body));
    static_cast<QVBoxLayout*>(layout)->addStretch(1);
}

// Reads the controller without a check, so it may be called only while there is one; rebuild() has
// made sure of that.
QWidget* AddressListPage::addressCard(const AddressModel& address, QWidget* parent) {
    const AddressPalette colours = addressPalette(_c->themed());
    auto* card = new blocks::Card(colours.card, parent, settings_style::cardRadius);
    card->setObjectName(QStringLiteral("addressCard"));
    QHBoxLayout* row = blocks::rowOf(card, 10, QMargins(14, 12, 14, 12));
    auto* texts = new QWidget(card);
    QVBoxLayout* tl = blocks::columnOf(texts, 6);
    auto* head = new QWidget(texts);
    QHBoxLayout* hl = blocks::rowOf(head, 10);
    QLabel* name = textLabel(ValueUtil::orEmpty(address.FirstName), 15, colours.ink, true, head);
    name->setObjectName(QStringLiteral("addressName"));
    name->setMaximumWidth(180);
    // The text is shortened to the same 180 that limits the label, so a long name ends in an
    // ellipsis instead of being cut off and leaves room for the phone number.
    name->setText(
        emoji::elidedText(QFontMetrics(name->font()), name->font(), name->text(), Qt::ElideRight, 180));
    hl->addWidget(name);
    QLabel* phone = textLabel(ValueUtil::orEmpty(address.Phone), 15, colours.ink, true, head);
    phone->setObjectName(QStringLiteral("addressPhone"));
    hl->addWidget(phone);
    hl->addStretch(1);
    tl->addWidget(head);
    // The parts run from the largest region to the street and are joined by two spaces, as in "浙江省
    // 杭州市  西湖区  文三路1号".
    const QStringList parts{ValueUtil::orEmpty(address.Province), ValueUtil::orEmpty(address.City),
                            ValueUtil::orEmpty(address.Area), ValueUtil::orEmpty(address.AddressLine1)};
    // Four lines' worth of region and street, wrapped: laid out once per width, and drawn as typed.
    auto* line = new LongText(parts.join(QStringLiteral("  ")), texts);
    line->setObjectName(QStringLiteral("addressLine"));
    line->setFont(pixelFont(13));
    // The palette is copied, changed and set back, because a widget hands out its own palette only
    // for reading.
    QPalette ink = line->palette();
    ink.setColor(QPalette::WindowText, _c->themed() ? settings_style::secondary() : colours.hint);
    line->setPalette(ink);
    tl->addWidget(line);
    row->addWidget(texts, 1);
    auto* edit = new DialogTextButton(QStringLiteral("编辑"), colours.ink, pixelFont(12), card);
    edit->setObjectName(QStringLiteral("editAddressButton"));
    edit->setOutline(settings_style::storageOutline, 12);
    edit->setFixedSize(52, 26);
    edit->setCursor(Qt::PointingHandCursor);
    const QPointer<AddressListController> c = _c;
    // The button keeps a copy of the address, since the controller's list may be replaced while
    // the card is still there. The connection ends with the card, so a rebuild leaves no old
    // handlers behind.
    const AddressModel target = address;
    connect(edit, &QAbstractButton::clicked, card, [c, target] {
        if (c)
            navigation().toNamed(c->editRoute(target));
    });
    row->addWidget(edit, 0, Qt::AlignVCenter);
    return card;
}

// ---- the editor ----------------------------------------------------------------------------------

AddressAddController::AddressAddController(const RouteInfo& route)
    : _type(routeParameter(route, QStringLiteral("type"))),
      _fromType(routeParameter(route, QStringLiteral("fromType"))), _themed(addressPagesThemed(_fromType)),
      _id(routeParameter(route, QStringLiteral("id"))) {
    // A route without a type counts as a shipping address, so the title and the type sent on
    // saving agree.
    if (_type.isEmpty())
        _type = kShippingWord;
}

std::unique_ptr<AddressAddController> AddressAddController::fromRoute(const RouteInfo& route) {
    return std::make_unique<AddressAddController>(route);
}

void AddressAddController::onInit() {
    Controller::onInit();
    _title = _type == kReturnWord ? QStringLiteral("退货地址") : QStringLiteral("收货地址");
    // The page starts out as one for adding; pullData() changes the word to editing once an
    // address has arrived.
    _pageTitle = QStringLiteral("添加") + _title;
    spawn(pullData());
}

QCoro::Task<void> AddressAddController::pullData() {
    const QPointer<AddressAddController> self(this);
    // The coroutine holds its own copy of the id, so the request does not depend on the controller
    // staying alive.
    const QString aid = _id;
    const std::optional<AddressModel> answer = co_await accountSettingsApi().getAddress(aid);
    if (!self || !answer)
        co_return; // a new address: the form stays empty
    // The address is set before the signal below, because the page's handler returns at once when
    // there is none. From then on the controller counts as editing: deletion is allowed and saving
    // sends the stored id.
    self->_address = answer;
    self->_recipient = ValueUtil::orEmpty(answer->FirstName);
    self->_phone = ValueUtil::orEmpty(answer->Phone);
    self->_detail = ValueUtil::orEmpty(answer->AddressLine1);
    self->setAddr(ValueUtil::orEmpty(answer->Province), ValueUtil::orEmpty(answer->City),
                  ValueUtil::orEmpty(answer->Area));
    // A missing flag is read as "0", so only an explicit "1" marks the address as the default.
    self->setDefault(answer->IsDefault.value_or(QStringLiteral("0")) == QLatin1String("1"));
    self->_pageTitle = QStringLiteral("编辑") + self->_title;
    // The signal fills the text fields, which update() alone does not do; the update after it
    // refreshes the title, region, default mark and delete action.
    Q_EMIT self->fieldsLoaded();
    self->update();
}

// Serves both a loaded address and the region picker, so the label always matches the three parts.
// Three choices give a label such as "浙江省、杭州市、西湖区".
void AddressAddController::setAddr(const QString& province, const QString& city, const QString& area) {
    _province = province;
    _city = city;
    _area = area;
    _regionLabel = QStringList{province, city, area}.join(QStringLiteral("、"));
    update();
}

// The flag is held as the text "1" or "0", the form in which it is loaded and sent.
void AddressAddController::setDefault(bool on) {
    _default = on ? QStringLiteral("1") : QStringLiteral("0");
    update();
}

QCoro::Task<void> AddressAddController::doSaveAddress() {
    // One flag covers saving and deleting, so neither can start while the other is waiting for the
    // server.
    if (_busy)
        co_return;
    // The checks run in the order of the form, and the first one that fails shows its message and
    // ends the run. Nothing is marked busy until all have passed, so a refusal leaves the save
    // button usable.
    const auto refuse = [](const QString& text) { feedback().toast(text, ToastKind::Info); };
    if (_recipient.isEmpty()) {
        refuse(QStringLiteral("收货人必填"));
        co_return;
    }
    if (_phone.isEmpty()) {
        refuse(QStringLiteral("手机号必填"));
        co_return;
    }
    // The length has to match exactly: the field's limit keeps a number from being too long, but a
    // short one gets this far.
    if (_phone.size() != kPhoneLimit) {
        refuse(QStringLiteral("请输入正常手机号码"));
        co_return;
    }
    // One missing part is enough to refuse, so a choice that stops at the city is not sent.
    if (_province.isEmpty() || _city.isEmpty() || _area.isEmpty()) {
        refuse(QStringLiteral("地区必填"));
        co_return;
    }
    if (_detail.isEmpty()) {
        refuse(QStringLiteral("详细地址必填"));
        co_return;
    }
    const QPointer<AddressAddController> self(this);
    _busy = true;
    update();
    QVariantMap fields;
    // An empty id goes out for a new address; a loaded one sends its own.
    fields.insert(QStringLiteral("Aid"), _address ? ValueUtil::orEmpty(_address->AId) : QString());
    fields.insert(QStringLiteral("Type"), _type);
    fields.insert(QStringLiteral("Name"), _recipient);
    fields.insert(QStringLiteral("Phone"), _phone);
    fields.insert(QStringLiteral("Province"), _province);
    fields.insert(QStringLiteral("City"), _city);
    fields.insert(QStringLiteral("Area"), _area);
    fields.insert(QStringLiteral("AddressLine1"), _detail);
    fields.insert(QStringLiteral("IsDefault"), _default);
    const std::optional<bool> done = co_await accountSettingsApi().doSaveAddress(fields);
    if (!self)
        co_return;
    // The flag is cleared whatever the answer was, and the update enables the button again, so a
    // failed save can be repeated with the form as it stands.
    self->_busy = false;
    self->update();
    // Only a clear yes closes the editor; no answer and a refusal both leave it open.
    if (done && *done)
        self->finishChange(QStringLiteral("保存成功"));
}

QCoro::Task<void> AddressAddController::doDeleteAddress() {
    // Without a loaded address there is nothing stored to remove. The page also hides the action
    // in that case, but this check does not depend on the page.
    if (_busy || !_address)
        co_return;
    const QPointer<AddressAddController> self(this);
    _busy = true;
    update();
    const QString aid = ValueUtil::orEmpty(_address->AId);
    const std::optional<bool> done = co_await accountSettingsApi().doDeleteAddress(aid);
    if (!self)
        co_return;
    self->_busy = false;
    self->update();
    if (done && *done)
        self->finishChange(QStringLiteral("操作成功"));
}

// Shared ending of saving and deleting. The event goes out before the panel closes, so a list
// underneath is already loading when it comes into view.
void AddressAddController::finishChange(const QString& toast) {
    feedback().toast(toast, ToastKind::Success);
    EventBusUtils::instance().emit(EventbusEntity::of(EventKind::addressRefresh, QStringLiteral("1")));
    closePanelPageWithoutContext();
}

AddressAddPage::AddressAddPage(AddressAddController* controller, QWidget* parent)
    : QWidget(parent), _c(controller) {
    setObjectName(QStringLiteral("addressAddPage"));
    const AddressPalette colours = addressPalette(!_c || _c->themed());
    setAutoFillBackground(true);
    fillBackground(this, colours.page);
    QVBoxLayout* l = blocks::columnOf(this);
    const QPointer<AddressAddController> c = _c;
    TitleBar* bar = settings_ui::titleBarWithAction(_c ? _c->pageTitle() : QString(), QStringLiteral("删除"),
                                                    QStringLiteral("deleteAddressButton"), [c] {
                                                        if (c)
                                                            spawn(c->doDeleteAddress());
                                                    });
    // The helper takes no parent, so the bar is given one here.
    bar->setParent(this);
    l->addWidget(bar);
    // The action is found by the name passed to the helper just above, so the two strings have to
    // stay the same. The result is checked before use, as the search can come back empty.
    QWidget* deleteAction = bar->findChild<QWidget*>(QStringLiteral("deleteAddressButton"));

    auto* content = new QWidget(this);
    QVBoxLayout* cl = blocks::columnOf(content, 10, QMargins(12, 10, 12, 10));
    auto* form = new blocks::Card(colours.card, content, settings_style::cardRadius);
    QVBoxLayout* fl = blocks::columnOf(form, 0, QMargins(0, 4, 0, 4));
    _recipient =
        addressField(QStringLiteral("收货人姓名"), AddressAddController::kRecipientLimit, colours, form);
    _recipient->setObjectName(QStringLiteral("recipientField"));
    _phone = addressField(QStringLiteral("手机号"), AddressAddController::kPhoneLimit, colours, form);
    _phone->setObjectName(QStringLiteral("phoneField"));
    // The pattern refuses anything but digits. The input hint on the next lines only suggests a
    // keyboard to the platform and filters nothing by itself.
    _phone->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), _phone));
    _phone->setInputMethodHints(Qt::ImhDigitsOnly);
    // The handler may hold the page directly, because the box is among the page's own children and
    // goes with it.
    auto* region = blocks::tapBox([this] { pickRegion(); }, form);
    region->setObjectName(QStringLiteral("regionButton"));
    region->setFixedHeight(40);
    QLabel* regionLabel = textLabel(QStringLiteral("省、市、区"), 14, colours.ink, region);
    regionLabel->setObjectName(QStringLiteral("regionLabel"));
    blocks::rowOf(region)->addWidget(regionLabel);
    _detail = addressField(QStringLiteral("小区楼栋等"), AddressAddController::kDetailLimit, colours, form);
    _detail->setObjectName(QStringLiteral("detailField"));
    // The rows follow the order in which the checks on saving run. fieldRow() moves each input
    // into its row, so the parent given above is only a first one.
    fl->addWidget(fieldRow(QStringLiteral("收货人"), _recipient, form));
    fl->addWidget(fieldRow(QStringLiteral("手机号码"), _phone, form));
    fl->addWidget(fieldRow(QStringLiteral("所在地区"), region, form));
    fl->addWidget(fieldRow(QStringLiteral("详细地址"), _detail, form));
    cl->addWidget(form);

    auto* defaults = new blocks::Card(colours.card, content, settings_style::cardRadius);
    auto* tick = blocks::tapBox(
        [c] {
            // Flips the text flag: "1" becomes off and anything else becomes on.
            if (c)
                c->setDefault(c->isDefault() != QLatin1String("1"));
        },
        defaults);
    tick->setObjectName(QStringLiteral("defaultToggle"));
    QHBoxLayout* dl = blocks::rowOf(tick, 8, QMargins(16, 14, 16, 14));
    dl->addWidget(textLabel(QStringLiteral("设为默认地址"), 14, colours.ink, true, tick), 1);
    auto* markBox = new QWidget(tick);
    markBox->setFixedSize(20, 20);
    // A tap on the mark passes through to the box around it, so the whole row works as the switch.
    markBox->setAttribute(Qt::WA_TransparentForMouseEvents);
    dl->addWidget(markBox);
    blocks::columnOf(defaults)->addWidget(tick);
    cl->addWidget(defaults);
    cl->addStretch(1);
    l->addWidget(settings_ui::scrollColumn(content, this), 1);

    QPushButton* save = addressBarButton(QStringLiteral("保存"), this);
    save->setObjectName(QStringLiteral("saveAddressButton"));
    // The three texts are handed over before the save starts, because its checks and the data sent
    // read the controller and not the fields.
    connect(save, &QPushButton::clicked, this, [this, c] {
        if (!c)
            return;
        // What is in the fields now counts, as a submit would copy it.
        c->setRecipient(_recipient->text());
        c->setPhone(_phone->text());
        c->setDetail(_detail->text());
        spawn(c->doSaveAddress());
    });
    l->addWidget(save);

    // Without a controller the form is still built, but its texts go nowhere and no updates are
    // followed.
    if (!_c)
        return;
    // This handler and the two after it keep the controller's texts in step with typing. They also
    // run when the code sets a text, which takeLoaded below has to allow for.
    connect(_recipient, &QLineEdit::textChanged, this, [c](const QString& t) {
        if (c)
            c->setRecipient(t);
    });
    connect(_phone, &QLineEdit::textChanged, this, [c](const QString& t) {
        if (c)
            c->setPhone(t);
    });
    connect(_detail, &QLineEdit::textChanged, this, [c](const QString& t) {
        if (c)
            c->setDetail(t);
    });
    const auto takeLoaded = [this, c] {
        if (!c || !c->address())
            return;
        // The controller keeps its texts: a stored number longer than the field allows still
        // counts as it was loaded.
        const QString recipient = c->recipient(), phone = c->phone(), detail = c->detail();
        // Each setText() triggers the handlers above, which write the possibly shortened text into
        // the controller. That is why the values are copied first and put back after all three
        // fields are filled.
        _recipient->setText(recipient);
        _phone->setText(phone);
        _detail->setText(detail);
        c->setRecipient(recipient);
        c->setPhone(phone);
        c->setDetail(detail);
    };
    // Covers an address that arrives after the page was built; the direct call below covers one
    // that was there already. With no address yet, that call does nothing.
    connect(_c, &AddressAddController::fieldsLoaded, this, takeLoaded);
    takeLoaded(); // a page made after the address arrived
    // Holds the current icon from one update to the next. The callback copies what it captures and
    // may not change its copies, so the pointer it replaces has to live outside it.
    auto mark = std::make_shared<QPointer<QWidget>>();
    follow(_c, this, [=] {
        if (!c)
            return;
        bar->setTitle(c->pageTitle());
        // Deleting is offered only for an address that was loaded, so a new one never shows the
        // action.
        if (deleteAction)
            deleteAction->setVisible(c->address().has_value());
        regionLabel->setText(c->regionLabel());
        // The previous icon is removed before the next is made; otherwise the marks would pile up
        // in the same box with every update.
        blocks::retire(*mark);
        const bool on = c->isDefault() == QLatin1String("1");
        auto* icon = new CustomizeDoneSelectionIcon(on, 20, std::nullopt, markBox);
        icon->setObjectName(on ? QStringLiteral("defaultOn") : QStringLiteral("defaultOff"));
        // Qt does not show a child that is added to an already visible parent, so this has to be
        // asked for.
        icon->show();
        *mark = icon;
        // Saving and deleting both set the busy flag and update, so the button is off during
        // either and comes back afterwards.
        settings_ui::setButtonEnabled(save, !c->busy());
    });
}

QWidget* AddressAddPage::fieldRow(const QString& label, QWidget* input, QWidget* parent) {
    const AddressPalette colours = addressPalette(!_c || _c->themed());
    auto* r = new QWidget(parent);
    QHBoxLayout* l = blocks::rowOf(r, 8, QMargins(16, 2, 16, 2));
    QLabel* name = textLabel(label, 14, colours.ink, true, r);
    // A fixed width lets all the inputs start at the same place, however long the labels are.
    name->setFixedWidth(76);
    l->addWidget(name);
    // Moves the input out of the form and into this row, which then owns it.
    input->setParent(r);
    l->addWidget(input, 1);
    return r;
}

void AddressAddPage::pickRegion() {
    const QPointer<AddressAddController> c = _c;
    // The picker may answer after the page has closed, hence the guarded pointer. value() gives an
    // empty text for a place the list does not have: two choices leave the area empty, and saving
    // then asks for the region.
    PanelPickers::showAddressPicker(this, [c](const QStringList& chosen) {
        if (c)
            c->setAddr(chosen.value(0), chosen.value(1), chosen.value(2));
    });
}

} // namespace kavri

#include "moc_address_pages.cpp"
