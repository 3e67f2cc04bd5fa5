// The chat page and the conversation list: their rules as tables, and the pages themselves
// against the local service (open a conversation, send, see it come back over the push
// socket, recall it), rendered offscreen to build/test_output.
#include "../core/api_fakes.h"
#include "../core/chat/chat_service_fixture.h"
#include "../uikit/theme_switch.h"
#include "../uikit/widget_fakes.h"
#include "kavri_app/component/list/virtual_list_view.h"
#include "kavri_app/component/rich_input/rich_input.h"
#include "kavri_app/component/widgets/card_kit.h"
#include "kavri_app/component/widgets/comm_chat_rich_text_helper.h"
#include "kavri_app/component/widgets/custom_border_image.h"
#include "kavri_app/component/widgets/emoji_glyphs.h"
#include "kavri_app/component/widgets/late_scroll_bar.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/window_sheet.h"
#include "kavri_app/manager/chat/message_chat_controller.h"
#include "kavri_app/pages/home/message/chat/chat_input_bar.h"
#include "kavri_app/pages/home/message/chat/chat_items.h"
#include "kavri_app/pages/home/message/chat/message_chat_page.h"
#include "kavri_app/pages/home/message/index/message_index_controller.h"
#include "kavri_app/pages/home/message/index/message_index_page.h"
#include "kavri_app/pages/home/message/message_rules.h"
#include "kavri_app/platform/scheduler.h"
#include "kavri_app/request/request_client.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/service/api_service_chat.h"
#include "kavri_app/utils/chat/emoji_panel_layout.h"
#include "kavri_app/utils/event_bus/event_bus_utils.h"
#include "kavri_app/utils/image/app_image_cache_manager.h"
#include "kavri_app/utils/value_util.h"
#include "kavri_app/utils/websocket/web_socket_utils.h"
#include "support/emoji_paint_checks.h"
#include "support/local_service_fixture.h"
#include "support/long_text_checks.h"
#include "support/pictures_settled.h"
#include "support/window_layers.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QElapsedTimer>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScopeGuard>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <limits>

using namespace kavri;
using namespace kavri::testing;
namespace rules = kavri::chat_rules;

