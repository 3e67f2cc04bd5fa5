#pragma once
// The comic detail page: the cover with the back and more buttons, the name, brief, categories
// and author, the strip of chapters with their review veils, locks and the reading position,
// and the author's or the visitor's bottom bar. Every control calls the page's controller or
// opens a route; the more menu opens in the reader slot, else over the window.
#include "kavri_app/component/list/virtual_list_view.h"
#include "kavri_app/component/widgets/card_kit.h"

#include <QPointer>
#include <QWidget>
#include <memory>

class QLabel;
class QScrollArea;
class QHBoxLayout;
class QVBoxLayout;

namespace kavri {

class LongText;

class ComicDetailLogic;

class ComicDetailView final : public QWidget {
    Q_OBJECT
public:
    explicit ComicDetailView(ComicDetailLogic* logic, QWidget* parent = nullptr);
    ~ComicDetailView() override;

    ComicDetailLogic* logic() const { return _c; }
    VirtualListView* strip() const { return _strip; }
    QLabel* nameLabel() const { return _name; }
    QLabel* emptyChaptersLabel() const { return _noChapters; }
    QWidget* catalogueLink() const { return _catalogue; }
    // The bottom bar's buttons by their texts ("上传章节", "收藏"/"已收藏", "开始阅读").
    QStringList barTexts() const;
    void tapBar(const QString& text);
    // The more menu's entries for the loaded comic.
    QList<cards::SheetEntry> moreEntries();
    void openMore();
    void openCatalogue();
    void startReading();
    // A tap on the chapter tile at `index` of the strip.
    void tapChapter(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class StripAdapter;
    void rebuild();
    void rebuildBar();
    void rebuildTitle();

    QPointer<ComicDetailLogic> _c;
    std::unique_ptr<StripAdapter> _adapter;
    QScrollArea* _scroll;
    QWidget* _cover;
    QLabel* _name;
    LongText* _brief;
    QWidget* _chips;
    QHBoxLayout* _chipRow;
    QWidget* _author;
    QWidget* _catalogue;
    VirtualListView* _strip;
    QLabel* _noChapters;
    QWidget* _bar;
    QHBoxLayout* _barRow;
    QList<QWidget*> _barButtons;
};

} // namespace kavri
