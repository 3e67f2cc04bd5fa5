#pragma once
// The two carousels: the announcement ticker above the community feed and the day's top
// artworks. Both advance by themselves every 4 s with a 1.5 s slide, loop endlessly and pause
// while the pointer is over them; their timers end with them.
#include "kavri_app/models/adwords_info.h"
#include "kavri_app/models/home_illustration_model.h"
#include "kavri_app/platform/scheduler.h"

#include <QList>
#include <QWidget>
#include <functional>

namespace kavri {

class Carousel : public QWidget {
    Q_OBJECT
public:
    Carousel(Qt::Orientation orientation, QList<QWidget*> slides, QWidget* parent = nullptr);
    ~Carousel() override;

    int current() const { return _current; }
    int count() const { return int(_slides.size()); }
    bool isPaused() const { return _paused; }
    // The share of the slide length each slide takes (the ticker's 0.8).
    void setViewportFraction(double f) { _fraction = f; }
    void advance();
    // Slides to slide `index` (the shorter way round); a running slide ends first.
    void slideTo(int index);
    // The length of one slide (kTransitionMs unless set).
    void setTransitionMs(int ms) { _transitionMs = ms; }
    static constexpr int kIntervalMs = 4000;
    static constexpr int kTransitionMs = 1500;

Q_SIGNALS:
    // A slide ended on slide `index`.
    void currentChanged(int index);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void place(double progress);
    void slideBy(int steps);
    Qt::Orientation _orientation;
    QList<QWidget*> _slides;
    int _current = 0;
    double _fraction = 1;
    bool _paused = false;
    qint64 _transitionStart = -1;
    int _transitionMs = kTransitionMs;
    int _steps = 1;
    Scheduler::Id _interval = 0;
    Scheduler::Id _frames = 0;
};

// The announcement ticker; a tap opens the announcement's link.
class HomeAdvertisementWidget final : public QWidget {
    Q_OBJECT
public:
    explicit HomeAdvertisementWidget(QList<AdwordsInfo> adwords, QWidget* parent = nullptr);
    Carousel* carousel() const { return _carousel; }
    // What a tap on announcement i does (the link and its title).
    static std::pair<QString, QString> linkOf(const AdwordsInfo& info);

private:
    Carousel* _carousel;
};

// The carousel of the day's top artworks with rank badges, and the "查看更多>" link.
class RecommendSwiper final : public QWidget {
    Q_OBJECT
public:
    explicit RecommendSwiper(QList<HomeIllustrationModel> artworks, QWidget* parent = nullptr);
    Carousel* carousel() const { return _carousel; }
    static QString badgeOf(int index);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    Carousel* _carousel;
};

} // namespace kavri