namespace {

MessageChatEntity chatMessage(const QString& type, const QString& content = {}) {
    MessageChatEntity m;
    m.type = type;
    m.content = content;
    m.IsUndo = QStringLiteral("0");
    return m;
}

TEST(ChatRules, RecallIsOfferedUpToTwoMinutesAfterTheDayTimeAndOnlyForOwnMessages) {
    const QString day = QStringLiteral("2026-12-15 10:00:00");
    const qint64 at = *rules::dayTimeMs(day);
    using E = rules::MenuEntry;
    const MessageChatEntity text = chatMessage(QStringLiteral("txt"), QStringLiteral("hi"));
    EXPECT_EQ(rules::menuEntriesFor(text, day, true, at + 120000), QList<E>({E::copy, E::recall, E::quote}));
    EXPECT_EQ(rules::menuEntriesFor(text, day, true, at + 120001), QList<E>({E::copy, E::quote}));
    EXPECT_EQ(rules::menuEntriesFor(text, day, false, at), QList<E>({E::copy, E::quote}));
    EXPECT_EQ(rules::menuEntriesFor(chatMessage(QStringLiteral("image")), day, false, at),
              QList<E>({E::quote}));
    EXPECT_EQ(rules::menuEntriesFor(chatMessage(QStringLiteral("image")), day, true, at),
              QList<E>({E::recall, E::quote}));
    EXPECT_EQ(rules::menuEntriesFor(chatMessage(QStringLiteral("autoreply")), day, false, at),
              QList<E>({E::copy}));
    EXPECT_TRUE(
        rules::menuEntriesFor(chatMessage(QStringLiteral("portfolio")), day, true, at + 120001).isEmpty());
    // A day time that does not read offers no recall.
    EXPECT_EQ(rules::menuEntriesFor(text, QStringLiteral("昨天"), true, at), QList<E>({E::copy, E::quote}));
    EXPECT_EQ(rules::dayTimeMs(QStringLiteral("2026-12-15 10:00")), at);
}

TEST(ChatRules, SendGateAsksForTheQuizBeforeTheBinding) {
    EXPECT_EQ(rules::sendGate(QStringLiteral("0"), false), rules::Gate::quiz);
    EXPECT_EQ(rules::sendGate(QStringLiteral("0"), true), rules::Gate::quiz);
    EXPECT_EQ(rules::sendGate(QStringLiteral("1"), false), rules::Gate::binding);
    EXPECT_EQ(rules::sendGate(QStringLiteral("1"), true), rules::Gate::allowed);
}

TEST(ChatRules, EmojiColumnsAndSpacingByWidth) {
    const struct {
        double width;
        int columns;
    } cases[] = {{420, 5},
                 {600, 6},
                 {1000, 10},
                 {2500, 20},
                 {0, 5},
                 {-3, 5},
                 {std::numeric_limits<double>::infinity(), 5},
                 {std::numeric_limits<double>::quiet_NaN(), 5}};
    for (const auto& c : cases)
        EXPECT_EQ(EmojiPanelLayout::columnsFor(c.width), c.columns) << c.width;
    EXPECT_EQ(EmojiPanelLayout::bottomMargin(452), 45);
    EXPECT_EQ(EmojiPanelLayout::rowSpacing(452), 24);
    EXPECT_EQ(EmojiPanelLayout::bottomMargin(453), 16);
    EXPECT_EQ(EmojiPanelLayout::rowSpacing(453), 10);
}

TEST(ChatRules, RemarkBlockAndTitleLabels) {
    EXPECT_EQ(rules::remarkEntryLabel(std::nullopt), "添加备注名");
    MeAndPartEntity r;
    r.FirstName = QStringLiteral("阿澈");
    r.RemarkName = QStringLiteral("阿澈");
    r.IsChatBlack = QStringLiteral("0");
    EXPECT_EQ(rules::remarkEntryLabel(r), "添加备注名");
    EXPECT_EQ(rules::blockEntryLabel(r), "屏蔽消息");
    EXPECT_EQ(rules::partnerTitle(r), "阿澈");
    r.RemarkName = QStringLiteral("画师");
    EXPECT_EQ(rules::remarkEntryLabel(r), "修改备注名");
    EXPECT_EQ(rules::partnerTitle(r), "画师");
    r.RemarkName = QStringLiteral("null");
    EXPECT_EQ(rules::partnerTitle(r), "阿澈");
    r.IsChatBlack = QStringLiteral("1");
    EXPECT_EQ(rules::blockEntryLabel(r), "解除屏蔽");
    EXPECT_EQ(rules::blockEntryLabel(std::nullopt), "解除屏蔽");
}

// An edit that would take the field past 300 characters keeps the text around it and as much of
// what it put in as fits, never half of an emoji code or of a surrogate pair.
TEST(ChatRules, AnEditPastTheLimitKeepsTheTextAroundItAndTheStartOfWhatItPutIn) {
    const QString a300 = QString(300, QChar('a'));
    const QString b250 = QString(250, QChar('b'));
    const QString face = QString::fromUcs4(U"\U0001F600");
    struct Case {
        const char* what;
        QString before, after, text;
        int caret;
    };
    const QList<Case> cases = {
        {"a long paste into an empty field", "", QString(400, QChar('x')), QString(300, QChar('x')), 300},
        {"a paste in the middle", "ab", "a" + QString(400, QChar('x')) + "b",
         "a" + QString(298, QChar('x')) + "b", 299},
        {"a paste into a full field", a300, a300 + "xyz", a300, 300},
        {"a paste over a selection", b250 + "ccc", b250 + QString(100, QChar('x')),
         b250 + QString(50, QChar('x')), 300},
        {"an emoji code on the limit", b250, b250 + QString(49, QChar('x')) + "[12]" + "yy",
         b250 + QString(49, QChar('x')), 299},
        {"a surrogate pair on the limit", b250, b250 + QString(49, QChar('x')) + face + "z",
         b250 + QString(49, QChar('x')), 299},
    };
    for (const Case& c : cases) {
        const ChatInputBar::Fitted f = ChatInputBar::fitEdit(c.before, c.after, {});
        EXPECT_EQ(f.text, c.text) << c.what;
        EXPECT_EQ(f.caret, c.caret) << c.what;
        EXPECT_LE(f.text.size(), ChatInputBar::kMaxLength) << c.what;
    }
}

// A bubble shows at most the start of a very long text; a short one whole.
TEST(ChatRules, AVeryLongTextIsShownByItsStart) {
    EXPECT_EQ(chat_rules::shownTextStart("短的", chat_rules::kBubbleTextLength), "短的");
    const QString exact(chat_rules::kBubbleTextLength, QChar(0x5B57));
    EXPECT_EQ(chat_rules::shownTextStart(exact, chat_rules::kBubbleTextLength), exact);
    const QString shown = chat_rules::shownTextStart(exact + "多", chat_rules::kBubbleTextLength);
    EXPECT_EQ(shown, exact + "…");
    const QString pairAtTheEnd =
        QString(chat_rules::kBubbleTextLength - 1, QChar('a')) + QString::fromUcs4(U"\U0001F600") + "b";
    EXPECT_EQ(chat_rules::shownTextStart(pairAtTheEnd, chat_rules::kBubbleTextLength),
              QString(chat_rules::kBubbleTextLength - 1, QChar('a')) + "…");
}

TEST(ChatRules, ItemKindsAndRecalledLines) {
    using K = rules::ItemKind;
    EXPECT_EQ(rules::itemKindOf(chatMessage("mbPlan", "进度：当前节点 草稿")), K::planManuscript);
    EXPECT_EQ(rules::itemKindOf(chatMessage("mbPlan", "新的进度")), K::plan);
    EXPECT_EQ(rules::itemKindOf(chatMessage("character", "角色")), K::characterLine);
    EXPECT_EQ(rules::itemKindOf(chatMessage("whatever")), K::notice);
    MessageChatEntity undone = chatMessage("order");
    undone.IsUndo = QStringLiteral("1");
    EXPECT_EQ(rules::itemKindOf(undone), K::recalled);
    EXPECT_EQ(rules::recalledLine(undone, true), "你撤回了一条消息");
    EXPECT_EQ(rules::recalledLine(undone, false), "对方撤回了一条消息");
    undone.type = QStringLiteral("refundnotice");
    EXPECT_EQ(rules::recalledLine(undone, true), "您已取消申请自动退款");
    EXPECT_EQ(rules::recalledLine(undone, false), "您已取消申请自动退款");
}

TEST(ChatRules, OrderAndExtensionRoutesFollowTheViewersRole) {
    const QString me = "1", other = "2";
    struct Case {
        QString from, sender, tail, order;
    } cases[] = {
        {"buyer", me, "&isBuy=1&isEdit=0&isApplicant=1", "/mine/orders/detail?id=9"},
        {"buyer", other, "&isBuy=0&isEdit=0&isApplicant=0", "/mine/orders/ship?id=9"},
        {"seller", me, "&isBuy=0&isEdit=0&isApplicant=1", "/mine/orders/ship?id=9"},
        {"seller", other, "&isBuy=1&isEdit=0&isApplicant=0", "/mine/orders/detail?id=9"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rules::postponedRoute(c.from, c.sender, me, "9"),
                  "/mine/orders/extend_shipment?id=9" + c.tail);
        EXPECT_EQ(rules::orderRoute(c.from, c.sender, me, "9"), c.order);
        EXPECT_EQ(rules::noticeRoute("other", c.from, c.sender, me, "9"), c.order);
    }
    EXPECT_EQ(rules::noticeRoute("mbPlanFirst", "buyer", me, me, "9"), "/plan/order/detail?id=9");
    EXPECT_EQ(rules::portfolioRoute("games", "5", "7"), "/activities/portfolio?pid=5&timeTag=7");
    EXPECT_EQ(rules::portfolioRoute("", "", "7"), "/portfolio/detail?id=&timeTag=7");
}

// A bubble's outline is drawn as one path; it covers what the rounded rectangle and the
// square over its corner cover together, with no hole where they meet.
TEST(ChatRules, ABubbleOutlineIsTheRoundedBoxWithItsSquareCorner) {
    using Corner = ChatTapBox::SquareCorner;
    const auto draw = [](const QSize& size, const QPainterPath& path) {
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillPath(path, Qt::black);
        return image;
    };
    for (const QSize size : {QSize(120, 60), QSize(40, 30), QSize(300, 17)}) {
        for (const Corner corner : {Corner::none, Corner::topLeft, Corner::topRight}) {
            const QRectF r(QPointF(0, 0), size);
            const qreal radius = 8;
            QPainterPath merged;
            merged.setFillRule(Qt::WindingFill);
            merged.addRoundedRect(r, radius, radius);
            if (corner == Corner::topLeft)
                merged.addRect(QRectF(r.topLeft(), QSizeF(radius, radius)));
            else if (corner == Corner::topRight)
                merged.addRect(QRectF(QPointF(r.right() - radius, r.top()), QSizeF(radius, radius)));
            const QImage expected = draw(size, merged.simplified());
            const QImage shown = draw(size, chatBoxOutline(r, radius, corner));
            int worst = 0;
            for (int y = 0; y < size.height(); ++y)
                for (int x = 0; x < size.width(); ++x)
                    worst =
                        std::max(worst, std::abs(qAlpha(shown.pixel(x, y)) - qAlpha(expected.pixel(x, y))));
            EXPECT_LE(worst, 8) << size.width() << "x" << size.height() << " corner " << int(corner);
            EXPECT_EQ(qAlpha(shown.pixel(0, 0)), corner == Corner::topLeft ? 255 : 0);
            EXPECT_EQ(qAlpha(shown.pixel(size.width() - 1, 0)), corner == Corner::topRight ? 255 : 0);
            EXPECT_EQ(qAlpha(shown.pixel(size.width() / 2, size.height() / 2)), 255);
        }
    }
}

// An avatar drawn from its kept rounded copy shows what the circle clip shows: the same
// pixels inside, and at the antialiased rim at most 2 apart per channel (the copy's edge is
// premultiplied once more before it is blended). Off the pixel grid it is drawn clipped.
TEST(ChatRules, AKeptRoundAvatarDrawsWhatTheCircleClipDraws) {
    QImage face(64, 48, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < face.height(); ++y)
        for (int x = 0; x < face.width(); ++x)
            face.setPixel(x, y, qRgb(x * 4, y * 5, 255 - x * 2));
    QImage other = face.mirrored(true, false);
    QImage frame(56, 56, QImage::Format_ARGB32_Premultiplied);
    frame.fill(Qt::transparent);
    {
        QPainter f(&frame);
        f.setPen(QPen(Qt::red, 3));
        f.drawEllipse(QRectF(2, 2, 52, 52));
    }
    struct Case {
        const char* name;
        const QImage* image;
        const QImage* frame;
        qreal ratio;
        QPointF shift;
    };
    const Case cases[] = {
        {"picture", &face, nullptr, 1, {}},
        {"another picture, same size", &other, nullptr, 1, {}},
        {"placeholder", nullptr, nullptr, 1, {}},
        {"picture and frame", &face, &frame, 1, {}},
        {"ratio 2", &face, &frame, 2, {}},
        {"placeholder at ratio 2", nullptr, nullptr, 2, {}},
        {"off the pixel grid", &face, &frame, 1, {0.5, 0.25}},
    };
    const auto draw = [](const Case& c, bool kept) {
        QImage canvas(QSize(56, 56) * c.ratio, QImage::Format_ARGB32_Premultiplied);
        canvas.setDevicePixelRatio(c.ratio);
        canvas.fill(QColor(0xf4, 0xf0, 0xea));
        QPainter p(&canvas);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.translate(c.shift);
        const QRectF box(8, 8, 40, 40);
        if (kept)
            paintChatAvatar(p, box, c.image, c.frame);
        else
            cards::paintCircleAvatar(p, box, c.image, c.frame);
        return canvas;
    };
    for (const Case& c : cases) {
        const QImage clipped = draw(c, false);
        for (int pass = 0; pass < 2; ++pass) { // made, then taken from the kept copies
            const QImage kept = draw(c, true);
            int worst = 0;
            int inside = 0;
            const qreal centre = 28 * c.ratio;
            for (int y = 0; y < kept.height(); ++y) {
                for (int x = 0; x < kept.width(); ++x) {
                    const QRgb a = kept.pixel(x, y);
                    const QRgb b = clipped.pixel(x, y);
                    const int d = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                            std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
                    worst = std::max(worst, d);
                    if (std::hypot(x + 0.5 - centre, y + 0.5 - centre) < 19 * c.ratio)
                        inside = std::max(inside, d);
                }
            }
            EXPECT_LE(worst, 2) << c.name << " pass " << pass;
            EXPECT_EQ(inside, 0) << c.name << " pass " << pass;
        }
    }
}

// The shown history stays newest first, by day and within each day, whatever order its pages
// came in: pages that overlap a day, a page whose messages are out of order, a later page of a
// newer day (a sync's), and pages that add only to the oldest day while the others stay as they
// were.
TEST(ChatRules, DayGroupsStayNewestFirstWhateverOrderThePagesCameIn) {
    MessageChatController controller(QStringLiteral("10002"));
    const auto message = [](qint64 id, const char* day) {
        MessageChatEntity m = chatMessage(QStringLiteral("txt"), QString::number(id));
        m.eId = QString::number(id);
        m.dayTime = QString::fromLatin1(day);
        return m;
    };
    const auto shown = [&controller] {
        QStringList out;
        for (const MessageChatModel& g : controller.dayGroups()) {
            QStringList ids;
            for (const MessageChatEntity& m : *g.chatLogs)
                ids << *m.eId;
            out << ValueUtil::shownText(g.dayTime) + QStringLiteral(": ") + ids.join(u' ');
        }
        return out;
    };
    controller.mergeChatsByDayTime({message(120, "12-15"), message(119, "12-15"), message(118, "12-14")});
    controller.mergeChatsByDayTime({message(115, "12-14"), message(117, "12-14"), message(116, "12-14")});
    controller.mergeChatsByDayTime({message(130, "12-16"), message(121, "12-15"), message(119, "12-15")});
    controller.mergeChatsByDayTime({message(101, "12-13"), message(102, "12-13")});
    EXPECT_EQ(shown(),
              QStringList({QStringLiteral("12-16: 130"), QStringLiteral("12-15: 121 120 119"),
                           QStringLiteral("12-14: 118 117 116 115"), QStringLiteral("12-13: 102 101")}));
    // A page that touches nothing new changes nothing.
    controller.mergeChatsByDayTime({message(102, "12-13"), message(118, "12-14")});
    EXPECT_EQ(shown().size(), 4);
    EXPECT_EQ(shown().last(), QStringLiteral("12-13: 102 101"));
}

// A row whose width is known when it is built lays its text out once, at its bubble's width; it
// shows exactly what a row built without knowing its width shows once laid out (the same bubble,
// lines and pixels) for short and wrapping texts, paragraphs, links, emoji and automatic replies
// on either side. A row built narrow and then widened grows as one built at the wider width.
TEST(ChatRules, ARowBuiltAtItsWidthShowsWhatARowLaidOutLaterShows) {
    MessageChatController controller(QStringLiteral("10002"));
    const struct {
        const char* type;
        QString content;
        bool mine;
    } messages[] = {
        {"txt", QStringLiteral("好"), false},
        {"txt", QStringLiteral("好"), true},
        {"txt", QStringLiteral("草稿收到了，整体很喜欢！头发颜色能再偏暖一点吗 42"), false},
        {"txt", QStringLiteral("草稿收到了，整体很喜欢！头发颜色能再偏暖一点吗 42"), true},
        {"txt", QStringLiteral("word ").repeated(30), false},
        {"txt", QStringLiteral("第一行\n第二行稍微长一点，长到在窄一些的气泡里会折行的程度\n\n第四行"), true},
        {"txt",
         QStringLiteral("看看 https://kavri.example.com/post/1024?from=chat 很好看 [微笑] 还有 [nope]"),
         false},
        {"txt", QStringLiteral("averyveryveryverylongwordthatmustwrapsomewhereinthebubble"), true},
        {"autoreply", QStringLiteral("稍等，我看看排期，晚些时候回复你"), false},
        {"autoreply", QStringLiteral("我现在不在"), true},
    };
    QList<MessageChatEntity> logs;
    for (const auto& m : messages) {
        MessageChatEntity e = chatMessage(QString::fromLatin1(m.type), m.content);
        e.eId = QString::number(900 + logs.size());
        e.mbr_id = m.mine ? QStringLiteral("10001") : QStringLiteral("10002");
        e.to = m.mine ? QStringLiteral("10002") : QStringLiteral("10001");
        e.dayTime = QStringLiteral("2026-12-15 10:00");
        e.AccTime = QStringLiteral("2026-12-15 10:12:00");
        e.vdate = QStringLiteral("10:12");
        logs.append(e);
    }
    controller.mergeChatsByDayTime(logs);
    ASSERT_EQ(controller.dayGroups().size(), 1);
    const int count = int(controller.dayGroups().first().chatLogs->size());
    ASSERT_EQ(count, int(logs.size()));
    ChatItemContext unknown;
    unknown.controller = &controller;
    unknown.ownUid = QStringLiteral("10001");
    const auto laidOut = [](QWidget* row, int width) {
        row->resize(width, 10);
        row->resize(width, row->heightForWidth(width));
        row->layout()->activate();
        QImage image(row->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        row->render(&image);
        return image;
    };
    for (const int width : {405, 330, 260}) {
        ChatItemContext known = unknown;
        known.rowWidth = width;
        for (int i = 0; i < count; ++i) {
            std::unique_ptr<QWidget> later(buildChatItem(unknown, 0, i));
            std::unique_ptr<QWidget> atOnce(buildChatItem(known, 0, i));
            const QImage a = laidOut(atOnce.get(), width);
            const QImage b = laidOut(later.get(), width);
            EXPECT_EQ(a.size(), b.size()) << i << " at " << width;
            EXPECT_EQ(a, b) << i << " at " << width;
            // The window widens: the row built narrow shows what a row built wide shows.
            if (width == 260) {
                std::unique_ptr<QWidget> wide(buildChatItem(unknown, 0, i));
                EXPECT_EQ(laidOut(atOnce.get(), 405), laidOut(wide.get(), 405)) << i << " widened";
            }
        }
    }
}

// The tools button keeps its drawn icon between frames of its turn, and draws it again for a
// new theme's colour.
TEST(ChatRules, TheToolsButtonDrawsItsIconAgainForANewTheme) {
    switchTheme(ThemeMode::light);
    ChatToolsButton kept;
    kept.resize(36, 36);
    const QImage light = kept.grab().toImage();
    switchTheme(ThemeMode::dark);
    ChatToolsButton fresh;
    fresh.resize(36, 36);
    EXPECT_EQ(kept.grab().toImage(), fresh.grab().toImage());
    EXPECT_NE(kept.grab().toImage(), light);
    switchTheme(ThemeMode::light);
}

TEST(ChatRules, ColoursQuotesAndTheViewerOrder) {
    EXPECT_EQ(rules::hexColor("#ff0000")->rgba(), 0xFFFF0000u);
    EXPECT_EQ(rules::hexColor("00FF00")->rgba(), 0xFF00FF00u);
    EXPECT_EQ(rules::hexColor("800000FF")->rgba(), 0x800000FFu);
    EXPECT_FALSE(rules::hexColor(""));
    EXPECT_FALSE(rules::hexColor("zzzzzz"));
    Cites c;
    c.firstName = QStringLiteral("阿澈");
    c.type = QStringLiteral("image");
    EXPECT_EQ(rules::quotePreview(c), "阿澈:[图片]");
    c.type = QStringLiteral("txt");
    c.content = QStringLiteral("你好");
    EXPECT_EQ(rules::quotePreview(c), "阿澈:你好");
    // C is the newest: tapping B opens on B with A, B, C in order.
    const ViewerPages v = viewerPagesFor({"C", "B", "A"}, {}, 1);
    EXPECT_EQ(v.shown, QStringList({"A", "B", "C"}));
    EXPECT_EQ(v.start, 1);
    EXPECT_EQ(viewerPagesFor({"C", "B", "A"}, {}, 0).start, 2);
}

TEST(ConversationRules, NamesBadgesAndListEvents) {
    // Twelve UTF-16 units at most, cut where a character ends: never half of a pair of units or a
    // joined emoji.
    const QString family = QString::fromUtf8("👩\u200d👩\u200d👧");
    const QString englandFlag =
        QString::fromUtf8("🏴\U000E0067\U000E0062\U000E0065\U000E006E\U000E0067\U000E007F");
    const struct {
        QString name;
        QString shown;
    } names[] = {
        {"一二三四五六七八九十一二", "一二三四五六七八九十一二"},
        {"一二三四五六七八九十一二三", "一二三四五六七八九十一二…"},
        {"一二三四五六七八九十一" + QString::fromUtf8("😀"), "一二三四五六七八九十一…"},
        {"ab" + family + family, "ab" + family + "…"},
        {"一二三四五" + QString::fromUtf8("🇨🇳🇨🇳"), "一二三四五" + QString::fromUtf8("🇨🇳") + "…"},
        {"一二三四五六七八九十" + QString::fromUtf8("👍🏽"), "一二三四五六七八九十…"},
        {englandFlag, englandFlag},
        {englandFlag + "a", englandFlag + "…"},
    };
    for (const auto& n : names)
        EXPECT_EQ(rules::listName(n.name), n.shown) << n.name.toStdString();
    EXPECT_EQ(rules::badgeShape("9"), rules::BadgeShape::circle);
    EXPECT_EQ(rules::badgeShape("10"), rules::BadgeShape::capsule);
    EXPECT_EQ(rules::badgeShape("0"), rules::BadgeShape::none);
    EXPECT_EQ(rules::badgeShape(""), rules::BadgeShape::none);
    EXPECT_EQ(rules::badgeShape("x"), rules::BadgeShape::none);
    EXPECT_EQ(rules::banLabel("6"), "一级封禁");
    EXPECT_EQ(rules::banLabel("4"), "三级封禁");
    EXPECT_EQ(rules::banLabel("1"), "");

    QList<MessageListModel> rows(3);
    rows[0].mbr_id = QStringLiteral("7");
    rows[1].mbr_id = QStringLiteral("8");
    rows[2].mbr_id = QStringLiteral("8");
    using E = rules::ListEventEffect;
    EXPECT_EQ(rules::listEventEffect(rows, "", "1").kind, E::none);
    EXPECT_EQ(rules::listEventEffect(rows, "1", "1").kind, E::reload);
    EXPECT_EQ(rules::listEventEffect(rows, "9", "1").kind, E::reload) << "a partner the list has no row for";
    const E first = rules::listEventEffect(rows, "8", "1");
    EXPECT_EQ(first.kind, E::row);
    EXPECT_EQ(first.index, 1);
    rows[1].unread = QStringLiteral("5");
    rules::applyListEvent(rows[1], "新消息");
    EXPECT_EQ(rows[1].content, "新消息");
    EXPECT_EQ(rows[1].unread, "5");
    rules::applyListEvent(rows[1], "");
    EXPECT_EQ(rows[1].unread, "0");
    // A newer message moves the row's time with its preview; marking it read keeps the time.
    rows[1].vdate = QStringLiteral("12-14 09:00");
    rules::applyListEvent(rows[1], "更新的", "12-15 23:02");
    EXPECT_EQ(rows[1].content, "更新的");
    EXPECT_EQ(rows[1].vdate, "12-15 23:02");
    rules::applyListEvent(rows[1], "", "12-16 08:00");
    EXPECT_EQ(rows[1].vdate, "12-15 23:02");
}

// ---- the pages against the local service -------------------------------------------------------

class ChatPages : public ChatServiceFixture {
protected:
    void SetUp() override {
        ChatServiceFixture::SetUp();
        if (HasFatalFailure())
            return;
        ZorvConfig::setPassNewer(QStringLiteral("1"));
        AppImageCacheManager::shutdown();
        WebSocketUtils::instance().resetForTests();
    }
    void TearDown() override {
        page.reset();
        di().remove<MessageChatController>(MessageChatController::tagFor(QStringLiteral("10002")));
        di().remove<MessageIndexController>();
        WebSocketUtils::instance().closeSocket();
        WebSocketUtils::instance().resetForTests();
        AppImageCacheManager::shutdown();
        ChatServiceFixture::TearDown();
    }
    // The partner record the next MEANDPART answers: the demo partner, bound by WeChat, with
    // the values given over it; the controller reads it again.
    void answerPartnerRecord(MessageChatController* c, const QVariantMap& values) {
        QVariantMap data{{"MemberId", "10002"},   {"FirstName", "林间画师"},     {"Face", "demo/avatar.png"},
                         {"ClientId", "c-10002"}, {"MeFace", "avatar/1000.png"}, {"IsShowOnline", "1"},
                         {"MeIsBindWx", "1"},     {"MeIsPassNewer", "1"}};
        for (auto it = values.begin(); it != values.end(); ++it)
            data.insert(it.key(), it.value());
        service.answerOnce("MEANDPART", data);
        await(c->pullMeAndPartData());
    }
    // `count` messages of the chat with 10002 from `firstEid` on, every other one the account's own.
    void storeChat(qint64 firstEid, int count, const QString& text = QStringLiteral("第%1条")) {
        QList<MessageChatEntity> stored;
        for (int i = 0; i < count; ++i)
            stored << msg(firstEid + i, QStringLiteral("10002"), text.arg(i), i % 2 == 0);
        await(store()->saveMessages(stored, false));
    }
    // The route of the chat with `uid`, its controller bound as opening the route binds it.
    static RouteInfo boundChatRoute(const QString& uid = QStringLiteral("10002")) {
        RouteInfo info;
        info.name = QStringLiteral("/message/chat");
        info.parameters.insert(QStringLiteral("uid"), uid);
        PageRegistry::instance().binding(BindingName::MessageChatBinding)(info);
        return info;
    }
    MessageChatPage* openChat() {
        const RouteInfo info = boundChatRoute();
        QWidget* w = PageRegistry::instance().page(PageName::MessageChatPage)(info);
        page.reset(w);
        auto* chat = qobject_cast<MessageChatPage*>(w);
        chat->resize(420, 760);
        chat->show();
        MessageChatController* c = chat->controller();
        EXPECT_TRUE(
            waitUntil([c] { return !c->isSyncing() && !c->dayGroups().isEmpty() && c->meAndPart(); }, 10000));
        EXPECT_TRUE(waitUntil([] { return WebSocketUtils::instance().isConnected(); }, 10000));
        // The tests send and expect the message back over the push: the service routes it once
        // the connection has named its user.
        EXPECT_TRUE(waitUntil([this] { return service.pushBound(QStringLiteral("10001")); }, 10000));
        EXPECT_TRUE(waitUntil([chat] { return picturesSettled(chat); }, 10000));
        return chat;
    }
    QWidget* findRow(MessageChatPage* chat, const QString& eid) {
        for (QWidget* w : chat->list()->viewport()->findChildren<QWidget*>())
            if (w->isVisible() && w->property("messageId").toString() == eid)
                return w;
        return nullptr;
    }
    void shot(QWidget* w, const char* name) {
        EXPECT_TRUE(waitUntil([w] { return picturesSettled(w); }, 10000));
        EXPECT_TRUE(w->grab().save(QStringLiteral(KAVRI_TEST_OUTPUT_DIR "/") + QString::fromLatin1(name)));
    }
    static void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); }

