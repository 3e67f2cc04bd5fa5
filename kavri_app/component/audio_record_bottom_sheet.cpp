/*
 * Records a voice clip while the pointer holds the pill, and hands its path and length to a
 * callback or throws it away. The mouse handlers turn into pressStart, pressMove and pressEnd,
 * which spawn the coroutines of RecordSheetSteps. The flags _starting, _recording and _stopping
 * say which step is under way, and the entry points check them so that steps do not overlap. A
 * ticker advances the elapsed time and ends the clip at the limit. Painting shows either the hold
 * bar or the recording panel, by _recording alone. The registration at the end connects the sheet
 * to its opener's callbacks.
 */
#include "kavri_app/component/audio_record_bottom_sheet.h"

#include "kavri_app/component/appbar/app_bars.h"
#include "kavri_app/component/util/dialog_util.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/util/utils_helper.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/platform/clock.h"
#include "kavri_app/platform/platform_folders.h"
#include "kavri_app/platform/private_folder.h"
#include "kavri_app/platform/scheduler.h"
#include "kavri_app/theme/media_theme.h"
#include "kavri_app/utils/media/voice_recorder.h"

#include <QDebug>
#include <QFile>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace kavri {

namespace {

// Longest clip: the first tick at or past this ends the recording as a release would.
constexpr qint64 kLimitMs = 60'000;
constexpr int kTopSpace = 24;
constexpr int kAnimation = 100;
constexpr int kTimerHeight = 32;
constexpr int kHintHeight = 20;
constexpr int kClose = 56;
constexpr int kArchHeight = 130;
constexpr int kRecordBarHeight = 78;
constexpr int kPillHeight = 28;

// Adds up to 347 px. closeButtonRect and paintEvent repeat the leading terms of this sum for their
// positions, so a change to one spacing has to be made in all three.
int panelHeight() {
    return kTopSpace + kAnimation + 12 + kTimerHeight + 51 + kHintHeight + 12 + kClose + 40;
}

// The clip's file: "voice_" and the start's milliseconds, in our own private temporary folder.
QString clipPath() {
    const QString folder = platformFolders().applicationTemporary() + QStringLiteral("/voice");
    ensurePrivateFolder(folder);
    return folder + QStringLiteral("/voice_") + QString::number(clock().nowMs()) + QStringLiteral(".m4a");
}

} // namespace

// The sheet's awaited steps as named coroutines (g++ 12 and coroutine lambdas).
struct RecordSheetSteps {
    static QCoro::Task<void> start(QPointer<AudioRecordBottomSheet> sheet) {
        const QString path = clipPath();
        VoiceRecorder* recorder = sheet->_recorder;
        // Runs before the first suspension, as QCoro tasks start at once, so a release right after
        // the press already finds this flag set.
        sheet->_starting = true;
        const bool ok = co_await recorder->start(path);
        if (!sheet)
            co_return;
        sheet->_starting = false;
        if (!ok) {
            qWarning().noquote() << QStringLiteral("录音启动失败: ") + recorder->error();
            // Drops a release that came during the failed start, since there is no clip for it to
            // act on.
            sheet->_pendingRelease.reset();
            feedback().snackbar(QString(), QStringLiteral("录音失败，请重试"));
            co_return;
        }
        // Set before a waiting release is handled, because cancelRecording and
        // finishRecordingAndSend return at once without it.
        sheet->_recording = true;
        sheet->_path = path;
        sheet->_elapsedMs = 0;
        sheet->_startedAtMs = clock().nowMs();
        sheet->_overClose = false;
        sheet->startTicker();
        sheet->update();
        // A release while starting is acted on now: nothing records on after the finger is up.
        if (const auto pending = sheet->_pendingRelease) {
            // The choice was fixed when the finger went up, so resetting _overClose above does not
            // alter it. A kept clip gets here with 0 ms elapsed and so ends as too short.
            sheet->_pendingRelease.reset();
            if (*pending == AudioRecordBottomSheet::Release::discard)
                sheet->cancelRecording();
            else
                sheet->finishRecordingAndSend();
        }
    }

