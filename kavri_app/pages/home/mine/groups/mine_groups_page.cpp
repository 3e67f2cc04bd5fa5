/*
 * Edits one folder: the controller holds the values and talks to the server, and the page mirrors
 * them in its fields. onInit loads the folder, and textsLoaded carries its texts to the fields,
 * while typing flows back through setName and setBrief. A new cover goes from picker to cropper to
 * upload, and only the resulting uri is kept for the save. doSaveGroup sends all values together,
 * then emits mineGroup and leaves the page. Plain updates redraw the page through rebuild; updates
 * with the "counters" id touch only the two length labels. Controller code that waits holds a weak
 * pointer to itself, as the page can close meanwhile.
 */
#include "kavri_app/pages/home/mine/groups/mine_groups_page.h"
#include "kavri_app/component/util/character_limit.h"
#include "kavri_app/component/widgets/emoji_plain_edit.h"

#include "kavri_app/component/ex_image_crop.h"
#include "kavri_app/component/util/asset_icon.h"
#include "kavri_app/component/util/image/image_helper.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/block_widgets.h"
#include "kavri_app/component/widgets/card_kit.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/core/route.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/models/upload_image_entity.h"
#include "kavri_app/pages/home/mine/profile/mine_profile_controller.h"
#include "kavri_app/pages/home/publish/select_view_type/select_view_type_launcher.h"
#include "kavri_app/platform/clock.h"
#include "kavri_app/request/request.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/service/api_service.h"
#include "kavri_app/theme/mine_style.h"
#include "kavri_app/utils/image/image_util.h"
#include "kavri_app/utils/upload/single_picture.h"
#include "kavri_app/utils/value_util.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace kavri {

namespace {

constexpr int kGroupCoverMax = 512;

const PageRegistered kMineGroupsPage = registerPage<MineGroupsPage, MineGroupsController>(
    PageName::MineGroupsPage, BindingName::MineGroupsBinding, [](const RouteInfo& route) {
        return std::make_unique<MineGroupsController>(routeParameter(route, QStringLiteral("type")),
                                                      routeParameter(route, QStringLiteral("id")));
    });

// The cropper framing 4:3, as a page of its own: the check hands the cut bytes back.
PageMaker groupCoverCropper(const QByteArray& bytes) {
    // The bytes are captured by value because the page is made later, when the caller's reference
    // may no longer hold.
    return [bytes]() -> QWidget* {
        auto* cropper = new ExImageCropper(bytes, 4.0 / 3.0);
        QObject::connect(cropper, &ExImageCropper::cropped, cropper, [](const QByteArray& cut) {
            // back() closes whatever page is on top, so it is called only while the cropper is
            // that page; a late or repeated signal would otherwise close the page beneath. The
            // cancel handler keeps the same rule.
            if (navigation().currentRoute() == QLatin1String("ExImageCropper"))
                navigation().back(cut);
        });
        QObject::connect(cropper, &ExImageCropper::cancelled, cropper, [] {
            if (navigation().currentRoute() == QLatin1String("ExImageCropper"))
                navigation().back();
        });
        return cropper;
    };
}

} // namespace

// _title is computed from _type, which works because _type is declared first and members are
// initialised in declaration order. An empty kind becomes "dynamic-wish" and so gets the title
// "动态收藏夹".
MineGroupsController::MineGroupsController(const QString& kind, const QString& id)
    : _type(kind.isEmpty() ? QStringLiteral("dynamic-wish") : kind), _gid(id), _title(titleOf(_type)) {}

QString MineGroupsController::titleOf(const QString& type) {
    if (type == QStringLiteral("portfolio"))
        return QStringLiteral("作品集");
    if (type == QStringLiteral("portfolio-wish"))
        return QStringLiteral("作品收藏夹");
    if (type == QStringLiteral("goods-wish"))
        return QStringLiteral("商品收藏夹");
    // "dynamic-wish", and any kind the pages never open the editor with.
    return QStringLiteral("动态收藏夹");
}

