#include "kavri_app/utils/websocket/push_dispatch.h"

#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/utils/event_bus/event_bus_utils.h"
#include "kavri_app/utils/json/json.h"
#include "kavri_app/utils/websocket/web_socket_utils.h"

#include <QDebug>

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

void emitEvent(const EventbusEntity& e) {
    EventBusUtils::instance().emit(e);
}

void handle(const QString& frame) {
    QString error;
    const auto decoded = json::parse(frame.toUtf8(), &error);
    if (!decoded || decoded->metaType().id() != QMetaType::QVariantMap)
        throw Error(QStringLiteral("推送消息不是 JSON 对象: ") + error);
    const QVariantMap message = decoded->toMap();
    if (message.isEmpty())
        return;
    const QVariant dataValue = message.value(QStringLiteral("Data"));
    if (dataValue.metaType().id() != QMetaType::QVariantMap)
        throw Error(QStringLiteral("推送消息缺少 Data"));
    const QVariantMap data = dataValue.toMap();
    if (data.isEmpty())
        return;
    const QString type = data.value(QStringLiteral("eventType")).toString();

    if (type == QLatin1String("HEARTBEAT"))
        return;
    if (type == QLatin1String("INIT")) {
        const auto uid = ZorvConfig::profileUid();
        QVariantMap params;
        params.insert(QStringLiteral("lUid"), uid ? QVariant(*uid) : json::null());
        params.insert(QStringLiteral("platform"), QStringLiteral("ft_app"));
        WebSocketUtils::instance().postMessage(QStringLiteral("BINGCLIENT"), params);
        return;
    }
    if (type == QLatin1String("UNDOMSGCHAT")) {
        const QVariant id = data.value(QStringLiteral("EId"));
        if (id.metaType().id() != QMetaType::QString)
            throw Error(QStringLiteral("撤回消息的 EId 不是文本"));
        emitEvent(
            EventbusEntity::of(QStringLiteral("chat"), QStringLiteral("undo"), id.toString(), QString()));
        return;
    }
    if (type == QLatin1String("NEWMSGCHAT")) {
        const QVariant listsValue = data.value(QStringLiteral("lists"));
        if (listsValue.metaType().id() != QMetaType::QVariantList)
            throw Error(QStringLiteral("新消息的 lists 不是数组"));
        const QVariantList lists = listsValue.toList();
        QVariantMap first;
        if (!lists.isEmpty()) {
            if (lists.first().metaType().id() != QMetaType::QVariantMap)
                throw Error(QStringLiteral("新消息不是对象"));
            first = lists.first().toMap();
        }
        emitEvent(
            EventbusEntity::of(QStringLiteral("chat"), QStringLiteral("newChatMessage"), frame, QString()));
        if (lists.isEmpty())
            emitEvent(EventbusEntity::of(QStringLiteral("messageTop"), QStringLiteral("doRefresh"),
                                         QStringLiteral("1"), {}));
        else
            emitEvent(EventbusEntity::of(QStringLiteral("messageList"), QStringLiteral("doRefresh"),
                                         textOf(first.value(QStringLiteral("content"))),
                                         textOf(first.value(QStringLiteral("to")))));
        emitEvent(EventbusEntity::of(QStringLiteral("messageBottom"), QStringLiteral("doRefresh"),
                                     QStringLiteral("1"), {}));
        return;
    }
    if (type == QLatin1String("NEWMINE")) {
        emitEvent(EventbusEntity::of(QStringLiteral("mineBottom"), QStringLiteral("doRefresh"),
                                     QStringLiteral("1"), {}));
        return;
    }
    if (type == QLatin1String("REWARDCOMBO")) {
        EventbusEntity e =
            EventbusEntity::of(QStringLiteral("ocRank"), QStringLiteral("doReward"), QStringLiteral("1"), {});
        const QVariant combo = data.value(QStringLiteral("comboData"));
        if (combo.metaType().id() == QMetaType::QVariantMap)
            e.comboData = combo.toMap();
        else if (combo.isValid() && !json::isNull(combo))
            throw Error(QStringLiteral("打赏连击的 comboData 不是对象"));
        emitEvent(e);
        return;
    }
}

} // namespace

void PushDispatch::dispatch(const QString& frame) {
    try {
        handle(frame);
    } catch (...) {
        reportUncaught(std::current_exception());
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
