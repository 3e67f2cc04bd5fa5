/*
 * Builds the screen on which a post is written and keeps it in step with a ComposerLogic, which
 * holds the text, media, tags, vote, raffle and settings. The constructor makes the widgets once
 * and then registers follow callbacks, one without a key for refreshAll and the others under a key
 * for a single part. Data runs in a circle: a tap or typed text calls a method of the logic, and a
 * refresh method reads the logic again and sets the widgets. While the view itself writes to the
 * text field it holds _syncing, so that its own writes are not taken for typing. Sheets, pickers
 * and coroutines answer later, so they carry guarded pointers and test them first.
 */
#include "kavri_app/pages/home/publish/composer/composer_view.h"
#include "kavri_app/component/widgets/emoji_glyphs.h"

#include "kavri_app/component/dialogs/confirm_dialogs.h"
#include "kavri_app/component/dialogs/period_dialogs.h"
#include "kavri_app/component/rich_input/rich_input.h"
#include "kavri_app/component/util/asset_icon.h"
#include "kavri_app/component/util/dialog_util.h"
#include "kavri_app/component/util/layout_util.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/card_kit.h"
#include "kavri_app/component/widgets/form_widgets.h"
#include "kavri_app/component/widgets/small_controls.h"
#include "kavri_app/component/widgets/upload_strip.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/call_copy.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/back_handling.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/framework/ui/panel_scope.h"
#include "kavri_app/json/json.h"
#include "kavri_app/models/emoji_setting_model.h"
#include "kavri_app/pages/home/oc/oc_launchers.h"
#include "kavri_app/pages/home/publish/common/publish_side_pages.h"
#include "kavri_app/pages/home/publish/composer/composer_media.h"
#include "kavri_app/pages/home/publish/dynamic/publish_dynamic_controller.h"
#include "kavri_app/pages/home/publish/emoji/publish_emoji_controller.h"
#include "kavri_app/pages/home/publish/emoji/publish_emoji_page.h"
#include "kavri_app/pages/home/publish/follow/publish_follow_page.h"
#include "kavri_app/pages/home/publish/lottery/lottery_view.h"
#include "kavri_app/pages/home/publish/select_product/select_product_view.h"
#include "kavri_app/theme/publish_style.h"
#include "kavri_app/utils/image/image_url.h"
#include "kavri_app/utils/value_util.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace kavri {

namespace {

namespace pstyle = publish_style;

// Half of this, 13, is also the corner radius in ComposerMentionChips::paintEvent, which gives a
// chip fully round ends.
constexpr int kComposerChipHeight = 26;
constexpr int kComposerFieldMinLines = 5;
constexpr int kComposerFieldMaxLines = 20;
constexpr int kComposerToolWidth = 28;
constexpr int kComposerToolHeight = 32;
// Editing opens the picture editor a moment after the field has let the focus go.
constexpr int kComposerEditorDelayMs = 100;

// A tappable icon of the tool bar.
class ComposerTool final : public QWidget {
public:
    ComposerTool(const QString& asset, std::function<void()> onTap) : _onTap(std::move(onTap)) {
        setFixedSize(kComposerToolWidth, kComposerToolHeight);
        setCursor(Qt::PointingHandCursor);
        auto* icon = new AssetIcon(asset, QSize(kComposerToolWidth, kComposerToolHeight), std::nullopt, this);
        // The icon covers the whole tool, so it lets the mouse through and the tool gets press and
        // release itself, in its own coordinates.
        icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* e) override {
        // Qt sends the release to the widget that was pressed, even when the pointer has moved
        // away. The rect() test lets a user drag off the icon to cancel the tap.
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && _onTap)
            callCopy(_onTap);
    }

private:
    std::function<void()> _onTap;
};

// A widget that runs an action on a tap anywhere on it; a card draws its rounded fill.
class ComposerTapArea final : public QWidget {
public:
    explicit ComposerTapArea(std::function<void(QPoint)> onTap, bool card = false)
        : _onTap(std::move(onTap)), _card(card) {
        // An empty callback is allowed: the area then keeps the normal cursor, ignores taps and
        // serves just as a painted card, which is how the raffle card uses it.
        if (_onTap)
            setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        if (!_card)
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(pstyle::fill());
        // The fill stops 4 short of the top and bottom edges, so the gap between neighbouring
        // cards is part of the cards themselves. A card layout with a 14 margin at the top
        // therefore has 10 inside the fill.
        p.drawRoundedRect(QRectF(rect()).adjusted(0, 4, 0, -4), 8, 8);
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton && _onTap)
            callCopy(_onTap, e->position().toPoint());
    }

private:
    std::function<void(QPoint)> _onTap;
    bool _card;
};

// The campaign's picture, 62 by 62 with rounded corners.
class ComposerCrowdPicture final : public QWidget {
public:
    ComposerCrowdPicture() : _pictures(new cards::CardPictures(this)) { setFixedSize(62, 62); }
    void setUrl(const QString& url) {
        _url = url;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath clip;
        clip.addRoundedRect(QRectF(rect()), 6, 6);
        p.setClipPath(clip);
        p.fillRect(rect(), pstyle::fill());
        if (_url.isEmpty())
            return;
        // Asked for on every paint while there is an address. As long as picture() gives null, the
        // plain fill painted above stays visible.
        _pictures->requestCovering(_url, size());
        if (const QImage* picture = _pictures->picture(_url)) {
            // The larger ratio makes the picture cover the square, and the overhang is cut evenly
            // on both sides. A 300 by 200 picture in 62 by 62 has the ratios 0.207 and 0.31; with
            // 0.31 the source part is 200 by 200, taken from x 50 and y 0.
            const double scale =
                std::max(double(width()) / picture->width(), double(height()) / picture->height());
            const QSizeF shown(width() / scale, height() / scale);
            p.drawImage(QRectF(rect()), *picture,
                        QRectF(QPointF((picture->width() - shown.width()) / 2,
                                       (picture->height() - shown.height()) / 2),
                               shown));
        }
    }

private:
    QString _url;
    cards::CardPictures* _pictures;
};

// One associated OC: its portrait, a dark gradient with the name, and the round close button.
class ComposerOcTile final : public QWidget {
public:
    ComposerOcTile(const Character& oc, std::function<void()> onClose)
        : _face(imageUrl(ValueUtil::shownText(oc.OCFace))), _name(ValueUtil::shownText(oc.OCName)),
          _onClose(std::move(onClose)), _pictures(new cards::CardPictures(this)) {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override { return w; }
    // Used for both painting and the hit test, so the mark and its tap area cannot drift apart. In
    // a tile 200 wide it runs from x 168 to 196, which leaves 4 to the right edge.
    QRect closeRect() const { return QRect(width() - 32, 4, 28, 28); }

protected:
    // Keeps the tile square whatever column width the grid gives it. The new height causes one
    // more resize, but that one asks for the same height again and so the chain ends.
    void resizeEvent(QResizeEvent*) override { setFixedHeight(width()); }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath clip;
        clip.addRoundedRect(QRectF(rect()), 6, 6);
        p.setClipPath(clip);
        p.fillRect(rect(), pstyle::fill());
        if (!_face.isEmpty()) {
            _pictures->requestCovering(_face, size());
            if (const QImage* face = _pictures->picture(_face)) {
                // Centre crop by the larger ratio, as for the campaign's picture. A portrait of
                // 400 by 600 on a tile of 200 gives the scale 0.5, so a 400 by 400 part is shown,
                // starting 100 below the top.
                const double scale =
                    std::max(double(width()) / face->width(), double(height()) / face->height());
                const QSizeF shown(width() / scale, height() / scale);
                p.drawImage(QRectF(rect()), *face,
                            QRectF(QPointF((face->width() - shown.width()) / 2,
                                           (face->height() - shown.height()) / 2),
                                   shown));
            }
        }
        QLinearGradient shade(0, height() / 2.0, 0, height());
        shade.setColorAt(0, Qt::transparent);
        shade.setColorAt(1, pstyle::gradientDark);
        // Taking the height as the rest after height() / 2 covers the odd pixel too: a tile 101
        // high starts the shade at 50 and makes it 51 high. The rounded clip is still set, so the
        // shade follows the lower corners.
        p.fillRect(QRect(0, height() / 2, width(), height() - height() / 2), shade);
        p.setPen(pstyle::veilText);
        // The font has to be set before the name is elided below, because p.fontMetrics() measures
        // with the painter's current font.
        p.setFont(pixelFont(pstyle::bodyFontSize, true));
        emoji::drawText(p, QRect(10, height() - 30, width() - 20, 22), Qt::AlignLeft | Qt::AlignVCenter,
                        emoji::elidedText(p.fontMetrics(), p.font(), _name, Qt::ElideRight, width() - 20));
        p.setClipping(false);
        const QRectF mark = QRectF(closeRect());
        p.setPen(Qt::NoPen);
        p.setBrush(pstyle::badgeFill);
        p.drawEllipse(mark);
        p.setPen(QPen(pstyle::badgeCross, 1.6, Qt::SolidLine, Qt::RoundCap));
        // Taking 9 off each side of the 28 wide circle leaves a square of 10, whose two diagonals
        // form the cross.
        const QRectF x = mark.adjusted(9, 9, -9, -9);
        p.drawLine(x.topLeft(), x.bottomRight());
        p.drawLine(x.topRight(), x.bottomLeft());
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        // Just the round mark reacts; a tap on the rest of the portrait does nothing.
        if (e->button() == Qt::LeftButton && closeRect().contains(e->position().toPoint()) && _onClose)
            callCopy(_onClose);
    }

private:
    QString _face;
    QString _name;
    std::function<void()> _onClose;
    cards::CardPictures* _pictures;
};

