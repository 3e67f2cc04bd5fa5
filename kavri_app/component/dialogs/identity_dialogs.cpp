/*
 * Builds the dialogs for real-name and label checks, a security code, an inviter's code and a
 * claimed reward. The show functions create them inside a builder that receives the function to
 * close the panel. Buttons that close or navigate by themselves ask the dialog's _gate first,
 * while the two that start a request use a _busy flag, cleared when the request returns so that
 * they work again. Those requests are static coroutines holding a QPointer, since the dialog may
 * be gone when they resume.
 */
#include "kavri_app/component/dialogs/identity_dialogs.h"

#include "kavri_app/framework/core/call_copy.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/manager/user_manager.h"
#include "kavri_app/models/member_self_entity.h"
#include "kavri_app/theme/dialog_theme.h"
#include "kavri_app/utils/value_util.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace kavri {

// Only the exact text "1" counts as verified. A null member is accepted and gives false, so
// callers need not test for a signed-in user.
bool isVerifiedByName(const MemberSelfEntity* member) {
    return member && ValueUtil::orEmpty(member->IsRealVerification) == QLatin1String("1");
}

// Tests that a label is present, not what it says; a null member has none.
bool hasIdentityLabel(const MemberSelfEntity* member) {
    return member && !ValueUtil::isEmptyString(member->MemberSign);
}

