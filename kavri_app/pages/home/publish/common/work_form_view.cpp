/*
 * Shows the values held by a WorkFormLogic as form rows and turns taps and typing back into calls
 * on it. The constructor builds the widgets first and then subscribes: an unnamed update runs
 * refreshAll, a named one redraws just its own section. Data goes round in a loop: a tap opens a
 * picker, sheet or page, its answer goes to a setter of the logic, and the rows are then read from
 * the logic again. Answers can arrive after the form is gone, so callbacks and coroutines hold
 * QPointers and check them before use.
 */
#include "kavri_app/pages/home/publish/common/work_form_view.h"
#include "kavri_app/component/widgets/emoji_glyphs.h"

#include "kavri_app/framework/core/call_copy.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/pages/home/oc/oc_launchers.h"

#include "kavri_app/component/dialogs/confirm_dialogs.h"
#include "kavri_app/component/dialogs/period_dialogs.h"
#include "kavri_app/component/util/asset_icon.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/card_kit.h"
#include "kavri_app/component/widgets/form_widgets.h"
#include "kavri_app/component/widgets/small_controls.h"
#include "kavri_app/component/widgets/upload_strip.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/framework/ui/panel_pickers.h"
#include "kavri_app/pages/home/publish/common/publish_side_pages.h"
#include "kavri_app/pages/home/publish/select_product/select_product_view.h"
#include "kavri_app/theme/publish_style.h"
#include "kavri_app/utils/image/image_url.h"
#include "kavri_app/utils/value_util.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace kavri {

namespace {

namespace pstyle = publish_style;

// False when no profile is loaded, so a viewer who is not signed in counts as a non-member. This
// reads the profile at the time of the call, while WorkFormOptions::member is fixed when the form
// is built.
bool viewerIsMember() {
    return ZorvConfig::profile() && ZorvConfig::profile()->vipState == QStringLiteral("1");
}

// One associated OC: its portrait, a dark gradient with the name, and the close mark.
class PublishOcTile final : public QWidget {
public:
    // An OC without a portrait leaves _face empty, and paintEvent then requests no picture and
    // shows the plain fill behind the name. The picture helper is a child of the tile and is
    // destroyed with it.
    PublishOcTile(const Character& oc, std::function<void()> onClose, QWidget* parent = nullptr)
        : QWidget(parent), _face(imageUrl(ValueUtil::shownText(oc.OCFace))),
          _name(ValueUtil::shownText(oc.OCName)), _onClose(std::move(onClose)),
          _pictures(new cards::CardPictures(this)) {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    bool hasHeightForWidth() const override { return true; }
    // The tile is square: this tells the layout the wanted height, and resizeEvent then pins it to
    // the real width. The fixed height changes nothing once it equals the width, so the resizing
    // settles.
    int heightForWidth(int w) const override { return w; }
    QString name() const { return _name; }
    // The tap area for closing, 28 px square in the top right corner. In a tile 160 px wide it
    // starts at x = 132. Both painting and hit testing use it, so they stay together when it
    // changes.
    QRect closeRect() const { return QRect(width() - 28, 0, 28, 28); }

protected:
    void resizeEvent(QResizeEvent*) override { setFixedHeight(width()); }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath clip;
        clip.addRoundedRect(QRectF(rect()), 6, 6);
        p.setClipPath(clip);
        p.fillRect(rect(), pstyle::fill());
        if (!_face.isEmpty()) {
            // Asked for on each paint with the current size, so a resized tile requests a picture
            // that covers its new area. Until picture() returns one, the fill stays visible.
            _pictures->requestCovering(_face, size());
            if (const QImage* face = _pictures->picture(_face)) {
                // The larger ratio makes the picture cover the tile with no gaps, and the overflow
                // is cropped evenly on both sides. For a 160x160 tile and a 320x480 picture the
                // scale is max(0.5, 0.33) = 0.5, the part shown is 320x320, and it starts at (0,
                // 80) in the picture.
                const double scale =
                    std::max(double(width()) / face->width(), double(height()) / face->height());
                const QSizeF shown(width() / scale, height() / scale);
                p.drawImage(QRectF(rect()), *face,
                            QRectF(QPointF((face->width() - shown.width()) / 2,
                                           (face->height() - shown.height()) / 2),
                                   shown));
            }
        }
        // Darkens the lower half only, from transparent at mid height to full at the bottom edge,
        // so the light name stays readable on a bright portrait. The remainder height() - height()
        // / 2 covers the extra pixel row of an odd height.
        QLinearGradient shade(0, height() / 2.0, 0, height());
        shade.setColorAt(0, Qt::transparent);
        shade.setColorAt(1, pstyle::gradientDark);
        p.fillRect(QRect(0, height() / 2, width(), height() - height() / 2), shade);
        p.setPen(pstyle::veilText);
        p.setFont(pixelFont(pstyle::smallFontSize, true));
        // The elision width must match the text rectangle, 8 px in from each side, or a long name
        // would be cut without its ellipsis.
        emoji::drawText(p, QRect(8, height() - 26, width() - 16, 20), Qt::AlignLeft | Qt::AlignVCenter,
                        emoji::elidedText(p.fontMetrics(), p.font(), _name, Qt::ElideRight, width() - 16));
        p.setClipping(false);
        // Insets of 5 px turn the 28 px tap area into an 18 px disc, and 6 px more leave a 6 px
        // cross. The tap area is therefore larger than what is seen.
        const QRectF mark = QRectF(closeRect()).adjusted(5, 5, -5, -5);
        p.setPen(Qt::NoPen);
        p.setBrush(pstyle::badgeFill);
        p.drawEllipse(mark);
        QPen cross(pstyle::badgeCross, 1.4);
        p.setPen(cross);
        const QRectF x = mark.adjusted(6, 6, -6, -6);
        p.drawLine(x.topLeft(), x.bottomRight());
        p.drawLine(x.topRight(), x.bottomLeft());
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        // Taps elsewhere on the tile do nothing. The callback removes this OC from the logic, and
        // the refresh that follows may retire this very tile while the handler is still running,
        // so nothing here touches members after the call.
        if (e->button() == Qt::LeftButton && closeRect().contains(e->position().toPoint()) && _onClose)
            callCopy(_onClose);
    }

private:
    QString _face;
    QString _name;
    std::function<void()> _onClose;
    cards::CardPictures* _pictures;
};

// The stretch between the two widgets keeps one at the left edge and the other at the right. The
// row has no parent until the caller adds it to a layout, which then takes it over.
QWidget* publishRowOf(QWidget* left, QWidget* right) {
    auto* row = new QWidget;
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(left);
    h->addStretch(1);
    h->addWidget(right);
    return row;
}

} // namespace

