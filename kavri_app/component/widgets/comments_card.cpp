/*
 * Draws one comment as a recyclable row and answers its taps. bind() stores the record, requests
 * its pictures, sets the like and voice children and has rebuildTexts() turn the words into
 * rich-text documents. One layout routine then both measures the row and places the children,
 * recording named tap regions and the reply box as it goes. Painting reads that box and tapAt()
 * reads those regions, so a change to the record, the texts or the width has to be followed by
 * place() before either is right. Mouse events on the text children reach the card first through
 * an event filter, which opens the copy menu or passes the tap on.
 */
#include "kavri_app/component/widgets/comments_card.h"

#include "kavri_app/component/widgets/card_paint.h"
#include "kavri_app/component/widgets/comm_chat_rich_text_helper.h"
#include "kavri_app/component/widgets/comment_audio.h"
#include "kavri_app/component/widgets/dynamic_card.h"
#include "kavri_app/component/widgets/emoji_glyphs.h"
#include "kavri_app/config/emoji_map_changes.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/platform/scheduler.h"
#include "kavri_app/utils/bounded_text.h"
#include "kavri_app/utils/chat/im/special_text/special_text.h"
#include "kavri_app/utils/chat/rich_text_split.h"
#include "kavri_app/utils/route_builder.h"
#include "kavri_app/utils/value_util.h"

#include <QAbstractTextDocumentLayout>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDebug>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <cmath>

using namespace Qt::StringLiterals;

