#pragma once
// The card that creates an OC, at the end of the member's OC showcase and of the OC collection on
// the member's creator page: it opens the editor while a slot is free, else spends a showcase
// card for one, else offers the extra showcase of the dress-up mall.
#include "kavri_app/models/count.h"

#include <QCoro/QCoroTask>
#include <QVariantMap>
#include <QWidget>
#include <functional>

namespace kavri {

// What spending one showcase card sends (USEDCARDS).
QVariantMap ocCardParams();

// The create card: "还能创建" + the free slots + "个" ("创建OC" while the free slots are no count).
class AddOC final : public QWidget {
    Q_OBJECT
public:
    // The free slots and the showcase cards as the owner's record counts them.
    AddOC(Count remainCount, Count cardCount, std::function<QCoro::Task<bool>()> usedCards,
          QWidget* parent = nullptr);
    QString label() const;
    // What a tap does.
    void tap();
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Count _remainCount;
    Count _cardCount;
    std::function<QCoro::Task<bool>()> _usedCards;
};

} // namespace kavri
