#include "kavri_app/desktop/reader/reader_window.h"

#include "kavri_app/config/zorv_config.h"
#include "kavri_app/service/api_service.h"
#include "kavri_app/theme/theme_controller.h"
#include "kavri_app/utils/json/json.h"

#include <QDebug>
#include <QLabel>
#include <QVBoxLayout>

namespace kavri {

namespace {
std::optional<QVariantMap> launchObject(const QStringList& arguments) {
    for (const QString& a : arguments) {
        if (!a.startsWith(QLatin1Char('{')))
            continue;
        QString error;
        const auto v = json::parse(a.toUtf8(), &error);
        if (!v) {
            qDebug().noquote() << QStringLiteral("多窗口参数读取异常: ") + error;
            continue;
        }
        const QVariantMap m = v->toMap();
        if (m.value(QStringLiteral("type")).toString() == QLatin1String("kavri-reader"))
            return m;
    }
    return std::nullopt;
}
} // namespace

bool ReaderWindow::isCurrentEngineReader(const QStringList& arguments) {
    return launchObject(arguments).has_value();
}

std::optional<QVariantMap> ReaderWindow::currentRef(const QStringList& arguments) {
    const auto m = launchObject(arguments);
    if (!m)
        return std::nullopt;
    const QVariant ref = m->value(QStringLiteral("ref"));
    if (ref.metaType().id() != QMetaType::QVariantMap)
        return std::nullopt;
    return ref.toMap();
}

QCoro::Task<void> ReaderWindow::initDocumentServices() {
    try {
        co_await ZorvConfig::restoreProfile();
    } catch (const std::exception& e) {
        // A reader window shows its document signed out rather than not at all.
        qDebug().noquote() << QStringLiteral("阅读窗口读取登录信息失败: ") + QString::fromUtf8(e.what());
    }
    ThemeController::ensureRegistered();
    ApiService::registerLazily();
}

QString ReaderWindow::launchArgument(const QVariantMap& ref) {
    QVariantMap m;
    m.insert(QStringLiteral("type"), QStringLiteral("kavri-reader"));
    m.insert(QStringLiteral("ref"), ref);
    return QString::fromUtf8(json::write(m));
}

ReaderWindowApp::ReaderWindowApp(std::optional<QVariantMap> ref, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("readerWindowApp"));
    setWindowTitle(QStringLiteral("墨舟"));
    qWarning().noquote() << QStringLiteral("阅读窗口尚未实现，显示空窗口: ") +
                                (ref ? QString::fromUtf8(json::write(*ref)) : QStringLiteral("无内容"));
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(QStringLiteral("阅读窗口尚未实现"), this);
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
    resize(420, 880);
}

} // namespace kavri
