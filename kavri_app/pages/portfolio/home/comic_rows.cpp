/*
 * Draws the two kinds of rows on the comic home: tiles in a horizontal strip of collections, and
 * cards for recently updated chapters. A row copies the model handed to bind(), requests its cover
 * there and paints the rest itself in paintEvent(). Taps on a collection, the like control or the
 * comment counter reach the logic through small coroutines that do nothing once the logic is gone.
 * The functions at the end let a list create and fill these rows without knowing their classes.
 */
#include "kavri_app/pages/portfolio/home/comic_rows.h"

#include "kavri_app/component/list/paged_list.h"
#include "kavri_app/component/widgets/card_kit.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/pages/portfolio/home/portfolio_home_logic.h"
#include "kavri_app/theme/portfolio_style.h"
#include "kavri_app/utils/ui/dialog_util.h"
#include "kavri_app/utils/value_util.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>

namespace kavri {

namespace ps = portfolio_style;

namespace {

constexpr int kCollectionCover = 224;
constexpr int kChapterHeight = 96;
constexpr int kChapterCoverWidth = 72;

// A collection of the strip: cover, name, categories and the number of chapters.
class CollectionTile final : public BoundRow<MangaCollectionModel> {
public:
    CollectionTile() : _pictures(new cards::CardPictures(this)) {
        setFixedWidth(ps::collectionWidth);
        setObjectName(QStringLiteral("collectionTile"));
    }
    // A tile can be bound again to another collection, so the earlier pictures are reset before
    // the new cover is requested, at twice the width it is drawn. paintEvent() looks the picture
    // up by the same address, so both must build it the same way.
    void bind(const MangaCollectionModel& c, int) override {
        _c = c;
        _pictures->reset();
        const QString image = cards::text(c.Image);
        if (!image.isEmpty())
            _pictures->request(cards::pictureAddress(image), ps::collectionWidth * 2);
        update();
    }
    QSize sizeHint() const override { return {ps::collectionWidth, ps::stripHeight - 8}; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF cover(0, 0, width(), kCollectionCover);
        const QString image = cards::text(_c.Image);
        cards::paintPicture(p, cover,
                            image.isEmpty() ? nullptr : _pictures->picture(cards::pictureAddress(image)),
                            cards::pictureRadius);
        qreal y = cover.bottom() + 6;
        p.setPen(cards::nameText());
        p.setFont(cards::roleFont(cards::TextRole::title));
        const QFontMetricsF title(p.font());
        p.drawText(QRectF(0, y, width(), title.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   title.elidedText(cards::text(_c.Name), Qt::ElideRight, width()));
        y += title.height() + 2;
        p.setPen(cards::timeText());
        p.setFont(cards::roleFont(cards::TextRole::small));
        const QFontMetricsF small(p.font());
        const QString cates = _c.Cate ? _c.Cate->join(QLatin1Char('/')) : QString();
        const QString total =
            QStringLiteral("已更新") + cards::valueOr(_c.EPTotal, QStringLiteral("0")) + QStringLiteral("话");
        // The categories are cut at 55 percent of the width to leave room for the total, which is
        // right-aligned on the same line. A tile 200 wide gives them 110.
        p.drawText(QRectF(0, y, width() * 0.55, small.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   small.elidedText(cates, Qt::ElideRight, width() * 0.55));
        p.drawText(QRectF(0, y, width(), small.height()), Qt::AlignRight | Qt::AlignVCenter, total);
    }

private:
    MangaCollectionModel _c;
    cards::CardPictures* _pictures;
};

// A free coroutine taking its arguments by value keeps them in its own frame across the wait. A
// coroutine lambda would lose its captures as soon as the lambda object was destroyed.
QCoro::Task<void> openCollection(QPointer<PortfolioHomeComicLogic> logic, MangaCollectionModel c) {
    if (logic)
        co_await logic->openCollection(std::move(c));
}

// With the logic gone the like is reported as not done.
QCoro::Task<bool> likeChapter(QPointer<PortfolioHomeComicLogic> logic, QString id, int index) {
    if (!logic)
        co_return false;
    co_return co_await logic->likeChapter(id, index);
}

QCoro::Task<void> commentChapter(QPointer<PortfolioHomeComicLogic> logic, int index, QVariantList mentions,
                                 QString id, QString text, std::optional<QString> voice) {
    if (logic)
        co_await logic->doComment(index, std::move(mentions), std::move(id), std::move(text),
                                  std::move(voice));
}

// A recently updated chapter: cover, comic name, chapter number and name, views, comments
// (a tap opens the comment input) and the like control.
class ChapterCard final : public QWidget {
public:
    explicit ChapterCard(PortfolioHomeComicLogic* logic)
        : _logic(logic), _pictures(new cards::CardPictures(this)), _like(new cards::LikeControl(this)) {
        setObjectName(QStringLiteral("chapterCard"));
        setFixedHeight(kChapterHeight + 4);
        // The handler reads _chapter and _index when the control is used, so it follows the latest
        // bind() and is set just once.
        _like->setHandler([this](bool) { return likeChapter(_logic, cards::text(_chapter.id), _index); });
    }
    void bind(const MangaHomeRecentlyModel& chapter, int index) {
        _chapter = chapter;
        _index = index;
        _pictures->reset();
        const QString image = cards::text(chapter.Image);
        if (!image.isEmpty())
            _pictures->request(cards::pictureAddress(image), kChapterCoverWidth * 2);
        _like->setState(cards::text(chapter.IsLiked) == u"1", ValueUtil::stringToInt(chapter.UpNum));
        // The control's size hint may change with the new count, so it is placed again even though
        // the card has not been resized.
        layoutLike();
        update();
    }
    QSize sizeHint() const override { return {320, kChapterHeight + 4}; }

protected:
    void resizeEvent(QResizeEvent*) override { layoutLike(); }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box = card();
        p.setPen(Qt::NoPen);
        p.setBrush(cards::cardBackground());
        p.drawRoundedRect(box, cards::smallRadius, cards::smallRadius);
        const QRectF cover(box.left(), box.top(), kChapterCoverWidth, box.height());
        const QString image = cards::text(_chapter.Image);
        cards::paintPicture(p, cover,
                            image.isEmpty() ? nullptr : _pictures->picture(cards::pictureAddress(image)),
                            cards::smallRadius);
        // The text keeps 10 pixels clear on both sides: with a card 320 wide starting at 0, the
        // cover ends at 72, x is 82 and w is 228.
        const qreal x = cover.right() + 10, w = box.right() - x - 10;
        p.setPen(cards::nameText());
        p.setFont(cards::roleFont(cards::TextRole::title));
        const QFontMetricsF title(p.font());
        p.drawText(QRectF(x, box.top() + 8, w, title.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   title.elidedText(cards::text(_chapter.GroupName), Qt::ElideRight, w));
        p.setPen(cards::bodyText());
        p.setFont(cards::roleFont(cards::TextRole::body));
        const QFontMetricsF body(p.font());
        // Chapter number 12 gives a line starting with 第12话; a missing number is shown as 1.
        const QString name = QStringLiteral("第") + cards::valueOr(_chapter.ChapterNo, QStringLiteral("1")) +
                             QStringLiteral("话 ") + cards::text(_chapter.Name);
        p.drawText(QRectF(x, box.top() + 12 + title.height(), w, body.height()),
                   Qt::AlignLeft | Qt::AlignVCenter, body.elidedText(name, Qt::ElideRight, w));
        p.setPen(cards::counterText());
        p.setFont(cards::roleFont(cards::TextRole::counter));
        const QFontMetricsF counter(p.font());
        const qreal y = box.bottom() - 8 - counter.height();
        p.drawText(QRectF(x, y, w, counter.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("浏览 ") + cards::valueOr(_chapter.ViewNum, QStringLiteral("0")));
        p.drawText(commentBox(), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("评论 ") + cards::valueOr(_chapter.ReviewNum, QStringLiteral("0")));
    }
    // Only a left release over the comment counter belongs to the card, and it opens the input.
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton && commentBox().contains(e->position())) {
            e->accept();
            openComment();
            return;
        }
        e->ignore(); // the list opens the chapter
    }
    // Accepting the press makes the card receive the matching release. Ignoring it passes the
    // press to the parent, so taps elsewhere stay with the list.
    void mousePressEvent(QMouseEvent* e) override {
        if (commentBox().contains(e->position()))
            e->accept();
        else
            e->ignore();
    }

private:
    // The widget is 100 high and the card 96, so the 4 pixels cut off at the bottom form the gap
    // between rows.
    QRectF card() const { return QRectF(rect()).adjusted(ps::tabInset, 0, -ps::tabInset, -4); }
    // Painting and hit testing both use this box, so the tap area stays on the drawn counter. For
    // a card starting at 0 it spans 162 to 232, level with the view counter because the font and
    // the bottom margin of 8 are the same.
    QRectF commentBox() const {
        const QRectF box = card();
        const QFontMetricsF counter(cards::roleFont(cards::TextRole::counter));
        return QRectF(box.left() + kChapterCoverWidth + 90, box.bottom() - 8 - counter.height(), 70,
                      counter.height());
    }
    void layoutLike() {
        const QSize s = _like->sizeHint();
        const QRectF box = card();
        _like->setGeometry(int(box.right() - 10 - s.width()), int(box.bottom() - 4 - s.height()), s.width(),
                           s.height());
    }
    void openComment() {
        // The logic, id and index are copied because the card may be bound to another chapter or
        // destroyed while the input is open.
        const QPointer<PortfolioHomeComicLogic> logic = _logic;
        const QString id = cards::text(_chapter.id);
        const int index = _index;
        DialogUtil::showCommentsEmojiPage([logic, id, index](const QVariantList& values) {
            // The input hands back the text at 0, the mentions at 1 and the voice file at 2.
            // value() gives an invalid QVariant past the end of a short list, and an invalid or
            // empty voice is passed on as no clip.
            const QVariant voice = values.value(2);
            spawn(commentChapter(logic, index, values.value(1).toList(), id, values.value(0).toString(),
                                 voice.isValid() && !voice.toString().isEmpty()
                                     ? std::optional<QString>(voice.toString())
                                     : std::nullopt));
        });
    }

    QPointer<PortfolioHomeComicLogic> _logic;
    MangaHomeRecentlyModel _chapter;
    int _index = 0;
    cards::CardPictures* _pictures;
    cards::LikeControl* _like;
};

} // namespace

QWidget* collectionStrip(PortfolioHomeComicLogic* logic) {
    // The column measures its rows by their size hints, and the strip's own is its list's.
    class Strip final : public QWidget {
    public:
        QSize sizeHint() const override { return {ps::collectionWidth * 2, ps::stripHeight}; }
    };
    auto* strip = new Strip;
    strip->setFixedHeight(ps::stripHeight);
    auto* box = new QHBoxLayout(strip);
    box->setContentsMargins(ps::tabInset, 0, ps::tabInset, 0);
    // The tap handler outlives this call, so it holds the logic weakly and openCollection() checks
    // it.
    const QPointer<PortfolioHomeComicLogic> guarded(logic);
    QWidget* list = buildRefreshHorizontalList<MangaCollectionModel, ComicRecentlyLogic>(
        rowsOf<CollectionTile>(),
        [guarded](const MangaCollectionModel& c, int) { spawn(openCollection(guarded, c)); });
    list->setObjectName(QStringLiteral("collectionStrip"));
    box->addWidget(list);
    return strip;
}

QWidget* newChapterRow(PortfolioHomeComicLogic* logic) {
    return new ChapterCard(logic);
}

// The cast is unchecked, so row has to be a widget made by newChapterRow().
void bindChapterRow(QWidget* row, const MangaHomeRecentlyModel& chapter, int index) {
    static_cast<ChapterCard*>(row)->bind(chapter, index);
}

} // namespace kavri
