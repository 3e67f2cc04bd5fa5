#pragma once
// The plain tappable area every feature builds its rows, chips and buttons on.
#include <QWidget>
#include <functional>

namespace kavri {

// A widget that runs its action on a left click (or Enter/Space while focused).
class TapArea : public QWidget {
    Q_OBJECT
public:
    explicit TapArea(std::function<void()> onTap, QWidget* parent = nullptr);
    void setOnTap(std::function<void()> onTap) { _onTap = std::move(onTap); }
    bool hasTap() const { return bool(_onTap); }
    // Runs a copy: a tap may delete this area (a notice that closes itself), and the closure must
    // outlive that.
    void tap() {
        if (const std::function<void()> onTap = _onTap)
            onTap();
    }

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    std::function<void()> _onTap;
};

} // namespace kavri
