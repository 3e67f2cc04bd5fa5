/*
 * Carries a comment from the input sheet to the server and tells the rest of the app about it. The
 * sheet's values become a draft, which is checked, has its voice clip uploaded if there is one,
 * and is then posted. Success is announced on the event bus, while a refused or failed post puts
 * the text back into a shared input buffer. Liking, deleting and pinning follow the same pattern:
 * request first, event only on success.
 */
#include "kavri_app/component/util/comment_actions.h"

#include "kavri_app/component/util/dialog_util.h"
#include "kavri_app/component/widgets/card_kit.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/models/upload_image_entity.h"
#include "kavri_app/platform/clock.h"
#include "kavri_app/service/api_service_dynamic.h"
#include "kavri_app/service/api_service_home.h"
#include "kavri_app/utils/event_bus/event_bus_utils.h"
#include "kavri_app/utils/value_util.h"

namespace kavri {

namespace {

// Target, draft and callback are taken by value because the coroutine can outlive the sheet
// callback that starts it.
QCoro::Task<void> postThenTell(CommentTarget target, CommentDraft draft, std::function<void(bool)> done) {
    const bool posted = co_await postComment(std::move(target), std::move(draft));
    if (done)
        done(posted);
}

// A comment that goes no further keeps what was typed for the next opening of the sheet.
void notPosted(const CommentDraft& draft) {
    CommentInputBuffer::instance().restore(draft.text);
}

} // namespace

// The list is read by position: text, mentions, voice file path. A shorter list yields empty
// fields, and a blank path leaves voiceFile unset, which isEmpty() and the upload step rely on.
CommentDraft CommentDraft::fromSheet(const QVariantList& values) {
    CommentDraft d;
    d.text = values.value(0).toString();
    d.mentions = values.value(1).toList();
    const QVariant voice = values.value(2);
    if (voice.isValid() && !voice.isNull() && !voice.toString().isEmpty())
        d.voiceFile = voice.toString();
    return d;
}

// A voice clip or a mention alone is enough to post; text is not required.
bool CommentDraft::isEmpty() const {
    return ValueUtil::isEmptyString(text) && mentions.isEmpty() && !voiceFile;
}

// Both story types share one group, manga and crowds use their own name, and any other type gets
// an empty group id.
QString commentGroupIdFor(const QString& fromType) {
    if (fromType == u"story" || fromType == u"ocStory")
        return QStringLiteral("ocStory");
    if (fromType == u"manga" || fromType == u"crowds")
        return fromType;
    return QString();
}

QCoro::Task<bool> postComment(CommentTarget target, CommentDraft draft) {
    const std::optional<QVariantMap> answer =
        co_await postCommentForAnswer(std::move(target), std::move(draft));
    co_return answer.has_value();
}

// Local checks come first, then the upload, then the post, so nothing is sent for a draft that
// cannot be completed. Each exit without an answer restores the text and emits no event.
QCoro::Task<std::optional<QVariantMap>> postCommentForAnswer(CommentTarget target, CommentDraft draft) {
    if (draft.isEmpty()) {
        feedback().toast(QStringLiteral("内容多一点~"), ToastKind::Info);
        notPosted(draft);
        co_return std::nullopt;
    }
    if (target.proid.isEmpty()) {
        // The thread did not load (or is gone): a reply without its content would go nowhere.
        feedback().toast(QStringLiteral("评论不存在或已删除"), ToastKind::Error);
        notPosted(draft);
        co_return std::nullopt;
    }
    QString voice;
    if (draft.voiceFile) {
        feedback().toast(QStringLiteral("音频上传中"), ToastKind::Info);
        // The upload is named after the current time in milliseconds, not after the local file.
        const QString name = QString::number(clock().nowMs()) + QStringLiteral(".m4a");
        const std::optional<UploadImageEntity> uploaded =
            co_await homeApi().uploadFile(*draft.voiceFile, name, QStringLiteral("file"));
        // An upload that returns no uri counts as failed, just like one that returns nothing.
        voice = uploaded ? uploaded->uri.value_or(QString()) : QString();
        if (voice.isEmpty()) {
            // A clip that did not arrive is not sent as a comment without it.
            feedback().toast(QStringLiteral("语音上传失败，请重试"), ToastKind::Error);
            notPosted(draft);
            co_return std::nullopt;
        }
    }
    const QString content = ValueUtil::isEmptyString(draft.text) ? QString() : draft.text;
    std::optional<QVariantMap> answer = co_await dynamicApi().doCommentDynamic(
        target.proid, content, draft.mentions, voice, target.rid, target.groupId);
    if (!answer) {
        notPosted(draft);
        co_return std::nullopt;
    }
    // The event carries the content's id. Reply details are attached only when the target has a
    // rid, so listeners can tell a reply from a top-level comment.
    EventbusEntity e = EventbusEntity::of(EventKind::dynamicComment, QStringLiteral("1"), target.proid);
    if (!target.rid.isEmpty())
        e.comboData = commentReplyExtras(content, target.rid, draft.mentions);
    EventBusUtils::instance().emit(e);
    co_return answer;
}

void openCommentSheet(CommentTarget target, CommentSheetOptions options, std::function<void(bool)> done) {
    DialogUtil::showCommentsEmojiPage(
        [target, done](const QVariantList& values) {
            // The target is copied rather than moved, so the callback stays usable if the sheet
            // invokes it again.
            spawn(postThenTell(target, CommentDraft::fromSheet(values), done));
        },
        options.isAudio,
        options.replyMemberName.isEmpty() ? std::nullopt : std::optional<QString>(options.replyMemberName),
        options.context);
}

// The request uses rid while the event carries announcedId, so the caller chooses which id
// listeners see. No answer and a refusal both return false without an event.
QCoro::Task<bool> likeComment(QString rid, QString announcedId) {
    const std::optional<bool> ok = co_await dynamicApi().doLikeComment(rid);
    if (!ok || !*ok)
        co_return false;
    EventBusUtils::instance().emit(
        EventbusEntity::of(EventKind::commentLike, QStringLiteral("1"), announcedId));
    co_return true;
}

// asAuthor only selects the request; the result handling and the event are the same for both.
QCoro::Task<bool> deleteComment(QString rid, bool asAuthor) {
    std::optional<bool> ok;
    if (asAuthor)
        ok = co_await dynamicApi().authorDeleteComments(rid);
    else
        ok = co_await dynamicApi().doDeleteComment(rid);
    if (!ok || !*ok)
        co_return false;
    EventBusUtils::instance().emit(EventbusEntity::of(EventKind::commentDelete, QStringLiteral("1"), rid));
    co_return true;
}

// The value is not part of the request; it only travels in the event to tell listeners the new
// state.
QCoro::Task<bool> pinComment(QString rid, QString value) {
    const std::optional<bool> ok = co_await dynamicApi().authorTopComments(rid);
    if (!ok || !*ok)
        co_return false;
    EventBusUtils::instance().emit(EventbusEntity::of(EventKind::commentTop, value, rid));
    co_return true;
}

// Describes the member's own new reply so that it can be shown without reloading the thread.
// commentReplyOf() reads these same keys back, so a key renamed here must be renamed there too.
QVariantMap commentReplyExtras(const QString& content, const QString& rid, const QVariantList& mentions) {
    QVariantMap m;
    m.insert(QStringLiteral("content"), content);
    m.insert(QStringLiteral("rid"), rid);
    m.insert(QStringLiteral("aites"), mentions);
    m.insert(QStringLiteral("level"), QStringLiteral("2"));
    m.insert(QStringLiteral("mbr_FirstName"), QStringLiteral("我"));
    m.insert(QStringLiteral("isMyself"), QStringLiteral("1"));
    m.insert(QStringLiteral("mbr_id"), cards::signedInUid());
    return m;
}

// Keys that are absent become empty strings, and a missing mention list becomes an empty one.
CommentsListReplyModel commentReplyOf(const QVariantMap& extras) {
    CommentsListReplyModel r;
    r.rid = extras.value(QStringLiteral("rid")).toString();
    r.content = extras.value(QStringLiteral("content")).toString();
    r.level = extras.value(QStringLiteral("level")).toString();
    r.mbr_FirstName = extras.value(QStringLiteral("mbr_FirstName")).toString();
    r.isMyself = extras.value(QStringLiteral("isMyself")).toString();
    r.mbr_id = extras.value(QStringLiteral("mbr_id")).toString();
    QList<AitesNameEntity> mentions;
    for (const QVariant& v : extras.value(QStringLiteral("aites")).toList()) {
        const QVariantMap m = v.toMap();
        AitesNameEntity a;
        a.id = m.value(QStringLiteral("id")).toString();
        a.firstName = m.value(QStringLiteral("firstName")).toString();
        mentions << a;
    }
    r.aites = mentions;
    return r;
}

CommentInputBuffer& CommentInputBuffer::instance() {
    static CommentInputBuffer buffer;
    return buffer;
}

void CommentInputBuffer::clear() {
    text.clear();
    anchor = position = 0;
}

// Puts the refused text in front of whatever has been typed since, on its own line, and shifts the
// selection so it stays on the same characters. With "abc" refused and "de" in the buffer, the
// text becomes "abc", a line break, "de", and a cursor at 1 moves by 4 to 5, still after the "d".
void CommentInputBuffer::restore(const QString& refused) {
    if (refused.isEmpty())
        return;
    const int shift = int(refused.size()) + (text.isEmpty() ? 0 : 1);
    text = text.isEmpty() ? refused : refused + u'\n' + text;
    // A negative position means no cursor is set, so it is placed right after the restored text
    // instead of being shifted.
    if (position < 0) {
        anchor = position = int(refused.size());
    } else {
        anchor += shift;
        position += shift;
    }
}

} // namespace kavri
