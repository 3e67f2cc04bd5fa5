#include "kavri_app/pages/home/comments/detail/comment_thread_rows.h"

#include "kavri_app/component/widgets/card_kit.h"
#include "kavri_app/component/widgets/card_paint.h"
#include "kavri_app/component/widgets/comm_chat_rich_text_helper.h"
#include "kavri_app/component/widgets/comment_audio.h"
#include "kavri_app/component/widgets/comments_card.h"
#include "kavri_app/component/widgets/emoji_glyphs.h"
#include "kavri_app/component/widgets/painted_row.h"
#include "kavri_app/config/emoji_map_changes.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/pages/home/comments/detail/comments_detail_controller.h"
#include "kavri_app/platform/scheduler.h"
#include "kavri_app/theme/comment_style.h"
#include "kavri_app/utils/chat/rich_text_split.h"
#include "kavri_app/utils/value_util.h"

#include <QAbstractTextDocumentLayout>
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTextCursor>
#include <cmath>

using namespace Qt::StringLiterals;

namespace kavri {

namespace {

constexpr int kThreadPad = 15;
constexpr int kThreadFrame = comment_style::threadFrame;
constexpr int kThreadAvatar = comment_style::threadAvatar;
constexpr int kThreadColumn = kThreadPad + kThreadFrame + 4;
constexpr int kThreadTextPx = 14;
constexpr int kThreadLikeRow = 28;
constexpr int kThreadDecoration = 32;
constexpr int kThreadHeadGap = 8; // the band that sets the thread comment off from its replies
const QString kNarrowGap = u"\u2009"_s;

QTextCharFormat threadFormat(const QColor& fg, const QString& anchor = {}) {
    QTextCharFormat f;
    f.setForeground(fg);
    f.setProperty(QTextFormat::FontPixelSize, kThreadTextPx);
    if (!anchor.isEmpty()) {
        f.setAnchor(true);
        f.setAnchorHref(anchor);
    }
    return f;
}

// The text's runs with links in blue and custom emoji as pictures (the code as text when the
// map lacks it).
void insertThreadRich(RichTextDocument& doc, QTextCursor& cursor, const QString& body,
                      const QHash<QString, QString>& emoji, const QColor& ink) {
    for (const RichTextPart& part : splitRichText(body, emoji)) {
        if (part.kind == RichTextPart::Kind::Emoji && !part.imageUrl.isEmpty())
            doc.insertEmoji(cursor, part.imageUrl, 22, QString());
        else if (part.kind == RichTextPart::Kind::Link)
            emoji::insertText(cursor, part.text, threadFormat(comment_style::mention));
        else
            emoji::insertText(cursor, part.text, threadFormat(ink));
    }
}

QCoro::Task<bool> noThreadLike() {
    co_return false;
}

QFont threadFont(int px, bool bold = false) {
    QFont f;
    f.setPixelSize(px);
    f.setBold(bold);
    return f;
}

} // namespace

ThreadItem ThreadItem::of(const CommentsListModel& c) {
    ThreadItem t;
    t.rid = ValueUtil::orEmpty(c.rid);
    t.memberId = ValueUtil::orEmpty(c.mbr_id);
    t.avatar = ValueUtil::orEmpty(c.mbr_pic);
    t.name = ValueUtil::orEmpty(c.mbr_FirstName);
    t.content = ValueUtil::orEmpty(c.content);
    t.time = ValueUtil::orEmpty(c.acc_time);
    t.upNum = c.up_num.text();
    t.isUpReview = ValueUtil::orEmpty(c.isUpReview);
    t.isMyself = ValueUtil::orEmpty(c.isMyself);
    t.border = ValueUtil::orEmpty(c.mbr_SkinBorderImage);
    t.avatarFrame = ValueUtil::orEmpty(c.mbr_SkinAvatarImage);
    t.memberType = ValueUtil::orEmpty(c.mbr_MemberType);
    t.voice = ValueUtil::orEmpty(c.ImageUrl);
    t.authorMemberId = ValueUtil::orEmpty(c.authorMemberId);
    t.isBuyed = ValueUtil::orEmpty(c.isBuyed);
    t.aites = c.aites.value_or(QList<AitesNameEntity>());
    return t;
}

ThreadItem ThreadItem::of(const CommentsListReplyModel& r) {
    ThreadItem t;
    t.isReply = true;
    t.rid = ValueUtil::orEmpty(r.rid);
    t.memberId = ValueUtil::orEmpty(r.mbr_id);
    t.avatar = ValueUtil::orEmpty(r.mbr_pic);
    t.name = ValueUtil::orEmpty(r.mbr_FirstName);
    t.content = ValueUtil::orEmpty(r.content);
    t.time = ValueUtil::orEmpty(r.acc_time);
    t.upNum = r.up_num.text();
    t.isUpReview = ValueUtil::orEmpty(r.isUpReview);
    t.isMyself = ValueUtil::orEmpty(r.isMyself);
    t.border = ValueUtil::orEmpty(r.mbr_SkinBorderImage);
    t.avatarFrame = ValueUtil::orEmpty(r.mbr_SkinAvatarImage);
    t.memberType = ValueUtil::orEmpty(r.mbr_MemberType);
    t.voice = ValueUtil::orEmpty(r.ImageUrl);
    t.authorMemberId = ValueUtil::orEmpty(r.authorMemberId);
    t.isBuyed = ValueUtil::orEmpty(r.isBuyed);
    t.toMember = ValueUtil::orEmpty(r.to_member);
    t.level = ValueUtil::orEmpty(r.level).toInt();
    t.aites = r.aites.value_or(QList<AitesNameEntity>());
    return t;
}

bool ThreadItem::isInitiator() const {
    if (isReply)
        return memberId == authorMemberId;
    return !authorMemberId.isEmpty() && memberId == authorMemberId;
}

ThreadRow::ThreadRow(ThreadRowCalls calls, QWidget* parent)
    : QWidget(parent), _calls(std::move(calls)), _pictures(new cards::CardPictures(this)),
      _like(new cards::LikeControl(this)), _text(new DisposableRichText(this)) {
    setObjectName(u"threadRow"_s);
    setAttribute(Qt::WA_OpaquePaintEvent);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    _text->installEventFilter(this);
    const QPointer<ThreadRow> self(this);
    _like->setHandler([self](bool) { return likeFromThread(self); });
    // Its text was built with the custom emoji known then: built again with the new ones.
    connect(&EmojiMapChanges::instance(), &EmojiMapChanges::changed, this, [this] {
        _calls.emojiUrls = ZorvConfig::localEmojiUrls();
        rebuildText();
        layoutHeight(width(), true);
        updateGeometry();
        update();
    });
}

ThreadRow::~ThreadRow() = default;

QCoro::Task<bool> ThreadRow::likeFromThread(QPointer<ThreadRow> self) {
    if (!self || !self->_calls.onLike)
        return noThreadLike();
    return self->_calls.onLike(self->_item.rid);
}

void ThreadRow::bind(const ThreadItem& item) {
    _item = item;
    _pictures->reset();
    _pictures->request(item.avatar, kThreadAvatar * 2);
    if (!item.avatarFrame.isEmpty())
        _pictures->request(item.avatarFrame, kThreadFrame * 2);
    if (!item.border.isEmpty())
        _pictures->request(item.border);
    _like->setState(item.isUpReview == u"1"_s, Count(item.upNum));
    if (!item.voice.isEmpty()) {
        if (!_voice)
            _voice = new CommentAudio({}, 28, 94, 6, 8, this);
        _voice->setAudioUrl(item.voice);
        _voice->show();
    } else if (_voice) {
        _voice->setAudioUrl(QString());
        _voice->hide();
    }
    rebuildText();
    layoutHeight(width(), true);
    updateGeometry();
    update();
}

void ThreadRow::rebuildText() {
    const QPointer<ThreadRow> self(this);
    const QColor ink = comment_style::ink();
    auto doc = std::make_unique<RichTextDocument>();
    QTextCursor cursor(doc.get());
    auto member = [&doc, self](const QString& id) {
        return doc->addTapAction([self, id] {
            if (self && self->_calls.onMember)
                self->_calls.onMember(id);
        });
    };
    if (_item.isReply) {
        if (_item.level > 3) {
            emoji::insertText(cursor, u"回复"_s, threadFormat(ink));
            emoji::insertText(cursor, _item.toMember, threadFormat(comment_style::mention));
            emoji::insertText(cursor, u"："_s, threadFormat(ink));
        }
        if (!_item.aites.isEmpty())
            emoji::insertText(cursor, kNarrowGap, threadFormat(ink));
        for (const AitesNameEntity& a : _item.aites) {
            emoji::insertText(cursor, u"@"_s + ValueUtil::orEmpty(a.firstName),
                              threadFormat(comment_style::mention, member(ValueUtil::orEmpty(a.id))));
            emoji::insertText(cursor, kNarrowGap, threadFormat(ink));
        }
        insertThreadRich(*doc, cursor, _item.content, _calls.emojiUrls, ink);
    } else {
        for (const AitesNameEntity& a : _item.aites)
            emoji::insertText(cursor, u"@"_s + ValueUtil::orEmpty(a.firstName),
                              threadFormat(comment_style::mention, member(ValueUtil::orEmpty(a.id))));
        if (ValueUtil::hasEmoji(_item.content))
            insertThreadRich(*doc, cursor, _item.content, _calls.emojiUrls, ink);
        else
            emoji::insertText(cursor, _item.content, threadFormat(ink));
    }
    const bool empty = doc->isEmpty();
    _text->setDocument(empty ? nullptr : std::move(doc));
    _text->setVisible(!empty);
}

QString ThreadRow::shownText() const {
    if (!_text->document())
        return {};
    return emoji::plainText(*_text->document()).remove(QChar(0x200B));
}

QStringList ThreadRow::badges() const {
    QStringList out;
    if (_item.isBuyed == u"1"_s)
        out << u"已支持"_s;
    if (_item.isInitiator())
        out << u"发起人"_s;
    return out;
}

int ThreadRow::layoutHeight(int width, bool apply) const {
    auto* self = const_cast<ThreadRow*>(this);
    if (apply)
        self->_regions.clear();
    auto region = [&](const QString& name, const QRect& box) {
        if (apply)
            self->_regions.append({name, box});
    };
    const int w = width > 0 ? width : 375;
    const int right = w - kThreadPad;
    const int column = std::max(40, right - kThreadColumn);
    region(u"avatar"_s, QRect(kThreadPad, kThreadPad - 8, kThreadFrame, kThreadFrame));
    region(u"more"_s, QRect(right - 24, kThreadPad, 24, 24));
    region(u"name"_s, QRect(kThreadColumn, kThreadPad, std::max(0, right - 24 - kThreadColumn - 60), 40));
    int y = kThreadPad + kThreadAvatar + 8;
    if (!_text->isHidden()) {
        const int h = _text->heightForWidth(column);
        if (apply)
            _text->setGeometry(kThreadColumn, y, column, h);
        y += h + 8;
    }
    if (_voice && !_voice->isHidden()) {
        if (apply)
            _voice->move(kThreadColumn, y);
        y += 28 + 8;
    }
    const QSize like = _like->sizeHint();
    if (apply)
        _like->setGeometry(kThreadColumn, y + (kThreadLikeRow - like.height()) / 2, like.width(),
                           like.height());
    region(u"likeRow"_s, QRect(kThreadColumn + like.width(), y,
                               std::max(0, right - kThreadColumn - like.width()), kThreadLikeRow));
    y += kThreadLikeRow + 10;
    return y + (_item.isReply ? 1 : kThreadHeadGap);
}

int ThreadRow::heightForWidth(int width) const {
    return layoutHeight(width, false);
}

QSize ThreadRow::sizeHint() const {
    const int w = width() > 0 ? width() : 375;
    return {w, heightForWidth(w)};
}

void ThreadRow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutHeight(width(), true);
}

