#include "kavri_app/pages/home/dynamic/detail/comment_list_rules.h"

#include "kavri_app/component/widgets/card_kit.h"
#include "kavri_app/utils/value_util.h"

#include <QApplication>
#include <QWidget>

namespace kavri {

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

CommentListChange applyCommentListEvent(QList<CommentsListModel>& list, const EventbusEntity& e,
                                        qint64 pageIndex) {
    if (e.is(u"dynamic", u"doComment")) {
        if (!e.comboData) {
            // A new comment elsewhere: a list not scrolled past its second page shows it.
            return pageIndex < 3 ? CommentListChange::reload : CommentListChange::none;
        }
        const QString rid = e.comboData->value(QStringLiteral("rid")).toString();
        if (rid.isEmpty())
            return CommentListChange::none;
        for (CommentsListModel& c : list)
            if (ValueUtil::orEmpty(c.rid) == rid) {
                QList<CommentsListReplyModel> replies = c.relist.value_or(QList<CommentsListReplyModel>());
                replies.append(commentReplyOf(*e.comboData));
                c.relist = replies;
                return CommentListChange::rows;
            }
        return CommentListChange::none;
    }
    if (e.is(u"comment", u"doDelete")) {
        if (e.id().isEmpty())
            return CommentListChange::none;
        const qsizetype before = list.size();
        list.removeIf([&e](const CommentsListModel& c) { return ValueUtil::orEmpty(c.rid) == e.id(); });
        return list.size() != before ? CommentListChange::rows : CommentListChange::none;
    }
    if (e.is(u"comment", u"top")) {
        for (qsizetype i = 0; i < list.size(); ++i) {
            if (e.id().isEmpty() || ValueUtil::orEmpty(list[i].rid) != e.id())
                continue;
            const QString value = e.value.value_or(QString());
            if (value == u"0") {
                list[i].IsTop = QStringLiteral("0");
            } else {
                CommentsListModel c = list.takeAt(i);
                c.IsTop = value;
                list.prepend(c);
            }
            return CommentListChange::rows;
        }
    }
    return CommentListChange::none;
}

double activeWindowWidth() {
    if (QWidget* w = QApplication::activeWindow())
        return w->width();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->isWindow())
            return w->width();
    return 0;
}

} // namespace kavri
