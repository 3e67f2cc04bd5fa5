#pragma once
// The OC editor's page and its field dialogs, public for the tests that drive them.
#include "kavri_app/pages/home/oc/form/add_oc_logic.h"

#include <QWidget>
#include <functional>

class QLineEdit;
class QPushButton;
class QTabBar;

namespace kavri {

namespace oc_widgets {
class HideChoice;
}
class MyPickerContentView;

// One line of text with an optional public/hidden choice (name, race, job, a typed birthday):
// at most ten characters, never an underscore. The choice opens at the flag it is given.
class EditOCText final : public QWidget {
    Q_OBJECT
public:
    EditOCText(const QString& title, const QString& value, const QString& hide, bool showHide,
               std::function<void(QString, QString)> onSave, std::function<void()> close);
    QLineEdit* field() const { return _field; }
    oc_widgets::HideChoice* hideChoice() const { return _hide; }
    QPushButton* saveButton() const { return _save; }

protected:
    // The field takes the keys as soon as the dialog shows.
    void showEvent(QShowEvent* event) override;

private:
    QLineEdit* _field;
    oc_widgets::HideChoice* _hide = nullptr;
    QPushButton* _save;
};

// The age through the numeric keypad, with the public/hidden choice.
class EditOCAge final : public QWidget {
    Q_OBJECT
public:
    EditOCAge(const QString& age, const QString& hide, std::function<void(QString, QString)> onSave,
              std::function<void()> close);
    QString shownAge() const;
    void setAge(const QString& age);
    QPushButton* ageBox() const { return _box; }
    oc_widgets::HideChoice* hideChoice() const { return _hide; }
    QPushButton* saveButton() const { return _save; }

private:
    QString _age;
    QPushButton* _box;
    oc_widgets::HideChoice* _hide;
    QPushButton* _save;
};

// The gender: "男", "女" or "保密".
class EditOCJob final : public QWidget {
    Q_OBJECT
public:
    EditOCJob(const QString& gender, std::function<void(QString)> onSave, std::function<void()> close);
    QString job() const { return _job; }
    void choose(const QString& gender);
    QPushButton* saveButton() const { return _save; }

private:
    QString _job;
    QList<QPushButton*> _choices;
    QPushButton* _save;
};

// A year-month-day wheel from today, with the public/hidden choice.
class BirthdayPicker final : public QWidget {
    Q_OBJECT
public:
    BirthdayPicker(const QString& hide, std::function<void(QString, QString)> onSave,
                   std::function<void()> close);
    MyPickerContentView* wheels() const { return _wheels; }
    QPushButton* saveButton() const { return _save; }
    oc_widgets::HideChoice* hideChoice() const { return _hide; }

private:
    int _year, _month, _day;
    MyPickerContentView* _wheels;
    oc_widgets::HideChoice* _hide;
    QPushButton* _save;
};

class AddOCView final : public QWidget {
    Q_OBJECT
public:
    explicit AddOCView(AddOCLogic* logic);
    AddOCLogic* logic() const { return _logic; }
    QTabBar* tabs() const { return _tabs; }
    QPushButton* saveButton() const { return _save; }
    // The "编辑" of base row i (0 name ... 5 birthday).
    void editRow(int row);

private:
    AddOCLogic* _logic;
    QTabBar* _tabs;
    QPushButton* _save;
};

} // namespace kavri
