#include "kavri_app/pages/home/dress_up_mall/dress_main_logic.h"

#include "kavri_app/framework/core/dependency_container.h"

namespace kavri {

DressMainLogic::DressMainLogic() = default;

DressMainLogic* DressMainLogic::to() {
    return di().find<DressMainLogic>();
}

bool DressMainLogic::isLoaded(int index) const {
    return index >= 0 && index < int(_loadedPages.size()) && _loadedPages[size_t(index)];
}

void DressMainLogic::updateIndex(int index) {
    if (index < 0 || index >= int(_loadedPages.size()))
        return;
    // The tab already shown: its bar and page stay as they are, not built again for nothing.
    if (index == _currentIndex && _loadedPages[size_t(index)])
        return;
    _currentIndex = index;
    loadPage(index);
    update();
}

void DressMainLogic::loadPage(int index) {
    _loadedPages[size_t(index)] = true;
}

} // namespace kavri

#include "moc_dress_main_logic.cpp"