// A showcase cell as tall as it is wide, its one child filling it: the add tile beside chosen OCs.
class ComposerSquareCell final : public QWidget {
public:
    explicit ComposerSquareCell(QWidget* child) : _child(child) {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // The cell becomes the child's owner, so retiring the cell deletes the child with it.
        // refreshOcs relies on this for the add tile.
        child->setParent(this);
    }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override { return w; }

protected:
    void resizeEvent(QResizeEvent*) override {
        // The height follows the width first, and the child is then fitted to the cell. If the new
        // height brings a second resize, the child is placed again with the final square.
        setFixedHeight(width());
        _child->setGeometry(rect());
    }

private:
    QWidget* _child;
};

// Takes the focus from the composer's field when the page is tapped where nothing takes it.
class ComposerFocusFilter final : public QObject {
public:
    ComposerFocusFilter(QWidget* page, RichInput* field) : QObject(page), _page(page), _field(field) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The filter sits on the whole application and sees all its events, so the cheap type test
        // comes first. Each path returns false, which means the press still reaches the widget it
        // was meant for.
        if (event->type() != QEvent::MouseButtonPress || !_page || !_field)
            return false;
        // The same press can also pass through here for objects that are not widgets, such as the
        // native window's handle; the cast drops those.
        auto* w = qobject_cast<QWidget*>(watched);
        // Presses on the field or inside it are left out, since they place the cursor and must
        // keep the focus. A press outside this page, for instance in a dialog window, does not
        // count either.
        if (!w || !_page->isAncestorOf(w) || w == _field || _field->isAncestorOf(w))
            return false;
        if (_field->hasFocus())
            _field->clearFocus();
        return false;
    }

private:
    // The filter is a child of the page and can outlive the field while the page is being torn
    // down. Both pointers turn null by themselves, and eventFilter tests them before use.
    QPointer<QWidget> _page;
    QPointer<RichInput> _field;
};

// Lays one widget at the left and an optional one at the right of a row of fixed height. The row
// becomes the parent of both, so they are deleted together with it; a null right widget is
// allowed.
QWidget* composerRow(QWidget* left, QWidget* right, int height) {
    auto* row = new QWidget;
    row->setFixedHeight(height);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(left);
    h->addStretch(1);
    if (right)
        h->addWidget(right);
    return row;
}

void retireComposerWidget(QWidget* w) {
    if (!w)
        return;
    // Leaving the layout at once frees the place for a replacement in the same refresh. Without
    // this the old widget would hold its cell or row until it is really deleted.
    if (QWidget* parent = w->parentWidget(); parent && parent->layout())
        parent->layout()->removeWidget(w);
    w->hide();
    // Deletion waits for the event loop, so a widget can be retired from a call that began in its
    // own mouse handler, as when the close mark of an OC tile removes that OC. Null is accepted
    // above because the first refresh has nothing to retire yet.
    w->deleteLater();
}

// A small round mark with a cross, tappable.
QWidget* composerCloseMark(std::function<void()> onTap) {
    auto* mark = new ComposerTapArea([onTap](QPoint) {
        if (onTap)
            onTap();
    });
    mark->setFixedSize(20, 20);
    auto* icon = new AssetIcon(QStringLiteral("assets/2024/close.png"), QSize(16, 16), &pstyle::hint, mark);
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Centres the icon of 16 in the tap area of 20: (20 - 16) / 2 is 2 on each side.
    icon->move(2, 2);
    return mark;
}

QLabel* composerWrapped(const QString& text, int size, const QColor& color, bool bold = false) {
    QLabel* label = textLabel(text, size, color, bold);
    label->setWordWrap(true);
    return label;
}

// Cuts a text to the field's limit without splitting a character in two.
QString composerLimited(const QString& text) {
    if (text.size() <= ComposerLogic::kMaxTextLength)
        return text;
    qsizetype at = ComposerLogic::kMaxTextLength;
    // The limit counts UTF-16 units, and a character such as many emoji takes two of them. If the
    // last unit kept is the first half of such a pair, the cut moves one back, so the result can
    // be one unit shorter than the limit.
    if (text.at(at - 1).isHighSurrogate())
        --at;
    return text.left(at);
}

} // namespace

// ---- mention chips ---------------------------------------------------------------------------

ComposerMentionChips::ComposerMentionChips(QWidget* parent) : QWidget(parent) {
    // The number of chip rows depends on the width, so the layout must ask heightForWidth and not
    // rely on one fixed height.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setCursor(Qt::PointingHandCursor);
    // Set on the widget itself because boxesAt measures with font() and paintEvent draws with it.
    // Two different fonts would make the boxes and the text disagree.
    setFont(pixelFont(13));
}

void ComposerMentionChips::setNames(QStringList names) {
    _names = std::move(names);
    // New names can change the number of rows, so the layout is told to ask for the height again.
    // The explicit update is needed as well, since names can change while the size stays the same.
    updateGeometry();
    update();
}

// The one source of chip geometry for height, painting and taps. At a width of 300, chips 120, 100
// and 90 wide get x 0 and x 126 in the first row; the third would end at 232 + 90 = 322, so it
// starts a new row at x 0 and y 32.
QList<QRectF> ComposerMentionChips::boxesAt(int width) const {
    QList<QRectF> boxes;
    const QFontMetricsF metrics(font());
    double x = 0;
    double y = 0;
    for (const QString& name : _names) {
        // The extra 32 is 10 before the text and 22 after it for the cross. A long name is held to
        // the available width and elided when painted; below a width of 60 the limit stays at 60,
        // so a chip keeps room for its cross.
        const double w =
            std::min<double>(std::max(width, 60), metrics.horizontalAdvance(QLatin1Char('@') + name) + 32);
        // The test for x > 0 keeps the first chip of a row where it is even if it is too wide.
        // Without it such a chip would leave an empty row above itself.
        if (x > 0 && x + w > width) {
            x = 0;
            y += kComposerChipHeight + 6;
        }
        boxes.append(QRectF(x, y, w, kComposerChipHeight));
        x += w + 6;
    }
    return boxes;
}

QRectF ComposerMentionChips::chipRect(int index) const {
    // value() gives an empty rectangle for an index outside the list, so a caller needs no range
    // check.
    return boxesAt(width()).value(index);
}

int ComposerMentionChips::heightForWidth(int width) const {
    const QList<QRectF> boxes = boxesAt(width);
    // The last box is also the lowest, because y only grows. Two rows end at 32 + 26 = 58 and give
    // 66 with the space below; without names the height is 0, with no space kept.
    return boxes.isEmpty() ? 0 : int(std::ceil(boxes.last().bottom())) + 8;
}

QSize ComposerMentionChips::sizeHint() const {
    const int w = width() > 0 ? width() : 388;
    return QSize(w, heightForWidth(w));
}

