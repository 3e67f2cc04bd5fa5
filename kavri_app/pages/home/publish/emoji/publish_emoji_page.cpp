/*
 * Shows the controller's packs as a scrolling grid of painted emoji above a scrolling strip of
 * tabs. A finished load runs rebuild, which sets the panel's height and then refills both areas; a
 * tap on another tab goes through the controller and comes back as the "tab" update, which refills
 * them without touching the height. Grid and tabs are replaced by new widgets each time, so the
 * pointers kept to them are valid only until the next refill. A tap on an emoji travels from the
 * grid through the page to the callback given by the opener.
 */
#include "kavri_app/pages/home/publish/emoji/publish_emoji_page.h"

#include "kavri_app/component/util/utils_helper.h"
#include "kavri_app/component/widgets/card_kit.h"
#include "kavri_app/framework/core/call_copy.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/pages/home/publish/emoji/publish_emoji_controller.h"
#include "kavri_app/theme/comment_style.h"
#include "kavri_app/theme/publish_style.h"
#include "kavri_app/utils/value_util.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kavri {

namespace {

constexpr int kPublishEmojiColumns = 5;
constexpr int kPublishEmojiRowGap = 24;
constexpr int kPublishEmojiColumnGap = 16;
constexpr int kPublishEmojiMargin = 16;
constexpr int kPublishEmojiBottom = 45;
// Height of the whole panel, tab strip included; the grid area gets what the strip leaves.
constexpr int kPublishEmojiPanel = 300;

// Only the vertical area resizes its widget: the grid must follow the viewport's width, while the
// tab strip keeps its own fixed width and scrolls sideways when it is wider than the panel.
QScrollArea* emojiScrollArea(Qt::Orientation orientation) {
    auto* area = new QScrollArea;
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(orientation == Qt::Vertical);
    area->setHorizontalScrollBarPolicy(orientation == Qt::Vertical ? Qt::ScrollBarAlwaysOff
                                                                   : Qt::ScrollBarAsNeeded);
    area->setVerticalScrollBarPolicy(orientation == Qt::Vertical ? Qt::ScrollBarAsNeeded
                                                                 : Qt::ScrollBarAlwaysOff);
    area->viewport()->setAutoFillBackground(false);
    area->setAutoFillBackground(false);
    return area;
}

// The old strip may hold the tab whose tap is being handled, so it goes after the event.
void dropEmojiWidget(QScrollArea* area) {
    if (QWidget* old = area->takeWidget())
        old->deleteLater();
}

} // namespace

PublishEmojiGrid::PublishEmojiGrid(QList<Emoji> emojis, std::function<void(const QString&)> onPick,
                                   QWidget* parent)
    : QWidget(parent), _emojis(std::move(emojis)), _onPick(std::move(onPick)),
      _pictures(new cards::CardPictures(this)) {
    setObjectName(QStringLiteral("publishEmojiGrid"));
    setCursor(Qt::PointingHandCursor);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // A resizable QScrollArea reads this flag from the size policy of a widget without a layout.
    // It makes the area ask heightForWidth for the height to scroll, which the override of
    // hasHeightForWidth alone would not do.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    for (const Emoji& e : std::as_const(_emojis))
        _pictures->request(ValueUtil::shownText(e.url), comment_style::emojiDecode);
}

// Side of a square cell once margins and gaps are taken off: at width 375 that is (375 - 32 - 64)
// / 5 = 55.8. Below a width of 101 the result would drop under 1, or even below zero, so it is
// held at 1.
double PublishEmojiGrid::cell(int width) const {
    return std::max(
        1.0, (width - 2.0 * kPublishEmojiMargin - (kPublishEmojiColumns - 1) * kPublishEmojiColumnGap) /
                 kPublishEmojiColumns);
}

// Painting and hit testing both use this rectangle, so they can't disagree. Index 7 at width 375
// is column 2 of row 1: x = 16 + 2 * (55.8 + 16) = 159.6 and y = 16 + 55.8 + 24 = 95.8.
QRectF PublishEmojiGrid::cellRect(int index, int width) const {
    const double c = cell(width);
    return {kPublishEmojiMargin + (index % kPublishEmojiColumns) * (c + kPublishEmojiColumnGap),
            kPublishEmojiMargin + (index / kPublishEmojiColumns) * (c + kPublishEmojiRowGap), c, c};
}

