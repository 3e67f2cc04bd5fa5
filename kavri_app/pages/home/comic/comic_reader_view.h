#pragma once
// The comic reader's screen: one chapter view at a time, moved only by the reader's logic, and,
// while the bars show, the top bar with the chapter number, the bottom bar with the catalogue
// and the previous and next buttons, and the floating like button. A locked chapter lies under
// a blurred veil whose button leads to the tier's unlocking.
#include "kavri_app/component/widgets/card_kit.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

class QLabel;

namespace kavri {

class ComicReaderLogic;
class ComicChapterView;

class ComicReaderView final : public QWidget {
    Q_OBJECT
public:
    explicit ComicReaderView(ComicReaderLogic* logic, QWidget* parent = nullptr);

    ComicReaderLogic* logic() const { return _c; }
    ComicChapterView* currentPage() const;
    QWidget* topBar() const { return _top; }
    QWidget* bottomBar() const { return _bottom; }
    QWidget* likeButton() const { return _like; }
    QWidget* lockVeil() const { return _veil; }
    // The progress indicator shown until the first load ends.
    QWidget* loadingIndicator() const { return _loading; }
    QString titleText() const;
    QString likeCountText() const;
    QString previousText() const;
    QString nextText() const;
    QString unlockText() const;
    void tapCatalogue();
    void tapPrevious();
    void tapNext();
    void tapLike();
    void tapUnlock();
    QList<cards::SheetEntry> moreEntries();
    void openMore();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();
    void place();
    void close();

    QPointer<ComicReaderLogic> _c;
    QWidget* _loading;
    QWidget* _pager;
    QHash<QString, ComicChapterView*> _pages;
    QWidget* _top;
    QLabel* _title;
    QWidget* _bottom;
    QWidget* _catalogue;
    QWidget* _previous;
    QWidget* _next;
    QWidget* _like;
    QWidget* _veil;
    bool _closing = false;
};

} // namespace kavri
