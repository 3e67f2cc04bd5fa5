#pragma once
// The decisions of the chat page and the message centre that need no widget: which entries a
// message's menu offers, what a message row shows, which page a card opens for whom, the send
// gate, the conversation rows' names and badges, and how a list event changes the rows.
#include "kavri_app/models/meandpart_entity.h"
#include "kavri_app/models/message_chat_entity.h"
#include "kavri_app/models/message_list_model.h"

#include <QColor>
#include <QList>
#include <QString>
#include <optional>

namespace kavri::chat_rules {

// ---- the chat page ---------------------------------------------------------------------------

constexpr qint64 kRecallWindowMs = 120000;

enum class MenuEntry { copy, recall, quote };
// The message menu's entries, in order. The recall test reads the day group's time as a local
// date-time; a time that does not read offers no recall.
QList<MenuEntry> menuEntriesFor(const MessageChatEntity& message, const QString& dayTime, bool isMe,
                                qint64 nowMs);
std::optional<qint64> dayTimeMs(const QString& dayTime);

// The partner's name in the title: the remark when set, else the first name.
QString partnerTitle(const std::optional<MeAndPartEntity>& record);
QString remarkEntryLabel(const std::optional<MeAndPartEntity>& record);
bool isChatBlocked(const std::optional<MeAndPartEntity>& record); // true also without a record
QString blockEntryLabel(const std::optional<MeAndPartEntity>& record);

// What the send and tools buttons do first.
enum class Gate { quiz, binding, allowed };
Gate sendGate(const QString& passNewer, bool canChat);

// The quote preview of the input bar.
QString quotePreview(const Cites& cites);

// What a view shows of a message's text: all of it up to `limit` characters, else its start and
// "…". Laying a text out costs in proportion to its length, and a bubble is laid out again at
// each width the list tries, so a text of 100,000 characters held the page for a second; the
// message itself (copy, quote, store) keeps the whole text. A bubble shows kBubbleTextLength, a
// conversation row's one-line preview kPreviewTextLength (more than any row's line holds).
constexpr qsizetype kBubbleTextLength = 2000;
constexpr qsizetype kPreviewTextLength = 400;
QString shownTextStart(const QString& content, qsizetype limit);

// A side's colour text ("#fff0a0", "FFA0B0C0", ...); none when empty or not hexadecimal.
std::optional<QColor> hexColor(const QString& text);

// The list item a message gets.
enum class ItemKind {
    recalled,
    image,
    text,
    autoReply,
    character,
    characterLine,
    order,
    postponed,
    refundNotice,
    planStart,
    planManuscript,
    plan,
    photo,
    manga,
    chatPlan,
    notice,
};
ItemKind itemKindOf(const MessageChatEntity& message);
QString recalledLine(const MessageChatEntity& message, bool isMe);

// Whether the viewing user sells in the order a notice, order or extension message is about.
bool viewerIsSeller(const QString& extendFrom, const QString& senderId, const QString& ownUid);
// The page a notice card opens.
QString noticeRoute(const QString& type, const QString& extendFrom, const QString& senderId,
                    const QString& ownUid, const QString& extendId);
QString orderRoute(const QString& extendFrom, const QString& senderId, const QString& ownUid,
                   const QString& extendId);
QString postponedRoute(const QString& extendFrom, const QString& senderId, const QString& ownUid,
                       const QString& extendId);
QString portfolioRoute(const QString& groupId, const QString& proId, const QString& timeTag);

// ---- the conversation list -------------------------------------------------------------------

// At most 12 UTF-16 units, then "…", cut where a character ends (never inside a pair of units or
// a joined emoji).
QString listName(const QString& firstName);
enum class BadgeShape { none, circle, capsule };
BadgeShape badgeShape(const QString& unread);
QString banLabel(const QString& state); // "" for none

// What a ("messageList", "doRefresh") event does to the loaded rows: nothing without an id, a
// reload for the signed-in user's id or an id no loaded row has, else a change of that row.
struct ListEventEffect {
    enum Kind { none, reload, row } kind = none;
    int index = -1;
};
ListEventEffect listEventEffect(const QList<MessageListModel>& rows, const QString& id,
                                const QString& ownUid);
// Changes the row in place: a non-empty value becomes the preview (and `time`, when given, the
// row's time), an empty one marks it read.
void applyListEvent(MessageListModel& row, const QString& value, const QString& time = {});

} // namespace kavri::chat_rules
