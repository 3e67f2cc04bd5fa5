/*
 * Lays the picture pager out over the full window with translucent bars on top, and keeps them in
 * step with the controller. The constructor makes the widgets once; after that rebuild() copies
 * the controller's state into them and place() sets their geometry. Taps run the other way: they
 * call the controller through a guarded pointer, and the page shows the outcome at a later
 * rebuild(). The controller counts pictures from 1 and the gallery from 0, so each crossing
 * between the two adds or takes off one. The registration at the end ties the page to a controller
 * keyed by post id and time tag.
 */
#include "kavri_app/pages/home/dynamic/preview/dynamic_preview_page.h"
#include "kavri_app/pages/home/comments/list/comments_list_launcher.h"

#include "kavri_app/component/dialogs/confirm_dialogs.h"
#include "kavri_app/component/util/image/network_image_view.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/util/utils_helper.h"
#include "kavri_app/component/util/window_width.h"
#include "kavri_app/component/viewer_action_sheet.h"
#include "kavri_app/component/widgets/card_kit.h"
#include "kavri_app/component/widgets/count_button.h"
#include "kavri_app/component/widgets/emoji_text.h"
#include "kavri_app/component/zoomable_gallery.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/framework/ui/window_sheet.h"
#include "kavri_app/pages/home/dynamic/preview/dynamic_preview_controller.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/theme/post_style.h"
#include "kavri_app/utils/chat/im/special_text/special_text.h"
#include "kavri_app/utils/image/image_util.h"
#include "kavri_app/utils/route_builder.h"
#include "kavri_app/utils/value_util.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace kavri {

namespace {

constexpr int kPreviewBar = 56;
// Both panel heights are measured up from the bottom edge by place(): in a window 600 high the
// open panel starts at 480 and the folded bar at 570.
constexpr int kPreviewPanelOpen = 120;
constexpr int kPreviewPanelFolded = 30;
constexpr int kPreviewAvatar = 32;
// Equals the avatar (32) plus the spacing of the title row (8), so the text starts right under the
// author's name. Change the three together.
constexpr int kPreviewTextIndent = 40;

// A widget that paints its whole rectangle in one (translucent) colour.
class PreviewShade final : public QWidget {
public:
    PreviewShade(QColor colour, QWidget* parent) : QWidget(parent), _colour(colour) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // The widget fills no background of its own, so the picture behind it shows through
        // wherever the colour is translucent.
        p.fillRect(rect(), _colour);
    }

private:
    QColor _colour;
};

// "+关注" on white, or "已关注" outlined in the accent colour.
class PreviewFollowChip final : public TapArea {
public:
    // The chip paints only its box. The wording is a child label added by the page, so
    // setFollowing() has to go together with a new text and colour on that label, as rebuild()
    // does.
    PreviewFollowChip(std::function<void()> onTap, QWidget* parent) : TapArea(std::move(onTap), parent) {
        setFixedSize(58, 24);
    }
    void setFollowing(bool following) {
        _following = following;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Half a pixel is taken off each side so that the 1-pixel outline falls inside the widget:
        // 58 by 24 becomes 57 by 23, and the ends are rounded with a radius of 11.5.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        if (_following) {
            p.setPen(QPen(cards::accentRed, 1));
            p.setBrush(Qt::NoBrush);
        } else {
            p.setPen(Qt::NoPen);
            p.setBrush(post_style::previewText);
        }
        p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    }

private:
    bool _following = false;
};

QWidget* whiteGlyphButton(LineIcon glyph, int size, std::function<void()> act, const QString& name,
                          QWidget* parent) {
    // The tap area is 12 larger than the glyph, which the margins of 6 use up again: a glyph of 22
    // gets a button of 34. The object returned is a TapArea, and the callers that cast the result
    // back to one rely on that.
    auto* t = new TapArea(std::move(act), parent);
    t->setObjectName(name);
    t->setFixedSize(size + 12, size + 12);
    auto* l = new QHBoxLayout(t);
    l->setContentsMargins(6, 6, 6, 6);
    auto* icon = new GlyphIcon(glyph, size, t);
    icon->setColor(post_style::previewText);
    l->addWidget(icon);
    return t;
}

CountButton* whiteCount(LineIcon glyph, std::function<void()> act, const QString& name, QWidget* parent) {
    auto* b = new CountButton(glyph, std::move(act), parent);
    b->setObjectName(name);
    b->icon()->setColor(post_style::previewText);
    setLabelColor(b->count(), post_style::previewText);
    return b;
}

