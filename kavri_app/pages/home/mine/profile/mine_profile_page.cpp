/*
 * Builds the profile editor and keeps its fields and the controller in step. Typing goes to the
 * controller on every change, so saving sends what the controller holds and never reads the
 * fields. In the other direction, textsLoaded fills the two text fields through fillTexts, while
 * rebuild refreshes the uid and the avatar. Flags tell typed text from filled text, so that the
 * first answer does not wipe what was typed while it was on its way.
 */
#include "kavri_app/pages/home/mine/profile/mine_profile_page.h"

#include "kavri_app/component/util/character_limit.h"
#include "kavri_app/component/widgets/emoji_plain_edit.h"

#include "kavri_app/component/util/image/image_helper.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/util/utils_helper.h"
#include "kavri_app/component/widgets/block_widgets.h"
#include "kavri_app/component/widgets/card_kit.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/pages/home/mine/profile/mine_profile_controller.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/theme/mine_style.h"
#include "kavri_app/utils/route_builder.h"
#include "kavri_app/utils/value_util.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kavri {

namespace {

const PageRegistered kMineProfilePage = registerPage<MineProfilePage, MineProfileController>(
    PageName::MineProfilePage, BindingName::MineProfileBinding);

} // namespace

MineProfilePage::MineProfilePage(MineProfileController* controller, QWidget* parent)
    : QWidget(parent), _c(controller) {
    setObjectName(QStringLiteral("mineProfilePage"));
    fillBackground(this, mine_style::card());
    QVBoxLayout* page = blocks::columnOf(this);
    // The tap callbacks hold this guarded pointer instead of a bare this, so one that fires after
    // the page is gone does nothing.
    const QPointer<MineProfilePage> self(this);
    page->addWidget(blocks::titleBarWithAction(
        QStringLiteral("编辑资料"), QStringLiteral("保存"), QStringLiteral("profileSave"),
        [self] {
            if (!self || !self->_c)
                return;
            self->setFocus(); // closes the text input first
            spawn(self->_c->doSaveProfile());
        },
        this));
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // Created without a parent; setWidget below gives it to the scroll area, which then owns it.
    auto* body = new QWidget;
    fillBackground(body, mine_style::card());
    QVBoxLayout* l = blocks::columnOf(body, 8, QMargins(0, 8, 0, 24));

    auto* homeRow = new QWidget(body);
    QHBoxLayout* hl = blocks::rowOf(homeRow);
    hl->addStretch(1);
    auto* home = blocks::tapBox(
        [self] {
            if (!self || !self->_c)
                return;
            const QString id =
                self->_c->memberSelf() ? ValueUtil::shownText(self->_c->memberSelf()->MemberId) : QString();
            // Until the record has arrived there is no page of one's own to open.
            if (id.isEmpty())
                return;
            navigation().toNamed(routeText(QStringLiteral("/painter/detail"),
                                           {{QStringLiteral("id"), id},
                                            {QStringLiteral("from"), QStringLiteral("mine")},
                                            {QStringLiteral("timeTag"), UtilsHelper::currentTimeMillis()}}));
        },
        homeRow);
    home->setObjectName(QStringLiteral("profileHome"));
    QHBoxLayout* tl = blocks::rowOf(home, 0, QMargins(12, 4, 10, 4));
    QLabel* homeText = textLabel(QStringLiteral("查看个人主页 >"), 12, mine_style::white, home);
    // The selector matches the object name set above and keeps the red background and the corners
    // off the label inside.
    home->setStyleSheet(QStringLiteral("#profileHome{background:%1;border-top-left-radius:12px;"
                                       "border-bottom-left-radius:12px;}")
                            .arg(mine_style::red.name()));
    // A custom QWidget subclass paints a style sheet background only with this attribute set.
    home->setAttribute(Qt::WA_StyledBackground);
    tl->addWidget(homeText);
    hl->addWidget(home);
    l->addWidget(homeRow);

    // The box is only a frame for taps here; rebuild puts the avatar into it.
    _avatarBox = blocks::tapBox(
        [self] {
            if (self)
                self->openAvatarSheet();
        },
        body);
    _avatarBox->setObjectName(QStringLiteral("profileAvatar"));
    _avatarBox->setFixedSize(72, 72);
    l->addWidget(_avatarBox, 0, Qt::AlignHCenter);
    auto* hint = blocks::tapBox(
        [self] {
            if (self)
                self->openAvatarSheet();
        },
        body);
    QHBoxLayout* hintRow = blocks::rowOf(hint);
    hintRow->addWidget(textLabel(QStringLiteral("点击修改头像"), 12, mine_style::muted(), hint));
    l->addWidget(hint, 0, Qt::AlignHCenter);
    l->addSpacing(12);

    auto* uidBox = new QWidget;
    QHBoxLayout* ul = blocks::rowOf(uidBox, 8);
    _uuid = textLabel(QString(), 14, mine_style::secondary(), uidBox);
    _uuid->setObjectName(QStringLiteral("profileUuid"));
    ul->addWidget(_uuid, 1);
    auto* copy = blocks::tapBox(
        [self] {
            if (self && self->_c)
                UtilsHelper::doCopy(
                    self->_c->memberSelf() ? ValueUtil::shownText(self->_c->memberSelf()->UUID) : QString());
        },
        uidBox);
    copy->setObjectName(QStringLiteral("profileCopy"));
    blocks::rowOf(copy)->addWidget(textLabel(QStringLiteral("复制"), 14, mine_style::red, copy));
    ul->addWidget(copy);
    l->addWidget(blocks::formRow(QStringLiteral("Uid"), uidBox, body));

    _nickname = new QLineEdit;
    _nickname->setObjectName(QStringLiteral("profileNickname"));
    _nickname->setPlaceholderText(QStringLiteral("昵称~"));
    // The nickname's limit is set on the field itself, whereas the introduction is cut in its
    // textChanged handler below.
    limitCharacters(_nickname, MineProfileController::kNicknameLimit);
    _nickname->setFrame(false);
    l->addWidget(blocks::formRow(QStringLiteral("昵称"), _nickname, body));

    _brief = new EmojiPlainEdit;
    _brief->setObjectName(QStringLiteral("profileBrief"));
    _brief->setPlaceholderText(QStringLiteral("个性简介~"));
    _brief->setFixedHeight(100);
    _brief->setFrameShape(QFrame::NoFrame);
    l->addWidget(blocks::formRow(QStringLiteral("简介"), _brief, body));
    l->addStretch(1);
    scroll->setWidget(body);
    page->addWidget(scroll, 1);
    // The rest of the constructor connects to the controller and reads from it, so without one the
    // page stays a bare layout.
    if (!_c)
        return;

    connect(_nickname, &QLineEdit::textChanged, this, [this](const QString& t) {
        // Any change made outside fillTexts counts as typed, and once set the flag stays until the
        // next fill.
        _nicknameTyped = _nicknameTyped || !_filling;
        if (_c)
            _c->setNickname(t);
    });
    connect(_brief, &QPlainTextEdit::textChanged, this, [this] {
        _briefTyped = _briefTyped || !_filling;
        const QString text = _brief->text();
        // Typing or pasting past the limit of 500 gives a shorter kept text, which replaces the
        // field's content; within the limit both are equal and the caret is left alone.
        const QString kept = blocks::keptWithin(text, MineProfileController::kBriefLimit);
        if (kept != text) {
            // The character past the limit is refused; the caret stays at the end of what fits.
            QSignalBlocker block(_brief);
            _brief->setText(kept);
            _brief->moveCursor(QTextCursor::End);
        }
        // The controller is handed the kept text, never the longer one. The blocked setText above
        // does not run this handler again, so this call is the one that passes the cut text on.
        if (_c)
            _c->setBrief(kept);
    });
    connect(_c, &MineProfileController::textsLoaded, this, [this](const QString& name, const QString& brief) {
        // What the user typed before the first answer arrived stays, and is what "保存" sends;
        // a later answer (after a save) shows the server's texts.
        fillTexts(name, brief, !_textsArrived);
        // Set after the fill, because the call above reads the old value to tell the first answer
        // from later ones.
        _textsArrived = true;
    });
    // A record that is already held was announced before the connection above existed, so the
    // texts are read from the controller. Nothing has been typed yet, hence false.
    if (_c->memberSelf()) {
        fillTexts(_c->nickname(), _c->brief(), false);
        _textsArrived = true;
    }
    follow(_c, this, [this] { rebuild(); });
}