    static QCoro::Task<void> finish(QPointer<AudioRecordBottomSheet> sheet) {
        sheet->stopTicker();
        // Copied because resetState clears both members. The time is that of the last tick, not of
        // the release.
        const QString path = sheet->_path;
        const qint64 elapsed = sheet->_elapsedMs;
        // Stays up during the wait so that a release, a tick or a close cannot stop the same clip
        // a second time.
        sheet->_stopping = true;
        VoiceRecorder* recorder = sheet->_recorder;
        const bool stopped = co_await recorder->stop();
        if (!sheet) {
            if (!stopped)
                QFile::remove(path);
            co_return;
        }
        sheet->_stopping = false;
        // Clears _path before the clip is handed over; otherwise destroying the sheet in the
        // callback would make the destructor delete the file just delivered.
        sheet->resetState();
        // At 999 ms the clip is dropped as too short; at 1000 ms it is delivered as 1 second.
        // Whole seconds are cut, not rounded: 59,990 ms counts as 59.
        if (!path.isEmpty() && elapsed >= 1000 && stopped) {
            if (sheet->_onRecorded)
                sheet->_onRecorded(path, int(elapsed / 1000));
            // The callback may have destroyed the sheet, so the pointer is tested once more.
            if (sheet)
                sheet->close();
            co_return;
        }
        if (!path.isEmpty())
            QFile::remove(path);
        // A failed stop is reported as a failure whatever the clip's length.
        feedback().snackbar(QString(), stopped ? QStringLiteral("录音太短，未发送")
                                               : QStringLiteral("录音失败，请重试"));
    }

    static QCoro::Task<void> cancel(QPointer<AudioRecordBottomSheet> sheet, bool thenClose) {
        sheet->stopTicker();
        const QString path = sheet->_path;
        sheet->_stopping = true;
        VoiceRecorder* recorder = sheet->_recorder;
        co_await recorder->stop();
        QFile::remove(path); // a failed removal is ignored
        // Checked only after the file is removed, so a discarded clip goes even if the sheet was
        // destroyed during the wait.
        if (!sheet)
            co_return;
        sheet->_stopping = false;
        sheet->resetState();
        sheet->_overClose = false;
        sheet->update();
        // closePanel asks for this; a release over the close button does not, and leaves the sheet
        // open for another try.
        if (thenClose)
            sheet->close();
    }
};

AudioRecordBottomSheet::AudioRecordBottomSheet(Recorded onRecorded, bool isKeyboard,
                                               std::function<void()> onClose, QWidget* parent)
    : QWidget(parent), _onRecorded(std::move(onRecorded)), _isKeyboard(isKeyboard),
      _onClose(std::move(onClose)), _recorder(new VoiceRecorder(this)) {
    setMouseTracking(false);
    if (_isKeyboard) {
        _keyboard = UtilsHelper::buildChatKb(kPillHeight, kPillHeight, std::nullopt, this);
        _keyboard->setObjectName(QStringLiteral("recordKeyboard"));
        _keyboard->setAttribute(Qt::WA_TransparentForMouseEvents); // the sheet takes its tap
    }
    setMinimumHeight(panelHeight() + kArchHeight);
}

// The ticker's callback uses this sheet, so it is cancelled first.
AudioRecordBottomSheet::~AudioRecordBottomSheet() {
    stopTicker();
    // A clip still running when the sheet goes is not kept.
    if (_recording && !_path.isEmpty()) {
        // Deleted ahead of the usual child cleanup, so that the recorder is gone before its file
        // is removed. Qt takes a deleted child off its parent's list, so it is not deleted twice.
        delete _recorder;
        QFile::remove(_path);
    }
}