    std::unique_ptr<QWidget> page;
};

TEST_F(ChatPages, ATextSentFromThePageComesBackOverThePushAndIsRecalledFromItsMenu) {
    MessageChatPage* chat = openChat();
    MessageChatController* c = chat->controller();
    EXPECT_EQ(chat->titleLabel()->text(), "林间画师");
    // The list starts at the newest message and builds only what is on screen.
    EXPECT_TRUE(chat->list()->atEnd());
    EXPECT_LT(chat->list()->createdRowCount(), 40);
    shot(chat, "chat_page.png");

    chat->inputBar()->field()->setText(QStringLiteral("这张稿子定了"));
    click(chat->inputBar()->sendButton());
    EXPECT_TRUE(chat->inputBar()->field()->text().isEmpty());
    QString eid;
    ASSERT_TRUE(waitUntil(
        [&] {
            const auto& g = c->dayGroups().first();
            if (g.chatLogs && !g.chatLogs->isEmpty() && g.chatLogs->first().content == "这张稿子定了")
                eid = *g.chatLogs->first().eId;
            return !eid.isEmpty();
        },
        10000));
    ASSERT_TRUE(waitUntil([&] { return findRow(chat, eid) != nullptr; }, 5000));
    QWidget* row = findRow(chat, eid);
    auto* bubble = row->findChild<ChatTapBox*>(QStringLiteral("chatBubble"));
    ASSERT_TRUE(bubble);
    const MessageChatEntity sent = c->dayGroups().first().chatLogs->first();
    // The menu closes (and goes) when an entry is taken.
    QPointer<QWidget> menu(chat->showMessageMenu(sent, *c->dayGroups().first().dayTime, true, nullptr));
    QStringList labels;
    ChatTapBox* recall = nullptr;
    for (auto* e : menu->findChildren<ChatTapBox*>(QStringLiteral("chatMenuEntry"))) {
        labels << e->property("label").toString();
        if (e->property("label") == "撤回")
            recall = e;
    }
    EXPECT_EQ(labels, QStringList({"复制", "撤回", "引用"}));
    ASSERT_TRUE(recall);
    recall->onTap();
    ASSERT_TRUE(waitUntil([&] { return c->dayGroups().first().chatLogs->first().IsUndo == "1"; }, 10000));
    ASSERT_TRUE(waitUntil(
        [&] {
            QWidget* r = findRow(chat, eid);
            return r && r->objectName() == "chatRecalledLine";
        },
        5000));
    EXPECT_EQ(service.requestsFor("UNDOCHAT").size(), 1);
}

