#include "kavri_app/utils/websocket/push_dispatch.h"

#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/json/json.h"
#include "kavri_app/platform/scheduler.h"
#include "kavri_app/utils/event_bus/event_bus_utils.h"
#include "kavri_app/utils/websocket/web_socket_utils.h"

#include <QDebug>
#include <optional>

namespace kavri {

namespace {

QString textOf(const QVariant& v) {
    if (json::isNull(v))
        return QStringLiteral("null");
    if (v.metaType().id() == QMetaType::QString)
        return v.toString();
    if (v.metaType().id() == QMetaType::Double)
        return QString::fromUtf8(json::realText(v.toDouble()));
    if (v.metaType().id() == QMetaType::QVariantMap || v.metaType().id() == QMetaType::QVariantList)
        return QString::fromUtf8(json::write(v));
    return v.toString();
}

// What the conversation list shows for a pushed message: its text, or for a picture, a voice
// clip or a video without text the word the list uses for one (an empty value would only clear
// the row's unread count and leave the last preview standing).
QString listPreview(const QVariantMap& message) {
    const QVariant raw = message.value(QStringLiteral("content"));
    const QString content = textOf(raw);
    if (!content.isEmpty() && !json::isNull(raw))
        return content;
    const QString type = textOf(message.value(QStringLiteral("type")));
    if (type == QLatin1String("image"))
        return QStringLiteral("[图片]");
    if (type == QLatin1String("audio"))
        return QStringLiteral("[语音]");
    if (type == QLatin1String("video"))
        return QStringLiteral("[视频]");
    return content;
}

void emitEvent(const EventbusEntity& e) {
    EventBusUtils::instance().emit(e);
}

// Frames are checked, not trusted: what does not fit is skipped with its reason (a text, so
// no exception and no stack trace is made for what a noisy server sends all day).
using Rejection = std::optional<QString>;

bool looksLikeObject(const QString& frame) {
    for (const QChar c : frame) {
        if (c == u' ' || c == u'\t' || c == u'\r' || c == u'\n')
            continue;
        return c == u'{';
    }
    return false;
}

Rejection handle(const QString& frame) {
    if (!looksLikeObject(frame))
        return QStringLiteral("推送消息不是 JSON 对象");
    QString error;
    const auto decoded = json::parse(frame.toUtf8(), &error);
    if (!decoded || decoded->metaType().id() != QMetaType::QVariantMap)
        return QStringLiteral("推送消息不是 JSON 对象: ") + error;
    const QVariantMap message = decoded->toMap();
    if (message.isEmpty())
        return std::nullopt;
    const QVariant dataValue = message.value(QStringLiteral("Data"));
    if (dataValue.metaType().id() != QMetaType::QVariantMap)
        return QStringLiteral("推送消息缺少 Data");
    const QVariantMap data = dataValue.toMap();
    if (data.isEmpty())
        return std::nullopt;
    const QString type = data.value(QStringLiteral("eventType")).toString();

    if (type == QLatin1String("HEARTBEAT"))
        return std::nullopt;
    if (type == QLatin1String("INIT")) {
        const auto uid = ZorvConfig::profileUid();
        QVariantMap params;
        params.insert(QStringLiteral("lUid"), uid ? QVariant(*uid) : json::null());
        params.insert(QStringLiteral("platform"), QStringLiteral("ft_app"));
        WebSocketUtils::instance().postMessage(QStringLiteral("BINGCLIENT"), params);
        // Only from here on do pushes reach this user, so a sync for what was missed starts
        // now: started at the handshake, it could end before the binding and miss what came
        // in between.
        WebSocketUtils::instance().markBound();
        return std::nullopt;
    }
    if (type == QLatin1String("UNDOMSGCHAT")) {
        const QVariant id = data.value(QStringLiteral("EId"));
        if (id.metaType().id() != QMetaType::QString)
            return QStringLiteral("撤回消息的 EId 不是文本");
        emitEvent(EventbusEntity::of(EventKind::chatUndo, id.toString(), QString()));
        // The conversation list shows the recall in its preview, on both sides: it is read again.
        emitEvent(EventbusEntity::of(EventKind::messageListRefresh, QString(),
                                     ZorvConfig::profileUid().value_or(QString())));
        return std::nullopt;
    }
    if (type == QLatin1String("NEWMSGCHAT")) {
        const QVariant listsValue = data.value(QStringLiteral("lists"));
        if (listsValue.metaType().id() != QMetaType::QVariantList)
            return QStringLiteral("新消息的 lists 不是数组");
        const QVariantList lists = listsValue.toList();
        QVariantMap first;
        if (!lists.isEmpty()) {
            if (lists.first().metaType().id() != QMetaType::QVariantMap)
                return QStringLiteral("新消息不是对象");
            first = lists.first().toMap();
        }
        emitEvent(EventbusEntity::of(EventKind::chatNewMessage, frame, QString()));
        if (lists.isEmpty())
            emitEvent(EventbusEntity::of(EventKind::messageTopRefresh, QStringLiteral("1"), {}));
        else {
            EventbusEntity row = EventbusEntity::of(EventKind::messageListRefresh, listPreview(first),
                                                    textOf(first.value(QStringLiteral("to"))));
            // The row's time follows its newest message, in the list's own "MM-dd HH:mm".
            const QString at = textOf(first.value(QStringLiteral("AccTime")));
            if (at.size() >= 16)
                row.extra1 = at.mid(5, 11);
            emitEvent(row);
        }
        emitEvent(EventbusEntity::of(EventKind::messageBottomRefresh, QStringLiteral("1"), {}));
        return std::nullopt;
    }
    if (type == QLatin1String("NEWMINE")) {
        emitEvent(EventbusEntity::of(EventKind::mineBottomRefresh, QStringLiteral("1"), {}));
        return std::nullopt;
    }
    if (type == QLatin1String("REWARDCOMBO")) {
        EventbusEntity e = EventbusEntity::of(EventKind::ocRankReward, QStringLiteral("1"), {});
        const QVariant combo = data.value(QStringLiteral("comboData"));
        if (combo.metaType().id() == QMetaType::QVariantMap)
            e.comboData = combo.toMap();
        else if (combo.isValid() && !json::isNull(combo))
            return QStringLiteral("打赏连击的 comboData 不是对象");
        emitEvent(e);
        return std::nullopt;
    }
    return std::nullopt;
}

// A flood of bad frames must not become a flood of log lines: the first rejection of a quiet
// spell is logged at once, later ones are counted and logged as one line per second.
struct RejectionLog {
    qint64 counted = 0;
    QString last;
    Scheduler::Id window = 0;