namespace {

constexpr int kIdentityCardRadius = 12;
constexpr int kAuthCardHeight = 424;
constexpr int kPictureSize = 124;
constexpr int kClaimPicture = 152;
const QString kIdentityRoute = QStringLiteral("/settings/identityAuth?form=dialog");
const QString kLabelRoute = QStringLiteral("/settings/identityLabelApplication");

// The pictures of these dialogs, drawn in the app's colours: an identity card and a gift.
class DialogPicture final : public QWidget {
public:
    enum class Kind { identity, gift };
    DialogPicture(Kind kind, int edge) : _kind(kind) {
        setFixedSize(edge, edge);
        // Clicks pass through to what lies beneath, which matters for the gift picture that
        // overlaps its card.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(rect()).adjusted(4, 4, -4, -4);
        const QColor accent = _kind == Kind::identity ? ThemeConfig::color007AFF : ThemeConfig::lightPrimary;
        QColor halo = accent;
        // The alpha goes into a copy, so the accent stays opaque for the shape drawn over the
        // halo.
        halo.setAlphaF(0.12);
        p.setPen(Qt::NoPen);
        p.setBrush(halo);
        p.drawEllipse(r);
        // Leaves 56% of the width and 40% of the height. A picture of 124 has a halo of 116, so
        // this box is about 65 by 46.
        const QRectF inner =
            r.adjusted(r.width() * 0.22, r.height() * 0.3, -r.width() * 0.22, -r.height() * 0.3);
        p.setBrush(accent);
        if (_kind == Kind::identity) {
            p.drawRoundedRect(inner, 8, 8);
            p.setBrush(DialogColors::white);
            // One fifth of the card's height, about 9.3 in a picture of 124. The portrait and the
            // lines are measured in it and so scale with the picture.
            const double u = inner.height() / 5;
            p.drawEllipse(QRectF(inner.left() + u, inner.top() + u, 1.6 * u, 1.6 * u));
            p.drawRoundedRect(QRectF(inner.left() + u * 0.7, inner.top() + 3 * u, 2.2 * u, 1.2 * u), u / 2,
                              u / 2);
            // The lines start at the card's middle and end one unit before its right edge, with
            // their tops 1, 2.1 and 3.2 units down.
            for (int i = 0; i < 3; ++i)
                p.drawRoundedRect(QRectF(inner.center().x(), inner.top() + u * (1 + 1.1 * i),
                                         inner.width() / 2 - u, u * 0.5),
                                  2, 2);
        } else {
            // Shifts the box down to leave room for the bow. In a picture of 152 it comes to about
            // 81 by 60.
            const QRectF box = inner.adjusted(0, inner.height() * 0.25, 0, inner.height() * 0.3);
            p.drawRoundedRect(box, 6, 6);
            p.setBrush(ThemeConfig::buttonRead);
            // The ribbon is 16% of the box's width, so it starts 8% left of the middle.
            p.drawRect(
                QRectF(box.center().x() - box.width() * 0.08, box.top(), box.width() * 0.16, box.height()));
            // The two loops of the bow meet at the box's middle and rest on its upper edge, each
            // 30% of its width.
            p.drawEllipse(QRectF(box.center().x() - box.width() * 0.3, box.top() - box.width() * 0.25,
                                 box.width() * 0.3, box.width() * 0.25));
            p.drawEllipse(QRectF(box.center().x(), box.top() - box.width() * 0.25, box.width() * 0.3,
                                 box.width() * 0.25));
        }
    }

private:
    Kind _kind;
};

// A round button whose fill runs from a light red to the brand red.
class GradientButton final : public QAbstractButton {
public:
    GradientButton(const QString& text, int points, int radius) : _radius(radius) {
        setText(text);
        setFont(dialogFont(points, true));
        setCursor(Qt::PointingHandCursor);
        // A click leaves the keyboard focus where it was, for instance in the invitation code
        // field.
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Built anew at each paint from the current rectangle, so the colours span the button at
        // whatever width the layout gives it.
        QLinearGradient g(rect().topLeft(), rect().topRight());
        g.setColorAt(0, ThemeConfig::colorFF5656);
        g.setColorAt(1, ThemeConfig::lightPrimary);
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        // The radius is not derived from the height. Both users pass 25 for a height of 50, which
        // gives half-round ends.
        p.drawRoundedRect(QRectF(rect()), _radius, _radius);
        // The fill was drawn without a pen; text needs one, or nothing would appear.
        p.setPen(DialogColors::white);
        p.drawText(rect(), Qt::AlignCenter, text());
    }

private:
    int _radius;
};

// The small "×" in a card's top right corner.
DialogTextButton* closeCross(QWidget* parent) {
    auto* b = new DialogTextButton(QStringLiteral("✕"), DialogColors::hint, dialogFont(DialogMetrics::textL),
                                   parent);
    b->setObjectName(QStringLiteral("dialogClose"));
    b->setFixedSize(32, 32);
    return b;
}

// A centred card of fixed height with a close button in its corner.
DialogSurface* authCard(QWidget* owner, DialogTextButton** cross) {
    auto* card =
        new DialogSurface(dialogThemeColors().container, kIdentityCardRadius, kIdentityCardRadius, owner);
    card->setFixedHeight(kAuthCardHeight);
    *cross = closeCross(card);
    // The cross is a child of the card but in no layout. Callers pair it with a CornerKeeper,
    // without which it would stay in the top left corner.
    return card;
}

void placeCross(QWidget* card, QWidget* cross) {
    // On a card 400 wide the cross of 32 goes to x = 360, which leaves 8 pixels at the right.
    cross->move(card->width() - cross->width() - 8, 8);
    // Widgets added to the card after the cross are stacked above it, so it is brought to the
    // front again.
    cross->raise();
}

// Puts the cross back in its corner when the card is resized or shown. It is a child of the card,
// as the cross is, so it can be created without keeping a pointer and goes away with both.
class CornerKeeper final : public QObject {
public:
    CornerKeeper(QWidget* card, QWidget* cross) : QObject(card), _card(card), _cross(cross) {
        card->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Resize || e->type() == QEvent::Show)
            placeCross(_card, _cross);
        // The card must still get its own resize and show events.
        return false;
    }

private:
    QWidget* _card;
    QWidget* _cross;
};

// Installs the card's layout, and a widget takes just one, so call it once per card. The caller
// appends its own content to the returned column.
QVBoxLayout* authHead(DialogSurface* card) {
    const MyColorsTheme& colors = dialogThemeColors();
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(30, 24, 30, 36);
    column->setSpacing(0);
    column->addWidget(new DialogPicture(DialogPicture::Kind::identity, kPictureSize), 0, Qt::AlignHCenter);
    auto* title = dialogLabel(QStringLiteral("实名认证"), colors.baseTitleColor, dialogFont(20));
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    column->addSpacing(16);
    return column;
}

DialogTextButton* blueButton(const QString& text, int points) {
    auto* b = new DialogTextButton(text, DialogColors::white, dialogFont(points));
    // Square corners are the starting point; callers set the fill again with about half the
    // button's height, such as 14 for a height of 28.
    b->setFill(ThemeConfig::color007AFF, 0);
    return b;
}