QSize AudioRecordBottomSheet::sizeHint() const {
    return {375, panelHeight() + kArchHeight};
}

// Shows seconds and hundredths, not minutes: 12,345 ms gives "12:34".
QString AudioRecordBottomSheet::timerText(qint64 elapsedMs, bool recording) {
    if (!recording)
        return QStringLiteral("00:00");
    const auto two = [](qint64 n) { return QString::number(n).rightJustified(2, QLatin1Char('0')); };
    return two(elapsedMs / 1000) + QLatin1Char(':') + two((elapsedMs / 10) % 100);
}

// The top comes to 251 px, below the timer and the hint; at a width of 375 the left edge is 159.
QRect AudioRecordBottomSheet::closeButtonRect() const {
    const int top = kTopSpace + kAnimation + 12 + kTimerHeight + 51 + kHintHeight + 12;
    return {(width() - kClose) / 2, top, kClose, kClose};
}

// At the preferred size of 375 by 477 the bar starts at 399 and the pill is 343 by 28 at (16,
// 407).
QRect AudioRecordBottomSheet::holdPillRect() const {
    const int barTop = height() - kRecordBarHeight;
    return {16, barTop + 8, width() - 32, kPillHeight};
}

void AudioRecordBottomSheet::resizeEvent(QResizeEvent*) {
    if (_keyboard) {
        const QRect pill = holdPillRect();
        // QRect::right() is the last pixel inside, hence the + 1: a pill from 16 to 358 puts the
        // icon at 331 to 358, flush with its end.
        _keyboard->setGeometry(pill.right() - kPillHeight + 1, pill.top(), kPillHeight, kPillHeight);
    }
}

// Tests the button's whole square, so the corners outside the drawn circle count too.
bool AudioRecordBottomSheet::isPointerOverCloseButton(const QPoint& globalPos) const {
    const QRect box(mapToGlobal(closeButtonRect().topLeft()), closeButtonRect().size());
    return box.contains(globalPos);
}

void AudioRecordBottomSheet::pressStart() {
    _overClose = false;
    // Cleared even when the press starts nothing: pressing again during a slow start withdraws the
    // earlier release, and the recording goes on under the new press.
    _pendingRelease.reset();
    if (_recording || _starting || _stopping)
        return;
    spawn(RecordSheetSteps::start(QPointer<AudioRecordBottomSheet>(this)));
}

void AudioRecordBottomSheet::pressMove(const QPoint& globalPos) {
    const bool over = isPointerOverCloseButton(globalPos);
    if (!_recording) {
        if (_starting)
            _overClose = over; // what a release now would mean
        return;
    }
    if (over != _overClose) {
        _overClose = over;
        update();
    }
}

// Does nothing if the time limit has ended the clip while the finger was still down.
void AudioRecordBottomSheet::pressEnd() {
    if (_starting) {
        _pendingRelease = _overClose ? Release::discard : Release::keep;
        return;
    }
    if (!_recording || _stopping)
        return;
    if (_overClose)
        cancelRecording();
    else
        finishRecordingAndSend();
}

// A running clip is stopped and deleted first, and the sheet closes only after that. In other
// states it closes right away.
void AudioRecordBottomSheet::closePanel() {
    if (_recording && !_stopping)
        spawn(RecordSheetSteps::cancel(QPointer<AudioRecordBottomSheet>(this), true));
    else
        close();
}

void AudioRecordBottomSheet::startTicker() {
    // Keeps at most one ticker alive; an id of 0 means there is none.
    stopTicker();
    _ticker = scheduler().periodic(kAnimationFrameMs, this, [this] { onTick(); });
}

void AudioRecordBottomSheet::stopTicker() {
    if (_ticker)
        scheduler().cancel(_ticker);
    _ticker = 0;
}

