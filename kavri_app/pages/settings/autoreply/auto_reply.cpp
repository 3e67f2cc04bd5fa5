/*
 * Builds two auto-reply settings pages: one with a switch card each for offline and goods replies,
 * the other an editor for the offline reply text. The switch page draws its cards from two "0"/"1"
 * flags copied from the held profile; a tap asks the server first, then updates flag and profile,
 * and a changed signal redraws the cards. The editor loads the stored reply when its controller
 * starts, passes every accepted edit back to it, and leaves the page after a successful save.
 * Server calls are coroutines that may outlive their object, so each checks a guarded pointer
 * after waiting.
 */
#include "kavri_app/pages/settings/autoreply/auto_reply.h"

#include "kavri_app/component/util/character_limit.h"
#include "kavri_app/component/util/layout_util.h"
#include "kavri_app/component/widgets/emoji_plain_edit.h"

#include "kavri_app/component/dialogs/confirm_dialogs.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/block_widgets.h"
#include "kavri_app/component/widgets/small_controls.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/pages/settings/common/settings_widgets.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/service/api_service_account_settings.h"
#include "kavri_app/theme/settings_style.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kavri {

namespace {

const PageRegistered kAutoReplyPage = registerPage<AutoReplyView>(PageName::AutoReplyView);
// Despite its name, this page edits the offline reply. Unlike the switch page above, it is
// registered with a controller type and a binding, and the view's constructor receives that
// controller.
const PageRegistered kManageGoodsReplyPage = registerPage<ManageGoodsReplyView, ManageGoodsReplyLogic>(
    PageName::ManageGoodsReplyView, BindingName::ManageGoodsReplyBinding);

const QColor& replyInk() {
    static const QColor ink{QRgb(0xFF3D3D3D)};
    return ink;
}

// Reads one flag from the held profile through a member pointer, so both switches share the same
// fallback: no profile, an unset field and an empty string all give "0", which means off.
QString heldFlag(const std::optional<QString> LocalMemberEntity::*field) {
    if (!ZorvConfig::profile())
        return QStringLiteral("0");
    const QString value = ((*ZorvConfig::profile()).*field).value_or(QString());
    return value.isEmpty() ? QStringLiteral("0") : value;
}

// Draws the switch only; the tap box around it in rebuild() handles the press. The knob of 21 plus
// 1.5 of padding above and below makes exactly the height of 24. The object name tells which state
// is drawn.
QWidget* replySwitchIcon(bool on, QWidget* parent) {
    SwitchIconOptions o;
    o.width = 39;
    o.height = 24;
    o.knobSize = 21;
    o.padding = 1.5;
    o.onColor = settings_style::accent;
    o.offColor = settings_style::switchOff;
    auto* icon = new CustomSwitchIcon(on, o, parent);
    icon->setObjectName(on ? QStringLiteral("switchOn") : QStringLiteral("switchOff"));
    icon->setFixedSize(39, 24);
    return icon;
}

} // namespace

// ---- the switches ----------------------------------------------------------------------------------

AutoReplySwitches::AutoReplySwitches()
    : _offline(heldFlag(&LocalMemberEntity::IsOffAutoReply)),
      _goods(heldFlag(&LocalMemberEntity::IsAutoReply)) {}

// Flips the offline flag on the server first and locally only once that succeeds. _busy is shared
// with toggleGoods(), so while either request runs, taps on both switches are ignored. "1" becomes
// "0", and anything else becomes "1". In IsOffAutoReply, "1" means that offline replies are on.
QCoro::Task<void> AutoReplySwitches::toggleOffline() {
    if (_busy)
        co_return;
    const QPointer<AutoReplySwitches> self(this);
    const QString value = _offline == QLatin1String("1") ? QStringLiteral("0") : QStringLiteral("1");
    _busy = true;
    const std::optional<bool> done = co_await accountSettingsApi().setOffAutoReply(value);
    // The page owns this object and may have closed during the request; from here on members are
    // reached through self only.
    if (!self)
        co_return;
    self->_busy = false;
    // No answer and a refusal are treated alike: flag and profile keep their old values.
    if (done && *done) {
        self->_offline = value;
        // The profile is checked again because it may have gone while the request ran. Writing the
        // value back lets the next page opened start from the new state.
        if (ZorvConfig::profile())
            ZorvConfig::editProfile([&](LocalMemberEntity& edited) { edited.IsOffAutoReply = value; });
    }
    Q_EMIT self->changed();
}