int PublishEmojiGrid::heightForWidth(int width) const {
    // Rounds up, so a part-filled last row counts: 12 emoji give (12 + 4) / 5 = 3 rows, and at
    // width 375 a height of 16 + 167.4 + 48 + 45 = 276.4, cut to 276. An empty pack gets height 0,
    // without margins.
    const int rows = (count() + kPublishEmojiColumns - 1) / kPublishEmojiColumns;
    if (rows == 0)
        return 0;
    return int(kPublishEmojiMargin + rows * cell(width) + (rows - 1) * kPublishEmojiRowGap +
               kPublishEmojiBottom);
}

QSize PublishEmojiGrid::sizeHint() const {
    const int w = width() > 0 ? width() : 375;
    return {w, heightForWidth(w)};
}

// An index outside the pack or a missing callback is ignored, so callers needn't check either.
void PublishEmojiGrid::tapCell(int index) {
    if (index >= 0 && index < count() && _onPick)
        callCopy(_onPick, ValueUtil::shownText(_emojis.at(index).name));
}

void PublishEmojiGrid::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    for (int i = 0; i < count(); ++i) {
        const QRectF r = cellRect(i, width());
        // Cells outside the area being repainted are skipped, which spares drawing the rows
        // scrolled out of view.
        if (!r.intersects(event->rect()))
            continue;
        if (const QImage* img = _pictures->picture(ValueUtil::shownText(_emojis.at(i).url));
            img && !img->isNull()) {
            // Fits the picture inside the cell without distortion and centres it: a 200 x 100
            // picture in a 55.8 cell is drawn 55.8 x 27.9, 13.95 below the cell's top. A cell
            // whose picture is not there yet stays blank.
            const QSizeF s = QSizeF(img->size()).scaled(r.size(), Qt::KeepAspectRatio);
            p.drawImage(QRectF(r.center() - QPointF(s.width() / 2, s.height() / 2), s), *img);
        }
    }
}

void PublishEmojiGrid::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    // The cell under the release point counts, not the one pressed; a release in a gap or outside
    // the grid picks nothing.
    for (int i = 0; i < count(); ++i)
        if (cellRect(i, width()).contains(event->position())) {
            tapCell(i);
            return;
        }
}

// The pack is read only here, so the tab keeps no reference to it. If the pack has neither a
// banner nor any emoji, the url stays empty, nothing is requested and only the highlight can be
// painted.
PublishEmojiTab::PublishEmojiTab(const EmojiSettingModel& pack, bool chosen, std::function<void()> onTap,
                                 QWidget* parent)
    : QWidget(parent), _chosen(chosen), _onTap(std::move(onTap)), _pictures(new cards::CardPictures(this)) {
    setObjectName(QStringLiteral("publishEmojiTab"));
    setCursor(Qt::PointingHandCursor);
    setFixedSize(comment_style::emojiStrip, comment_style::emojiStrip);
    if (ValueUtil::shownText(pack.id) == QLatin1String("ss")) {
        _sticker = UtilsHelper::buildIco(QStringLiteral("assets/images/icon_emoji_stickers.png"),
                                         comment_style::emojiStripIcon, comment_style::emojiStripIcon,
                                         std::nullopt, this);
        // Lets clicks on the mark fall through to the tab, which handles the release itself.
        _sticker->setAttribute(Qt::WA_TransparentForMouseEvents);
        const int inset = (comment_style::emojiStrip - comment_style::emojiStripIcon) / 2;
        _sticker->move(inset, inset);
    } else if (!ValueUtil::isEmptyString(pack.banner)) {
        _url = ValueUtil::shownText(pack.banner);
    } else if (pack.emojis && !pack.emojis->isEmpty()) {
        _url = ValueUtil::shownText(pack.emojis->first().url);
    }
    // Asks for the picture at three times the side it is drawn at, leaving pixels to spare on
    // dense screens.
    if (!_url.isEmpty())
        _pictures->request(_url, comment_style::emojiStripIcon * 3);
}

void PublishEmojiTab::tap() {
    callCopy(_onTap);
}

