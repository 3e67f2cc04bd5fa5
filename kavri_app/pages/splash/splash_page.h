#pragma once
// The splash page of "/splash": the launch picture, then the advertisement with its skip
// button near the bottom-right corner.
#include <QWidget>

class QPushButton;

namespace kavri {

class SplashLogic;
class CoverImage;

class SplashPage final : public QWidget {
    Q_OBJECT
public:
    explicit SplashPage(SplashLogic* logic, QWidget* parent = nullptr);
    QPushButton* skipButton() const { return _skip; }
    CoverImage* picture() const { return _picture; }

protected:
    void resizeEvent(QResizeEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;

private:
    void rebuild();
    SplashLogic* _logic;
    CoverImage* _picture;
    QPushButton* _skip;
};

} // namespace kavri
