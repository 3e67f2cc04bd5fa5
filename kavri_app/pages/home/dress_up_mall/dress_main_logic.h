#pragma once
// "/dress_main": the mall's shell, its home (tab 0) and category browser (tab 1) kept side by
// side. The shell's controller only says which tab is shown and which have been built; the view
// builds the category page the first time it is asked for and keeps it.
//
// Other mall pages come back with: close every route above "/dress_main",
// DressMainLogic::to()->updateIndex(1), then DressClassifyLogic::to()->initTabIndex(i) or
// toTabIndex(kind).
#include "kavri_app/framework/core/controller.h"

#include <array>

namespace kavri {

class DressMainLogic final : public Controller {
    Q_OBJECT
public:
    DressMainLogic();
    // The registered shell controller (none while no mall is open).
    static DressMainLogic* to();

    int currentIndex() const { return _currentIndex; }
    // Whether the tab page of that index has been built (the home always is).
    bool isLoaded(int index) const;

    // Shows tab 0 (home) or 1 (categories), building the category page on its first showing.
    void updateIndex(int index);

private:
    void loadPage(int index);

    int _currentIndex = 0;
    std::array<bool, 2> _loadedPages{true, false};
};

} // namespace kavri
