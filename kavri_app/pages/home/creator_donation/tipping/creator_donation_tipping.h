#pragma once
// One creator's sponsorship page ("/creatorDonation/tipping?taId=&timeTag="): the schemes the
// creator offers (PAGETATIPPING) with their rights, what each unlocks and the way to the
// checkout, and the creator's sponsor posts (TATIPPINGDYNAMIC) filtered by all, open or one
// scheme. The three controllers are tagged by class, creator and time tag, so two copies of the
// page keep their own tabs and filters.
#include "kavri_app/base/paging_controller.h"
#include "kavri_app/framework/core/controller.h"
#include "kavri_app/framework/core/route.h"
#include "kavri_app/models/dynamic_list_model.h"
#include "kavri_app/models/info_tipping_modify_model.h"

#include <QPointer>
#include <QWidget>

class QStackedWidget;

namespace kavri {

class VipTabStrip;

// "<class><taId><timeTag>".
QString donationTag(const char* className, const QString& taId, const QString& timeTag);

class CreatorDonationTippingHomeLogic final : public Controller {
    Q_OBJECT
public:
    int index() const { return _index; }
    void setIndex(int index);
    // The post chip of a scheme card: to "TA的动态".
    void pageToIndex();

private:
    int _index = 0;
};

class CreatorDonationTippingLogic final : public PagingController<InfoTippingModifyModel> {
    Q_OBJECT
public:
    explicit CreatorDonationTippingLogic(QString taId) : _taId(std::move(taId)) {}
    void onInit() override;
    const QString& taId() const { return _taId; }

protected:
    std::unique_ptr<PagingState<InfoTippingModifyModel>> getState() override;
    QCoro::Task<std::optional<PagingData<InfoTippingModifyModel>>> loadData() override;

private:
    QString _taId;
};

class CreatorDonationDynamicLogic final : public PagingController<DynamicListModel> {
    Q_OBJECT
public:
    explicit CreatorDonationDynamicLogic(QString taId) : _taId(std::move(taId)) {}
    void onInit() override;

    const QString& tid() const { return _tid; }
    // "all", "open" or "other".
    const QString& cateType() const { return _cate; }
    const QList<InfoTippingModifyModel>& schemes() const { return _schemes; }

    QCoro::Task<void> allTaTipping();
    void setAll();
    void setOpen();
    void setTid(const QString& tid);

protected:
    std::unique_ptr<PagingState<DynamicListModel>> getState() override;
    QCoro::Task<std::optional<PagingData<DynamicListModel>>> loadData() override;

private:
    QString _taId;
    QString _tid;
    QString _cate = QStringLiteral("all");
    QList<InfoTippingModifyModel> _schemes;
};

class CreatorDonationTippingHomeView final : public QWidget {
    Q_OBJECT
public:
    CreatorDonationTippingHomeView(QString taId, QString timeTag, QWidget* parent = nullptr);
    VipTabStrip* tabs() const { return _tabs; }
    QStackedWidget* pages() const { return _pages; }

    // The post chip: the posts tab, then that scheme's posts; each step is skipped when its
    // controller is not there.
    static void toDynamic(const QString& taId, const QString& timeTag, const QString& tid);
    // The chip texts of a scheme card, in order ("解锁 16 条动态", ...).
    static QStringList unlockChips(const InfoTippingModifyModel& scheme);
    // The filter chip of a scheme: "Title ¥Price N条".
    static QString schemeChipText(const InfoTippingModifyModel& scheme);

private:
    QString _taId;
    QString _timeTag;
    VipTabStrip* _tabs;
    QStackedWidget* _pages;
};

} // namespace kavri
