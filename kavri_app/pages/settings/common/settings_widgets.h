#pragma once
// What the settings pages share beside the cards, boxes and layouts of blocks:: (block_widgets.h):
// the tappable row with its label, trailing text and arrow, the arrow and the title bar's action in
// the settings colours, the filled button, a scrolling column, a page-owned controller for the
// routes that have no binding, and a pause on the scheduler.
#include "kavri_app/component/title_bar.h"
#include "kavri_app/component/widgets/tap_area.h"
#include "kavri_app/framework/core/controller.h"
#include "kavri_app/platform/scheduler.h"

#include <QBoxLayout>
#include <QColor>
#include <QCoreApplication>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <coroutine>
#include <functional>
#include <memory>

class QLabel;
class QScrollArea;

namespace kavri::settings_ui {

QWidget* forwardChevron(QWidget* parent, int size = 14);

// A row of a settings list: the label at the left, then `trailing` (when given) and the arrow; the
// whole row runs `onTap`. Named "settingsRow_" + label.
TapArea* entryRow(const QString& label, std::function<void()> onTap, QWidget* parent = nullptr,
                  QWidget* trailing = nullptr);

// A button of one fill colour with white (or `ink`) text.
QPushButton* filledButton(const QString& text, QColor fill, int height, int radius, int fontSize = 14,
                          QColor ink = QColor(0xFF, 0xFF, 0xFF), QWidget* parent = nullptr);
// Greys a filled button while it may not be pressed.
void setButtonEnabled(QPushButton* button, bool enabled);

// A title bar whose right side holds `text` in the primary colour, running `onTap`.
TitleBar* titleBarWithAction(const QString& title, const QString& text, const QString& objectName,
                             std::function<void()> onTap, QWidget* parent = nullptr);

// A frameless vertical scroll area around `content`, on the page's own background.
QScrollArea* scrollColumn(QWidget* content, QWidget* parent = nullptr);

// A controller owned by its page, for the routes that register none: made with the page, told
// onInit at once and onReady on the next turn, closed and deleted with the page.
template <class C> class OwnedController {
public:
    template <class... Args>
    explicit OwnedController(Args&&... args) : _c(std::make_unique<C>(std::forward<Args>(args)...)) {
        _c->onInit();
        QPointer<C> c(_c.get());
        QTimer::singleShot(0, _c.get(), [c] {
            if (c)
                c->onReady();
        });
    }
    ~OwnedController() {
        if (_c)
            _c->onClose();
    }
    OwnedController(const OwnedController&) = delete;
    OwnedController& operator=(const OwnedController&) = delete;
    C* get() const { return _c.get(); }
    C* operator->() const { return _c.get(); }

private:
    std::unique_ptr<C> _c;
};

// `co_await pause;` resumes `ms` later on the scheduler (tests drive it). Name the value first:
//   SchedulerPause pause{1000}; co_await pause;
struct SchedulerPause {
    qint64 ms = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) const {
        // The application object outlives every coroutine, so the resumption always comes.
        scheduler().singleShot(ms, QCoreApplication::instance(), [handle] { handle.resume(); });
    }
    void await_resume() const noexcept {}
};

} // namespace kavri::settings_ui
