#pragma once
// Comic tiles of the portfolio lists: a series with its cover, categories and chapter count,
// and a newly updated chapter with its view, comment and like counters.
#include "kavri_app/component/list/paged_list.h"
#include "kavri_app/component/util/dialog_util.h"
#include "kavri_app/component/widgets/painted_row.h"
#include "kavri_app/models/manga_collection_model.h"
#include "kavri_app/models/manga_home_recently_model.h"

namespace kavri {

// A series tile; a tap opens the series.
class ComicAnthologyCard final : public cards::PaintedRow<MangaCollectionModel> {
    Q_OBJECT
public:
    explicit ComicAnthologyCard(QWidget* parent = nullptr);
    static QString route(const MangaCollectionModel& m, const QString& timeTag);

protected:
    void layOut(cards::CardLayout& l, int width) const override;
    int defaultWidth() const override { return 168; }
};

struct ComicDynamicCardOptions {
    // A sent comment: its text, the mentioned members ({"id", "firstName"} maps), the
    // chapter's id and the voice clip's path, if any.
    std::function<void(QString text, QVariantList mentions, QString id, std::optional<QString> voice)>
        onComment;
    // Answers whether the server took the like; the control moves only then.
    std::function<QCoro::Task<bool>(QString id)> onLike;
};

// A recently updated chapter; a tap on the card opens the reader, the counters row does not.
class ComicDynamicCard final : public cards::PaintedRow<MangaHomeRecentlyModel> {
    Q_OBJECT
public:
    explicit ComicDynamicCard(ComicDynamicCardOptions options = {}, QWidget* parent = nullptr);
    // How the comment input opens; tests put a stand-in here.
    using CommentOpener = std::function<void(SheetResult onSend)>;
    static void setCommentOpener(CommentOpener opener);

protected:
    void layOut(cards::CardLayout& l, int width) const override;
    void rebound() override;

private:
    ComicDynamicCardOptions _options;
};

// A comic collection tile whose tap is the list's (the tile alone would open the comic): the page
// that shows it decides what a tap does.
class ComicCollectionCell final : public BoundRow<MangaCollectionModel> {
    Q_OBJECT
public:
    ComicCollectionCell();
    void bind(const MangaCollectionModel& comic, int index) override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

private:
    QWidget* _card;
};

} // namespace kavri
