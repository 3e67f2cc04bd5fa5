/*
 * Holds the chosen tab as an index into the shared kind list. A choice by word becomes an index
 * and passes the same range check, and the index is stored before the signal goes out, so
 * listeners already read the new tab.
 */
#include "kavri_app/pages/home/dress_up_mall/dress_classify/dress_classify_logic.h"

#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/pages/home/dress_up_mall/card/dress_kinds.h"

namespace kavri {

DressClassifyLogic::DressClassifyLogic() = default;

DressClassifyLogic* DressClassifyLogic::to() {
    return di().find<DressClassifyLogic>();
}

const QStringList& DressClassifyLogic::kinds() const {
    return dress_kinds::all();
}

QString DressClassifyLogic::currentKind() const {
    return kinds().value(_tab);
}

void DressClassifyLogic::initTabIndex(int index) {
    if (index < 0 || index >= kinds().size())
        return;
    _tab = index;
    Q_EMIT tabChosen(index);
    update();
}

void DressClassifyLogic::toTabIndex(const QString& kind) {
    initTabIndex(dress_kinds::tabOf(kind));
}

} // namespace kavri

#include "moc_dress_classify_logic.cpp"
