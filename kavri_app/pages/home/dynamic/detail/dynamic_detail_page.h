#pragma once
// The post detail page: a title bar that shows the author once the page has scrolled 30
// pixels, the post card with its sponsor, goods and character blocks, the three comment lists
// and the comment bar. Every control calls the page's controller; the more-menu and the share
// sheet open in the reader slot, else over the window.
#include "kavri_app/component/widgets/card_kit.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

namespace kavri {

class DynamicDetailController;
class DynamicCard;
class VirtualListView;
class TapArea;
class CountButton;

class DynamicDetailPage final : public QWidget {
    Q_OBJECT
public:
    explicit DynamicDetailPage(DynamicDetailController* controller, QWidget* parent = nullptr);

    DynamicDetailController* controller() const { return _c; }
    QScrollArea* scrollArea() const { return _scroll; }
    QWidget* titleAuthor() const { return _author; }
    DynamicCard* postCard() const { return _card; }
    QWidget* sponsorRow() const { return _sponsor; }
    QWidget* goodsBlock() const { return _goods; }
    QWidget* ocBlock() const { return _oc; }
    QLabel* commentCount() const { return _countLabel; }
    QStackedWidget* commentLists() const { return _lists; }
    CountButton* likeButton() const { return _like; }
    CountButton* favouriteButton() const { return _wish; }
    CountButton* viewButton() const { return _view; }
    QWidget* snackbar() const { return _snackbar; }

    // The more-menu's entries for the loaded post (or the defaults before it has loaded).
    QList<cards::SheetEntry> moreEntries();
    void openMore();
    void openShare();
    void openCommentInput(const QString& rid = {}, const QString& replyName = {});
    void favourite();
    void selectTab(int index);
    int currentTab() const;
    // The list of the tab shown.
    VirtualListView* currentList() const;
    // One scroll of the nested view, in pixels (positive: further down the page). Going down the
    // header scrolls away first, then the list; going up the list comes back to its start first,
    // then the header. False when nothing could move (going up at the very top).
    bool scrollNested(double down);
    // "已加入默认收藏夹" with "修改收藏夹" for 3 seconds above the comment bar.
    void showFavouriteSnackbar(const QString& entryId);

protected:
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildTitleBar(QVBoxLayout* column);
    void buildBody(QVBoxLayout* column);
    void buildPostCard(QVBoxLayout* bl, QWidget* body);
    void buildSponsorRow(QVBoxLayout* bl, QWidget* body);
    void buildTabRow(QVBoxLayout* bl, QWidget* body);
    void buildCommentBar(QVBoxLayout* column);
    void rebuild();
    void rebuildTitle();
    void buildLists();
    void fitLists();

    QPointer<DynamicDetailController> _c;
    QWidget* _author;
    QLabel* _authorName;
    QWidget* _avatarHolder;
    QScrollArea* _scroll;
    DynamicCard* _card;
    QWidget* _sponsor;
    QLabel* _sponsorCount;
    QWidget* _goods;
    QVBoxLayout* _goodsBox;
    QWidget* _oc;
    QVBoxLayout* _ocBox;
    QLabel* _countLabel;
    QList<QLabel*> _tabs;
    QStackedWidget* _lists;
    CountButton* _comment;
    CountButton* _like;
    CountButton* _wish;
    CountButton* _view;
    QWidget* _snackbar = nullptr;
    QString _listsFor; // the owner the comment lists were built for
    // Dragging and sideways swipes over the nested view.
    bool _pressed = false;
    bool _dragging = false;
    QPointF _pressAt;
    QPointF _dragAt;
    double _swipe = 0;
};

} // namespace kavri
