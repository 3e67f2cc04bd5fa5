/*
 * Draws the service conversation from the logic's state and passes the user's input back to it.
 * Taps and typed text go to the logic, whose update makes the view discard its rows and build them
 * again from the message list, so the rows hold no state of their own. A separate signal, sent
 * later, scrolls to the end. Rows share one frame that places the desk's messages on the left and
 * the user's on the right. Handing over to a person leaves this page for the ordinary chat page.
 */
#include "kavri_app/pages/home/message/customer_service/customer_service_view.h"

#include "kavri_app/component/rich_input/rich_input.h"
#include "kavri_app/component/title_bar.h"
#include "kavri_app/component/util/layout_util.h"
#include "kavri_app/component/util/selectable_label.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/util/utils_helper.h"
#include "kavri_app/component/widgets/animated_controls.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/pages/home/message/chat/chat_items.h"
#include "kavri_app/pages/home/message/customer_service/customer_service_logic.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/theme/service_desk_colors.h"
#include "kavri_app/theme/text_style.h"
#include "kavri_app/utils/route_builder.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace kavri {

namespace colors = chat_colors;
namespace desk = service_desk_colors;
using customer_service::Message;
using customer_service::ProblemState;

namespace {

// Side length of both the desk's mark and the user's picture; the latter also derives its corner
// radius from it, 38 / 2 = 19.
constexpr int kDeskAvatar = 38;

// The desk's own round mark beside its answers.
class DeskAvatar final : public QWidget {
public:
    DeskAvatar() {
        setObjectName(QStringLiteral("serviceAvatar"));
        setFixedSize(kDeskAvatar, kDeskAvatar);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(colors::accent);
        p.drawEllipse(rect());
        QFont f = font();
        f.setPixelSize(18);
        f.setBold(true);
        p.setFont(f);
        p.setPen(colors::white);
        p.drawText(rect(), Qt::AlignCenter, QStringLiteral("客"));
    }
};

QWidget* timeLine(const QString& time) {
    QLabel* l = plainTextLabel(time, 12, desk::timeLine);
    l->setObjectName(QStringLiteral("serviceTime"));
    l->setAlignment(Qt::AlignCenter);
    return l;
}

// A message without a time gives an empty string, so the optional is not dereferenced when empty.
QString timeText(const std::optional<QDateTime>& t) {
    return t ? t->toString(QStringLiteral("yyyy-MM-dd HH:mm")) : QString();
}

// The side the message comes from changes only the colours here; the position in the row is
// decided by row().
ChatTapBox* bubble(const QString& text, bool mine) {
    auto* b = new ChatTapBox;
    b->setObjectName(QStringLiteral("serviceBubble"));
    b->setFill(mine ? colors::accent : colors::surface(), 8);
    auto* l = new QVBoxLayout(b);
    l->setContentsMargins(12, 9, 12, 9);
    QLabel* t = selectableTextLabel(text, 14, mine ? colors::white : colors::text());
    t->setObjectName(QStringLiteral("serviceBubbleText"));
    t->setWordWrap(true);
    l->addWidget(t);
    // Caps the width, so that together with the word wrap a long answer grows in height instead of
    // stretching the row.
    b->setMaximumWidth(300);
    return b;
}

// A null left or right becomes a stretch that pushes the content to the opposite side: with a left
// avatar and no right one, the bubble sits at the left. A null time leaves the line out. The
// widgets passed in end up owned by the returned row.
QWidget* row(QWidget* time, QWidget* left, QWidget* content, QWidget* right) {
    auto* w = new QWidget;
    auto* column = new QVBoxLayout(w);
    column->setContentsMargins(16, 8, 16, 8);
    column->setSpacing(8);
    if (time)
        column->addWidget(time);
    auto* line = new QHBoxLayout;
    line->setSpacing(10);
    if (left)
        line->addWidget(left, 0, Qt::AlignTop);
    else
        line->addStretch(1);
    line->addWidget(content, 0, Qt::AlignTop);
    if (right)
        line->addWidget(right, 0, Qt::AlignTop);
    else
        line->addStretch(1);
    // The widgets in the inner layout get their parent here, when it joins the column that is
    // installed on w.
    column->addLayout(line);
    return w;
}

// The result is always a ChatTapBox, though typed as QWidget. The constructor casts it back to set
// onTap, so the class created here must not change without those casts.
QWidget* iconBox(QWidget* icon, const char* name) {
    auto* box = new ChatTapBox;
    box->setObjectName(QString::fromLatin1(name));
    box->setFixedSize(30, 30);
    auto* l = new QHBoxLayout(box);
    l->setContentsMargins(0, 0, 0, 0);
    // Lets mouse events pass through the picture to the box, which is the one that handles the
    // tap.
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    l->addWidget(icon, 0, Qt::AlignCenter);
    return box;
}

} // namespace

