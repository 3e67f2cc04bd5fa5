#pragma once
// What a paged list's pull-to-refresh view shows at its two ends: the header after a
// refresh, and the footer after a load (more may come, nothing more exists, or the load
// failed and may be tried again). The page
// controller tells it; the list view follows its signal.
#include <QObject>

namespace kavri {

class RefreshController final : public QObject {
    Q_OBJECT
public:
    // Failed: the last load did not arrive (or could not be read); the same page may be asked
    // for again.
    enum class Footer { Idle, Loaded, NoMoreData, Failed };

    explicit RefreshController(QObject* parent = nullptr) : QObject(parent) {}

    void refreshCompleted() {
        ++_refreshesCompleted;
        Q_EMIT changed();
    }
    void loadComplete() { setFooter(Footer::Loaded); }
    void loadNoData() { setFooter(Footer::NoMoreData); }
    void loadFailed() { setFooter(Footer::Failed); }

    Footer footer() const { return _footer; }
    int refreshesCompleted() const { return _refreshesCompleted; }

Q_SIGNALS:
    void changed();

private:
    void setFooter(Footer f) {
        _footer = f;
        Q_EMIT changed();
    }
    Footer _footer = Footer::Idle;
    int _refreshesCompleted = 0;
};

} // namespace kavri
