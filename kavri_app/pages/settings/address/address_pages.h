#pragma once
// The member's two address books: "/settings/address" ("地址管理") leads to them,
// "/settings/address/list/:type" lists the shipping or the return addresses, and
// "/settings/address/add/:type" adds one or, given "id", edits or deletes it. Every save and
// delete the server took is announced as ("address", "doRefresh", "1"), on which every open list
// of either book and the order pages reload. Opened from the factory ("fromType=factory") the
// pages keep a fixed light palette.
#include "kavri_app/framework/core/controller.h"
#include "kavri_app/framework/core/route.h"
#include "kavri_app/models/address_model.h"
#include "kavri_app/utils/event_bus/event_bus_utils.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kavri {

class SettingsAddress final : public QWidget {
    Q_OBJECT
public:
    explicit SettingsAddress(QWidget* parent = nullptr);
};

// Whether a caller word asks for the theme's colours (every word but "factory").
bool addressPagesThemed(const QString& fromType);

class AddressListController final : public Controller {
    Q_OBJECT
public:
    explicit AddressListController(const RouteInfo& route);
    static std::unique_ptr<AddressListController> fromRoute(const RouteInfo& route);

    void onInit() override;
    void onClose() override;

    const QString& type() const { return _type; }
    bool returns() const { return _type == QLatin1String("return"); }
    // "收货" or "退货".
    const QString& word() const { return _word; }
    const QString& fromType() const { return _fromType; }
    bool themed() const { return _themed; }
    const std::optional<QList<AddressModel>>& addresses() const { return _addresses; }
    int loads() const { return _loads; }

    QCoro::Task<void> pullData();
    QString editRoute(const AddressModel& address) const;
    QString addRoute() const;

private:
    QString _type;
    QString _word = QStringLiteral("收货");
    QString _fromType;
    bool _themed = true;
    std::optional<QList<AddressModel>> _addresses;
    EventSubscription _subscription;
    int _loads = 0;
};

class AddressListPage final : public QWidget {
    Q_OBJECT
public:
    explicit AddressListPage(AddressListController* controller, QWidget* parent = nullptr);

private:
    void rebuild();
    QWidget* addressCard(const AddressModel& address, QWidget* parent);
    QPointer<AddressListController> _c;
    QWidget* _body = nullptr;
};

class AddressAddController final : public Controller {
    Q_OBJECT
public:
    static constexpr int kRecipientLimit = 14;
    static constexpr int kPhoneLimit = 11;
    static constexpr int kDetailLimit = 50;

    explicit AddressAddController(const RouteInfo& route);
    static std::unique_ptr<AddressAddController> fromRoute(const RouteInfo& route);

    void onInit() override;

    const QString& type() const { return _type; }
    const QString& fromType() const { return _fromType; }
    bool themed() const { return _themed; }
    const QString& title() const { return _title; }
    const QString& pageTitle() const { return _pageTitle; }
    const QString& addressId() const { return _id; }
    const std::optional<AddressModel>& address() const { return _address; }
    const QString& recipient() const { return _recipient; }
    const QString& phone() const { return _phone; }
    const QString& detail() const { return _detail; }
    const QString& province() const { return _province; }
    const QString& city() const { return _city; }
    const QString& area() const { return _area; }
    const QString& isDefault() const { return _default; }
    const QString& regionLabel() const { return _regionLabel; }
    bool busy() const { return _busy; }

    void setRecipient(const QString& text) { _recipient = text; }
    void setPhone(const QString& text) { _phone = text; }
    void setDetail(const QString& text) { _detail = text; }
    void setAddr(const QString& province, const QString& city, const QString& area);
    void setDefault(bool on);

    QCoro::Task<void> pullData();
    // "保存": the five checks in order, then the address.
    QCoro::Task<void> doSaveAddress();
    // "删除", for a loaded address only.
    QCoro::Task<void> doDeleteAddress();

Q_SIGNALS:
    // A loaded address filled the texts: the fields take them.
    void fieldsLoaded();

private:
    // After the server took a save or a delete: the toast, the event, and the page closes.
    void finishChange(const QString& toast);

    QString _type;
    QString _fromType;
    bool _themed = true;
    QString _title;
    QString _pageTitle;
    QString _id;
    std::optional<AddressModel> _address;
    QString _recipient;
    QString _phone;
    QString _detail;
    QString _province;
    QString _city;
    QString _area;
    QString _default = QStringLiteral("0");
    QString _regionLabel = QStringLiteral("省、市、区");
    bool _busy = false;
};

class AddressAddPage final : public QWidget {
    Q_OBJECT
public:
    explicit AddressAddPage(AddressAddController* controller, QWidget* parent = nullptr);
    QLineEdit* recipientField() const { return _recipient; }
    QLineEdit* phoneField() const { return _phone; }
    QLineEdit* detailField() const { return _detail; }
    // The region label's tap: the province-city-district picker in the page's column.
    void pickRegion();

private:
    QWidget* fieldRow(const QString& label, QWidget* input, QWidget* parent);
    QPointer<AddressAddController> _c;
    QLineEdit* _recipient = nullptr;
    QLineEdit* _phone = nullptr;
    QLineEdit* _detail = nullptr;
};

} // namespace kavri
