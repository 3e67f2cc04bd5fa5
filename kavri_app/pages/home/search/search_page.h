#pragma once
// The search entry page: the keyword box, the saved history with its clear control, the hot
// keywords and the banner strip. Inside the shell it hands searches to the shell's callback.
#include "kavri_app/component/widgets/search_widgets.h"

#include <QPointer>
#include <QWidget>
#include <functional>

class QVBoxLayout;

namespace kavri {

class HomeSearchController;

class SearchPage final : public search::FocusDropArea {
    Q_OBJECT
public:
    explicit SearchPage(HomeSearchController* controller, QWidget* parent = nullptr);

    std::function<void(const QString&)> onSearch; // set by the shell
    std::function<void()> onBack;                 // set by the shell

    SearchWidget* keywordBox() const { return _header.box; }
    search::KeywordChips* historyChips() const { return _history; }
    search::KeywordChips* hotChips() const { return _hot; }
    QWidget* banners() const { return _banners; }
    void submit(const QString& text);

private:
    void rebuild();
    void goBack();

    QPointer<HomeSearchController> _c;
    search::SearchHeader _header;
    QVBoxLayout* _column = nullptr;
    search::KeywordChips* _history = nullptr;
    search::KeywordChips* _hot = nullptr;
    QWidget* _banners = nullptr;
    QWidget* _clear = nullptr;
};

} // namespace kavri
