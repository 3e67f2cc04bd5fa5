/*
 * Turns window geometry and flags into short texts in LocalStorage and back. A getter goes through
 * read to one of the parsers, which share numbers for comma lists; a setter formats its value and
 * hands it to write, which spawns a coroutine and does not wait for it. Both directions give up
 * quietly while the store is closed. The parsers take an optional text, so a missing key travels
 * the same path as a malformed one and ends as none.
 */
#include "kavri_app/manager/desktop/desktop_prefs.h"

#include "kavri_app/framework/core/errors.h"
#include "kavri_app/utils/storage/local_storage.h"

#include <QStringList>
#include <cmath>

namespace kavri {

namespace {

constexpr double kMinFrameWidth = 420;
constexpr double kMinFrameHeight = 400;
constexpr double kMinCoordinate = -10000;
constexpr double kMinReaderSide = 200;

// Exactly `count` numbers separated by ",".
std::optional<QList<double>> numbers(const std::optional<QString>& text, int count) {
    // No text is passed through as no numbers, which spares the callers a test of their own.
    if (!text)
        return std::nullopt;
    const QStringList parts = text->split(QLatin1Char(','));
    if (parts.size() != count)
        return std::nullopt;
    QList<double> out;
    for (const QString& p : parts) {
        bool ok = false;
        const double v = p.trimmed().toDouble(&ok);
        if (!ok || !std::isfinite(v))
            return std::nullopt;
        out << v;
    }
    return out;
}

QString whole(double v) {
    // Rounds halves away from zero: 1077.5 becomes "1078" and -0.5 becomes "-1".
    return QString::number(std::llround(v));
}

// A named coroutine rather than a lambda: g++ 12 mishandles by-value parameters of coroutine lambdas.
QCoro::Task<void> writeText(QString key, QString text) {
    try {
        co_await LocalStorage::setString(key, text);
    } catch (const std::exception&) {
        // The caller is not told: these values are conveniences, and the next write tries again.
    }
}

} // namespace

std::optional<QString> DesktopPrefs::read(const QString& key) {
    try {
        if (!LocalStorage::isOpen())
            return std::nullopt;
        return LocalStorage::getString(key);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

void DesktopPrefs::write(const QString& key, const QString& text) {
    if (!LocalStorage::isOpen())
        return;
    // writeText takes its strings by value, so the coroutine has its own copies when it continues
    // after this function's references have gone.
    spawn(writeText(key, text));
}

QString DesktopPrefs::frameText(const QRectF& frame) {
    // The order left, top, width, height is the one parseRect reads by index; change both
    // together.
    return QStringList{whole(frame.left()), whole(frame.top()), whole(frame.width()), whole(frame.height())}
        .join(QLatin1Char(','));
}

QString DesktopPrefs::widthText(double width) {
    return QString::number(width, 'f', 1);
}

std::optional<QRectF> DesktopPrefs::parseRect(const std::optional<QString>& text) {
    const auto n = numbers(text, 4);
    if (!n)
        return std::nullopt;
    const double left = n->at(0), top = n->at(1), width = n->at(2), height = n->at(3);
    // Negative positions are normal for a screen left of or above the primary one, so
    // "-1200,40,1077,820" is accepted, while a width of 419 rejects the whole frame.
    if (width < kMinFrameWidth || height < kMinFrameHeight || left < kMinCoordinate || top < kMinCoordinate)
        return std::nullopt;
    return QRectF(left, top, width, height);
}

std::optional<QSizeF> DesktopPrefs::parseSize(const std::optional<QString>& text) {
    const auto n = numbers(text, 2);
    if (!n || n->at(0) < kMinReaderSide || n->at(1) < kMinReaderSide)
        return std::nullopt;
    return QSizeF(n->at(0), n->at(1));
}

std::optional<QPointF> DesktopPrefs::parseOffset(const std::optional<QString>& text) {
    const auto n = numbers(text, 2);
    if (!n || n->at(0) < kMinCoordinate || n->at(1) < kMinCoordinate)
        return std::nullopt;
    return QPointF(n->at(0), n->at(1));
}

std::optional<double> DesktopPrefs::parseWidth(const std::optional<QString>& text) {
    bool ok = false;
    const double v = text.value_or(QString()).trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

std::optional<QRectF> DesktopPrefs::windowFrame() {
    return parseRect(read(kWindowFrame));
}

bool DesktopPrefs::windowMaximized() {
    // An empty optional is unequal to "1", so a missing key reads as false.
    return read(kWindowMaximized) == QStringLiteral("1");
}

std::optional<double> DesktopPrefs::listWidth() {
    return parseWidth(read(kListWidth));
}

std::optional<double> DesktopPrefs::readerWidth() {
    return parseWidth(read(kReaderWidth));
}

std::optional<QSizeF> DesktopPrefs::readerWindowSize() {
    return parseSize(read(kReaderWindowSize));
}

std::optional<QPointF> DesktopPrefs::readerWindowPosition() {
    return parseOffset(read(kReaderWindowPosition));
}

std::optional<QString> DesktopPrefs::pendingPanelRef() {
    const auto text = read(kPendingPanelRef);
    // Empty text is what savePendingPanelRef stores for no reference, so it has to read as none.
    if (!text || text->isEmpty())
        return std::nullopt;
    return text;
}

bool DesktopPrefs::trayHintShown() {
    return read(kTrayHintShown) == QStringLiteral("1");
}

void DesktopPrefs::saveWindowFrame(const QRectF& frame) {
    write(kWindowFrame, frameText(frame));
}

void DesktopPrefs::saveWindowMaximized(bool maximized) {
    write(kWindowMaximized, maximized ? QStringLiteral("1") : QStringLiteral("0"));
}

void DesktopPrefs::saveListWidth(double width) {
    write(kListWidth, widthText(width));
}

void DesktopPrefs::saveReaderWidth(double width) {
    write(kReaderWidth, widthText(width));
}

void DesktopPrefs::saveReaderWindowSize(const QSizeF& size) {
    write(kReaderWindowSize, whole(size.width()) + QLatin1Char(',') + whole(size.height()));
}

void DesktopPrefs::saveReaderWindowPosition(const QPointF& position) {
    write(kReaderWindowPosition, whole(position.x()) + QLatin1Char(',') + whole(position.y()));
}

void DesktopPrefs::savePendingPanelRef(const std::optional<QString>& json) {
    // The key is not removed: none is written as empty text, which replaces an earlier reference
    // and which pendingPanelRef turns back into none.
    write(kPendingPanelRef, json.value_or(QString()));
}

void DesktopPrefs::saveTrayHintShown() {
    write(kTrayHintShown, QStringLiteral("1"));
}

} // namespace kavri
