#pragma once
// The artworks section of the home page: the 插画/漫画 tab bar over the illustration waterfall
// and the comic section.
#include "kavri_app/models/home_illustration_model.h"

#include <QWidget>
#include <functional>

class QLabel;
class QStackedWidget;

namespace kavri {

class PortfolioHomeLogic;
class PortfolioHomeIllustrationLogic;
class PortfolioHomeComicLogic;

// A filter of the section: its label over a short bar that is red while it is the chosen one.
class PortfolioFilterButton final : public QWidget {
    Q_OBJECT
public:
    PortfolioFilterButton(const QString& label, QString value, std::function<void(const QString&)> onTap,
                          QWidget* parent = nullptr);
    void setCurrent(const QString& current);
    bool isSelected() const { return _selected; }
    const QString& value() const { return _value; }
    void tap();
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QString _label;
    QString _value;
    std::function<void(const QString&)> _onTap;
    bool _selected = false;
};

// What a tap on a work of the section's lists or of the ranking does: nothing for a locked
// work, an activity entry's page for "games" works, else the artwork's detail.
void openIllustration(const HomeIllustrationModel& work);
// The route text of that tap (empty for a locked work).
QString illustrationRoute(const HomeIllustrationModel& work);

class PortfolioHomeIllustrationView final : public QWidget {
    Q_OBJECT
public:
    explicit PortfolioHomeIllustrationView(PortfolioHomeIllustrationLogic* logic, QWidget* parent = nullptr);
    QList<PortfolioFilterButton*> filters() const { return _filters; }

private:
    QList<PortfolioFilterButton*> _filters;
};

class PortfolioHomeComicView final : public QWidget {
    Q_OBJECT
public:
    explicit PortfolioHomeComicView(PortfolioHomeComicLogic* logic, QWidget* parent = nullptr);
    QList<PortfolioFilterButton*> filters() const { return _filters; }

private:
    void rebuildChapters();
    PortfolioHomeComicLogic* _logic;
    QList<PortfolioFilterButton*> _filters;
    QWidget* _chapters = nullptr;
};

class PortfolioHomeView final : public QWidget {
    Q_OBJECT
public:
    explicit PortfolioHomeView(PortfolioHomeLogic* logic, QWidget* parent = nullptr);
    QStackedWidget* pages() const { return _pages; }
    QList<QLabel*> tabLabels() const { return _tabs; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<QLabel*> _tabs;
    QStackedWidget* _pages;
};

} // namespace kavri
