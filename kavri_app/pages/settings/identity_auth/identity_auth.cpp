/*
 * Shows whether the member is verified and labelled, and lets them apply for an identity label. On
 * both pages a logic object awaits the server and calls update(), and a view follows it and
 * rebuilds its rows from the logic's values. On the application page the category sheet and the
 * product selection write their choices back through setSignId() and setProId(), applyMemberSign()
 * sends both, and a successful send opens a dialog whose end closes the page. The coroutines hold
 * a QPointer to their own object and test it after every wait, because the object may be gone by
 * then.
 */
#include "kavri_app/pages/settings/identity_auth/identity_auth.h"

#include "kavri_app/component/dialogs/dialog_kit.h"
#include "kavri_app/component/util/label.h"
#include "kavri_app/component/util/layout_util.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/block_widgets.h"
#include "kavri_app/component/widgets/long_text.h"
#include "kavri_app/framework/core/call_copy.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/core/route.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/manager/user_manager.h"
#include "kavri_app/pages/settings/common/settings_widgets.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/service/api_service_account.h"
#include "kavri_app/service/api_service_account_settings.h"
#include "kavri_app/theme/settings_style.h"
#include "kavri_app/utils/value_util.h"

#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <memory>

namespace kavri {

namespace {

// The identity page needs its own factory because its logic takes the route's "form" parameter;
// passRealVerification() later uses it to decide whether to close the page.
std::unique_ptr<IdentityAuthLogic> makeIdentityAuthLogic(const RouteInfo& route) {
    return std::make_unique<IdentityAuthLogic>(routeParameter(route, QStringLiteral("form")));
}

// Both constants exist for the side effect of their initialisation: it registers the pages at
// program start, so nothing in this code has to read them.
const PageRegistered kIdentityAuthView = registerPage<IdentityAuthView, IdentityAuthLogic>(
    PageName::IdentityAuthView, BindingName::IdentityAuthBinding, &makeIdentityAuthLogic);
const PageRegistered kIdentityLabelApplicationView =
    registerPage<IdentityLabelApplicationView, IdentityLabelApplicationLogic>(
        PageName::IdentityLabelApplicationView, BindingName::IdentityLabelApplicationBinding);

// Built once on first use and then shared by reference. In the QRgb value the leading FF is alpha,
// followed by red 37, green D1 and blue 65; the two colours below are written the same way.
const QColor& identityPassGreen() {
    static const QColor green{QRgb(0xFF37D165)};
    return green;
}
const QColor& identitySubmitBlue() {
    static const QColor blue{QRgb(0xFF009FE8)};
    return blue;
}
const QColor& identitySubmitGrey() {
    static const QColor grey{QRgb(0xFFC9CED6)};
    return grey;
}

// A plain widget one pixel high serves as the divider; its background fill is all that is drawn.
QWidget* identityLine(QWidget* parent) {
    auto* line = new QWidget(parent);
    line->setFixedHeight(1);
    line->setAutoFillBackground(true);
    fillBackground(line, settings_style::border);
    return line;
}

// A row with its label, an optional coloured value and the forward arrow.
TapArea* identityRow(const QString& label, const QString& value, const QColor& valueInk, const QString& name,
                     std::function<void()> onTap, QWidget* parent) {
    auto* row = blocks::tapBox(std::move(onTap), parent);
    row->setObjectName(name);
    row->setFixedHeight(52);
    QHBoxLayout* l = blocks::rowOf(row, 8, QMargins(16, 0, 16, 0));
    // The stretch of 1 gives the label all spare width, which pushes the value and the arrow to
    // the right edge.
    l->addWidget(textLabel(label, 15, settings_style::ink(), row), 1);
    // An empty value adds no label at all, so the row has no blank item with its extra spacing.
    // The value's object name is derived from the row's: "labelRow" gives "labelRowValue".
    if (!value.isEmpty()) {
        QLabel* v = textLabel(value, 14, valueInk, row);
        v->setObjectName(QString(name + QStringLiteral("Value")));
        l->addWidget(v);
    }
    l->addWidget(settings_ui::forwardChevron(row));
    return row;
}

} // namespace

// ---- the identity page ---------------------------------------------------------------------------

void IdentityAuthLogic::onInit() {
    // The member record is requested at once, and the bus subscription lets a face check that
    // succeeds elsewhere in the app start passRealVerification() while this page is open.
    Controller::onInit();
    spawn(loadUser());
    _bus = EventBusUtils::instance().on(this, [this](const EventbusEntity& e) {
        if (e.is(EventKind::faceAuthSuccess))
            spawn(passRealVerification());
    });
}

void IdentityAuthLogic::onClose() {
    // Cancelled before the base class closes, so that no event starts a new request on a closed
    // logic.
    _bus.cancel();
    Controller::onClose();
}

// Only the exact string "1" counts. No member loaded yet, a missing field and any other value all
// read as not verified.
bool IdentityAuthLogic::realVerified() const {
    return _member && _member->IsRealVerification.value_or(QString()) == QLatin1String("1");
}

// Any non-empty label list counts as labelled, whichever ids it holds.
bool IdentityAuthLogic::labelled() const {
    return _member && !ValueUtil::isEmptyString(_member->MemberSign);
}

// Fetches the member, keeps the record for this page and passes a copy to UserManager, so that the
// rest of the app sees the same data.
QCoro::Task<void> IdentityAuthLogic::loadUser() {
    const QPointer<IdentityAuthLogic> self(this);
    std::optional<MemberSelfEntity> member = co_await accountApi().getMemberSelf();
    if (!self || self->isClosed())
        co_return;
    // A failed request stores an empty optional here, so both rows then lose their "已认证" mark;
    // UserManager is left untouched in that case.
    self->_member = member;
    if (member)
        co_await UserManager::instance().setUser(std::make_shared<MemberSelfEntity>(*member));
    // Tested again because setUser() is a second wait, during which the page may have been closed
    // and its logic deleted.
    if (self)
        self->update();
}

// Runs after the success event: tells the server first and only then loads the member again, so
// the mark on the page comes from the server's record and not from the event itself.
QCoro::Task<void> IdentityAuthLogic::passRealVerification() {
    const QPointer<IdentityAuthLogic> self(this);
    co_await accountSettingsApi().passRealVerification();
    if (!self || self->isClosed())
        co_return;
    co_await self->loadUser();
    if (!self || self->isClosed())
        co_return;
    // A non-empty "form" means the page closes itself once the reload is done; with an empty one
    // it stays open and shows the new state.
    if (!self->_form.isEmpty())
        closePanelPageWithoutContext();
}

// Makes no request: on the desktop the tap ends in this message, and the verified state changes
// only through loadUser().
void IdentityAuthLogic::getAuthUrlSchema() {
    feedback().toast(QStringLiteral("桌面端暂不支持支付宝人脸认证"), ToastKind::Info);
}

IdentityAuthView::IdentityAuthView(IdentityAuthLogic* logic, QWidget* parent)
    : QWidget(parent), _logic(logic) {
    setObjectName(QStringLiteral("identityAuthView"));
    setAutoFillBackground(true);
    fillBackground(this, settings_style::page());
    QVBoxLayout* l = blocks::columnOf(this);
    l->addWidget(new TitleBar(QStringLiteral("身份认证"), this));
    // Only the rows inside this card are replaced by rebuild(); the title bar and the margins
    // around the card are built once.
    auto* card = new blocks::Card(QColor(), this, settings_style::cardRadius);
    _rows = blocks::columnOf(card);
    auto* holder = new QWidget(this);
    blocks::columnOf(holder, 0, QMargins(12, 10, 12, 10))->addWidget(card);
    l->addWidget(holder);
    l->addStretch(1);
    // Without a logic there is nothing to follow, so the rows are built once here and show the
    // unverified, unlabelled state.
    if (logic)
        follow(logic, this, [this] { rebuild(); });
    else
        rebuild();
}

// Drops the old rows and creates them anew from the logic. The taps capture a QPointer and not a
// raw pointer, since a row can still be on screen after the logic is gone.
void IdentityAuthView::rebuild() {
    clearLayout(_rows);
    QWidget* host = _rows->parentWidget();
    const QPointer<IdentityAuthLogic> c = _logic;
    const bool verified = c && c->realVerified();
    _rows->addWidget(identityRow(
        QStringLiteral("实名认证"), verified ? QStringLiteral("已认证") : QString(), settings_style::accent,
        QStringLiteral("realNameRow"),
        [c] {
            // Asked again at the moment of the tap, not taken from `verified`, so the newest
            // record counts. For a verified member the tap does nothing.
            if (c && !c->realVerified())
                c->getAuthUrlSchema();
        },
        host));
    _rows->addWidget(identityLine(host));
    // Unlike the row above, this one leads on even when the member is already labelled, so further
    // labels can be applied for.
    _rows->addWidget(identityRow(
        QStringLiteral("个人身份标签"), c && c->labelled() ? QStringLiteral("已认证") : QString(),
        settings_style::accent, QStringLiteral("labelRow"),
        [] { navigation().toNamed(QStringLiteral("/settings/identityLabelApplication")); }, host));
}

// ---- the label application -----------------------------------------------------------------------

QString IdentityLabelApplicationLogic::categoryName(const QString& id) {
    // The map is built on first use. An id outside it yields an empty string, not an error.
    static const QHash<QString, QString> names{{QStringLiteral("5"), QStringLiteral("绘画")},
                                               {QStringLiteral("6"), QStringLiteral("写作")},
                                               {QStringLiteral("7"), QStringLiteral("配音")},
                                               {QStringLiteral("8"), QStringLiteral("作曲")},
                                               {QStringLiteral("9"), QStringLiteral("手工")}};
    return names.value(id);
}

// Turns the comma-separated ids into the text of the category row: "5,7" is split into "5" and "7"
// and becomes "绘画、配音领域". An empty string gives the prompt to choose instead.
QString IdentityLabelApplicationLogic::categorySummary(const QString& signIds) {
    if (ValueUtil::isEmptyString(signIds))
        return QStringLiteral("点击选择");
    QStringList names;
    for (const QString& id : signIds.split(QLatin1Char(',')))
        names << categoryName(id);
    return names.join(QStringLiteral("、")) + QStringLiteral("领域");
}

void IdentityLabelApplicationLogic::onInit() {
    Controller::onInit();
    spawn(applyMemberSignPanel());
    // The member's current labels start out chosen.
    const auto& user = UserManager::instance().user();
    // With no user, or a user without labels, this is empty and the category row shows its prompt.
    // Otherwise it uses the same comma-separated form that setSignId() receives from the sheet.
    _signId = user ? user->MemberSign.value_or(QString()) : QString();
}

QCoro::Task<void> IdentityLabelApplicationLogic::applyMemberSignPanel() {
    const QPointer<IdentityLabelApplicationLogic> self(this);
    // Emptied before the wait, so a failed request leaves no conditions listed; _allPassed is
    // written only with an answer and keeps its earlier value otherwise.
    _panel.clear();
    std::optional<QList<ApplyMemberSignPanelModel>> answer =
        co_await accountSettingsApi().applyMemberSignPanel();
    if (!self || self->isClosed())
        co_return;
    if (answer) {
        // One condition without "1" is enough to make _allPassed false: "1", "1", "0" gives false.
        // An answer with no conditions gives true, because all_of holds for an empty range.
        self->_panel = *answer;
        self->_allPassed =
            std::all_of(answer->cbegin(), answer->cend(), [](const ApplyMemberSignPanelModel& m) {
                return m.isPass.value_or(QString()) == QLatin1String("1");
            });
    }
    // Runs after a failure too, so the page is redrawn with the emptied list.
    self->update();
}

void IdentityLabelApplicationLogic::setProId(const QString& ids) {
    _proId = ids;
    update();
}

void IdentityLabelApplicationLogic::setSignId(const QString& ids) {
    _signId = ids;
    update();
}

// Sends the chosen product and labels, and returns true only if the server accepted them. A send
// already under way or a missing choice returns false without a request; the product is checked
// first, so with both missing only the product message appears.
QCoro::Task<bool> IdentityLabelApplicationLogic::applyMemberSign() {
    if (_submitting)
        co_return false;
    if (ValueUtil::isEmptyString(_proId)) {
        feedback().toast(QStringLiteral("请先选择商品"));
        co_return false;
    }
    if (ValueUtil::isEmptyString(_signId)) {
        feedback().toast(QStringLiteral("请先选择身份"));
        co_return false;
    }
    const QPointer<IdentityLabelApplicationLogic> self(this);
    // Set before the wait and followed by update(), so the page redraws with its button disabled,
    // while the test at the top stops a second call that still gets through.
    _submitting = true;
    update();
    // Copied before the wait, so the request keeps the values chosen at the time of sending even
    // if a setter runs meanwhile.
    const QString goods = _proId;
    const QString signs = _signId;
    const std::optional<bool> done = co_await accountSettingsApi().applyMemberSign(goods, signs);
    if (!self)
        co_return false;
    // Cleared whatever the outcome, so the member can try again after a failure.
    self->_submitting = false;
    self->update();
    // An empty optional, meaning no usable answer, counts the same as a plain refusal.
    co_return done&&* done;
}

// ---- the category sheet --------------------------------------------------------------------------

IdentitySelectionBottomSheet::IdentitySelectionBottomSheet(QStringList selected,
                                                           std::function<void(const QString&)> onConfirm,
                                                           PanelClose close, QWidget* parent)
    : QWidget(parent), _selected(std::move(selected)), _onConfirm(std::move(onConfirm)),
      _close(std::move(close)) {
    setObjectName(QStringLiteral("identitySelectionSheet"));
    setAutoFillBackground(true);
    fillBackground(this, settings_style::card());
    setMinimumHeight(320);
    QVBoxLayout* l = blocks::columnOf(this, 8, QMargins(16, 12, 16, 16));
    auto* head = new QWidget(this);
    QHBoxLayout* hl = blocks::rowOf(head, 8);
    hl->addWidget(textLabel(QStringLiteral("选择申请身份类别"), 16, settings_style::ink(), true, head), 1);
    // Closes without calling _onConfirm, so the taps made in the sheet are dropped and the page
    // keeps its former selection.
    auto* closeButton = blocks::tapBox([this] { callCopy(_close); }, head);
    closeButton->setObjectName(QStringLiteral("closeSelectionButton"));
    blocks::rowOf(closeButton)
        ->addWidget(textLabel(QStringLiteral("✕"), 16, settings_style::hint, closeButton));
    hl->addWidget(closeButton);
    l->addWidget(head);
    auto* rows = new QWidget(this);
    _rows = blocks::columnOf(rows, 4);
    l->addWidget(rows);
    l->addStretch(1);
    QPushButton* ok = settings_ui::filledButton(QStringLiteral("确认选择"), settings_style::accent, 44, 22,
                                                15, settings_style::onAccent, this);
    ok->setObjectName(QStringLiteral("confirmSelectionButton"));
    connect(ok, &QPushButton::clicked, this, [this] { confirm(); });
    l->addWidget(ok);
    // Comes last because the answer ends in rebuild(), which needs _rows to be set. Until then the
    // sheet shows its heading and button without any categories.
    spawn(loadShenFen());
}

// The sheet is a plain widget with no closed state, so the QPointer alone tells whether it still
// exists. After a failure _loaded is set as well, and the list simply stays empty.
QCoro::Task<void> IdentitySelectionBottomSheet::loadShenFen() {
    const QPointer<IdentitySelectionBottomSheet> self(this);
    std::optional<QList<CateMemberSignModel>> answer = co_await accountSettingsApi().cateMemberSign();
    if (!self)
        co_return;
    self->_loaded = true;
    if (answer)
        self->_categories = *answer;
    self->rebuild();
}

// A tap switches one category on or off and leaves the others alone, so several can be chosen. New
// ids go to the end: from "5,7", tapping 5 twice gives "7,5".
void IdentitySelectionBottomSheet::setSelection(const QString& id) {
    if (_selected.contains(id))
        _selected.removeAll(id);
    else
        _selected.append(id);
    rebuild();
}

void IdentitySelectionBottomSheet::confirm() {
    // An empty selection is refused and the sheet stays open, so _onConfirm never receives an
    // empty list.
    if (_selected.isEmpty()) {
        feedback().toast(QStringLiteral("请选择身份"));
        return;
    }
    // The ids are joined and handed over before closing, because closing may delete the sheet
    // along with _selected and both callbacks.
    const QString chosen = _selected.join(QLatin1Char(','));
    if (_onConfirm)
        _onConfirm(chosen);
    if (_close)
        _close();
}

// Recreates a row for each loaded category, since the highlight and text colour are fixed when the
// row is made. It runs after the load and after each tap.
void IdentitySelectionBottomSheet::rebuild() {
    clearLayout(_rows);
    QWidget* host = _rows->parentWidget();
    const QPointer<IdentitySelectionBottomSheet> self(this);
    for (const CateMemberSignModel& cate : _categories) {
        // A local copy for the tap to capture by value; the handler runs long after this loop has
        // ended. A category without an id is treated as having an empty one.
        const QString id = cate.id.value_or(QString());
        const bool chosen = _selected.contains(id);
        auto* row = new blocks::Card(chosen ? settings_style::band : QColor(Qt::transparent), host, 6);
        row->setObjectName(QString(QStringLiteral("category_") + id));
        row->setProperty("chosen", chosen);
        row->setFixedHeight(35);
        QHBoxLayout* rl = blocks::rowOf(row, 0, QMargins(12, 0, 12, 0));
        auto* tap = blocks::tapBox(
            [self, id] {
                if (self)
                    self->setSelection(id);
            },
            row);
        tap->setObjectName(QStringLiteral("categoryTap"));
        blocks::rowOf(tap)->addWidget(textLabel(cate.title.value_or(QString()), 14,
                                                chosen ? settings_style::accent : settings_style::ink(),
                                                tap));
        // The tap area stretches over the row's whole inner width, so a tap beside the title
        // selects the category too.
        rl->addWidget(tap, 1);
        _rows->addWidget(row);
    }
}

// ---- the application page ------------------------------------------------------------------------

IdentityLabelApplicationView::IdentityLabelApplicationView(IdentityLabelApplicationLogic* logic,
                                                           QWidget* parent)
    : QWidget(parent), _logic(logic) {
    setObjectName(QStringLiteral("identityLabelApplicationView"));
    setAutoFillBackground(true);
    fillBackground(this, settings_style::page());
    QVBoxLayout* l = blocks::columnOf(this);
    l->addWidget(new TitleBar(QStringLiteral("身份标签申请"), this));
    // Created without a parent because scrollColumn() puts it into the scroll area, which then
    // owns it. The layout pointer in _cards is kept so that rebuild() can refill it.
    auto* content = new QWidget;
    _cards = blocks::columnOf(content, 12, QMargins(12, 12, 12, 24));
    l->addWidget(settings_ui::scrollColumn(content, this), 1);
    if (logic)
        follow(logic, this, [this] { rebuild(); });
    else
        rebuild();
}

// Builds both cards anew on each update of the logic, so the chosen categories, the chosen
// product, the conditions and the button always match its values. With no logic the page is left
// with its title bar only.
void IdentityLabelApplicationView::rebuild() {
    clearLayout(_cards);
    if (!_logic)
        return;
    QWidget* host = _cards->parentWidget();
    const QPointer<IdentityLabelApplicationView> self(this);
    // Shared by both cards: a bold title with a small grey note, whose stretch keeps the two
    // together at the left.
    const auto heading = [](const QString& title, const QString& note, QWidget* parent) {
        auto* w = new QWidget(parent);
        QHBoxLayout* hl = blocks::rowOf(w, 8, QMargins(16, 14, 16, 10));
        hl->addWidget(textLabel(title, 16, settings_style::ink(), true, w));
        hl->addWidget(textLabel(note, 12, settings_style::hint, w), 1);
        return w;
    };

    auto* conditions = new blocks::Card(QColor(), host, settings_style::cardRadius);
    conditions->setObjectName(QStringLiteral("conditionsCard"));
    QVBoxLayout* cl = blocks::columnOf(conditions);
    cl->addWidget(heading(QStringLiteral("申请条件"), QStringLiteral("每日自动检测"), conditions));
    // Puts a divider before every row but the first, so three conditions get two lines and none
    // lies under the heading or after the last row.
    bool first = true;
    for (const ApplyMemberSignPanelModel& m : _logic->panel()) {
        if (!first)
            cl->addWidget(identityLine(conditions));
        first = false;
        auto* row = new QWidget(conditions);
        row->setObjectName(QStringLiteral("conditionRow"));
        QHBoxLayout* rl = blocks::rowOf(row, 8, QMargins(16, 10, 16, 10));
        auto* texts = new QWidget(row);
        QVBoxLayout* tl = blocks::columnOf(texts, 4);
        tl->addWidget(textLabel(m.title.value_or(QString()), 14, settings_style::ink(), true, texts));
        // What a condition asks is the server's paragraph: laid out once per width, as typed.
        auto* content = new LongText(m.content.value_or(QString()), texts);
        content->setObjectName(QStringLiteral("conditionContent"));
        content->setFont(pixelFont(12));
        // A changed copy of the palette is set back, since palette() gives read access only; the
        // other colours stay as they were.
        QPalette ink = content->palette();
        ink.setColor(QPalette::WindowText, settings_style::hint);
        content->setPalette(ink);
        tl->addWidget(content);
        rl->addWidget(texts, 1);
        // The same test as for _allPassed, so the button reads "未满足申请条件" as soon as one row here
        // says "未达标".
        const bool pass = m.isPass.value_or(QString()) == QLatin1String("1");
        QLabel* state = textLabel(pass ? QStringLiteral("已达标") : QStringLiteral("未达标"), 13,
                                  pass ? identityPassGreen() : settings_style::hint, row);
        state->setObjectName(QStringLiteral("conditionState"));
        rl->addWidget(state);
        cl->addWidget(row);
    }
    cl->addSpacing(6);
    _cards->addWidget(conditions);

    auto* apply = new blocks::Card(QColor(), host, settings_style::cardRadius);
    apply->setObjectName(QStringLiteral("applicationCard"));
    QVBoxLayout* al = blocks::columnOf(apply);
    al->addWidget(heading(QStringLiteral("商品质量审核"), QStringLiteral("人工审核"), apply));
    QLabel* explain = textLabel(
        QStringLiteral(
            "选择想要认证的赛道后从已上架商品中选取参与审核的商品，平台管理员审核通过后授予身份标识。"),
        13, settings_style::hint, apply);
    explain->setWordWrap(true);
    explain->setContentsMargins(16, 0, 16, 6);
    al->addWidget(explain);
    // The row shows the names made by categorySummary(), while the logic keeps the ids. The tap
    // goes through a guarded pointer because it may come after the page is gone.
    al->addWidget(identityRow(
        QStringLiteral("申请身份类别"), IdentityLabelApplicationLogic::categorySummary(_logic->signId()),
        settings_style::ink(), QStringLiteral("categoryRow"),
        [self] {
            if (self)
                self->openCategorySheet();
        },
        apply));
    al->addWidget(identityLine(apply));
    // The row tells only whether a product was chosen, not which one, because the logic holds
    // nothing but its id string.
    const bool chosenGoods = !ValueUtil::isEmptyString(_logic->proId());
    al->addWidget(identityRow(
        QStringLiteral("参加审核商品"), chosenGoods ? QStringLiteral("已选中") : QStringLiteral("点击选择"),
        chosenGoods ? settings_style::accent : settings_style::hint, QStringLiteral("goodsRow"),
        [self] {
            if (self)
                spawn(self->chooseGoods());
        },
        apply));
    auto* submitHolder = new QWidget(apply);
    QVBoxLayout* sl = blocks::columnOf(submitHolder, 0, QMargins(16, 12, 16, 16));
    // Affects the button's wording and colour only, not whether it can be pressed.
    const bool passed = _logic->allPassed();
    QPushButton* submit = settings_ui::filledButton(passed ? QStringLiteral("提交身份标识申请")
                                                           : QStringLiteral("未满足申请条件"),
                                                    passed ? identitySubmitBlue() : identitySubmitGrey(), 44,
                                                    22, 15, settings_style::onAccent, submitHolder);
    submit->setObjectName(QStringLiteral("submitLabelButton"));
    // Disabled only while a request is running. As rebuild() makes a new button each time, the
    // state has to be set again here; the update() after the answer enables it.
    settings_ui::setButtonEnabled(submit, !_logic->submitting());
    // The server decides: the control sends in both states.
    connect(submit, &QPushButton::clicked, this, [self] {
        if (self)
            spawn(self->submit());
    });
    sl->addWidget(submit);
    al->addWidget(submitHolder);
    _cards->addWidget(apply);
    _cards->addStretch(1);
}

void IdentityLabelApplicationView::openCategorySheet() {
    if (!_logic)
        return;
    // An empty string must not be split: that would yield a list with one empty entry, which the
    // sheet would take for a selection and let confirm() pass.
    const QString chosen = _logic->signId();
    const QStringList selected =
        ValueUtil::isEmptyString(chosen) ? QStringList() : chosen.split(QLatin1Char(','));
    // The sheet's callback holds the logic and not the page, since the logic stores the choice and
    // its update() redraws the page. The guarded pointer covers a logic that is gone before the
    // sheet is.
    const QPointer<IdentityLabelApplicationLogic> c = _logic;
    showSheetFor(this, [selected, c](PanelClose close) -> QWidget* {
        return new IdentitySelectionBottomSheet(
            selected,
            [c](const QString& ids) {
                if (c)
                    c->setSignId(ids);
            },
            std::move(close));
    });
}

// Opens the product selection and waits until it is left. Page and logic are both tested
// afterwards, as either may have gone in the meantime; the result is then stored with setProId(),
// which also redraws the page.
QCoro::Task<void> IdentityLabelApplicationView::chooseGoods() {
    const QPointer<IdentityLabelApplicationView> self(this);
    const QVariant picked = co_await toNamedForResult(QStringLiteral("/chowk/productSelection"));
    if (!self || !self->_logic)
        co_return;
    // Leaving the selection by going back hands nothing and changes nothing.
    if (picked.typeId() == QMetaType::QString)
        self->_logic->setProId(picked.toString());
}

// Shows the success dialog only for an accepted application. For a missing choice
// applyMemberSign() has already shown its message, so nothing is added here.
QCoro::Task<void> IdentityLabelApplicationView::submit() {
    if (!_logic)
        co_return;
    const QPointer<IdentityLabelApplicationView> self(this);
    const bool done = co_await _logic->applyMemberSign();
    if (!self || !done)
        co_return;
    self->showSubmitted();
}

void IdentityLabelApplicationView::showSubmitted() {
    // However the dialog closes, the application page closes after it.
    const auto afterDialog = [] {
        closePanelPageWithoutContext();
        feedback().toast(QStringLiteral("已申请，等待审核中..."));
        EventBusUtils::instance().emit(EventbusEntity::of(EventKind::identityAuthLabel));
        spawn(UserManager::instance().loadUser());
    };
    showDialogFor(this, [afterDialog](PanelClose close) -> QWidget* {
        auto* box = new QWidget;
        box->setObjectName(QStringLiteral("labelSubmittedDialog"));
        QVBoxLayout* l = blocks::columnOf(box, 16);
        auto* card = new blocks::Card(QColor(), box, 16);
        card->setFixedWidth(280);
        QVBoxLayout* cl = blocks::columnOf(card, 10, QMargins(20, 24, 20, 24));
        auto* icon = new Label(card);
        icon->setFixedSize(56, 56);
        icon->setPixmap(QPixmap(QStringLiteral(":/assets/images/icon_label_auth_success.png"))
                            .scaled(56, 56, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        cl->addWidget(icon, 0, Qt::AlignHCenter);
        QLabel* title = textLabel(QStringLiteral("已成功提交审核"), 20, settings_style::ink(), true, card);
        title->setAlignment(Qt::AlignCenter);
        cl->addWidget(title);
        QLabel* note =
            textLabel(QStringLiteral("审核成功后会发送通知，\n请注意查收"), 14, settings_style::hint, card);
        note->setAlignment(Qt::AlignCenter);
        cl->addWidget(note);
        l->addWidget(card, 0, Qt::AlignHCenter);
        // The button does no more than close the dialog; the steps that follow hang on the box
        // being destroyed, so they are not repeated here.
        auto* closeButton = blocks::tapBox(close, box);
        closeButton->setObjectName(QStringLiteral("closeSubmittedButton"));
        QLabel* closeText = textLabel(QStringLiteral("关闭"), 15, settings_style::onAccent, closeButton);
        closeText->setAlignment(Qt::AlignCenter);
        blocks::rowOf(closeButton)->addWidget(closeText);
        l->addWidget(closeButton, 0, Qt::AlignHCenter);
        // Tied to the destruction of the box, which every way of closing leads to. The application
        // object is the context because a connection to the page would vanish with it and the
        // closing steps would be lost.
        QObject::connect(box, &QObject::destroyed, QCoreApplication::instance(), afterDialog);
        return box;
    });
}

} // namespace kavri

#include "moc_identity_auth.cpp"