// One coroutine serves like, favourite and follow, chosen by the member pointer. The guarded
// pointer is taken by value, so it lives in the coroutine's own frame and not in the tap handler.
// The yes or no is dropped here because the widgets are redrawn from the post, not from this
// answer.
QCoro::Task<void> previewTap(QPointer<DynamicPreviewController> c,
                             QCoro::Task<bool> (DynamicPreviewController::*act)()) {
    if (c)
        co_await (c.data()->*act)();
}

QCoro::Task<void> previewDeleteThenHome(QPointer<DynamicPreviewController> c) {
    if (!c)
        co_return;
    // Back to the home page only once the service agreed; a refusal keeps the preview open.
    const bool ok = co_await c->doDeleteDynamic();
    // The controller is not touched after the await, so it makes no difference here if it went
    // away meanwhile.
    if (ok)
        navigation().until(QStringLiteral("/home"));
}

} // namespace

DynamicPreviewPage::DynamicPreviewPage(DynamicPreviewController* controller, QWidget* parent)
    : QWidget(parent), _c(controller) {
    setObjectName(QStringLiteral("dynamicPreviewPage"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, post_style::previewBackground);
    setPalette(pal);
    _saver = [](const QString& url, const QString& name) { spawn(ImageUtil::saveOriginal(url, name, true)); };

    _gallery = new ZoomableGallery(this);
    _gallery->setBackdrop(post_style::previewBackground);
    // The gallery reports from 0 and the controller counts from 1. The comparison stops an echo:
    // when the gallery moves to 2 and the controller already stands at 3, nothing is sent back.
    connect(_gallery, &ZoomableGallery::currentChanged, this, [this](int i) {
        if (_c && _c->currentIndex() != i + 1)
            _c->setCurrentIndex(i);
    });
    connect(_gallery, &ZoomableGallery::longPressed, this, [this] { openSave(); });
    // The position in this signal already counts from 0, so it goes to the gallery unchanged.
    connect(controller, &DynamicPreviewController::jumpTo, this,
            [this](int i) { _gallery->setCurrentIndex(i); });

    // Top bar.
    _bar = new QWidget(this);
    _bar->setObjectName(QStringLiteral("previewBar"));
    auto* tl = new QHBoxLayout(_bar);
    tl->setContentsMargins(8, 0, 8, 0);
    tl->addWidget(UtilsHelper::customBackBt([] { navigation().back(); }, _bar));
    // This stretch and the one after the counter share the free width, which holds the counter
    // between the back and the more button.
    tl->addStretch();
    _counter = roleLabel(QString(), cards::TextRole::small, post_style::previewText, _bar);
    _counter->setObjectName(QStringLiteral("previewCounter"));
    _counter->setAutoFillBackground(true);
    QPalette cp = _counter->palette();
    cp.setColor(QPalette::Window, post_style::previewCapsule);
    _counter->setPalette(cp);
    _counter->setContentsMargins(10, 3, 10, 3);
    tl->addWidget(_counter);
    tl->addStretch();
    tl->addWidget(whiteGlyphButton(
        LineIcon::more, 22, [this] { openMore(); }, QStringLiteral("moreButton"), _bar));

    // The open panel.
    _open = new PreviewShade(post_style::previewPanel, this);
    _open->setObjectName(QStringLiteral("previewPanel"));
    auto* pv = new QVBoxLayout(_open);
    pv->setContentsMargins(12, 8, 8, 4);
    pv->setSpacing(2);
    auto* title = new QHBoxLayout;
    title->setSpacing(8);
    // The holder keeps its 32 by 32 place in the row while rebuild() deletes and replaces the
    // image inside it, so the name does not move when there is no avatar.
    _avatarHolder = new QWidget(_open);
    _avatarHolder->setFixedSize(kPreviewAvatar, kPreviewAvatar);
    (new QVBoxLayout(_avatarHolder))->setContentsMargins(0, 0, 0, 0);
    title->addWidget(_avatarHolder);
    auto* names = new QVBoxLayout;
    names->setSpacing(0);
    _name = roleLabel(QString(), cards::TextRole::name, post_style::previewText, _open, true);
    _name->setObjectName(QStringLiteral("previewAuthor"));
    _date = roleLabel(QString(), cards::TextRole::time, post_style::previewText, _open);
    names->addWidget(_name);
    names->addWidget(_date);
    title->addLayout(names, 1);
    auto* chip = new PreviewFollowChip(
        [this] {
            if (_c)
                spawn(previewTap(_c, &DynamicPreviewController::doFollow));
        },
        _open);
    // Kept as a TapArea because the header does not know the chip class. rebuild() casts it back
    // to PreviewFollowChip, so nothing else may be stored here.
    _follow = chip;
    _follow->setObjectName(QStringLiteral("followButton"));
    auto* fl = new QHBoxLayout(_follow);
    fl->setContentsMargins(0, 0, 0, 0);
    _followLabel = roleLabel(QString(), cards::TextRole::small, post_style::previewBackground, _follow);
    _followLabel->setAlignment(Qt::AlignCenter);
    // The label covers the chip; without this it would be the label, not the chip, that receives
    // the mouse.
    _followLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    fl->addWidget(_followLabel);
    title->addWidget(_follow);
    _foldDown = static_cast<TapArea*>(whiteGlyphButton(
        LineIcon::down, 18,
        [this] {
            if (_c)
                _c->setFold();
        },
        QStringLiteral("foldButton"), _open));
    title->addWidget(_foldDown);
    pv->addLayout(title);
    _text = new EmojiText(_open);
    // Only one line fits the panel; rebuild() puts the full text into the tooltip.
    _text->setMaxLines(1);
    _text->setFont(cards::roleFont(cards::TextRole::body));
    _text->setColour(post_style::previewText);
    _text->setObjectName(QStringLiteral("previewText"));
    _text->setContentsMargins(kPreviewTextIndent, 0, 0, 0);
    pv->addWidget(_text);
    auto* bar = new QHBoxLayout;
    bar->setSpacing(4);
    // Looks like an input field but takes no typing: a tap opens the comments sheet, just as the
    // comment button does.
    auto* field = new TapArea([this] { openComments(); }, _open);
    field->setObjectName(QStringLiteral("commentField"));
    field->setFixedHeight(post_style::commentField);
    auto* fieldRow = new QHBoxLayout(field);
    fieldRow->setContentsMargins(12, 0, 12, 0);
    QLabel* hint =
        roleLabel(QStringLiteral("发表一下意见吧~"), cards::TextRole::small, post_style::previewText, field);
    hint->setAttribute(Qt::WA_TransparentForMouseEvents);
    fieldRow->addWidget(hint);
    bar->addWidget(field, 1);
    _comment = whiteCount(
        LineIcon::comment, [this] { openComments(); }, QStringLiteral("commentButton"), _open);
    _like = whiteCount(
        LineIcon::heart,
        [this] {
            if (_c)
                spawn(previewTap(_c, &DynamicPreviewController::doLike));
        },
        QStringLiteral("likeButton"), _open);
    _wish = whiteCount(
        LineIcon::star,
        [this] {
            if (_c)
                spawn(previewTap(_c, &DynamicPreviewController::doFavorite));
        },
        QStringLiteral("favouriteButton"), _open);
    // The view count is for display only, hence the empty callback and the plain arrow cursor.
    _view = whiteCount(LineIcon::eye, {}, QStringLiteral("viewButton"), _open);
    _view->setCursor(Qt::ArrowCursor);
    for (QWidget* w : {static_cast<QWidget*>(_comment), static_cast<QWidget*>(_like),
                       static_cast<QWidget*>(_wish), static_cast<QWidget*>(_view)})
        bar->addWidget(w);
    pv->addLayout(bar);

    // The folded bar.
    _folded = new PreviewShade(post_style::previewPanel, this);
    _folded->setObjectName(QStringLiteral("previewFolded"));
    auto* fb = new QHBoxLayout(_folded);
    fb->setContentsMargins(0, 0, 8, 0);
    fb->addStretch();
    _foldUp = static_cast<TapArea*>(whiteGlyphButton(
        LineIcon::up, 14,
        [this] {
            if (_c)
                _c->setFold();
        },
        QStringLiteral("unfoldButton"), _folded));
    fb->addWidget(_foldUp);

    // The callback holds its own guarded pointer instead of the page, so a width reported after
    // the controller is gone is dropped.
    reportWindowWidth(this, [c = QPointer<DynamicPreviewController>(controller)](double width) {
        if (c)
            c->setWindowWidth(width);
    });
    follow(
        controller, this, [this] { rebuild(); }, DynamicPreviewController::infoId);
    // Shows whatever the controller already holds, without waiting for a first notice. It has to
    // stay last, since rebuild() uses the widgets made above.
    rebuild();
}

QString DynamicPreviewPage::followText() const {
    return _followLabel->text();
}

// Runs once at construction, on notices from the controller and on each resize, so it must be
// cheap to repeat: the gallery pages and the avatar are replaced only when their addresses change.
// While there is no post, the texts are empty and the marks are off.
void DynamicPreviewPage::rebuild() {
    if (!_c)
        return;
    const std::optional<DynamicListModel>& p = _c->post();
    // Without this comparison a like or a resize would hand the gallery its pages anew. The list
    // is remembered before setPages(), so a rebuild set off from within that call finds both equal
    // and does not repeat it.
    if (_c->pictures() != _shownPictures) {
        _shownPictures = _c->pictures();
        // The page callback keeps its own copy of the list, and value() yields an empty string for
        // an index outside it. The start page is turned to count from 0: picture 3 opens page 2,
        // and the lower bound keeps a 0 from becoming -1.
        const QStringList urls = _shownPictures;
        _gallery->setPages(
            int(urls.size()), [urls](int i) { return ImageSource(cards::pictureAddress(urls.value(i))); },
            std::max(0, _c->currentIndex() - 1));
    }
    _counter->setText(_c->counterText());

    const QString avatar = p ? ValueUtil::orEmpty(p->mbr_pic) : QString();
    // The remembered address starts out empty, so a post without an avatar creates no image
    // widget.
    if (avatar != _avatarUrl || (!_avatar && !avatar.isEmpty())) {
        _avatarUrl = avatar;
        // Deleting the widget also takes it out of the holder's layout. The pointer is cleared
        // because an empty address leaves it unset below.
        delete _avatar;
        _avatar = nullptr;
        if (!avatar.isEmpty()) {
            LoadStateBuilder states;
            states.width = kPreviewAvatar;
            states.height = kPreviewAvatar;
            _avatar = new NetworkImageView(ImageSource(cards::pictureAddress(avatar), 1, kPreviewAvatar * 2),
                                           states, _avatarHolder);
            _avatar->setFixedSize(kPreviewAvatar, kPreviewAvatar);
            // Half the side, 16 for an avatar of 32, makes the square a circle.
            _avatar->setRadii(CornerRadii::all(kPreviewAvatar / 2.0));
            _avatarHolder->layout()->addWidget(_avatar);
        }
    }
    _name->setText(p ? ValueUtil::orEmpty(p->mbr_FirstName) : QString());
    _date->setText(p ? ValueUtil::orEmpty(p->vdate) : QString());
    // Only the exact value "1" counts as following; a missing post or field reads as not
    // following.
    const bool following = p && ValueUtil::orEmpty(p->mbr_IsFollow) == u"1";
    static_cast<PreviewFollowChip*>(_follow)->setFollowing(following);
    _followLabel->setText(following ? QStringLiteral("已关注") : QStringLiteral("+关注"));
    // The label colour has to change with the chip: accent red inside the outline, the page's
    // background colour on the filled box.
    setLabelColor(_followLabel, following ? cards::accentRed : post_style::previewBackground);
    const QString text = p ? ValueUtil::shownText(p->BriefDescription_cn) : QString();
    // The whole text on hover, without the emoji codes the line draws as pictures.
    _text->setToolTip(filterEmojiKeys(text, ZorvConfig::localEmojiUrls()));
    _text->setText(text, ZorvConfig::localEmojiUrls());
    _comment->set(LineIcon::comment, (p ? p->contactNum.text() : QString()));
    // As with the favourite mark below, only "on" fills the glyph; a missing value shows the
    // outline.
    const bool liked = p && ValueUtil::orEmpty(p->up_on) == u"on";
    _like->set(liked ? LineIcon::heartFilled : LineIcon::heart, (p ? p->UpNum.text() : QString()));
    const bool wished = p && ValueUtil::orEmpty(p->wish_on) == u"on";
    _wish->set(wished ? LineIcon::starFilled : LineIcon::star, (p ? p->wishNum.text() : QString()));
    _view->set(LineIcon::eye, (p ? p->ViewNum.text() : QString()));
    // The two are set from the same flag in opposite ways, so exactly one of them is shown.
    _open->setVisible(!_c->fold());
    _folded->setVisible(_c->fold());
    place();
}

void DynamicPreviewPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The new size reaches the children through place(), which rebuild() calls at its end.
    rebuild();
}

