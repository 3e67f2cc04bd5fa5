#pragma once
// The home content page: the skin header, five sub-tabs with a title that collapses to the
// tab's name and a compact search box once the content scrolls, and the advertisement dialog.
#include <QPointer>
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
    HomeIndexPage(HomeIndexController* controller, std::function<void()> search = {},
                  QWidget* parent = nullptr);

    QScrollArea* scrollArea() const { return _scroll; }
    QWidget* expandedTitle() const { return _expanded; }
    QWidget* collapsedTitle() const { return _collapsed; }
    QWidget* searchBox() const { return _search; }
    QWidget* quizEntry() const { return _quiz; }
    QList<QLabel*> tabs() const { return _tabs; }
    // Opens the advertisement dialog over the window.
    void openSplashDialog();

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void rebuild();
    // The colours the page keeps in palettes and sheets, from the current theme.
    void restyle();
    QWidget* searchField(QWidget* parent, bool compact);
    void fitSection(QWidget* section);
    void fitTabs();

    // Its route may release the controller a moment before this page is deleted.
    QPointer<HomeIndexController> _c;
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
    QWidget* _quiz;
};

// The forced-update notice over the window: "升级提示", "现在进行更新升级?" and "确定".
class UpgradeDialog final : public QWidget {
    Q_OBJECT
public:
    static UpgradeDialog* open(QWidget* window, std::function<void()> onConfirm);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    UpgradeDialog(QWidget* window, std::function<void()> onConfirm);
};

} // namespace kavri
