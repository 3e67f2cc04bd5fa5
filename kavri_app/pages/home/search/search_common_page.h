#pragma once
// The search results: the keyword box, the tab bar of the seven result kinds and one paged list
// per kind, each built the first time its tab is shown.
#include "kavri_app/component/widgets/search_widgets.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>

class QLabel;
class QStackedWidget;

namespace kavri {

class SearchCommonController;
class TapArea;

class SearchCommonPage final : public search::FocusDropArea {
    Q_OBJECT
public:
    explicit SearchCommonPage(SearchCommonController* controller, QWidget* parent = nullptr);

    std::function<void()> onBack; // set by the shell: back to its search entry page

    SearchWidget* keywordBox() const { return _header.box; }
    QWidget* tabAt(int index) const { return _tabs.value(index); }
    QLabel* tabLabel(int index) const { return _tabLabels.value(index); }
    QStackedWidget* pages() const { return _pages; }
    // The page of tab i, built when first shown; null before.
    QWidget* pageAt(int index) const;
    QLabel* postCountLine() const { return _postCount; }

private:
    void rebuild();
    void showTab(int index);
    QWidget* buildPage(int index);
    void goBack();

    QPointer<SearchCommonController> _c;
    search::SearchHeader _header;
    QList<QWidget*> _tabs;
    QList<QLabel*> _tabLabels;
    QStackedWidget* _pages = nullptr;
    QList<QWidget*> _built;
    QLabel* _postCount = nullptr;
};

} // namespace kavri