// Holds a card with `side` pixels each side, for the window-wide dialogs.
QWidget* sideMargins(QWidget* card, int side, int top = 0) {
    auto* holder = new QWidget;
    holder->setObjectName(QStringLiteral("dialogWidthCap"));
    auto* l = new QVBoxLayout(holder);
    l->setContentsMargins(side, top, side, 0);
    // The layout makes the holder the card's parent, so deleting the holder deletes the card as
    // well.
    l->addWidget(card);
    return holder;
}

// Takes the gate by reference because it belongs to the dialog and is shared with its other
// buttons; a copy would keep a state of its own. The panel is asked to close before the route
// opens, and an empty close function does not stop the navigation.
void closeThenGo(OnceGate& gate, const PanelClose& close, const QString& route) {
    if (!gate.pass())
        return;
    if (close)
        close();
    navigation().toNamed(route);
}

} // namespace

// ---- real-name prompt

NeedIdentityAuthDialog::NeedIdentityAuthDialog(PanelClose close, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("needIdentityAuthDialog"));
    DialogTextButton* cross = nullptr;
    DialogSurface* card = authCard(this, &cross);
    _closeButton = cross;
    QVBoxLayout* column = authHead(card);
    auto* text = dialogLabel(QStringLiteral("为了保障交易安全，\n请先完成实名认证。"), DialogColors::grey,
                             dialogFont(DialogMetrics::textM));
    text->setAlignment(Qt::AlignCenter);
    column->addWidget(text);
    // The card's height is fixed, so the stretch takes up what is left and pushes the button to
    // the bottom.
    column->addStretch(1);
    auto* auth = blueButton(QStringLiteral("去认证"), DialogMetrics::textL);
    auth->setObjectName(QStringLiteral("identityAuth"));
    auth->setFill(ThemeConfig::color007AFF, 22);
    auth->setFixedHeight(45);
    _auth = auth;
    column->addWidget(auth);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(card);
    new CornerKeeper(card, cross);
    connect(auth, &QAbstractButton::clicked, this,
            [this, close] { closeThenGo(_gate, close, kIdentityRoute); });
    // The cross asks the same gate as the button above, but closes without opening a route.
    connect(cross, &QAbstractButton::clicked, this, [this, close] {
        if (_gate.pass() && close)
            close();
    });
}

// ---- real-name and label prompt