namespace kavri {

namespace cards {

// Returns true only when something reached the clipboard. The filtered text is trimmed just for
// the test, so a copied text keeps its own leading and trailing spaces.
bool copyWithoutEmoji(const QString& text, const QHash<QString, QString>& emoji) {
    // Known names first, then anything written like one: a pasted text carries no codes.
    const QString rest = filterEmojiPlaceholders(text, emoji);
    // A text of emoji and spaces alone leaves the clipboard as it was; the user gets a toast
    // either way.
    if (rest.trimmed().isEmpty()) {
        feedback().toast(u"表情不能复制"_s, ToastKind::Success);
        return false;
    }
    QGuiApplication::clipboard()->setText(rest);
    feedback().toast(u"已复制"_s, ToastKind::Success);
    return true;
}

} // namespace cards

namespace {

constexpr int kPad = 15;
constexpr int kAvatar = 40;
// 15 + 40 + 10 = 65: the left edge shared by the name, the text, the voice tile, the reply box and
// the bottom line.
constexpr int kColumn = kPad + kAvatar + 10;
constexpr int kFontPx = 14;
const QColor ownerOrange{QRgb(0xFFF1AE3C)};
const QColor palePink{QRgb(0xFFFFE5E5)};

// Unscoped, so a role converts to the int that colour() takes. The separator has no case there and
// is served by the default branch, so a role added without its own case would get the separator's
// colour.
enum Role { background, title, secondary, replyFill, separator };

int toInt(const std::optional<QString>& s) {
    bool ok = false;
    const int v = ValueUtil::shownText(s).toInt(&ok);
    if (ok)
        return v;
    return int(ValueUtil::shownText(s).toDouble()); // "12.9" reads 12; anything else 0
}

// The size goes in as a property because QTextCharFormat has no setter for pixel sizes. With an
// empty anchor the run stays plain text, which the card's event filter then answers itself.
QTextCharFormat format(const QColor& fg, const QString& anchor = {}, std::optional<QColor> bg = {}) {
    QTextCharFormat f;
    f.setForeground(fg);
    f.setProperty(QTextFormat::FontPixelSize, kFontPx);
    if (bg)
        f.setBackground(*bg);
    if (!anchor.isEmpty()) {
        f.setAnchor(true);
        f.setAnchorHref(anchor);
    }
    return f;
}

// The runs of a text with its emoji codes as pictures; `anchor` makes every run a tap target.
void insertRich(RichTextDocument& doc, QTextCursor& cursor, const QString& body,
                const QHash<QString, QString>& emoji, const QColor& ink, const QString& anchor) {
    // An emoji part that has no picture address falls through to the last branch and shows as its
    // written text.
    for (const RichTextPart& part : splitRichText(body, emoji)) {
        if (part.kind == RichTextPart::Kind::Emoji && !part.imageUrl.isEmpty())
            doc.insertEmoji(cursor, part.imageUrl, 22, anchor);
        else if (part.kind == RichTextPart::Kind::Link)
            emoji::insertText(cursor, part.text, format(cards::linkBlue));
        else
            emoji::insertText(cursor, part.text, format(ink, anchor));
    }
}

// The parameters are taken by value, so they live in the coroutine while the question is open,
// even if the sheet that started it has gone. Nothing is deleted on a refusal or when no handler
// was given.
QCoro::Task<void> confirmThenDelete(QPointer<QWidget> where,
                                    std::function<QCoro::Task<void>(QString)> onDelete, QString rid) {
    const bool yes = co_await confirmCard(where, u"确定删除?"_s);
    if (yes && onDelete)
        co_await onDelete(rid);
}

// A card shows a comment's start. Laying out a text of tens of thousands of characters takes
// the UI thread for a second or more, and a card as tall as many screens serves no reader: far
// beyond what anyone writes by hand, the text is cut and ends in "…". Copying takes it whole.
constexpr qsizetype kShownChars = 1000;

QString shownStart(const QString& text) {
    return bounded::cut(text, kShownChars);
}

// The width of the comment's text at a card width, and of a reply's in the box under it.
int commentTextColumn(int cardWidth) {
    // The floor of 40 keeps a very narrow card from giving a zero or negative width. At 375 the
    // column is 375 - 15 - 65 = 295.
    return std::max(40, cardWidth - kPad - kColumn);
}
// Ten pixels on each side of a reply line in its box: a column of 295 leaves 275 for the reply.
constexpr int kCommentReplyInset = 20;

// A shown text is never edited: no undo steps, no margin, and built at the width it shows at
// when the card has one, so it is laid out once, when its edit block closes, at that width (a
// document built without a width is laid out as one long line first, then again at the card's
// width; a long comment paid for every line of it twice).
std::unique_ptr<RichTextDocument> commentDocument(int width) {
    auto doc = std::make_unique<RichTextDocument>();
    doc->setUndoRedoEnabled(false);
    doc->setDocumentMargin(0);
    if (width > 0)
        doc->setTextWidth(width);
    return doc;
}

// Closes the edit block of a shown text: its lines keep their shaped glyphs, so painting does
// not shape them again, and the text is laid out here.
void finishCommentText(RichTextDocument& doc, QTextCursor& cursor) {
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        if (b.layout())
            b.layout()->setCacheEnabled(true);
    cursor.endEditBlock();
}

// Reads the text back out of the view's document without its zero-width spaces; empty when the
// view has no document.
QString shownText(const DisposableRichText* view) {
    if (!view || !view->document())
        return {};
    return emoji::plainText(*view->document()).remove(QChar(0x200B));
}

} // namespace

CommentsCard::CommentsCard(CommentsCardOptions options, QWidget* parent)
    : BoundRow<CommentsListModel>(parent), _options(std::move(options)),
      _pictures(new cards::CardPictures(this)), _like(new cards::LikeControl(this)),
      _voice(new CommentAudio({}, 28, 94, 6, 8, this)), _text(new DisposableRichText(this)) {
    // Without the height-for-width flag a layout would not ask heightForWidth(), and the row would
    // not grow as its text wraps.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    _text->installEventFilter(this);
    // The three lines are made once and filled again at each bind. Their number has to agree with
    // the limit in shownReplies(), since the layout indexes _replies by that count, and a line's
    // index here is also its reply's index in the record.
    for (int i = 0; i < 3; ++i) {
        auto* line = new DisposableRichText(this);
        line->installEventFilter(this);
        _replies << line;
    }
    // The coroutine gets a guarded pointer, not the bare one, because the card may be deleted
    // while the like is being sent.
    _like->setHandler([this](bool) { return likeFromCard(QPointer<CommentsCard>(this)); });
    // Its texts were built with the custom emoji known then: built again with the new ones.
    connect(&EmojiMapChanges::instance(), &EmojiMapChanges::changed, this, [this] {
        // The new map has to be stored first, since rebuildTexts() reads it from the options. The
        // height can change too, as a code shown as text may now be a picture.
        _options.emojiUrls = ZorvConfig::localEmojiUrls();
        rebuildTexts();
        place(width());
        updateGeometry();
        update();
    });
}

CommentsCard::~CommentsCard() = default;

// With followTheme off the card keeps a fixed light palette; otherwise each call asks the theme
// again. Colours used in painting therefore follow a theme change by a repaint, while those
// written into documents need rebuildTexts().
QColor CommentsCard::colour(int role) const {
    if (!_options.followTheme) {
        switch (role) {
        case background:
            return Qt::white;
        case title:
            return QColor(QRgb(0xFF0F1826));
        case secondary:
            return QColor(QRgb(0xFF868686));
        case replyFill:
            return QColor(QRgb(0xFFF8F8F8));
        default:
            return QColor(QRgb(0xFFF5F6FA));
        }
    }
    switch (role) {
    case background:
        return controls::containerBackground();
    case title:
        return controls::textPrimary();
    case secondary:
        return controls::textSecondary();
    case replyFill:
        return controls::sheetBackground();
    default:
        return controls::pageBackground();
    }
}

void CommentsCard::bind(const CommentsListModel& comment, int) {
    // Stored before anything else: rebuildTexts(), shownReplies() and the painting all read the
    // record from here.
    _comment = comment;
    // Runs before the new requests, so it is only the previous comment's pictures that are dropped
    // from a recycled row.
    _pictures->reset();
    _pictures->request(ValueUtil::shownText(comment.mbr_pic), 80);
    _pictures->request(ValueUtil::shownText(comment.mbr_SkinAvatarImage), 112);
    _pictures->request(ValueUtil::shownText(comment.mbr_SkinBorderImage));
    _like->setState(ValueUtil::shownText(comment.isUpReview) == u"1"_s, comment.up_num);
    _voice->setAudioUrl(ValueUtil::shownText(comment.ImageUrl));
    // Visibility is settled before place(), because the layout gives no room to a hidden part.
    // rebuildTexts() does the same for the texts.
    _voice->setVisible(!ValueUtil::shownText(comment.ImageUrl).isEmpty());
    rebuildTexts();
    place(width());
    updateGeometry();
    update();
}

void CommentsCard::rebuildTexts() {
    // The tap actions hold this guarded pointer, so one that fires after the card has gone does
    // nothing.
    const QPointer<CommentsCard> self(this);
    // The colour is written into the runs, so a repaint alone would not change it; changeEvent()
    // builds the texts again for that reason.
    const QColor ink = colour(title);
    // The comment's text: the pin marker, the mentions, then the content.
    const QString content = shownStart(ValueUtil::shownText(_comment.content));
    const QList<AitesNameEntity> aites = _comment.aites.value_or(QList<AitesNameEntity>());
    // Zero stands for a card that has no width yet: the documents are then built without one, and
    // the views are sized later by place().
    const int column = width() > 0 ? commentTextColumn(width()) : 0;
    // Mentions alone are enough to show the text block. With neither mentions nor content it is
    // hidden, even for a pinned comment.
    if (!content.isEmpty() || !aites.isEmpty()) {
        auto doc = commentDocument(column);
        QTextCursor cursor(doc.get());
        cursor.beginEditBlock();
        if (ValueUtil::shownText(_comment.IsTop) == u"1"_s) {
            emoji::insertText(cursor, u"置顶"_s, format(cards::accentRed, {}, palePink));
            emoji::insertText(cursor, u" "_s, format(ink));
        }
        for (const AitesNameEntity& a : aites) {
            // Copied out so that the tap action owns its id; the loop's reference ends long before
            // a tap can come.
            const QString id = ValueUtil::shownText(a.id);
            emoji::insertText(cursor, u"@"_s + ValueUtil::shownText(a.firstName),
                              format(cards::linkBlue, doc->addTapAction([self, id] {
                                  if (self)
                                      self->openMember(id);
                              })));
        }
        // One action serves the whole content: each plain or emoji run carries the same anchor.
        const QString replyTap = doc->addTapAction([self] {
            if (self)
                self->reply();
        });
        if (ValueUtil::hasEmoji(content))
            insertRich(*doc, cursor, content, _options.emojiUrls, ink, replyTap);
        else
            emoji::insertText(cursor, content, format(ink, replyTap));
        finishCommentText(*doc, cursor);
        _text->setDocument(std::move(doc));
        // Sized before it shows: a child first shown unsized is fitted to its size hint at
        // Qt's default width of 100 px, which lays the whole text out there first.
        if (column > 0)
            _text->resize(column, std::max(1, _text->height()));
        _text->show();
    } else {
        // A recycled row drops the old document as well as hiding the view, so bodyText() cannot
        // return the previous comment's words.
        _text->setDocument(nullptr);
        _text->hide();
    }

    const QList<CommentsListReplyModel> relist = _comment.relist.value_or(QList<CommentsListReplyModel>());
    for (int i = 0; i < _replies.size(); ++i) {
        DisposableRichText* line = _replies[i];
        if (i >= relist.size()) {
            line->setDocument(nullptr);
            line->hide();
            continue;
        }
        const CommentsListReplyModel& r = relist[i];
        auto doc = commentDocument(column > 0 ? column - kCommentReplyInset : 0);
        QTextCursor cursor(doc.get());
        cursor.beginEditBlock();
        const QString mbr = ValueUtil::shownText(r.mbr_id);
        // The test for an empty id matters: two missing ids would compare equal and mark an
        // unknown member as the author.
        if (!mbr.isEmpty() && mbr == ValueUtil::shownText(r.authorMemberId)) {
            emoji::insertText(cursor, u"发起人"_s, format(Qt::white, {}, cards::accentRed));
            emoji::insertText(cursor, u" "_s, format(ink));
        }
        // The name is orange for the configured owner and blue for others. An empty id never
        // counts as the owner's, even when no owner id is set.
        emoji::insertText(
            cursor, ValueUtil::shownText(r.mbr_FirstName),
            format(!mbr.isEmpty() && mbr == _options.ownerMemberId ? ownerOrange : cards::linkBlue));
        // From level 4 on the line also names whom it answers: level "4" gives "A回复B：text", level
        // "3" gives "A：text". A level that is no number reads as 0 and takes the short form.
        if (toInt(r.level) >= 4) {
            emoji::insertText(cursor, u"回复"_s, format(ink));
            emoji::insertText(cursor, ValueUtil::shownText(r.to_member), format(cards::linkBlue));
        }
        emoji::insertText(cursor, u"："_s, format(ink));
        const QList<AitesNameEntity> mentions = r.aites.value_or(QList<AitesNameEntity>());
        if (!mentions.isEmpty())
            emoji::insertText(cursor, u" "_s, format(ink));
        for (const AitesNameEntity& a : mentions) {
            const QString id = ValueUtil::shownText(a.id);
            emoji::insertText(cursor, u"@"_s + ValueUtil::shownText(a.firstName),
                              format(cards::linkBlue, doc->addTapAction([self, id] {
                                  if (self)
                                      self->openMember(id);
                              })));
            emoji::insertText(cursor, u" "_s, format(ink));
        }
        QString body = shownStart(ValueUtil::shownText(r.content));
        // Only the comment itself has a voice tile, so a reply with a clip and no words shows this
        // label instead. A reply with both shows its words.
        if (body.isEmpty() && !ValueUtil::shownText(r.ImageUrl).isEmpty())
            body = u"[语言评论]"_s;
        // The empty anchor leaves a tap on these words to the event filter, which opens the
        // comment's detail.
        insertRich(*doc, cursor, body, _options.emojiUrls, ink, {});
        finishCommentText(*doc, cursor);
        line->setDocument(std::move(doc));
        if (column > 0)
            line->resize(column - kCommentReplyInset, std::max(1, line->height()));
        line->show();
    }
}

// The geometry of every part for a width; with apply, the children move there.
int CommentsCard::layoutHeight(int width, bool apply) const {
    // The cast lets the const heightForWidth() share this arithmetic with place(), so the measured
    // and the placed height cannot drift apart. Members and children change only under apply.
    // Example at width 375 with a 20 px text and neither voice nor replies: 15 + 40 + 6 = 61, plus
    // 28 for the text and its gap, plus 34 for the bottom row, plus 1, makes 124.
    auto* self = const_cast<CommentsCard*>(this);
    if (apply)
        self->_regions.clear();
    auto region = [&](const QString& name, const QRect& box) {
        if (apply)
            self->_regions.append({name, box});
    };
    const int right = width - kPad;
    const int column = commentTextColumn(width);
    region(u"avatar"_s, QRect(kPad, kPad, kAvatar, kAvatar));
    region(u"more"_s, QRect(right - 24, kPad, 24, 24));
    region(u"name"_s, QRect(kColumn, kPad, std::max(0, right - 24 - 8 - kColumn - 40), 38));
    int y = kPad + kAvatar + 6;
    // Asks isHidden() and not isVisible(): a child that was shown inside a card not yet on screen
    // is not visible but not hidden either, and it still needs its room.
    if (!_text->isHidden()) {
        const int h = _text->heightForWidth(column);
        if (apply)
            _text->setGeometry(kColumn, y, column, h);
        y += h + 8;
    }
    if (!_voice->isHidden()) {
        if (apply)
            _voice->move(kColumn, y);
        // 28 is the tile height given in the constructor, 8 the gap below it; the two places have
        // to change together.
        y += 28 + 8;
    }
    const int replies = shownReplies();
    if (replies > 0) {
        const int top = y;
        // The box has 8 px above its lines, 4 after each and 4 at the end. Two replies of 20 px
        // make 8 + 24 + 24 + 4 = 60, and the line for all replies adds 22.
        y += 8;
        for (int i = 0; i < replies; ++i) {
            const int h = _replies[i]->heightForWidth(column - kCommentReplyInset);
            if (apply)
                _replies[i]->setGeometry(kColumn + 10, y, column - kCommentReplyInset, h);
            y += h + 4;
        }
        if (!moreRepliesText().isEmpty()) {
            region(u"allReplies"_s, QRect(kColumn + 10, y, column - 20, 20));
            y += 22;
        }
        y += 4;
        if (apply)
            self->_replyBox = QRect(kColumn, top, column, y - top);
        region(u"replies"_s, QRect(kColumn, top, column, y - top));
        y += 8;
    } else if (apply) {
        // Without this a recycled row with no replies would still paint the box of the comment
        // before it.
        self->_replyBox = {};
    }
    // The bottom row: the reply count, then the like control at the right end.
    const QSize like = _like->sizeHint();
    if (apply) {
        _like->setGeometry(right - like.width(), y, like.width(), 24);
        // Starts at the text column and stops 12 px short of the like control, whose width comes
        // from its own size hint.
        region(u"replyCount"_s, QRect(kColumn, y, std::max(0, right - like.width() - kColumn - 12), 24));
    }
    y += 24 + 10;
    // The extra pixel is the row for the separator, which paintEvent() fills at height() - 1.
    return y + 1;
}

// A card without a width keeps its old geometry; resizeEvent() places it once it gets one.
void CommentsCard::place(int width) {
    if (width > 0)
        layoutHeight(width, true);
}

int CommentsCard::heightForWidth(int width) const {
    return layoutHeight(width, false);
}

QSize CommentsCard::sizeHint() const {
    // Before the first layout the height is worked out for a width of 375.
    const int w = width() > 0 ? width() : 375;
    return {w, heightForWidth(w)};
}

void CommentsCard::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The documents are kept: a new width only measures and moves the views again.
    place(width());
}

