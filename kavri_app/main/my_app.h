#pragma once
// The root view of the main window: the navigator with the overlay above every route.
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

private:
    std::unique_ptr<Navigator> _navigator;
    AppOverlay* _overlay;
};

} // namespace kavri
