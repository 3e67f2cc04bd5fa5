#pragma once
// The root view of the main window: the navigator with the overlay above every route, and the
// window's own title bar above a page opened over the shell once the window has no frame.
#include "kavri_app/framework/ui/app_overlay.h"
#include "kavri_app/framework/ui/navigator.h"

#include <QWidget>
#include <memory>

namespace kavri {

class MyApp final : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kInitialRoute = "/splash";
    static constexpr const char* kTitle = "墨舟";

    explicit MyApp(RouteTable routes, QWidget* parent = nullptr);
    ~MyApp() override;

    // Shows the initial route. Called once start-up has finished.
    void start();

    Navigator* navigator() const { return _navigator.get(); }
    AppOverlay* overlay() const { return _overlay; }
    // The title bar over a page that covers the shell; null until one was needed.
    QWidget* windowBar() const { return _windowBar; }

protected:
    bool event(QEvent* event) override;

private:
    // The shell draws its own title bar; any other page of a frameless window gets this one, so
    // the window can still be moved, maximised and closed.
    void syncWindowBar();
    // A page over the shell keeps the shell's readable width, centred, in a wide window; the
    // shell and a route that only hands its page to a column take the whole window.
    void placePage();

    std::unique_ptr<Navigator> _navigator;
    AppOverlay* _overlay;
    QWidget* _windowBar = nullptr;
};

} // namespace kavri