// In the field, Enter sends what was typed (once) and Shift+Enter breaks the line.
TEST_F(ChatPages, EnterSendsAndShiftEnterBreaksTheLine) {
    MessageChatPage* chat = openChat();
    RichInput* field = chat->inputBar()->field();
    field->setFocus();
    field->insertText(QStringLiteral("第一行")); // QTest types ASCII only
    QTest::keyClick(field, Qt::Key_Return, Qt::ShiftModifier);
    field->insertText(QStringLiteral("第二行"));
    EXPECT_EQ(field->text(), QStringLiteral("第一行\n第二行"));
    EXPECT_TRUE(service.requestsFor("SENDMSG").isEmpty());
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_TRUE(field->text().isEmpty());
    ASSERT_TRUE(waitUntil([&] { return service.requestsFor("SENDMSG").size() == 1; }, 10000));
    const QVariantMap sent = service.requestsFor("SENDMSG").first().toMap()["envelope"].toMap();
    EXPECT_EQ(sent["Command"].toMap()["SENDMSG"].toMap()["Content"].toString(),
              QStringLiteral("第一行\n第二行"));
    // Enter in an empty field sends nothing: the next message sent is the next one heard.
    QTest::keyClick(field, Qt::Key_Return);
    field->insertText(QStringLiteral("again"));
    QTest::keyClick(field, Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return service.requestsFor("SENDMSG").size() >= 2; }, 10000));
    ASSERT_EQ(service.requestsFor("SENDMSG").size(), 2);
    EXPECT_EQ(service.requestsFor("SENDMSG")
                  .last()
                  .toMap()["envelope"]
                  .toMap()["Command"]
                  .toMap()["SENDMSG"]
                  .toMap()["Content"]
                  .toString(),
              QStringLiteral("again"));
}

// The stored page is on screen while the partner record and the emoji sets are still on their
// way; the server hears the opening in its order all the same: the record and the sets, then
// the read mark, then the sync.
TEST_F(ChatPages, TheStoredPageShowsBeforeTheNetworkAnswersAndTheServerHearsTheOpeningInOrder) {
    storeChat(700000, 25, QStringLiteral("本地第%1条"));
    // Both held until the page has been looked at: a delay could run out on a loaded machine
    // while the page is still being built.
    service.fault({{"command", "MEANDPART"}, {"hold", true}});
    service.fault({{"command", "MINEEMOJIS"}, {"hold", true}});
    // The application is in the foreground already, as when a user opens a chat: its coming
    // there runs a sync of its own.
    QWidget front;
    front.show();
    ASSERT_TRUE(waitUntil([] { return QGuiApplication::applicationState() == Qt::ApplicationActive; }));

    const RouteInfo info = boundChatRoute();
    page.reset(PageRegistry::instance().page(PageName::MessageChatPage)(info));
    auto* chat = qobject_cast<MessageChatPage*>(page.get());
    chat->resize(420, 760);
    chat->show();
    MessageChatController* c = chat->controller();
    ASSERT_TRUE(waitUntil([&] { return findRow(chat, QStringLiteral("700024")) != nullptr; }, 10000));
    EXPECT_TRUE(chat->list()->atEnd());
    EXPECT_FALSE(findRow(chat, QStringLiteral("700000"))); // the page's oldest, off screen, never built
    EXPECT_FALSE(c->meAndPart());
    EXPECT_FALSE(c->emojiSettings());
    EXPECT_TRUE(service.requestsFor("DOREADSOCKETCHAT").isEmpty());
    EXPECT_TRUE(service.requestsFor("MSGCHATSYNC").isEmpty());
    ASSERT_TRUE(waitUntil([&] {
        return !service.requestsFor("MEANDPART").isEmpty() && !service.requestsFor("MINEEMOJIS").isEmpty();
    }));
    EXPECT_EQ(service.release(), 2);

    ASSERT_TRUE(waitUntil([&] { return !service.requestsFor("MSGCHATSYNC").isEmpty(); }, 10000));
    ASSERT_TRUE(waitUntil([&] { return !c->isSyncRunning() && !c->isOpening(); }, 10000));
    EXPECT_EQ(chat->titleLabel()->text(), "林间画师");
    // The read mark and the sync go out together, both after the record and the sets.
    QStringList order;
    for (const QVariant& r : service.requests()) {
        const QString command = r.toMap().value(QStringLiteral("command")).toString();
        if (QStringList{"MEANDPART", "MINEEMOJIS", "DOREADSOCKETCHAT", "MSGCHATSYNC"}.contains(command) &&
            !order.contains(command))
            order << command;
    }
    ASSERT_EQ(order.size(), 4);
    QStringList first = order.mid(0, 2);
    first.sort();
    EXPECT_EQ(first, QStringList({"MEANDPART", "MINEEMOJIS"}));

    shot(chat, "chat_page_stored_first.png");

    // An update that changes nothing a row shows keeps the rows; a new partner face rebuilds
    // them with it.
    QWidget* row = findRow(chat, QStringLiteral("700023"));
    ASSERT_TRUE(row);
    QPointer<QWidget> kept(row);
    c->update();
    EXPECT_EQ(findRow(chat, QStringLiteral("700023")), kept.data());
    ASSERT_TRUE(c->meAndPart());
    answerPartnerRecord(c, {{"Face", "demo/new_face.png"}});
    QWidget* rebuilt = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (rebuilt = findRow(chat, QStringLiteral("700023"))) != nullptr; }));
    EXPECT_TRUE(kept.isNull());
    auto* avatar = rebuilt->findChild<ChatPicture*>(QStringLiteral("chatAvatar"));
    ASSERT_TRUE(avatar);
    EXPECT_EQ(avatar->url(), "demo/new_face.png");
}

namespace {

// Rows of the list bound now, by index, with their place in the viewport.
QMap<int, QRect> boundRows(VirtualListView* list) {
    QMap<int, QRect> out;
    for (int i = 0; i < 200; ++i)
        if (QWidget* row = list->rowAt(i))
            out.insert(i, row->geometry());
    return out;
}

// The id of the message a row shows; empty for a day label.
QString messageIdOf(QWidget* row) {
    for (QWidget* w : row ? row->findChildren<QWidget*>() : QList<QWidget*>())
        if (w->property("messageId").isValid())
            return w->property("messageId").toString();
    return {};
}

// Notes the rows bound when the list's viewport first paints message rows.
struct FirstRowsPaint final : QObject {
    VirtualListView* list;
    QMap<int, QRect> rows;
    // At that paint: the rows the list had made, and whether the page's text field and the list's
    // scroll bar were there yet.
    int made = 0;
    bool fieldMade = false;
    bool barDrawn = false;
    // And what the process had asked of the server by then: commands not answered yet, and
    // whether a push connection was being made.
    int requestsOut = -1;
    std::optional<SocketStatus> push;
    explicit FirstRowsPaint(VirtualListView* l) : list(l) { list->viewport()->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint && rows.isEmpty() && list->boundRowCount() > 0) {
            rows = boundRows(list);
            made = list->createdRowCount();
            requestsOut = RequestClient::inFlight();
            push = WebSocketUtils::instance().socketStatus();
            fieldMade = list->window()->findChild<RichInput*>() != nullptr;
            auto* bar = dynamic_cast<LateScrollBar*>(list->verticalScrollBar());
            barDrawn = !bar || bar->drawn();
        }
        return false;
    }
};

} // namespace

// Opened for the first time and again, its page closed and its controller kept as the desktop keeps
// the last chats': then its rows are there before the page shows, and still only those in view
// are built for the first frame.
TEST_F(ChatPages, TheFirstFrameWaitsOnlyForTheRowsInViewAndTheRowsAboveFollowWithoutMovingThem) {
    storeChat(710000, 20);
    for (const bool again : {false, true}) {
        SCOPED_TRACE(again ? "opened again" : "opened first");
        const RouteInfo info = boundChatRoute();
        page.reset(PageRegistry::instance().page(PageName::MessageChatPage)(info));
        auto* chat = qobject_cast<MessageChatPage*>(page.get());
        VirtualListView* list = chat->list();
        ASSERT_EQ(again, list->itemCount() > 0);
        FirstRowsPaint first(list);
        chat->resize(420, 760);
        chat->show();
        ASSERT_TRUE(waitUntil([&] { return !first.rows.isEmpty(); }, 10000));

        // That frame shows the newest message at the end, and every row it had built is in view.
        const QRect view = list->viewport()->rect();
        const int newest = first.rows.lastKey();
        EXPECT_EQ(messageIdOf(list->rowAt(newest)), "710019");
        for (auto it = first.rows.cbegin(); it != first.rows.cend(); ++it)
            EXPECT_TRUE(it.value().intersects(view))
                << "row " << it.key() << " built off screen at " << it.value().y();
        // And they fill it: the page holds more rows than fit, the topmost reaches above the view.
        EXPECT_GT(first.rows.firstKey(), 0);
        EXPECT_LE(first.rows.first().top(), view.top());
        // No row was made for it beyond those: the spares a list builds on idle turns come after it.
        EXPECT_EQ(first.made, first.rows.size());
        // Nor did the scroll bar draw for it, also when the page painted before its stored page.
        EXPECT_FALSE(first.barDrawn);

        // Then the rows above the view are built too, and what the first frame showed stays where it was.
        ASSERT_TRUE(waitUntil([&] { return list->boundRowCount() > first.rows.size(); }, 10000));
        const QMap<int, QRect> later = boundRows(list);
        EXPECT_LT(later.firstKey(), first.rows.firstKey());
        EXPECT_LT(later.first().bottom(), 0);
        for (auto it = first.rows.cbegin(); it != first.rows.cend(); ++it)
            EXPECT_EQ(later.value(it.key()), it.value()) << "row " << it.key();
        EXPECT_TRUE(list->atEnd());
        ASSERT_TRUE(
            waitUntil([&] { return list->spareRowCount(0) > 0 && list->spareRowCount(1) > 0; }, 10000));
        MessageChatController* c = chat->controller();
        ASSERT_TRUE(waitUntil([c] { return !c->isOpening() && !c->isSyncRunning(); }, 10000));
        auto* scrollBar = dynamic_cast<LateScrollBar*>(list->verticalScrollBar());
        ASSERT_TRUE(waitUntil([&] { return scrollBar && scrollBar->drawn(); }, 10000));
    }
}

// The frame that first shows a chat's stored page waits for nothing the opening asks of the
// server: no command is out and, with the push connection down, none is being made yet. They all
// follow that frame, and a page that goes before it painted lets them go on as well.
TEST_F(ChatPages, TheFirstFrameOfTheStoredPageWaitsForNoRequestNorThePushConnection) {
    storeChat(715000, 20);
    for (const bool shown : {true, false}) {
        SCOPED_TRACE(shown ? "shown" : "gone before it painted");
        WebSocketUtils::instance().resetForTests();
        ASSERT_EQ(RequestClient::inFlight(), 0);
        const qsizetype partnerAsked = service.requestsFor("MEANDPART").size();
        const RouteInfo info = boundChatRoute();
        page.reset(PageRegistry::instance().page(PageName::MessageChatPage)(info));
        auto* chat = qobject_cast<MessageChatPage*>(page.get());
        QPointer<MessageChatController> c = chat->controller();
        if (shown) {
            FirstRowsPaint first(chat->list());
            chat->resize(420, 760);
            chat->show();
            ASSERT_TRUE(waitUntil([&] { return !first.rows.isEmpty(); }, 10000));
            EXPECT_EQ(first.requestsOut, 0);
            EXPECT_FALSE(first.push.has_value()) << socketStatusText(*first.push).toStdString();
        } else {
            ASSERT_TRUE(waitUntil([&] { return c->storedPageRead(); }, 10000));
            page.reset();
        }
        ASSERT_TRUE(waitUntil([&] { return service.requestsFor("MEANDPART").size() > partnerAsked; }, 10000));
        ASSERT_TRUE(waitUntil([&] { return WebSocketUtils::instance().isConnected(); }, 10000));
        ASSERT_TRUE(waitUntil([&] { return c && !c->isOpening() && !c->isSyncRunning(); }, 10000));
        EXPECT_TRUE(c->meAndPart());
        page.reset();
        di().remove<MessageChatController>(MessageChatController::tagFor(QStringLiteral("10002")));
        WebSocketUtils::instance().closeSocket();
        ASSERT_TRUE(waitUntil([] { return RequestClient::inFlight() == 0; }, 10000));
    }
}

