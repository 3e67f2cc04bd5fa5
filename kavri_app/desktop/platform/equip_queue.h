#pragma once
// The stand-in players that wait for their real ones, shared by the voice-clip and the video
// players: once the media library is ready they are equipped one a turn of the event loop, since
// making a real player builds a media pipeline and a screen of clips must not make its players
// in a single frame.
#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>

namespace kavri {

class EquipQueue {
public:
    // equip: gives one waiting stand-in its real player (or one that fails, without the library).
    explicit EquipQueue(std::function<void(QObject*)> equip);

    // Queues a stand-in. When the library is not ready yet, `prepare` starts preparing it, once
    // until libraryReady().
    void add(QObject* standIn, bool libraryIsReady, const std::function<void()>& prepare);
    // The library is ready, or failed: the waiting stand-ins are equipped, one a turn.
    void libraryReady();

private:
    void scheduleNext();
    void equipNext();

    const std::function<void(QObject*)> _equip;
    QList<QPointer<QObject>> _waiting; // stand-ins without their real player yet
    QObject _turns;                    // the context of the posted turns
    bool _preparing = false;
    bool _scheduled = false;
};

} // namespace kavri
