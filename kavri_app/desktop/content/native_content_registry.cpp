#include "kavri_app/desktop/content/native_content_registry.h"

#include "kavri_app/component/icons/line_icons.h"
#include "kavri_app/component/placeholder_page.h"
#include "kavri_app/component/util/label.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/ui/panel_scope.h"
#include "kavri_app/pages/agreement/agreement_pages.h"
#include "kavri_app/pages/home/index/home_controller.h"
#include "kavri_app/route/app_routes.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/theme/desktop_theme.h"
#include "kavri_app/theme/theme_controller.h"

#include <QDebug>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace kavri {

namespace {

int gEmbedScope = 0;
OpenInWindowPrompt::Opener gOpener;

const QHash<int, const RouteRow*>& rowsByKind() {
    static const QHash<int, const RouteRow*> byKind = [] {
        QHash<int, const RouteRow*> h;
        for (const RouteRow& row : routeRows())
            if (row.embed != EmbedKind::None && row.contentType)
                h.insert(int(*row.contentType), &row);
        return h;
    }();
    return byKind;
}

QString errorText(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("未知错误");
    }
}

} // namespace

std::optional<NativeContentEntry> NativeContentRegistry::entryOf(ContentType type) {
    const RouteRow* row = rowsByKind().value(int(type));
    if (!row)
        return std::nullopt;
    NativeContentEntry e;
    e.route = QString::fromLatin1(row->name);
    e.bindings = QList<BindingName>(row->bindings.begin(), row->bindings.end());
    e.page = row->page;
    return e;
}

int embedScope() {
    return gEmbedScope;
}

void setEmbedScope(int scope) {
    gEmbedScope = scope;
}

RouteInfo embeddedRouteInfo(const ContentRef& ref, const QString& routeName, int scope) {
    RouteInfo info;
    info.id = scope;
    info.name = routeName;
    info.parameters = ref.params();
    for (auto it = ref.arguments().cbegin(); it != ref.arguments().cend(); ++it)
        info.arguments.insert(it.key(), it.value());
    return info;
}

NativeContentHost::NativeContentHost(ContentRef ref, PanelTarget target, QWidget* parent)
    : ColumnPageHost(parent), _ref(std::move(ref)), _target(target) {
    setObjectName(QStringLiteral("nativeContentHost"));
    PanelScope::mark(this, target);
    setPage(buildEmbeddedPage());
}

// Pages read their id and time tag from the route they are given, and bindings register their
// controllers in the scope that is current; both stand in for a navigation for this one build and
// the container's scope is put back whatever happens.
QWidget* NativeContentHost::buildEmbeddedPage() {
    const auto entry = NativeContentRegistry::entryOf(_ref.type());
    if (!entry)
        return new OpenInWindowPrompt(_ref);
    const RouteInfo info = embeddedRouteInfo(_ref, entry->route, scope());
    try {
        ScopeGuard guard(scope());
        for (BindingName name : entry->bindings)
            bindingFor(name)(info);
        if (PageFactory f = PageRegistry::instance().page(entry->page))
            return f(info);
        return new PlaceholderPage(info.name);
    } catch (...) {
        qWarning().noquote() << QStringLiteral("内嵌内容构造失败（将提示改用独立窗口）: ") +
                                    errorText(std::current_exception());
        return new OpenInWindowPrompt(_ref);
    }
}

void NativeContentHost::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    setPanelContentWidth(width());
}

namespace {

// One of the shell's icons as a picture of `side` logical pixels for the screen it shows on.
QPixmap desktopIconPixmap(LineIcon icon, int side, const QColor& color, qreal ratio) {
    QPixmap pm(QSize(side, side) * ratio);
    pm.setDevicePixelRatio(ratio);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    paintIcon(p, icon, QRectF(0, 0, side, side), color);
    return pm;
}

} // namespace

QColor desktopBrandColor() {
    const HomeController* home = HomeController::to();
    return DesktopColors::brand(home ? home->skinButtonColor() : QString());
}

OpenInWindowPrompt::OpenInWindowPrompt(ContentRef ref, QWidget* parent)
    : QWidget(parent), _ref(std::move(ref)) {
    setObjectName(QStringLiteral("openInWindowPrompt"));
    const qreal ratio = devicePixelRatioF();
    const QColor accent = desktopBrandColor();
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(12);
    layout->addStretch();
    auto* icon = new Label(this);
    icon->setObjectName(QStringLiteral("openInWindowIcon"));
    icon->setPixmap(desktopIconPixmap(LineIcon::openInWindow, 32, DesktopColors::secondaryText(), ratio));
    layout->addWidget(icon, 0, Qt::AlignHCenter);
    auto* text = new Label(contentTypeLabel(_ref.type()) + QStringLiteral("暂不支持在栏内显示"), this);
    text->setObjectName(QStringLiteral("openInWindowText"));
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    QFont f = text->font();
    f.setPixelSize(13);
    text->setFont(f);
    layout->addWidget(text);
    _button = new QPushButton(QStringLiteral("在新窗口打开"), this);
    _button->setObjectName(QStringLiteral("openInWindowButton"));
    _button->setCursor(Qt::PointingHandCursor);
    const QColor ink = DesktopColors::onAccent();
    _button->setIcon(QIcon(desktopIconPixmap(LineIcon::openInWindow, 16, ink, ratio)));
    _button->setIconSize(QSize(16, 16));
    _button->setStyleSheet(
        QStringLiteral("QPushButton#openInWindowButton { background: %1; color: %2; border: none;"
                       " border-radius: 8px; padding: 8px 16px; }")
            .arg(accent.name(), ink.name()));
    connect(_button, &QPushButton::clicked, this, [this] {
        if (gOpener)
            gOpener(_ref);
        else
            qWarning().noquote() << QStringLiteral("无法打开独立阅读窗口: ") + _ref.toString();
    });
    layout->addWidget(_button, 0, Qt::AlignHCenter);
    layout->addStretch();
}

void OpenInWindowPrompt::setOpener(Opener opener) {
    gOpener = std::move(opener);
}

QWidget* ContentRenderers::build(const ContentRef& ref, PanelTarget target) {
    if (ref.type() == ContentType::url) {
        // The document view: the embedded web view where one can start, else its own loading and
        // failure forms, whose way out is the system browser. A reader window would show the same
        // page no better, so none is offered.
        return new PanelScopeHost(target, new AgreementWebView(ref.id()));
    }
    if (!NativeContentRegistry::entryOf(ref.type()))
        return new OpenInWindowPrompt(ref);
    return new NativeContentHost(ref, target);
}

} // namespace kavri
