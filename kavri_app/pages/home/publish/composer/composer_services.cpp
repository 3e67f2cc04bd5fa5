#include "kavri_app/pages/home/publish/composer/composer_services.h"

#include "kavri_app/component/video_edit_view.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/pages/home/publish/common/publish_widgets.h"
#include "kavri_app/utils/image/completion.h"

#include <QApplication>
#include <memory>

namespace kavri {

namespace {

struct TrimmerWait {
    Completion done;
    std::optional<QVariantMap> result;
};

// The trimmer covers the window of the composer until it hands its clip back or is left.
class PageVideoTrimming final : public VideoTrimming {
public:
    QCoro::Task<std::optional<QVariantMap>> trim(QString file) override {
        QWidget* window = QApplication::activeWindow();
        if (!window)
            co_return std::nullopt;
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