void ComposerMentionChips::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setFont(font());
    const QList<QRectF> boxes = boxesAt(width());
    for (int i = 0; i < boxes.size(); ++i) {
        const QRectF& box = boxes.at(i);
        p.setPen(Qt::NoPen);
        p.setBrush(pstyle::fill());
        p.drawRoundedRect(box, kComposerChipHeight / 2.0, kComposerChipHeight / 2.0);
        p.setPen(pstyle::accent);
        // The text box loses 10 at the left and 22 at the right, and the elision uses the same 32.
        // The two must change together, or the text is cut off hard or shortened too early.
        emoji::drawText(p, box.adjusted(10, 0, -22, 0), Qt::AlignLeft | Qt::AlignVCenter,
                        emoji::elidedText(QFontMetricsF(font()), font(), QLatin1Char('@') + _names.at(i),
                                          Qt::ElideRight, box.width() - 32));
        // The cross reaches 3.5 to each side of a point 13 from the right edge, so it fills the
        // part from 9.5 to 16.5 and stays within the 22 kept free of text.
        const QPointF c(box.right() - 13, box.center().y());
        p.setPen(QPen(pstyle::hint(), 1.3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(c + QPointF(-3.5, -3.5), c + QPointF(3.5, 3.5));
        p.drawLine(c + QPointF(-3.5, 3.5), c + QPointF(3.5, -3.5));
    }
}

void ComposerMentionChips::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton)
        return;
    // The boxes are worked out anew with the current width, so the hit test matches what was
    // painted. The whole chip is the target, not just its cross, and a tap in a gap does nothing.
    const QList<QRectF> boxes = boxesAt(width());
    for (int i = 0; i < boxes.size(); ++i)
        if (boxes.at(i).contains(e->position())) {
            // The loop must end here: the removal can come back through setNames and replace
            // _names while this method is still running.
            Q_EMIT removeRequested(_names.at(i));
            return;
        }
}

// ---- the screen ------------------------------------------------------------------------------

ComposerView::ComposerView(ComposerLogic* logic, QWidget* parent) : QWidget(parent), _logic(logic) {
    fillBackground(this, pstyle::page());
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);

    buildBar(page);

    QVBoxLayout* column = nullptr;
    // Just this column scrolls. The bar above it and the tools, emoji panel and publish button
    // below are added to the outer layout and stay in place.
    QScrollArea* scroll = formScroll(&column, this);
    page->addWidget(scroll, 1);

    // The order of these calls is the order on the screen. The blocks of all three modes are built
    // at once, and refreshAll later shows the ones that belong to the current mode.
    buildMentionChips(column);
    buildVoiceBlock(column);
    buildTextField(column);
    buildPictureStrip(column);
    buildCrowdCard(column);
    buildVideoTile(column);
    buildVoteCard(column);
    buildRaffleCard(column);
    buildTagRows(column);

    // In the entry variant these rows are not built and their pointers stay null. The refresh
    // methods of the rows test for that and return.
    if (hasSettings())
        buildSettingRows(column);
    column->addStretch(1);

    buildBottomBars(page);

    // It must come after buildTextField, because it needs _field. As a child of this view the
    // filter is destroyed with it, and Qt then drops it from the application.
    qApp->installEventFilter(new ComposerFocusFilter(this, _field));
    // This callback covers everything but the text, which has its own key below. A keyed callback
    // touches one part, so for example sending state does not rebuild the OC tiles.
    follow(logic, this, [this] { refreshAll(); });
    follow(
        logic, this, [this] { refreshVisibility(); }, ComposerLogic::kViewType);
    follow(
        logic, this, [this] { refreshSchedule(); }, ComposerLogic::kScheduled);
    follow(
        logic, this, [this] { refreshMembers(); }, ComposerLogic::kMembers);
    follow(
        logic, this,
        [this] {
            // One state decides two things: whether the panel is open, and which of the emoji and
            // keyboard tools is shown. Both have to follow it together.
            refreshEmoji();
            refreshTools();
        },
        ComposerLogic::kEmoji);
    follow(
        logic, this, [this] { refreshText(); }, ComposerLogic::kText);
    follow(
        logic, this, [this] { refreshSubmit(); }, ComposerLogic::kSubmit);
    follow(
        logic, this, [this] { refreshVoice(); }, ComposerLogic::kVoice);
    // The opening state needs both calls, since refreshAll leaves the text alone. Text the logic
    // already holds when the view is made reaches the field through refreshText.
    refreshAll();
    refreshText();
    // The focus is asked for once control is back in the event loop, after the caller has had the
    // chance to place the view in its page. The field is the timer's context, so the call is
    // dropped if the field goes first.
    QTimer::singleShot(0, _field, [field = QPointer<RichInput>(_field)] {
        if (field)
            field->setFocus();
    });
}

void ComposerView::buildBar(QVBoxLayout* page) {
    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("composerBar"));
    bar->setFixedHeight(52);
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(8, 0, 12, 0);
    barRow->setSpacing(8);
    _close = new QPushButton(bar);
    // The navigator's back keys press a visible "backButton"; the new post answers them itself.
    _close->setObjectName(QStringLiteral("backButton"));
    _close->setFixedSize(40, 40);
    _close->setFlat(true);
    _close->setCursor(Qt::PointingHandCursor);
    // A press on the close button leaves the focus where it is, so a user who then decides to stay
    // can go on typing.
    _close->setFocusPolicy(Qt::NoFocus);
    _close->setToolTip(QStringLiteral("关闭"));
    auto* cross = new AssetIcon(QStringLiteral("assets/2024/close.png"), QSize(24, 24), &pstyle::ink, _close);
    cross->setAttribute(Qt::WA_TransparentForMouseEvents);
    cross->move(8, 8);
    // The page holding the composer may ask first (the new post with something typed).
    connect(_close, &QPushButton::clicked, this, [this] {
        // Looks upwards for the nearest LeaveGuard and asks just that one. If askBeforeLeaving
        // returns true, this handler stops and the closing is left to the callback; if it returns
        // false, or no parent is a guard, the page closes at once.
        for (QWidget* w = parentWidget(); w; w = w->parentWidget())
            if (auto* guard = dynamic_cast<LeaveGuard*>(w)) {
                // The answer can come after the view has been destroyed, so the callback tests a
                // guarded pointer and does not use this.
                const QPointer<ComposerView> self(this);
                if (guard->askBeforeLeaving([self] {
                        if (self)
                            closePanelPage(self);
                    }))
                    return;
                break;
            }
        closePanelPage(this);
    });
    barRow->addWidget(_close);
    // The tabs must stand in the order of the logic's mode numbers. refreshAll passes isVideo() to
    // setCurrent as an index, and selectMode passes the tapped index to setIsVideo, with no
    // mapping between them.
    _tabs = new TabStrip({QStringLiteral("图文"), QStringLiteral("视频"), QStringLiteral("音频")});
    connect(_tabs, &TabStrip::tapped, this, &ComposerView::selectMode);
    barRow->addWidget(_tabs);
    barRow->addStretch(1);
    page->addWidget(bar);
}

void ComposerView::buildMentionChips(QVBoxLayout* column) {
    _chips = new ComposerMentionChips;
    // The chips do not remove anything themselves. The name goes to the logic, and refreshMembers
    // sets the row again when the logic reports kMembers.
    connect(_chips, &ComposerMentionChips::removeRequested, this, [this](const QString& name) {
        if (_logic)
            _logic->removeMembers(name);
    });
    column->addWidget(_chips);
}

void ComposerView::buildVoiceBlock(QVBoxLayout* column) {
    _voice = new ComposerVoiceBlock;
    // The extra row keeps the block at the left and carries the margins. refreshAll hides this
    // parent and not just the block, so that no empty strip of 12 remains in the other modes.
    auto* voiceRow = new QWidget;
    auto* voiceLayout = new QHBoxLayout(voiceRow);
    voiceLayout->setContentsMargins(0, 4, 0, 8);
    voiceLayout->addWidget(_voice);
    voiceLayout->addStretch(1);
    column->addWidget(voiceRow);
    connect(_voice, &ComposerVoiceBlock::addRequested, this, &ComposerView::openVoiceSource);
    // Despite its name, pickAudio() answers the request for a cover here. The clip itself comes
    // from the two entries in openVoiceSource, through setAudio() or pickAudioFile().
    connect(_voice, &ComposerVoiceBlock::coverRequested, this, [this] {
        if (_logic)
            spawn(_logic->pickAudio());
    });
    connect(_voice, &ComposerVoiceBlock::coverRemoveRequested, this, &ComposerView::confirmCoverRemoval);
    connect(_voice, &ComposerVoiceBlock::clipRemoveRequested, this, &ComposerView::confirmClipRemoval);
    connect(_voice, &ComposerVoiceBlock::playRequested, this, [this] {
        if (_logic)
            spawn(_logic->playPause());
    });
}

