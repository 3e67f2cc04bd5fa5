#pragma once
// What a route shows while its page has not been built yet. It says so plainly, on screen and in the log.
#include <QWidget>

namespace kavri {

class PlaceholderPage final : public QWidget {
    Q_OBJECT
public:
    // A routed page carries the standard title bar, so its back arrow leads out again; an
    // embedded one (a tab of another page) shows only its text.
    enum class Frame { Page, Embedded };
    explicit PlaceholderPage(const QString& routeName, QWidget* parent = nullptr, Frame frame = Frame::Page);
};

} // namespace kavri