// No layout is used because the bars lie over the gallery, which takes the whole window. They are
// raised afterwards, or the gallery could cover them and take their taps.
void DynamicPreviewPage::place() {
    _gallery->setGeometry(rect());
    _bar->setGeometry(0, 0, width(), kPreviewBar);
    _open->setGeometry(0, height() - kPreviewPanelOpen, width(), kPreviewPanelOpen);
    _folded->setGeometry(0, height() - kPreviewPanelFolded, width(), kPreviewPanelFolded);
    _bar->raise();
    _open->raise();
    _folded->raise();
}

ViewerActionSheet* DynamicPreviewPage::openMore() {
    // Works on a copy of the post, so the rows below describe the post as it was when the menu
    // opened.
    const std::optional<DynamicListModel> p = _c ? _c->post() : std::nullopt;
    const QString proId = p ? ValueUtil::orEmpty(p->ProId) : QString();
    // An absent or empty flag counts as "0", someone else's post, so the menu then offers the
    // report and not the delete. The optional is read only after the check that it is not empty.
    const QString isMyself = p && !ValueUtil::isEmptyString(p->isMyself) ? *p->isMyself : QStringLiteral("0");
    const QString authorId = p ? ValueUtil::orEmpty(p->mbr_id) : QString();
    QList<ViewerSheetRow> rows;
    if (isMyself == u"0") {
        rows.append({QStringLiteral("举报"), [proId, authorId] {
                         navigation().toNamed(routeText(QStringLiteral("/complaints"),
                                                        {{QStringLiteral("type"), QStringLiteral("object")},
                                                         {QStringLiteral("id"), proId},
                                                         {QStringLiteral("toUid"), authorId}}));
                     }});
    } else {
        // The row runs later, when the page may be closed, so it checks the page first. The
        // confirm action then carries only the controller's guarded pointer and does not need the
        // page.
        const QPointer<DynamicPreviewPage> self(this);
        rows.append({QStringLiteral("删除"), [self] {
                         if (!self)
                             return;
                         const QPointer<DynamicPreviewController> c = self->_c;
                         showConfirmDialog(self, QStringLiteral("确定删除?"),
                                           [c] { spawn(previewDeleteThenHome(c)); });
                     }});
    }
    return ViewerActionSheet::open(std::move(rows), this);
}

