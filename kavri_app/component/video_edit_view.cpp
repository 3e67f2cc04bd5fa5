/*
 * Lays out a page for cutting a clip: a title bar with back and next, a busy bar, the video and
 * the trim strip, which share one Trimmer. The strip's callbacks keep the chosen range in two
 * fields that playback and saving read. Loading and saving run as coroutines that can outlast the
 * page, so they hold it through QPointer and check it after each wait. The page ends by calling
 * its callback, with the output path and duration after a successful save, or with nullopt after
 * back or a failed load.
 */
#include "kavri_app/component/video_edit_view.h"

#include "kavri_app/component/util/asset_icon.h"
#include "kavri_app/component/util/label.h"
#include "kavri_app/component/widgets/video_trimmer/trim_viewer.h"
#include "kavri_app/component/widgets/video_trimmer/trimmer.h"
#include "kavri_app/component/widgets/video_trimmer/video_viewer.h"
#include "kavri_app/framework/core/call_copy.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/theme/media_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace kavri {

namespace {

// The 40 px button fits the 44 px bar with 2 px to spare above and below.
constexpr int kEditBarHeight = 44;
constexpr int kEditArrowBox = 40;
constexpr int kEditArrow = 20;

// Set on the page and inherited by its children: Base and Highlight serve the busy bar as track
// and moving part, the text roles serve the title and the buttons.
QPalette blackPalette() {
    QPalette palette;
    palette.setColor(QPalette::Window, media_theme::pageBackground());
    palette.setColor(QPalette::WindowText, media_theme::pageText());
    palette.setColor(QPalette::ButtonText, media_theme::pageText());
    palette.setColor(QPalette::Button, media_theme::pageBackground());
    palette.setColor(QPalette::Base, media_theme::progressTrack());
    palette.setColor(QPalette::Highlight, media_theme::progressBar());
    return palette;
}

// The page or the trimmer may be deleted while the cut runs, so both are checked again after the
// wait, and done is dropped if either is gone. An empty path means failure, and the error text is
// read from the trimmer only then, in the same step as done.
QCoro::Task<void> runSave(QPointer<VideoEditView> page, QPointer<Trimmer> trimmer, double start, double end,
                          std::function<void(std::optional<QString>, QString)> done) {
    auto job = trimmer->saveTrimmedVideo(start, end);
    const std::optional<QString> path = co_await std::move(job);
    if (!page || !trimmer)
        co_return;
    done(path, trimmer->lastError());
}

// A clip the player cannot open says so and leaves the editor: an empty page would only wait.
QCoro::Task<void> openClip(QPointer<VideoEditView> page, QPointer<Trimmer> trimmer, QString file,
                           std::function<void()> leave) {
    auto loading = trimmer->loadVideo(file);
    const bool opened = co_await std::move(loading);
    // A page that is already gone needs neither the message nor the leaving.
    if (opened || !page)
        co_return;
    feedback().toast(QStringLiteral("无法打开这个视频，请换一个视频"), ToastKind::Error);
    leave();
}

} // namespace

