#pragma once
// "管理OC故事": an OC's stories its manager may remove, searched by keyword and removed several at
// once. The choice outlives searches: a story a search hides stays chosen.
#include "kavri_app/framework/core/controller.h"
#include "kavri_app/framework/core/route.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <memory>

namespace kavri {

class OCStoryLogic;
class SearchWidget;

class ManagementStoryLogic final : public Controller {
    Q_OBJECT
public:
    explicit ManagementStoryLogic(QString ocId) : _ocId(std::move(ocId)) {}
    static std::unique_ptr<ManagementStoryLogic> fromRoute(const RouteInfo& route);
    static inline const QString listTag = QStringLiteral("ocStoryLogic_management");

    const QString& ocId() const { return _ocId; }
    const QStringList& selection() const { return _selection; }
    bool isSelected(const QString& id) const { return _selection.contains(id); }
    bool deleting() const { return _deleting; }
    OCStoryLogic* list() const;

    void doSearch(const QString& text);
    void storyUpdate();
    void toggle(const QString& id);
    // Removes every chosen story; answers whether the server did.
    QCoro::Task<bool> ocStoryDelete();

private:
    static QCoro::Task<bool> remove(QPointer<ManagementStoryLogic> self);

    QString _ocId;
    QStringList _selection;
    bool _deleting = false;
};

class ManagementStoryView final : public QWidget {
    Q_OBJECT
public:
    explicit ManagementStoryView(ManagementStoryLogic* logic, QWidget* parent = nullptr);
    ManagementStoryLogic* logic() const { return _logic; }
    SearchWidget* search() const { return _search; }

private:
    QPointer<ManagementStoryLogic> _logic;
    SearchWidget* _search = nullptr;
};

} // namespace kavri
