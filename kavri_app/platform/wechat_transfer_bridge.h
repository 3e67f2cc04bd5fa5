#pragma once
// WeChat's merchant-transfer confirmation: the business view "requestMerchantTransfer" that
// shows the member a withdrawal to accept in WeChat. The desktop has no WeChat SDK: with no
// bridge registered there is none, and the withdrawal records say "请先安装微信".
#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

namespace kavri {

class WeChatTransferBridge : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~WeChatTransferBridge() override = default;

    // Opens the business view with its query ("mchId=…&appId=…&package=…"); false when WeChat
    // could not be asked. May throw when the SDK fails.
    virtual QCoro::Task<bool> openBusinessView(QString businessType, QString query) = 0;

Q_SIGNALS:
    // WeChat's answer to a business view: 0 done, -2 cancelled by the member; an older WeChat
    // that cannot show the view answers another code with the extra message "{}".
    void businessViewAnswered(int errCode, const QString& extMsg);
};

// The registered bridge, or none.
WeChatTransferBridge* weChatTransferBridge();

} // namespace kavri