void ThreadRow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), controls::containerBackground());
    const int right = width() - kThreadPad;
    const QRectF face(kThreadPad + (kThreadFrame - kThreadAvatar) / 2.0, kThreadPad, kThreadAvatar,
                      kThreadAvatar);
    cards::paintCircleAvatar(p, face, _pictures->picture(_item.avatar),
                             _item.avatarFrame.isEmpty() ? nullptr : _pictures->picture(_item.avatarFrame));
    if (_item.memberType == u"3"_s)
        cards::paintCardMark(p, QRectF(face.right() - 14, face.bottom() - 14, 14, 14),
                             cards::CardMark::official);
    int decorationLeft = right - 24 - 4;
    if (!_item.border.isEmpty())
        if (const QImage* deco = _pictures->picture(_item.border); deco && !deco->isNull()) {
            const double dw = deco->height() > 0 ? double(kThreadDecoration) * deco->width() / deco->height()
                                                 : kThreadDecoration;
            decorationLeft -= int(dw);
            p.drawImage(QRectF(decorationLeft, kThreadPad, dw, kThreadDecoration), *deco);
        }
    const QFont nameFont = threadFont(14, true);
    const QStringList marks = badges();
    const QFont badgeFont = threadFont(10);
    const QFontMetrics bm(badgeFont);
    int badgesWidth = 0;
    for (const QString& b : marks)
        badgesWidth += bm.horizontalAdvance(b) + 8 + 4;
    const QString name = emoji::elidedText(_item.name, nameFont, Qt::ElideRight,
                                           std::max(0, decorationLeft - kThreadColumn - badgesWidth - 8));
    const int nameWidth = int(std::ceil(emoji::horizontalAdvance(name, nameFont)));
    p.setFont(nameFont);
    p.setPen(comment_style::ink());
    emoji::drawText(p, QRect(kThreadColumn, kThreadPad, nameWidth + 2, 20), Qt::AlignLeft | Qt::AlignVCenter,
                    name);
    double x = kThreadColumn + nameWidth + 6;
    for (const QString& b : marks) {
        const QRectF badge(x, kThreadPad + 2, bm.horizontalAdvance(b) + 8, 16);
        p.setPen(Qt::NoPen);
        p.setBrush(comment_style::badge);
        p.drawRoundedRect(badge, 3, 3);
        p.setFont(badgeFont);
        p.setPen(comment_style::publishText);
        p.drawText(badge, Qt::AlignCenter, b);
        x = badge.right() + 4;
    }
    p.setFont(threadFont(12));
    p.setPen(comment_style::muted());
    p.drawText(QRect(kThreadColumn, kThreadPad + 22, std::max(0, decorationLeft - kThreadColumn), 16),
               Qt::AlignLeft | Qt::AlignVCenter, _item.time);
    paintIcon(p, LineIcon::cardMore, QRectF(right - 24, kThreadPad, 24, 24), comment_style::muted());
    if (_item.isReply)
        p.fillRect(QRect(kThreadColumn, height() - 1, width() - kThreadColumn, 1),
                   controls::pageBackground());
    else
        p.fillRect(QRect(0, height() - kThreadHeadGap, width(), kThreadHeadGap), controls::pageBackground());
}