VideoEditView::VideoEditView(QString videoFile, Done onDone, QWidget* parent)
    : QWidget(parent), _file(std::move(videoFile)), _onDone(std::move(onDone)), _trimmer(new Trimmer(this)) {
    setAutoFillBackground(true);
    setPalette(blackPalette());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* bar = new QWidget(this);
    bar->setFixedHeight(kEditBarHeight);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(4, 0, media_theme::actionTrailingSpace, 0);
    _back = new QPushButton(bar);
    _back->setObjectName(QStringLiteral("backButton"));
    _back->setFlat(true);
    _back->setFixedSize(kEditArrowBox, kEditArrowBox);
    _back->setFocusPolicy(Qt::NoFocus);
    _back->setToolTip(QStringLiteral("返回"));
    auto* arrow = new AssetIcon(QStringLiteral("assets/2024/nav-black.png"), QSize(kEditArrow, kEditArrow),
                                std::optional<QColor>(media_theme::pageText()), _back);
    // The arrow lies on top of the button, so it must let mouse events through or a click on it
    // would not press the button.
    arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Centres the arrow by hand, as the button has no layout: (40 - 20) / 2 puts it 10 px from the
    // left and top.
    arrow->move((kEditArrowBox - kEditArrow) / 2, (kEditArrowBox - kEditArrow) / 2);
    connect(_back, &QPushButton::clicked, this, &VideoEditView::back);
    auto* title = new Label(QStringLiteral("视频编辑"), bar);
    QFont titleFont = title->font();
    titleFont.setPixelSize(media_theme::titleFontSize);
    title->setFont(titleFont);
    title->setAlignment(Qt::AlignCenter);
    _next = new QPushButton(QStringLiteral("下一步"), bar);
    _next->setFlat(true);
    _next->setFocusPolicy(Qt::NoFocus);
    QFont actionFont = _next->font();
    actionFont.setPixelSize(media_theme::actionFontSize);
    _next->setFont(actionFont);
    connect(_next, &QPushButton::clicked, this, &VideoEditView::save);
    row->addWidget(_back);
    row->addWidget(title, 1);
    row->addWidget(_next);
    column->addWidget(bar);

    _bar = new QProgressBar(this);
    _bar->setRange(0, 0); // a running bar: a cut tells no progress
    _bar->setTextVisible(false);
    _bar->setFixedHeight(4);
    _bar->hide();
    column->addWidget(_bar);

    _video = new VideoViewer(_trimmer, this);
    // The range is read at the moment of the tap, so playback follows wherever the handles stand
    // by then.
    connect(_video, &VideoViewer::tapped, this, [this] {
        _trimmer->videoPlaybackControl(_start, _end);
        update();
    });
    column->addWidget(_video, 1);

    TrimViewerSettings settings;
    // Until the page is laid out; from then on the strip takes the page's width (a column's or the
    // window's, never the screen's) and follows it.
    settings.viewerWidth = parent && parent->width() > 0 ? parent->width() : 400;
    settings.viewerHeight = 50;
    settings.maxVideoLengthMs = 15000;
    settings.durationColor = media_theme::pageText();
    settings.paddingFraction = 0.2;
    // The strip and the loading coroutine hold this guarded pointer instead of a bare this, so a
    // late callback does nothing once the page is destroyed.
    QPointer<VideoEditView> self(this);
    settings.onChangeStart = [self](double v) {
        if (self)
            self->_start = v;
    };
    settings.onChangeEnd = [self](double v) {
        if (self)
            self->_end = v;
    };
    settings.onChangePlaybackState = [self](bool) {
        if (self)
            self->update();
    };
    _trimViewer = new TrimViewer(_trimmer, settings, this);
    column->addWidget(_trimViewer);
    column->addSpacing(media_theme::stripBottomSpace);

    // Started last, when every widget exists and is connected. A failed load goes through back(),
    // so the caller sees the same empty result as when the user leaves.
    spawn(openClip(self, _trimmer, _file, [self] {
        if (self)
            self->back();
    }));
}

VideoEditView::~VideoEditView() = default;

// Whole seconds, rounded down and padded to two digits. Both ends lose their fraction before
// subtracting: 1500.9 to 9400.2 gives 9400 - 1500 = 7900 ms, shown as "07".
QString VideoEditView::durationText(double startMs, double endMs) {
    const qint64 ms = qint64(endMs) - qint64(startMs);
    return QString::number(ms / 1000).rightJustified(2, QLatin1Char('0'));
}

void VideoEditView::save() {
    if (_progress || _closed)
        return; // one save at a time
    _progress = true;
    _bar->show();
    // Copied now because the handles can still move during the cut, and the reported duration has
    // to match the range that was saved.
    const double start = _start;
    const double end = _end;
    QPointer<VideoEditView> self(this);
    auto done = [self, start, end](std::optional<QString> path, QString error) {
        if (!self)
            return;
        // Cleared on failure as well, so the user can press next again after the error message.
        self->_progress = false;
        self->_bar->hide();
        if (!path) {
            feedback().toast(error.isEmpty() ? QStringLiteral("视频保存失败") : error, ToastKind::Error);
            return;
        }
        // Set before the callback runs, so a back press from here on does not report an empty
        // result after the real one.
        self->_closed = true;
        QVariantMap result{{QStringLiteral("outputPath"), *path},
                           {QStringLiteral("duration"), durationText(start, end)}};
        callCopy(self->_onDone, result);
    };
    spawn(runSave(self, _trimmer, start, end, done));
}

void VideoEditView::back() {
    if (_closed)
        return;
    _closed = true;
    if (_onDone)
        _onDone(std::nullopt);
}

} // namespace kavri

#include "moc_video_edit_view.cpp"
