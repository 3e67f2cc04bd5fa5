#include "kavri_app/desktop/platform/desktop_platform.h"

#include "kavri_app/desktop/platform/desktop_web_view.h"

#include "kavri_app/desktop/platform/desktop_audio_players.h"
#include "kavri_app/desktop/platform/desktop_image_file_dialog.h"
#include "kavri_app/desktop/platform/desktop_media_file_dialog.h"
#include "kavri_app/desktop/platform/desktop_media_tools.h"
#include "kavri_app/desktop/platform/desktop_pcm_sources.h"
#include "kavri_app/desktop/platform/desktop_video_players.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/platform/clock.h"
#include "kavri_app/platform/keychain_secret_store.h"
#include "kavri_app/platform/platform_folders.h"
#include "kavri_app/platform/url_launcher.h"

#include <QDesktopServices>
#include <QUrl>

namespace kavri {

namespace {
// The browser takes web addresses; whether an outside app is installed for its scheme the
// desktop cannot tell reliably, so such links fall back to their web form where they have one.
class DesktopUrlLauncher final : public UrlLauncher {
public:
    bool canLaunch(const QString& url) const override {
        const QString scheme = QUrl(url).scheme().toLower();
        return scheme == QLatin1String("http") || scheme == QLatin1String("https");
    }
    bool launch(const QString& url) override { return QDesktopServices::openUrl(QUrl(url)); }
};
} // namespace

void registerDesktopPlatformServices() {
    di().put<Clock>(std::make_unique<SystemClock>(), {}, true);
    di().put<PlatformFolders>(std::make_unique<StandardFolders>(), {}, true);
    di().put<ImageFileDialog>(std::make_unique<DesktopImageFileDialog>(), {}, true);
    di().put<MediaFileDialog>(std::make_unique<DesktopMediaFileDialog>(), {}, true);
    di().put<UrlLauncher>(std::make_unique<DesktopUrlLauncher>(), {}, true);
    di().put<WebViewFactory>(std::make_unique<DesktopWebViewFactory>(), {}, true);
    di().put<SecretStore>(std::make_unique<KeychainSecretStore>(), {}, true);
    // Qt Multimedia is loaded with the first voice clip, not at start-up.
    di().put<AudioPlayers>(std::make_unique<DesktopAudioPlayers>(), {}, true);
    di().put<VideoPlayers>(std::make_unique<DesktopVideoPlayers>(), {}, true);
    // FFmpeg is loaded with the first probe, thumbnail, cut or recording.
    di().put<MediaTools>(std::make_unique<DesktopMediaTools>(), {}, true);
    di().put<PcmSources>(std::make_unique<DesktopPcmSources>(), {}, true);
}

} // namespace kavri