void PublishEmojiTab::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (_chosen)
        p.fillRect(rect(), comment_style::highlight);
    if (_url.isEmpty())
        return;
    if (const QImage* img = _pictures->picture(_url); img && !img->isNull()) {
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        const double side = comment_style::emojiStripIcon;
        const QSizeF s = QSizeF(img->size()).scaled(QSizeF(side, side), Qt::KeepAspectRatio);
        p.drawImage(QRectF(QPointF(width() - s.width(), height() - s.height()) / 2, s), *img);
    }
}

void PublishEmojiTab::mouseReleaseEvent(QMouseEvent* event) {
    // A press that is dragged off the tab before release does not count as a tap.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        tap();
}

PublishEmojiPage::PublishEmojiPage(std::function<void(const QString&)> onEmoji,
                                   PublishEmojiController* controller, QWidget* parent)
    : QWidget(parent), _onEmoji(std::move(onEmoji)), _c(controller) {
    setObjectName(QStringLiteral("PublishEmojiPage"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    _gridArea = emojiScrollArea(Qt::Vertical);
    _gridArea->setObjectName(QStringLiteral("publishEmojiGridArea"));
    column->addWidget(_gridArea, 1);
    _tabArea = emojiScrollArea(Qt::Horizontal);
    _tabArea->setObjectName(QStringLiteral("publishEmojiTabArea"));
    _tabArea->setFixedHeight(comment_style::emojiStrip);
    column->addWidget(_tabArea);
    // Both handlers belong to the page as receiver. The rebuild after them shows packs that were
    // already loaded, for which no further update need come.
    if (_c) {
        follow(_c, this, [this] { rebuild(); });
        follow(
            _c, this, [this] { rebuildTab(); }, QStringLiteral("tab"));
    }
    rebuild();
}

void PublishEmojiPage::rebuild() {
    const bool shown = _c && _c->packs() && !_c->packs()->isEmpty();
    // Without packs the panel takes no room at all.
    setFixedHeight(shown ? kPublishEmojiPanel : 0);
    setVisible(shown);
    rebuildTab();
}

void PublishEmojiPage::rebuildTab() {
    // Cleared before the old widgets are dropped, so the accessors never hand out one that is
    // waiting for deletion.
    _tabs.clear();
    _grid = nullptr;
    if (!_c || !_c->packs() || _c->packs()->isEmpty()) {
        dropEmojiWidget(_gridArea);
        dropEmojiWidget(_tabArea);
        return;
    }
    const QList<EmojiSettingModel>& packs = *_c->packs();
    // A tab past the end falls back to the last pack: 4 with three packs becomes 2. The empty case
    // has returned above, because an upper bound of -1 would break the clamp.
    const int tab = std::clamp(_c->emojiTab(), 0, int(packs.size()) - 1);
    const QPointer<PublishEmojiPage> self(this);
    _grid = new PublishEmojiGrid(packs.at(tab).emojis.value_or(QList<Emoji>()), [self](const QString& name) {
        if (self)
            callCopy(self->_onEmoji, name);
    });
    // setWidget would delete the previous widget at once, so it is taken out first and left for
    // deferred deletion.
    dropEmojiWidget(_gridArea);
    _gridArea->setWidget(_grid);
    auto* strip = new QWidget;
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    const QPointer<PublishEmojiController> c = _c;
    for (int i = 0; i < packs.size(); ++i) {
        // The tab reports its index and changes nothing itself; the new highlight comes with the
        // strip rebuilt after the controller's update. Tapping the chosen tab again stops in
        // setEmojiTab and rebuilds nothing.
        auto* cell = new PublishEmojiTab(packs.at(i), i == tab, [c, i] {
            if (c)
                c->setEmojiTab(i);
        });
        row->addWidget(cell);
        _tabs.append(cell);
    }
    // The strip's area does not resize its widget, so the strip needs its full width here, one
    // square per pack.
    strip->setFixedSize(int(packs.size()) * comment_style::emojiStrip, comment_style::emojiStrip);
    dropEmojiWidget(_tabArea);
    _tabArea->setWidget(strip);
}

} // namespace kavri

#include "moc_publish_emoji_page.cpp"
