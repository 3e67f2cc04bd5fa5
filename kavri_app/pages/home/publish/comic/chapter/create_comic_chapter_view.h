/*
 * Presents and edits a comic chapter through three widgets whose data lives elsewhere: each holds
 * a QPointer to its logic object or upload list, which turns null when that object is destroyed
 * and so has to be tested before use. The main view keeps its steps in one stacked widget and has
 * separate rebuilds for picture tiles and tier rows beside its general refresh. Tiles report
 * delete and change requests by signal. The accessors hand out raw child pointers, valid only as
 * long as the child widget lives.
 */
#pragma once
// The screens of "/publish/comic_chapter" ("章节信息", then "漫画内容") and the chapter-number
// sheet ("选择章节").
#include "kavri_app/component/util/dialog_util.h"
#include "kavri_app/pages/home/publish/comic/chapter/create_comic_chapter_logic.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace kavri {

class CountedLineEdit;
class CoverBox;
class FormRow;
namespace cards {
class CardPictures;
}

// One page of the content step: the picture at the list's width, and its buttons ("删除",
// "更换"; "删除", "重试" when its upload failed; none while it uploads).
class ChapterPageTile final : public QWidget {
    Q_OBJECT
public:
    ChapterPageTile(UploadSlots* pages, quint64 id, QWidget* parent = nullptr);
    quint64 id() const { return _id; }
    QPushButton* deleteButton() const { return _delete; }
    QPushButton* changeButton() const { return _change; }
    // A layout consults heightForWidth() only when this yields true; without it the tile's height
    // would not follow the width it is given.
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

Q_SIGNALS:
    void deleteRequested(int index);
    void changeRequested(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Look the slot up again for each use instead of keeping the pointer, since an upload list can
    // gain, lose and reorder its slots.
    const UploadSlot* slot() const;
    QPointer<UploadSlots> _pages;
    // The tile is bound to an id, while its signals carry an index; the two are different numbers
    // and must not be swapped.
    quint64 _id;
    cards::CardPictures* _pictures;
    QPushButton* _delete;
    QPushButton* _change;
};

class CreateComicChapterView final : public QWidget {
    Q_OBJECT
public:
    explicit CreateComicChapterView(CreateComicChapterLogic* logic, QWidget* parent = nullptr);

    QLabel* title() const { return _title; }
    CoverBox* cover() const { return _cover; }
    CountedLineEdit* nameField() const { return _name; }
    FormRow* numberRow() const { return _number; }
    QWidget* tippingRow() const { return _tippingRow; }
    QList<QWidget*> tierRows() const { return _tierRows; }
    QPushButton* nextButton() const { return _next; }
    QPushButton* previousButton() const { return _previous; }
    QPushButton* publishButton() const { return _publish; }
    QList<ChapterPageTile*> pageTiles() const { return _tiles; }
    QWidget* addPagesTile() const { return _add; }
    void openNumbers();
    void tapTipping();

private:
    void refresh();
    void rebuildPages();
    void rebuildTiers();
    // Yielding true stops the event before the watched widget sees it.
    bool eventFilter(QObject* watched, QEvent* event) override;

    QPointer<CreateComicChapterLogic> _logic;
    QLabel* _title = nullptr;
    QStackedWidget* _steps = nullptr;
    CoverBox* _cover = nullptr;
    CountedLineEdit* _name = nullptr;
    FormRow* _number = nullptr;
    QWidget* _tippingRow = nullptr;
    QWidget* _tippingSwitch = nullptr;
    QVBoxLayout* _tierColumn = nullptr;
    // tierRows() returns a copy of this list, so one taken before rebuildTiers() may point at rows
    // that are gone.
    QList<QWidget*> _tierRows;
    QVBoxLayout* _pagesColumn = nullptr;
    QList<ChapterPageTile*> _tiles;
    QWidget* _add = nullptr;
    QPushButton* _next = nullptr;
    QPushButton* _previous = nullptr;
    QPushButton* _publish = nullptr;
};

class ComicChapterNoDialog final : public QWidget {
    Q_OBJECT
public:
    ComicChapterNoDialog(ComicChapterNoLogic* logic, SheetRequest request, QWidget* parent = nullptr);
    // Each cell's number and label ("" for a taken number).
    QList<std::pair<QString, QString>> cells() const;
    QList<QWidget*> cellWidgets() const { return _cells; }
    QPushButton* confirmButton() const { return _confirm; }

private:
    void rebuild();
    bool eventFilter(QObject* watched, QEvent* event) override;

    QPointer<ComicChapterNoLogic> _logic;
    SheetRequest _request;
    // Neither this nor _confirm has an initialiser, so the constructor must set both before
    // anything reads them.
    QWidget* _grid;
    QList<QWidget*> _cells;
    QPushButton* _confirm;
};

} // namespace kavri