WorkFormView::WorkFormView(WorkFormLogic* logic, WorkFormOptions options, QWidget* parent)
    : QWidget(parent), _logic(logic), _options(std::move(options)) {
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    QVBoxLayout* column = nullptr;
    // formScroll hands back the scrolled column through its first argument, so it has to run
    // before the build calls that fill that column. Their order is the order of the rows on
    // screen.
    page->addWidget(formScroll(&column, this), 1);

    buildPictureStrip(column);
    buildTitleFields(column);
    buildTagRows(column);
    buildSettingRows(column);
    buildFolderRow(column);
    buildOcRows(column);
    buildDownloadRow(column);
    column->addStretch(1);

    // Added to the page and not to the column, so the button stays in place below the scroll area
    // while the rows scroll.
    buildBottomBar(page);
    dropFocusOnOutsideTap(this);
    // Subscribing comes after all the build calls because the refresh methods use the row widgets
    // without checking most of them for null.
    follow(logic, this, [this] { refreshAll(); });
    follow(
        logic, this, [this] { refreshVisibility(); }, WorkFormLogic::kViewType);
    follow(
        logic, this, [this] { refreshSchedule(); }, WorkFormLogic::kScheduled);
    follow(
        logic, this, [this] { refreshDownload(); }, WorkFormLogic::kDownload);
    follow(
        logic, this, [this] { refreshFolder(); }, WorkFormLogic::kFolder);
    follow(
        logic, this,
        [this] {
            // Writing the title back cannot set off a chain of updates: if the field reports the
            // change, setTitle only stores the text and notifies nobody.
            if (_logic)
                _title->setText(_logic->title());
        },
        WorkFormLogic::kTitle);
    follow(
        logic, this,
        [this] {
            // The button is off for as long as a save runs, which keeps a second tap from starting
            // another one.
            if (_logic)
                _submit->setEnabled(!_logic->isSaving());
        },
        WorkFormLogic::kSaving);
    // A new artwork starts with the caret in the title, while editing leaves focus alone. The zero
    // timer waits for the event loop, so the focus is set after the constructor has finished, and
    // the line edit as timer context drops the call if it is destroyed first.
    if (!_options.editing)
        QTimer::singleShot(0, _title->edit(), [edit = QPointer<QLineEdit>(_title->edit())] {
            if (edit)
                edit->setFocus();
        });
}

