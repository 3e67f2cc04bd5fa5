#pragma once
// The activities tab of the home page: "官方赛事" with its three stacked lists (all, running,
// ended; each keeps its place while another shows) and "社区活动" with the state and order
// drop-downs over its list and the direction switch beside them.
#include <QPointer>
#include <QWidget>

class QLabel;
class QStackedWidget;

namespace kavri {

class GlyphIcon;
class ActivitiesIndexController;
class CommunityActivityLogic;
class OfficialActivityLogic;

class OfficialActivityView final : public QWidget {
    Q_OBJECT
public:
    explicit OfficialActivityView(OfficialActivityLogic* logic, QWidget* parent = nullptr);
    QStackedWidget* lists() const { return _lists; }
    QWidget* button(int index) const { return _buttons.value(index); }

private:
    void rebuild();
    QPointer<OfficialActivityLogic> _logic;
    QList<QWidget*> _buttons;
    QStackedWidget* _lists;
};

class CommunityActivityView final : public QWidget {
    Q_OBJECT
public:
    explicit CommunityActivityView(CommunityActivityLogic* logic, QWidget* parent = nullptr);
    QWidget* stateBox() const { return _stateBox; }
    QWidget* sortBox() const { return _sortBox; }
    QWidget* directionSwitch() const { return _direction; }
    // The open drop-down's list, or null while both are closed.
    QWidget* openMenu() const { return _menu; }
    QWidget* list() const { return _list; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();
    void place();
    QPointer<CommunityActivityLogic> _logic;
    QWidget* _band;
    QWidget* _stateBox;
    QWidget* _sortBox;
    QWidget* _direction;
    QLabel* _stateLabel;
    QLabel* _sortLabel;
    GlyphIcon* _stateArrow;
    GlyphIcon* _sortArrow;
    GlyphIcon* _directionArrow;
    QWidget* _list;
    QWidget* _menu = nullptr;
};

class ActivitiesIndexPage final : public QWidget {
    Q_OBJECT
public:
    explicit ActivitiesIndexPage(ActivitiesIndexController* controller, QWidget* parent = nullptr);
    ActivitiesIndexController* controller() const { return _c; }
    QList<QLabel*> tabLabels() const { return _tabLabels; }
    QStackedWidget* tabs() const { return _tabs; }
    OfficialActivityView* official() const { return _official; }
    CommunityActivityView* community() const { return _community; }

private:
    void rebuild();
    QPointer<ActivitiesIndexController> _c;
    QList<QLabel*> _tabLabels;
    QStackedWidget* _tabs;
    OfficialActivityView* _official = nullptr;
    CommunityActivityView* _community = nullptr;
};

} // namespace kavri