void CommentsCard::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // These are the events after which the colours written into the documents may be stale.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) {
        rebuildTexts();
        place(width());
        update();
    }
}

int CommentsCard::shownReplies() const {
    // Cut to three to match the lines made in the constructor, however many replies the record
    // brings.
    return int(std::min<qsizetype>(3, _comment.relist.value_or(QList<CommentsListReplyModel>()).size()));
}

bool CommentsCard::hasReplyBox() const {
    return shownReplies() > 0;
}

QString CommentsCard::moreRepliesText() const {
    if (!hasReplyBox())
        return {};
    // Goes by the record's reply count, not by the list at hand. A count that cannot be read is
    // taken as 0, so no line shows; 2 gives none either, and 3 gives "查看全部3评论". The layout and the
    // painting both ask here, so they agree on whether the line exists.
    const qint64 count = _comment.contactNum.valueOr(0);
    return count >= 3 ? u"查看全部"_s + QString::number(count) + u"评论"_s : QString();
}

bool CommentsCard::hasTextBlock() const {
    return !_text->isHidden();
}

bool CommentsCard::hasVoice() const {
    return !_voice->isHidden();
}

QString CommentsCard::bodyText() const {
    return shownText(_text);
}

QString CommentsCard::replyText(int i) const {
    // An index out of range gives an empty text.
    return i >= 0 && i < _replies.size() ? shownText(_replies[i]) : QString();
}

