#pragma once
// The gift panel sheet: five lanes of gift notices above a dark panel with the two tabs, the
// intimacy badge, the members' daily ticket, the gift grids and the combo ring over the chosen
// cell. Tapping above the panel closes the sheet.
#include <QPointer>
#include <QWidget>
#include <functional>

class QStackedWidget;

namespace kavri {

class CircularCountDownTimer;
class GiftBadge;
class GiftTextButton;
class RewardPanelLogic;
class TicketAnimation;
namespace cards {
class CardPictures;
}

// One tab's gifts, four to a row, painted; the ring of the combo window is its child.
class GiftGrid final : public QWidget {
    Q_OBJECT
public:
    GiftGrid(RewardPanelLogic* logic, int tab, QWidget* parent = nullptr);
    int tab() const { return _tab; }
    int count() const;
    QRect cellRect(int index) const;
    // Taps a cell as the member would: selects it, or acts on it when it is the chosen one.
    void tapCell(int index);
    CircularCountDownTimer* ring() const { return _ring; }
    void rebuild();

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int selected() const;
    void placeRing();
    QPointer<RewardPanelLogic> _c;
    int _tab;
    cards::CardPictures* _pictures;
    QPointer<CircularCountDownTimer> _ring;
};

class RewardPanelView final : public QWidget {
    Q_OBJECT
public:
    RewardPanelView(RewardPanelLogic* logic, QString ocId, std::function<void()> close,
                    QWidget* parent = nullptr);
    RewardPanelLogic* logic() const { return _c; }
    const QString& ocId() const { return _ocId; }
    QList<TicketAnimation*> lanes() const { return _lanes; }
    GiftGrid* grid(int tab) const;
    QWidget* panel() const { return _panel; }
    // Plays a given gift in the lane chosen for it.
    void addTicket(const QString& banner);
    void closeSheet();

    QSize sizeHint() const override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();
    void place();
    void showClaimToast(const QString& banner);

    QPointer<RewardPanelLogic> _c;
    QString _ocId;
    std::function<void()> _close;
    QList<TicketAnimation*> _lanes;
    QList<QWidget*> _laneHolders;
    QWidget* _panel = nullptr;
    QWidget* _tabBar = nullptr;
    GiftBadge* _badge = nullptr;
    QWidget* _claimRow = nullptr;
    GiftTextButton* _claimButton = nullptr;
    QWidget* _recordsLink = nullptr;
    QStackedWidget* _pages = nullptr;
    QList<GiftGrid*> _grids;
};

} // namespace kavri
