#pragma once
// The home page's advertisement carousel, a card over the window.
#include "kavri_app/models/adwords_info.h"

#include <QCoro/QCoroTask>
#include <QWidget>

namespace kavri {

class PageView;
class DotsIndicator;

class SplashDialog final : public QWidget {
    Q_OBJECT
public:
    static SplashDialog* open(QWidget* window);

    int currentPage() const { return _currentPage; }
    const QList<AdwordsInfo>& adverts() const { return _adverts; }
    PageView* pages() const { return _pages; }

protected:
    void paintEvent(QPaintEvent*) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    explicit SplashDialog(QWidget* window);
    void loadAdwords();
    // A member coroutine, not a lambda: g++ 12 mishandles by-value parameters of coroutine lambdas.
    QCoro::Task<void> fetchAdwords();
    void layoutCard();

    QWidget* _card;
    PageView* _pages;
    DotsIndicator* _dots;
    QList<AdwordsInfo> _adverts;
    int _currentPage = 0;
};

} // namespace kavri
