#pragma once
// "/oc/productManagement?id=": the owner's designs of one OC with their states; a tap opens a
// design's detail and "修改" its form (refused by the card while the design is under review).
#include "kavri_app/framework/core/controller.h"

#include <QWidget>

namespace kavri {

class OCProductManagementLogic final : public Controller {
    Q_OBJECT
};

class OCProductManagementView final : public QWidget {
    Q_OBJECT
public:
    // The list controller's tag: one management page at a time.
    static constexpr const char* kListTag = "OCProductManagementView";
    explicit OCProductManagementView(QString ocId, QWidget* parent = nullptr);
    const QString& ocId() const { return _ocId; }
    // "修改" on the design `id`.
    void edit(const QString& id);

private:
    QString _ocId;
};

} // namespace kavri