void WorkFormView::buildPictureStrip(QVBoxLayout* column) {
    UploadStripOptions strip;
    strip.tile = pstyle::tile;
    strip.radius = pstyle::tileRadius;
    // A member gets an add tile limit of kStripTiles, which is 9. A non-member gets 0, together
    // with no removing and no dragging, and sees the banner instead.
    strip.addTileBelow = _options.member ? WorkFormLogic::kStripTiles : 0;
    strip.canRemove = _options.member;
    strip.canDrag = _options.member;
    if (!_options.member)
        strip.banner = QStringLiteral("会员可编辑图片");
    _strip = new UploadStrip(_logic->images(), strip);
    auto* stripArea = new QScrollArea;
    stripArea->setFrameShape(QFrame::NoFrame);
    stripArea->setWidget(_strip);
    // The strip keeps its own width instead of being squeezed into the viewport, which is what
    // makes it scroll sideways. The 6 px added to the tile height below leave room for the 4 px
    // scroll bar.
    stripArea->setWidgetResizable(false);
    stripArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    stripArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    stripArea->horizontalScrollBar()->setFixedHeight(4);
    stripArea->setFixedHeight(pstyle::tile + 6);
    stripArea->viewport()->setAutoFillBackground(false);
    column->addWidget(stripArea);
    connect(_strip, &UploadStrip::addRequested, this, [this] {
        if (_logic)
            spawn(_logic->pickMultiImage());
    });
    connect(_strip, &UploadStrip::tileTapped, this, &WorkFormView::openEditor);
    // A picture still uploading has no editor to open, so the tap only tells the user to wait.
    connect(_strip, &UploadStrip::unfinishedTapped, this,
            [] { feedback().toast(QStringLiteral("等待图片上传"), ToastKind::Info); });
}

void WorkFormView::buildTitleFields(QVBoxLayout* column) {
    _title = new CountedLineEdit(QStringLiteral("作品标题"), 30, pstyle::titleFontSize, true);
    column->addSpacing(8);
    column->addWidget(_title);
    column->addWidget(formDivider());
    _description = new CountedTextEdit(QStringLiteral("在这里添加作品描述"), 700, 8);
    column->addWidget(_description);
    // Changes to both fields are stored in the logic as they are reported, so doSavePortfolio can
    // be started without first collecting text from the widgets.
    connect(_title, &CountedLineEdit::textChanged, this, [this](const QString& t) {
        if (_logic)
            _logic->setTitle(t);
    });
    connect(_description, &CountedTextEdit::textChanged, this, [this](const QString& t) {
        if (_logic)
            _logic->setDescription(t);
    });
}

void WorkFormView::buildTagRows(QVBoxLayout* column) {
    _tagRow = new FormRow(QStringLiteral("assets/images/icon_publish_tag.png"), QStringLiteral("添加标签"));
    column->addWidget(_tagRow);
    connect(_tagRow, &FormRow::tapped, this, &WorkFormView::openTags);
    _chips = new ChipRow;
    column->addWidget(_chips);
    // A chip works as a toggle. The logic's tag list decides the direction and the chip's own look
    // does not, so a tag chosen in the tag manager is removed by tapping its chip.
    connect(_chips, &ChipRow::tapped, this, [this](const QString& name) {
        if (!_logic)
            return;
        if (_logic->tags().contains(name))
            _logic->removeTopics(name);
        else
            _logic->setTopics(name);
    });
}