QString MineGroupsController::groupIdSent() const {
    // Only "portfolio" is sent under another word, "products"; "goods-wish", for example, goes out
    // unchanged.
    return _type == QStringLiteral("portfolio") ? QStringLiteral("products") : _type;
}

void MineGroupsController::onInit() {
    Controller::onInit();
    spawn(pullData());
}

void MineGroupsController::setName(const QString& text) {
    _name = text;
    _nameLength = QString::number(characterCount(text));
    // Only followers of "counters" are told, so typing does not run the page's whole rebuild with
    // its cover and icon.
    update({QStringLiteral("counters")});
}

void MineGroupsController::setBrief(const QString& text) {
    _brief = text;
    _briefLength = QString::number(characterCount(text));
    update({QStringLiteral("counters")});
}

void MineGroupsController::takeViewType(const QString& answer) {
    // The reverse of viewTypeCode: visibility "0" opens the sheet with "1", and the answer "1"
    // sets "0" again; "5" stands for "1" in the same way.
    if (answer == QStringLiteral("1"))
        _visibility = QStringLiteral("0");
    else if (answer == QStringLiteral("5"))
        _visibility = QStringLiteral("1");
    else
        return;
    update();
}

QCoro::Task<void> MineGroupsController::pullData() {
    // The lambda is no coroutine itself: it just returns pullBody's task, so nothing depends on
    // its capture once the body runs.
    co_await request([this]() -> QCoro::Task<void> { return pullBody(); });
}

QCoro::Task<void> MineGroupsController::pullBody() {
    const QPointer<MineGroupsController> self(this);
    std::optional<GroupModel> answer = co_await ApiService::instance().getGroupInfo(_gid);
    if (!self)
        co_return;
    if (answer) {
        _group = answer;
        // The values are stored before textsLoaded is emitted, because the page blocks its fields'
        // signals while it writes the texts and nothing would then bring them back here.
        setName(ValueUtil::shownText(answer->Name));
        setBrief(ValueUtil::shownText(answer->Brief));
        _coverUrl = ValueUtil::shownText(answer->Image);
        _coverPath = ValueUtil::shownText(answer->ImageUri);
        // Anything other than "1", an empty value included, counts as public.
        _visibility = answer->IsHide == QStringLiteral("1") ? QStringLiteral("1") : QStringLiteral("0");
        Q_EMIT textsLoaded(_name, _brief);
    }
    // Runs without an answer too; the fields then keep what they held.
    update();
}

QCoro::Task<void> MineGroupsController::pickMultiImage() {
    if (_uploading)
        co_return;
    const QPointer<MineGroupsController> self(this);
    const std::optional<QString> picked = co_await ImageUtil::cameraImage();
    // A controller that has gone, no picture and an empty path all end quietly; only a file that
    // cannot be opened gets a toast.
    if (!self || !picked || picked->isEmpty())
        co_return;
    QFile file(*picked);
    if (!file.open(QIODevice::ReadOnly)) {
        feedback().toast(QStringLiteral("图片读取失败"), ToastKind::Error);
        co_return;
    }
    const QByteArray bytes = file.readAll();
    // Taken from the picked path, since the cropper returns bare bytes with no file name.
    const QString suffix = MineProfileController::suffixOf(*picked);
    const QVariant cut = co_await toPageForResult(QStringLiteral("ExImageCropper"), groupCoverCropper(bytes));
    // Cancelling goes back without bytes, so the type check ends the flow there and the old cover
    // stays.
    if (!self || cut.typeId() != QMetaType::QByteArray)
        co_return;
    co_await uploadFile(cut.toByteArray(), suffix);
}