// Builds the page from top to bottom: title, warning, conversation, input bar. Without a logic the
// page still appears, with an empty conversation.
CustomerServiceView::CustomerServiceView(CustomerServiceLogic* logic, QWidget* parent)
    : QWidget(parent), _logic(logic) {
    setObjectName(QStringLiteral("CustomerServiceView"));
    fillBackground(this, colors::page());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new TitleBar(QStringLiteral("墨舟客服"), this));

    column->addWidget(buildChatWarningBanner(QStringLiteral("serviceWarningBanner")));

    _scroll = new QScrollArea;
    _scroll->setObjectName(QStringLiteral("serviceConversation"));
    _scroll->setFrameShape(QFrame::NoFrame);
    // Makes the content follow the width of the viewport, which the wrapped labels need, as
    // horizontal scrolling is switched off.
    _scroll->setWidgetResizable(true);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget;
    fillBackground(content, colors::page());
    _rows = new QVBoxLayout(content);
    _rows->setContentsMargins(0, 8, 0, 8);
    _rows->setSpacing(0);
    _scroll->setWidget(content);
    // The only stretching item in the column, so the conversation takes all height the title,
    // banner and input bar leave over.
    column->addWidget(_scroll, 1);

    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("serviceInputBar"));
    fillBackground(bar, colors::surface());
    bar->setMinimumHeight(49);
    auto* bl = new QHBoxLayout(bar);
    bl->setContentsMargins(12, 8, 12, 8);
    bl->setSpacing(8);
    // The tap callbacks capture this guarded pointer instead of this; it turns null when the view
    // is destroyed, and they check it before use.
    QPointer<CustomerServiceView> self(this);
    // The picture and emoji icons only take the focus from the field.
    auto* image = iconBox(UtilsHelper::buildChatImg(), "serviceImageIcon");
    static_cast<ChatTapBox*>(image)->onTap = [self] {
        if (self)
            self->_field->clearFocus();
    };
    bl->addWidget(image, 0, Qt::AlignBottom);
    auto* box = new ChatTapBox;
    box->setFill(colors::page(), 8);
    auto* boxLayout = new QHBoxLayout(box);
    boxLayout->setContentsMargins(8, 2, 4, 2);
    _field = buildChatField(QStringLiteral("serviceField"));
    // Same height as the send button, so the two line up in the bar.
    _field->setFixedHeight(34);
    boxLayout->addWidget(_field, 1);
    auto* emoji = iconBox(UtilsHelper::buildChatEmoji(colors::text()), "serviceEmojiIcon");
    static_cast<ChatTapBox*>(emoji)->onTap = [self] {
        if (self)
            self->_field->clearFocus();
    };
    boxLayout->addWidget(emoji, 0, Qt::AlignBottom);
    bl->addWidget(box, 1);
    auto* send = new ChatTapBox;
    send->setObjectName(QStringLiteral("serviceSend"));
    send->setFill(colors::accent, 17);
    send->setFixedSize(60, 34);
    auto* sl = new QHBoxLayout(send);
    sl->setContentsMargins(0, 0, 0, 0);
    sl->addWidget(plainTextLabel(QStringLiteral("发送"), 14, colors::white), 0, Qt::AlignCenter);
    send->onTap = [self] {
        if (self)
            self->send();
    };
    _send = send;
    bl->addWidget(send, 0, Qt::AlignBottom);
    column->addWidget(bar);

    if (logic) {
        // Each update of the logic redraws the whole conversation, so a change of category and a
        // new message take the same path.
        follow(logic, this, [self] {
            if (self)
                self->rebuild();
        });
        connect(logic, &CustomerServiceLogic::jumpToEnd, this, [this] {
            // Brings the content to its new size first. The scroll bar's maximum depends on that
            // size, and reading it earlier could stop short of the newest row.
            _scroll->widget()->adjustSize();
            _scroll->verticalScrollBar()->setValue(_scroll->verticalScrollBar()->maximum());
        });
    }
    // Draws the initial state, which already holds the question bank message, without waiting for
    // a first update. It must come after _rows is set, since rebuild fills that layout.
    rebuild();
}

