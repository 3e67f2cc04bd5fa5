/*
 * Builds the entry form and ties it to its controller. Taps and typing call controller methods;
 * the controller's updates come back through follow() and run refresh() or refreshCover(), which
 * redraw from the getters. The widgets therefore keep no decisions of their own: a switch, for
 * instance, changes its look only when refresh() tells it to. Title and description flow one way,
 * from field to controller. The controller is held weakly, so the handlers test it before use.
 */
#include "kavri_app/pages/home/publish/activities/publish_activities_page.h"

#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/form_widgets.h"
#include "kavri_app/component/widgets/small_controls.h"
#include "kavri_app/component/widgets/upload_strip.h"
#include "kavri_app/framework/core/call_copy.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/pages/home/publish/common/publish_side_pages.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/theme/publish_style.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <climits>

namespace kavri {

namespace {

namespace pstyle = publish_style;

// Passes the whole route on, so the controller itself reads what it needs from it.
std::unique_ptr<PublishActivitiesController> makeActivitiesController(const RouteInfo& route) {
    return std::make_unique<PublishActivitiesController>(route);
}

// Registered by the construction of this namespace-scope constant, so no other code has to call
// into this page to make it known.
const PageRegistered kPublishActivitiesPage =
    registerPage<PublishActivitiesPage, PublishActivitiesController>(
        PageName::PublishActivitiesPage, BindingName::PublishActivitiesBinding, &makeActivitiesController);

// A labelled switch row whose whole width flips it.
class ActivitySwitchRow final : public QWidget {
public:
    // Creates no switch yet: `_switch` stays null until the first setOn(), which refresh() calls.
    ActivitySwitchRow(const QString& label, std::function<void(bool)> onToggle)
        : _onToggle(std::move(onToggle)), _label(textLabel(label, pstyle::bodyFontSize, pstyle::ink())) {
        setFixedHeight(pstyle::rowHeight);
        setCursor(Qt::PointingHandCursor);
        _row = new QHBoxLayout(this);
        _row->setContentsMargins(0, 0, 0, 0);
        _row->addWidget(_label);
        _row->addStretch(1);
    }
    // Swaps in a new icon drawn for `on`, since the state is given to CustomSwitchIcon when it is
    // constructed. It does not call `_onToggle`, so refresh() can set the row without sending a
    // change back to the controller.
    void setOn(bool on) {
        _on = on;
        if (_switch)
            _switch->deleteLater();
        _switch = new CustomSwitchIcon(on);
        // Lets a click on the icon fall through to the row, whose mouseReleaseEvent() handles the
        // whole width.
        _switch->setAttribute(Qt::WA_TransparentForMouseEvents);
        _row->addWidget(_switch);
    }
    bool isOn() const { return _on; }

protected:
    // Asks for the opposite state but leaves `_on` alone. With `_on` false the callback gets true,
    // and the row looks on only after the controller's state comes back through setOn().
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton && _onToggle)
            callCopy(_onToggle, !_on);
    }

private:
    std::function<void(bool)> _onToggle;
    QLabel* _label;
    QHBoxLayout* _row;
    QWidget* _switch = nullptr;
    bool _on = false;
};

} // namespace

