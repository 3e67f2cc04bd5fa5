#pragma once
// "/chowk/plan/search", "邀请画师": the member picks the one creator a targeted plan is for, from
// the creators they follow or from a search; "选定画师" opens the publishing wizard for them.
#include "kavri_app/framework/core/controller.h"

#include <QPointer>
#include <QWidget>

class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace kavri {

// Both creator lists are registered under this tag.
inline const QString kPlanSearchPainterTag = QStringLiteral("PlanSearchPainter");

// "/publish/plan?memberId=…&memberName=…&memberFace=…", every value encoded.
QString targetedPlanRoute(const QString& memberId, const QString& name, const QString& face);

class PlanSearchPainterLogic final : public Controller {
    Q_OBJECT
public:
    void setKeyword(const QString& keyword);
    // Empty outside the results refuses with a toast; else the results list searches it.
    void doSearch();
    // Tapping the chosen creator again clears the choice.
    void setSelectedID(const QString& id, const QString& name, const QString& face);
    // Back to the followed creators; the results keep what they found.
    void setSearch();

    bool searching() const { return _searching; }
    const QString& keyword() const { return _keyword; }
    const QString& selectedID() const { return _selectedID; }
    const QString& selectedName() const { return _selectedName; }
    const QString& selectedFace() const { return _selectedFace; }

private:
    bool _searching = false;
    QString _keyword;
    QString _selectedID;
    QString _selectedFace;
    QString _selectedName;
};

class PlanSearchPainterView final : public QWidget {
    Q_OBJECT
public:
    explicit PlanSearchPainterView(PlanSearchPainterLogic* logic, QWidget* parent = nullptr);
    QLineEdit* searchField() const { return _search; }
    QPushButton* chooseButton() const { return _choose; }
    // "选定画师": closes this page, then opens the wizard for the chosen creator.
    void confirmChoice();
    void goBack();

private:
    void rebuild();

    QPointer<PlanSearchPainterLogic> _logic;
    QLineEdit* _search;
    QStackedWidget* _lists;
    QPushButton* _choose;
};

} // namespace kavri