    void add(const QString& reason) {
        ++counted;
        last = reason;
        if (!window || !scheduler().isActive(window))
            flush();
    }
    void flush() {
        if (counted == 0) {
            window = 0;
            return;
        }
        qDebug().noquote() << QStringLiteral("推送消息已丢弃 %1 条: ").arg(counted) + last;
        counted = 0;
        // The socket object lives as long as the process; it bounds the timer's life.
        window = scheduler().singleShot(PushDispatch::kRejectionLogPeriodMs, &WebSocketUtils::instance(),
                                        [this] { flush(); });
    }
};

RejectionLog& rejections() {
    static RejectionLog log;
    return log;
}

} // namespace

void PushDispatch::dispatch(const QString& frame) {
    try {
        if (const Rejection rejected = handle(frame))
            rejections().add(*rejected);
    } catch (...) {
        reportUncaught(std::current_exception()); // a listener's own failure
    }
}

void PushDispatch::initSocketServices() {
    auto& socket = WebSocketUtils::instance();
    // Sign-out closes the connection by hand, which is the one thing that ends reconnection.
    ZorvConfig::hooks().closePush = [] { WebSocketUtils::instance().closeSocket(); };
    socket.initWebSocket(
        [](const QString& message) {
            qDebug().noquote() << QStringLiteral("initSocketServices:Error:") + message;
        },
        [](const QString& frame) { dispatch(frame); }, [] { WebSocketUtils::instance().initHeartBeat(); });
}

} // namespace kavri
