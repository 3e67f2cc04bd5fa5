/*
 * Passes preference changes between processes that share only the stored preferences. Going out, a
 * bus event of a listed kind is appended to a short list in the store. Coming in, a change of the
 * file or its folder reloads the store, takes over differing flags and theme mode, and then
 * replays list entries not seen before. One state object per process holds the watcher, the bus
 * subscription and the numbers that tell new entries from old.
 */
#include "kavri_app/desktop/reader/shared_preferences.h"

#include "kavri_app/config/zorv_config.h"
#include "kavri_app/desktop/reader/store_file_watch.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/pages/home/dynamic/home/dynamic_home_rules.h"
#include "kavri_app/theme/theme_controller.h"
#include "kavri_app/utils/event_bus/event_bus_utils.h"
#include "kavri_app/utils/storage/local_storage.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QHash>
#include <QPointer>
#include <algorithm>

namespace kavri {

namespace {

// The last few announcements, each {"by": process id, "n": its number in that process, "kind",
// "value"}: a process that reads the file later than one write replays what it had not seen.
const QString kPreferenceEventsKey = QStringLiteral("shared_preference_events");
// A ninth entry pushes out the oldest, so a process that has not read the list by then misses that
// one.
constexpr qsizetype kKeptPreferenceEvents = 8;
// Set in a replayed event's comboData with the announcing process's id; only its presence is
// tested.
const QString kRelayedPreferenceEventsPreferenceMark = QStringLiteral("sharedPreferenceFrom");

struct RelayedPreferenceEvent {
    EventKind kind;
    const char* name;
};
// The name is what goes into the file, so the processes must spell it alike. A kind not listed
// here is not relayed.
constexpr RelayedPreferenceEvent kRelayedPreferenceEvents[] = {
    {EventKind::onSell, "onSell"},
    {EventKind::topicFollowGoods, "topicFollowGoods"},
    {EventKind::topicFollowRaffle, "topicFollowRaffle"},
};

struct SharedPreferencesState {
    QPointer<QFileSystemWatcher> watcher;
    StoreFileWatch watch;
    EventSubscription subscription;
    QHash<qint64, qint64> seen; // the newest announcement taken from each other process
    // Raised before use, so the first announcement is 1, above the 0 assumed for a process not yet
    // in `seen`. uninstall() leaves it alone: starting again at 1 would make other processes skip
    // the new entries as old.
    qint64 announced = 0;
};

SharedPreferencesState& sharedPreferencesState() {
    static SharedPreferencesState s;
    return s;
}

qint64 thisProcessId() {
    return QCoreApplication::applicationPid();
}

QVariantList storedPreferenceEvents() {
    const QVariant v = LocalStorage::getJSON(kPreferenceEventsKey);
    return v.metaType().id() == QMetaType::QVariantList ? v.toList() : QVariantList();
}

void watchPreferencesFile() {
    SharedPreferencesState& s = sharedPreferencesState();
    s.watch.watch(s.watcher);
}

void announcePreferenceEvent(const EventbusEntity& e) {
    if (e.comboData && e.comboData->contains(kRelayedPreferenceEventsPreferenceMark))
        return; // replayed here from another process: that process has told the others
    const auto it = std::find_if(std::begin(kRelayedPreferenceEvents), std::end(kRelayedPreferenceEvents),
                                 [&e](const RelayedPreferenceEvent& r) { return e.is(r.kind); });
    if (it == std::end(kRelayedPreferenceEvents))
        return;
    // Read afresh: another process may have announced since this one last read the file.
    LocalStorage::reload();
    QVariantList events = storedPreferenceEvents();
    events.append(QVariantMap{{QStringLiteral("by"), thisProcessId()},
                              {QStringLiteral("n"), ++sharedPreferencesState().announced},
                              {QStringLiteral("kind"), QString::fromLatin1(it->name)},
                              {QStringLiteral("value"), e.value.value_or(QString())}});
    while (events.size() > kKeptPreferenceEvents)
        events.removeFirst();
    spawn(LocalStorage::setJSON(kPreferenceEventsKey, events));
}

// With `replay` false the entries are only marked as seen. With 5 seen from a process and 4, 5 and
// 6 stored, only 6 passes; this process's own entries are skipped because its bus has already
// carried them.
void replayPreferenceEvents(bool replay) {
    for (const QVariant& v : storedPreferenceEvents()) {
        const QVariantMap m = v.toMap();
        const qint64 by = m.value(QStringLiteral("by")).toLongLong();
        const qint64 n = m.value(QStringLiteral("n")).toLongLong();
        if (by == thisProcessId() || n <= sharedPreferencesState().seen.value(by, 0))
            continue;
        // Marked before the event goes out, so a listener that leads back here does not get it
        // twice.
        sharedPreferencesState().seen.insert(by, n);
        if (!replay)
            continue;
        const QString name = m.value(QStringLiteral("kind")).toString();
        const auto it =
            std::find_if(std::begin(kRelayedPreferenceEvents), std::end(kRelayedPreferenceEvents),
                         [&name](const RelayedPreferenceEvent& r) { return name == QLatin1String(r.name); });
        if (it == std::end(kRelayedPreferenceEvents))
            continue;
        const QString value = m.value(QStringLiteral("value")).toString();
        // The flag is set before the event is emitted, so listeners that read it find the new
        // value.
        if (it->kind == EventKind::onSell)
            ZorvConfig::setIsOnSell(value == QLatin1String("1"));
        EventbusEntity e = EventbusEntity::of(it->kind, value);
        e.comboData = QVariantMap{{kRelayedPreferenceEventsPreferenceMark, by}};
        EventBusUtils::instance().emit(e);
    }
}

} // namespace

void SharedPreferences::install() {
    SharedPreferencesState& s = sharedPreferencesState();
    if (s.watcher) {
        watchPreferencesFile(); // the store open now, when the one watched before has closed
        return;
    }
    // The application owns the watcher; the QPointer turns null if it goes first.
    s.watcher = new QFileSystemWatcher(QCoreApplication::instance());
    const auto changed = [] {
        SharedPreferencesState& s = sharedPreferencesState();
        if (!s.watch.storeOpen()) {
            s.watch.end(s.watcher);
            return;
        }
        // The file is watched again before it is read, so a write landing after the read still
        // raises a signal.
        watchPreferencesFile();
        LocalStorage::reload();
        takeChanges();
    };
    QObject::connect(s.watcher, &QFileSystemWatcher::fileChanged, s.watcher, changed);
    // One replaced file can raise both signals; the second pass finds its entries already in
    // `seen`.
    QObject::connect(s.watcher, &QFileSystemWatcher::directoryChanged, s.watcher, changed);
    watchPreferencesFile();
    // What others announced before this process started is history, not a change to follow.
    replayPreferenceEvents(false);
    s.subscription = EventBusUtils::instance().on(s.watcher, &announcePreferenceEvent);
}

void SharedPreferences::uninstall() {
    SharedPreferencesState& s = sharedPreferencesState();
    s.subscription.cancel();
    delete s.watcher;
    s.watcher = nullptr;
    s.watch.file.clear();
    s.seen.clear();
}

void SharedPreferences::takeChanges() {
    if (!LocalStorage::isOpen())
        return;
    const bool single = ZorvConfig::getIsSingle();
    const bool tagRed = ZorvConfig::getIsShowTagRed();
    // An empty optional means unchanged: if only the red tag differs, newSingle stays empty and
    // newTagRed holds the new value.
    std::optional<bool> newSingle;
    std::optional<bool> newTagRed;
    if (single != ZorvConfig::isSingle())
        newSingle = single;
    if (tagRed != ZorvConfig::isShowTagRed())
        newTagRed = tagRed;
    if (newSingle || newTagRed) {
        ZorvConfig::takeReadingFlags(single, tagRed);
        followReadingPreferences(newSingle, newTagRed);
    }
    // With no stored mode, or no controller, the theme stays as it is.
    if (const std::optional<ThemeMode> mode = ZorvConfig::storedThemeMode())
        if (ThemeController* theme = ThemeController::to(); theme && theme->themeMode() != *mode)
            theme->followStoredMode(*mode);
    // Comes last, so listeners of replayed events run with the flags and theme already taken over.
    replayPreferenceEvents(true);
}

} // namespace kavri
