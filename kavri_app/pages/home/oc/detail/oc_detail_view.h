#pragma once
// The OC detail page: a blurred header that folds away under a pinned title bar, a pinned bar of
// seven tabs and the tab views (the archive with its measured sections, the OC's answers, its
// stories, its works and the three tabs later pages bring), the bottom bar of the first four tabs
// and the owner's edit button. Scrolling folds the header first and then moves the tab's content,
// as one range the archive's scroll to a section works in.
#include "kavri_app/component/widgets/layouts_by_width.h"
#include "kavri_app/models/info_oc_model.h"

#include <QFont>
#include <QList>
#include <QPointer>
#include <QRectF>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

namespace kavri {

class OCDetailLogic;
class SliverAppBar;
class VirtualListView;
namespace cards {
class CardPictures;
}

// Where the header draws its face, its name and its four counters (value over label) at a header
// width: the counters beside the face while their labels fit there, else (a narrow column) in a
// row of their own under the face, across the header, so no label runs into the next or is cut.
struct OcHeaderLayout {
    QRectF face;
    QRectF name;
    QList<QRectF> values;
    QList<QRectF> labels;
    bool stacked = false;
};
OcHeaderLayout ocHeaderLayout(double width);
// The counters' labels, in order.
QStringList ocCounterLabels();
// The font of a counter's label.
QFont ocCounterLabelFont();

// One section of the archive: collapsed to its title, or expanded with its description and its
// pictures in three square columns. It reports its height (plus the gap under it) after it was
// laid out and whenever it opened or closed.
class OcProfileItem final : public QWidget {
    Q_OBJECT
public:
    OcProfileItem(int index, bool selected, Profiles profile, std::function<void(double)> onHeight,
                  QWidget* parent = nullptr);
    ~OcProfileItem() override;
    int index() const { return _index; }
    bool isSelected() const { return _selected; }
    void setSelected(bool selected);
    // The picture cell `i` of the expanded section, in the item's coordinates.
    QRectF pictureRect(int i) const;
    QString shownTitle() const;
    // How often the description was broken into lines, at any width.
    int descriptionLayouts() const { return _layouts; }

    std::function<void(int)> onTap;
    std::function<void(int index, int picture)> onPicture;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    struct Lines {
        int width = 0;
        QStringList lines;
    };
    void reportHeight();
    const QStringList& descriptionLines(int width) const;
    int _index;
    bool _selected;
    Profiles _profile;
    std::function<void(double)> _onHeight;
    cards::CardPictures* _pictures;
    bool _reportQueued = false;
    // A description may be a body's length, and its height, every picture's place and every paint
    // ask for its lines: they are broken once per width.
    mutable LayoutsByWidth<Lines> _lines;
    mutable int _layouts = 0;
};

class OCDetailView final : public QWidget {
    Q_OBJECT
public:
    explicit OCDetailView(OCDetailLogic* logic, QWidget* parent = nullptr);
    ~OCDetailView() override;
    OCDetailLogic* logic() const { return _c; }

    // The one scroll range: the header's fold, then the current tab's own offset.
    double offset() const;
    double maxExtent() const;
    void jumpTo(double offset);
    double foldRange() const;
    QWidget* tabPage(int index) const;
    QList<OcProfileItem*> profileItems() const;
    // The "more" menu's titles, as it opens now.
    QStringList menuTitles() const;
    void openMenu();
    // The page leaves: its column's page closes, or the route goes back.
    void leavePage();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    friend class OcDetailPageScroller;
    void rebuild();
    void rebuildHeader();
    // The bottom bar's pills at its width: without their icons where they would not fit with them.
    void fitBottomBar();
    void rebuildArchive();
    void rebuildProfiles();
    void showTab();
    void ensureTab(int index);
    void place();
    // The header folds first and unfolds last.
    void wheel(double delta);
    QScrollArea* archiveArea() const;
    VirtualListView* currentList() const;
    // The archive's, or a tab's one-column scroll ("ocTabScroll"); null for a list tab.
    QScrollArea* currentScrollArea() const;
    double innerOffset() const;
    double innerMax() const;
    void setInnerOffset(double value);
    void runMenuAction(int action);
    void openPicture(int section, int picture);

    QPointer<OCDetailLogic> _c;
    SliverAppBar* _header = nullptr;
    QWidget* _tabBar = nullptr;
    QStackedWidget* _pages = nullptr;
    QList<QWidget*> _tabs; // built the first time they show
    QWidget* _archive = nullptr;
    QWidget* _basicInfo = nullptr;
    QWidget* _profiles = nullptr;
    QVBoxLayout* _profileLayout = nullptr;
    QWidget* _bottomBar = nullptr;
    QWidget* _editButton = nullptr;
    class OcDetailPageScroller* _scroller = nullptr;
    double _fold = 0;
    QString _headerOf; // what the header shows, so a reload with the same record keeps it
};

} // namespace kavri