ViewerActionSheet* DynamicPreviewPage::openSave() {
    if (!_c || !_c->canSave())
        return nullptr;
    // The picture is fixed when the sheet opens: counter 1 reads entry 0. An index outside the
    // list gives an empty address, and the row then does nothing.
    const QString url = _c->pictures().value(_c->currentIndex() - 1);
    const QString name = ValueUtil::orEmpty(_c->post()->mbr_FirstName);
    QList<ViewerSheetRow> rows;
    // The saver is copied into the row, so the action needs nothing from the page, and a later
    // setSaver() does not affect a sheet already open.
    rows.append({QStringLiteral("保存到相册"), [saver = _saver, url, name] {
                     if (!url.isEmpty())
                         ImageUtil::checkPermission({}, [saver, url, name] { saver(url, name); }, {});
                 }});
    return ViewerActionSheet::open(std::move(rows), this);
}

void DynamicPreviewPage::openComments() {
    if (_c)
        showCommentsListSheet(this, _c->did, _c->timeTag);
}

// ---- registration

namespace {

// The time tag is read once and used for both the controller and its key. Where the route has
// none, it comes from the current time, and a second reading could differ. The key must stay the
// same text as tagFor() gives, or the page would not find its controller.
void bindPreview(const RouteInfo& route) {
    const QString did = DynamicPreviewController::idOf(route);
    const QString index = DynamicPreviewController::indexOf(route);
    const QString tag = DynamicPreviewController::timeTagOf(route);
    di().lazyPut<DynamicPreviewController>(
        [did, index, tag] { return std::make_unique<DynamicPreviewController>(did, index, tag); },
        QStringLiteral("DynamicPreviewController") + did + tag);
}

// The registration happens as a side effect of initialising this constant, so no other code here
// has to call it.
const PageRegistered kPreviewRegistered = registerTaggedPage<DynamicPreviewPage, DynamicPreviewController>(
    PageName::DynamicPreviewPage, BindingName::DynamicPreviewBinding, &bindPreview);

} // namespace

} // namespace kavri

#include "moc_dynamic_preview_page.cpp"
