/*
 * Holds the form state of one sponsorship plan and carries it between the page and the wallet
 * service. With a plan id, onInit() loads the stored plan into the fields; without one the form
 * starts from its defaults. The page then edits the fields through the setters, and saveTipping()
 * checks them, sends saveParams() and closes the page on success. The page can go away during a
 * request, so both coroutines that call the service test a QPointer after co_await before touching
 * the object again.
 */
#include "kavri_app/pages/home/publish/creator_donation/create_creator_donation_logic.h"

#include "kavri_app/framework/core/busy_step.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/models/info_tipping_modify_model.h"
#include "kavri_app/models/info_tipping_option.h"
#include "kavri_app/service/api_service_wallet.h"
#include "kavri_app/utils/money.h"
#include "kavri_app/utils/value_util.h"

#include <algorithm>

namespace kavri {

CreateCreatorDonationLogic::CreateCreatorDonationLogic(QString id) : _planId(std::move(id)) {}

void CreateCreatorDonationLogic::onInit() {
    if (isEditing())
        spawn(loadData());
}

bool CreateCreatorDonationLogic::isEditing() const {
    return !ValueUtil::isEmptyString(_planId);
}

void CreateCreatorDonationLogic::setPlanType(const QString& type) {
    _planType = type;
    update();
}

void CreateCreatorDonationLogic::setPrice(const QString& text) {
    _price = text;
    update();
}

// Leaves out update() on purpose to note: the text comes from the field that already shows it, so
// no redraw is needed. An index outside the list is ignored.
void CreateCreatorDonationLogic::setRightText(int index, const QString& text) {
    if (index >= 0 && index < _rights.size())
        _rights[index].text = text;
}

void CreateCreatorDonationLogic::addRights() {
    // With nine rights a tenth is still added; with ten the call ends in a toast and the list
    // stays as it is.
    if (_rights.size() >= kMaxRights) {
        feedback().toast(QStringLiteral("最多添加10条权益选项"), ToastKind::Info);
        return;
    }
    _rights.append(DonationRight{});
    update();
}

void CreateCreatorDonationLogic::removeRights(int index) {
    if (index >= 0 && index < _rights.size())
        _rights.removeAt(index);
    update();
}

QCoro::Task<void> CreateCreatorDonationLogic::loadData() {
    const QPointer<CreateCreatorDonationLogic> self(this);
    // Cleared before the request because the loaded rights are appended below. Loading a plan with
    // three rights again, once the first load is done, gives three rows and not six.
    _rights.clear();
    const std::optional<InfoTippingModifyModel> plan = co_await walletApi().infoTippingModify(_planId);
    if (!self)
        co_return;
    if (plan) {
        self->_name = ValueUtil::shownText(plan->Title);
        self->_price = money::shownAsSent(plan->Price);
        self->_planType = ValueUtil::shownText(plan->Cate);
        if (plan->options)
            for (const InfoTippingOption& o : *plan->options)
                self->_rights.append(
                    DonationRight{ValueUtil::shownText(o.OptionTitle), ValueUtil::shownText(o.id)});
    }
    self->update();
}

// Loaded rights go out with the id they came with, and rights added on the page with an empty one.
// The tid is empty too when a plan is created.
QVariantMap CreateCreatorDonationLogic::saveParams() const {
    QVariantList options;
    for (const DonationRight& r : _rights)
        options.append(QVariantMap{{QStringLiteral("id"), r.id}, {QStringLiteral("OptionTitle"), r.text}});
    QVariantMap p;
    p.insert(QStringLiteral("tid"), _planId);
    p.insert(QStringLiteral("cate"), _planType);
    p.insert(QStringLiteral("title"), _name);
    p.insert(QStringLiteral("price"), _price);
    p.insert(QStringLiteral("optionTitles"), options);
    return p;
}

QCoro::Task<bool> CreateCreatorDonationLogic::saveTipping() {
    return save(QPointer<CreateCreatorDonationLogic>(this));
}

QCoro::Task<bool> CreateCreatorDonationLogic::save(QPointer<CreateCreatorDonationLogic> self) {
    if (self->_saving)
        co_return false;
    QString refused;
    // The floor is compared in fen; text that is no amount counts as nothing.
    const std::optional<Money> amount = Money::parse(self->_price);
    // The first rule that fails decides the toast: an empty name with the price "3" reports the
    // name only. For the price, "4.99" is 499 fen and is refused, while "5" is 500 fen and passes.
    if (self->_name.trimmed().isEmpty())
        refused = QStringLiteral("请输入方案名称");
    else if (self->_price.isEmpty())
        refused = QStringLiteral("请输入价格");
    else if (!amount || *amount < Money::fromFen(500))
        refused = QStringLiteral("价格不能低于5元");
    else if (self->_rights.isEmpty())
        refused = QStringLiteral("请添加权益选项");
    else if (std::any_of(self->_rights.cbegin(), self->_rights.cend(),
                         [](const DonationRight& r) { return r.text.trimmed().isEmpty(); }))
        refused = QStringLiteral("请设置选项名称");
    if (!refused.isEmpty()) {
        feedback().toast(refused, ToastKind::Info);
        co_return false;
    }
    // saveParams() is evaluated here, before the wait, so edits made while the request runs are
    // not part of it. The _saving flag named here is the one tested at the top to turn away a
    // second save.
    auto step = whileBusy(self, &CreateCreatorDonationLogic::_saving, {kSaving},
                          walletApi().saveTipping(self->saveParams()));
    const std::optional<bool> answer = co_await std::move(step);
    if (!self)
        co_return false;
    if (!answer || !*answer)
        co_return false;
    navigation().back(true);
    co_return true;
}

} // namespace kavri

#include "moc_create_creator_donation_logic.cpp"