std::optional<QRect> ThreadRow::regionRect(const QString& name) const {
    for (const Region& r : _regions)
        if (r.name == name)
            return r.box;
    return std::nullopt;
}

void ThreadRow::reply(bool withLine) {
    if (_calls.onReply)
        _calls.onReply(_item.rid, withLine ? _item.name : QString());
}

void ThreadRow::tapAt(QPoint at) {
    for (const Region& r : _regions) {
        if (!r.box.contains(at))
            continue;
        if (r.name == u"avatar"_s || r.name == u"name"_s) {
            if (_calls.onMember)
                _calls.onMember(_item.memberId);
        } else if (r.name == u"more"_s) {
            if (_calls.onMore)
                _calls.onMore(_item, this);
        } else if (r.name == u"likeRow"_s) {
            // Beside the like button: the thread comment is answered plainly, a reply with a
            // line naming its author.
            reply(_item.isReply);
        }
        return;
    }
}

void ThreadRow::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        tapAt(event->position().toPoint());
    event->accept();
}

void ThreadRow::openTextMenu(QPoint at) {
    if (_item.content.isEmpty())
        return;
    const QString body = _item.content;
    const QHash<QString, QString> emoji = _calls.emojiUrls;
    // After "表情不能复制" the menu stays open.
    cards::showBubbleMenu(
        _text, at, {{u"复制"_s, {}, [body, emoji] { return !cards::copyWithoutEmoji(body, emoji); }, {}}});
}