// A chat page made but never painted (its window minimised or covered) holds what the opening
// asks of the server a frame's time at most: when that time has passed, the partner record, the
// read mark and the sync go out and the push connection is made, though the page has not painted.
TEST_F(ChatPages, APageMadeButNeverPaintedAsksTheServerOneFrameAfterItsStoredPage) {
    storeChat(716000, 20);
    auto* timers =
        static_cast<ManualScheduler*>(di().put<Scheduler>(std::make_unique<ManualScheduler>(), {}, true));
    const auto qtTimers = qScopeGuard([] { di().remove<Scheduler>(); });
    const RouteInfo info = boundChatRoute();
    page.reset(PageRegistry::instance().page(PageName::MessageChatPage)(info));
    auto* chat = qobject_cast<MessageChatPage*>(page.get());
    FirstRowsPaint first(chat->list());
    QPointer<MessageChatController> c = chat->controller();
    ASSERT_TRUE(waitUntil([&] { return c->storedPageRead(); }, 10000));
    // No time has passed yet: the opening holds.
    EXPECT_TRUE(waitUntil([&] { return timers->nextDelay() == kAnimationFrameMs; }, 10000));
    EXPECT_TRUE(service.requestsFor("MEANDPART").isEmpty());
    EXPECT_TRUE(service.requestsFor("DOREADSOCKETCHAT").isEmpty());
    EXPECT_TRUE(service.requestsFor("MSGCHATSYNC").isEmpty());

    timers->advance(kAnimationFrameMs);
    ASSERT_TRUE(waitUntil(
        [&] {
            return !service.requestsFor("DOREADSOCKETCHAT").isEmpty() &&
                   !service.requestsFor("MSGCHATSYNC").isEmpty();
        },
        10000));
    ASSERT_TRUE(waitUntil([&] { return c && !c->isOpening() && !c->isSyncRunning(); }, 10000));
    ASSERT_TRUE(waitUntil([] { return WebSocketUtils::instance().isConnected(); }, 10000));
    EXPECT_TRUE(c->meAndPart());
    EXPECT_FALSE(chat->isVisible());
    EXPECT_TRUE(first.rows.isEmpty());
}

// A chat opened again shows its rows in its first frame; the input's text field and the list's
// scroll bar come on the turns after it, in their places: the bar and the rows keep where they
// were, and a tap on the field's place before it came is a tap on the field.
TEST_F(ChatPages, TheFieldAndTheScrollBarComeAfterTheFirstRowsWithoutMovingAnything) {
    storeChat(720000, 20);
    RouteInfo info;
    info.name = QStringLiteral("/message/chat");
    info.parameters.insert(QStringLiteral("uid"), QStringLiteral("10002"));
    // Opened once before and closed, its controller kept as the desktop keeps the last chats':
    // its rows are there when the page is made, so its first frame is the one with rows.
    PageRegistry::instance().binding(BindingName::MessageChatBinding)(info);
    page.reset(PageRegistry::instance().page(PageName::MessageChatPage)(info));
    page->resize(420, 760);
    page->show();
    MessageChatController* kept = qobject_cast<MessageChatPage*>(page.get())->controller();
    ASSERT_TRUE(waitUntil([kept] { return !kept->isOpening() && !kept->isSyncRunning(); }, 10000));
    page.reset();
    for (const bool tapFirst : {false, true}) {
        SCOPED_TRACE(tapFirst ? "its place tapped at once" : "left alone");
        PageRegistry::instance().binding(BindingName::MessageChatBinding)(info);
        page.reset(PageRegistry::instance().page(PageName::MessageChatPage)(info));
        auto* chat = qobject_cast<MessageChatPage*>(page.get());
        VirtualListView* list = chat->list();
        ChatInputBar* bar = chat->inputBar();
        ASSERT_GT(list->itemCount(), 0);
        FirstRowsPaint first(list);
        chat->resize(420, 760);
        chat->show();
        ASSERT_TRUE(waitUntil([&] { return !first.rows.isEmpty(); }, 10000));
        EXPECT_FALSE(first.fieldMade);
        EXPECT_FALSE(first.barDrawn);
        QWidget* standIn = bar->findChild<QWidget*>(QStringLiteral("chatFieldStandIn"));
        ASSERT_TRUE(standIn);
        const QRect place = standIn->geometry();
        const QRect barPlace = bar->geometry();
        const QRect listPlace = list->geometry();
        if (tapFirst) {
            QTest::mouseClick(standIn, Qt::LeftButton, {}, standIn->rect().center());
            ASSERT_TRUE(bar->findChild<RichInput*>());
            EXPECT_EQ(chat->panelKind(), MessageChatPage::PanelKind::keyboard);
        }
        ASSERT_TRUE(waitUntil(
            [&] {
                auto* b = dynamic_cast<LateScrollBar*>(list->verticalScrollBar());
                return bar->findChild<RichInput*>() && b && b->drawn();
            },
            10000));
        RichInput* field = bar->findChild<RichInput*>();
        EXPECT_EQ(field, bar->field());
        EXPECT_EQ(field->objectName(), "chatField");
        EXPECT_EQ(field->placeholderText(), "发个消息聊聊吧");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(bar->findChild<QWidget*>(QStringLiteral("chatFieldStandIn")));
        chat->layout()->activate();
        QCoreApplication::processEvents();
        EXPECT_EQ(field->geometry(), place);
        EXPECT_EQ(bar->geometry(), barPlace);
        EXPECT_EQ(list->geometry(), listPlace);
        EXPECT_TRUE(list->atEnd());
        if (!tapFirst) {
            // It takes what is typed.
            QTest::keyClicks(field, "ok");
            EXPECT_EQ(field->text(), "ok");
        }
        MessageChatController* c = chat->controller();
        ASSERT_TRUE(waitUntil([c] { return !c->isOpening() && !c->isSyncRunning(); }, 10000));
        page.reset();
    }
}

namespace {

// The widgets made without a parent while it watches that are still there: each was a window of its
// own until a layout took it in.
struct ParentlessWidgets final : QObject {
    QList<QPointer<QObject>> made;
    ParentlessWidgets() { qApp->installEventFilter(this); }
    ~ParentlessWidgets() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Create && o->isWidgetType() && !o->parent())
            made << o;
        return false;
    }
    QList<QObject*> alive() const {
        QList<QObject*> out;
        for (const QPointer<QObject>& o : made)
            if (o)
                out << o.data();
        return out;
    }
};

} // namespace

// A chat opened first and again, as the desktop shows it in its window, makes its bars, its list and
// its input bar in their places as the page is made: only the page itself, made by the route, and
// the warning banner its shared builder makes have no parent.
TEST_F(ChatPages, ThePageIsMadeWithItsWidgetsInTheirPlaces) {
    storeChat(725000, 20);
    QWidget window;
    window.resize(420, 760);
    window.show();
    for (const bool again : {false, true}) {
        SCOPED_TRACE(again ? "opened again" : "opened first");
        const RouteInfo info = boundChatRoute();
        QList<QObject*> made;
        {
            ParentlessWidgets parentless;
            page.reset(PageRegistry::instance().page(PageName::MessageChatPage)(info));
            made = parentless.alive();
        }
        auto* chat = qobject_cast<MessageChatPage*>(page.get());
        VirtualListView* list = chat->list();
        ASSERT_EQ(again, list->itemCount() > 0);
        chat->setParent(&window);
        chat->resize(420, 760);
        chat->show();
        ASSERT_TRUE(waitUntil([&] { return list->boundRowCount() > 0; }, 10000));
        QWidget* banner = chat->findChild<QWidget*>(QStringLiteral("chatWarningBanner"));
        ASSERT_TRUE(banner);
        ASSERT_TRUE(made.contains(chat));
        for (QObject* o : made) {
            auto* w = static_cast<QWidget*>(o);
            EXPECT_TRUE(w == chat || w == banner || banner->isAncestorOf(w))
                << o->metaObject()->className() << " " << o->objectName().toStdString();
        }
        EXPECT_TRUE(chat->isAncestorOf(chat->inputBar()->sendButton()));
        MessageChatController* c = chat->controller();
        ASSERT_TRUE(waitUntil([c] { return !c->isOpening() && !c->isSyncRunning(); }, 10000));
        page.reset();
    }
}

// Pulled at the top, each older page comes in above the rows shown: the twenty just older than the
// oldest shown, whatever was saved meanwhile; the rows built stay those around the view.
TEST_F(ChatPages, OlderPagesAreTheTwentyJustOlderWhateverWasSavedMeanwhile) {
    storeChat(720000, 75);
    MessageChatPage* chat = openChat();
    MessageChatController* c = chat->controller();
    VirtualListView* list = chat->list();
    ASSERT_TRUE(waitUntil([c] { return !c->isOpening() && !c->isSyncRunning(); }, 10000));
    const auto shownIds = [c] {
        QStringList ids;
        for (const MessageChatModel& day : c->dayGroups())
            for (const MessageChatEntity& m : day.chatLogs.value_or(QList<MessageChatEntity>()))
                ids << ValueUtil::shownText(m.eId);
        return ids;
    };
    ASSERT_EQ(shownIds().size(), 20);
    // Newer messages saved meanwhile (another device's, before a sync shows them) move no page.
    await(store()->saveMessages({msg(730000), msg(730001)}, false));
    for (const int pages : {2, 3}) {
        SCOPED_TRACE(pages);
        list->scrollToOffset(0);
        list->setPull(48);
        Q_EMIT list->pullReleased(48);
        ASSERT_TRUE(waitUntil([&] { return shownIds().size() == 20 * pages && !c->isLoadingMore(); }, 10000));
        ASSERT_TRUE(waitUntil([&] { return list->pull() == 0; }, 10000));
        list->settle();
        // Only the rows in view and in the page's margin of 500 px around it are built.
        const QRect near = list->viewport()->rect().adjusted(0, -500, 0, 500);
        const QMap<int, QRect> bound = boundRows(list);
        for (auto it = bound.cbegin(); it != bound.cend(); ++it)
            EXPECT_TRUE(it.value().intersects(near)) << "row " << it.key() << " built at " << it.value().y();
    }
    // The pages followed one another: the sixty newest of those shown first, once each, newest first.
    QStringList expected;
    for (int i = 74; expected.size() < 60; --i)
        expected << QString::number(720000 + i);
    EXPECT_EQ(shownIds(), expected);
}