QCoro::Task<void> MineGroupsController::uploadFile(QByteArray bytes, QString suffix) {
    // Tested again although pickMultiImage did so: the flag is set only below, so two picks could
    // both have passed the first test while the picker or cropper was open.
    if (_uploading)
        co_return;
    const QPointer<MineGroupsController> self(this);
    _uploading = true;
    SinglePictureOptions options;
    options.kind = QStringLiteral("groups");
    options.encode = PictureEncode::box;
    options.boxSide = kGroupCoverMax;
    options.suffix = suffix;
    auto sending = uploadSinglePicture(std::move(bytes), std::move(options));
    const std::optional<UploadImageEntity> answer = (co_await std::move(sending)).answer;
    if (!self)
        co_return;
    // Cleared before the answer is looked at, so a failed upload does not block the next try.
    _uploading = false;
    const QString uri = answer ? ValueUtil::shownText(answer->uri) : QString();
    // The text "null" is treated like an empty uri. In either case both cover values stay as they
    // were, so a failed upload never wipes an existing cover.
    if (!uri.isEmpty() && uri != QLatin1String("null")) {
        _coverPath = uri;
        _coverUrl = cards::pictureAddress(uri);
    }
    update();
}

QCoro::Task<void> MineGroupsController::doSaveGroup() {
    // A second tap while the save waits sends nothing.
    if (_saving)
        co_return;
    if (_name.isEmpty()) {
        feedback().toast(QStringLiteral("名称不能为空~"), ToastKind::Info);
        co_return;
    }
    const QPointer<MineGroupsController> self(this);
    _saving = true;
    // Built before the wait, so the request carries the values as they were at the tap. "gid" is
    // empty when the route gave no id.
    const QVariantMap fields{
        {QStringLiteral("gid"), _gid},         {QStringLiteral("GroupId"), groupIdSent()},
        {QStringLiteral("Name"), _name},       {QStringLiteral("Brief"), _brief},
        {QStringLiteral("Image"), _coverPath}, {QStringLiteral("IsHide"), _visibility}};
    feedback().showLoading(QStringLiteral("保存中..."));
    const std::optional<bool> done = co_await ApiService::instance().doSaveGroup(fields);
    // Taken down before the check on self, or the loading notice would stay up if the controller
    // went away during the save.
    feedback().dismissLoading();
    if (!self)
        co_return;
    _saving = false;
    // On a refusal or no answer the page stays open with its values, and as _saving is already
    // cleared the member can save again.
    if (!done.value_or(false))
        co_return;
    ZorvConfig::eventBus().emit(EventbusEntity::of(EventKind::mineGroup, QStringLiteral("1"), QString()));
    navigation().back();
}

