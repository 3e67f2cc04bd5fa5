// Amounts shown after "￥" or "¥" on the pages: the post detail's goods block and the chat's
// plan cards read them as money, so what is no amount never shows as one.
#include "kavri_app/component/widgets/detail_blocks.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/manager/chat/message_chat_controller.h"
#include "kavri_app/pages/home/message/chat/chat_items.h"
#include "support/log_capture.h"

#include <QLabel>
#include <gtest/gtest.h>
#include <memory>

using namespace kavri;
using kavri::testing::LogCapture;

namespace {

// Stands in for the page's text converter: an absent value becomes an empty string and a present
// one passes unchanged, so the goods line can be compared literally.
QString plainText(const std::optional<QString>& t) {
    return t.value_or(QString());
}

// The search is recursive, so labels nested at any depth in a card are collected, hidden ones
// included.
QStringList labelTexts(const QWidget* w) {
    QStringList out;
    for (const QLabel* l : w->findChildren<QLabel*>())
        out << l->text();
    return out;
}

struct MoneyCase {
    QString value, left, right; // one amount, and the split form of a price
    QString price;              // the goods line's price; empty: none
    QString amount;             // a plan's amount; empty: none
};

// In the last row the right part "5" counts as tenths: "12" and "5" read as 12.50, not 12.05. Its
// goods price ends in a space because the stock text follows in the same label.
const MoneyCase kMoneyCases[] = {
    {"-28", "-28", "-50", "", ""},    {"-500.00", "-500", "00", "", ""},
    {"1e30", "1e30", "00", "", ""},   {"abc", "abc", "00", "", ""},
    {"null", "null", "null", "", ""}, {"12.5", "12", "5", "￥12.50 ", "¥12.50"},
};

} // namespace

TEST(MoneyDisplay, ThePostDetailsGoodsBlock) {
    for (const MoneyCase& c : kMoneyCases) {
        SCOPED_TRACE(c.value.toStdString());
        DynamicListModel work;
        work.GoodsTitle = QStringLiteral("亚克力立牌");
        work.PriceLeft = c.left;
        work.PriceRight = c.right;
        work.Stock = QStringLiteral("5");
        std::unique_ptr<QWidget> row(detailGoodsRow(work, &plainText, nullptr));
        // The whole text is compared, so a lone "￥" before the stock fails too: a bad price must
        // leave exactly "剩余5份", while 12 and 5 give "￥12.50 剩余5份".
        EXPECT_EQ(row->findChild<QLabel*>("goodsPrice")->text(), c.price + "剩余5份");
    }
}

TEST(MoneyDisplay, TheChatsPlanCardsAndABadValueIsLoggedOnce) {
    LogCapture log;
    for (const MoneyCase& c : kMoneyCases) {
        SCOPED_TRACE(c.value.toStdString());
        MessageChatController chat(QStringLiteral("10002"));
        PlanInfo plan;
        plan.id = QStringLiteral("88");
        plan.Title = QStringLiteral("头像约稿企划");
        plan.Amount = c.value;
        plan.PreEndTimeTitle = QStringLiteral("12月20日");
        MessageChatModel day;
        day.dayTime = QStringLiteral("2026-12-15 10:00");
        // The optional list needs a value before the loop below dereferences it; its growing size
        // also numbers the messages "1" and "2".
        day.chatLogs = QList<MessageChatEntity>();
        for (const char* type : {"mbPlan", "chatPlan"}) {
            MessageChatEntity m;
            m.eId = QString::number(day.chatLogs->size() + 1);
            m.type = QString::fromLatin1(type);
            m.mbr_id = QStringLiteral("10002");
            m.to = QStringLiteral("10001");
            m.title = QStringLiteral("企划");
            m.content = QStringLiteral("企划邀请");
            m.planInfo = QList<PlanInfo>{plan};
            day.chatLogs->append(m);
        }
        chat.mergeChatsByDayTime(*day.chatLogs);
        ChatItemContext context;
        context.controller = &chat;
        context.ownUid = QStringLiteral("10001");
        for (int i = 0; i < 2; ++i) {
            // Declared inside the loop, the card is destroyed before the controller and context it
            // was built from.
            std::unique_ptr<QWidget> item(buildChatItem(context, 0, i));
            const QStringList texts = labelTexts(item.get());
            QStringList amounts;
            // A label counts if it starts with the sign or holds the raw value, so a bad text
            // shown without "¥" is caught as well. "¥12.50" meets both conditions but is added
            // once.
            for (const QString& t : texts)
                if (t.startsWith(u'¥') || t.contains(c.value))
                    amounts << t;
            EXPECT_EQ(amounts, c.amount.isEmpty() ? QStringList() : QStringList{c.amount}) << i;
        }
    }
    // Once per text for the whole program, however many cards show it.
    EXPECT_LE(log.count("金额无法读取，不显示: \"-28\""), 1);
    // At most one, not exactly one: an earlier test in the same process may already have logged
    // this text before the capture began.
    EXPECT_LE(log.count("金额无法读取，不显示: \"abc\""), 1);
    // "null" counts as no value rather than an unreadable one, so it is hidden without a log line.
    EXPECT_FALSE(log.contains("金额无法读取，不显示: \"null\""));
}