void ComposerView::buildTextField(QVBoxLayout* column) {
    _field = new RichInput;
    _field->setObjectName(QStringLiteral("composerField"));
    _field->setPlaceholderText(QStringLiteral("说点什么吧~"));
    _field->setFont(pixelFont(pstyle::bodyFontSize + 1));
    _field->setFrameShape(QFrame::NoFrame);
    _field->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _field->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Just the local set is known at this point. refreshEmoji gives the field a larger set, with
    // the packs' codes added, when the emoji panel opens.
    _field->setCustomEmoji(ZorvConfig::localEmojiUrls());
    QPalette fieldPalette = _field->palette();
    fieldPalette.setColor(QPalette::Base, pstyle::page());
    fieldPalette.setColor(QPalette::Text, pstyle::ink());
    _field->setPalette(fieldPalette);
    column->addWidget(_field);
    connect(_field, &RichInput::actualTextChanged, this, &ComposerView::takeFieldText);
    // The logic remembers the caret so that refreshText can restore it after a change made outside
    // the field. Moves made while _syncing is set are left out, or the view's own writes would
    // overwrite the remembered place.
    connect(_field, &QTextEdit::cursorPositionChanged, this, [this] {
        if (!_syncing && _logic)
            _logic->setCaret(_field->anchorPosition());
    });
    // In a QTextEdit the mouse goes to the viewport and not to the widget itself. eventFilter
    // watches it there to close the emoji panel when the text is pressed.
    _field->viewport()->installEventFilter(this);
    _count = textLabel(QString(), pstyle::smallFontSize, pstyle::hint());
    _count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    column->addWidget(_count);
    // Gives the field its first height and the counter its first text. It reads both widgets, so
    // it has to come after they are made.
    refreshCount();
}

void ComposerView::buildPictureStrip(QVBoxLayout* column) {
    UploadStripOptions strip;
    strip.tile = pstyle::tile;
    strip.radius = pstyle::tileRadius;
    strip.spacing = 6;
    // The add tile is offered as long as the strip holds fewer pictures than this limit.
    strip.addTileBelow = ComposerLogic::kMaxImages;
    strip.removeWhileUploading = false;
    // The strip works directly on the logic's upload slots, so the logic must not be null when the
    // view is built. Later uses test _logic, as it may be gone by then.
    _strip = new UploadStrip(_logic->images(), strip);
    _stripArea = new QScrollArea;
    _stripArea->setFrameShape(QFrame::NoFrame);
    // The strip keeps its own width and the area scrolls over it, which is why widgetResizable is
    // off below. The price is that the strip must get adjustSize() whenever its slots change.
    _stripArea->setWidget(_strip);
    _stripArea->setWidgetResizable(false);
    _stripArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _stripArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    _stripArea->horizontalScrollBar()->setFixedHeight(4);
    // The 10 beyond the tile's height leaves room under the pictures for the scroll bar of 4.
    _stripArea->setFixedHeight(pstyle::tile + 10);
    _stripArea->viewport()->setAutoFillBackground(false);
    column->addWidget(_stripArea);
    connect(_strip, &UploadStrip::addRequested, this, &ComposerView::pickImages);
    connect(_strip, &UploadStrip::tileTapped, this, &ComposerView::openEditor);
    // A picture that is still uploading gives a message and does not open the editor, which works
    // on finished pictures.
    connect(_strip, &UploadStrip::unfinishedTapped, this,
            [] { feedback().toast(QStringLiteral("等待图片上传"), ToastKind::Info); });
    connect(_logic->images(), &UploadSlots::changed, this, [this] {
        _strip->adjustSize();
        refreshTools();
    });
}

void ComposerView::buildCrowdCard(QVBoxLayout* column) {
    _crowd = new QWidget;
    _crowd->setObjectName(QStringLiteral("crowdCard"));
    auto* crowdRow = new QHBoxLayout(_crowd);
    crowdRow->setContentsMargins(0, 8, 0, 8);
    crowdRow->setSpacing(10);
    auto* crowdPicture = new ComposerCrowdPicture;
    // The picture's class is private to this file, so the member keeps it under a more general
    // type. refreshCrowd casts it back, which holds only while this is the one place that sets it.
    _crowdPicture = crowdPicture;
    crowdRow->addWidget(crowdPicture);
    auto* crowdText = new QVBoxLayout;
    _crowdTitle = textLabel(QString(), pstyle::bodyFontSize, pstyle::ink(), true);
    _crowdLine = textLabel(QString(), pstyle::smallFontSize, pstyle::secondary());
    crowdText->addWidget(_crowdTitle);
    crowdText->addWidget(_crowdLine);
    crowdRow->addLayout(crowdText, 1);
    column->addWidget(_crowd);
}

void ComposerView::buildVideoTile(QVBoxLayout* column) {
    _video = new ComposerVideoTile;
    column->addWidget(_video);
    column->addSpacing(4);
    connect(_video, &ComposerVideoTile::addRequested, this, [this] {
        if (_logic)
            spawn(_logic->pickVideo());
    });
    connect(_video, &ComposerVideoTile::editRequested, this, [this] {
        // Editing starts from oldPath(), which may hold nothing; the tap then has no effect.
        if (_logic && _logic->oldPath())
            spawn(_logic->toEditVideo(*_logic->oldPath()));
    });
    connect(_video, &ComposerVideoTile::deleteRequested, this, [this] {
        if (_logic)
            _logic->deleteVideo();
    });
}

void ComposerView::buildVoteCard(QVBoxLayout* column) {
    // A tap beside its close mark opens the vote sheet again.
    _vote = new ComposerTapArea([this](QPoint) { openVote(); }, true);
    _vote->setObjectName(QStringLiteral("voteCard"));
    auto* voteColumn = new QVBoxLayout(_vote);
    voteColumn->setContentsMargins(12, 14, 12, 14);
    voteColumn->setSpacing(6);
    _voteTitle = textLabel(QString(), pstyle::bodyFontSize, pstyle::ink(), true);
    // The close mark handles its own release, and the event goes no further. Without that,
    // clearing the vote would also count as a tap on the card and open the vote sheet.
    voteColumn->addWidget(composerRow(_voteTitle, composerCloseMark([this] {
                                          if (_logic)
                                              _logic->clearVote();
                                      }),
                                      24));
    _voteOptions = new QVBoxLayout;
    _voteOptions->setSpacing(6);
    voteColumn->addLayout(_voteOptions);
    column->addWidget(_vote);
}

void ComposerView::buildRaffleCard(QVBoxLayout* column) {
    // Given no callback, the card does nothing when tapped beside its close mark. The raffle is
    // opened again through its tool in the tool bar.
    _raffle = new ComposerTapArea({}, true);
    _raffle->setObjectName(QStringLiteral("raffleCard"));
    auto* raffleColumn = new QVBoxLayout(_raffle);
    raffleColumn->setContentsMargins(12, 14, 12, 14);
    raffleColumn->setSpacing(4);
    _raffleTitle = textLabel(QString(), pstyle::bodyFontSize, pstyle::ink(), true);
    // A label normally asks for the full width of its text, so a long title could widen the whole
    // column. With this small minimum it can shrink, and refreshRaffle elides the title to fit.
    _raffleTitle->setMinimumWidth(10);
    raffleColumn->addWidget(composerRow(_raffleTitle, composerCloseMark([this] {
                                            if (_logic)
                                                _logic->clearRaffle();
                                        }),
                                        24));
    _raffleBrief = composerWrapped(QString(), pstyle::smallFontSize, pstyle::secondary());
    _raffleAttend = textLabel(QString(), pstyle::smallFontSize, pstyle::secondary());
    _raffleTime = textLabel(QString(), pstyle::smallFontSize, pstyle::secondary());
    _raffleCount = textLabel(QString(), pstyle::smallFontSize, pstyle::secondary());
    raffleColumn->addWidget(_raffleBrief);
    raffleColumn->addWidget(_raffleAttend);
    raffleColumn->addWidget(composerRow(_raffleTime, _raffleCount, 20));
    column->addWidget(_raffle);
}

void ComposerView::buildTagRows(QVBoxLayout* column) {
    _tagRow = new FormRow(QStringLiteral("assets/images/icon_publish_tag.png"), QStringLiteral("添加标签"));
    column->addWidget(_tagRow);
    connect(_tagRow, &FormRow::tapped, this, &ComposerView::openTags);
    _suggest = new ChipRow;
    column->addWidget(_suggest);
    connect(_suggest, &ChipRow::tapped, this, [this](const QString& name) {
        if (!_logic)
            return;
        // A suggested chip works as a switch: a tap on a chosen topic takes it out again, and a
        // tap on another one adds it.
        if (_logic->talks().contains(name))
            _logic->removeTopics(name);
        else
            _logic->setTopics(name);
    });
}