QCoro::Task<void> AutoReplySwitches::toggleGoods() {
    if (_busy)
        co_return;
    const QPointer<AutoReplySwitches> self(this);
    const QString value = _goods == QLatin1String("1") ? QStringLiteral("0") : QStringLiteral("1");
    _busy = true;
    const std::optional<bool> done = co_await accountSettingsApi().setAutoReply(value);
    if (!self)
        co_return;
    self->_busy = false;
    if (done && *done) {
        self->_goods = value;
        if (ZorvConfig::profile())
            ZorvConfig::editProfile([&](LocalMemberEntity& edited) { edited.IsAutoReply = value; });
    }
    // Sent after a failure too, so the cards are redrawn from whatever value is now held.
    Q_EMIT self->changed();
}

AutoReplyView::AutoReplyView(QWidget* parent) : QWidget(parent), _switches(new AutoReplySwitches) {
    // Parenting ties the switches' lifetime to the page, which is what turns the guarded pointers
    // in pending toggles null once it closes.
    _switches->setParent(this);
    setObjectName(QStringLiteral("autoReplyView"));
    setAutoFillBackground(true);
    fillBackground(this, settings_style::page());
    QVBoxLayout* l = blocks::columnOf(this);
    l->addWidget(new TitleBar(QStringLiteral("自动回复设置"), this));
    _body = new QWidget(this);
    blocks::columnOf(_body, 10, QMargins(12, 10, 12, 10));
    l->addWidget(_body);
    l->addStretch(1);
    connect(_switches, &AutoReplySwitches::changed, this, [this] { rebuild(); });
    // The first drawing is done by hand, since changed is sent only after a toggle.
    rebuild();
}

// Goods replies need membership: only vipState "1" opens the page directly. A missing profile or
// any other value brings up the dialog, whose confirmation leads to the recharge page.
void AutoReplyView::manageGoodsReplies() {
    const bool member =
        ZorvConfig::profile() && ZorvConfig::profile()->vipState.value_or(QString()) == QLatin1String("1");
    if (member) {
        navigation().toNamed(QStringLiteral("/settings/autoreply/manage"));
        return;
    }
    showConfirmDialog(
        this, QStringLiteral("该功能需开通 VIP 后解锁使用"),
        [] { navigation().toNamed(QStringLiteral("/member_recharge")); }, QStringLiteral("前往充值"));
}

