#pragma once
// The first-run introduction: six pictures to page through; the last leads on to sign-in.
#include <QWidget>

class QPushButton;

namespace kavri {

class PageView;
class DotsIndicator;

class OnboardingPage final : public QWidget {
    Q_OBJECT
public:
    explicit OnboardingPage(QWidget* parent = nullptr);

    PageView* pages() const { return _pages; }
    int currentPage() const { return _currentPage; }
    QPushButton* enterButton() const { return _enter; }
    DotsIndicator* dots() const { return _dots; }

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void rebuild();
    void placeOverlay();

    PageView* _pages;
    DotsIndicator* _dots;
    QPushButton* _enter;
    int _currentPage = 0;
};

} // namespace kavri
