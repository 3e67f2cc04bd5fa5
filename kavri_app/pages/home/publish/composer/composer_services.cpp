#include "kavri_app/pages/home/publish/composer/composer_services.h"

#include "kavri_app/component/video_edit_view.h"
#include "kavri_app/component/widgets/form_widgets.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/utils/image/completion.h"

#include <QApplication>
#include <QDebug>
#include <memory>

namespace kavri {

namespace {

struct TrimmerWait {
    Completion done;
    std::optional<QVariantMap> result;
};

// The window the composer is in. Right after a file dialog closes no window is active yet (the
// window manager gives the focus back a moment later), so the program's own shown window serves.
QWidget* composerWindow() {
    if (QWidget* active = QApplication::activeWindow())
        return active;
    if (QWidget* focus = QApplication::focusWidget())
        return focus->window();
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* w : windows)
        if (w->isVisible() && w->windowType() == Qt::Window && !w->isMinimized())
            return w;
    return nullptr;
}

// The trimmer covers the window of the composer until it hands its clip back or is left.
class PageVideoTrimming final : public VideoTrimming {
public:
    QCoro::Task<std::optional<QVariantMap>> trim(QString file) override {
        QWidget* window = composerWindow();
        if (!window) {
            qWarning().noquote() << QStringLiteral("没有可显示视频编辑页的窗口");
            co_return std::nullopt;
        }
        auto wait = std::make_shared<TrimmerWait>();
        showCoveringPage(window, [wait, file](PanelClose close) -> QWidget* {
            auto* page = new VideoEditView(file, [wait, close](std::optional<QVariantMap> result) {
                wait->result = std::move(result);
                close();
            });
            QObject::connect(page, &QObject::destroyed, qApp, [wait] {
                if (!wait->done.isDone())
                    wait->done.complete();
            });
            return page;
        });
        co_await wait->done.wait();
        std::optional<QVariantMap> out = wait->result;
        co_return out;
    }
};

} // namespace

VideoTrimming& videoTrimming() {
    if (VideoTrimming* registered = di().find<VideoTrimming>())
        return *registered;
    static PageVideoTrimming page;
    return page;
}

} // namespace kavri