void WorkFormView::buildSettingRows(QVBoxLayout* column) {
    // Linked goods (editing: members only).
    if (!_options.editing || _options.member) {
        // When a non-member edits, this row is not built and _goodsRow stays null, which
        // refreshGoods checks for. A non-member who is publishing does get the row, and openGoods
        // then handles the tap.
        _goodsRow =
            new FormRow(QStringLiteral("assets/images/icon_select_product.png"), QStringLiteral("关联商品"));
        column->addWidget(_goodsRow);
        connect(_goodsRow, &FormRow::tapped, this, &WorkFormView::openGoods);
    }

    // 8–9. Visibility and schedule.
    _visibilityRow =
        new FormRow(QStringLiteral("assets/images/icon_open_true.png"), QStringLiteral("公开可见"));
    column->addWidget(_visibilityRow);
    connect(_visibilityRow, &FormRow::tapped, this, &WorkFormView::openVisibility);
    _scheduleRow =
        new FormRow(QStringLiteral("assets/images/icon_publish_timing.png"), QStringLiteral("定时发布"));
    column->addWidget(_scheduleRow);
    connect(_scheduleRow, &FormRow::tapped, this, &WorkFormView::openSchedule);
}

void WorkFormView::buildFolderRow(QVBoxLayout* column) {
    // Folder: the name is the tap target.
    _folderName = textLabel(QString(), pstyle::bodyFontSize, pstyle::secondary());
    _folderName->setCursor(Qt::PointingHandCursor);
    // The label has no tap signal of its own, so eventFilter watches it for mouse releases. The
    // arrow beside it is not watched.
    _folderName->installEventFilter(this);
    auto* folderRight = new QWidget;
    auto* fr = new QHBoxLayout(folderRight);
    fr->setContentsMargins(0, 0, 0, 0);
    fr->setSpacing(4);
    fr->addWidget(_folderName);
    fr->addWidget(
        new AssetIcon(QStringLiteral("assets/images/icon_right.png"), QSize(12, 12), &pstyle::hint));
    auto* folderRow = publishRowOf(
        textLabel(QStringLiteral("选择作品集"), pstyle::bodyFontSize, pstyle::ink()), folderRight);
    folderRow->setFixedHeight(pstyle::rowHeight);
    column->addWidget(folderRow);
}

void WorkFormView::buildOcRows(QVBoxLayout* column) {
    _ocCount = textLabel(QString(), pstyle::bodyFontSize, pstyle::ink());
    _ocRow = new QWidget;
    _ocRow->setFixedHeight(pstyle::rowHeight);
    _ocRow->setCursor(Qt::PointingHandCursor);
    auto* ocRowLayout = new QHBoxLayout(_ocRow);
    ocRowLayout->setContentsMargins(0, 0, 0, 0);
    ocRowLayout->addWidget(_ocCount);
    // The switch is missing here because refreshOcs creates it anew each time. It is appended
    // after this stretch and so lands at the right edge.
    ocRowLayout->addStretch(1);
    _ocRow->installEventFilter(this);
    column->addWidget(_ocRow);
    _ocSection = new QWidget;
    _ocGrid = new QGridLayout(_ocSection);
    _ocGrid->setContentsMargins(0, 0, 0, 8);
    _ocGrid->setSpacing(11);
    column->addWidget(_ocSection);
}

void WorkFormView::buildDownloadRow(QVBoxLayout* column) {
    // Download (publishing only): only the check box is tappable.
    if (!_options.editing) {
        _downloadText = textLabel(QString(), pstyle::bodyFontSize, pstyle::ink());
        _downloadCheck = new RoundCheck;
        auto* downloadRow = publishRowOf(_downloadText, _downloadCheck);
        downloadRow->setFixedHeight(pstyle::rowHeight);
        column->addWidget(downloadRow);
        connect(_downloadCheck, &RoundCheck::toggled, this, [this](bool on) {
            if (_logic)
                _logic->setOpenDown(on);
        });
    }
}