// Throws both cards away and builds them anew from the current flags. Only _body is emptied, so
// the title bar stays in place.
void AutoReplyView::rebuild() {
    QLayout* layout = _body->layout();
    clearLayout(layout);
    // The tap handlers are stored in widgets and run long after this function has returned, so
    // they hold guarded pointers by value. The card helper may capture by reference because it is
    // called only in here.
    const QPointer<AutoReplySwitches> sw = _switches;
    const QPointer<AutoReplyView> self(this);
    const auto card = [&](const QString& title, const QString& subtitle, const QString& name, bool on,
                          std::function<void()> toggle, std::function<void()> manage) {
        auto* c = new blocks::Card(QColor(), _body, settings_style::cardRadius);
        c->setObjectName(name);
        QVBoxLayout* cl = blocks::columnOf(c, 0, QMargins(16, 14, 16, 14));
        auto* head = new QWidget(c);
        QHBoxLayout* hl = blocks::rowOf(head, 10);
        auto* texts = new QWidget(head);
        QVBoxLayout* tl = blocks::columnOf(texts, 4);
        tl->addWidget(textLabel(title, 15, replyInk(), true, texts));
        tl->addWidget(textLabel(subtitle, 12, replyInk(), texts));
        hl->addWidget(texts, 1);
        auto* tap = blocks::tapBox(std::move(toggle), head);
        tap->setObjectName(QStringLiteral("replySwitch"));
        blocks::rowOf(tap)->addWidget(replySwitchIcon(on, tap));
        hl->addWidget(tap);
        cl->addWidget(head);
        // The divider and the manage link exist only while the switch is on; turning it off
        // removes them at the next rebuild.
        if (on) {
            auto* line = new QWidget(c);
            line->setFixedHeight(1);
            line->setAutoFillBackground(true);
            fillBackground(line, settings_style::border);
            cl->addSpacing(12);
            cl->addWidget(line);
            cl->addSpacing(10);
            auto* link = blocks::tapBox(std::move(manage), c);
            link->setObjectName(QStringLiteral("manageLink"));
            blocks::rowOf(link)->addWidget(
                textLabel(QStringLiteral("管理自动回复"), 14, settings_style::link, link));
            cl->addWidget(link);
        }
        layout->addWidget(c);
    };
    // This card's link opens its page without the membership check that the goods card makes.
    card(
        QStringLiteral("离线回复"), QStringLiteral("离线时私信自动回复设置"),
        QStringLiteral("offlineReplyCard"), _switches->isOffAutoReply() == QLatin1String("1"),
        [sw] {
            if (sw)
                spawn(sw->toggleOffline());
        },
        [] { navigation().toNamed(QStringLiteral("/settings/autoreply/manageGoods")); });
    card(
        QStringLiteral("商品回复"), QStringLiteral("买家下单并付款后，帮您更快更省事回复"),
        QStringLiteral("goodsReplyCard"), _switches->isAutoReply() == QLatin1String("1"),
        [sw] {
            if (sw)
                spawn(sw->toggleGoods());
        },
        [self] {
            if (self)
                self->manageGoodsReplies();
        });
}

// ---- the offline reply ---------------------------------------------------------------------------------

void ManageGoodsReplyLogic::onInit() {
    Controller::onInit();
    spawn(loadText());
}

// Fetches the stored reply. Loading counts as finished even when no reply came back, but
// textLoaded is sent only when there is a text to show.
QCoro::Task<void> ManageGoodsReplyLogic::loadText() {
    const QPointer<ManageGoodsReplyLogic> self(this);
    const std::optional<QString> reply = co_await accountSettingsApi().getChatReply();
    if (!self)
        co_return;
    self->_loaded = true;
    if (reply) {
        self->_text = *reply;
        Q_EMIT self->textLoaded();
    }
    self->update();
}

// Sends the text and closes the page on success. A second call during a save does nothing, and an
// empty text is refused with a toast before any request is made.
QCoro::Task<void> ManageGoodsReplyLogic::saveChatReply() {
    if (_saving)
        co_return;
    if (_text.isEmpty()) {
        feedback().toast(QStringLiteral("输入不能为空"));
        co_return;
    }
    const QPointer<ManageGoodsReplyLogic> self(this);
    _saving = true;
    update();
    // The field stays editable during the request; this copy keeps what is sent independent of
    // later typing.
    const QString content = _text;
    const std::optional<bool> done = co_await accountSettingsApi().saveChatReply(content);
    if (!self)
        co_return;
    // Cleared before the result is looked at, so that a failed save can be tried again.
    self->_saving = false;
    self->update();
    if (!(done && *done))
        co_return; // the text stays for another try
    feedback().toast(QStringLiteral("设置自动回复成功"), ToastKind::Info);
    navigation().back();
}

QPlainTextEdit* ManageGoodsReplyView::field() const {
    return _field;
}