MineGroupsPage::MineGroupsPage(MineGroupsController* controller, QWidget* parent)
    : QWidget(parent), _c(controller) {
    setObjectName(QStringLiteral("mineGroupsPage"));
    fillBackground(this, mine_style::card());
    QVBoxLayout* l = blocks::columnOf(this);
    // The tap callbacks hold the page weakly and test the controller as well, so one that runs
    // late does nothing.
    const QPointer<MineGroupsPage> self(this);
    l->addWidget(blocks::titleBarWithAction(
        QString(QStringLiteral("创建") + (_c ? _c->title() : QString())), QStringLiteral("完成"),
        QStringLiteral("groupsDone"),
        [self] {
            if (self && self->_c)
                spawn(self->_c->doSaveGroup());
        },
        this));
    // The cover row.
    auto* coverRow = blocks::tapBox(
        [self] {
            if (self && self->_c)
                spawn(self->_c->pickMultiImage());
        },
        this);
    coverRow->setObjectName(QStringLiteral("groupsCover"));
    coverRow->setFixedHeight(74);
    QHBoxLayout* cl = blocks::rowOf(coverRow, 10, QMargins(16, 0, 16, 0));
    cl->addWidget(textLabel(QStringLiteral("封面"), 14, mine_style::ink(), coverRow), 1);
    _coverBox = new QWidget(coverRow);
    _coverBox->setFixedSize(80, 50);
    // Lets a press on the picture fall through to the row, whose tap opens the picker.
    _coverBox->setAttribute(Qt::WA_TransparentForMouseEvents);
    cl->addWidget(_coverBox);
    cl->addWidget(blocks::forwardChevron(coverRow));
    l->addWidget(coverRow);

    // The name.
    auto* nameBox = new QWidget;
    QHBoxLayout* nl = blocks::rowOf(nameBox, 6);
    _name = new QLineEdit(nameBox);
    _name->setObjectName(QStringLiteral("groupsName"));
    _name->setPlaceholderText(QStringLiteral("名称"));
    limitCharacters(_name, MineGroupsController::kNameLimit);
    _name->setFrame(false);
    nl->addWidget(_name, 1);
    // Made with its longest text so the minimum width taken on the next line fits it; the name
    // field then keeps its width as the count grows from "0/10" to "10/10". The real count
    // replaces this text on an update.
    _nameCount = textLabel(QStringLiteral("10/10"), 12, mine_style::muted(), nameBox);
    _nameCount->setMinimumWidth(_nameCount->sizeHint().width());
    _nameCount->setObjectName(QStringLiteral("groupsNameCount"));
    nl->addWidget(_nameCount);
    l->addWidget(blocks::formRow(QStringLiteral("名称"), nameBox, this));

    // The introduction, its counter at its bottom right.
    auto* briefBox = new QWidget;
    QVBoxLayout* bl = blocks::columnOf(briefBox, 2);
    _brief = new EmojiPlainEdit(briefBox);
    _brief->setObjectName(QStringLiteral("groupsBrief"));
    _brief->setPlaceholderText(QStringLiteral("简介"));
    _brief->setFixedHeight(72);
    _brief->setFrameShape(QFrame::NoFrame);
    bl->addWidget(_brief);
    _briefCount = textLabel(QStringLiteral("30/30"), 12, mine_style::muted(), briefBox);
    _briefCount->setMinimumWidth(_briefCount->sizeHint().width());
    _briefCount->setAlignment(Qt::AlignRight);
    _briefCount->setObjectName(QStringLiteral("groupsBriefCount"));
    bl->addWidget(_briefCount, 0, Qt::AlignRight);
    l->addWidget(blocks::formRow(QStringLiteral("简介"), briefBox, this));

    // The visibility.
    auto* visibility = blocks::tapBox(
        [self] {
            if (self)
                self->openVisibility();
        },
        this);
    visibility->setObjectName(QStringLiteral("groupsVisibility"));
    visibility->setFixedHeight(mine_style::rowHeight);
    QHBoxLayout* vl = blocks::rowOf(visibility, 8, QMargins(16, 0, 16, 0));
    _visibilityIcon = new QWidget(visibility);
    _visibilityIcon->setFixedSize(18, 18);
    vl->addWidget(_visibilityIcon);
    _visibilityText = textLabel(QString(), 14, mine_style::ink(), visibility);
    _visibilityText->setObjectName(QStringLiteral("groupsVisibilityText"));
    vl->addWidget(_visibilityText, 1);
    vl->addWidget(blocks::forwardChevron(visibility));
    l->addWidget(visibility);
    l->addStretch(1);
    // The form is laid out even without a controller, but nothing is wired. rebuild is reached
    // only through the follow below, which is why it uses _c without a test.
    if (!_c)
        return;

    connect(_name, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (_c)
            _c->setName(t);
    });
    connect(_brief, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = _brief->text();
        const QString kept = blocks::keptWithin(text, MineGroupsController::kBriefLimit);
        // The length is enforced after the change: text beyond the limit is cut back and written
        // again. With the limit of 30, a paste that brings it to 35 characters is put back to what
        // keptWithin leaves.
        if (kept != text) {
            // Keeps the write below from entering this handler again; it ends with the inner
            // block, so later typing is heard as before.
            QSignalBlocker block(_brief);
            _brief->setText(kept);
            // Replacing the text puts the cursor at the start, so it is moved to where typing goes
            // on.
            _brief->moveCursor(QTextCursor::End);
        }
        if (_c)
            _c->setBrief(kept);
    });
    connect(_c, &MineGroupsController::textsLoaded, this, [this](const QString& n, const QString& b) {
        // The controller already holds these texts, so the fields are filled without sending them
        // back through setName and setBrief.
        QSignalBlocker blockName(_name);
        QSignalBlocker blockBrief(_brief);
        _name->setText(n);
        _brief->setText(b);
    });
    // The folder may have been loaded before this page connected to textsLoaded; that signal is
    // then lost, so the texts are taken from the controller directly.
    if (_c->group()) {
        QSignalBlocker blockName(_name);
        QSignalBlocker blockBrief(_brief);
        _name->setText(_c->name());
        _brief->setText(_c->brief());
    }
    follow(_c, this, [this] { rebuild(); });
    follow(
        _c, this,
        [this] {
            _nameCount->setText(QString(_c->nameLength() + QStringLiteral("/10")));
            _briefCount->setText(QString(_c->briefLength() + QStringLiteral("/30")));
        },
        QStringLiteral("counters"));
}

