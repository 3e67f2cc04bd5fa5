#pragma once
// The ranking page: title bar, the 日榜/周榜/月榜 strip with the date arrows, then the first
// work large and the others two to a row.
#include "kavri_app/models/home_illustration_model.h"

#include <QHash>
#include <QImage>
#include <QWidget>
#include <optional>

class QLabel;
class QStackedWidget;

namespace kavri {

namespace cards {
class CardPictures;
}

class PortfolioRankLogic;
class RankWorksView;

class PortfolioRankView final : public QWidget {
    Q_OBJECT
public:
    explicit PortfolioRankView(PortfolioRankLogic* logic, QWidget* parent = nullptr);

    // For tests: the parts of the strip and the body.
    QList<QLabel*> typeTabs() const { return _tabs; }
    QWidget* previousArrow() const { return _previous; }
    QWidget* nextArrow() const { return _next; }
    QLabel* dateLabel() const { return _date; }
    RankWorksView* works() const { return _works; }
    // "loading", "empty" or "works".
    QString bodyState() const;

private:
    void rebuild();
    PortfolioRankLogic* _logic;
    QList<QLabel*> _tabs;
    QWidget* _previous;
    QWidget* _next;
    QLabel* _date;
    QStackedWidget* _body;
    RankWorksView* _works;
};

// The ranked works, painted: the first square and large with the gold badge, then a grid of
// two columns with the silver and bronze badges on the first two cells. Locked works are
// veiled and carry the unlock label.
class RankWorksView final : public QWidget {
    Q_OBJECT
public:
    explicit RankWorksView(QWidget* parent = nullptr);
    void setWorks(const std::optional<HomeIllustrationModel>& first,
                  const QList<HomeIllustrationModel>& rest);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

    // Work i (0 the first) and what a tap at a point does.
    int count() const { return int(_works.size()); }
    QRectF coverRect(int index) const;
    std::optional<QRectF> unlockRect(int index) const;
    void tapAt(QPointF at);
    int pendingPictures() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void paintWork(QPainter& p, int index);
    QList<HomeIllustrationModel> _works;
    cards::CardPictures* _pictures;
    QHash<QString, QImage> _veiled; // blurred covers of locked works, made once per picture
};

} // namespace kavri
