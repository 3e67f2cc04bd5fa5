/*
 * Declares the anthology form and its category sheet, two plain widgets over separate controllers.
 * Each holds its controller through a QPointer, which reads null once the controller is destroyed,
 * so it needs a test before use. The accessors hand out the child widgets themselves, not copies
 * of their contents.
 */
#pragma once
// The screen of "/publish/comic_anthology" ("创建漫画作品集") and the category sheet ("漫画分类").
#include "kavri_app/component/util/dialog_util.h"
#include "kavri_app/pages/home/publish/comic/anthology/create_comic_anthology_logic.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;

namespace kavri {

class CountedLineEdit;
class CountedTextEdit;
class CoverBox;
class FormRow;

class CreateComicAnthologyView final : public QWidget {
    Q_OBJECT
public:
    explicit CreateComicAnthologyView(CreateComicAnthologyLogic* logic, QWidget* parent = nullptr);

    QPushButton* saveButton() const { return _save; }
    CoverBox* cover() const { return _cover; }
    CountedLineEdit* nameField() const { return _name; }
    QLabel* nameCounter() const { return _counter; }
    CountedTextEdit* briefField() const { return _brief; }
    FormRow* categoryRow() const { return _cate; }
    FormRow* visibilityRow() const { return _visibility; }
    void openCategories();
    void openVisibility();

private:
    void refresh();

    QPointer<CreateComicAnthologyLogic> _logic;
    QPushButton* _save;
    CoverBox* _cover;
    CountedLineEdit* _name;
    QLabel* _counter;
    CountedTextEdit* _brief;
    FormRow* _cate;
    // Starts as null, so visibilityRow() gives null until a row has been assigned.
    FormRow* _visibility = nullptr;
};

class ComicCateDialog final : public QWidget {
    Q_OBJECT
public:
    ComicCateDialog(ComicCateLogic* logic, SheetRequest request, QWidget* parent = nullptr);
    QList<QLabel*> chips() const { return _chips; }
    QPushButton* confirmButton() const { return _confirm; }
    QPushButton* closeButton() const { return _close; }

private:
    void rebuild();
    // QLabel has no clicked signal, so a tap on a chip has to be caught as a mouse event.
    bool eventFilter(QObject* watched, QEvent* event) override;

    QPointer<ComicCateLogic> _logic;
    // Held by value, so its callbacks stay callable for as long as the sheet exists.
    SheetRequest _request;
    QWidget* _grid;
    QList<QLabel*> _chips;
    QPushButton* _confirm;
    QPushButton* _close;
};

} // namespace kavri
