#pragma once
// "/publish/creatorDonation": a sponsorship plan ("发电方案") made or changed: its type
// ("monthly" 月费订阅, "alone" 独立订阅), name, price of 5 to 10000 yuan and up to ten rights;
// saved with "SAVETIPPING", after which the page closes with true.
#include "kavri_app/framework/core/controller.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QVariantMap>

namespace kavri {

struct DonationRight {
    QString text;
    QString id; // empty for a right added on this page
};

class CreateCreatorDonationLogic final : public Controller {
    Q_OBJECT
public:
    static constexpr int kMaxRights = 10;
    static constexpr int kMaxText = 10;
    static inline const QString kSaving = QStringLiteral("saving");

    explicit CreateCreatorDonationLogic(QString planId = {});

    void onInit() override;
    const QString& planId() const { return _planId; }
    const QString& planType() const { return _planType; }
    const QString& name() const { return _name; }
    const QString& price() const { return _price; } // yuan as typed, up to two decimals; empty while not set
    const QList<DonationRight>& rights() const { return _rights; }
    const QStringList rightHints{QStringLiteral("例：解锁所有付费动态"), QStringLiteral("例：分享创作过程"),
                                 QStringLiteral("例：免费绘画指导")};

    bool isEditing() const;
    bool isSaving() const { return _saving; }
    void setPlanType(const QString& type);
    void setName(const QString& text) { _name = text; }
    void setPrice(const QString& text);
    void setRightText(int index, const QString& text);
    void addRights();
    void removeRights(int index);
    QCoro::Task<void> loadData();
    QVariantMap saveParams() const;
    QCoro::Task<bool> saveTipping();

private:
    QString _planId;
    QString _planType = QStringLiteral("monthly");
    QString _name;
    QString _price;
    QList<DonationRight> _rights;

    static QCoro::Task<bool> save(QPointer<CreateCreatorDonationLogic> self);
    bool _saving = false;
};

} // namespace kavri