NeedIdentityAndLabelAuthDialog::NeedIdentityAndLabelAuthDialog(QString name, PanelClose close,
                                                               QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("needIdentityAndLabelAuthDialog"));
    const MyColorsTheme& colors = dialogThemeColors();
    DialogTextButton* cross = nullptr;
    DialogSurface* card = authCard(this, &cross);
    _closeButton = cross;
    QVBoxLayout* column = authHead(card);
    // Replaces the side margins of 30 set by authHead; the 24 above and 36 below stay as they
    // were.
    column->setContentsMargins(DialogMetrics::sideMargin, 24, DialogMetrics::sideMargin, 36);
    auto* sentence =
        dialogLabel(QStringLiteral("创作者需要完成相关认证后，才能开启") + name + QStringLiteral("项目。"),
                    DialogColors::grey, dialogFont(DialogMetrics::textM));
    sentence->setAlignment(Qt::AlignCenter);
    sentence->setWordWrap(true);
    column->addWidget(sentence);
    column->addStretch(1);
    // The state is read once, while the dialog is built, so a later change does not alter rows
    // already made. With no user, both tests give false and both rows offer a button.
    const auto& user = UserManager::instance().user();
    const bool verified = isVerifiedByName(user.get());
    const bool labelled = hasIdentityLabel(user.get());
    // The label is also the key by which authButton and doneLabel find a row, so callers must pass
    // exactly this text.
    const QList<std::tuple<QString, bool, QString>> rows{
        {QStringLiteral("实名认证"), verified, kIdentityRoute},
        {QStringLiteral("个人身份标签"), labelled, kLabelRoute}};
    for (int i = 0; i < rows.size(); ++i) {
        const auto& [label, done, route] = rows.at(i);
        auto* row = new DialogSurface(colors.tertiaryContainer, DialogMetrics::buttonRadius,
                                      DialogMetrics::buttonRadius);
        row->setFixedHeight(51);
        auto* rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(12, 0, 12, 0);
        rowLayout->addWidget(
            dialogLabel(label, colors.baseTitleColor, dialogFont(DialogMetrics::textM, true)));
        rowLayout->addStretch(1);
        // One of these two is set for a row and the other stays null: a finished row has a label,
        // an open one a button.
        QAbstractButton* button = nullptr;
        QLabel* doneLabel = nullptr;
        if (done) {
            doneLabel = dialogLabel(QStringLiteral("已认证"), ThemeConfig::lightPrimary,
                                    dialogFont(DialogMetrics::textM));
            rowLayout->addWidget(doneLabel);
        } else {
            auto* go = blueButton(QStringLiteral("去认证"), DialogMetrics::textS);
            go->setFill(ThemeConfig::color007AFF, 14);
            go->setFixedSize(74, 28);
            rowLayout->addWidget(go);
            button = go;
            // The route is copied into the handler, because the name refers to an element of the
            // local list, which is gone when the constructor returns.
            connect(go, &QAbstractButton::clicked, this,
                    [this, close, route = route] { closeThenGo(_gate, close, route); });
        }
        _rows.append({label, button, doneLabel});
        // Spaces the rows apart without adding a gap before the first: two rows get a single gap
        // of 12.
        if (i > 0)
            column->addSpacing(12);
        column->addWidget(row);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(card);
    new CornerKeeper(card, cross);
    connect(cross, &QAbstractButton::clicked, this, [this, close] {
        if (_gate.pass() && close)
            close();
    });
}

// Returns null both for an unknown row and for one already done. For a verified user the real-name
// row has no button here, while doneLabel returns its label.
QAbstractButton* NeedIdentityAndLabelAuthDialog::authButton(const QString& row) const {
    for (const auto& [label, button, done] : _rows)
        if (label == row)
            return button;
    return nullptr;
}

// The counterpart of authButton: null while the row still offers its button.
QLabel* NeedIdentityAndLabelAuthDialog::doneLabel(const QString& row) const {
    for (const auto& [label, button, done] : _rows)
        if (label == row)
            return done;
    return nullptr;
}

// ---- security check before a change of phone or e-mail

