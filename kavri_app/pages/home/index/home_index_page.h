#pragma once
// The home content page: the skin header, five sub-tabs with a title that collapses to the
// tab's name and a compact search box once the content scrolls, and the advertisement dialog.
#include <QWidget>
#include <functional>

class QScrollArea;
class QLabel;
class QStackedWidget;

namespace kavri {

class HomeIndexController;

class HomeIndexPage final : public QWidget {
    Q_OBJECT
public:
    HomeIndexPage(HomeIndexController* controller, std::function<void()> search = {}, QWidget* parent = nullptr);

    QScrollArea* scrollArea() const { return _scroll; }
    QWidget* expandedTitle() const { return _expanded; }
    QWidget* collapsedTitle() const { return _collapsed; }
    QWidget* searchBox() const { return _search; }
    QList<QLabel*> tabs() const { return _tabs; }
    // Opens the advertisement dialog over the window.
    void openSplashDialog();

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void rebuild();
    QWidget* searchField(QWidget* parent, bool compact);

    HomeIndexController* _c;
    std::function<void()> _searchAction;
    QWidget* _header;
    QWidget* _titleBar;
    QWidget* _expanded;
    QWidget* _collapsed;
    QLabel* _collapsedName;
    QWidget* _search;
    QScrollArea* _scroll;
    QStackedWidget* _body;
    QList<QLabel*> _tabs;
};

} // namespace kavri
