#pragma once
// The tab pages of a creator's home page: the posts with the scheduled-post banner, the works by
// group and the comic collections, the collections ("藏品": characters and kits), the goods and the
// reviews with their filter. Each finds its list under the page's tags.
#include "kavri_app/component/list/paged_list.h"
#include "kavri_app/models/manga_collection_model.h"
#include "kavri_app/models/owner_oc_model.h"
#include "kavri_app/models/seller_review_list_model.h"
#include "kavri_app/pages/home/painter/detail/hava_oc_logic.h"
#include "kavri_app/pages/home/painter/detail/painter_portfolio_logic.h"

#include <QPointer>
#include <QWidget>
#include <functional>

class QLabel;
class QStackedWidget;

namespace kavri {

class PainterDetailController;
class StarRating;

namespace painter {

// Where a tap on a creator's work leads: nowhere while its first paid tier is locked, the activity
// entry for a contest work, else the artwork.
std::optional<QString> workRoute(const QString& proId, const QString& groupId, const QString& aid,
                                 const std::optional<QString>& firstTierUnlock);

QWidget* buildPostsTab(PainterDetailController* c);
QWidget* buildGoodsTab(PainterDetailController* c);
QWidget* buildReviewsTab(PainterDetailController* c);

} // namespace painter

// The works tab: "插画" with the chosen group's waterfall and its group menu, "漫画" with the
// creator's comic collections.
class PainterPortfolioView final : public QWidget {
    Q_OBJECT
public:
    PainterPortfolioView(PainterPortfolioLogic* logic, QString comicTag, QWidget* parent = nullptr);
    PainterPortfolioLogic* logic() const { return _logic; }
    // The group menu's names, in order, while it is open (tests).
    QStringList menuNames() const;
    void openMenu();
    void chooseFromMenu(int index);
    QLabel* countLabel() const { return _count; }
    QWidget* waterfall(int index) const;
    QWidget* comicGrid() const { return _comics; }

private:
    void rebuild();
    void rebuildGroups();

    QPointer<PainterPortfolioLogic> _logic;
    QString _comicTag;
    QWidget* _bar = nullptr;
    QLabel* _illustrationChip = nullptr;
    QLabel* _comicChip = nullptr;
    QLabel* _count = nullptr;
    QWidget* _countBox = nullptr;
    QWidget* _menu = nullptr;
    QStackedWidget* _body = nullptr;
    QStackedWidget* _groups = nullptr;
    QWidget* _comics = nullptr;
    QString _groupsMadeFor;
};

// "藏品": the member's characters ("角色档案", the first two and, on one's own page, the create card)
// and the dress-up kits the member owns.
class HaveOCPage final : public QWidget {
    Q_OBJECT
public:
    HaveOCPage(bool ownPage, HavaOCLogic* logic, QWidget* parent = nullptr);
    HavaOCLogic* logic() const { return _logic; }
    // A tap on the heading: the full list when there are more than two characters.
    void tapHeading();

private:
    void rebuild();

    bool _own;
    QPointer<HavaOCLogic> _logic;
    QWidget* _body = nullptr;
};

// Every character of the member, with the create card at the end on one's own page.
class AllHavaOCView final : public QWidget {
    Q_OBJECT
public:
    AllHavaOCView(bool ownPage, HavaOCLogic* logic, QWidget* parent = nullptr);

private:
    void rebuild();

    bool _own;
    QPointer<HavaOCLogic> _logic;
    QWidget* _body = nullptr;
};

// A review the creator received: the reviewer, the stars, the text, the pictures three to a row
// and the time.
class SellerReviewCard final : public BoundRow<SellerReviewListModel> {
    Q_OBJECT
public:
    SellerReviewCard();
    void bind(const SellerReviewListModel& review, int index) override;
    StarRating* stars() const { return _stars; }
    QWidget* pictures() const { return _pictures; }

private:
    QWidget* _avatarBox;
    QLabel* _name;
    StarRating* _stars;
    QLabel* _content;
    QWidget* _pictures;
    QLabel* _time;
};

} // namespace kavri