CustomerServiceView::~CustomerServiceView() = default;

// The text is copied before the field is emptied. An empty text is passed on too, because the
// logic is what answers it with a notice.
void CustomerServiceView::send() {
    _field->clearFocus();
    const QString text = _field->text();
    if (_logic)
        _logic->addMessage(text);
    _field->setText(QString());
}

void CustomerServiceView::openHandOver() {
    // The home page learns the service's account from its first counter answer; until then
    // there is nobody to hand over to.
    if (ZorvConfig::customerServiceUid().isEmpty()) {
        feedback().toast(QStringLiteral("客服信息加载中，请稍后再试"), ToastKind::Info);
        return;
    }
    // The account travels in the query of the route: with uid 42 and name A it reads
    // /message/chat?uid=42&pName=A&from=mine.
    navigation().toNamed(QStringLiteral("/message/chat?uid=") + ZorvConfig::customerServiceUid() +
                         QStringLiteral("&pName=") + ZorvConfig::customerServiceName() +
                         QStringLiteral("&from=mine"));
}

// Starts from an empty layout each time, so no pointer to a row may be kept across an update. With
// no logic the count is 0 and messageItem, which dereferences the logic, is not reached.
void CustomerServiceView::rebuild() {
    clearLayout(_rows);
    const int n = _logic ? int(_logic->state().messages.size()) : 0;
    for (int i = 0; i < n; ++i)
        if (QWidget* w = messageItem(i))
            _rows->addWidget(w);
    // Takes up the spare height below the last row, so a short conversation stays at the top
    // instead of spreading over the viewport.
    _rows->addStretch(1);
}

// Needs a logic and an index within its message list; rebuild ensures both. A kind outside the
// enumerators gives null, which the caller skips.
QWidget* CustomerServiceView::messageItem(int index) {
    const Message& m = _logic->state().messages[index];
    switch (m.kind) {
    case Message::Kind::QUESTIONBANK:
        return quickArea();
    case Message::Kind::ANSWER:
        return kavriMessage(timeText(m.time), m.text);
    case Message::Kind::QUESTION:
        return userMessage(timeText(m.time), m.text);
    case Message::Kind::ARTIFICIAL:
        return kavriArtificial(timeText(m.time));
    }
    return nullptr;
}

// Draws the bank for the category selected now, not the one at the time the message was added, so
// the same message changes its content when the user switches.
QWidget* CustomerServiceView::quickArea() {
    auto* panel = new ChatTapBox;
    panel->setObjectName(QStringLiteral("serviceQuestionBank"));
    panel->setFill(desk::bankPanel(), 10);
    panel->setMaximumWidth(340);
    auto* pl = new QVBoxLayout(panel);
    pl->setContentsMargins(12, 10, 12, 12);
    pl->setSpacing(8);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(16);
    QPointer<CustomerServiceView> self(this);
    const ProblemState selected = _logic->state().problemState;
    for (const ProblemState state : customer_service::kProblemStates) {
        const bool on = state == selected;
        auto* b = new ChatTapBox;
        b->setObjectName(QStringLiteral("serviceCategory"));
        b->setProperty("label", customer_service::problemLabel(state));
        b->setProperty("selected", on);
        auto* bl = new QHBoxLayout(b);
        bl->setContentsMargins(0, 0, 0, 0);
        bl->addWidget(plainTextLabel(customer_service::problemLabel(state), on ? 16 : 13,
                                     on ? colors::text() : colors::secondaryText(), on));
        // The tap only hands the category to the logic. The highlight and the list change when the
        // update that follows rebuilds this panel.
        b->onTap = [self, state] {
            if (!self)
                return;
            self->_field->clearFocus();
            if (self->_logic)
                self->_logic->setProblemState(state);
        };
        // The selected label is larger, 16 against 13, so aligning at the bottom keeps the labels
        // on a common lower edge.
        buttons->addWidget(b, 0, Qt::AlignBottom);
    }
    buttons->addStretch(1);
    pl->addLayout(buttons);
    auto* list = new ChatTapBox;
    list->setFill(desk::bankList(), 8);
    auto* ll = new QVBoxLayout(list);
    ll->setContentsMargins(10, 4, 10, 4);
    ll->setSpacing(0);
    // The same list choice reads. Changing the category rebuilds this panel, which keeps the
    // positions captured below in step with the bank they index.
    const auto& bank = customer_service::questionBank(selected);
    for (int i = 0; i < bank.size(); ++i) {
        // Puts a rule before each question but the first, so the 8 questions of the guess category
        // get 7 rules and none at the edges.
        if (i > 0) {
            auto* rule = new QWidget;
            rule->setFixedHeight(1);
            fillBackground(rule, desk::divider);
            ll->addWidget(rule);
        }
        auto* q = new ChatTapBox;
        q->setObjectName(QStringLiteral("serviceQuestion"));
        q->setProperty("position", i);
        auto* ql = new QHBoxLayout(q);
        ql->setContentsMargins(0, 8, 0, 8);
        // The number shown starts at 1, while the position property and the tap use i from 0: the
        // row shown as 3 calls choice(2).
        QLabel* t =
            plainTextLabel(QString::number(i + 1) + QLatin1Char(':') + bank[i].first, 13, colors::text());
        t->setWordWrap(true);
        ql->addWidget(t);
        q->onTap = [self, i] {
            if (self && self->_logic)
                self->_logic->choice(i);
        };
        ll->addWidget(q);
    }
    pl->addWidget(list);
    // The bank message has no time, so the row is built without a time line.
    return row(nullptr, new DeskAvatar, panel, nullptr);
}