// Pulled at the top, an older page comes in above the rows shown and leaves each of them where it
// was on screen, built as it was: whether the page goes on into the oldest day shown (that day's
// label moves up above it) or brings whole days of its own.
TEST_F(ChatPages, AnOlderPageLeavesTheRowsShownWhereTheyWereAndAsTheyWereBuilt) {
    struct Case {
        const char* name;
        const char* partner;
        int perDay; // messages a day
    };
    const Case cases[] = {{"the page goes on into the oldest day shown", "10002", 1000},
                          {"the page brings days of its own", "10003", 20}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const QString partner = QString::fromLatin1(k.partner);
        QList<MessageChatEntity> stored;
        for (int i = 0; i < 60; ++i) {
            MessageChatEntity m = msg(740000 + i, partner, QStringLiteral("第%1条").arg(i), i % 2 == 0);
            m.dayTime = QStringLiteral("2026-12-%1 10:00").arg(10 + i / k.perDay);
            stored << m;
        }
        await(store()->saveMessages(stored, false));
        const RouteInfo info = boundChatRoute(partner);
        page.reset(PageRegistry::instance().page(PageName::MessageChatPage)(info));
        auto* chat = qobject_cast<MessageChatPage*>(page.get());
        chat->resize(420, 760);
        chat->show();
        MessageChatController* c = chat->controller();
        VirtualListView* list = chat->list();
        ASSERT_TRUE(waitUntil(
            [c] { return !c->isOpening() && !c->isSyncRunning() && !c->dayGroups().isEmpty(); }, 10000));
        list->scrollToOffset(0);
        list->settle();

        // The message rows in view at the top of the first page: what shows each, and where.
        struct Shown {
            QWidget* content;
            QRect place;
        };
        QHash<QString, Shown> before;
        const QRect view = list->viewport()->rect();
        const auto contentOf = [](QWidget* row) {
            return row->findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        };
        const QMap<int, QRect> bound = boundRows(list);
        for (auto it = bound.cbegin(); it != bound.cend(); ++it) {
            QWidget* row = list->rowAt(it.key());
            const QString id = messageIdOf(row);
            if (!id.isEmpty() && it.value().intersects(view))
                before.insert(id, {contentOf(row), it.value()});
        }
        ASSERT_GE(before.size(), 3);

        list->setPull(48);
        Q_EMIT list->pullReleased(48);
        ASSERT_TRUE(waitUntil([&] { return c->messageIds().size() == 40 && !c->isLoadingMore(); }, 10000));
        ASSERT_TRUE(waitUntil([&] { return list->pull() == 0; }, 10000));
        list->settle();
        EXPECT_GT(list->scrollOffset(), 0) << "the page came in above the view";
        int found = 0;
        for (int i = 0; i < list->itemCount(); ++i) {
            QWidget* row = list->rowAt(i);
            const auto was = before.constFind(messageIdOf(row));
            if (!row || was == before.cend())
                continue;
            ++found;
            // Within the pixel that rounding the scroll position to whole pixels may take.
            EXPECT_LE(std::abs(row->geometry().top() - was->place.top()), 1)
                << "message " << qPrintable(was.key()) << " moved from " << was->place.top() << " to "
                << row->geometry().top();
            EXPECT_EQ(row->geometry().size(), was->place.size());
            EXPECT_EQ(contentOf(row), was->content)
                << "message " << qPrintable(was.key()) << " was built again";
        }
        EXPECT_EQ(found, before.size());
        page.reset();
    }
}

TEST_F(ChatPages, TheGateToolsPanelQuoteAndEmojiInsertion) {
    MessageChatPage* chat = openChat();
    MessageChatController* c = chat->controller();
    answerPartnerRecord(c, {{"MeIsPassNewer", "0"}});
    click(chat->inputBar()->toolsButton());
    EXPECT_FALSE(chat->bottomPanel()->isVisible());
    // The quiz's dialog covers the input bar: it goes before the bar is used again.
    qDeleteAll(chat->window()->findChildren<WindowLayer*>(QString(), Qt::FindDirectChildrenOnly));
    answerPartnerRecord(c, {});
    click(chat->inputBar()->toolsButton());
    EXPECT_TRUE(chat->bottomPanel()->isVisible());
    EXPECT_EQ(c->keyboardType(), ChatPanelType::tool);
    click(chat->inputBar()->toolsButton());
    EXPECT_FALSE(chat->bottomPanel()->isVisible());
    EXPECT_EQ(c->keyboardType(), ChatPanelType::none);
    // No binding: the dialog and no tool panel.
    answerPartnerRecord(c, {{"MeIsBindWx", "0"}});
    click(chat->inputBar()->toolsButton());
    EXPECT_FALSE(chat->bottomPanel()->isVisible());
    EXPECT_TRUE(waitUntil([&] { return chat->window()->findChild<QWidget*>("secureBindingDialog"); }));
    shot(chat, "chat_secure_binding.png");
    qDeleteAll(chat->window()->findChildren<WindowLayer*>(QString(), Qt::FindDirectChildrenOnly));
    answerPartnerRecord(c, {});

    Cites quote;
    quote.firstName = QStringLiteral("林间画师");
    quote.type = QStringLiteral("image");
    c->setCites(quote);
    EXPECT_EQ(chat->inputBar()->quoteText(), "林间画师:[图片]");

    chat->tapEmojiToggle();
    EXPECT_EQ(c->keyboardType(), ChatPanelType::emoji);
    EXPECT_TRUE(chat->bottomPanel()->isVisible());
    RichInput* field = chat->inputBar()->field();
    field->setText(QStringLiteral("ab"));
    QTextCursor cur = field->textCursor();
    cur.setPosition(1);
    field->setTextCursor(cur);
    chat->inputBar()->insertAtCaret(QStringLiteral(":cat:"));
    EXPECT_EQ(field->text(), "a:cat:b");
    EXPECT_EQ(field->caretPosition(), 6);
    shot(chat, "chat_page_emoji_panel.png");
    chat->tapEmojiToggle();
    EXPECT_EQ(c->keyboardType(), ChatPanelType::keyboard);
    // The 301st character is not taken.
    field->setText(QString(300, QLatin1Char('x')));
    field->insertText(QStringLiteral("y"));
    EXPECT_EQ(field->text().size(), 300);
}

// The controller stays when the page goes (the shell keeps the last chats): a chat left with a
// panel open shows that panel on return, and the first tap of its button closes it.
TEST_F(ChatPages, APanelLeftOpenShowsAgainWhenTheChatIsOpenedAgain) {
    MessageChatPage* chat = openChat();
    MessageChatController* c = chat->controller();
    answerPartnerRecord(c, {});
    struct Case {
        const char* name;
        std::function<QWidget*(MessageChatPage*)> button;
        ChatPanelType open;
        ChatPanelType afterTap;
    };
    const Case cases[] = {
        {"emoji", [](MessageChatPage* p) { return p->inputBar()->emojiToggle(); }, ChatPanelType::emoji,
         ChatPanelType::keyboard},
        {"tool", [](MessageChatPage* p) { return p->inputBar()->toolsButton(); }, ChatPanelType::tool,
         ChatPanelType::none},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        click(k.button(chat));
        ASSERT_EQ(c->keyboardType(), k.open);
        ASSERT_TRUE(chat->bottomPanel()->isVisible());

        RouteInfo info;
        info.name = QStringLiteral("/message/chat");
        info.parameters.insert(QStringLiteral("uid"), QStringLiteral("10002"));
        page.reset();
        page.reset(PageRegistry::instance().page(PageName::MessageChatPage)(info));
        chat = qobject_cast<MessageChatPage*>(page.get());
        ASSERT_NE(chat, nullptr);
        chat->resize(420, 760);
        chat->show();
        QCoreApplication::processEvents();
        ASSERT_EQ(chat->controller(), c) << "the chat's controller was not kept";
        EXPECT_TRUE(chat->bottomPanel()->isVisible()) << "the bar says open, no panel shows";
        click(k.button(chat));
        EXPECT_EQ(c->keyboardType(), k.afterTap);
        EXPECT_FALSE(chat->bottomPanel()->isVisible());
    }
}

TEST_F(ChatPages, EveryMessageKindAndBusinessCardIsDrawn) {
    MessageChatPage* chat = openChat();
    MessageChatController* c = chat->controller();
    const QString day = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    qint64 eid = 900000;
    // A group of today, newest message first, as the newest group.
    MessageChatModel today;
    today.dayTime = day;
    today.chatLogs = QList<MessageChatEntity>();
    const auto add = [&](MessageChatEntity m, bool mine) {
        m.eId = QString::number(++eid);
        m.mbr_id = mine ? QStringLiteral("10001") : QStringLiteral("10002");
        m.mbr_FirstName = mine ? QStringLiteral("墨舟演示") : QStringLiteral("林间画师");
        m.dayTime = day;
        m.ConversationId = QStringLiteral("10001_10002");
        if (!m.IsUndo)
            m.IsUndo = QStringLiteral("0");
        today.chatLogs->prepend(m);
    };
    PlanInfo plan;
    plan.id = QStringLiteral("77");
    plan.Title = QStringLiteral("冬日头像企划");
    plan.Amount = QStringLiteral("188");
    plan.Banner = QStringLiteral("demo/banner.jpg");
    plan.PreEndTimeTitle = QStringLiteral("12-30");
    MessageChatEntity quoted = chatMessage("txt", "引用一下这条");
    Cites cite;
    cite.firstName = QStringLiteral("林间画师");
    cite.type = QStringLiteral("txt");
    cite.content = QStringLiteral("草稿收到了");
    quoted.cites = QList<Cites>{cite};
    add(quoted, true);
    MessageChatEntity fraud = chatMessage("txt", "加我私下交易吧");
    fraud.to_ulook = true;
    add(fraud, false);
    add(chatMessage("autoreply", "我现在不在"), false);
    add(chatMessage("autoreply", "稍后回复"), true);
    MessageChatEntity order = chatMessage("order", "订单已付款，请尽快发货");
    order.title = QStringLiteral("订单通知");
    order.extendId = QStringLiteral("5001");
    order.extendFrom = QStringLiteral("buyer");
    add(order, false);
    MessageChatEntity postponed = chatMessage("postponed", "申请延长发货 3 天");
    postponed.title = QStringLiteral("延长发货");
    postponed.extendId = QStringLiteral("5001");
    postponed.extendFrom = QStringLiteral("seller");
    add(postponed, false);
    MessageChatEntity refund = chatMessage("refundnotice");
    refund.extendId = QStringLiteral("5001");
    add(refund, false);
    MessageChatEntity start = chatMessage("mbPlanFirst", "企划订单已创建");
    start.title = QStringLiteral("企划开始");
    start.planInfo = QList<PlanInfo>{plan};
    add(start, false);
    MessageChatEntity progress = chatMessage("mbPlan", "草稿已提交");
    progress.title = QStringLiteral("企划进度");
    progress.planInfo = QList<PlanInfo>{plan};
    add(progress, false);
    MessageChatEntity manuscript = chatMessage("mbPlan", "当前节点：线稿");
    manuscript.title = QStringLiteral("稿件");
    manuscript.planInfo = QList<PlanInfo>{plan};
    add(manuscript, true);
    MessageChatEntity invite = chatMessage("chatPlan");
    invite.planInfo = QList<PlanInfo>{plan};
    add(invite, true);
    add(chatMessage("character", "角色已删除"), false);
    MessageChatEntity notice = chatMessage("shipNotice", "卖家已发货");
    notice.title = QStringLiteral("发货通知");
    notice.extendId = QStringLiteral("5001");
    add(notice, false);
    MessageChatEntity undone = chatMessage("txt", "x");
    undone.IsUndo = QStringLiteral("1");
    add(undone, false);
    c->mergeChatsByDayTime(*today.chatLogs);
    c->update();
    chat->resize(420, 2600);
    chat->list()->settle();
    chat->list()->scrollToOffset(chat->list()->contentExtent());
    chat->list()->settle();

    QStringList names;
    for (QWidget* w : chat->list()->viewport()->findChildren<QWidget*>())
        if (w->isVisible())
            names << w->objectName();
    for (const char* name : {"chatOrderCard", "chatPostponedCard", "chatRefundCard", "chatPlanStartCard",
                             "chatPlanCard", "chatPlanManuscriptCard", "chatPlanInviteCard", "chatNoticeCard",
                             "chatQuote", "chatFraudWarning", "chatAutoReply", "chatRecalledLine"})
        EXPECT_TRUE(names.contains(QString::fromLatin1(name))) << name;
    // The fraud warning only under the partner's bubble.
    EXPECT_EQ(names.count("chatFraudWarning"), 1);
    auto* orderCard = chat->list()->viewport()->findChild<ChatTapBox*>(QStringLiteral("chatOrderCard"));
    EXPECT_EQ(orderCard->property("route").toString(), "/mine/orders/ship?id=5001");
    auto* postponedCard =
        chat->list()->viewport()->findChild<ChatTapBox*>(QStringLiteral("chatPostponedCard"));
    EXPECT_EQ(postponedCard->property("route").toString(),
              "/mine/orders/extend_shipment?id=5001&isBuy=1&isEdit=0&isApplicant=0");
    shot(chat, "chat_every_kind.png");
}

