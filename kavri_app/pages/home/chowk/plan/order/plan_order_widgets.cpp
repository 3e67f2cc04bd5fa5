/*
 * Builds the pieces the order pages put together, from single figures up to a whole sheet panel,
 * and the texts that go into them. The widget builders give each child to the widget they return,
 * so deleting the result frees the rest; planSheetPanel also takes over the body it is handed.
 * planFigureRow sets three planFigure boxes side by side, and planBlock and planBlockColumn work
 * as a pair: one makes the block, the other gets its layout back for filling. The text functions
 * leave the formatting to the money helpers and only decide what is joined and when nothing shows.
 * No state is kept between calls.
 */
#include "kavri_app/pages/home/chowk/plan/order/plan_order_widgets.h"

#include "kavri_app/component/dialogs/dialog_kit.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/plan_widgets.h"
#include "kavri_app/theme/plan_style.h"
#include "kavri_app/utils/money.h"
#include "kavri_app/utils/value_util.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kavri {

namespace {

namespace powg = plan_style;

} // namespace

QWidget* planFigure(const QString& caption, const QString& value, PlanFigureStyle style, QWidget* parent) {
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("planFigure"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(style.gap);
    column->addWidget(textLabel(caption, 10, powg::muted(), true, box));
    // A style without a colour falls back to the price colour here, so callers name a colour only
    // for a figure that should differ.
    QLabel* shown = textLabel(value, style.valueSize, style.valueColour.value_or(powg::price), true, box);
    shown->setObjectName(QStringLiteral("planFigureValue"));
    column->addWidget(shown);
    return box;
}

QWidget* planFigureRow(const QString& nodeCaption, const QString& nodeText, const Amount& paid,
                       const Amount& total, QWidget* parent) {
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("planFigureRow"));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(12);
    // The empty braces take the defaults of PlanFigureStyle: a gap of 6 and a value size of 20.
    // Only the total further down departs from them.
    line->addWidget(planFigure(nodeCaption, nodeText, {}, row));
    // The stretch takes up the spare width, which keeps the node at the left and both amounts
    // together at the right.
    line->addStretch(1);
    // The two amounts are the order's texts, read as amounts: one that is none shows nothing.
    const auto yuan = [](const Amount& amount) { return money::shownAsSentWith(u"¥", amount); };
    line->addWidget(planFigure(QStringLiteral("已支付金额"), yuan(paid), {}, row));
    auto* separator = new QFrame(row);
    separator->setFrameShape(QFrame::VLine);
    separator->setFixedSize(1, 28);
    fillBackground(separator, powg::field());
    line->addWidget(separator);
    line->addWidget(planFigure(QStringLiteral("订单总额"), yuan(total),
                               {.gap = 10, .valueSize = 16, .valueColour = powg::secondary()}, row));
    return row;
}

QString planNodeLine(const std::optional<QString>& name, const std::optional<QString>& pre) {
    // Only a node with neither name nor share gives the empty text; with one of them present, the
    // space and the "%" are still added.
    if (!name && !pre)
        return {};
    return QString(ValueUtil::shownText(name) + QStringLiteral(" ") + ValueUtil::shownText(pre) +
                   QStringLiteral("%"));
}

QWidget* planBlock(QWidget* parent, int vertical, int horizontal) {
    auto* block = new QWidget(parent);
    fillBackground(block, powg::card());
    auto* column = new QVBoxLayout(block);
    // Qt takes left, top, right, bottom, while this function takes the vertical margin first:
    // planBlock(parent) gives 16 at the sides and 14 above and below.
    column->setContentsMargins(horizontal, vertical, horizontal, vertical);
    column->setSpacing(8);
    return block;
}

QVBoxLayout* planBlockColumn(QWidget* block) {
    // The cast isn't checked, so the block has to come from planBlock or carry a QVBoxLayout of
    // its own.
    return static_cast<QVBoxLayout*>(block->layout());
}

QWidget* planSheetPanel(const QString& title, PanelClose close, bool centred, QWidget* body) {
    // The panel starts without a parent; whoever receives it has to place or delete it.
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("planSheetPanel"));
    fillBackground(panel, powg::card());
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(16, 12, 16, 16);
    column->setSpacing(12);
    auto* head = new QHBoxLayout;
    // This space is as wide as the close mark at the other end, so a centred title stands in the
    // middle of the panel and not 14 pixels to the left.
    if (centred)
        head->addSpacing(28);
    QLabel* heading = planHeading(title, 18, panel);
    heading->setObjectName(QStringLiteral("sheetTitle"));
    head->addWidget(heading, 1, centred ? Qt::AlignHCenter : Qt::AlignLeft);
    auto* closeMark = new QPushButton(QStringLiteral("✕"), panel);
    closeMark->setObjectName(QStringLiteral("sheetClose"));
    closeMark->setFlat(true);
    closeMark->setFixedSize(28, 28);
    closeMark->setCursor(Qt::PointingHandCursor);
    closeMark->setStyleSheet(QString(QStringLiteral("QPushButton{border:none;background:transparent;color:") +
                                     powg::muted().name() + QStringLiteral(";}")));
    // The lambda holds its own copy of close, as the parameter is gone by the time of a click.
    // With an empty close the mark does nothing.
    QObject::connect(closeMark, &QPushButton::clicked, panel, [close] {
        if (close)
            close();
    });
    head->addWidget(closeMark);
    column->addLayout(head);
    // From here the panel owns the body and deletes it along with itself, so the body must not be
    // null or kept by another owner.
    body->setParent(panel);
    column->addWidget(body);
    return panel;
}

QWidget* planValueRow(const QString& label, const QString& value, const QColor& valueColour,
                      QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 6, 0, 6);
    line->addWidget(textLabel(label, 14, powg::ink(), row));
    line->addStretch(1);
    QLabel* shown = textLabel(value, 14, valueColour, row);
    shown->setObjectName(QStringLiteral("rowValue"));
    line->addWidget(shown);
    return row;
}

QString planFigureText(Money amount) {
    return shortAmountText(amount.fen());
}

// Half a range would read as a negative amount ("¥-200"): a bound that is missing or no amount
// shows no budget at all, as the plan square shows it.
QString planBudgetText(const Amount& least, const Amount& most) {
    // Only the lower bound carries the sign: 100 and 200 become "¥100" and "200", joined as
    // "¥100-200".
    const QString low = money::shownAsSentWith(u"¥", least);
    const QString high = money::shownAsSent(most);
    if (low.isEmpty() || high.isEmpty())
        return QString();
    return low + QStringLiteral("-") + high;
}

QString planYuan(const QString& amount) {
    return money::typedWith(u"¥", amount);
}

} // namespace kavri
