#pragma once
// "/publish/portfolio_edit?proId=": a published artwork loaded with "GETCOMMUNITYINFO" and sent
// back with "SAVEPRODUCTS" and its "ProId". Members may add, remove and reorder its pictures;
// everyone may open the image editor.
#include "kavri_app/framework/core/route.h"
#include "kavri_app/pages/home/publish/common/work_form_logic.h"

namespace kavri {

struct DynamicListModel;

class PublishPortfolioEditController final : public WorkFormLogic {
    Q_OBJECT
public:
    explicit PublishPortfolioEditController(QString proId = {});

    void onInit() override;
    const QString& proId() const { return _proId; }
    bool isVip() const { return _isVip; }
    const QVariantList& aites() const { return _aites; } // nothing on this page fills it
    // The last load went through (false: the form stays empty).
    bool loaded() const { return _loaded; }
    bool isLoading() const { return _loading; }

    QCoro::Task<void> pullInfoData();
    // Fills the form from a loaded work; the pictures' bytes are fetched afterwards, one by one.
    void takeWork(const DynamicListModel& work);

protected:
    void addOwnFields(QVariantMap& params) const override;

private:
    QString _proId;
    bool _isVip = false;
    QVariantList _aites;

    static QCoro::Task<void> start(QPointer<PublishPortfolioEditController> self);
    static QCoro::Task<void> fetchDetails(QPointer<PublishPortfolioEditController> self,
                                          QList<std::pair<quint64, QString>> pictures);
    bool _loaded = false;
    bool _loading = true;
};

} // namespace kavri