void WorkFormView::buildBottomBar(QVBoxLayout* page) {
    auto* bar = new QWidget;
    auto* barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(pstyle::inset, 8, pstyle::inset, 12);
    _submit = primaryButton(_options.buttonText);
    barLayout->addWidget(_submit);
    page->addWidget(bar);
    // The task's result is not needed here: the logic validates, sends and closes the flow itself,
    // and reports progress through kSaving.
    connect(_submit, &QPushButton::clicked, this, [this] {
        if (_logic)
            spawn(_logic->doSavePortfolio());
    });
}

// refreshTags, refreshGoods and refreshOcs are called only from here and rely on this null check.
// The other refresh methods are also subscribed on their own and check the logic themselves.
void WorkFormView::refreshAll() {
    if (!_logic)
        return;
    _title->setText(_logic->title());
    _description->setText(_logic->description());
    refreshTags();
    refreshGoods();
    refreshVisibility();
    refreshSchedule();
    refreshFolder();
    refreshOcs();
    refreshDownload();
    _submit->setEnabled(!_logic->isSaving());
}

void WorkFormView::refreshTags() {
    const QStringList& tags = _logic->tags();
    const bool any = !tags.isEmpty();
    _tagRow->setIcon(QStringLiteral("assets/images/icon_publish_tag.png"),
                     any ? pstyle::accent : pstyle::hint());
    if (any) {
        // The edit page writes its tags as topics.
        _tagRow->setLabel(joinedTags(tags, _options.editing), pstyle::accent);
        _tagRow->setTrailing(QString(), pstyle::hint());
    } else {
        _tagRow->setLabel(QStringLiteral("添加标签"), pstyle::ink());
        _tagRow->setTrailing(QStringLiteral("添加标签可以被更多人看到哦~"), pstyle::hint());
    }
    // The chips get both lists, the suggestions to offer and the tags already chosen. A chosen tag
    // that is not among the suggestions appears only in the row's label above.
    _chips->setChips(_logic->suggestedTags(), tags);
}

void WorkFormView::refreshGoods() {
    if (!_goodsRow)
        return;
    // The goods id decides whether the row is lit, while the trailing text depends on the title,
    // cut by truncateString with a limit of 14 to fit the row.
    const bool linked = !_logic->gid().isEmpty();
    _goodsRow->setIcon(QStringLiteral("assets/images/icon_select_product.png"),
                       linked ? pstyle::accent : pstyle::hint());
    _goodsRow->setLabel(linked ? QStringLiteral("已关联商品") : QStringLiteral("关联商品"),
                        linked ? pstyle::accent : pstyle::ink());
    _goodsRow->setTrailing(_logic->goodsTitle().isEmpty()
                               ? QStringLiteral("可关联在售商品")
                               : ValueUtil::truncateString(_logic->goodsTitle(), 14),
                           pstyle::hint());
}

void WorkFormView::refreshVisibility() {
    if (!_logic)
        return;
    // "1" gives the open icon and a plain label, "5" the closed icon with an accented label. The
    // sponsor note at the end depends on isTipping alone and is set apart from the view type.
    const bool open = _logic->viewType() == QLatin1String("1");
    const bool own = _logic->viewType() == QLatin1String("5");
    _visibilityRow->setIcon(open ? QStringLiteral("assets/images/icon_open_true.png")
                                 : QStringLiteral("assets/images/icon_open_false.png"),
                            own ? pstyle::accent : pstyle::hint());
    _visibilityRow->setLabel(open ? QStringLiteral("公开可见") : QStringLiteral("仅自己可见"),
                             own ? pstyle::accent : pstyle::ink());
    _visibilityRow->setTrailing(_logic->isTipping() ? QStringLiteral("赞助者专属内容") : QString(),
                                pstyle::accent);
}

void WorkFormView::refreshSchedule() {
    if (!_logic)
        return;
    // The raw pubtime decides whether a schedule exists, and pubTimeText is only its display form.
    _scheduleRow->setTrailing(_logic->pubtime().isEmpty() ? QString() : _logic->pubTimeText(),
                              pstyle::secondary());
}

void WorkFormView::refreshFolder() {
    if (_logic)
        _folderName->setText(_logic->shownFolderName());
}