void ComposerView::buildSettingRows(QVBoxLayout* column) {
    // Linked goods and visibility.
    _goodsRow =
        new FormRow(QStringLiteral("assets/images/icon_select_product.png"), QStringLiteral("关联商品"));
    column->addWidget(_goodsRow);
    connect(_goodsRow, &FormRow::tapped, this, &ComposerView::openGoods);
    _visibilityRow =
        new FormRow(QStringLiteral("assets/images/icon_open_true.png"), QStringLiteral("公开可见"));
    column->addWidget(_visibilityRow);
    connect(_visibilityRow, &FormRow::tapped, this, &ComposerView::openVisibility);

    // The OC row and showcase, then downloads.
    _ocCount = textLabel(QString(), pstyle::bodyFontSize, pstyle::ink());
    _ocRow = new QWidget;
    _ocRow->setObjectName(QStringLiteral("ocRow"));
    _ocRow->setFixedHeight(pstyle::rowHeight);
    _ocRow->setCursor(Qt::PointingHandCursor);
    auto* ocLayout = new QHBoxLayout(_ocRow);
    ocLayout->setContentsMargins(0, 0, 0, 0);
    ocLayout->addWidget(_ocCount);
    ocLayout->addStretch(1);
    // This row and the download row are plain widgets with no signal for a tap. eventFilter tells
    // them apart by their address and flips the matching setting.
    _ocRow->installEventFilter(this);
    column->addWidget(_ocRow);
    // The showcase is separate from the row above it, so the row with its switch can stay visible
    // while the showcase is closed.
    _ocSection = new QWidget;
    _ocGrid = new QGridLayout(_ocSection);
    _ocGrid->setContentsMargins(0, 0, 0, 8);
    _ocGrid->setSpacing(11);
    // Two columns of one width, whatever the cells hold.
    _ocGrid->setColumnStretch(0, 1);
    _ocGrid->setColumnStretch(1, 1);
    column->addWidget(_ocSection);
    _downloadRow = new QWidget;
    _downloadRow->setObjectName(QStringLiteral("downloadRow"));
    _downloadRow->setFixedHeight(pstyle::rowHeight);
    _downloadRow->setCursor(Qt::PointingHandCursor);
    auto* downloadLayout = new QHBoxLayout(_downloadRow);
    downloadLayout->setContentsMargins(0, 0, 0, 0);
    downloadLayout->addWidget(textLabel(QStringLiteral("开放下载"), pstyle::bodyFontSize, pstyle::ink()));
    downloadLayout->addStretch(1);
    _downloadRow->installEventFilter(this);
    column->addWidget(_downloadRow);

    // The scheduled release.
    _scheduleRow =
        new FormRow(QStringLiteral("assets/images/icon_publish_timing.png"), QStringLiteral("定时发布"));
    column->addWidget(_scheduleRow);
    connect(_scheduleRow, &FormRow::tapped, this, &ComposerView::openSchedule);
}

void ComposerView::buildBottomBars(QVBoxLayout* page) {
    // The tool bar.
    auto* tools = new QWidget;
    tools->setObjectName(QStringLiteral("composerTools"));
    buildToolBar(tools);
    page->addWidget(tools);

    // The emoji panel, as high as the panel makes itself (its grid and its row of pack tabs, or
    // nothing without packs): a host of its own height cut the tabs off under the publish strip.
    _emojiHost = new QWidget;
    auto* emojiLayout = new QVBoxLayout(_emojiHost);
    emojiLayout->setContentsMargins(0, 0, 0, 0);
    emojiLayout->setSizeConstraint(QLayout::SetMinAndMaxSize);
    _emojiHost->hide();
    page->addWidget(_emojiHost);

    // The publish strip.
    auto* strip19 = new QWidget;
    auto* submitRow = new QHBoxLayout(strip19);
    submitRow->setContentsMargins(pstyle::inset, 8, pstyle::inset, 12);
    _submit = primaryButton(_logic->variant == ComposerLogic::Variant::edit ? QStringLiteral("修改")
                                                                            : QStringLiteral("发布"));
    QFont bold = _submit->font();
    bold.setBold(true);
    _submit->setFont(bold);
    submitRow->addWidget(_submit);
    page->addWidget(strip19);
    connect(_submit, &QPushButton::clicked, this, &ComposerView::publish);
}

bool ComposerView::hasSettings() const {
    return _logic && _logic->variant != ComposerLogic::Variant::entry;
}

bool ComposerView::isNewPost() const {
    // The tools for vote and raffle exist in this variant alone. In the others their cards stay
    // hidden too, even if the logic holds such data.
    return _logic && _logic->variant == ComposerLogic::Variant::post;
}

void ComposerView::buildToolBar(QWidget* bar) {
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(pstyle::inset, 6, pstyle::inset, 6);
    row->setSpacing(12);
    row->addStretch(1);
    // The name is the key under which refreshTools decides on visibility and tool() finds the
    // widget. A changed name must be changed there as well, or the tool falls into the group that
    // is always shown.
    const auto add = [this, row](const QString& name, const QString& asset, std::function<void()> onTap) {
        auto* tool = new ComposerTool(asset, std::move(onTap));
        tool->setObjectName(name + QStringLiteral("Tool"));
        row->addWidget(tool);
        _tools.append({name, tool});
    };
    if (isNewPost()) {
        add(QStringLiteral("raffle"), QStringLiteral("assets/images/icon_plan_lottery.png"),
            [this] { openRaffle(); });
        add(QStringLiteral("vote"), QStringLiteral("assets/2024/icon_plan_vote.png"), [this] {
            // A post carries either a vote or a raffle. The check stands here and not in openVote
            // because the vote card calls openVote too, for a vote that is already there;
            // openRaffle makes the opposite check itself.
            if (_logic && _logic->isRaffle() == QLatin1String("1")) {
                feedback().toast(QStringLiteral("投票和抽奖不能同时添加"), ToastKind::Info);
                return;
            }
            openVote();
        });
    }
    add(QStringLiteral("tag"), QStringLiteral("assets/2024/plan-tag.png"), [this] { openTags(); });
    add(QStringLiteral("at"), QStringLiteral("assets/2024/plan-at.png"), [this] { openMentions(); });
    add(QStringLiteral("emoji"), QStringLiteral("assets/2024/plan-emoji.png"), [this] { toggleEmoji(); });
    // The emoji and keyboard tools do the same thing. refreshTools shows one of the two, so they
    // look like a single button that changes its picture.
    add(QStringLiteral("keyboard"), QStringLiteral("assets/2024/plan-kb.png"), [this] { toggleEmoji(); });
    add(QStringLiteral("image"), QStringLiteral("assets/2024/plan-img.png"), [this] { pickImages(); });
}

QStringList ComposerView::shownTools() const {
    QStringList out;
    // isVisibleTo tells whether the tool would show if this view did, so the answer is also right
    // while the view is not yet on the screen.
    for (const auto& [name, widget] : _tools)
        if (widget->isVisibleTo(this))
            out.append(name);
    return out;
}

QWidget* ComposerView::tool(const QString& name) const {
    for (const auto& [n, widget] : _tools)
        if (n == name)
            return widget;
    return nullptr;
}

// ---- refreshing ------------------------------------------------------------------------------

void ComposerView::refreshAll() {
    if (!_logic)
        return;
    // In spite of its name, isVideo() is a mode number, compared below with textMode, videoMode
    // and voiceMode. It must not be tested as a yes or no.
    const int mode = _logic->isVideo();
    _tabs->setCurrent(mode);
    refreshMembers();
    _voice->parentWidget()->setVisible(mode == ComposerLogic::voiceMode);
    refreshVoice();
    _stripArea->setVisible(mode == ComposerLogic::textMode);
    _strip->adjustSize();
    _video->setVisible(mode == ComposerLogic::videoMode);
    // The tile takes the presence of a cover for the presence of a video. Therefore the banner is
    // passed on just while hasVideo() holds, and otherwise the tile falls back to its plus.
    _video->setVideo(_logic->hasVideo() ? _logic->videoBanner() : std::nullopt, _logic->isWidth());
    refreshCrowd();
    refreshVote();
    refreshRaffle();
    refreshTags();
    refreshGoods();
    refreshVisibility();
    refreshOcs();
    refreshDownload();
    refreshSchedule();
    refreshTools();
    refreshEmoji();
    refreshSubmit();
}

void ComposerView::refreshText() {
    // Typed text comes back here after takeFieldText has stored it, and then both texts are equal.
    // Without this exit the field would be rewritten and its cursor moved during typing.
    if (!_logic || _field->text() == _logic->text())
        return;
    _syncing = true;
    // A negative caret means that none is known, and the cursor goes to the end. For a text of 10
    // units, -1 gives 10, 14 is held to 10 and 4 stays 4.
    const int at = std::clamp(_logic->caret() < 0 ? int(_logic->text().size()) : _logic->caret(), 0,
                              int(_logic->text().size()));
    _field->setTextAndSelection(_logic->text(), at, at);
    _syncing = false;
    // takeFieldText returned early while _syncing was set, so the counter and the height have to
    // be brought up to date here.
    refreshCount();
}