BindingDialog::BindingDialog(BindingValues values, PanelClose close, QWidget* parent)
    : QWidget(parent), _values(std::move(values)), _close(std::move(close)) {
    setObjectName(QStringLiteral("bindingDialog"));
    const MyColorsTheme& colors = dialogThemeColors();
    // The card is made of two surfaces. This one has the rounded corners at the top and the bar
    // below has them at the bottom, with radius 0 where they meet, so they look like one piece.
    auto* top = new DialogSurface(colors.container, DialogMetrics::confirmRadius, 0, this);
    auto* column = new QVBoxLayout(top);
    column->setContentsMargins(DialogMetrics::sideMargin, 12, DialogMetrics::sideMargin, 8);
    column->setSpacing(6);
    column->addWidget(dialogLabel(QStringLiteral("您可以选择以下方式进行安全验证"), colors.baseTextColor,
                                  dialogFont(DialogMetrics::textXs)));
    _methods = new QComboBox;
    _methods->setObjectName(QStringLiteral("bindingMethods"));
    _methods->setFont(dialogFont(DialogMetrics::textM, true));
    _methods->addItems(_values.methods);
    // A method that is not in the list gives -1, which becomes 0 and selects the first entry.
    _methods->setCurrentIndex(std::max<qsizetype>(0, _values.methods.indexOf(_values.method)));
    column->addWidget(_methods, 0, Qt::AlignLeft);
    _sentence = dialogLabel(QString(), colors.baseTextColor, dialogFont(DialogMetrics::textXs));
    _sentence->setObjectName(QStringLiteral("bindingSentence"));
    _sentence->setMinimumWidth(0);
    column->addWidget(_sentence);
    auto* codeRow = new QHBoxLayout;
    _code = new QLineEdit;
    _code->setObjectName(QStringLiteral("bindingCode"));
    _code->setFrame(false);
    _code->setPlaceholderText(QStringLiteral("请输入验证码"));
    // Digits only, but empty text is accepted too. The code stays text on its way to the handler,
    // so 0123 keeps its leading zero.
    _code->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), _code));
    _code->setInputMethodHints(Qt::ImhDigitsOnly);
    QPalette pal = _code->palette();
    pal.setColor(QPalette::Base, colors.container);
    pal.setColor(QPalette::Text, colors.baseTitleColor);
    pal.setColor(QPalette::PlaceholderText, DialogColors::hint);
    _code->setPalette(pal);
    codeRow->addWidget(_code, 1);
    auto* send = new DialogTextButton(QStringLiteral("获取验证码"), ThemeConfig::lightPrimary,
                                      dialogFont(DialogMetrics::textM));
    send->setObjectName(QStringLiteral("bindingSend"));
    _send = send;
    codeRow->addWidget(send);
    column->addLayout(codeRow);
    auto* bar = new DialogSurface(ThemeConfig::lightPrimary, 0, DialogMetrics::confirmRadius, this);
    bar->setFixedHeight(DialogMetrics::slimBarHeight);
    auto* barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(0, 0, 0, 0);
    auto* next =
        new DialogTextButton(QStringLiteral("下一步"), DialogColors::white, dialogFont(DialogMetrics::textM));
    next->setObjectName(QStringLiteral("bindingNext"));
    _next = next;
    barLayout->addWidget(next);
    auto* box = new QWidget;
    // The size depends on _values.width, which the initialiser list has already set.
    box->setFixedSize(sizeHint());
    auto* boxLayout = new QVBoxLayout(box);
    boxLayout->setContentsMargins(0, 0, 0, 0);
    boxLayout->setSpacing(0);
    boxLayout->addWidget(top, 1);
    boxLayout->addWidget(bar);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The box keeps its fixed size and is centred if the dialog gets more room.
    layout->addWidget(box, 0, Qt::AlignCenter);
    refreshSentence();
    // Connected after the list is filled: adding the first entry changes the current text, and the
    // handler would have overwritten _values.method before indexOf searched for it.
    connect(_methods, &QComboBox::currentTextChanged, this, [this](const QString& m) {
        _values.method = m;
        refreshSentence();
    });
    // The class name is needed because the local button called send hides the method.
    connect(send, &QAbstractButton::clicked, this,
            [this] { spawn(BindingDialog::send(QPointer<BindingDialog>(this))); });
    connect(next, &QAbstractButton::clicked, this, [this] {
        if (!_gate.pass())
            return;
        // The code and the handler are copied out before the close, which may destroy the dialog
        // with its field and _values. After that the lambda uses these locals alone.
        const QString code = _code->text();
        const auto onNext = _values.next;
        callCopy(_close);
        if (onNext)
            onNext(code);
    });
}

// Takes nine tenths of the given width less both side margins. The product is cut to a whole
// number first: a width of 375 gives 337 before the margins come off.
QSize BindingDialog::sizeHint() const {
    return {int(_values.width * 0.9) - 2 * DialogMetrics::sideMargin, 195};
}

// Only the e-mail method shows the e-mail address; any other name shows the phone number.
void BindingDialog::refreshSentence() {
    const QString address = _values.method == QStringLiteral("邮箱") ? _values.email : _values.phone;
    _sentence->setText(QStringLiteral("我们将把验证码发送到") + _values.method + QStringLiteral(" ") +
                       address);
}

QCoro::Task<void> BindingDialog::send(QPointer<BindingDialog> self) {
    // One code request at a time: a tap while one is out does nothing.
    if (!self || self->_busy || !self->_values.sendCode)
        co_return;
    self->_busy = true;
    // Handler and method are copied into the coroutine, so they last until the request ends even
    // if the dialog and its _values go first.
    const auto sendCode = self->_values.sendCode;
    const QString method = self->_values.method;
    co_await sendCode(method);
    // The flag lives in the dialog, so it is cleared only if the dialog still exists.
    if (self)
        self->_busy = false;
}

// ---- the inviter's code