void AudioRecordBottomSheet::onTick() {
    if (!_recording || _stopping)
        return;
    // Measured from the clock instead of counting ticks, so late or missed ticks do not shorten
    // the time.
    const qint64 elapsed = clock().nowMs() - _startedAtMs;
    if (elapsed < kLimitMs) {
        _elapsedMs = elapsed;
        update();
    } else {
        // _elapsedMs keeps the previous tick's value here, so the reported length stays below the
        // limit.
        finishRecordingAndSend();
    }
}

void AudioRecordBottomSheet::finishRecordingAndSend() {
    if (!_recording || _stopping)
        return;
    spawn(RecordSheetSteps::finish(QPointer<AudioRecordBottomSheet>(this)));
}

void AudioRecordBottomSheet::cancelRecording() {
    if (!_recording || _stopping)
        return;
    spawn(RecordSheetSteps::cancel(QPointer<AudioRecordBottomSheet>(this), false));
}

void AudioRecordBottomSheet::resetState() {
    _recording = false;
    _path.clear();
    _elapsedMs = 0;
    update();
}

// Only tells the owner through its callback; the widget does not hide or delete itself.
void AudioRecordBottomSheet::close() {
    if (_onClose)
        _onClose();
}

void AudioRecordBottomSheet::mousePressEvent(QMouseEvent* e) {
    const QPoint pos = e->position().toPoint();
    if (_recording && closeButtonRect().contains(pos)) {
        closePanel();
        return;
    }
    // Tested before the pill, because the icon lies inside the pill's rectangle and its tap would
    // otherwise start a recording.
    if (_keyboard && _keyboard->geometry().contains(pos) && !_recording) {
        close();
        return;
    }
    if (!_recording && holdPillRect().contains(pos)) {
        // Marks that the press began on the pill; moves and releases of other presses are ignored.
        _pressing = true;
        pressStart();
    }
}

void AudioRecordBottomSheet::mouseMoveEvent(QMouseEvent* e) {
    if (_pressing)
        pressMove(e->globalPosition().toPoint());
}

void AudioRecordBottomSheet::mouseReleaseEvent(QMouseEvent*) {
    if (!_pressing)
        return;
    _pressing = false;
    pressEnd();
}

