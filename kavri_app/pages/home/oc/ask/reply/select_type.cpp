/*
 * Shows a page with two mutually exclusive choices and hands the picked value to the page that
 * opened it. A tap only changes the held string and refreshes the ticks; the value leaves through
 * navigation when the done button is clicked, while the title bar's back action passes none.
 */
#include "kavri_app/pages/home/oc/ask/reply/select_type.h"

#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/choice_rows.h"
#include "kavri_app/component/widgets/form_widgets.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/theme/publish_style.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace kavri {

SelectType::SelectType(const QString& current, QWidget* parent) : QWidget(parent), _chosen(current) {
    namespace pstyle = publish_style;
    setObjectName(QStringLiteral("SelectType"));
    fillBackground(this, pstyle::page());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* doneButton = barButton(QStringLiteral("完成"), pstyle::accent, pstyle::onAccent);
    doneButton->setObjectName(QStringLiteral("selectTypeDone"));
    connect(doneButton, &QPushButton::clicked, this, [this] { done(); });
    column->addWidget(
        publishTitleBar(QStringLiteral("选择评论范围"), doneButton, [] { navigation().back(); }));
    auto* rows = new QVBoxLayout;
    rows->setContentsMargins(pstyle::inset, 8, pstyle::inset, 0);
    rows->setSpacing(10);
    _all = new ChoiceRow(QStringLiteral("接受所有OC互动"), ChoiceRow::Mark::tick);
    _all->setObjectName(QStringLiteral("scopeAll"));
    _none = new ChoiceRow(QStringLiteral("不接受其他OC互动"), ChoiceRow::Mark::tick);
    _none->setObjectName(QStringLiteral("scopeNone"));
    connect(_all, &ChoiceRow::tapped, this, [this] { setType(QStringLiteral("1")); });
    connect(_none, &ChoiceRow::tapped, this, [this] { setType(QStringLiteral("0")); });
    rows->addWidget(_all);
    rows->addWidget(_none);
    column->addLayout(rows);
    // Takes up the spare height so the rows stay at the top.
    column->addStretch(1);
    // Has to come after both rows exist, since it dereferences them.
    rebuild();
}

void SelectType::setType(const QString& value) {
    _chosen = value;
    rebuild();
}

// Derives both ticks from one string, so they can't both be set: "1" ticks _all, "0" ticks _none,
// and anything else ticks neither, yet done() would still return it.
void SelectType::rebuild() {
    _all->setChosen(_chosen == QLatin1String("1"));
    _none->setChosen(_chosen == QLatin1String("0"));
}

void SelectType::done() {
    navigation().back(_chosen);
}

void SelectType::open(const QString& current, std::function<void(const QVariant&)> onResult) {
    // Captures current by value, so the factory stays valid even if it runs after open() returns.
    navigation().toPage(
        QStringLiteral("SelectType"), [current]() -> QWidget* { return new SelectType(current); },
        std::move(onResult));
}

} // namespace kavri

#include "moc_select_type.cpp"
