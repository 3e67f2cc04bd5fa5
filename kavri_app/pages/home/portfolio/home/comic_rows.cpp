#include "kavri_app/pages/home/portfolio/home/comic_rows.h"

#include "kavri_app/component/list/paged_list.h"
#include "kavri_app/component/list/virtual_list_view.h"
#include "kavri_app/component/widgets/comic_cards.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/pages/home/portfolio/home/portfolio_home_logic.h"
#include "kavri_app/theme/portfolio_style.h"

#include <QHBoxLayout>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

namespace kavri {

namespace {

QCoro::Task<void> openCollection(QPointer<PortfolioHomeComicLogic> logic, MangaCollectionModel c) {
    if (logic)
        co_await logic->openCollection(std::move(c));
}

QCoro::Task<bool> likeChapter(QPointer<PortfolioHomeComicLogic> logic, QString id) {
    if (!logic)
        co_return false;
    co_return co_await logic->likeChapter(id, -1);
}

QCoro::Task<void> commentChapter(QPointer<PortfolioHomeComicLogic> logic, QVariantList mentions, QString id,
                                 QString text, std::optional<QString> voice) {
    if (logic)
        co_await logic->doComment(-1, std::move(mentions), std::move(id), std::move(text), std::move(voice));
}

// A chapter card inset from the column's sides, 4 apart from the next.
class ChapterRow final : public QWidget {
public:
    explicit ChapterRow(PortfolioHomeComicLogic* logic) {
        const QPointer<PortfolioHomeComicLogic> guarded(logic);
        ComicDynamicCardOptions options;
        options.onLike = [guarded](QString id) { return likeChapter(guarded, id); };
        options.onComment = [guarded](QString text, QVariantList mentions, QString id,
                                      std::optional<QString> voice) {
            spawn(commentChapter(guarded, std::move(mentions), std::move(id), std::move(text),
                                 std::move(voice)));
        };
        card = new ComicDynamicCard(std::move(options), this);
        auto* box = new QVBoxLayout(this);
        box->setContentsMargins(portfolio_style::tabInset, 0, portfolio_style::tabInset, 4);
        box->addWidget(card);
    }
    ComicDynamicCard* card;
};

// A collection in its 168 wide box: the strip lays its rows out by their size hints.
class CollectionBox final : public BoundRow<MangaCollectionModel> {
public:
    CollectionBox() : _card(new ComicAnthologyCard(this)) {
        setFixedWidth(portfolio_style::collectionWidth);
        auto* box = new QVBoxLayout(this);
        box->setContentsMargins(0, 0, 0, 0);
        box->addWidget(_card);
        box->addStretch();
    }
    void bind(const MangaCollectionModel& c, int index) override { _card->bind(c, index); }
    // As tall as its card's texts reach, so "已更新N话" is not cut.
    QSize sizeHint() const override {
        return {portfolio_style::collectionWidth,
                std::max(portfolio_style::stripHeight - 16,
                         _card->heightForWidth(portfolio_style::collectionWidth))};
    }

private:
    ComicAnthologyCard* _card;
};

} // namespace

QWidget* collectionStrip(PortfolioHomeComicLogic* logic) {
    // The column measures its rows by their size hints, and the strip's own is its list's.
    class Strip final : public QWidget {
    public:
        QSize sizeHint() const override { return {portfolio_style::collectionWidth * 2, minimumHeight()}; }
    };
    auto* strip = new Strip;
    strip->setFixedHeight(portfolio_style::stripHeight);
    auto* box = new QHBoxLayout(strip);
    box->setContentsMargins(portfolio_style::tabInset, 0, portfolio_style::tabInset, 0);
    const QPointer<PortfolioHomeComicLogic> guarded(logic);
    QWidget* list = buildRefreshHorizontalList<MangaCollectionModel, ComicRecentlyLogic>(
        rowsOf<CollectionBox>(),
        [guarded](const MangaCollectionModel& c, int) { spawn(openCollection(guarded, c)); });
    list->setObjectName(QStringLiteral("collectionStrip"));
    box->addWidget(list);
    // The desktop's scroll bar under the row takes its height from the cards' 289, which cut
    // their last line ("已更新N话"); the strip grows by it instead.
    if (auto* row = list->findChild<VirtualListView*>())
        strip->setFixedHeight(portfolio_style::stripHeight + row->horizontalScrollBar()->sizeHint().height());
    return strip;
}

QWidget* newChapterRow(PortfolioHomeComicLogic* logic) {
    return new ChapterRow(logic);
}

void bindChapterRow(QWidget* row, const MangaHomeRecentlyModel& chapter, int index) {
    static_cast<ChapterRow*>(row)->card->bind(chapter, index);
}

} // namespace kavri
