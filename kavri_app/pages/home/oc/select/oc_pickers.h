#pragma once
// Choosing among the signed-in member's own OCs (OWNEROC): the my-OC picker "/oc/my_oc" (one OC
// as its id, or several as Characters), the associated-OC picker "/oc/selectAssociated" (up to
// six, for a publication) and the identity sheet an ask reply speaks through (one OC, searched
// by name). The pickers hand their choice back through oc_launchers; the caller's own list is
// never touched, only replaced by what a confirm hands back.
#include "kavri_app/framework/core/controller.h"
#include "kavri_app/framework/core/route.h"
#include "kavri_app/models/owner_oc_model.h"
#include "kavri_app/pages/home/oc/oc_launchers.h"
#include "kavri_app/utils/event_bus/event_bus_utils.h"

#include <QCoro/QCoroTask>
#include <QList>

class QWidget;

namespace kavri {

// The OCs of an answer, and whether it carried a list at all.
std::optional<QList<Character>> ownedCharacters(const std::optional<OwnerOcModel>& answer);
// "total" as a whole number, 0 when it is not one.
int ownedTotal(const std::optional<OwnerOcModel>& answer);
bool sameOc(const Character& a, const Character& b);

class MyOCLogic final : public Controller {
    Q_OBJECT
public:
    explicit MyOCLogic(const RouteInfo& route = {});
    void onInit() override;
    void onClose() override;

    QCoro::Task<void> loadData();
    void setSelect(const QString& id);
    void setList(const Character& oc);
    // A card's tap in either mode.
    void tap(const Character& oc);
    bool isPicked(const Character& oc) const;
    // "创建档案": the editor, while a slot is free.
    bool create();
    // The confirm button: hands the choice back (refused with a toast when single and none).
    void confirm(const QWidget* context);

    bool isMultiple() const { return _isMultiple; }
    int max() const { return _max; }
    int remain() const { return _remain; }
    const QList<Character>& allList() const { return _allList; }
    const QList<Character>& selectList() const { return _selectList; }
    const QString& selectId() const { return _selectId; }
    QString createLabel() const;
    QString confirmLabel() const;
    bool hasChoice() const;

private:
    int _remain = 0;
    int _max = 4;
    QList<Character> _allList;
    bool _isMultiple = false;
    QList<Character> _selectList;
    QString _selectId;
    QString _confirmText = QStringLiteral("确定发送");
    bool _launched = false; // opened into a column by selectMyOC
    EventSubscription _events;
    quint64 _load = 0;
};

class SelectAssociatedOCLogic final : public Controller {
    Q_OBJECT
public:
    static constexpr int maxCount = 6;
    SelectAssociatedOCLogic();
    void onInit() override;
    void onClose() override;

    QCoro::Task<void> loadData();
    void setList(const Character& oc);
    bool isPicked(const Character& oc) const;
    // "选定oc档案": nothing while none is chosen.
    void confirm(const QWidget* context);

    const QList<Character>& ocList() const { return _ocList; }
    const QList<Character>& selectList() const { return _selectList; }

private:
    QList<Character> _ocList;
    QList<Character> _selectList;
    bool _launched = false;
};

// The identity sheet's logic: the caller's current OC is marked and cannot be chosen again.
class SelectOCIdentityDialogLogic final : public Controller {
    Q_OBJECT
public:
    explicit SelectOCIdentityDialogLogic(QObject* parent = nullptr);
    // The caller's OC id, then a fresh load.
    void init(const QString& currentId);
    QCoro::Task<void> loadData();
    // Exact, case-sensitive part of the name; empty shows all.
    void searchOC(const QString& key);
    void choose(const Character& oc);

    const QString& currentId() const { return _currentId; }
    const std::optional<Character>& selected() const { return _selected; }
    int createCount() const { return _createCount; }
    const QList<Character>& allList() const { return _allList; }
    const QList<Character>& showList() const { return _showList; }
    // The add tile shows under an unfiltered list while a slot is free.
    bool showsAddTile() const { return _createCount > 0 && _showList.size() == _allList.size(); }

private:
    QString _currentId;
    std::optional<Character> _selected;
    int _createCount = 0;
    QList<Character> _allList;
    QList<Character> _showList;
    EventSubscription _events;
    quint64 _load = 0;
};

} // namespace kavri