BindInvitationDialog::BindInvitationDialog(std::function<QCoro::Task<void>(QString code)> onBind,
                                           QWidget* parent)
    : QWidget(parent), _onBind(std::move(onBind)) {
    setObjectName(QStringLiteral("bindInvitationDialog"));
    const MyColorsTheme& colors = dialogThemeColors();
    auto* card = new DialogSurface(colors.container, 24, 24, this);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(DialogMetrics::sideMargin, 28, DialogMetrics::sideMargin, 28);
    column->setSpacing(0);
    auto* heading = dialogLabel(QStringLiteral("邀请人绑定后无法更改，请仔细填写"), colors.baseTextColor,
                                dialogFont(DialogMetrics::textL, true));
    heading->setAlignment(Qt::AlignCenter);
    heading->setWordWrap(true);
    column->addWidget(heading);
    column->addSpacing(43);
    auto* fieldBox = new DialogSurface(colors.tertiaryContainer, 12, 12);
    fieldBox->setFixedSize(246, 52);
    auto* fieldLayout = new QHBoxLayout(fieldBox);
    fieldLayout->setContentsMargins(12, 0, 12, 0);
    _field = new QLineEdit;
    _field->setObjectName(QStringLiteral("invitationCode"));
    _field->setFrame(false);
    // The limit holds for pasted text as well as for typed text.
    _field->setMaxLength(maxLength);
    _field->setAlignment(Qt::AlignCenter);
    _field->setFont(dialogFont(DialogMetrics::textL));
    QPalette pal = _field->palette();
    pal.setColor(QPalette::Base, colors.tertiaryContainer);
    pal.setColor(QPalette::Text, colors.baseTitleColor);
    _field->setPalette(pal);
    fieldLayout->addWidget(_field);
    column->addWidget(fieldBox, 0, Qt::AlignHCenter);
    column->addSpacing(38);
    auto* confirm = new GradientButton(QStringLiteral("确认"), 20, 25);
    confirm->setObjectName(QStringLiteral("invitationConfirm"));
    confirm->setFixedSize(232, 50);
    _confirm = confirm;
    column->addWidget(confirm, 0, Qt::AlignHCenter);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(card);
    // An empty field does nothing, and other text is handed on as typed. The dialog does not close
    // itself; that is left to the handler, which showBindInvitationDialog supplies with the close
    // function.
    connect(confirm, &QAbstractButton::clicked, this, [this] {
        const QString code = _field->text();
        if (!code.isEmpty())
            spawn(bind(QPointer<BindInvitationDialog>(this), code));
    });
}

QCoro::Task<void> BindInvitationDialog::bind(QPointer<BindInvitationDialog> self, QString code) {
    // While a code is being sent, further clicks end here, so the handler does not run twice at
    // once.
    if (!self || self->_busy || !self->_onBind)
        co_return;
    self->_busy = true;
    // The handler may close the dialog while it runs, which can destroy _onBind. The copy keeps
    // the function and what it captured alive until the await is over.
    const auto onBind = self->_onBind;
    co_await onBind(code);
    if (self)
        self->_busy = false;
}

// ---- the reward confirmation

QString InvitationClaimedSuccessfullyDialog::kindText(const QString& kind) {
    // Kinds other than "0" and "1" give empty text; the dialog then still shows its heading and
    // button, with a blank label between them.
    if (kind == QLatin1String("0"))
        return QStringLiteral("恭喜获得墨舟会员一个月\n已自动为您免费续费会员权限");
    if (kind == QLatin1String("1"))
        return QStringLiteral("奖励已发至您的背包，\n在“我的-装扮中心-我的装扮”中佩戴使用");
    return {};
}

