/*
 * Turns message, partner, route and event data into the choices the chat page and conversation
 * list act on: enums, labels, route strings and a row index. The functions keep no state between
 * calls, and the caller passes in what varies, such as nowMs and ownUid. Text from the entities
 * goes through ValueUtil::shownText before it is compared, so the comparisons here work on plain
 * strings. Some rules build on others: menuEntriesFor needs dayTimeMs, the order and extension
 * routes need viewerIsSeller, and the block label needs isChatBlocked. listEventEffect only
 * decides what an event means for the rows; applyListEvent is the one function that changes its
 * argument.
 */
#include "kavri_app/pages/home/message/message_rules.h"

#include "kavri_app/utils/bounded_text.h"
#include "kavri_app/utils/value_util.h"

#include <QDateTime>
#include <QTextBoundaryFinder>

namespace kavri::chat_rules {

// Tries each format in turn and takes the first that reads the whole trimmed text. A slashed time
// without seconds, for instance, fails the first four and reads with the fifth. A date without a
// time, or an empty text, matches none and gives nullopt, which callers must handle.
std::optional<qint64> dayTimeMs(const QString& dayTime) {
    static const QString formats[] = {
        QStringLiteral("yyyy-MM-dd HH:mm:ss"), QStringLiteral("yyyy-MM-dd HH:mm"),
        QStringLiteral("yyyy-MM-ddTHH:mm:ss"), QStringLiteral("yyyy/MM/dd HH:mm:ss"),
        QStringLiteral("yyyy/MM/dd HH:mm")};
    const QString t = dayTime.trimmed();
    for (const QString& f : formats) {
        QDateTime d = QDateTime::fromString(t, f);
        if (d.isValid()) {
            d.setTimeSpec(Qt::LocalTime);
            return d.toMSecsSinceEpoch();
        }
    }
    return std::nullopt;
}

// Builds the list in display order, each entry with its own test. The user's own "txt" of 90,000
// ms ago gets copy, recall and quote; at 120,001 ms recall drops out. A partner's "image" gets
// quote alone, and an "autoreply" copy but no quote. Recall does not look at the type, so the
// user's own order card within the window offers it as well.
QList<MenuEntry> menuEntriesFor(const MessageChatEntity& message, const QString& dayTime, bool isMe,
                                qint64 nowMs) {
    QList<MenuEntry> out;
    const QString type = ValueUtil::shownText(message.type);
    if (type == QLatin1String("txt") || type == QLatin1String("autoreply"))
        out << MenuEntry::copy;
    if (isMe) {
        const std::optional<qint64> at = dayTimeMs(dayTime);
        // The limit is inclusive: a difference of exactly 120,000 ms still offers recall.
        if (at && nowMs - *at <= kRecallWindowMs)
            out << MenuEntry::recall;
    }
    if (type == QLatin1String("txt") || type == QLatin1String("image"))
        out << MenuEntry::quote;
    return out;
}

QString partnerTitle(const std::optional<MeAndPartEntity>& record) {
    if (!record)
        return {};
    // An empty remark names no one: the first name shows.
    const QString remark = ValueUtil::shownText(record->RemarkName);
    if (!remark.isEmpty())
        return remark;
    return ValueUtil::shownText(record->FirstName);
}

// "Modify" is offered only for a remark that differs from the first name. A remark equal to the
// first name counts as not set, as do an empty one and a missing record.
QString remarkEntryLabel(const std::optional<MeAndPartEntity>& record) {
    const QString remark = record ? ValueUtil::shownText(record->RemarkName) : QString();
    if (!record || remark.isEmpty() || remark == ValueUtil::shownText(record->FirstName))
        return QStringLiteral("添加备注名");
    return QStringLiteral("修改备注名");
}

// Only the exact text "0" means not blocked; any other value reads as blocked. blockEntryLabel
// relies on this, so without a record it offers to lift the block.
bool isChatBlocked(const std::optional<MeAndPartEntity>& record) {
    return !record || ValueUtil::shownText(record->IsChatBlack) != QLatin1String("0");
}

QString blockEntryLabel(const std::optional<MeAndPartEntity>& record) {
    return isChatBlocked(record) ? QStringLiteral("解除屏蔽") : QStringLiteral("屏蔽消息");
}

// The quiz comes before the binding: a user who lacks both is sent to the quiz first, and canChat
// matters only once passNewer is "1".
Gate sendGate(const QString& passNewer, bool canChat) {
    if (passNewer != QLatin1String("1"))
        return Gate::quiz;
    if (!canChat)
        return Gate::binding;
    return Gate::allowed;
}

// An image shows a fixed mark and its content is ignored. Other types show the content in full, so
// any shortening is up to the caller.
QString quotePreview(const Cites& cites) {
    const QString name = ValueUtil::shownText(cites.firstName);
    if (ValueUtil::shownText(cites.type) == QLatin1String("image"))
        return name + QStringLiteral(":[图片]");
    return name + QLatin1Char(':') + ValueUtil::shownText(cites.content);
}

QString shownTextStart(const QString& content, qsizetype limit) {
    return bounded::cut(content, limit);
}

// Every '#' is dropped, wherever it stands. "#fff0a0" becomes "FFF0A0", gains an opaque alpha as
// "FFFFF0A0" and is read as one 32-bit ARGB number. Eight digits already carry their alpha in
// front and stay as they are. A value that needs more than 32 bits gives nullopt.
std::optional<QColor> hexColor(const QString& raw) {
    QString t = raw.toUpper();
    t.remove(QLatin1Char('#'));
    if (t.isEmpty())
        return std::nullopt;
    if (t.size() == 6)
        t.prepend(QStringLiteral("FF"));
    bool ok = false;
    const quint64 v = t.toULongLong(&ok, 16);
    if (!ok || v > 0xFFFFFFFFull)
        return std::nullopt;
    // fromRgba keeps the alpha byte; the QColor constructor that takes a QRgb would ignore it.
    return QColor::fromRgba(QRgb(v));
}

// The recall test must stay first: a recalled message keeps its type, and would otherwise still
// show as its image, text or card. The type names are compared with their case, and an unknown or
// empty type falls through to a notice.
ItemKind itemKindOf(const MessageChatEntity& m) {
    if (ValueUtil::shownText(m.IsUndo) == QLatin1String("1"))
        return ItemKind::recalled;
    const QString type = ValueUtil::shownText(m.type);
    if (type == QLatin1String("image"))
        return ItemKind::image;
    if (type == QLatin1String("txt"))
        return ItemKind::text;
    if (type == QLatin1String("autoreply"))
        return ItemKind::autoReply;
    // A missing list and an empty one are treated alike: without characters to show, the message
    // becomes a characterLine.
    if (type == QLatin1String("character"))
        return m.character && !m.character->isEmpty() ? ItemKind::character : ItemKind::characterLine;
    if (type == QLatin1String("order"))
        return ItemKind::order;
    if (type == QLatin1String("postponed"))
        return ItemKind::postponed;
    if (type == QLatin1String("refundnotice"))
        return ItemKind::refundNotice;
    if (type == QLatin1String("mbPlanFirst"))
        return ItemKind::planStart;
    // One type covers two items, and only the text tells them apart: content that contains "当前节点"
    // makes it the manuscript item.
    if (type == QLatin1String("mbPlan"))
        return ValueUtil::shownText(m.content).contains(QStringLiteral("当前节点")) ? ItemKind::planManuscript
                                                                                    : ItemKind::plan;
    if (type == QLatin1String("portfolio"))
        return ItemKind::photo;
    if (type == QLatin1String("manga"))
        return ItemKind::manga;
    if (type == QLatin1String("chatPlan"))
        return ItemKind::chatPlan;
    return ItemKind::notice;
}

QString recalledLine(const MessageChatEntity& m, bool isMe) {
    if (ValueUtil::shownText(m.type) == QLatin1String("refundnotice"))
        return QStringLiteral("您已取消申请自动退款");
    return isMe ? QStringLiteral("你撤回了一条消息") : QStringLiteral("对方撤回了一条消息");
}

// extendFrom tells which side sent the message. With "buyer" the viewer sells when someone else
// sent it; with any other value the viewer sells when they sent it themselves. So a "buyer"
// message from the user's own id makes them the buyer, and orderRoute then opens the detail page,
// not the shipping page.
bool viewerIsSeller(const QString& extendFrom, const QString& senderId, const QString& ownUid) {
    const bool senderIsMe = senderId == ownUid;
    return extendFrom == QLatin1String("buyer") ? !senderIsMe : senderIsMe;
}

QString orderRoute(const QString& extendFrom, const QString& senderId, const QString& ownUid,
                   const QString& extendId) {
    return viewerIsSeller(extendFrom, senderId, ownUid)
               ? QStringLiteral("/mine/orders/ship?id=") + extendId
               : QStringLiteral("/mine/orders/detail?id=") + extendId;
}

// Plan notices open the plan order whoever sent them, so the sender and side matter only for the
// other types.
QString noticeRoute(const QString& type, const QString& extendFrom, const QString& senderId,
                    const QString& ownUid, const QString& extendId) {
    if (type == QLatin1String("mbPlan") || type == QLatin1String("mbPlanFirst"))
        return QStringLiteral("/plan/order/detail?id=") + extendId;
    return orderRoute(extendFrom, senderId, ownUid, extendId);
}

// Side and applicant are worked out separately, since either side may have sent the request. If
// the user sent a "buyer" message, the route ends in "&isBuy=1&isEdit=0&isApplicant=1"; the other
// party gets "&isBuy=0&isEdit=0&isApplicant=0" for the same message.
QString postponedRoute(const QString& extendFrom, const QString& senderId, const QString& ownUid,
                       const QString& extendId) {
    const bool applicant = senderId == ownUid;
    const bool buyer = !viewerIsSeller(extendFrom, senderId, ownUid);
    return QStringLiteral("/mine/orders/extend_shipment?id=") + extendId +
           (buyer ? QStringLiteral("&isBuy=1") : QStringLiteral("&isBuy=0")) + QStringLiteral("&isEdit=0") +
           (applicant ? QStringLiteral("&isApplicant=1") : QStringLiteral("&isApplicant=0"));
}

QString portfolioRoute(const QString& groupId, const QString& proId, const QString& timeTag) {
    if (groupId == QLatin1String("games"))
        return QStringLiteral("/activities/portfolio?pid=") + proId + QStringLiteral("&timeTag=") + timeTag;
    return QStringLiteral("/portfolio/detail?id=") + proId + QStringLiteral("&timeTag=") + timeTag;
}

QString listName(const QString& firstName) {
    constexpr qsizetype kMost = 12;
    if (firstName.size() <= kMost)
        return firstName;
    // Cut where a character ends: a cut inside a pair of UTF-16 units or inside a joined emoji
    // showed half of it (a lone surrogate, a family shown as one of its members and a joiner).
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, firstName);
    // Eleven letters and a two-unit emoji make 13 units. Position 12 falls inside the emoji, so
    // the cut steps back to 11 and the name shows its letters and "…".
    characters.setPosition(kMost);
    qsizetype cut = characters.isAtBoundary() ? kMost : characters.toPreviousBoundary();
    if (cut <= 0) {
        // One character longer than the whole allowance (a flag of tags): it shows whole.
        characters.toStart();
        cut = characters.toNextBoundary();
    }
    // A first character that fills the whole name leaves nothing to cut, so no "…" is added.
    if (cut < 0 || cut >= firstName.size())
        return firstName;
    return firstName.left(cut) + QStringLiteral("…");
}