void AudioRecordBottomSheet::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool showPanel = _recording;
    if (showPanel) {
        p.fillRect(rect(), media_theme::recorderBackdrop());
        // The recording animation: a pulsing voice mark.
        const QRectF anim((width() - kAnimation) / 2.0, kTopSpace, kAnimation, kAnimation);
        // Swings between 0.75 and 1, about once every 942 ms, so the circle's radius goes from
        // 37.5 to 50 px. It depends on the elapsed time, so each tick's repaint moves it.
        const double pulse = 0.75 + 0.25 * std::abs(std::sin(double(_elapsedMs) / 300.0));
        p.setPen(Qt::NoPen);
        p.setBrush(media_theme::recorderRed());
        const double r = kAnimation / 2.0 * pulse;
        p.drawEllipse(anim.center(), r, r);
        p.setPen(QPen(media_theme::recorderText(), 4, Qt::SolidLine, Qt::RoundCap));
        for (int i = -2; i <= 2; ++i) {
            // Five bars 10 px apart, tallest in the middle: at full pulse they reach 24, 16 and 8
            // px above and below the centre.
            const double h = (3 - std::abs(i)) * 8.0 * pulse;
            const double x = anim.center().x() + i * 10;
            p.drawLine(QPointF(x, anim.center().y() - h), QPointF(x, anim.center().y() + h));
        }
        p.setPen(media_theme::recorderText());
        p.setFont(pixelFont(media_theme::recorderTimerFontSize, true));
        p.drawText(QRect(0, kTopSpace + kAnimation + 12, width(), kTimerHeight), Qt::AlignCenter,
                   timerText(_elapsedMs, true));
        if (_overClose) {
            p.setFont(pixelFont(media_theme::recorderFontSize));
            p.drawText(QRect(0, kTopSpace + kAnimation + 12 + kTimerHeight + 51, width(), kHintHeight),
                       Qt::AlignCenter, QStringLiteral("松手取消"));
        }
        const QRect close = closeButtonRect();
        p.setPen(Qt::NoPen);
        p.setBrush(_overClose ? media_theme::recorderRed() : media_theme::recorderGrey());
        p.drawEllipse(close);
        p.setPen(QPen(_overClose ? media_theme::recorderText() : media_theme::recorderDark(), 2.5,
                      Qt::SolidLine, Qt::RoundCap));
        const QPointF c = QRectF(close).center();
        p.drawLine(c + QPointF(-9, -9), c + QPointF(9, 9));
        p.drawLine(c + QPointF(9, -9), c + QPointF(-9, 9));

        // The arched panel.
        const QRectF arch(0, height() - kArchHeight, width(), kArchHeight);
        // The arc rises above `arch`: at a width of 375 by about 18 px, which fits into the 40 px
        // kept free under the close button.
        const ArcTopBorder shape{1000, BulgeDirection::up};
        p.setPen(Qt::NoPen);
        p.setBrush(_overClose ? media_theme::recorderGrey() : media_theme::recorderRed());
        p.drawPath(shape.outerPath(arch));
        p.setPen(_overClose ? media_theme::recorderDark() : media_theme::recorderText());
        p.setFont(pixelFont(media_theme::recorderFontSize));
        p.drawText(QRectF(arch.left(), arch.top() + 16, arch.width(), 24), Qt::AlignHCenter | Qt::AlignTop,
                   _overClose ? QStringLiteral("语音输入") : QStringLiteral("松开保存 上滑取消"));
        if (_keyboard)
            _keyboard->hide();
        return;
    }
    if (_keyboard)
        _keyboard->show();
    // The hold bar.
    const QRectF bar(0, height() - kRecordBarHeight, width(), kRecordBarHeight);
    QPainterPath barPath;
    // Extended 6 px past the bottom and clipped to the bar, so only the top corners look rounded.
    barPath.addRoundedRect(bar.adjusted(0, 0, 0, 6), 6, 6);
    p.setPen(Qt::NoPen);
    p.setBrush(media_theme::recorderBar());
    p.setClipRect(bar);
    p.drawPath(barPath);
    p.setClipping(false);
    const QRectF pill = holdPillRect();
    p.setBrush(media_theme::recorderGrey());
    p.drawRoundedRect(pill, kPillHeight / 2.0, kPillHeight / 2.0);
    p.setPen(media_theme::recorderHint());
    p.setFont(pixelFont(media_theme::recorderFontSize));
    p.drawText(pill, Qt::AlignCenter, QStringLiteral("按住 说话"));
}

namespace {
// Builds the sheet for a request by name. The keyboard icon is on unless the request says
// otherwise.
const SheetRegistration
    kAudioRecordSheet("AudioRecordBottomSheet", [](const SheetRequest& request) -> QWidget* {
        const bool isKeyboard = request.values.value(QStringLiteral("isKeyboard"), true).toBool();
        // Handing the clip over closes the sheet already; it is not closed twice.
        auto delivered = std::make_shared<bool>(false);
        SheetResult result = request.result;
        // The flag is raised before the result is passed on, so the close that follows in
        // RecordSheetSteps::finish already finds it set. Both callbacks share it through the
        // pointer, which keeps it alive as long as either exists.
        auto onRecorded = [result, delivered](const QString& path, int seconds) {
            *delivered = true;
            if (result)
                result({path, seconds});
        };
        auto close = request.close;
        auto onClose = [close, delivered] {
            if (!*delivered && close)
                close();
        };
        return new AudioRecordBottomSheet(onRecorded, isKeyboard, onClose);
    });
} // namespace

} // namespace kavri

#include "moc_audio_record_bottom_sheet.cpp"
