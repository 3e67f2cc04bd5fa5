#pragma once
// The message centre's conversation list: the four notification shortcuts with their counts
// and the paged conversations. The same page serves the route, the home page's message tab
// and the desktop shell's list column (embedded: no address-book button, a lower bar).
#include "kavri_app/models/message_list_model.h"

#include <QVariantMap>
#include <QWidget>
#include <functional>

class QLabel;

namespace kavri {

class MessageIndexController;

class MessageIndexPage final : public QWidget {
    Q_OBJECT
public:
    explicit MessageIndexPage(MessageIndexController* controller, QWidget* parent = nullptr);
    bool isEmbedded() const { return static_cast<bool>(_onSelect); }
    // What a tap on a row does.
    void open(const MessageListModel& row);
    // The row's menu entries: pin or unpin, and hide.
    void showRowMenu(const MessageListModel& row, QPoint globalPos);
    QWidget* shortcutBar() const { return _shortcuts; }

    static QVariantMap rowMap(const MessageListModel& row);

protected:
    // A theme switch arrives as a palette change: the header and the shortcuts take the new mode.
    bool event(QEvent* event) override;

private:
    void rebuildShortcuts();
    void restyle();
    MessageIndexController* _controller;
    QLabel* _title = nullptr;
    QLabel* _glyph = nullptr;
    bool _restylePending = false;
    std::function<void(const QVariantMap&)> _onSelect;
    QWidget* _shortcuts = nullptr;
};

} // namespace kavri
