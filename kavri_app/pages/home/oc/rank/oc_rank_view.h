#pragma once
// The home page's OC tab (see oc_rank_logic.h): the two sub-tabs, the period row with its date
// arrows, the board's cards and rows folded to two, the member's own and followed OCs, and the
// newest OCs.
#include <QPointer>
#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

class QHBoxLayout;

namespace kavri {

class OCRankLogic;
namespace cards {
class CardPictures;
}

// One entry of a board, painted: the first card, a second or third card, a row from the fourth
// place on, or a row of the member's own or followed OCs.
// The lower part of a ranked OC's cover: the face in its frame, the name beside it and under the
// name the works, likes and comments, each count whole beside its word; a line too narrow for the
// three wraps them, and the block grows upwards. The name row's fixed items (the score and the
// vote button) keep their width, and the name takes what they leave; where that would be too little
// for a name, they move to a row of their own above it.
struct RankCover {
    QRectF face;
    QRectF name;       // the room the name has
    QString shownName; // the name cut to that room
    QRectF fixed;      // the score and the vote button
    QList<std::pair<QString, QRectF>> stats;
};
RankCover rankCoverLayout(const QRectF& box, const QString& name, const QString& stats, double fixedWidth);

class RankEntryCard final : public QWidget {
    Q_OBJECT
public:
    enum class Kind { first, second, row, mine };
    struct Entry {
        QString id;
        QString picture; // the square picture of the cards
        QString face;
        QString name;  // cut to 12
        QString stats; // the first card's line of works, likes and comments
        QString score;
        QString place;  // the rows' place text
        int medal = -1; // 0, 1 or 2 for the first three places
    };
    RankEntryCard(Kind kind, Entry entry, bool canVote, QWidget* parent = nullptr);
    Kind kind() const { return _kind; }
    const Entry& entry() const { return _entry; }
    QPushButton* voteButton() const { return _vote; }
    // Where the first card's cover lays out its texts at the card's size.
    RankCover coverLayout() const;
    void open();

    bool hasHeightForWidth() const override { return _kind == Kind::first || _kind == Kind::second; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QRectF pictureRect() const;
    Kind _kind;
    Entry _entry;
    QPushButton* _vote = nullptr;
    cards::CardPictures* _pictures;
};

class OCRankPopularityView final : public QWidget {
    Q_OBJECT
public:
    explicit OCRankPopularityView(OCRankLogic* logic, QWidget* parent = nullptr);
    QList<RankEntryCard*> entries() const;
    QPushButton* expandButton() const { return _expand; }
    QWidget* previousArrow() const { return _previous; }
    QWidget* nextArrow() const { return _next; }
    QString dateText() const;
    QWidget* notice() const { return _notice; }
    QWidget* mineSection() const { return _mineSection; }
    // Taps the period button of `value` (0, 1 or 3).
    void tapPeriod(int value);
    void tapMineTab(int value);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();
    void rebuildBoard();
    QWidget* buildMineSection();
    // Puts a new section of the member's own places where the shown one is, the board left as it is.
    void showMine();
    QPointer<OCRankLogic> _c;
    QList<QPushButton*> _periods;
    // Where the date navigator lies: at the end of the period row, or where that row cannot hold it
    // whole beside the periods, on a line of its own under them.
    void placeNavigator();
    QHBoxLayout* _periodRow = nullptr;
    QHBoxLayout* _navigatorRow = nullptr;
    QWidget* _navigator = nullptr;
    QWidget* _previous = nullptr;
    QWidget* _next = nullptr;
    QLabel* _date = nullptr;
    QWidget* _notice = nullptr;
    QScrollArea* _area = nullptr;
    QWidget* _board = nullptr;
    QVBoxLayout* _boardLayout = nullptr;
    QPushButton* _expand = nullptr;
    QWidget* _mineSection = nullptr;
};

class OCRankNewlyView final : public QWidget {
    Q_OBJECT
public:
    explicit OCRankNewlyView(QWidget* parent = nullptr);
};

class OCRankView final : public QWidget {
    Q_OBJECT
public:
    explicit OCRankView(OCRankLogic* logic, QWidget* parent = nullptr);
    OCRankLogic* logic() const { return _c; }
    OCRankPopularityView* popularity() const { return _popularity; }
    QList<QLabel*> tabLabels() const { return _tabLabels; }
    void tapTab(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rebuild();
    QPointer<OCRankLogic> _c;
    QList<QLabel*> _tabLabels;
    QStackedWidget* _pages = nullptr;
    OCRankPopularityView* _popularity = nullptr;
    OCRankNewlyView* _newly = nullptr;
};

} // namespace kavri
