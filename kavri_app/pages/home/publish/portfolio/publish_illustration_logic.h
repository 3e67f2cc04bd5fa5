#pragma once
// The "插画" tab of "/publish/portfolio": a new artwork, sent for review with "SAVEPRODUCTS".
// Nothing is kept when the page is left, only the tag history after a save.
#include "kavri_app/pages/home/publish/common/work_form_logic.h"

namespace kavri {

class PublishIllustrationLogic final : public WorkFormLogic {
    Q_OBJECT
public:
    // firstTag: the route's "tags" (a topic's name when opened from a topic).
    explicit PublishIllustrationLogic(QString firstTag = {});

    void onInit() override;

protected:
    void addOwnFields(QVariantMap& params) const override;

private:
    static QCoro::Task<void> start(QPointer<PublishIllustrationLogic> self);
    QString _firstTag;
};

// Holds the page's tab (0 "插画", 1 "漫画").
class PublishPortfolioController final : public Controller {
    Q_OBJECT
public:
    int tabIndex() const { return _tabIndex; }
    void setTab(int index);

private:
    int _tabIndex = 0;
};

} // namespace kavri