// "7" gives a circle and "12" a capsule. Empty text, "0", a negative number or text such as "99+"
// that does not parse gives no badge.
BadgeShape badgeShape(const QString& unread) {
    bool ok = false;
    const qint64 n = unread.trimmed().toLongLong(&ok);
    if (!ok || n <= 0)
        return BadgeShape::none;
    return n < 10 ? BadgeShape::circle : BadgeShape::capsule;
}

QString banLabel(const QString& state) {
    if (state == QLatin1String("6"))
        return QStringLiteral("一级封禁");
    if (state == QLatin1String("3"))
        return QStringLiteral("二级封禁");
    if (state == QLatin1String("4"))
        return QStringLiteral("三级封禁");
    return {};
}

// The own id is tested before the rows, so it asks for a reload even if a row carries it. If two
// rows share an id, the first is chosen. The index is valid only for the list passed in, and must
// be used before that list changes.
ListEventEffect listEventEffect(const QList<MessageListModel>& rows, const QString& id,
                                const QString& ownUid) {
    if (id.isEmpty())
        return {};
    if (id == ownUid)
        return {ListEventEffect::reload, -1};
    for (int i = 0; i < rows.size(); ++i)
        if (ValueUtil::shownText(rows[i].mbr_id) == id)
            return {ListEventEffect::row, i};
    // A partner without a row: a conversation begun since the list was read (in a reader window,
    // on another device). Only a new read brings its row in; left alone it stayed missing until
    // some later reload.
    return {ListEventEffect::reload, -1};
}

// The two cases do not mix: a new preview leaves the unread count as it was, and marking as read
// leaves the preview and time. A time given with an empty value is ignored.
void applyListEvent(MessageListModel& row, const QString& value, const QString& time) {
    if (!value.isEmpty()) {
        row.content = value;
        if (!time.isEmpty())
            row.vdate = time;
    } else {
        row.unread = QStringLiteral("0");
    }
}

} // namespace kavri::chat_rules
