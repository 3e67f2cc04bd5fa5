#pragma once
// The daily pop-up over the window: a picture with a close button above it. Only the close
// button, the picture or the back keys close it; a tap beside it does nothing.
#include "kavri_app/framework/ui/back_handling.h"
#include "kavri_app/models/adwords_info.h"

#include <QCoro/QCoroTask>
#include <QWidget>

namespace kavri {

class HomePopDialog final : public QWidget, public BackDismissible {
    Q_OBJECT
public:
    HomePopDialog(AdwordsInfo ad, QWidget* window);
    // Escape closes it as its close button does.
    bool isDismissibleNow() const override { return !_done; }
    void dismissOnBack() override { closeButtonTap(); }
    // Shows it over the active window and finishes when it has closed.
    static QCoro::Task<void> present(AdwordsInfo ad);
    void closeButtonTap();
    void pictureTap();

Q_SIGNALS:
    void closed();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void layoutInside();
    void finish();
    AdwordsInfo _ad;
    QWidget* _column;
    bool _done = false;
};

} // namespace kavri