void ComposerView::takeFieldText(const QString& text) {
    if (_syncing || !_logic)
        return;
    const QString limited = composerLimited(text);
    // Too long a text, for instance after a paste, is cut and written back with the cursor at its
    // end. _syncing is set around that write, or it would enter this method a second time.
    if (limited != text) {
        _syncing = true;
        _field->setTextAndSelection(limited, int(limited.size()), int(limited.size()));
        _syncing = false;
    }
    // The logic gets the text after the field already shows the cut version, so refreshText finds
    // both equal and leaves the field alone. The caret follows the text because it is a position
    // within the new text.
    _logic->setText(limited);
    _logic->setCaret(_field->anchorPosition());
    refreshCount();
}

void ComposerView::refreshCount() {
    _count->setText(QStringLiteral("%1/%2").arg(_field->text().size()).arg(ComposerLogic::kMaxTextLength));
    // At least five lines and at most twenty; beyond that the field scrolls.
    const QFontMetrics metrics(_field->font());
    // The document's margin counts once at the top and once at the bottom; the 4 is the same
    // reserve that is added to the document's height below, so both sides of the comparison
    // include it.
    const int margins = int(_field->document()->documentMargin() * 2) + 4;
    const int doc = int(std::ceil(_field->document()->size().height())) + 4;
    // With a line spacing of 20 and a document margin of 4, margins is 12 and the bounds are 112
    // and 412. A single line needs 20 + 8 + 4 = 32 and is raised to 112.
    _field->setFixedHeight(std::clamp(doc, metrics.lineSpacing() * kComposerFieldMinLines + margins,
                                      metrics.lineSpacing() * kComposerFieldMaxLines + margins));
}

void ComposerView::refreshMembers() {
    if (!_logic)
        return;
    QStringList names;
    for (const auto& member : _logic->members())
        names.append(member.first);
    _chips->setNames(names);
    _chips->setVisible(!names.isEmpty());
}

// Called from refreshAll, which has already tested _logic, and so it has no test of its own. The
// same goes for the refresh methods of the campaign, vote, raffle, goods, OCs and downloads; a new
// caller has to test first.
void ComposerView::refreshTags() {
    const QStringList& talks = _logic->talks();
    const bool video = _logic->isVideo() == ComposerLogic::videoMode;
    _tagRow->setIcon(QStringLiteral("assets/images/icon_publish_tag.png"),
                     !talks.isEmpty() || video ? pstyle::accent : pstyle::hint());
    if (video) {
        // A video post leads with the fixed shortVideoTag before the chosen tags. That is why the
        // row has its accent colour in this mode even when no tag was chosen.
        _tagRow->setLabel(_logic->shortVideoTag + QLatin1Char(' ') + joinedTags(talks), pstyle::accent);
        _tagRow->setTrailing(QString(), pstyle::hint());
    } else if (talks.isEmpty()) {
        _tagRow->setLabel(QStringLiteral("添加标签"), pstyle::ink());
        _tagRow->setTrailing(QStringLiteral("添加标签可以被更多人看到哦~"), pstyle::hint());
    } else {
        _tagRow->setLabel(joinedTags(talks), pstyle::accent);
        _tagRow->setTrailing(QString(), pstyle::hint());
    }
    _suggest->setChips(_logic->suggestTopics(), talks);
}

void ComposerView::refreshCrowd() {
    // Only a PublishDynamicController knows of a campaign. For any other logic the cast gives
    // null, and the card stays hidden.
    auto* post = qobject_cast<PublishDynamicController*>(_logic.data());
    const bool shown =
        post && _logic->isVideo() == ComposerLogic::textMode && !ValueUtil::isEmptyString(post->crowdId());
    _crowd->setVisible(shown);
    if (!shown)
        return;
    // An empty address is passed on as it is and not through imageUrl, because
    // ComposerCrowdPicture takes an empty string as the sign to paint the bare fill.
    static_cast<ComposerCrowdPicture*>(_crowdPicture)
        ->setUrl(post->crowdUrl().isEmpty() ? QString() : imageUrl(post->crowdUrl()));
    _crowdTitle->setText(post->crowdTitle());
    _crowdLine->setText(money::shownAsSentWith(u"已筹：￥", post->crowdPrice()) + QStringLiteral("（") +
                        post->crowdProgress() + QStringLiteral("%）"));
}

void ComposerView::refreshVote() {
    const bool shown = isNewPost() && _logic->isVideo() == ComposerLogic::textMode && _logic->pollTitles() &&
                       !_logic->pollTitles()->isEmpty();
    _vote->setVisible(shown);
    // The old options go before the early return, so a hidden card keeps none of them, and a
    // visible one is filled from the start and not added to.
    clearLayout(_voteOptions);
    if (!shown)
        return;
    _voteTitle->setText(_logic->title());
    for (const PollOption& option : *_logic->pollTitles()) {
        QLabel* box = textLabel(ValueUtil::shownText(option.PollTitle), pstyle::smallFontSize, pstyle::ink());
        box->setObjectName(QStringLiteral("voteItem"));
        box->setFixedHeight(28);
        box->setAlignment(Qt::AlignCenter);
        // Taps pass through the option to the card below, which opens the vote sheet.
        box->setAttribute(Qt::WA_TransparentForMouseEvents);
        // The rule is tied to the object name set above, so both must stay the same. The radius of
        // 14 is half the label's height of 28 and gives it round ends.
        box->setStyleSheet(QStringLiteral("QLabel#voteItem { border: 1px solid %1; border-radius: 14px; }")
                               .arg(pstyle::dashedBorder.name()));
        _voteOptions->addWidget(box);
    }
}

void ComposerView::refreshRaffle() {
    const bool shown = isNewPost() && _logic->isVideo() == ComposerLogic::textMode &&
                       _logic->isRaffle() == QLatin1String("1");
    _raffle->setVisible(shown);
    if (!shown)
        return;
    // Each part of the drawing time may be absent and then shows as the word null. Parts are not
    // padded with zeros, so nine o'clock and five minutes reads 9:5:0.
    const auto number = [](const std::optional<int>& part) {
        return part ? QString::number(*part) : QStringLiteral("null");
    };
    // The title is fitted to the width of the view less 90, and to no less than 60, so a view 400
    // wide gives it 310. The lower bound matters while the view is still very narrow.
    _raffleTitle->setText(emoji::elidedText(_raffleTitle->fontMetrics(), _raffleTitle->font(),
                                            ValueUtil::orEmpty(_logic->raffleTitle()), Qt::ElideRight,
                                            std::max(60, width() - 90)));
    _raffleBrief->setText(ValueUtil::orEmpty(_logic->raffleBrief()));
    _raffleAttend->setText(QStringLiteral("参与方式：") + _logic->getRaffleAttendName());
    _raffleTime->setText(QStringLiteral("开奖时间：") + number(_logic->lotteryYear()) + QLatin1Char('/') +
                         number(_logic->lotteryMonth()) + QLatin1Char('/') + number(_logic->lotteryDay()) +
                         QLatin1Char(' ') + number(_logic->lotteryHour()) + QLatin1Char(':') +
                         number(_logic->lotteryMinute()) + QLatin1Char(':') +
                         number(_logic->lotterySecond()));
    _raffleCount->setText(QStringLiteral("抽选人数：") + ValueUtil::orEmpty(_logic->raffleWinNum()) +
                          QStringLiteral(" 人"));
}