QPlainTextEdit* MineProfilePage::briefField() const {
    return _brief;
}

// Suppose the user types "Ann" before the first answer brings "Bob". The controller has just set
// its nickname to "Bob"; with keepTyped the field is left alone and "Ann" is written back to the
// controller. On a later answer keepTyped is false, so the field takes the new name and its
// textChanged handler passes that on. The introduction is handled on its own in the same way, so
// one field can keep its text while the other is filled.
void MineProfilePage::fillTexts(const QString& name, const QString& brief, bool keepTyped) {
    // setText emits textChanged before it returns, so the handlers run while this is true and do
    // not take the filled text for typing.
    _filling = true;
    if (keepTyped && _nicknameTyped)
        _c->setNickname(_nickname->text());
    else
        _nickname->setText(name);
    if (keepTyped && _briefTyped)
        _c->setBrief(blocks::keptWithin(_brief->text(), MineProfileController::kBriefLimit));
    else
        _brief->setText(brief);
    _filling = false;
    // Both texts are settled now, so only typing after this point counts.
    _nicknameTyped = false;
    _briefTyped = false;
}

void MineProfilePage::mousePressEvent(QMouseEvent* event) {
    // A tap outside the fields closes the text input.
    setFocus();
    QWidget::mousePressEvent(event);
}