QWidget* CustomerServiceView::kavriMessage(const QString& time, const QString& text) {
    QWidget* w = row(timeLine(time), new DeskAvatar, bubble(text, false), nullptr);
    w->setObjectName(QStringLiteral("serviceAnswer"));
    return w;
}

// Passes no left widget, which moves the bubble and the user's picture to the right side of the
// row.
QWidget* CustomerServiceView::userMessage(const QString& time, const QString& text) {
    auto* avatar = new ChatPicture(QSize(kDeskAvatar, kDeskAvatar), kDeskAvatar / 2.0);
    avatar->setCircle(true);
    avatar->setPicture(_logic->avatarUrl());
    QWidget* w = row(timeLine(time), nullptr, bubble(text, true), avatar);
    w->setObjectName(QStringLiteral("serviceQuestionItem"));
    return w;
}

// Takes only a time, since the wording of the card is fixed. Each offer in the conversation gets
// its own card, and its button stays usable after later messages arrive.
QWidget* CustomerServiceView::kavriArtificial(const QString& time) {
    auto* b = new ChatTapBox;
    b->setFill(colors::surface(), 8);
    auto* l = new QVBoxLayout(b);
    l->setContentsMargins(12, 10, 12, 12);
    l->setSpacing(10);
    l->addWidget(plainTextLabel(QStringLiteral("如需人工客服,请点击下面按钮"), 14, colors::text()));
    auto* hand = new ChatTapBox;
    hand->setObjectName(QStringLiteral("serviceHandOver"));
    // The radius is half of the height set below, 31 / 2 = 15.5, which rounds the ends of the
    // button fully.
    hand->setFill(colors::accent, 15.5);
    hand->setFixedSize(196, 31);
    auto* hl = new QHBoxLayout(hand);
    hl->setContentsMargins(0, 0, 0, 0);
    hl->addWidget(plainTextLabel(QStringLiteral("转接人工客服"), 14, colors::white), 0, Qt::AlignCenter);
    QPointer<CustomerServiceView> self(this);
    hand->onTap = [self] {
        if (self)
            self->_field->clearFocus();
        // Stands outside the check on self because it uses nothing of the view.
        openHandOver();
    };
    l->addWidget(hand);
    QWidget* w = row(timeLine(time), new DeskAvatar, b, nullptr);
    w->setObjectName(QStringLiteral("serviceArtificial"));
    return w;
}

namespace {

// The constant exists for its initialiser, which registers the page during static initialisation.
// It ties the view to its logic and names fromRoute as the way to build that logic from a route.
const PageRegistered kCustomerServiceRegistered = registerPage<CustomerServiceView, CustomerServiceLogic>(
    PageName::CustomerServiceView, BindingName::CustomerServiceBinding, &CustomerServiceLogic::fromRoute);

} // namespace

} // namespace kavri

#include "moc_customer_service_view.cpp"
