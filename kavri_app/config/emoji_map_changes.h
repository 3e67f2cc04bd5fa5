#pragma once
// Tells the texts that draw custom emoji that the map of codes to pictures changed: a text laid
// out before the map came (a feed asked before it, at sign-in) showed its codes as written and
// kept them until it was laid out again.
#include <QObject>

namespace kavri {

class EmojiMapChanges final : public QObject {
    Q_OBJECT
public:
    static EmojiMapChanges& instance();
    // Called where the map is replaced; listeners hear it on a later turn of the event loop.
    void tell();

Q_SIGNALS:
    void changed();

private:
    EmojiMapChanges() = default;
};

} // namespace kavri