InvitationClaimedSuccessfullyDialog::InvitationClaimedSuccessfullyDialog(QString kind, PanelClose close,
                                                                         QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("invitationClaimedDialog"));
    const MyColorsTheme& colors = dialogThemeColors();
    auto* card = new DialogSurface(colors.container, 24, 24, this);
    auto* column = new QVBoxLayout(card);
    // The picture is 152 high and the card starts at 76, so the picture covers the card's first 76
    // pixels. A top margin of 84 starts the heading 8 pixels below it.
    column->setContentsMargins(56, kClaimPicture / 2 + 8, 56, 32);
    column->setSpacing(0);
    auto* heading = dialogLabel(QStringLiteral("领取成功"), colors.baseTitleColor, dialogFont(46, true));
    heading->setAlignment(Qt::AlignCenter);
    column->addWidget(heading);
    column->addStretch(1);
    _kindLabel = dialogLabel(kindText(kind), colors.baseTextColor, dialogFont(DialogMetrics::textL, true));
    _kindLabel->setObjectName(QStringLiteral("claimedKind"));
    _kindLabel->setAlignment(Qt::AlignCenter);
    _kindLabel->setWordWrap(true);
    column->addWidget(_kindLabel);
    column->addStretch(1);
    auto* ok = new GradientButton(QStringLiteral("我知道了"), 25, 25);
    ok->setObjectName(QStringLiteral("claimedOk"));
    ok->setFixedHeight(50);
    _ok = ok;
    column->addWidget(ok);
    auto* picture = new DialogPicture(DialogPicture::Kind::gift, kClaimPicture);
    // The picture stays out of the layout so that it can overlap the card; Square below gives it
    // its place.
    picture->setParent(this);
    // The picture overlaps the card's upper edge: the card starts half a picture lower.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, kClaimPicture / 2, 0, 0);
    layout->addWidget(card);
    connect(ok, &QAbstractButton::clicked, this, [this, close] {
        if (_gate.pass() && close)
            close();
    });
    // Makes the card as high as the dialog is wide. The width is known only once the dialog has
    // been laid out, so the height is set on resize and not in the constructor.
    class Square final : public QObject {
    public:
        Square(QWidget* owner, QWidget* card, QWidget* picture)
            : QObject(owner), _card(card), _picture(picture) {
            owner->installEventFilter(this);
        }
        bool eventFilter(QObject* o, QEvent* e) override {
            if (e->type() == QEvent::Resize) {
                auto* w = static_cast<QWidget*>(o);
                // The layout has no side margins, so the card is as wide as the dialog and becomes
                // square: at 340 wide it is 340 by 340, with the picture at x = 94. The new height
                // can cause another resize, but it depends on the width alone, so it settles.
                _card->setFixedHeight(w->width());
                _picture->move((w->width() - _picture->width()) / 2, 0);
                _picture->raise();
            }
            return false;
        }

    private:
        QWidget* _card;
        QWidget* _picture;
    };
    // Owned by the dialog, like the card and picture it points to.
    new Square(this, card, picture);
}

// ---- showing them

void showNeedIdentityAuthDialog(QWidget* context) {
    showDialogFor(context, [](PanelClose close) -> QWidget* {
        return sideMargins(new NeedIdentityAuthDialog(std::move(close)), 32);
    });
}

void showNeedIdentityAndLabelAuthDialog(QWidget* context, const QString& name) {
    // The name is captured by value, so the builder does not rely on the caller's string.
    showDialogFor(context, [name](PanelClose close) -> QWidget* {
        return sideMargins(new NeedIdentityAndLabelAuthDialog(name, std::move(close)), 32);
    });
}

void showBindingDialog(QWidget* context, const BindingValues& values) {
    showDialogFor(context, [values](PanelClose close) -> QWidget* {
        // Gets no sideMargins holder, since sizeHint already takes the side margins off the width.
        return new BindingDialog(values, std::move(close));
    });
}

void showBindInvitationDialog(QWidget* context,
                              std::function<QCoro::Task<void>(QString code, PanelClose close)> onBind) {
    showDialogFor(context, [onBind](PanelClose close) -> QWidget* {
        // Joins the close function to the caller's handler, so the dialog needs to know nothing
        // but a function that takes a code.
        auto bind = [onBind, close](QString code) { return onBind(std::move(code), close); };
        return sideMargins(new BindInvitationDialog(bind), DialogMetrics::sideMargin);
    });
}

void showInvitationClaimedSuccessfullyDialog(QWidget* context, const QString& kind) {
    showDialogFor(context, [kind](PanelClose close) -> QWidget* {
        // These margins also set the card's height, as it follows the width that is left.
        return sideMargins(new InvitationClaimedSuccessfullyDialog(kind, std::move(close)),
                           DialogMetrics::sideMargin);
    });
}

} // namespace kavri

#include "moc_identity_dialogs.cpp"
