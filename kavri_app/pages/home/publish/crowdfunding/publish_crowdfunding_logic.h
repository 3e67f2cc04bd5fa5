#pragma once
// "/publish/crowdfunding": the two-step wizard that creates a crowdfunding campaign or changes
// one of the member's own ({"cid"}), and submits it for review. Step 1: covers, name, category,
// goal, end date and detail pictures; step 2: the reward tiers, edited one at a time in the tier
// editor.
//
// Covers and detail pictures are two UploadSlots models: every picked file has its own slot, a
// finished upload fills that slot and no other, a failed one can be retried or removed, and a
// replaced detail picture keeps its old picture until the new one is stored (and gets it back
// when that upload fails). What is sent is the finished pictures in the order shown.
#include "kavri_app/framework/core/controller.h"
#include "kavri_app/framework/core/route.h"
#include "kavri_app/models/tier_model.h"
#include "kavri_app/utils/money.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QSet>
#include <QStringList>
#include <QVariantMap>

namespace kavri {

class UploadSlots;
struct CrowdTier;
struct DetailCrowdsModel;
struct UploadRecipe;

// Unix seconds as text to the local day "yyyy-MM-dd"; empty when the text is no positive whole number.
QString crowdTimeToYMD(const QString& seconds);
// A campaign's tier as the wizard holds and sends it.
TierModel tierModelOf(const CrowdTier& tier);

class PublishCrowdfundingLogic final : public Controller {
    Q_OBJECT
public:
    static constexpr int kMaxCovers = 9;
    static constexpr int kNameLimit = 20;
    static constexpr int kSteps = 2;

    explicit PublishCrowdfundingLogic(const RouteInfo& route = {});
    // `recipe`: how the pictures are prepared and sent (tests give their own).
    PublishCrowdfundingLogic(const RouteInfo& route, UploadRecipe recipe);
    ~PublishCrowdfundingLogic() override;

    void onInit() override;
    QCoro::Task<void> crowdsCate();
    QCoro::Task<void> infoCrowdsModify();

    const QString& campaignId() const { return _cid; }
    int step() const { return _step; }
    void nextPage();
    void previousPage();

    // Step 1.
    UploadSlots* covers() const { return _covers; }
    UploadSlots* details() const { return _details; }
    const QString& name() const { return _name; }
    int nameLength() const { return _nameLength; }
    const QStringList& categories() const { return _categories; }
    const QString& category() const { return _category; }
    const QString& amount() const { return _amount; }
    const QString& endDate() const { return _endDate; }
    void setName(const QString& name);
    void setNameLength(int length);
    void setCate(const QString& category);
    void setAmount(const QString& amount);
    void setEndTime(const QString& endDate);
    // Picked files: covers up to nine in all (the first ones of a larger choice), details without
    // a limit; they upload one after another.
    void addCovers(const QStringList& files);
    void addDetails(const QStringList& files);
    QCoro::Task<void> pickCovers();
    QCoro::Task<void> pickMultiImage();
    // A new file for a finished detail picture, which shows its old picture until the new one is
    // stored; a failed slot uploads its own file again.
    void replaceDetail(int index, const QString& file);
    QCoro::Task<void> pickImage(int index);
    void retryCover(int index);
    void retryDetail(int index);
    void deleteCover(int index);
    void deleteThumb(int index);
    // Today (by the clock) plus 30 days: the earliest end date.
    QDate initTime() const;
    // The end date, or initTime without one: the earliest shipping day of a tier.
    QDate shopInitTime() const;
    // The checks of "下一步" in order; the first refusal, or empty.
    QString gearRefusal() const;
    bool toGear();

    // Step 2.
    const QList<TierModel>& tiers() const { return _tiers; }
    int selectedTier() const { return _selected; }
    std::optional<TierModel> selected() const;
    void addTierList(const TierModel& tier);
    void editTierList(const TierModel& tier);
    void deleteTier();
    void setTierIndex(int index);
    // The goal as a number for the tier editor's cap, 0 when it is none.
    Money goalAmount() const;

    // "提交审核": one submission at a time; success toasts, announces and hands `finished`.
    QCoro::Task<void> saveCrowds();
    QVariantMap saveParams() const;
    bool saving() const { return _saving; }
    bool saved() const { return _saved; }

Q_SIGNALS:
    void finished();

private:
    void fill(const DetailCrowdsModel& campaign);

    UploadSlots* _covers;
    UploadSlots* _details;
    QString _name;
    QStringList _categories;
    QList<TierModel> _tiers;
    QString _cid;
    int _nameLength = 0;
    int _selected = -1;
    QString _category;
    QString _amount;
    QString _startTime;
    QString _endDate;
    int _step = 0;
    // The member's own values from before the campaign arrived ("name", "cate", "amount",
    // "end"): the campaign does not overwrite them.
    QSet<QString> _setBeforeLoad;
    bool _loading = false;
    bool _saving = false;
    bool _saved = false;
};

} // namespace kavri
