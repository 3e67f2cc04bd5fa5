#pragma once
// What the wallet pages' tests share: the signed-in demo member against the local service, the
// payment, binding and transfer bridges as fakes that tell the service what a provider would
// (a paid order, an accepted transfer), a navigation that records, the commands as the service
// received them, the toasts and screenshots.
#include "core/api_fakes.h"
#include "core/binding_fakes.h"
#include "kavri_app/manager/payment/payment_flow.h"
#include "kavri_app/manager/payment/wallet_balance.h"
#include "kavri_app/platform/wechat_transfer_bridge.h"
#include "post_fixture.h"
#include "support/fake_payment_bridge.h"
#include "support/pictures_settled.h"

#include <QCoreApplication>
#include <QUrlQuery>

namespace kavri::testing {

// WeChat's transfer view: records the queries it was asked to show and answers on its stream as
// the test says; an accepted transfer is told to the service first, as WeChat Pay tells it.
class FakeTransferBridge final : public WeChatTransferBridge {
public:
    bool takes = true;
    QStringList types;
    QStringList queries;
    std::function<void(const QString& package)> accepted;

    QCoro::Task<bool> openBusinessView(QString businessType, QString query) override {
        types << businessType;
        queries << query;
        co_return takes;
    }
    // WeChat's answer to the last view it showed.
    void answer(int code, const QString& extMsg = QString()) {
        if (code == 0 && accepted && !queries.isEmpty()) {
            const QUrlQuery q(queries.last());
            accepted(q.queryItemValue(QStringLiteral("package"), QUrl::FullyDecoded));
        }
        Q_EMIT businessViewAnswered(code, extMsg);
    }
};

class WalletFixture : public PostFixture {
protected:
    void SetUp() override {
        PostFixture::SetUp();
        if (HasFatalFailure())
            return;
        payments.notify = [this](const QVariantMap& notice) { service.control("/_test/pay", notice); };
        di().putRef<PaymentBridge>(&payments, {}, true);
        di().putRef<AccountBindingBridge>(&binding, {}, true);
        transfers.accepted = [this](const QString& package) {
            service.control("/_test/transfer", {{"package", package}});
        };
        di().putRef<WeChatTransferBridge>(&transfers, {}, true);
        setLastWalletBalance(std::nullopt);
    }
    void TearDown() override {
        PaymentFlow::setResultWait(10 * 60 * 1000);
        PostFixture::TearDown();
    }
    // Routes are recorded, not opened.
    RecordingNavigation& recordRoutes() {
        di().putRef<Navigation>(&routes, {}, true);
        return routes;
    }
    // The parameters of the command as the service received it: the i-th time, the last by default.
    QVariantMap sent(const QString& command, int i = -1) {
        const QVariantList all = service.requestsFor(command);
        return all.value(i < 0 ? all.size() + i : i)
            .toMap()
            .value("envelope")
            .toMap()
            .value("Command")
            .toMap()
            .value(command)
            .toMap();
    }
    int versionOf(const QString& command) {
        const QVariantList all = service.requestsFor(command);
        return all.isEmpty() ? -1 : all.last().toMap().value("envelope").toMap().value("Version").toInt();
    }
    int count(const QString& command) { return int(service.requestsFor(command).size()); }
    QStringList toastTexts() const {
        QStringList out;
        for (const auto& t : feedback.toasts)
            out << t.text;
        return out;
    }
    // The wallet state of the service, changed for this test.
    void walletState(const QVariantMap& values) { service.control("/_test/state", {{"wallet", values}}); }
    // Saves what `w` shows once its pictures are there.
    static void shoot(QWidget* w, const QString& name) {
        QCoreApplication::processEvents();
        w->grab();
        waitUntil([&] {
            QCoreApplication::processEvents();
            return picturesSettled(w);
        });
        w->grab().save(outputPath(name));
    }

    FakePaymentBridge payments;
    FakeBindingBridge binding;
    FakeTransferBridge transfers;
    RecordingNavigation routes;
};

} // namespace kavri::testing
