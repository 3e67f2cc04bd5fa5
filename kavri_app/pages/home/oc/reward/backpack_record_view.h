#pragma once
// The backpack record page (see backpack_record_logic.h), on a dark ground.
#include "kavri_app/component/widgets/drop_down_menu/drop_down_menu_model.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;

namespace kavri {

class BackpackRecordDropDownMenu;
class BackpackRecordLogic;

class BackpackRecordView final : public QWidget {
    Q_OBJECT
public:
    explicit BackpackRecordView(BackpackRecordLogic* logic, QWidget* parent = nullptr);
    BackpackRecordLogic* logic() const { return _c; }
    QPushButton* actionButton() const { return _action; }
    QPushButton* backButton() const { return _back; }
    BackpackRecordDropDownMenu* categoryMenu() const { return _menu; }
    QString monthText() const;
    // The month bar's tap: the year-month picker, outside delete mode.
    void pickMonth();
    // The action's tap: delete mode, or the confirmation of the deletion.
    void tapAction();
    void goBack();

private:
    void rebuild();
    QPointer<BackpackRecordLogic> _c;
    DropDownMenuModel _menuModel;
    BackpackRecordDropDownMenu* _menu = nullptr;
    QPushButton* _back = nullptr;
    QPushButton* _action = nullptr;
    QLabel* _month = nullptr;
};

} // namespace kavri
