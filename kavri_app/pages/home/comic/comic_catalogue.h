#pragma once
// The chapter catalogue sheet: the chapters of one comic in ascending or descending order, the
// read ones highlighted and the reader's last chapter marked, with jumps to the top and to that
// chapter. A tap closes the sheet and hands the chapter's id to whoever opened it.
#include "kavri_app/component/list/virtual_list_view.h"
#include "kavri_app/component/util/dialog_util.h"
#include "kavri_app/framework/core/controller.h"
#include "kavri_app/models/local_comic_entity.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QVariantList>
#include <QWidget>
#include <optional>

class QLabel;

namespace kavri {

class ComicCatalogueLogic final : public Controller {
    Q_OBJECT
public:
    // `state` is the reading state's stored form (or nothing), `chapters` the chapters' records in
    // ascending order.
    ComicCatalogueLogic(const QVariant& state, QVariantList chapters, QString name);

    void onInit() override;

    const QString& name() const { return _name; }
    int count() const { return int(_chapters.size()); }
    bool isAscending() const { return _ascending; }
    const std::optional<LocalComicEntity>& entity() const { return _entity; }
    // The chapter at `index` of the list in its current order.
    QVariantMap chapterAt(int index) const;
    bool isReadAt(int index) const;
    bool isPositionAt(int index) const;
    bool hasPosition() const;

    void setOrder(bool ascending);
    QVariantList chaptersByOrder() const;
    int index() const;
    int reversedIndex() const;
    int pageIndex() const;
    // Asks the list to put `index` at its top edge; the page follows "jump".
    void jumpToPage(int index);
    int jumpTarget() const { return _jump; }

private:
    void reread();
    static QCoro::Task<void> rereadState(QPointer<ComicCatalogueLogic> self, QString comicId);

    std::optional<LocalComicEntity> _entity;
    QVariantList _chapters;
    QString _name;
    QString _comicId;
    bool _ascending = true;
    int _jump = 0;
};

class ComicCataloguePage final : public QWidget {
    Q_OBJECT
public:
    ComicCataloguePage(ComicCatalogueLogic* logic, SheetRequest request, QWidget* parent = nullptr);
    ~ComicCataloguePage() override;

    VirtualListView* list() const { return _list; }
    QLabel* countLabel() const { return _count; }
    QLabel* ascendingLabel() const { return _asc; }
    QLabel* descendingLabel() const { return _desc; }
    QWidget* topButton() const { return _top; }
    QWidget* positionButton() const { return _position; }
    // The index of the first row whose top is at or below the list's top edge.
    int topRow();
    // A tap on row `index` as shown.
    void tapRow(int index);

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    class Adapter;
    void rebuild();
    void placeButtons();

    QPointer<ComicCatalogueLogic> _logic;
    SheetRequest _request;
    std::unique_ptr<Adapter> _adapter;
    QLabel* _title;
    QLabel* _count;
    QLabel* _asc;
    QLabel* _desc;
    VirtualListView* _list;
    QWidget* _top;
    QWidget* _position;
};

} // namespace kavri