// Paints only what has no child widget; texts, voice tile and like control draw themselves on top.
// Pictures are looked up by the same addresses that bind() requested.
void CommentsCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), colour(background));
    const int right = width() - kPad;
    cards::paintCircleAvatar(p, QRectF(kPad, kPad, kAvatar, kAvatar),
                             _pictures->picture(ValueUtil::shownText(_comment.mbr_pic)),
                             _pictures->picture(ValueUtil::shownText(_comment.mbr_SkinAvatarImage)));
    if (ValueUtil::shownText(_comment.mbr_MemberType) == u"3"_s) {
        // The official mark at the avatar's lower right.
        const QRectF mark(kPad + kAvatar - 14, kPad + kAvatar - 14, 14, 14);
        p.setPen(QPen(Qt::white, 1.5));
        p.setBrush(cards::linkBlue);
        p.drawEllipse(mark);
        p.drawLine(QPointF(mark.left() + 3.5, mark.center().y()),
                   QPointF(mark.center().x() - 0.5, mark.bottom() - 4));
        p.drawLine(QPointF(mark.center().x() - 0.5, mark.bottom() - 4),
                   QPointF(mark.right() - 3, mark.top() + 4));
    }
    // Header: name (and "已支持"), time under it, decoration image and "more" at the right.
    QFont nameFont = cards::roleFont(cards::TextRole::name);
    nameFont.setPixelSize(14);
    int decorationLeft = right - 24 - 4;
    if (const QImage* deco = _pictures->picture(ValueUtil::shownText(_comment.mbr_SkinBorderImage))) {
        // Scaled to 38 px high with its proportions kept: an image of 120 by 60 becomes 76 wide.
        // One with no height counts as 38 wide, which avoids a division by zero.
        const double w = deco->height() > 0 ? 38.0 * deco->width() / deco->height() : 38;
        decorationLeft -= int(w);
        p.drawImage(QRectF(decorationLeft, kPad, w, 38), *deco);
    }
    // Shortened to leave 50 px before the decoration, since the support badge follows the name.
    // With no decoration at width 375 the name has 332 - 65 - 50 = 217 px.
    const QString name = emoji::elidedText(ValueUtil::shownText(_comment.mbr_FirstName), nameFont,
                                           Qt::ElideRight, std::max(0, decorationLeft - kColumn - 50));
    // Measured after shortening, because the badge is placed from the end of the name as drawn.
    // Rounding up keeps the last glyph whole.
    const int nameWidth = int(std::ceil(emoji::horizontalAdvance(name, nameFont)));
    p.setFont(nameFont);
    p.setPen(colour(title));
    emoji::drawText(p, QRect(kColumn, kPad, nameWidth + 2, 20), Qt::AlignLeft | Qt::AlignVCenter, name);
    if (ValueUtil::shownText(_comment.isBuyed) == u"1"_s) {
        const QFont bf = cards::roleFont(cards::TextRole::badge);
        const QRectF badge(kColumn + nameWidth + 6, kPad + 2,
                           QFontMetrics(bf).horizontalAdvance(u"已支持"_s) + 8, 16);
        p.setPen(Qt::NoPen);
        p.setBrush(palePink);
        p.drawRoundedRect(badge, 3, 3);
        p.setFont(bf);
        p.setPen(cards::accentRed);
        p.drawText(badge, Qt::AlignCenter, u"已支持"_s);
    }
    p.setFont(cards::roleFont(cards::TextRole::time));
    p.setPen(colour(secondary));
    p.drawText(QRect(kColumn, kPad + 22, std::max(0, decorationLeft - kColumn), 16),
               Qt::AlignLeft | Qt::AlignVCenter, ValueUtil::shownText(_comment.acc_time));
    paintIcon(p, LineIcon::cardMore, QRectF(right - 24, kPad, 24, 24), colour(secondary));
    // Replies box.
    if (!_replyBox.isNull()) {
        // This is only the box's ground. The reply lines are children, and Qt paints children
        // after their parent.
        p.setPen(Qt::NoPen);
        p.setBrush(colour(replyFill));
        p.drawRoundedRect(QRectF(_replyBox), 5, 5);
        const QString more = moreRepliesText();
        if (!more.isEmpty()) {
            QFont f;
            f.setPixelSize(13);
            p.setFont(f);
            p.setPen(cards::linkBlue);
            p.drawText(QRect(kColumn + 10, _replyBox.bottom() - 26, _replyBox.width() - 20, 20),
                       Qt::AlignLeft | Qt::AlignVCenter, more);
        }
    }
    // Bottom row: the comment glyph and the reply count left of the like control.
    const QRect likeBox = _like->geometry();
    QFont counter = cards::roleFont(cards::TextRole::counter);
    // A reply count that could not be read shows no figure beside its glyph.
    const QString count = _comment.contactNum.text();
    const int countWidth = QFontMetrics(counter).horizontalAdvance(count);
    const int countLeft = likeBox.left() - 16 - countWidth;
    paintIcon(p, LineIcon::cardComment, QRectF(countLeft - 22, likeBox.top() + 3, 18, 18), colour(secondary));
    p.setFont(counter);
    p.setPen(colour(secondary));
    p.drawText(QRect(countLeft, likeBox.top(), countWidth + 2, 24), Qt::AlignLeft | Qt::AlignVCenter, count);
    p.fillRect(QRect(kColumn, height() - 1, width() - kColumn, 1), colour(separator));
}

