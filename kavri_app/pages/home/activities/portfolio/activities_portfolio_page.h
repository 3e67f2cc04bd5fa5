#pragma once
// One entry of an activity: its pictures and description block (title, vote row, text, topic
// tags, edit time, the author with the follow button, the activity) in a header that folds away
// under the bar (which then shows the author), the comments and the activity's other entries
// under a pinned tab bar, and the comment bar.
#include "kavri_app/component/widgets/activity_widgets.h"
#include "kavri_app/component/widgets/card_kit.h"
#include "kavri_app/component/widgets/folding_page.h"

#include <QPointer>

class QLabel;

namespace kavri {

class ActivitiesPortfolioController;
class CountButton;

class ActivitiesPortfolioPage final : public FoldingPage {
    Q_OBJECT
public:
    explicit ActivitiesPortfolioPage(ActivitiesPortfolioController* controller, QWidget* parent = nullptr);

    ActivitiesPortfolioController* controller() const { return _c; }
    QList<QLabel*> tabLabels() const { return _tabLabels; }
    QWidget* commentList() const { return _commentList; }
    QWidget* moreList() const { return _moreList; }
    QLabel* commentSortCaption() const { return _commentSort.caption; }
    QLabel* moreSortCaption() const { return _moreSort.caption; }
    QLabel* commentSortToggle() const { return _commentSort.toggle; }
    QLabel* moreSortToggle() const { return _moreSort.toggle; }
    CountButton* commentButton() const { return _comment; }
    CountButton* likeButton() const { return _like; }
    CountButton* favouriteButton() const { return _wish; }
    CountButton* viewButton() const { return _view; }
    QWidget* voteRow() const { return _voteRow; }
    QWidget* snackbar() const { return _snackbar; }

    // The photo viewer's arguments for the picture at `index`.
    QVariantMap photoArguments(int index) const;
    void previewImage(int index);
    // The menu's entries for the entry loaded now.
    QList<cards::SheetEntry> menuEntries();
    void openMenu();
    void openShare();
    void openCommentInput(const QString& rid = {}, const QString& replyName = {});
    void favourite();
    void showFavouriteSnackbar(const QString& entryId);
    void selectTab(int index);

protected:
    void placeOverlays() override;

private:
    void rebuild();
    void rebuildHeader();
    void rebuildTabs();
    void rebuildBar();
    void buildLists();
    void showSorts();
    void showPage();
    QWidget* buildDescription();
    QWidget* buildAuthorRow(bool inBar);

    QPointer<ActivitiesPortfolioController> _c;
    QWidget* _tabBar = nullptr;
    QList<QLabel*> _tabLabels;
    QWidget* _indicator = nullptr;
    QWidget* _commentsTab = nullptr;
    QWidget* _commentList = nullptr;
    QWidget* _moreList = nullptr;
    SortRow _commentSort;
    SortRow _moreSort;
    QWidget* _bar = nullptr;
    CountButton* _comment = nullptr;
    CountButton* _like = nullptr;
    CountButton* _wish = nullptr;
    CountButton* _view = nullptr;
    QWidget* _voteRow = nullptr;
    QWidget* _snackbar = nullptr;
};

} // namespace kavri
