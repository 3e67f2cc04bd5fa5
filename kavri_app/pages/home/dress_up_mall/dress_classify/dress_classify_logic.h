#pragma once
// The category browser's tabs: one per kind word (dress_kinds::all()), the chosen one kept here
// so that a caller may choose a tab before the page is first shown and the choice survives until
// it is built.
#include "kavri_app/framework/core/controller.h"

#include <QStringList>

namespace kavri {

class DressClassifyLogic final : public Controller {
    Q_OBJECT
public:
    DressClassifyLogic();
    // The registered category controller of the open mall (none while no mall is open).
    static DressClassifyLogic* to();

    const QStringList& kinds() const;
    int currentTab() const { return _tab; }
    QString currentKind() const;

    // Chooses the tab by index (out-of-range indexes are ignored).
    void initTabIndex(int index);
    // Chooses the tab of a kind word (dress_kinds::tabOf: unknown words choose the first tab).
    void toTabIndex(const QString& kind);

Q_SIGNALS:
    // The view animates its tab bar to the chosen tab.
    void tabChosen(int index);

private:
    int _tab = 0;
};

} // namespace kavri