// Answers from the last placement. A part which that layout did not have, such as the line for all
// replies, gives no value.
std::optional<QRect> CommentsCard::regionRect(const QString& name) const {
    for (const Region& r : _regions)
        if (r.name == name)
            return r.box;
    return std::nullopt;
}

void CommentsCard::tapAt(QPoint at) {
    // The first region holding the point wins. The line for all replies lies inside the reply box,
    // and both lead to the detail page.
    for (const Region& r : _regions) {
        if (!r.box.contains(at))
            continue;
        if (r.name == u"avatar"_s || r.name == u"name"_s)
            openMember(ValueUtil::shownText(_comment.mbr_id));
        else if (r.name == u"more"_s)
            openMore();
        else if (r.name == u"replies"_s || r.name == u"allReplies"_s)
            openDetail();
        else if (r.name == u"replyCount"_s)
            reply();
        return;
    }
    // Anywhere else on the comment (beside short words on a wide column) is a tap on the
    // comment, which answers it as its words do.
    reply();
}

void CommentsCard::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        tapAt(event->position().toPoint());
    // Accepted for the other buttons as well, so a release on the card does not travel on to the
    // widgets behind it.
    event->accept();
}

bool CommentsCard::eventFilter(QObject* watched, QEvent* event) {
    auto* view = qobject_cast<DisposableRichText*>(watched);
    if (!view)
        return false;
    // -1 when the view is the comment's own text. That value tells the two apart below and in
    // menuEntries().
    const int reply = int(_replies.indexOf(view));
    auto openMenu = [this, view, reply](QPoint at) {
        const QList<cards::SheetEntry> entries = menuEntries(reply);
        if (!entries.isEmpty())
            cards::showBubbleMenu(view, at, entries);
    };
    switch (event->type()) {
    case QEvent::ContextMenu:
        openMenu(static_cast<QContextMenuEvent*>(event)->pos());
        return true;
    case QEvent::MouseButtonPress: {
        // A long press opens the same menu as a right click.
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        // A new press replaces a pending one, so at most one long press is being timed.
        scheduler().cancel(_pressTimer);
        _pressTimer = scheduler().singleShot(500, view, [openMenu, at] { openMenu(at); });
        // The press still goes on to the view, which needs it for its own mouse handling.
        return false;
    }
    case QEvent::MouseButtonRelease:
        // A release before the 500 ms are over ends the long press, and the gesture counts as a
        // plain tap.
        scheduler().cancel(_pressTimer);
        _pressTimer = 0;
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            // A reply line with text opens the comment's detail, the comment's own text answers
            // it; mentions keep their own taps.
            const auto* doc = view->document();
            const QString anchor =
                doc ? view->anchorAt(static_cast<QMouseEvent*>(event)->position().toPoint()) : QString();
            // No anchor under the point means a reply's plain words, the pin marker or blank
            // space. Returning true keeps the view from handling the same release again; a run
            // with an anchor goes on to the view.
            if (anchor.isEmpty()) {
                if (reply >= 0)
                    openDetail();
                else
                    this->reply();
                return true;
            }
        }
        return false;
    default:
        return false;
    }
}