void MineProfilePage::rebuild() {
    const std::optional<MemberSelfEntity>& m = _c->memberSelf();
    _uuid->setText(m ? ValueUtil::shownText(m->UUID) : QString());
    const QString face = m ? ValueUtil::shownText(m->Face) : QString();
    // The avatar is replaced only when its address changes. A save of the texts calls update()
    // once at its start and once at its end; with the same face, both passes keep the existing
    // widget.
    if (!_avatar || face != _shownFace) {
        blocks::retire(_avatar);
        _shownFace = face;
        AvatarOptions o;
        o.width = 72;
        o.height = 72;
        o.cir = 36;
        _avatar = ImageHelper::avatar(blocks::picture(face), o);
        _avatar->setParent(_avatarBox);
        _avatar->setGeometry(0, 0, 72, 72);
        // Presses go through the picture to _avatarBox, whose callback opens the sheet.
        _avatar->setAttribute(Qt::WA_TransparentForMouseEvents);
        // A child added to a parent that is already visible stays hidden until it is shown.
        _avatar->show();
    }
}

void MineProfilePage::openAvatarSheet() {
    // The sheet's entries run later, when the controller may be gone, so they capture a guarded
    // pointer to it and need nothing from the page.
    const QPointer<MineProfileController> c(_c);
    // A desktop has no camera: "选择图片" picks a file.
    cards::showActionSheet(this, {{QStringLiteral("选择图片"),
                                   {},
                                   {},
                                   [c] {
                                       if (c)
                                           spawn(c->pickMultiImage());
                                   }},
                                  {QStringLiteral("贴纸头像"), {}, {}, [c] {
                                       if (c)
                                           spawn(c->openStickerFace());
                                   }}});
}

} // namespace kavri

#include "moc_mine_profile_page.cpp"