// A theme switch while the list is open reaches its header at once: the page and its title take
// the new mode's colours, as a list opened after the switch has them.
TEST_F(ChatPages, TheConversationListHeaderFollowsAThemeSwitch) {
    switchTheme(ThemeMode::light);
    PageRegistry::instance().binding(BindingName::MessageIndexBinding)(RouteInfo{});
    page.reset(PageRegistry::instance().page(PageName::MessageIndexPage)(RouteInfo{}));
    page->resize(360, 760);
    page->show();
    QCoreApplication::processEvents();
    const auto titleColour = [&] {
        for (QLabel* l : page->findChildren<QLabel*>())
            if (l->text() == "消息")
                return l->palette().color(QPalette::WindowText);
        return QColor();
    };
    const QColor lightPage = page->palette().color(QPalette::Window);
    const QColor lightTitle = titleColour();
    switchTheme(ThemeMode::dark);
    QCoreApplication::processEvents();
    const QColor darkPage = page->palette().color(QPalette::Window);
    const QColor darkTitle = titleColour();
    EXPECT_NE(darkPage, lightPage);
    EXPECT_NE(darkTitle, lightTitle);
    EXPECT_LT(darkPage.lightness(), darkTitle.lightness()) << "light text on a dark header";
    std::unique_ptr<QWidget> fresh(PageRegistry::instance().page(PageName::MessageIndexPage)(RouteInfo{}));
    EXPECT_EQ(fresh->palette().color(QPalette::Window), darkPage);
    fresh.reset();
    switchTheme(ThemeMode::light);
    QCoreApplication::processEvents();
    EXPECT_EQ(page->palette().color(QPalette::Window), lightPage);
}

TEST_F(ChatPages, TheConversationListShowsRowsBadgesAndFollowsEvents) {
    PageRegistry::instance().binding(BindingName::MessageIndexBinding)(RouteInfo{});
    page.reset(PageRegistry::instance().page(PageName::MessageIndexPage)(RouteInfo{}));
    page->resize(360, 760);
    page->show();
    auto* c = di().find<MessageIndexController>();
    ASSERT_TRUE(waitUntil([c] { return c->pagingState().dataList.size() >= 10 && c->messageNew(); }, 10000));
    const auto& rows = c->pagingState().dataList;
    EXPECT_EQ(rows.first().mbr_id, "10004"); // pinned first
    int at = -1;
    for (int i = 0; i < rows.size(); ++i)
        if (rows[i].mbr_id == "10002")
            at = i;
    ASSERT_GE(at, 0);
    EXPECT_EQ(rows[at].unread, "3");
    EventBusUtils::instance().emit(EventbusEntity::of(EventKind::messageListRefresh, "1", ""));
    EXPECT_EQ(rows[at].unread, "3");
    EventBusUtils::instance().emit(EventbusEntity::of(EventKind::messageListRefresh, "新的一条", "10002"));
    EXPECT_TRUE(waitUntil([&] { return rows[at].content == "新的一条"; }));
    EXPECT_EQ(rows[at].unread, "3");
    EventBusUtils::instance().emit(EventbusEntity::of(EventKind::messageListRefresh, "", "10002"));
    EXPECT_TRUE(waitUntil([&] { return rows[at].unread == "0"; }));
    shot(page.get(), "message_index.png");

    // Pinning reloads from page 1 with the row on top.
    ASSERT_TRUE(await(c->topMsgList(QStringLiteral("10003"), QStringLiteral("1"))));
    ASSERT_TRUE(waitUntil([c] { return !c->pagingState().dataList.isEmpty(); }));
    EXPECT_EQ(c->pagingState().dataList.size(), 10);
    bool pinned = false;
    for (const auto& r : c->pagingState().dataList)
        if (r.mbr_id == "10003")
            pinned = r.IsTop == "1";
    EXPECT_TRUE(pinned);
    ASSERT_TRUE(await(c->doHideMsgList(QStringLiteral("10003"))));
    for (const auto& r : c->pagingState().dataList)
        EXPECT_NE(r.mbr_id, "10003");
}

} // namespace

// The partner's dress-up bubble frames their texts as a nine-slice picture, mirrored; the own
// side, without a skin, keeps the plain bubble.
TEST_F(ChatPages, ThePartnersTextBubblesWearTheirSkinAsANineSliceFrame) {
    MessageChatPage* chat = openChat();
    const auto skins = [&] {
        QList<CustomBorderImage*> shown;
        for (auto* s : chat->list()->viewport()->findChildren<CustomBorderImage*>("chatBubbleSkin"))
            if (s->isVisible())
                shown << s;
        return shown;
    };
    ASSERT_TRUE(waitUntil([&] {
        const auto shown = skins();
        return !shown.isEmpty() &&
               std::all_of(shown.begin(), shown.end(), [](auto* s) { return s->hasImage(); });
    }));
    for (CustomBorderImage* skin : skins()) {
        // Only the partner's side is skinned: its row starts with the avatar at the left.
        const QPoint at = skin->mapTo(chat, QPoint(0, 0));
        EXPECT_LT(at.x(), chat->width() / 2);
        EXPECT_GE(skin->width(), 60);
    }
    shot(chat, "chat_bubble_skin.png");
}

namespace {

// Records the pages opened with toPage (the chat's viewer) and builds none.
struct PageOpenings final : Navigation {
    bool toNamed(const QString&, const QVariantMap&, RouteResult) override { return true; }
    bool offNamed(const QString&, const QVariantMap&) override { return true; }
    bool offAllNamed(const QString&, const QVariantMap&) override { return true; }
    void back(const QVariant&) override {}
    void until(const QString&) override {}
    bool toPage(const QString& name, PageMaker, RouteResult) override {
        pages << name;
        return true;
    }
    QString currentRoute() const override { return {}; }
    QStringList stack() const override { return {}; }
    QStringList pages;
};

QWidget* shownTopLevel(const QString& name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->objectName() == name)
            return w;
    return nullptr;
}

} // namespace

TEST_F(ChatPages, AClickOnAPictureOpensTheViewerAndNoMenuAfterIt) {
    MessageChatEntity picture = msg(500400, "10002", QString(), false);
    picture.type = QStringLiteral("image");
    picture.imgUrl = QStringLiteral("demo/cover.jpg");
    picture.AccTime = QStringLiteral("2026-12-16 10:00:00");
    picture.dayTime = QStringLiteral("2026-12-16 10:00");
    await(store()->saveMessages({picture}));
    MessageChatPage* chat = openChat();
    ChatPicture* image = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        for (ChatPicture* p : chat->findChildren<ChatPicture*>("chatImage"))
            if (p->isVisible())
                image = p;
        return image != nullptr;
    }));
    QWindow* window = chat->window()->windowHandle();
    ASSERT_NE(window, nullptr);
    const QPoint at = image->mapTo(chat->window(), image->rect().center());
    PageOpenings opened;
    di().remove<Navigation>();
    di().putRef<Navigation>(&opened);
    QTest::mousePress(window, Qt::LeftButton, {}, at);
    QTest::mouseRelease(window, Qt::LeftButton, {}, at);
    EXPECT_EQ(opened.pages, QStringList{"ChatPhotoScreen"}) << "the tap opened the viewer";
    // The bubble's long press ended with the picture's release: no 撤回/引用 menu half a second later.
    EXPECT_FALSE(waitUntil([] { return shownTopLevel("chatMessageMenu") != nullptr; }, kLongPressMs + 300));

    // A press held on the picture is still the message's long press.
    QTest::mousePress(window, Qt::LeftButton, {}, at);
    EXPECT_TRUE(waitUntil([] { return shownTopLevel("chatMessageMenu") != nullptr; }, 10000));
    QTest::mouseRelease(window, Qt::LeftButton, {}, at);
    EXPECT_EQ(opened.pages.size(), 1) << "a long press opens no viewer";
    if (QWidget* menu = shownTopLevel("chatMessageMenu"))
        menu->close();
    di().remove<Navigation>();
    di().putRef<Navigation>(&navigation);
}

TEST_F(ChatPages, TheRemarkDialogFitsANarrowWindowAndConfirmsByClickAndByEnter) {
    const auto lastCommand = [this](const QString& command) {
        return service.requestsFor(command)
            .last()
            .toMap()["envelope"]
            .toMap()["Command"]
            .toMap()[command]
            .toMap();
    };
    MessageChatPage* chat = openChat();
    // A narrow window: the dialog keeps its buttons on the card.
    chat->resize(240, 600);
    QWindow* window = chat->window()->windowHandle();
    ASSERT_NE(window, nullptr);
    const auto openRemark = [&]() -> QWidget* {
        QWidget* more = chat->findChild<QWidget*>("chatMoreButton");
        EXPECT_NE(more, nullptr);
        if (!more)
            return nullptr;
        QTest::mouseClick(window, Qt::LeftButton, {}, more->mapTo(chat->window(), more->rect().center()));
        QWidget* entry = nullptr;
        EXPECT_TRUE(waitUntil([&] {
            for (QWidget* e : chat->window()->findChildren<QWidget*>("chatSheetEntry"))
                if (e->isVisible() && e->property("label").toString().contains("备注名"))
                    entry = e;
            return entry != nullptr && inOpenLayer(entry);
        }));
        if (!entry)
            return nullptr;
        QTest::mouseClick(window, Qt::LeftButton, {}, entry->mapTo(chat->window(), entry->rect().center()));
        QWidget* card = nullptr;
        EXPECT_TRUE(waitUntil([&] {
            card = nullptr;
            for (QWidget* c : chat->window()->findChildren<QWidget*>("remarkNameDialog"))
                if (c->isVisible() && inOpenLayer(c))
                    card = c;
            return card != nullptr;
        }));
        return card;
    };

    QWidget* card = openRemark();
    ASSERT_NE(card, nullptr);
    const QRect visible(card->mapTo(chat->window(), QPoint(0, 0)), card->size());
    EXPECT_TRUE(chat->window()->rect().contains(visible)) << "the whole card lies inside the window";
    QWidget* confirm = card->findChild<QWidget*>("remarkConfirm");
    ASSERT_NE(confirm, nullptr);
    const QRect button(confirm->mapTo(chat->window(), QPoint(0, 0)), confirm->size());
    EXPECT_TRUE(visible.contains(button)) << "确认 is on the card";
    shot(chat->window(), "chat_remark_dialog_narrow.png");
    auto* field = card->findChild<QLineEdit*>("remarkField");
    ASSERT_NE(field, nullptr);
    field->setText(QStringLiteral("小林"));
    QTest::mouseClick(window, Qt::LeftButton, {}, button.center());
    ASSERT_TRUE(waitUntil([&] { return service.requestsFor("REMARKMEMBER").size() == 1; }));
    EXPECT_EQ(lastCommand("REMARKMEMBER").value("remark").toString(), "小林");

    card = openRemark();
    ASSERT_NE(card, nullptr);
    field = card->findChild<QLineEdit*>("remarkField");
    ASSERT_NE(field, nullptr);
    field->setFocus();
    field->setText(QStringLiteral("林老师"));
    QTest::keyClick(field, Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return service.requestsFor("REMARKMEMBER").size() == 2; }));
    EXPECT_EQ(lastCommand("REMARKMEMBER").value("remark").toString(), "林老师");
}