// `controller` must not be null here: images() is read from it without a test. Later access goes
// through `_c`, which turns null when the controller is destroyed.
PublishActivitiesPage::PublishActivitiesPage(PublishActivitiesController* controller, QWidget* parent)
    : QWidget(parent), _c(controller) {
    setObjectName(QStringLiteral("PublishActivitiesPage"));
    fillBackground(this, pstyle::page());
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    _coverButton = barButton(QStringLiteral("设置封面"), pstyle::coverButton, pstyle::onAccent);
    page->addWidget(publishBar(new QWidget, _coverButton));
    connect(_coverButton, &QPushButton::clicked, this, [this] {
        if (_c)
            spawn(_c->pickMultiCoverImage(this));
    });

    QVBoxLayout* column = nullptr;
    page->addWidget(formScroll(&column, this), 1);

    // 1. The cover, three quarters of the width high; nothing until one is set.
    auto* cover = new CoverBox(QString(), 0.75);
    // This box has no tap handler on this page, as the cover is set from the bar's button, so it
    // shows the plain arrow.
    cover->setCursor(Qt::ArrowCursor);
    _cover = cover;
    column->addWidget(cover);
    column->addSpacing(12);

    // 2. The pictures: three columns, the add tile always last.
    UploadStripOptions grid;
    grid.columns = 3;
    grid.spacing = 12;
    grid.radius = pstyle::tileRadius;
    // The largest int as the bound, so no realistic number of pictures reaches it and the add tile
    // stays.
    grid.addTileBelow = INT_MAX;
    grid.canDrag = false;
    _strip = new UploadStrip(controller->images(), grid);
    column->addWidget(_strip);
    connect(_strip, &UploadStrip::addRequested, this, [this] {
        if (_c)
            spawn(_c->pickMultiImage());
    });
    // A tile whose upload has not finished gets a notice instead of the editor, which tileTapped
    // opens.
    connect(_strip, &UploadStrip::unfinishedTapped, this,
            [] { feedback().toast(QStringLiteral("等待图片上传"), ToastKind::Info); });
    connect(_strip, &UploadStrip::tileTapped, this, [this](int index) {
        if (!_c)
            return;
        // The editor's callbacks may run after this page is gone, so they capture a weak pointer
        // to the controller and not `this`.
        QPointer<PublishActivitiesController> c = _c;
        openImageEditor(
            this, _c->images(), index, true,
            [c](int doneIndex) {
                if (c)
                    c->removeImage(doneIndex);
            },
            [c](QList<EditedPicture> pictures) {
                if (c)
                    c->setImage(pictures);
            });
    });

    // 3–4. Title and text.
    _title = new CountedLineEdit(QStringLiteral("作品标题（必填）"), 30, pstyle::titleFontSize, true);
    column->addSpacing(8);
    column->addWidget(_title);
    column->addWidget(formDivider());
    _description = new CountedTextEdit(QStringLiteral("在这里添加作品详情~"), 400, 8);
    column->addWidget(_description);
    connect(_title, &CountedLineEdit::textChanged, this, [this](const QString& t) {
        if (_c)
            _c->setTitle(t);
    });
    connect(_description, &CountedTextEdit::textChanged, this, [this](const QString& t) {
        if (_c)
            _c->setDescription(t);
    });

    // 5–6. Tags: the activity's own, then the member's.
    _tagRow = new FormRow(QStringLiteral("assets/images/icon_publish_tag.png"), QStringLiteral("添加标签"));
    column->addWidget(_tagRow);
    connect(_tagRow, &FormRow::tapped, this, [this] {
        if (!_c)
            return;
        QPointer<PublishActivitiesController> c = _c;
        // The manager starts from the member's tags only, not from showTopics(), so the activity's
        // fixed topics are not offered as the current choice.
        openTagManager(this, _c->suggestedTags(), _c->tagHistory(), _c->tags(),
                       [c](QStringList chosen, bool cleared) {
                           if (c)
                               c->updateTopic(chosen, cleared);
                       });
    });
    _chips = new ChipRow;
    column->addWidget(_chips);
    // A tap toggles: with tags "a" and "b", tapping "a" calls removeTopics("a") and tapping "c"
    // calls setTopics("c").
    connect(_chips, &ChipRow::tapped, this, [this](const QString& name) {
        if (!_c)
            return;
        if (_c->tags().contains(name))
            _c->removeTopics(name);
        else
            _c->setTopics(name);
    });

    // 7–9. The switches.
    auto* original = new ActivitySwitchRow(QStringLiteral("原创作品"), [this](bool on) {
        if (_c)
            _c->setOriginal(on);
    });
    // Both fields point to the same row: refresh() casts `_originalRow`, and originalSwitch()
    // hands out `_original`. They are plain QWidget pointers because ActivitySwitchRow exists only
    // in this .cpp; the download pair works alike.
    _originalRow = original;
    _original = original;
    column->addWidget(original);
    auto* note =
        textLabel(QStringLiteral("若作品所有内容（如：故事、人物、背景设定等）均为原创，请选择此项。"),
                  pstyle::smallFontSize, pstyle::hint());
    note->setWordWrap(true);
    column->addWidget(note);
    auto* download = new ActivitySwitchRow(QStringLiteral("开放下载"), [this](bool on) {
        if (_c)
            _c->setOpenDownload(on);
    });
    _downloadRow = download;
    _download = download;
    column->addWidget(download);
    column->addStretch(1);

    // The bottom bar: "投稿" at the right, always enabled (a second tap is answered).
    auto* bar = new QWidget;
    bar->setFixedHeight(pstyle::rowHeight);
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(pstyle::inset, 0, pstyle::inset, 0);
    barRow->addStretch(1);
    _submit = barButton(QStringLiteral("投稿"), pstyle::accent, pstyle::onAccent);
    _submit->setFixedSize(72, 32);
    barRow->addWidget(_submit);
    page->addWidget(bar);
    connect(_submit, &QPushButton::clicked, this, [this] {
        if (_c)
            spawn(_c->doSaveGAMESPortfolio());
    });

    dropFocusOnOutsideTap(this);
    // Followed last, because refresh() uses the tag row, chips, switches and cover without null
    // tests, so they must exist by then.
    follow(controller, this, [this] { refresh(); });
    follow(
        controller, this, [this] { refreshCover(); }, PublishActivitiesController::kCover);
}

void PublishActivitiesPage::refresh() {
    if (!_c)
        return;
    // Counts the activity's topics too, so the row is coloured as filled when the activity brings
    // a topic and the member has added none.
    const QStringList shown = _c->showTopics();
    const bool any = !shown.isEmpty();
    _tagRow->setIcon(QStringLiteral("assets/images/icon_publish_tag.png"),
                     any ? pstyle::accent : pstyle::hint());
    if (any) {
        _tagRow->setLabel(joinedTags(shown), pstyle::accent);
        _tagRow->setTrailing(QString(), pstyle::hint());
    } else {
        _tagRow->setLabel(QStringLiteral("添加标签"), pstyle::ink());
        _tagRow->setTrailing(QStringLiteral("添加标签可以被更多人看到哦~"), pstyle::hint());
    }
    // Marks chips by the member's own tags, the same list the tap handler above checks, so a
    // marked chip is one that a tap removes.
    _chips->setChips(_c->suggestedTags(), _c->tags());
    // The cast is valid because the constructor stores an ActivitySwitchRow in each of these two
    // fields.
    static_cast<ActivitySwitchRow*>(_originalRow)->setOn(_c->isOriginal() == QLatin1String("1"));
    static_cast<ActivitySwitchRow*>(_downloadRow)->setOn(_c->openDown() == QLatin1String("1"));
    refreshCover();
}

void PublishActivitiesPage::refreshCover() {
    if (!_c)
        return;
    auto* cover = static_cast<CoverBox*>(_cover);
    cover->setUrl(_c->shownCover());
    cover->setBusy(_c->isCoverUploading());
    // Also visible during the first upload: with no picture yet but an upload running, the box
    // appears to show that it is busy. With neither, it takes no space in the column.
    cover->setVisible(!_c->shownCover().isEmpty() || _c->isCoverUploading());
}

} // namespace kavri

#include "moc_publish_activities_page.cpp"