void ComposerView::refreshGoods() {
    if (!_goodsRow)
        return;
    // The id alone decides whether goods count as linked. The title just fills the text at the
    // right, so without a title the invitation to link goods stays there.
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

void ComposerView::refreshVisibility() {
    if (!_visibilityRow || !_logic)
        return;
    // The value "1" gives the open icon and label, and any other value the closed ones. The accent
    // colour belongs to "5" alone, and the note about sponsors depends on isTipping() and not on
    // this value.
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

void ComposerView::refreshOcs() {
    if (!_ocRow)
        return;
    const bool video = _logic->isVideo() == ComposerLogic::videoMode;
    _ocRow->setVisible(video);
    _ocCount->setText(
        QStringLiteral("关联oc档案 %1/%2").arg(_logic->ocList().size()).arg(ComposerLogic::kMaxOcs));
    // The switch is replaced and not altered, since it takes its state when it is made. On the
    // first run there is no old one, which retireComposerWidget accepts.
    retireComposerWidget(_ocSwitch);
    _ocSwitch = new CustomSwitchIcon(_logic->isAssociatedOC());
    // The row handles the tap, so the switch has to let the mouse through; otherwise a tap right
    // on the switch would not arrive at the row.
    _ocSwitch->setAttribute(Qt::WA_TransparentForMouseEvents);
    _ocRow->layout()->addWidget(_ocSwitch);
    for (QWidget* tile : std::as_const(_ocTiles))
        retireComposerWidget(tile);
    _ocTiles.clear();
    // The outer widget alone is retired. Beside chosen OCs it is a ComposerSquareCell that owns
    // the add tile, and without any it is the add tile itself. Either way _ocAdd would be left
    // pointing to a dying widget, so both pointers are cleared.
    retireComposerWidget(_ocAddCell);
    _ocAddCell = nullptr;
    _ocAdd = nullptr;
    const bool open = video && _logic->isAssociatedOC();
    _ocSection->setVisible(open);
    if (!open)
        return;
    const QList<Character>& ocs = _logic->ocList();
    int cell = 0;
    for (int i = 0; i < ocs.size(); ++i, ++cell) {
        // Each tile remembers its index in the list. That stays right because every refresh throws
        // the tiles away and makes them anew; keeping tiles after a removal would make later ones
        // remove the wrong OC.
        auto* tile = new ComposerOcTile(ocs.at(i), [this, i] {
            if (_logic)
                _logic->removeOC(i);
        });
        // Cells fill two columns row by row: cell 3 goes to row 1, column 1. After the loop cell
        // is the next free place, so with three OCs the add tile lands there.
        _ocGrid->addWidget(tile, cell / 2, cell % 2);
        _ocTiles.append(tile);
    }
    // At the limit there is no add tile, and _ocAdd stays null.
    if (ocs.size() < ComposerLogic::kMaxOcs) {
        _ocAdd = new DashedAddTile(QStringLiteral("添加oc展柜"));
        connect(_ocAdd, &DashedAddTile::tapped, this, &ComposerView::openOcPicker);
        if (ocs.isEmpty()) {
            // Alone, the add tile keeps its own small size.
            _ocAdd->setFixedSize(66, 66);
            _ocAddCell = _ocAdd;
            _ocGrid->addWidget(_ocAdd, 0, 0, Qt::AlignLeft | Qt::AlignTop);
        } else {
            // Beside chosen OCs it is one more cell of the showcase.
            _ocAddCell = new ComposerSquareCell(_ocAdd);
            _ocGrid->addWidget(_ocAddCell, cell / 2, cell % 2);
        }
    }
}

void ComposerView::refreshDownload() {
    if (!_downloadRow)
        return;
    const bool video = _logic->isVideo() == ComposerLogic::videoMode;
    // Editing offers downloads only with the OC showcase open, below it.
    const bool shown = video && (isNewPost() || _logic->isAssociatedOC());
    _downloadRow->setVisible(shown);
    retireComposerWidget(_downloadSwitch);
    _downloadSwitch = new CustomSwitchIcon(_logic->openDown() == QLatin1String("1"));
    _downloadSwitch->setAttribute(Qt::WA_TransparentForMouseEvents);
    _downloadRow->layout()->addWidget(_downloadSwitch);
}

void ComposerView::refreshSchedule() {
    if (!_scheduleRow || !_logic)
        return;
    _scheduleRow->setTrailing(_logic->pubtime().isEmpty() ? QString() : _logic->pubTimeTitle(),
                              pstyle::secondary());
}

void ComposerView::refreshTools() {
    if (!_logic)
        return;
    const bool text = _logic->isVideo() == ComposerLogic::textMode;
    const bool emojiOpen = _logic->showEmoji() == QLatin1String("1");
    for (const auto& [name, widget] : _tools) {
        // Tools not named below, such as the tag, mention and image tools, keep this value and are
        // shown in every mode.
        bool shown = true;
        if (name == QLatin1String("raffle") || name == QLatin1String("vote"))
            shown = text;
        else if (name == QLatin1String("emoji"))
            shown = !emojiOpen;
        else if (name == QLatin1String("keyboard"))
            shown = emojiOpen;
        widget->setVisible(shown);
    }
}

void ComposerView::refreshEmoji() {
    if (!_logic)
        return;
    const bool open = _logic->showEmoji() == QLatin1String("1");
    if (open && !_emojiPage) {
        // The controller may be absent. It is handed to the page even then, and tested before its
        // packs are read.
        auto* controller = di().find<PublishEmojiController>();
        const QPointer<ComposerView> self(this);
        _emojiPage = new PublishEmojiPage(
            [self](const QString& name) {
                if (self)
                    self->chooseEmoji(name);
            },
            controller);
        _emojiHost->layout()->addWidget(_emojiPage);
        if (controller && controller->packs()) {
            // The packs' codes show as their pictures in the field.
            QHash<QString, QString> known = ZorvConfig::localEmojiUrls();
            // The packs are laid over the local set, and insert replaces an entry with the same
            // code. So a pack wins over the local picture, and a later pack over an earlier one;
            // emoji without a name are left out.
            for (const EmojiSettingModel& pack : *controller->packs())
                for (const Emoji& e : pack.emojis.value_or(QList<Emoji>()))
                    if (!ValueUtil::isEmptyString(e.name))
                        known.insert(*e.name, ValueUtil::orEmpty(e.url));
            // Taking new pictures may make the field report a change of text or cursor. Nothing
            // was typed, so _syncing keeps such a report from the logic.
            _syncing = true;
            _field->setCustomEmoji(known);
            _syncing = false;
        }
    } else if (!open && _emojiPage) {
        // The page exists just while the panel is open. Clearing the pointer is what lets the next
        // opening make a new page.
        retireComposerWidget(_emojiPage);
        _emojiPage = nullptr;
    }
    _emojiHost->setVisible(open);
}

void ComposerView::refreshVoice() {
    if (!_logic)
        return;
    const bool has = !ValueUtil::isEmptyString(_logic->audioPath());
    // A missing cover is passed as an empty address, which the block takes as having none. Whether
    // there is a clip is decided by the audio path alone.
    _voice->setClip(has, _logic->audioBanner() ? imageUrl(*_logic->audioBanner()) : QString(),
                    _logic->isPlaying(), _logic->getDuration());
}

void ComposerView::refreshSubmit() {
    // The button is off while a post is being sent, so a second tap cannot start another sending.
    if (_logic)
        _submit->setEnabled(!_logic->isSending());
}

bool ComposerView::eventFilter(QObject* watched, QEvent* event) {
    // Settings change on the release of the left button, while the emoji panel below closes on a
    // press, before the text places its cursor.
    if (event->type() == QEvent::MouseButtonRelease && _logic &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (watched == _ocRow)
            _logic->setIsAssociated(!_logic->isAssociatedOC());
        else if (watched == _downloadRow)
            _logic->setOpenDown(_logic->openDown() != QLatin1String("1"));
    }
    // _field is used without a test, which depends on the build order: the field is made before
    // this filter is installed on anything.
    if (event->type() == QEvent::MouseButtonPress && watched == _field->viewport() && _logic &&
        _logic->showEmoji() == QLatin1String("1"))
        _logic->setShowEmoji(false);
    // The event is not swallowed here, so the press in the text still sets the cursor.
    return QWidget::eventFilter(watched, event);
}

// ---- the taps --------------------------------------------------------------------------------

void ComposerView::selectMode(int mode) {
    _field->clearFocus();
    if (_logic)
        _logic->setIsVideo(mode);
}

void ComposerView::openTags() {
    if (!_logic)
        return;
    // The answer needs just the logic, not the view, so the callback holds a guarded pointer to
    // the logic and stays valid if the view is closed in the meantime. The other sheets opened
    // below work in the same way.
    const QPointer<ComposerLogic> logic = _logic;
    openTagManager(this, _logic->suggestTopics(), _logic->localTopics(), _logic->talks(),
                   [logic](QStringList chosen, bool cleared) {
                       if (logic)
                           logic->updateTopic(chosen, cleared);
                   });
}

void ComposerView::openMentions() {
    const QPointer<ComposerLogic> logic = _logic;
    openMentionPicker(this, [logic](const QString& name, const QString& id) {
        if (logic)
            logic->setMembers(name, id);
    });
}

void ComposerView::toggleEmoji() {
    if (!_logic)
        return;
    const bool open = _logic->showEmoji() != QLatin1String("1");
    // Panel and focus are kept opposite: opening the panel takes the focus from the field, and
    // closing it gives the focus back.
    _logic->setShowEmoji(open);
    if (open)
        _field->clearFocus();
    else
        _field->setFocus();
}

void ComposerView::chooseEmoji(const QString& name) {
    if (!_logic)
        return;
    _logic->setEmoji(name);
    // One choice closes the panel. This can retire the very page whose callback is running, which
    // works because that page is deleted later and not at once.
    _logic->setShowEmoji(false);
    _field->setFocus();
}

void ComposerView::pickImages() {
    _field->clearFocus();
    if (_logic)
        spawn(_logic->pickMultiImage());
}

void ComposerView::openVote() {
    if (!_logic)
        return;
    // The present options are handed over so that the sheet opens with the vote as it stands.
    // Without a vote the list stays empty.
    QVariantList options;
    if (_logic->pollTitles())
        for (const PollOption& o : *_logic->pollTitles())
            options.append(o.toJson());
    const QPointer<ComposerLogic> logic = _logic;
    DialogUtil::showDynamicAddVoteBottomSheet(
        _logic->endDayTime(),
        [logic](const QVariantList& values) {
            if (!logic)
                return;
            QList<PollOption> chosen;
            // The sheet answers by position: the options are entry 2, and entries 0, 1 and 3 are
            // passed on as text. value() gives an invalid variant for a missing entry, which turns
            // into an empty list or string.
            for (const QVariant& v : values.value(2).toList()) {
                const QVariantMap m = v.toMap();
                PollOption option;
                option.id = m.value(QStringLiteral("id")).toString();
                option.PollTitle = m.value(QStringLiteral("PollTitle")).toString();
                chosen.append(option);
            }
            logic->setVote(chosen, values.value(0).toString(), values.value(1).toString(),
                           values.value(3).toString());
        },
        options, _logic->pollType(), this);
}

void ComposerView::openRaffle() {
    if (!_logic)
        return;
    // The counterpart of the check on the vote tool: with options in place, a raffle is refused
    // before its page opens.
    if (_logic->pollTitles() && !_logic->pollTitles()->isEmpty()) {
        feedback().toast(QStringLiteral("投票和抽奖不能同时添加"), ToastKind::Info);
        return;
    }
    LotteryViewArgs args;
    args.title = _logic->raffleTitle();
    args.description = _logic->raffleBrief();
    args.condition = _logic->raffleAttendType();
    // The methods are kept as one text joined by commas, so "a,b" becomes two entries. An empty
    // text is skipped, because split would turn it into a list with one empty entry.
    if (!ValueUtil::isEmptyString(_logic->raffleAttendMethod()))
        args.methods = _logic->raffleAttendMethod()->split(QLatin1Char(','));
    args.month = _logic->lotteryMonth();
    args.day = _logic->lotteryDay();
    args.hour = _logic->lotteryHour();
    args.minute = _logic->lotteryMinute();
    args.count = _logic->raffleWinNum();
    const QPointer<ComposerLogic> logic = _logic;
    args.onConfirm = [logic](const LotteryValues& values) {
        if (logic)
            logic->setRaffle(values.title, values.description, values.condition, values.methods, values.count,
                             values.drawTime);
    };
    LotteryView::open(args);
}

void ComposerView::openGoods() {
    // A missing profile counts the same as one without VIP: the user is offered the recharge page
    // and no goods are picked.
    if (!(ZorvConfig::profile() && ZorvConfig::profile()->vipState == QStringLiteral("1"))) {
        showConfirmDialog(
            this, QStringLiteral("该功能需开通 VIP 后解锁使用"),
            [] { navigation().toNamed(QStringLiteral("/member_recharge")); }, QStringLiteral("前往充值"));
        return;
    }
    spawn(pickGoods(QPointer<ComposerView>(this)));
}

QCoro::Task<void> ComposerView::pickGoods(QPointer<ComposerView> self) {
    // The coroutine works through self and not through this, because the view may be destroyed
    // while it waits for the picker.
    if (!self || !self->_logic)
        co_return;
    auto picking = selectPublishProduct(self->_logic->gid(), self->_logic->goodsTitle());
    // Everything read before this wait may have changed or gone, so view and logic are tested
    // again after it. No answer leaves the linked goods as they were.
    const std::optional<QString> answer = co_await std::move(picking);
    if (self && self->_logic && answer)
        self->_logic->setGoodsAnswer(*answer);
}

void ComposerView::openVisibility() {
    if (!_logic)
        return;
    // Stays an invalid variant when no tier is set. Otherwise it becomes a map with both keys
    // present, where a missing value is stored as an invalid variant and the key is not left out.
    QVariant tier;
    if (_logic->tipping()) {
        QVariantMap t;
        t.insert(QStringLiteral("TipId"),
                 _logic->tipping()->TipId ? QVariant(*_logic->tipping()->TipId) : QVariant());
        t.insert(QStringLiteral("Cate"),
                 _logic->tipping()->Cate ? QVariant(*_logic->tipping()->Cate) : QVariant());
        tier = t;
    }
    const QPointer<ComposerLogic> logic = _logic;
    openVisibilityChooser(this, _logic->viewType(), true, tier, _logic->isTipping(),
                          [logic](QVariantMap answer) {
                              if (logic)
                                  logic->setVisibilityAnswer(answer);
                          });
}

void ComposerView::openSchedule() {
    const QPointer<ComposerLogic> logic = _logic;
    showFormSheet(this, [logic](PanelClose close) -> QWidget* {
        ScheduledReleaseOptions options;
        options.title = QStringLiteral("定时发布");
        // A part the picker leaves open is passed to setPubTime as 0 and not as the current time.
        options.onConfirm = [logic](const PickerDateTime& at) {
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

void ComposerView::openOcPicker() {
    spawn(pickOcs(QPointer<ComposerView>(this)));
}

QCoro::Task<void> ComposerView::pickOcs(QPointer<ComposerView> self) {
    // Leaving without a choice gives no value and changes nothing. An empty list is a value of its
    // own and is handed on to setOCList.
    const std::optional<QList<Character>> picked = co_await selectAssociatedOC();
    if (self && self->_logic && picked)
        self->_logic->setOCList(*picked);
}

void ComposerView::openEditor(int slotIndex) {
    if (!_logic)
        return;
    _field->clearFocus();
    const QPointer<ComposerView> self(this);
    // The same steps serve both the delayed and the direct opening. View and logic are tested
    // inside, since either can vanish during the delay.
    const auto open = [self, slotIndex] {
        if (!self || !self->_logic)
            return;
        const QPointer<ComposerLogic> logic = self->_logic;
        openImageEditor(
            self, logic->images(), slotIndex, true,
            [logic](int doneIndex) {
                // The finished pictures come first, so the editor's index is the strip's.
                if (logic)
                    logic->removeImage(doneIndex);
            },
            [logic](QList<EditedPicture> pictures) {
                if (logic)
                    logic->setImage(pictures);
            });
    };
    // The timer belongs to this view, so a delayed opening is dropped if the view is destroyed
    // first.
    if (_logic->variant == ComposerLogic::Variant::edit)
        QTimer::singleShot(kComposerEditorDelayMs, this, open);
    else
        open();
}

void ComposerView::openVoiceSource() {
    _field->clearFocus();
    const QPointer<ComposerView> self(this);
    QList<cards::SheetEntry> entries;
    entries.append({QStringLiteral("手动录音"), QString(), {}, [self] {
                        if (!self || !self->_logic)
                            return;
                        // Cleared once more, because the focus can return to the field when the
                        // action sheet closes, and it should not be there while recording.
                        self->_field->clearFocus();
                        const QPointer<ComposerLogic> logic = self->_logic;
                        DialogUtil::showAudioRecordBottomSheet(
                            [logic](const QVariantList& values) {
                                const QString path = values.value(0).toString();
                                // An empty path means that no recording was handed over, and a
                                // clip already in the post is then left as it is.
                                if (logic && !path.isEmpty())
                                    logic->setAudio(path, true);
                            },
                            false);
                    }});
    entries.append({QStringLiteral("本地上传"), QString(), {}, [self] {
                        if (self && self->_logic)
                            spawn(self->_logic->pickAudioFile());
                    }});
    showActionSheet(this, entries);
}

void ComposerView::confirmCoverRemoval() {
    const QPointer<ComposerLogic> logic = _logic;
    showConfirmDialog(this, QStringLiteral("确认删除当前封面?"), [logic] {
        if (logic)
            logic->clearAudioBanner();
    });
}

void ComposerView::confirmClipRemoval() {
    const QPointer<ComposerLogic> logic = _logic;
    showConfirmDialog(this, QStringLiteral("确认删除当前语音?"), [logic] {
        if (logic)
            logic->clearAudio();
    });
}

void ComposerView::publish() {
    // The view just starts the sending. Its progress comes back through the kSubmit callback,
    // which switches the button off and on again.
    if (_logic)
        spawn(_logic->doSaveDynamic());
}

} // namespace kavri

#include "moc_composer_view.cpp"