// A conversation started elsewhere (in a reader window, which is a process of its own, or on
// another device) with someone the list has no row for: the message pushed for it brings the
// conversation into the list at once, shown.
TEST_F(ChatPages, AConversationStartedElsewhereComesIntoTheList) {
    openChat(); // the push connection, bound to the signed-in user
    PageRegistry::instance().binding(BindingName::MessageIndexBinding)(RouteInfo{});
    std::unique_ptr<QWidget> list(PageRegistry::instance().page(PageName::MessageIndexPage)(RouteInfo{}));
    list->resize(360, 760);
    list->show();
    auto* c = di().find<MessageIndexController>();
    ASSERT_TRUE(waitUntil([c] { return c->pagingState().dataList.size() >= 10 && !c->isLoading(); }, 10000));
    const auto has = [c](const QString& uid) {
        for (const MessageListModel& r : c->pagingState().dataList)
            if (r.mbr_id == uid)
                return true;
        return false;
    };
    ASSERT_FALSE(has("10031"));
    // What the reader window's chat sends, with its own request: the service pushes the message to
    // both sides' connections, this one included.
    ASSERT_TRUE(
        await(chatApi().doSendChat({{"MemberId", "10031"}, {"Content", "你好，想约稿"}, {"type", "txt"}})));
    ASSERT_TRUE(waitUntil([&] { return has("10031"); }, 10000));
    const auto shown = [&] {
        for (QWidget* row : list->findChildren<QWidget*>("conversationRow"))
            if (row->isVisible())
                for (auto* text : row->findChildren<DisposableRichText*>())
                    if (text->document() &&
                        text->document()->toPlainText().remove(QChar(0x200B)) == "你好，想约稿")
                        return true;
        return false;
    };
    EXPECT_TRUE(waitUntil(shown, 5000)) << "the new conversation is in the rows but not on screen";
    list.reset();
    di().remove<MessageIndexController>();
}

// A page opening beside the conversation list narrows every row, and closing widens them again. A
// row's one-line preview of a long message lays out only the start its line holds, once per width:
// laid out whole at each width, a screen of such rows held the page that was opening.
TEST_F(ChatPages, ARowsPreviewOfALongMessageLaysOutOnlyWhatItsLineHoldsOncePerWidth) {
    for (const LongTextCase& c : longTextCases(QStringLiteral("草稿收到了，整体很喜欢！ok "))) {
        QVariantList rows;
        for (int i = 0; i < 6; ++i)
            rows << QVariantMap{{"unread", "0"},
                                {"ConversationId", QString::number(20001 + i)},
                                {"mbr_id", QString::number(20001 + i)},
                                {"mbr_Pic", ""},
                                {"mbr_FirstName", "长消息"},
                                {"vdate", "12-01"},
                                {"content", c.text},
                                {"IsTop", "0"},
                                {"mbr_State", "1"},
                                {"mbr_MemberType", "1"},
                                {"type", "txt"}};
        service.answerOnce("MSGLIST",
                           QVariantMap{{"row_count", 6}, {"page", 1}, {"total_pages", 1}, {"list", rows}});
        PageRegistry::instance().binding(BindingName::MessageIndexBinding)(RouteInfo{});
        page.reset(PageRegistry::instance().page(PageName::MessageIndexPage)(RouteInfo{}));
        page->resize(760, 760);
        page->show();
        auto* controller = di().find<MessageIndexController>();
        ASSERT_TRUE(waitUntil([controller] { return controller->pagingState().dataList.size() == 6; }, 10000))
            << c.name;
        const QString start = c.text.left(12);
        const auto previews = [&] {
            QList<QPointer<DisposableRichText>> found;
            for (QWidget* row : page->findChildren<QWidget*>("conversationRow"))
                for (auto* text : row->findChildren<DisposableRichText*>())
                    if (row->isVisible() && text->document() &&
                        emoji::plainText(*text->document()).remove(QChar(0x200B)).startsWith(start))
                        found << text;
            return found;
        };
        ASSERT_TRUE(waitUntil([&] { return previews().size() == 6; })) << c.name;
        const QList<QPointer<DisposableRichText>> shown = previews();
        const auto handed = [&] {
            QList<qint64> out;
            for (const auto& p : shown)
                out << (p ? p->charactersLaidOut() : -1);
            return out;
        };
        // The rows take their new width as the page lays itself out.
        const int wideWidth = shown.first()->width();
        const auto resizeTo = [&](int pageWidth, bool narrower) {
            page->resize(pageWidth, 760);
            EXPECT_TRUE(waitUntil([&] {
                return shown.first() &&
                       (narrower ? shown.first()->width() < wideWidth : shown.first()->width() == wideWidth);
            })) << c.name;
            page->repaint();
        };
        const QList<qint64> wide = handed();
        resizeTo(420, true);
        const QList<qint64> narrow = handed();
        for (int i = 0; i < shown.size(); ++i) {
            ASSERT_TRUE(shown[i]) << c.name << ": the row was bound anew";
            const QTextDocument* doc = shown[i]->shownDocument();
            EXPECT_TRUE(shown[i]->elided()) << c.name;
            EXPECT_TRUE(doc->toPlainText().endsWith(QStringLiteral("…"))) << c.name;
            EXPECT_EQ(doc->begin().layout()->lineCount(), 1) << c.name;
            // The start its line holds (and the line after it, which shows that the text goes on),
            // not the whole preview.
            EXPECT_LT(narrow[i] - wide[i], shown[i]->document()->characterCount())
                << c.name << ": row " << i << " laid out its whole preview at the narrower width";
        }
        // Widened again, each row shows the lines it had.
        resizeTo(760, false);
        resizeTo(420, true);
        EXPECT_EQ(handed(), narrow) << c.name << ": a width laid out before was laid out again";
        page.reset();
        di().remove<MessageIndexController>();
    }
}

// A member's name of emoji, cut to what the row's line holds, is drawn as pictures, a ban label
// beside it or not: drawn by the painter's own text, a screen of such rows had the font engine
// decode every emoji of every name at each paint.
TEST_F(ChatPages, ARowsNameOfEmojiIsDrawnAsPicturesWithOrWithoutABanLabel) {
    const QString family = QString::fromUtf8("👩\u200d👩\u200d👧");
    QVariantList rows;
    for (int i = 0; i < 3; ++i)
        rows << QVariantMap{{"unread", "0"},
                            {"ConversationId", QString::number(20001 + i)},
                            {"mbr_id", QString::number(20001 + i)},
                            {"mbr_Pic", ""},
                            {"mbr_FirstName", family.repeated(i + 1)},
                            {"vdate", "12-01"},
                            {"content", QStringLiteral("你好")},
                            {"IsTop", "0"},
                            {"mbr_State", i == 0 ? "4" : "1"},
                            {"mbr_MemberType", "1"},
                            {"type", "txt"}};
    service.answerOnce("MSGLIST",
                       QVariantMap{{"row_count", 3}, {"page", 1}, {"total_pages", 1}, {"list", rows}});
    PageRegistry::instance().binding(BindingName::MessageIndexBinding)(RouteInfo{});
    page.reset(PageRegistry::instance().page(PageName::MessageIndexPage)(RouteInfo{}));
    page->resize(420, 760);
    page->show();
    auto* controller = di().find<MessageIndexController>();
    ASSERT_TRUE(waitUntil([controller] { return controller->pagingState().dataList.size() == 3; }, 10000));
    QList<QWidget*> shown;
    ASSERT_TRUE(waitUntil([&] {
        shown.clear();
        for (QWidget* row : page->findChildren<QWidget*>("conversationRow"))
            if (row->isVisible())
                shown << row;
        return shown.size() == 3;
    }));
    for (QWidget* row : shown)
        EXPECT_TRUE(paintsEmojiAsPictures(row, 1));
    page.reset();
    di().remove<MessageIndexController>();
}

// A paste of more than 300 characters into the chat field keeps the first 300 and says the limit.
TEST_F(ChatPages, APasteOfMoreThanTheLimitKeepsItsStartAndSaysSo) {
    auto toasts = std::make_unique<kavri::testing::Toasts>();
    kavri::testing::Toasts* said = toasts.get();
    Feedback* before = di().find<Feedback>();
    di().put<Feedback>(std::move(toasts), {}, true);
    ChatInputBar bar;
    bar.resize(420, 60);
    bar.show();
    QString pasted;
    for (int i = 0; pasted.size() < 450; ++i)
        pasted += QString::number(i % 10);
    QApplication::clipboard()->setText(pasted);
    bar.field()->setFocus();
    bar.field()->paste();
    EXPECT_EQ(bar.field()->text(), pasted.left(300));
    EXPECT_EQ(bar.field()->caretPosition(), 300);
    EXPECT_EQ(said->texts, QStringList{ChatInputBar::kLimitText});
    // Typing more at the end takes nothing and leaves the text as it is.
    QTest::keyClick(bar.field(), Qt::Key_X);
    EXPECT_EQ(bar.field()->text(), pasted.left(300));
    if (before)
        di().putRef<Feedback>(before, {}, true);
    else
        di().remove<Feedback>();
}

// A partner's very long text (100,000 characters) arrives while the chat is open: it shows, and
// the page answers the whole time; no turn of the event loop takes long enough to be felt.
TEST_F(ChatPages, AVeryLongReceivedTextShowsWithoutStoppingThePage) {
    MessageChatPage* chat = openChat();
    MessageChatController* c = chat->controller();
    QString longText;
    longText.reserve(100'000);
    while (longText.size() < 100'000)
        longText += QStringLiteral("很长的一段话，没有换行也没有尽头。");
    longText.truncate(100'000);
    QVariantMap m{{"eId", "990001"},
                  {"ConversationId", "10001_10002"},
                  {"mbr_id", "10002"},
                  {"to", "10001"},
                  {"type", "txt"},
                  {"content", longText},
                  {"dayTime", "2026-12-15 23:00"},
                  {"AccTime", "2026-12-15 23:02:00"},
                  {"IsUndo", "0"}};
    // The longest gap between two ticks of a 5 ms timer is the longest the page stood still.
    QElapsedTimer since;
    qint64 longest = 0;
    QTimer ticker;
    ticker.setInterval(5);
    QObject::connect(&ticker, &QTimer::timeout, [&] { longest = std::max(longest, since.restart()); });
    since.start();
    ticker.start();
    service.push({{"action", "send"},
                  {"frame", QVariantMap{{"Data", QVariantMap{{"eventType", "NEWMSGCHAT"},
                                                             {"lists", QVariantList{m}}}}}}});
    ASSERT_TRUE(waitUntil([&] { return findRow(chat, "990001") != nullptr; }, 15000));
    QWidget* row = findRow(chat, "990001");
    ASSERT_TRUE(waitUntil([&] { return row->isVisible() && row->height() > 0; }));
    chat->grab();
    QCoreApplication::processEvents();
    ticker.stop();
    std::printf("[chat] longest stall %lld ms, row %d px high\n", longest, row->height());
    EXPECT_LT(longest, 200) << "the page stood still while the long text came in";
    // The message keeps its whole text; the bubble shows its start.
    EXPECT_EQ(c->dayGroups().first().chatLogs->first().content, longText);
    auto* text = row->findChild<DisposableRichText*>("chatText");
    ASSERT_TRUE(text);
    EXPECT_TRUE(text->document()->toPlainText().remove(QChar(0x200B)).endsWith("…"));
}