void MineGroupsPage::mousePressEvent(QMouseEvent* event) {
    // A press on the page's empty area takes the keyboard focus away from the text fields.
    setFocus();
    QWidget::mousePressEvent(event);
}

void MineGroupsPage::rebuild() {
    _nameCount->setText(QString(_c->nameLength() + QStringLiteral("/10")));
    _briefCount->setText(QString(_c->briefLength() + QStringLiteral("/30")));
    // The picture is made again only when its address differs from the one shown, or when there is
    // an address but no image yet. A change of visibility alone therefore leaves the loaded cover
    // in place.
    if (_c->coverUrl() != _shownCover || (!_cover && !_c->coverUrl().isEmpty())) {
        blocks::retire(_cover);
        // Cleared at once, because an empty address creates no new image and the pointer would
        // otherwise still name the retired one.
        _cover = nullptr;
        _shownCover = _c->coverUrl();
        if (!_shownCover.isEmpty()) {
            _cover = ImageHelper::loadWHCirImage(blocks::picture(_shownCover), 80, 50, 6);
            _cover->setObjectName(QStringLiteral("groupsCoverImage"));
            _cover->setParent(_coverBox);
            // The box has no layout, so the image is placed by hand at the box's full 80 by 50.
            _cover->setGeometry(0, 0, 80, 50);
            // A child added to a parent that is already visible stays hidden until it is shown.
            _cover->show();
        }
    }
    // This one test picks the text, its colour and the icon, so the three always agree; any value
    // but "0" is drawn as private, in red.
    const bool open = _c->visibility() == QStringLiteral("0");
    _visibilityText->setText(open ? QStringLiteral("公开可见") : QStringLiteral("仅自己可见"));
    QPalette pal = _visibilityText->palette();
    pal.setColor(QPalette::WindowText, open ? mine_style::ink() : mine_style::red);
    _visibilityText->setPalette(pal);
    // The icon's picture and tint are given when it is made, so each rebuild replaces it. On the
    // first run there is no child yet and the lookup gives null.
    blocks::retire(_visibilityIcon->findChild<QWidget*>());
    auto* icon = new AssetIcon(open ? QStringLiteral("assets/images/icon_open_true.png")
                                    : QStringLiteral("assets/images/icon_open_false.png"),
                               QSize(18, 18),
                               open ? std::optional<QColor>(mine_style::ink())
                                    : std::optional<QColor>(mine_style::red),
                               _visibilityIcon);
    icon->show();
}

void MineGroupsPage::openVisibility() {
    if (!_c)
        return;
    SelectViewTypeOptions o;
    // The sheet opens on the current choice, translated into the sheet's own codes.
    o.viewType = _c->viewTypeCode();
    const QPointer<MineGroupsController> c(_c);
    showSelectViewType(this, o, [c](const QVariant& answer) {
        // The answer can come after the page has closed, so only the controller is held, and
        // weakly. An answer that is not a string is dropped, and takeViewType ignores strings it
        // does not know.
        if (c && answer.typeId() == QMetaType::QString)
            c->takeViewType(answer.toString());
    });
}

} // namespace kavri

#include "moc_mine_groups_page.cpp"