void WorkFormView::refreshOcs() {
    _ocCount->setText(
        QStringLiteral("关联oc档案 %1/%2").arg(_logic->ocList().size()).arg(WorkFormLogic::kMaxOcs));
    // A tile may be the one whose close mark is being handled: the old ones leave the layout
    // now and go once that is done.
    const auto retire = [](QWidget* w) {
        if (!w)
            return;
        if (QWidget* parent = w->parentWidget(); parent && parent->layout())
            parent->layout()->removeWidget(w);
        w->hide();
        w->deleteLater();
    };
    retire(_ocSwitch);
    _ocSwitch = new CustomSwitchIcon(_logic->ocSectionOpen());
    // The switch only shows the state. Without this attribute it would take the click itself, and
    // the row's event filter, which does the toggling, would miss it.
    _ocSwitch->setAttribute(Qt::WA_TransparentForMouseEvents);
    _ocRow->layout()->addWidget(_ocSwitch);
    for (QWidget* tile : std::as_const(_ocTiles))
        retire(tile);
    _ocTiles.clear();
    retire(_ocAdd);
    // Cleared because a closed section or a full list creates no new add tile, and the next
    // refresh would otherwise retire a widget already deleted.
    _ocAdd = nullptr;
    _ocSection->setVisible(_logic->ocSectionOpen());
    if (!_logic->ocSectionOpen())
        return;
    const QList<Character>& ocs = _logic->ocList();
    int cell = 0;
    for (int i = 0; i < ocs.size(); ++i, ++cell) {
        // The index is captured by value and is right only while the list stays unchanged.
        // Removing OC 1 of 4 shifts the later ones down, which is why all the tiles are rebuilt
        // and none are reused.
        auto* tile = new PublishOcTile(ocs.at(i), [this, i] {
            if (_logic)
                _logic->removeOC(i);
        });
        _ocGrid->addWidget(tile, cell / 2, cell % 2);
        _ocTiles.append(tile);
    }
    // Cells fill two columns row by row: cell 3 is row 1, column 1. With 4 OCs the add tile takes
    // cell 4, at row 2, column 0, and with 6 there is none.
    if (ocs.size() < WorkFormLogic::kMaxOcs) {
        _ocAdd = new DashedAddTile(QStringLiteral("添加oc展柜"));
        _ocAdd->setFixedSize(66, 66);
        connect(_ocAdd, &DashedAddTile::tapped, this, &WorkFormView::openOcPicker);
        _ocGrid->addWidget(_ocAdd, cell / 2, cell % 2, Qt::AlignLeft | Qt::AlignTop);
    }
}

void WorkFormView::refreshDownload() {
    if (!_downloadText || !_logic)
        return;
    const bool on = _logic->openDown() == QLatin1String("1");
    // The size is read only when downloads are allowed. It is the total of the finished pictures,
    // so the text has to be refreshed as uploads complete.
    _downloadText->setText(on ? QStringLiteral("允许下载原图 (") + _logic->sizeText() + QLatin1Char(')')
                              : QStringLiteral("允许下载原图"));
    _downloadCheck->setChecked(on);
}

bool WorkFormView::eventFilter(QObject* watched, QEvent* event) {
    // Acts on release of the left button and then passes the event on, so the watched widgets
    // still get their normal handling. The OC row flips the logic's open state, and the switch
    // follows at the next refresh.
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (watched == _folderName)
            openFolders();
        else if (watched == _ocRow && _logic)
            _logic->setIsAssociated(!_logic->ocSectionOpen());
    }
    return QWidget::eventFilter(watched, event);
}

void WorkFormView::openTags() {
    if (!_logic)
        return;
    QPointer<WorkFormLogic> logic = _logic;
    // The callback holds the logic and not the form, because the tag manager may answer after
    // either is gone. It returns the whole chosen list, which replaces single additions, and
    // whether the history was cleared.
    openTagManager(this, _logic->suggestedTags(), _logic->tagHistory(), _logic->tags(),
                   [logic](QStringList chosen, bool cleared) {
                       if (logic)
                           logic->updateTopic(chosen, cleared);
                   });
}

void WorkFormView::openGoods() {
    // Membership is checked at the tap, from the profile. A non-member is offered the recharge
    // page and the goods picker does not open.
    if (!viewerIsMember()) {
        showConfirmDialog(
            this, QStringLiteral("该功能需开通 VIP 后解锁使用"),
            [] { navigation().toNamed(QStringLiteral("/member_recharge")); }, QStringLiteral("前往充值"));
        return;
    }
    spawn(pickGoods(QPointer<WorkFormView>(this)));
}

