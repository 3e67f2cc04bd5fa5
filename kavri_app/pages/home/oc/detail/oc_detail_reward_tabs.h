#pragma once
// The OC detail page's cheering rank tab ("打榜": the OC's rank and score for a period, its wall
// of past placings, the latest gift records and the vote button) and its entourage tab ("舟友团":
// the members closest to the OC for a period), and the page of all the OC's gift records by
// month. Both tabs scroll in one QScrollArea named "ocTabScroll", which the detail page's own
// scroll drives after its header has folded.
#include <QPointer>
#include <QWidget>
#include <functional>

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace kavri {

class OCDetailEntourageLogic;
class OCDetailRankLogic;
class OCRewardLogsAllLogic;

// The three period buttons of both tabs: the chosen one on a light red ground; a tap on it
// does nothing.
class OcRangeRow final : public QWidget {
    Q_OBJECT
public:
    struct Range {
        QString label;
        QString code;
    };
    OcRangeRow(QList<Range> ranges, std::function<void(const QString&)> onPick, QWidget* parent = nullptr);
    void setCurrent(const QString& code);
    const QString& current() const { return _current; }
    QRect buttonRect(int index) const;
    void tap(int index);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QList<Range> _ranges;
    std::function<void(const QString&)> _onPick;
    QString _current;
};

class OCDetailRankView final : public QWidget {
    Q_OBJECT
public:
    OCDetailRankView(OCDetailRankLogic* logic, QString ocId, bool isOneself, QString timeTag,
                     QWidget* parent = nullptr);
    OcRangeRow* ranges() const { return _ranges; }
    QString rankLine() const;
    QStringList wallLines() const;
    // The vote bar, shown unless the member owns the OC.
    QWidget* voteButton() const { return _vote; }
    void setOneself(bool isOneself);
    QScrollArea* scrollArea() const { return _area; }

private:
    void rebuild();
    QPointer<OCDetailRankLogic> _c;
    QString _ocId;
    bool _isOneself;
    QString _timeTag;
    OcRangeRow* _ranges = nullptr;
    QScrollArea* _area = nullptr;
    QWidget* _body = nullptr;
    QVBoxLayout* _bodyLayout = nullptr;
    QWidget* _vote = nullptr;
};

class OCDetailEntourageView final : public QWidget {
    Q_OBJECT
public:
    OCDetailEntourageView(OCDetailEntourageLogic* logic, QString ocId, bool isOneself, QString timeTag,
                          QWidget* parent = nullptr);
    OcRangeRow* ranges() const { return _ranges; }
    // The line about when the list is made, hidden for the all-time list.
    QWidget* updateLine() const { return _updateLine; }
    QStringList memberNames() const;
    QWidget* voteButton() const { return _vote; }
    void setOneself(bool isOneself);
    QScrollArea* scrollArea() const { return _area; }

private:
    void rebuild();
    QPointer<OCDetailEntourageLogic> _c;
    QString _ocId;
    bool _isOneself;
    QString _timeTag;
    OcRangeRow* _ranges = nullptr;
    QWidget* _updateLine = nullptr;
    QLabel* _updateText = nullptr;
    QScrollArea* _area = nullptr;
    QWidget* _body = nullptr;
    QVBoxLayout* _bodyLayout = nullptr;
    QWidget* _vote = nullptr;
};

// "/oc/detail/allLogs": the month bar and the OC's gift records of that month.
class OCRewardLogsAllView final : public QWidget {
    Q_OBJECT
public:
    explicit OCRewardLogsAllView(OCRewardLogsAllLogic* logic, QWidget* parent = nullptr);
    OCRewardLogsAllLogic* logic() const;
    QString monthText() const;
    // Opens the year-month picker as a tap on the month bar does.
    void pickMonth();

private:
    void rebuild();
    QPointer<OCRewardLogsAllLogic> _c;
    QLabel* _month = nullptr;
};

// The rules document both tabs open from their question mark.
void openOcRankRules(QWidget* from);

} // namespace kavri
