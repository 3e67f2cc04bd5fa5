#pragma once
// What a route shows while its page has not been built yet. It says so plainly, on screen and in the log.
#include <QWidget>

namespace kavri {

class PlaceholderPage final : public QWidget {
    Q_OBJECT
public:
    explicit PlaceholderPage(const QString& routeName, QWidget* parent = nullptr);
};

} // namespace kavri