// A static coroutine with a QPointer, because the form can be destroyed while the picker is open
// and a member coroutine would resume on a dead object. Hence the checks after the wait. No answer
// keeps the current link, whereas the answer "," clears it.
QCoro::Task<void> WorkFormView::pickGoods(QPointer<WorkFormView> self) {
    auto pending1 = selectPublishProduct(self->_logic->gid(), self->_logic->goodsTitle());
    const std::optional<QString> answer = co_await std::move(pending1);
    if (self && self->_logic && answer)
        self->_logic->setGoodsAnswer(*answer);
}

void WorkFormView::openVisibility() {
    if (!_logic)
        return;
    // Stays an invalid QVariant when no sponsor tier is set. Otherwise it becomes a map in which a
    // missing TipId or Cate is present as a null value, so both keys can be looked up.
    QVariant tier;
    if (_logic->tipping()) {
        QVariantMap t;
        t.insert(QStringLiteral("TipId"),
                 _logic->tipping()->TipId ? QVariant(*_logic->tipping()->TipId) : QVariant());
        t.insert(QStringLiteral("Cate"),
                 _logic->tipping()->Cate ? QVariant(*_logic->tipping()->Cate) : QVariant());
        tier = t;
    }
    QPointer<WorkFormLogic> logic = _logic;
    openVisibilityChooser(this, _logic->viewType(), true, tier, _logic->isTipping(),
                          [logic](QVariantMap answer) {
                              if (logic)
                                  logic->setVisibilityAnswer(answer);
                          });
}

void WorkFormView::openSchedule() {
    QPointer<WorkFormLogic> logic = _logic;
    showFormSheet(this, [logic](PanelClose close) -> QWidget* {
        ScheduledReleaseOptions options;
        options.title = QStringLiteral("定时发布");
        options.onConfirm = [logic](const PickerDateTime& at) {
            // A date or time part the picker left unset is passed as 0.
            if (logic)
                logic->setPubTime(at.year.value_or(0), at.month.value_or(0), at.day.value_or(0),
                                  at.hour.value_or(0), at.minute.value_or(0));
        };
        options.onClear = [logic] {
            if (logic)
                logic->cleanTime();
        };
        return new ScheduledReleaseDataDialog(options, std::move(close));
    });
}

void WorkFormView::openFolders() {
    if (!_logic)
        return;
    QPointer<WorkFormLogic> logic = _logic;
    // The choice goes back by name and the picker's index is ignored. The logic resolves the name
    // to a folder id.
    PanelPickers::showSinglePicker(
        this, _logic->groupNames(),
        [logic](const QString& value, int) {
            if (logic)
                logic->setGroupName(value);
        },
        _logic->shownFolderName());
}

void WorkFormView::openOcPicker() {
    spawn(pickOcs(QPointer<WorkFormView>(this)));
}

// Follows the same pattern as pickGoods. No value means the choice was dropped and the list stays,
// while an empty list is a real answer and is passed on.
QCoro::Task<void> WorkFormView::pickOcs(QPointer<WorkFormView> self) {
    const std::optional<QList<Character>> picked = co_await selectAssociatedOC();
    if (self && self->_logic && picked)
        self->_logic->setOCList(*picked);
}

void WorkFormView::openEditor(int slotIndex) {
    if (!_logic)
        return;
    QPointer<WorkFormLogic> logic = _logic;
    // Two ways of counting meet here. slotIndex counts every slot of the strip, while the delete
    // callback's doneIndex skips pictures still uploading: with slots uploading, done, done, slot
    // 2 is done index 1. Do not pass one where the other is expected.
    openImageEditor(
        this, _logic->images(), slotIndex, _options.member,
        [logic](int doneIndex) {
            if (logic)
                logic->removeImage(doneIndex);
        },
        [logic](QList<EditedPicture> pictures) {
            if (logic)
                logic->setImage(pictures);
        });
}

} // namespace kavri

#include "moc_work_form_view.cpp"
