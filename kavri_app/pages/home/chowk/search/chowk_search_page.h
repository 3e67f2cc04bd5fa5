#pragma once
// "/chowk/search" and the marketplace's search inside the shell: the back arrow and the search
// box, then either the search home (the on-sale switch, the history and the hot keywords) or the
// search's filter bar over its goods grid. Back leaves the results for the search home first.
#include "kavri_app/component/widgets/search_widgets.h"

#include <QPointer>
#include <functional>

class QHBoxLayout;
class QStackedWidget;
class QVBoxLayout;

namespace kavri {

class ChowkSearchController;
class CustomSwitchIcon;
class SearchWidget;
namespace chowk_search {
class DropDownMenu;
}

class ChowkSearchPage final : public search::FocusDropArea {
    Q_OBJECT
public:
    explicit ChowkSearchPage(ChowkSearchController* controller, QWidget* parent = nullptr);

    SearchWidget* searchBox() const { return _header.box; }
    QWidget* backButton() const { return _header.back; }
    QWidget* onSaleRow() const { return _onSaleRow; }
    CustomSwitchIcon* onSaleSwitch() const { return _onSaleSwitch; }
    QWidget* clearHistoryButton() const { return _clearHistory; }
    search::KeywordChips* historyChips() const { return _history; }
    search::KeywordChips* hotChips() const { return _hot; }
    // Null while the search home shows.
    chowk_search::DropDownMenu* filterBar() const { return _bar; }
    QWidget* results() const { return _results; }
    bool showsResults() const;

    void goBack();

private:
    void rebuild();
    void showFilterBar(bool shown);
    QWidget* buildHome();

    QPointer<ChowkSearchController> _c;
    std::function<void()> _exit;
    search::SearchHeader _header;
    QWidget* _barHolder = nullptr;
    QVBoxLayout* _barBox = nullptr;
    chowk_search::DropDownMenu* _bar = nullptr;
    QStackedWidget* _stack = nullptr;
    QWidget* _home = nullptr;
    QWidget* _results = nullptr;
    QWidget* _onSaleRow = nullptr;
    QHBoxLayout* _onSaleBox = nullptr;
    CustomSwitchIcon* _onSaleSwitch = nullptr;
    bool _onSaleShown = false;
    QWidget* _clearHistory = nullptr;
    search::KeywordChips* _history = nullptr;
    search::KeywordChips* _hot = nullptr;
};

} // namespace kavri
