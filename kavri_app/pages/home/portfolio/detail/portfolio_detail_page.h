#pragma once
// The artwork detail page: a header with the pictures and the description that folds away
// under the bar as the page scrolls (the bar then shows the author), a tab bar pinned under it,
// the comments and the related works, and the comment bar. Every control calls the page's
// controller; the more-menu, share sheet and folder chooser open in the reader slot, else over
// the window.
#include "kavri_app/component/widgets/card_kit.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QStackedWidget;

namespace kavri {

class PortfolioDetailController;
class SliverAppBar;
class VirtualListView;
class CountButton;

class PortfolioDetailPage final : public QWidget {
    Q_OBJECT
public:
    explicit PortfolioDetailPage(PortfolioDetailController* controller, QWidget* parent = nullptr);

    PortfolioDetailController* controller() const { return _c; }
    SliverAppBar* header() const { return _header; }
    QList<QLabel*> tabLabels() const { return _tabLabels; }
    QStackedWidget* pages() const { return _pages; }
    QWidget* commentList() const { return _commentList; }
    QWidget* relatedList() const { return _relatedList; }
    QLabel* sortLabel() const { return _sortLabel; }
    CountButton* commentButton() const { return _comment; }
    CountButton* likeButton() const { return _like; }
    CountButton* favouriteButton() const { return _wish; }
    CountButton* viewButton() const { return _view; }
    QWidget* snackbar() const { return _snackbar; }

    // The photo viewer's arguments for the picture at `index`.
    QVariantMap photoArguments(int index) const;
    void previewImage(int index);
    // The more-menu's entries for the loaded artwork (the visitor's before it has loaded).
    QList<cards::SheetEntry> moreEntries();
    void openMore();
    void openShare();
    void openCommentInput(const QString& rid = {}, const QString& replyName = {});
    void favourite();
    // "已加入默认收藏夹" with "修改收藏夹" for 3 seconds above the comment bar.
    void showFavouriteSnackbar(const QString& entryId);
    void selectTab(int index);
    // Folds the header by `delta` pixels (negative unfolds); answers the part it did not use.
    double foldHeader(double delta);

protected:
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void wheelEvent(QWheelEvent* e) override;

private:
    void rebuild();
    void rebuildHeader();
    void rebuildBar();
    void buildLists();
    void showSort();
    void showPage();
    void place();
    QWidget* buildDescription();
    QWidget* buildAuthorRow(int avatar, int frame);
    VirtualListView* currentListView() const;

    QPointer<PortfolioDetailController> _c;
    SliverAppBar* _header = nullptr;
    double _fold = 0;
    QWidget* _tabBar;
    QList<QLabel*> _tabLabels;
    QWidget* _indicator;
    QStackedWidget* _pages;
    QWidget* _loading;
    QWidget* _commentsPage = nullptr;
    QWidget* _commentList = nullptr;
    QWidget* _relatedList = nullptr;
    QLabel* _sortLabel = nullptr;
    QLabel* _sortToggle = nullptr;
    QWidget* _bar;
    CountButton* _comment;
    CountButton* _like;
    CountButton* _wish;
    CountButton* _view;
    QWidget* _snackbar = nullptr;
};

} // namespace kavri