QList<cards::SheetEntry> CommentsCard::menuEntries(int reply) const {
    QString body;
    if (reply < 0) {
        // Taken from the record and not from the view, so a text cut for display is copied whole.
        body = ValueUtil::shownText(_comment.content);
    } else {
        const auto relist = _comment.relist.value_or(QList<CommentsListReplyModel>());
        if (reply < relist.size())
            body = ValueUtil::shownText(relist[reply].content);
    }
    // A voice reply shows a label but has no content, so it offers no menu.
    if (body.isEmpty())
        return {};
    const QHash<QString, QString> emoji = _options.emojiUrls;
    // The entry owns copies of the text and the emoji map, so binding the row to another comment
    // while the menu is open does not change what gets copied. The result is turned round: it is
    // true when nothing was copied.
    return {{u"复制"_s, {}, [body, emoji] { return !cards::copyWithoutEmoji(body, emoji); }, {}}};
}

void CommentsCard::openMember(const QString& id) const {
    navigation().toNamed(routeText(u"/painter/detail"_s, {{u"id"_s, id}, {u"timeTag"_s, currentTimeTag()}}));
}

void CommentsCard::openDetail() const {
    // Each opening is a thread of its own, tagged by its time.
    navigation().toNamed(routeText(u"/comments/detail"_s, {{u"id"_s, ValueUtil::shownText(_comment.rid)},
                                                           {u"fromType"_s, _options.fromType},
                                                           {u"timeTag"_s, currentTimeTag()}}));
}

