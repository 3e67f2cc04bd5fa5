#pragma once
// The page of a refused design: its reason, and "重新提交", which leaves this page for the design
// form in edit mode. Opened over the window from the designs tab and from a design notice (whose
// OC id is empty: the form takes it from the design).
#include "kavri_app/framework/ui/panel_scope.h"

#include <QWidget>

class QPushButton;

namespace kavri {

class OCDressRefuseView final : public QWidget {
    Q_OBJECT
public:
    OCDressRefuseView(QString id, QString ocId, QString reason, PanelClose close, QWidget* parent = nullptr);
    QString reasonText() const;
    QPushButton* resubmitButton() const { return _resubmit; }
    // The form's route for this design.
    QString formRoute() const;
    void resubmit();

private:
    QString _id;
    QString _ocId;
    QString _reason;
    PanelClose _close;
    QPushButton* _resubmit;
};

void showOcDressRefuse(QWidget* context, const QString& id, const QString& ocId, const QString& reason);

} // namespace kavri
