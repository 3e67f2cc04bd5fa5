#pragma once
// The section cards the buyer's and the seller's order pages show alike, one builder a section.
// Each returns the card ready to add to the page's column.
#include "kavri_app/models/order_info_entity.h"

#include <QLabel>
#include <QString>
#include <QVBoxLayout>
#include <QWidget>
#include <functional>
#include <optional>

namespace kavri::order_sections {

// The order's state in large type ("statusTitle").
QWidget* status(const QString& title);
// "还剩 <countdown> 订单将自动收货"; `ended` runs when the countdown reaches `deadline`.
QWidget* autoReceipt(const QString& deadline, std::function<void()> ended);
// "购买数量", one piece when the order says none.
QWidget* quantity(const OrderEntity& o);
QWidget* latestShipping(const OrderEntity& o);
// The order's numbers and times; a paid order links its snapshot (`openSnapshot`).
QWidget* orderInfo(const OrderEntity& o, const QString& name, std::function<void()> openSnapshot);
QWidget* refundDetails(const RefundInfoEntity& r);
// "¥" 15, the whole part 22, "." and the fraction 14, in the price colour ("payAmount").
QLabel* payAmount(const Amount& total);
// One line a courier event under `into`; with `copied`, a tap on a line copies it.
void trackLines(const QList<Express>& events, QVBoxLayout* into, const std::optional<QString>& copied);

} // namespace kavri::order_sections