void CommentsCard::reply() const {
    // Without a handler a tap on the comment does nothing.
    if (_options.onReply)
        _options.onReply(ValueUtil::shownText(_comment.rid), ValueUtil::shownText(_comment.mbr_id),
                         ValueUtil::shownText(_comment.mbr_FirstName));
}

// Works from its arguments alone and reads no state of the card. An owner with a pin handler gets
// pin, delete and report on someone else's comment; another reader gets only report there, and
// only delete on a comment of their own.
QList<cards::SheetEntry> CommentsCard::sheetEntries(const CommentsListModel& comment,
                                                    const CommentsCardOptions& options, QWidget* context) {
    const QString rid = ValueUtil::shownText(comment.rid);
    // A missing flag falls back to "0", which offers the report and gives no right to delete.
    const QString isMyself = ValueUtil::shownOr(comment.isMyself, u"0"_s);
    const QString memberId = ValueUtil::shownText(comment.mbr_id);
    const bool pinned = ValueUtil::shownText(comment.IsTop) == u"1"_s;
    qDebug().noquote() << u"--------------isMyself:"_s + isMyself + u"---isAuthor:"_s +
                              (options.isOwner ? u"true"_s : u"false"_s) + u"-------------------------"_s;
    QList<cards::SheetEntry> entries;
    if (options.isOwner && options.onTop) {
        auto onTop = options.onTop;
        entries.append({pinned ? u"取消置顶"_s : u"置顶评论"_s, {}, {}, [onTop, rid, pinned] {
                            // The new state is the opposite of the one read when the entries were
                            // made: a pinned comment sends "0", others "1".
                            spawn(onTop(rid, pinned ? u"0"_s : u"1"_s));
                        }});
    }
    if (isMyself == u"1"_s || options.isOwner) {
        auto onDelete = options.onDelete;
        // Guarded because the widget may be gone by the time the entry is chosen.
        QPointer<QWidget> where(context);
        entries.append({u"删除评论"_s, {}, {}, [onDelete, rid, where] {
                            spawn(confirmThenDelete(where, onDelete, rid));
                        }});
    }
    if (isMyself == u"0"_s) {
        entries.append(
            {u"举报"_s, {}, {}, [rid, memberId] {
                 navigation().toNamed(routeText(
                     u"/complaints"_s, {{u"type"_s, u"review"_s}, {u"id"_s, rid}, {u"toUid"_s, memberId}}));
             }});
    }
    return entries;
}

void CommentsCard::openMore() {
    cards::showActionSheet(this, sheetEntries(_comment, _options, this));
}

QCoro::Task<bool> CommentsCard::likeFromCard(QPointer<CommentsCard> self) {
    if (!self || !self->_options.onLike)
        co_return false;
    // Kept from before the wait, to recognise the comment afterwards.
    const QString rid = ValueUtil::shownText(self->_comment.rid);
    const bool ok = co_await self->_options.onLike(rid);
    // While the answer was on its way the card may have been deleted or bound to another comment.
    // The flag is then left alone, so a like of comment A never marks comment B in the same row.
    if (!ok || !self || ValueUtil::shownText(self->_comment.rid) != rid)
        co_return false;
    // The page's list keeps this record, so its next rebuild shows the new state.
    self->_comment.isUpReview = ValueUtil::shownText(self->_comment.isUpReview) == u"1"_s ? u"0"_s : u"1"_s;
    co_return true;
}

} // namespace kavri

#include "moc_comments_card.cpp"