ManageGoodsReplyView::ManageGoodsReplyView(ManageGoodsReplyLogic* logic, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("manageGoodsReplyView"));
    setAutoFillBackground(true);
    fillBackground(this, settings_style::card());
    QVBoxLayout* l = blocks::columnOf(this);
    const QPointer<ManageGoodsReplyLogic> c(logic);
    auto* bar = new QWidget(this);
    bar->setFixedHeight(48);
    QHBoxLayout* bl = blocks::rowOf(bar, 8, QMargins(16, 0, 16, 0));
    auto* cancel = blocks::tapBox([] { navigation().back(); }, bar);
    cancel->setObjectName(QStringLiteral("cancelReplyButton"));
    blocks::rowOf(cancel)->addWidget(textLabel(QStringLiteral("取消"), 15, settings_style::ink(), cancel));
    bl->addWidget(cancel);
    QLabel* title = textLabel(QStringLiteral("管理离线回复"), 17, settings_style::ink(), true, bar);
    title->setAlignment(Qt::AlignCenter);
    bl->addWidget(title, 1);
    QPushButton* done = settings_ui::filledButton(QStringLiteral("完成"), settings_style::accent, 28, 14, 13,
                                                  settings_style::onAccent, bar);
    done->setObjectName(QStringLiteral("saveReplyButton"));
    done->setFixedWidth(56);
    bl->addWidget(done);
    l->addWidget(bar);
    auto* body = new QWidget(this);
    QVBoxLayout* bodyLayout = blocks::columnOf(body, 6, QMargins(16, 12, 16, 12));
    bodyLayout->addWidget(textLabel(QStringLiteral("离线回复"), 15, settings_style::sectionGrey, true, body));
    bodyLayout->addWidget(
        textLabel(QStringLiteral("离线时私信自动回复设置"), 12, settings_style::sectionGrey, body));
    auto* line = new QWidget(body);
    line->setFixedHeight(1);
    line->setAutoFillBackground(true);
    fillBackground(line, settings_style::border);
    bodyLayout->addWidget(line);
    _field = new EmojiPlainEdit(body);
    _field->setObjectName(QStringLiteral("offlineReplyField"));
    _field->setPlaceholderText(QStringLiteral("请输入回复内容"));
    _field->setFont(pixelFont(14));
    // Room for eight lines plus 12 pixels: with a line spacing of 20 that is 172. The font has to
    // be set first, because the spacing is measured from it.
    _field->setFixedHeight(8 * QFontMetrics(_field->font()).lineSpacing() + 12);
    _field->setStyleSheet(QStringLiteral("QPlainTextEdit{border:none;background:transparent;color:%1;}")
                              .arg(settings_style::ink().name()));
    bodyLayout->addWidget(_field);
    _counter = textLabel(QStringLiteral("0/500"), 12, settings_style::hint, body);
    _counter->setObjectName(QStringLiteral("replyCounter"));
    bodyLayout->addWidget(_counter, 0, Qt::AlignRight);
    bodyLayout->addStretch(1);
    l->addWidget(body, 1);
    _field->setFocus();
    // Without a controller the page is still laid out, but nothing below is connected.
    if (!logic)
        return;
    EmojiPlainEdit* field = _field;
    QLabel* counter = _counter;
    // Typing stops at the limit: what goes past it is taken off again.
    connect(_field, &QPlainTextEdit::textChanged, this, [c, field, counter] {
        QString text = field->text();
        if (characterCount(text) > ManageGoodsReplyLogic::kLimit) {
            text = firstCharacters(text, ManageGoodsReplyLogic::kLimit);
            // Setting the shortened text fires textChanged again, and that second pass updates the
            // counter and the controller. With a limit of 500, a paste that reaches 510 characters
            // is cut to the first 500, and the controller never receives the longer text.
            field->setText(text);
            // Replacing the whole text resets the cursor, so it is moved to the end for typing to
            // go on there.
            field->moveCursor(QTextCursor::End);
            return;
        }
        counter->setText(
            QStringLiteral("%1/%2").arg(characterCount(text)).arg(ManageGoodsReplyLogic::kLimit));
        if (c)
            c->setText(text);
    });
    connect(logic, &ManageGoodsReplyLogic::textLoaded, this, [c, field] {
        if (c)
            field->setText(firstCharacters(c->text(), ManageGoodsReplyLogic::kLimit));
    });
    // Covers a load that finished before this view was connected, when textLoaded would have been
    // missed. It has to follow the textChanged connection so that the counter picks up the text as
    // well.
    if (logic->loaded())
        _field->setText(firstCharacters(logic->text(), ManageGoodsReplyLogic::kLimit));
    connect(done, &QPushButton::clicked, this, [c] {
        if (c)
            spawn(c->saveChatReply());
    });
    // The button is enabled only while the controller exists and no save is running, matching the
    // guard in saveChatReply().
    follow(logic, done, [done, c] { settings_ui::setButtonEnabled(done, c && !c->saving()); });
}

} // namespace kavri

#include "moc_auto_reply.cpp"