bool ThreadRow::eventFilter(QObject* watched, QEvent* event) {
    if (watched != _text)
        return false;
    switch (event->type()) {
    case QEvent::ContextMenu:
        openTextMenu(static_cast<QContextMenuEvent*>(event)->pos());
        return true;
    case QEvent::MouseButtonPress: {
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        scheduler().cancel(_pressTimer);
        const QPointer<ThreadRow> self(this);
        _longPressed = false;
        _pressTimer = scheduler().singleShot(500, _text, [self, at] {
            if (self) {
                self->_longPressed = true;
                self->openTextMenu(at);
            }
        });
        return false;
    }
    case QEvent::MouseButtonRelease: {
        const bool longPressed = std::exchange(_longPressed, false);
        scheduler().cancel(_pressTimer);
        _pressTimer = 0;
        auto* me = static_cast<QMouseEvent*>(event);
        if (longPressed || me->button() != Qt::LeftButton)
            return longPressed;
        const QString anchor = _text->document() ? _text->anchorAt(me->position().toPoint()) : QString();
        if (anchor.isEmpty()) {
            reply(false); // a tap on the text answers it without a reply line
            return true;
        }
        return false;
    }
    default:
        return false;
    }
}

ThreadAdapter::ThreadAdapter(CommentsDetailController* controller, ThreadRowCalls calls)
    : _c(controller), _calls(std::move(calls)) {}

int ThreadAdapter::count() const {
    return _c ? _c->rowCount() : 0;
}

QWidget* ThreadAdapter::createRow(int) {
    return new ThreadRow(_calls);
}

ThreadItem ThreadAdapter::itemAt(int index) const {
    if (!_c)
        return {};
    if (index == 0)
        return _c->comment() ? ThreadItem::of(*_c->comment()) : ThreadItem();
    const CommentsListReplyModel* reply = _c->replyAt(index);
    return reply ? ThreadItem::of(*reply) : ThreadItem();
}

void ThreadAdapter::bindRow(QWidget* row, int index) {
    static_cast<ThreadRow*>(row)->bind(itemAt(index));
}

} // namespace kavri

#include "moc_comment_thread_rows.cpp"
