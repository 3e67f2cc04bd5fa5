/*
 * Builds the detail page of an OC and moves it as one scroll: a header that folds, a strip of
 * tabs, the page of the chosen tab and a bar of buttons. Updates of the controller come in through
 * rebuild(), rebuildProfiles() and showTab(); taps go back to the controller or out as routes. A
 * tab's content is made when the tab first shows, and the page takes over its wheel events. The
 * scroll position is the header's fold plus the current tab's inner offset, and place() turns the
 * fold into geometry. OcDetailPageScroller hands that same position to the controller.
 */
#include "kavri_app/pages/home/oc/detail/oc_detail_view.h"
#include "kavri_app/component/widgets/emoji_glyphs.h"
#include "kavri_app/models/count.h"

#include "kavri_app/component/appbar/app_bars.h"
#include "kavri_app/component/dialogs/confirm_dialogs.h"
#include "kavri_app/component/icons/line_icons.h"
#include "kavri_app/component/list/paged_list.h"
#include "kavri_app/component/list/virtual_list_view.h"
#include "kavri_app/component/logic/oc_story_logic.h"
#include "kavri_app/component/placeholder_page.h"
#include "kavri_app/component/util/dialog_util.h"
#include "kavri_app/component/util/layout_util.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/card_kit.h"
#include "kavri_app/component/widgets/card_paint.h"
#include "kavri_app/component/widgets/cover_blur.h"
#include "kavri_app/component/widgets/placeholder_views.h"
#include "kavri_app/component/widgets/tab_row_edges.h"
#include "kavri_app/component/widgets/topic_cards.h"
#include "kavri_app/component/widgets/waterfall_item.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/call_copy.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/framework/ui/panel_scope.h"
#include "kavri_app/pages/home/oc/detail/oc_detail_dress_view.h"
#include "kavri_app/pages/home/oc/detail/oc_detail_logic.h"
#include "kavri_app/pages/home/oc/detail/oc_detail_reward_tabs.h"
#include "kavri_app/pages/home/oc/detail/oc_detail_tab_logics.h"
#include "kavri_app/platform/clock.h"
#include "kavri_app/platform/scheduler.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/service/api_service_oc.h"
#include "kavri_app/theme/oc_style.h"
#include "kavri_app/utils/image/background_worker.h"
#include "kavri_app/utils/route_builder.h"
#include "kavri_app/utils/value_util.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace kavri {

namespace {

// The height of the collapsed title. The header's layout puts the face 8 below it, and
// visibleHeight() counts it together with the tab strip as the part that stays over the content.
constexpr int kOcTitleBar = 56;
// Both the spacing of the section layout and what reportHeight() adds under an item. The two must
// stay equal, or the heights the controller gets no longer add up to the positions on the page.
constexpr int kOcSectionGap = 10;
constexpr int kOcGridGap = 12;
constexpr int kOcCoverBlur = 18;
// The tabs have the indexes 0 to 6, and ensureTab() has a branch for each: a new tab needs one
// there, as well as its title from the controller.
constexpr int kOcTabs = 7;
constexpr int kOcTabsWithBar = 4; // the archive, answers, stories and works carry the bottom bar

// The current time in milliseconds as text. Routes opened from here carry it as their timeTag, so
// opening the same target at two different times gives two different routes. The ask and story
// buttons send the controller's own tag instead.
QString ocNow() {
    return QString::number(clock().nowMs());
}

// --- the folding header ---

} // namespace

// The order is shared: counterValues() lists its figures in the same order, and the layout and the
// painting both walk four entries by index. A label added or moved here has to be matched in those
// places.
QStringList ocCounterLabels() {
    return {QStringLiteral("相关作品"), QStringLiteral("作品获赞数"), QStringLiteral("作品评论数"),
            QStringLiteral("tag关注人数")};
}

// One font for measuring in ocHeaderLayout() and for painting in the header, so a label fits the
// column that was reckoned for it.
QFont ocCounterLabelFont() {
    return pixelFont(10);
}

// Works out the boxes from the width alone, without a widget. The face spans 64 to 128 from the
// top and the name 64 to 90 beside it; the four counters go in a row beside the face from 94, or
// under it when they do not fit there.
OcHeaderLayout ocHeaderLayout(double width) {
    OcHeaderLayout out;
    out.face = QRectF(oc_style::inset, kOcTitleBar + 8, 64, 64);
    const double left = out.face.right() + 12;
    out.name = QRectF(left, out.face.top(), std::max(0.0, width - left - oc_style::inset), 26);
    const QFontMetricsF metrics(ocCounterLabelFont());
    QList<double> needed;
    double sum = 0;
    for (const QString& label : ocCounterLabels()) {
        needed << std::ceil(metrics.horizontalAdvance(label));
        sum += needed.last();
    }
    // Each column holds its label and, but the last, a gap before the next; what is left over is
    // shared out evenly.
    constexpr double kGap = 6;
    double rowLeft = left;
    double top = out.face.top() + 30;
    // The room beside the face less the margin, the four labels and the three gaps between them.
    // Below zero the labels would overlap or run off the edge, which is what moves the row under
    // the face.
    double spare = width - rowLeft - oc_style::inset - sum - 3 * kGap;
    if (spare < 0) {
        // Under the face, across the header: the cover ends at the panel of the tag chips.
        out.stacked = true;
        rowLeft = oc_style::inset;
        top = out.face.bottom() + 2;
        // With the whole width to use, a header that is still too narrow gets no spare room
        // instead of a negative one, so a column does not shrink below its label.
        spare = std::max(0.0, width - 2 * oc_style::inset - sum - 3 * kGap);
    }
    // Every column gets its label's width plus a quarter of the spare room: labels of 40, 50, 50
    // and 60 with 40 to spare give 50, 60, 60 and 70. A column is 36 high; the figure takes the
    // upper 20 and the label the lower 16.
    double x = rowLeft;
    for (int i = 0; i < 4; ++i) {
        const QRectF box(x, top, needed[i] + spare / 4, 36);
        out.values << box.adjusted(0, 0, 0, -16);
        out.labels << box.adjusted(0, 20, 0, 0);
        x = box.right() + kGap;
    }
    return out;
}

namespace {

// The blurred face, darkened towards the bottom, with the face, the name and four counters over it,
// and the white panel along the bottom with the tag chip and the id.
class OcHeaderBackground final : public QWidget {
public:
    // Keeps its own copy of the record, so it does not follow later changes of the model.
    // rebuildHeader() makes a new background when one of the shown values differs.
    OcHeaderBackground(const InfoOcModel& m, QString ocId, std::function<void()> onTag)
        : _m(m), _ocId(std::move(ocId)), _onTag(std::move(onTag)), _pictures(new cards::CardPictures(this)) {
        setObjectName(QStringLiteral("ocHeader"));
        setMinimumHeight(oc_style::headerHeight);
        setCursor(Qt::ArrowCursor);
    }
    QSize sizeHint() const override { return {375, oc_style::headerHeight}; }
    QRectF tagChip() const { return chipRect(0); }
    QString tagText() const {
        return QStringLiteral("#") + ValueUtil::truncateString(ValueUtil::orEmpty(_m.OCName), 14) +
               QStringLiteral("#");
    }
    QString idText() const { return QStringLiteral("ID:") + _ocId; }
    QString nameText() const { return ValueUtil::truncateString(ValueUtil::orEmpty(_m.OCName), 12); }
    static QStringList counterLabels() { return ocCounterLabels(); }
    QStringList counterValues() const {
        // A count that could not be read shows no figure, neither what came nor a 0 of its own.
        return {Count(_m.TotalProducts).text(), Count(_m.TotalUpNum).text(), Count(_m.TotalReviewNum).text(),
                Count(_m.TagTotalFocusNum).text()};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The cover stops where the white panel starts, so a change of the panel's height moves
        // the cover, the panel and the chips together.
        const QRectF cover(0, 0, width(), height() - oc_style::headerPanelHeight);
        const QString face = ValueUtil::orEmpty(_m.OCFace);
        const QString address = face.isEmpty() ? QString() : cards::pictureAddress(face);
        // The flat shade goes down first: it is what shows while the face is still loading or its
        // blur is still being made.
        p.fillRect(cover, oc_style::coverShadeBottom);
        if (!address.isEmpty()) {
            _pictures->requestCovering(address, cover.size());
            if (const QImage* picture = _pictures->picture(address)) {
                // A blur belongs to an address and a width. A repaint with both unchanged uses the
                // kept one, while a resize to another width starts a new one; until that is done
                // the former blur goes on being painted.
                if (_blurOf != address || _blurWidth != width())
                    startBlur(address, *picture);
                if (!_blur.isNull())
                    cards::paintPicture(p, cover, &_blur, 0);
            }
        }
        QLinearGradient shade(cover.topLeft(), cover.bottomLeft());
        shade.setColorAt(0, oc_style::coverShadeTop);
        shade.setColorAt(1, oc_style::coverShadeBottom);
        p.fillRect(cover, shade);
        // Nothing but the lower parts until the face is known.
        if (!face.isEmpty()) {
            const OcHeaderLayout at = ocHeaderLayout(width());
            const QString faceAddress = cards::pictureAddress(face);
            // The same picture is asked for twice, once to cover the header and once at the size
            // of the avatar, because the two uses need different sizes.
            _pictures->requestCovering(faceAddress, at.face.size());
            cards::paintCircleAvatar(p, at.face, _pictures->picture(faceAddress), nullptr);
            p.setPen(oc_style::onCover);
            p.setFont(pixelFont(18, true));
            emoji::drawText(p, at.name, Qt::AlignLeft | Qt::AlignVCenter, nameText());
            const QStringList values = counterValues();
            const QStringList labels = counterLabels();
            const QFont valueFont = pixelFont(15, true);
            for (int i = 0; i < 4; ++i) {
                p.setPen(oc_style::onCover);
                p.setFont(valueFont);
                // The column is as wide as its label, not its figure, so a long figure is cut with
                // dots at the column's edge instead of running into its neighbour.
                emoji::drawText(p, at.values.at(i), Qt::AlignLeft | Qt::AlignVCenter,
                                emoji::elidedText(QFontMetricsF(valueFont), valueFont, values.at(i),
                                                  Qt::ElideRight, at.values.at(i).width()));
                p.setPen(oc_style::onCoverMuted);
                p.setFont(ocCounterLabelFont());
                p.drawText(at.labels.at(i), Qt::AlignLeft | Qt::AlignVCenter, labels.at(i));
            }
        }
        const QRectF panel(0, height() - oc_style::headerPanelHeight, width(), oc_style::headerPanelHeight);
        p.fillRect(panel, oc_style::card());
        const QStringList chips{tagText(), idText()};
        for (int i = 0; i < chips.size(); ++i) {
            const QRectF box = chipRect(i);
            p.setPen(Qt::NoPen);
            p.setBrush(oc_style::fill());
            p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
            p.setPen(i == 0 ? oc_style::accent : oc_style::secondary());
            p.setFont(pixelFont(oc_style::smallFontSize, i == 0));
            emoji::drawText(p, box, Qt::AlignCenter, chips.at(i));
        }
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton && chipRect(0).contains(e->position()) && _onTag)
            callCopy(_onTag);
    }

private:
    // Painting and the tap test both use this box, so the tappable area is the one that is drawn.
    // A tag text 80 wide gives a chip of 100, and the id chip starts 8 after it.
    QRectF chipRect(int i) const {
        // The tag is painted bold and the id plain, so each is measured in its own weight;
        // paintEvent() picks the weight by the same index.
        const QFont bold = pixelFont(oc_style::smallFontSize, true);
        const QFont plain = pixelFont(oc_style::smallFontSize);
        const double tagW = emoji::horizontalAdvance(tagText(), bold) + 20;
        const double idW = emoji::horizontalAdvance(idText(), plain) + 20;
        const double top = height() - oc_style::headerPanelHeight + 10;
        return i == 0 ? QRectF(oc_style::inset, top, tagW, 24)
                      : QRectF(oc_style::inset + tagW + 8, top, idW, 24);
    }
    // The blur runs off the UI thread; the cover shows once it is there.
    void startBlur(const QString& address, const QImage& picture) {
        // Noted before the worker starts: paints that come while it runs find address and width
        // already taken and do not start a second blur.
        _blurOf = address;
        _blurWidth = width();
        // The worker gets its own QImage, which shares the pixels by Qt's implicit sharing. The
        // picture held by the cards may be replaced meanwhile without touching it.
        const QImage source = picture;
        spawn(blurInWorker(QPointer<OcHeaderBackground>(this), address, source));
    }
    static QCoro::Task<void> blurInWorker(QPointer<OcHeaderBackground> self, QString address, QImage source) {
        // Named, not a temporary inside co_await, as the other worker hops are.
        auto work = inWorker([source] { return cards::blurred(source, kOcCoverBlur); });
        const QImage blurred = co_await work;
        // The header may have been replaced while the worker ran, which empties the pointer, or a
        // blur of another address may have been started. In both cases this result is dropped.
        if (!self || self->_blurOf != address)
            co_return;
        self->_blur = blurred;
        self->setProperty("coverShown", true);
        self->update();
    }

    InfoOcModel _m;
    QString _ocId;
    std::function<void()> _onTag;
    cards::CardPictures* _pictures;
    QImage _blur;
    QString _blurOf;
    int _blurWidth = 0;
};

// The collapsed title: the face as a small round avatar and the name cut to 10.
class OcCollapsedTitle final : public QWidget {
public:
    OcCollapsedTitle(QString face, QString name)
        : _face(std::move(face)), _name(std::move(name)), _pictures(new cards::CardPictures(this)) {
        setObjectName(QStringLiteral("ocCollapsedTitle"));
        setMinimumHeight(kOcTitleBar);
    }
    QString shownName() const { return ValueUtil::truncateString(_name, 10); }
    QSize sizeHint() const override {
        // Measured with the font and the cut name that paintEvent() uses: 28 for the avatar, 8 for
        // the gap, the text, and 4 to spare against rounding.
        const int text = int(std::ceil(
            QFontMetricsF(pixelFont(oc_style::titleFontSize, true)).horizontalAdvance(shownName())));
        return {28 + 8 + text + 4, kOcTitleBar};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF avatar(0, (height() - 28) / 2.0, 28, 28);
        if (!_face.isEmpty()) {
            const QString address = cards::pictureAddress(_face);
            _pictures->requestCovering(address, avatar.size());
            cards::paintCircleAvatar(p, avatar, _pictures->picture(address), nullptr);
        }
        p.setPen(oc_style::ink());
        p.setFont(pixelFont(oc_style::titleFontSize, true));
        p.drawText(QRectF(avatar.right() + 8, 0, width() - avatar.right() - 8, height()),
                   Qt::AlignLeft | Qt::AlignVCenter, shownName());
    }

private:
    QString _face;
    QString _name;
    cards::CardPictures* _pictures;
};

// --- the tab bar ---

class OcTabStrip final : public QWidget {
public:
    // Paints its tabs itself and reports a tap by index. It does not change the current tab on its
    // own: the page sends the tap to the controller, whose update comes back through setCurrent().
    OcTabStrip(QStringList titles, std::function<void(int)> onTap)
        : _titles(std::move(titles)), _onTap(std::move(onTap)) {
        setObjectName(QStringLiteral("ocTabBar"));
        setFixedHeight(oc_style::tabBarHeight);
    }
    void setCurrent(int index) {
        _current = index;
        showTab(index);
        update();
    }
    int current() const { return _current; }
    // The place of a tab as it is on screen, after scrolling. With widths of 80, 90 and 100 and a
    // scroll of 30, tab 2 starts at -30 + 80 + 90 = 140. An index past the end gives a width of 0.
    QRectF tabRect(int i) const {
        const QList<double> widths = tabWidths();
        // Centred while the tabs fit, else scrolled.
        double x = total() <= width() ? (width() - total()) / 2 : -_scroll;
        for (int k = 0; k < i; ++k)
            x += widths.at(k);
        return QRectF(x, 0, widths.value(i), height());
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillRect(rect(), oc_style::card());
        CustomIndicator indicator;
        indicator.color = oc_style::accent;
        for (int i = 0; i < _titles.size(); ++i) {
            const QRectF box = tabRect(i);
            const bool on = i == _current;
            p.setPen(on ? oc_style::ink() : oc_style::secondary());
            p.setFont(pixelFont(on ? 15 : 14, on));
            p.drawText(box.adjusted(0, 0, 0, -4), Qt::AlignCenter, _titles.at(i));
            if (on)
                indicator.paint(p, box.topLeft(), box.size());
        }
        // Tabs beyond an edge fade out under an arrow, which scrolls them in.
        if (_scroll > 0)
            paintArrow(p, leftArrow(), false);
        // The same two conditions guard the arrows here and in mouseReleaseEvent(), so an arrow
        // that is not painted does not take taps either.
        if (_scroll < maxScroll())
            paintArrow(p, rightArrow(), true);
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        const QPointF at = e->position();
        // The arrows lie over the tabs, so they are asked first; otherwise a tap on an arrow would
        // choose the tab half hidden beneath it. One tap moves the row by 60% of the strip's
        // width, 225 on a strip 375 wide, which leaves some of the former tabs in view.
        if (_scroll > 0 && leftArrow().contains(at)) {
            scrollBy(-width() * 0.6);
            return;
        }
        if (_scroll < maxScroll() && rightArrow().contains(at)) {
            scrollBy(width() * 0.6);
            return;
        }
        for (int i = 0; i < _titles.size(); ++i)
            if (tabRect(i).contains(at) && _onTap) {
                callCopy(_onTap, i);
                return;
            }
    }
    void wheelEvent(QWheelEvent* e) override {
        // With nothing to scroll sideways the event is ignored, and Qt passes it on to the parent.
        // The page then scrolls as if the wheel had turned over its content.
        if (maxScroll() <= 0) {
            e->ignore();
            return;
        }
        // A sideways wheel goes before an upright one, so a plain mouse wheel scrolls the row too.
        // One notch of 120 moves it by 60.
        const int delta = e->angleDelta().x() ? e->angleDelta().x() : e->angleDelta().y();
        scrollBy(-delta / 2.0);
    }
    void resizeEvent(QResizeEvent*) override {
        // The limit depends on the width, so the old scroll is brought back into range first;
        // showTab() then starts from a valid position.
        _scroll = std::clamp(_scroll, 0.0, maxScroll());
        showTab(_current);
    }

private:
    static constexpr double kArrowWidth = tab_row_edges::arrowWidth;
    // Measured in the bold 15 of the chosen tab for all titles, chosen or not. The tabs therefore
    // keep their places when the choice moves, though the others are painted smaller and plain.
    QList<double> tabWidths() const {
        QList<double> out;
        const QFontMetricsF fm(pixelFont(15, true));
        for (const QString& t : _titles)
            out.append(fm.horizontalAdvance(t) + 28);
        return out;
    }
    double total() const {
        double sum = 0;
        for (double w : tabWidths())
            sum += w;
        return sum;
    }
    double maxScroll() const { return std::max(0.0, total() - width()); }
    QRectF leftArrow() const { return tab_row_edges::arrowBox(width(), height(), false); }
    QRectF rightArrow() const { return tab_row_edges::arrowBox(width(), height(), true); }
    void scrollBy(double dx) {
        _scroll = std::clamp(_scroll + dx, 0.0, maxScroll());
        update();
    }
    // The chosen tab comes out from under the arrows.
    void showTab(int index) {
        // Does nothing while all tabs fit, and for an index outside the titles. Otherwise it
        // scrolls just far enough for the tab to clear the arrow on its side; the clamp lets the
        // first and last tab rest at the very edge, where there is no arrow.
        if (maxScroll() <= 0 || index < 0 || index >= _titles.size())
            return;
        const QRectF box = tabRect(index);
        if (box.left() < kArrowWidth)
            _scroll = std::clamp(_scroll - (kArrowWidth - box.left()), 0.0, maxScroll());
        else if (box.right() > width() - kArrowWidth)
            _scroll = std::clamp(_scroll + (box.right() - (width() - kArrowWidth)), 0.0, maxScroll());
    }
    void paintArrow(QPainter& p, const QRectF& box, bool right) const {
        tab_row_edges::paint(p, box, right, oc_style::card(), oc_style::secondary());
    }
    QStringList _titles;
    std::function<void(int)> _onTap;
    int _current = 0;
    double _scroll = 0;
};

// --- the bottom bar and the edit button ---

class OcBarButton final : public QWidget {
public:
    // A pill with a text and, if given, an icon. The object name matters: rebuild() finds the
    // three buttons by it to set their texts.
    OcBarButton(const QString& name, std::optional<LineIcon> icon, std::function<void()> onTap)
        : _icon(icon), _onTap(std::move(onTap)) {
        setObjectName(name);
        setCursor(Qt::PointingHandCursor);
        setFixedHeight(38);
    }
    // Sets text and look; it does not make the widget visible. It hides QWidget::show() for calls
    // through this type, so such a call without arguments does not compile.
    void show(const QString& text, bool filled) {
        _text = text;
        _filled = filled;
        // The text and icon with a little of the pill on either side: in a narrow column the pills
        // come down to that, never to less, so the text stays inside its pill and the bar inside
        // the column.
        setMinimumWidth(int(std::ceil(contentWidth() + 2 * kTightEnd)));
        update();
    }
    // Where even the narrowest pills do not fit side by side, the icons go and the texts stay.
    void setCompact(bool compact) {
        // An unchanged state returns at once, which matters because place() comes here on every
        // step of a fold. A changed one goes through show() again, since the least width depends
        // on whether the icon is there.
        if (compact == _compact)
            return;
        _compact = compact;
        show(_text, _filled);
    }
    // Counts the icon even while it is left out. fitBottomBar() decides by this width, so the
    // answer does not depend on the present state and the bar cannot flip between the two looks.
    // With a text of 40 and an icon it is 40 + 24 + 18 = 82.
    double fullWidth() const {
        return QFontMetricsF(pixelFont(13, true)).horizontalAdvance(_text) + (_icon ? 24 : 0) + 2 * kTightEnd;
    }
    const QString& text() const { return _text; }
    bool isFilled() const { return _filled; }
    double contentWidth() const {
        return QFontMetricsF(pixelFont(13, true)).horizontalAdvance(_text) + (icon() ? 24 : 0);
    }
    void tap() { callCopy(_onTap); }
    // What is left of the pill beside its text at the narrowest: clear of the round ends' curve
    // at the height of the glyphs.
    static constexpr double kTightEnd = 9;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Half a pixel in on each side, so that the outline, 1 wide, falls whole inside the
        // widget.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.setPen(QPen(_filled ? oc_style::accent : oc_style::outline, 1));
        p.setBrush(_filled ? QBrush(oc_style::accent) : QBrush(oc_style::card()));
        p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
        const QFont font = pixelFont(13, true);
        const double textW = QFontMetricsF(font).horizontalAdvance(_text);
        const double iconW = icon() ? 20 : 0;
        // Centres icon, gap and text as one group: 20 for the icon and 4 for the gap, the same 24
        // that contentWidth() counts.
        double x = (width() - textW - iconW - (icon() ? 4 : 0)) / 2;
        // Asks for the icon the button was given, not the one now shown, so an outlined button
        // keeps its colour when the icon is left out for lack of room.
        const QColor ink = _filled ? oc_style::onAccent : (_icon ? oc_style::ink() : oc_style::accent);
        if (icon()) {
            paintIcon(p, *icon(), QRectF(x, (height() - 20) / 2.0, 20, 20), ink);
            x += 24;
        }
        p.setPen(ink);
        p.setFont(font);
        p.drawText(QRectF(x, 0, textW + 2, height()), Qt::AlignLeft | Qt::AlignVCenter, _text);
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        // Qt sends the release to the widget that was pressed, wherever the pointer is by then.
        // Letting go outside the pill calls the tap off.
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
            tap();
    }

private:
    std::optional<LineIcon> icon() const { return _compact ? std::nullopt : _icon; }
    std::optional<LineIcon> _icon;
    std::function<void()> _onTap;
    QString _text;
    bool _filled = false;
    bool _compact = false;
};

// The page shows it to the OC's owner on the tabs that have the bottom bar; place() keeps it 16
// above that bar.
class OcEditButton final : public QWidget {
public:
    explicit OcEditButton(std::function<void()> onTap) : _onTap(std::move(onTap)) {
        setObjectName(QStringLiteral("ocEditButton"));
        setFixedSize(oc_style::editButton, oc_style::editButton);
        setCursor(Qt::PointingHandCursor);
    }
    void tap() { callCopy(_onTap); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(oc_style::accent);
        p.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
        paintIcon(p, LineIcon::pencil, QRectF(rect()).adjusted(14, 14, -14, -14), oc_style::onAccent);
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton)
            tap();
    }

private:
    std::function<void()> _onTap;
};

// --- the answers tab ---

// One answer of the OC: its face and a pointer, the name with "回复ASK", the answer in a bubble
// with at most one picture, and the question it answered in a pink block below.
class OcAnswerRow final : public BoundRow<OcAllReplyModel> {
public:
    OcAnswerRow() : _pictures(new cards::CardPictures(this)) {
        setObjectName(QStringLiteral("ocAnswerRow"));
        setCursor(Qt::PointingHandCursor);
    }
    // The list reuses a row for other answers, so everything taken from the last one has to go:
    // the pictures are reset, and the height is asked for anew because the new text may wrap
    // differently.
    void bind(const OcAllReplyModel& r, int) override {
        _r = r;
        _pictures->reset();
        updateGeometry();
        update();
    }
    bool hasHeightForWidth() const override { return true; }
    // Height and painting both come from layOut(), so a row is as high as what it paints at that
    // width.
    int heightForWidth(int w) const override { return int(std::ceil(layOut(w).height)); }
    QSize sizeHint() const override { return {375, heightForWidth(375)}; }
    bool showsPicture() const { return !firstPicture().isEmpty(); }
    QString askLine() const {
        return ValueUtil::orEmpty(_r.toOCName) + QStringLiteral("：") + ValueUtil::orEmpty(_r.askContents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const Shape s = layOut(width());
        // The card ends below the bubble; the strip between it and the question's block is left to
        // the ground behind the row.
        p.fillRect(QRectF(0, 0, width(), s.cardBottom), oc_style::card());
        const QString face = ValueUtil::orEmpty(_r.reOCFace);
        const QRectF faceBox(oc_style::inset, 12, 36, 36);
        if (!face.isEmpty()) {
            _pictures->requestCovering(cards::pictureAddress(face), faceBox.size());
            cards::paintCircleAvatar(p, faceBox, _pictures->picture(cards::pictureAddress(face)), nullptr);
        }
        // The pointer from the face towards the bubble.
        QPainterPath pointer;
        pointer.moveTo(s.bubble.left() - 6, s.bubble.top() + 12);
        pointer.lineTo(s.bubble.left(), s.bubble.top() + 7);
        pointer.lineTo(s.bubble.left(), s.bubble.top() + 17);
        pointer.closeSubpath();
        p.fillPath(pointer, oc_style::fill());
        double x = s.bubble.left();
        p.setFont(pixelFont(14));
        p.setPen(oc_style::ink());
        const QString name = ValueUtil::orEmpty(_r.reOCName);
        const double nameW = QFontMetricsF(p.font()).horizontalAdvance(name);
        p.drawText(QRectF(x, 12, nameW + 1, 20), Qt::AlignLeft | Qt::AlignVCenter, name);
        p.setFont(pixelFont(10));
        p.setPen(oc_style::hint());
        // The time starts where the name ends, and takes what is left of the line up to the
        // margin.
        p.drawText(QRectF(x + nameW, 12, width() - x - nameW - oc_style::inset, 20),
                   Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral(" ") + ValueUtil::orEmpty(_r.accTimeTitle) + QStringLiteral(" 回复ASK"));
        p.setPen(Qt::NoPen);
        p.setBrush(oc_style::fill());
        p.drawRoundedRect(s.bubble, 8, 8);
        cards::paintInlineLines(
            p, *_pictures, s.lines, pixelFont(14), oc_style::ink(),
            QRectF(s.bubble.left() + 10, s.bubble.top() + 8, s.bubble.width() - 20, s.lineHeight));
        if (!s.picture.isEmpty()) {
            const QString address = cards::pictureAddress(firstPicture());
            _pictures->requestCovering(address, s.picture.size());
            cards::paintPicture(p, s.picture, _pictures->picture(address), 6);
        }
        p.fillRect(s.asked, oc_style::askedGround);
        cards::paintInlineLines(p, *_pictures, s.askLines, pixelFont(13, true), oc_style::accent,
                                QRectF(s.asked.left() + oc_style::inset, s.asked.top() + 8,
                                       s.asked.width() - 2 * oc_style::inset, s.askLineHeight));
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() != Qt::LeftButton)
            return;
        navigation().toNamed(routeText(
            QStringLiteral("/oc/ask/detail"),
            {{QStringLiteral("askId"), ValueUtil::orEmpty(_r.askId)}, {QStringLiteral("timeTag"), ocNow()}}));
    }

private:
    struct Shape {
        QRectF bubble;
        std::vector<cards::InlineLine> lines;
        double lineHeight = 20;
        QRectF picture;
        QRectF asked;
        std::vector<cards::InlineLine> askLines;
        double askLineHeight = 18;
        double cardBottom = 0;
        double height = 0;
    };
    // The pictures come as one text joined by commas, and the first is the one shown: "a.png,
    // b.png" gives "a.png". An empty text gives an empty name, which showsPicture() reads as no
    // picture.
    QString firstPicture() const {
        const QString images = ValueUtil::orEmpty(_r.replyImages);
        if (ValueUtil::isEmptyString(images))
            return QString();
        return images.section(QLatin1Char(','), 0, 0).trimmed();
    }
    // Stacks the parts from the top: name line, bubble, optional picture, question. With two lines
    // of 20 and a picture the bubble is 16 + 40 + 124 = 180 high and ends at 216, and the card
    // ends at 228. A question of one line of 18 then runs from 234 to 268, and the row is 272
    // high.
    Shape layOut(int w) const {
        Shape s;
        const double left = oc_style::inset + 36 + 14;
        // The bubble takes what is left beside the face and its gap, but at least 80, so the text
        // still has a width to wrap in when the list asks about a very narrow row.
        const double inner = std::max(80.0, w - left - oc_style::inset);
        bool cut = false;
        s.lines = cards::wrapInlineLines(ValueUtil::orEmpty(_r.contents), ZorvConfig::localEmojiUrls(),
                                         pixelFont(14), inner - 20, 12, &cut);
        // Taken from the font the lines are painted in. A change of the font in paintEvent() has
        // to be made here and in the wrapping above as well, or the text leaves its bubble.
        s.lineHeight = std::ceil(QFontMetricsF(pixelFont(14)).height());
        double bubbleH = 16 + s.lines.size() * s.lineHeight;
        if (showsPicture()) {
            // The picture starts 4 above the bubble's former end and is 120 high, so adding 124
            // keeps 8 free below it.
            s.picture = QRectF(left + 10, 36 + bubbleH - 4, 120, 120);
            bubbleH += 124;
        }
        s.bubble = QRectF(left, 36, inner, bubbleH);
        s.cardBottom = s.bubble.bottom() + 12;
        s.askLines = cards::wrapInlineLines(askLine(), ZorvConfig::localEmojiUrls(), pixelFont(13, true),
                                            w - 2 * oc_style::inset, 3, &cut);
        s.askLineHeight = std::ceil(QFontMetricsF(pixelFont(13, true)).height());
        s.asked = QRectF(0, s.cardBottom + 18 - 12, w, 16 + s.askLines.size() * s.askLineHeight);
        s.height = s.asked.bottom() + 4;
        return s;
    }
    OcAllReplyModel _r;
    cards::CardPictures* _pictures;
};

// --- the work and story routes ---

void ocOpenWork(const PortfolioFlowModel& w) {
    // A work of the group "games" has a page of its own, which needs the activity's id and the
    // game's state besides the work's id; any other opens the common page of works.
    if (ValueUtil::orEmpty(w.GroupId) == QLatin1String("games"))
        navigation().toNamed(routeText(QStringLiteral("/activities/portfolio"),
                                       {{QStringLiteral("pid"), ValueUtil::orEmpty(w.ProId)},
                                        {QStringLiteral("state"), ValueUtil::orEmpty(w.gameState)},
                                        {QStringLiteral("aid"), ValueUtil::orEmpty(w.Aid)},
                                        {QStringLiteral("timeTag"), ocNow()}}));
    else
        navigation().toNamed(routeText(QStringLiteral("/portfolio/detail"),
                                       {{QStringLiteral("id"), ValueUtil::orEmpty(w.ProId)},
                                        {QStringLiteral("from"), QStringLiteral("painterDetail")},
                                        {QStringLiteral("timeTag"), ocNow()}}));
}

// A like from a story card: the card flips once the server took it, and the open story lists follow.
QCoro::Task<bool> ocLikeStoryFromTab(QPointer<OCStoryLogic> stories, QString id) {
    // The request may outlast the tab, so the list's controller is held by a guarded pointer and
    // looked at again after the wait.
    auto pending = ocApi().ocStoryLike(id);
    const std::optional<QVariant> answer = co_await std::move(pending);
    // No answer ends it with false and without an event, so the lists keep the state they had.
    if (!answer)
        co_return false;
    // The new state is the opposite of what the list holds: a story with "1" there is now unliked
    // and is announced as "0". A story that is not in the list counts as liked. The list is read
    // before the event goes out, since the listeners may change it.
    bool liked = true;
    if (stories)
        for (const OcStoryModel& s : stories->pagingState().dataList)
            if (s.id.value_or(QString()) == id)
                liked = s.IsMeLiked.value_or(QString()) != QLatin1String("1");
    EventBusUtils::instance().emit(EventbusEntity::of(EventKind::storyDetailLike,
                                                      liked ? QStringLiteral("1") : QStringLiteral("0"), id));
    co_return true;
}

// A free coroutine that takes the pointer by value: the copy lives in the coroutine, not in the
// button's lambda that started it. Whether to follow or to stop is decided here, when it runs, not
// when the button was last painted.
QCoro::Task<void> ocRunFollow(QPointer<OCDetailLogic> c) {
    if (!c)
        co_return;
    if (c->isFollowed())
        co_await c->cancelFollowTopic();
    else
        co_await c->doFollow();
}

// Runs what the confirm dialog agreed to. Reporting is not among the cases: runMenuAction() opens
// a page for it without coming here.
QCoro::Task<void> ocRunMenu(QPointer<OCDetailLogic> c, OcMenuAction action) {
    if (!c)
        co_return;
    if (action == OcMenuAction::top)
        co_await c->topOC();
    else if (action == OcMenuAction::hide)
        co_await c->hideOC();
    else if (action == OcMenuAction::remove)
        co_await c->remove();
}

} // namespace

// --- the measured section ---

OcProfileItem::OcProfileItem(int index, bool selected, Profiles profile, std::function<void(double)> onHeight,
                             QWidget* parent)
    : QWidget(parent), _index(index), _selected(selected), _profile(std::move(profile)),
      _onHeight(std::move(onHeight)), _pictures(new cards::CardPictures(this)) {
    setObjectName(QStringLiteral("ocProfileItem%1").arg(index));
    setCursor(Qt::PointingHandCursor);
    // The vertical policy is fixed and the height follows the width, so the layout gives the item
    // just what heightForWidth() returns and shares no spare room with it.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

OcProfileItem::~OcProfileItem() = default;

void OcProfileItem::setSelected(bool selected) {
    // The page sets the state of all sections on each update; stopping here keeps those that did
    // not change from being laid out again and reporting a height that is the same.
    if (selected == _selected)
        return;
    _selected = selected;
    updateGeometry();
    update();
    reportHeight();
}

// The page also compares this cut title with those of a new record to see whether it can keep its
// items, so both have to cut at the same length.
QString OcProfileItem::shownTitle() const {
    return ValueUtil::truncateString(ValueUtil::orEmpty(_profile.OCTitle), 20);
}

// Wraps the description once for a width and keeps the result. Layouts may ask for the height at
// widths other than the present one, and painting, picture boxes and height all read the lines, so
// a long text would otherwise be wrapped many times over.
const QStringList& OcProfileItem::descriptionLines(int width) const {
    if (const Lines* kept = _lines.find(width))
        return kept->lines;
    bool cut = false;
    auto made = std::make_unique<Lines>();
    made->width = width;
    made->lines = cards::wrapLines(ValueUtil::orEmpty(_profile.OCDescribe), pixelFont(oc_style::bodyFontSize),
                                   width - 2 * oc_style::inset, 1000, &cut);
    // Counts the times the text was really wrapped; an answer from the kept lines does not add to
    // it.
    ++_layouts;
    return _lines.keep(std::move(made), this->width()).lines;
}

// The box of a picture in the grid of three columns under the text, used both for painting and for
// the tap test. With cells of 92, picture 4 sits in column 1 and row 1, so it is 104 to the right
// of the first and 104 below it.
QRectF OcProfileItem::pictureRect(int i) const {
    const int w = width() > 0 ? width() : 375;
    const double inner = w - 2 * oc_style::inset;
    const double cell = (inner - 2 * kOcGridGap) / 3.0;
    const QStringList& lines = descriptionLines(w);
    const double lineH = std::ceil(QFontMetricsF(pixelFont(oc_style::bodyFontSize)).height());
    // Top margin, title, gap, the lines, and 10 before the grid. heightForWidth() adds up the same
    // parts, so a change to one belongs in the other too.
    const double top = 14 + 22 + 5 + lines.size() * lineH + 10;
    return QRectF(oc_style::inset + (i % 3) * (cell + kOcGridGap), top + (i / 3) * (cell + kOcGridGap), cell,
                  cell);
}

// Closed, a section is 14 + 22 + 14 = 50 high. Open, with 3 lines of 20 and 4 pictures in cells of
// 92, it is 41 + 60, then 10 + 184 + 12 for two rows, then 14 below: 321.
int OcProfileItem::heightForWidth(int w) const {
    if (!_selected)
        return 14 + 22 + 14;
    const QStringList& lines = descriptionLines(w);
    const double lineH = std::ceil(QFontMetricsF(pixelFont(oc_style::bodyFontSize)).height());
    double h = 14 + 22 + 5 + lines.size() * lineH;
    const qsizetype pictures = _profile.images ? _profile.images->size() : 0;
    if (pictures > 0) {
        const double cell = (w - 2 * oc_style::inset - 2 * kOcGridGap) / 3.0;
        // Rounds up: 3 pictures take one row, 4 take two.
        const qsizetype rows = (pictures + 2) / 3;
        h += 10 + rows * cell + (rows - 1) * kOcGridGap;
    }
    return int(std::ceil(h + 14));
}

QSize OcProfileItem::sizeHint() const {
    return {375, heightForWidth(width() > 0 ? width() : 375)};
}

void OcProfileItem::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(oc_style::card());
    p.drawRoundedRect(QRectF(rect()), oc_style::sectionRadius, oc_style::sectionRadius);
    p.setPen(_selected ? oc_style::accent : oc_style::ink());
    p.setFont(pixelFont(15, true));
    emoji::drawText(p, QRectF(oc_style::inset, 14, width() - 2 * oc_style::inset, 22),
                    Qt::AlignLeft | Qt::AlignVCenter, shownTitle());
    if (!_selected)
        return;
    p.setPen(oc_style::secondary());
    p.setFont(pixelFont(oc_style::bodyFontSize));
    const double lineH = std::ceil(QFontMetricsF(p.font()).height());
    // Only the lines in the part being painted: a long description is many screens of them.
    const QRect exposed = event->rect();
    double y = 14 + 22 + 5;
    for (const QString& line : descriptionLines(width())) {
        // The lines run downwards, so the first one below the painted part ends the loop. Lines
        // above it still have to be stepped over, as they move y along.
        if (y > exposed.bottom())
            break;
        if (y + lineH >= exposed.top())
            emoji::drawText(p, QRectF(oc_style::inset, y, width() - 2 * oc_style::inset, lineH),
                            Qt::AlignLeft | Qt::AlignVCenter, line);
        y += lineH;
    }
    const QStringList images = _profile.images.value_or(QStringList());
    for (int i = 0; i < images.size(); ++i) {
        const QRectF box = pictureRect(i);
        const QString address = cards::pictureAddress(images.at(i));
        _pictures->requestCovering(address, box.size());
        cards::paintPicture(p, box, _pictures->picture(address), oc_style::tileRadius);
    }
}

void OcProfileItem::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton)
        return;
    if (_selected) {
        // Pictures are painted in an open section alone, so only there are they looked for. A hit
        // ends the tap even without a handler; going on would also reach onTap and count as a tap
        // on the section.
        const qsizetype pictures = _profile.images ? _profile.images->size() : 0;
        for (int i = 0; i < pictures; ++i)
            if (pictureRect(i).contains(e->position())) {
                if (onPicture)
                    onPicture(_index, i);
                return;
            }
    }
    if (onTap)
        onTap(_index);
}

void OcProfileItem::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    reportHeight();
}

void OcProfileItem::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    reportHeight();
}

// After the frame that laid the item out: its height and the gap under it.
void OcProfileItem::reportHeight() {
    // Selecting, resizing and showing can all come within one frame; the flag turns them into a
    // single report.
    if (_reportQueued)
        return;
    _reportQueued = true;
    QPointer<OcProfileItem> self(this);
    scheduler().singleShot(0, this, [self] {
        if (!self)
            return;
        // Cleared before the callback runs, so that a change the callback brings about can queue a
        // report of its own.
        self->_reportQueued = false;
        // The height its layout gives it at its width: the box may not have been resized yet in
        // the frame its state changed.
        const int h = self->width() > 0 ? self->heightForWidth(self->width()) : 0;
        // A closed section reports 50 + 10 = 60. An item that has no width yet cannot know its
        // height and reports 100 instead.
        callCopy(self->_onHeight, h > 0 ? double(h + kOcSectionGap) : 100.0);
    });
}

// --- the page's scroll as the controller sees it ---

class OcDetailPageScroller final : public OcDetailScroller {
public:
    // Speaks in the page's joined scroll, where 0 is the header fully open and foldRange() is the
    // point at which it is folded and the content begins to move.
    explicit OcDetailPageScroller(OCDetailView* page) : OcDetailScroller(page), _page(page) {}
    // True while the archive tab is the chosen one and has been built, on a visible page with a
    // width. In other states there are no sections whose places could be asked for.
    bool isAttached() const override {
        return _page->isVisible() && _page->width() > 0 && _page->_c && _page->_c->currentTab() == 0 &&
               _page->archiveArea();
    }
    double offset() const override { return _page->offset(); }
    double maxExtent() const override { return _page->maxExtent(); }
    double visibleHeight() const override {
        // Without a visible bottom bar the content reaches down to the page's own edge.
        const double bottom =
            _page->_bottomBar && _page->_bottomBar->isVisible() ? _page->_bottomBar->y() : _page->height();
        return std::max(0.0, bottom - barsBottomCollapsed());
    }
    // In scroll units, not on screen: the item's place inside the scrolled content does not move
    // with the scroll, and the fold range lies before it. Without items it is where the content
    // begins.
    double firstSectionTop() const override {
        const QList<OcProfileItem*> items = _page->profileItems();
        QScrollArea* area = _page->archiveArea();
        if (items.isEmpty() || !area || !area->widget())
            return _page->foldRange();
        return _page->foldRange() + items.first()->mapTo(area->widget(), QPoint(0, 0)).y();
    }
    // On screen, measured from the page's top, so unlike firstSectionTop() it changes with every
    // scroll. A section that does not exist or is hidden has no value.
    std::optional<double> sectionTop(int index) const override {
        for (OcProfileItem* item : _page->profileItems())
            if (item->index() == index && item->isVisible())
                return item->mapTo(_page, QPoint(0, 0)).y();
        return std::nullopt;
    }
    // QRect::bottom() is the last row inside the box, hence the 1 to get the edge below the strip.
    double barsBottom() const override { return _page->_tabBar->geometry().bottom() + 1; }
    // Moves the joined scroll to the target in steps. A new call stops the one that runs, whose
    // done is then not called, so nothing may depend on done always coming.
    void animateTo(double target, int ms, std::function<void()> done) override {
        if (_animation)
            scheduler().cancel(_animation);
        const double from = offset();
        // At least one step, so a time shorter than a frame still reaches the target and calls
        // done.
        const int frames = std::max(1, ms / kAnimationFrameMs);
        auto step = std::make_shared<int>(0);
        QPointer<OcDetailPageScroller> self(this);
        _animation = scheduler().periodic(kAnimationFrameMs, this, [self, from, target, frames, step, done] {
            if (!self)
                return;
            const double t = std::min(1.0, double(++*step) / frames);
            // Slow at both ends: from 100 to 300, a quarter of the way in time is at 125, half at
            // 200 and three quarters at 275. The last step has t at 1 and lands on the target
            // itself.
            const double eased = t < 0.5 ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2) / 2;
            self->_page->jumpTo(from + (target - from) * eased);
            if (t >= 1) {
                // The timer is stopped and forgotten before done runs, so done may start the next
                // animation without having its timer cancelled here.
                scheduler().cancel(self->_animation);
                self->_animation = 0;
                if (done)
                    done();
            }
        });
    }

private:
    double barsBottomCollapsed() const { return kOcTitleBar + oc_style::tabBarHeight; }
    OCDetailView* _page;
    Scheduler::Id _animation = 0;
};

// --- the page ---

OCDetailView::OCDetailView(OCDetailLogic* logic, QWidget* parent) : QWidget(parent), _c(logic) {
    setObjectName(QStringLiteral("OCDetailView"));
    fillBackground(this, oc_style::page());
    // Without a controller the page stays an empty ground: no strip, tabs or bars exist. The other
    // methods check the controller or the header first for that reason.
    if (!logic)
        return;
    _tabBar = new OcTabStrip(logic->tabTitles(), [this](int i) {
        if (_c)
            _c->setCurrentTab(i);
    });
    _tabBar->setParent(this);
    _pages = new QStackedWidget(this);
    _pages->setObjectName(QStringLiteral("ocTabPages"));
    // The holders start empty and stand in the order of the tab indexes; ensureTab() fills one
    // when its tab first shows.
    for (int i = 0; i < kOcTabs; ++i) {
        auto* holder = new QWidget;
        holder->setObjectName(QStringLiteral("ocTab%1").arg(i));
        auto* l = new QVBoxLayout(holder);
        l->setContentsMargins(0, 0, 0, 0);
        _tabs.append(holder);
        _pages->addWidget(holder);
    }
    // The bottom bar of the first four tabs.
    _bottomBar = new QWidget(this);
    _bottomBar->setObjectName(QStringLiteral("ocBottomBar"));
    fillBackground(_bottomBar, oc_style::card());
    _bottomBar->setFixedHeight(oc_style::bottomBarHeight - 20);
    auto* bl = new QHBoxLayout(_bottomBar);
    bl->setContentsMargins(oc_style::inset, 10, oc_style::inset, 12);
    bl->setSpacing(8);
    QPointer<OCDetailView> self(this);
    auto* gift = new OcBarButton(QStringLiteral("giftButton"), LineIcon::gift, [self] {
        if (!self || !self->_c)
            return;
        // The owner gets a message instead of the gift panel. This is asked at the tap, because
        // ownership may become known after the button was made.
        if (self->_c->isOwner())
            feedback().toast(QStringLiteral("无法对自己名下的 OC 送礼 / 投票哦"));
        else
            DialogUtil::showRewardPanel(self->_c->ocId());
    });
    auto* ask = new OcBarButton(QStringLiteral("askButton"), LineIcon::ask, [self] {
        if (!self || !self->_c)
            return;
        const OCDetailLogic* c = self->_c;
        navigation().toNamed(routeText(
            QStringLiteral("/oc/ask"),
            {{QStringLiteral("name"), c->model() ? ValueUtil::orEmpty(c->model()->OCName) : QString()},
             {QStringLiteral("ocID"), c->ocId()},
             {QStringLiteral("isOneself"), c->isOwner() ? QStringLiteral("1") : QStringLiteral("0")},
             {QStringLiteral("timeTag"), c->timeTag()}}));
    });
    auto* followButton = new OcBarButton(QStringLiteral("followButton"), std::nullopt, [self] {
        if (self && self->_c)
            spawn(ocRunFollow(self->_c));
    });
    bl->addWidget(gift, 1);
    bl->addWidget(ask, 1);
    bl->addWidget(followButton, 1);
    _editButton = new OcEditButton([self] {
        if (!self || !self->_c || !self->_c->model())
            return;
        const OCDetailLogic* c = self->_c;
        navigation().toNamed(routeText(QStringLiteral("/oc/story"),
                                       {{QStringLiteral("name"), ValueUtil::orEmpty(c->model()->TagName)},
                                        {QStringLiteral("ocID"), ValueUtil::orEmpty(c->model()->id)},
                                        {QStringLiteral("timeTag"), c->timeTag()}}));
    });
    _editButton->setParent(this);
    _scroller = new OcDetailPageScroller(this);

    // Three ways in: an unnamed update rebuilds the whole page, "archives" touches the basic
    // information and the sections, and "tab" switches the shown tab.
    follow(logic, this, [this] { rebuild(); });
    follow(
        logic, this, [this] { rebuildProfiles(); }, QStringLiteral("archives"));
    follow(
        logic, this, [this] { showTab(); }, QStringLiteral("tab"));
    connect(logic, &OCDetailLogic::leave, this, [this] { leavePage(); });
}

OCDetailView::~OCDetailView() = default;

// In a side panel the page closes that panel; going back there would leave the page that the panel
// was opened from.
void OCDetailView::leavePage() {
    if (PanelScope::isEmbedded(this))
        closePanelPage(this);
    else
        navigation().back();
}

// Runs for any change of the record. The buttons get their texts before the bar is fitted, because
// the widths depend on them, and showTab() comes last as it places everything.
void OCDetailView::rebuild() {
    if (!_c)
        return;
    rebuildHeader();
    rebuildArchive();
    auto* gift = _bottomBar->findChild<OcBarButton*>(QStringLiteral("giftButton"));
    auto* ask = _bottomBar->findChild<OcBarButton*>(QStringLiteral("askButton"));
    auto* followButton = _bottomBar->findChild<OcBarButton*>(QStringLiteral("followButton"));
    gift->show(_c->rewardTotal(), false);
    ask->show(QStringLiteral("ask"), false);
    followButton->show(_c->isFollowed() ? QStringLiteral("已关注该tag") : QStringLiteral("关注OCtag"),
                       !_c->isFollowed());
    fitBottomBar();
    showTab();
}

void OCDetailView::fitBottomBar() {
    const QList<OcBarButton*> buttons = _bottomBar->findChildren<OcBarButton*>();
    const auto* row = static_cast<QBoxLayout*>(_bottomBar->layout());
    const QMargins m = row->contentsMargins();
    // The full pills side by side: three of 90 with two gaps of 8 need 286 and the side margins.
    // If the bar is narrower, all the buttons lose their icons together, so the row stays uniform.
    double needed = m.left() + m.right() + row->spacing() * (buttons.size() - 1);
    for (const OcBarButton* b : buttons)
        needed += b->fullWidth();
    for (OcBarButton* b : buttons)
        b->setCompact(needed > _bottomBar->width());
}

void OCDetailView::rebuildHeader() {
    const std::optional<InfoOcModel>& m = _c->model();
    // The same record shows the same header: a reload that changed nothing keeps the painted one.
    const QString key = m ? QStringList{ValueUtil::orEmpty(m->OCFace),    ValueUtil::orEmpty(m->OCName),
                                        ValueUtil::orEmpty(m->TagId),     Count(m->TotalProducts).text(),
                                        Count(m->TotalUpNum).text(),      Count(m->TotalReviewNum).text(),
                                        Count(m->TagTotalFocusNum).text()}
                                .join(QChar(0x1F))
                          : QString();
    // The header has to exist too: before a record comes the key is empty, as _headerOf is at
    // first, and a header with the menu is still needed then.
    if (_header && key == _headerOf)
        return;
    _headerOf = key;
    // Carried over to the new header, so a reload does not spring open a header that was folded.
    // place() then applies it and takes back what the new header accepts.
    const double fold = _fold;
    delete _header;
    QWidget* background = nullptr;
    QString face, name;
    if (m) {
        face = ValueUtil::orEmpty(m->OCFace);
        name = ValueUtil::orEmpty(m->OCName);
        const QString tagId = ValueUtil::orEmpty(m->TagId);
        // The id of the tag is copied into the callback, which thus needs neither the page nor the
        // model when the chip is tapped.
        background = new OcHeaderBackground(*m, _c->ocId(), [tagId] {
            navigation().toNamed(
                routeText(QStringLiteral("/topic/detail"),
                          {{QStringLiteral("id"), tagId}, {QStringLiteral("timeTag"), ocNow()}}));
        });
    }
    QPointer<OCDetailView> self(this);
    _header = exSliverAppBar([face, name] { return new OcCollapsedTitle(face, name); }, oc_style::card(),
                             background, 0, true,
                             [self] {
                                 if (self)
                                     self->openMenu();
                             });
    _header->setObjectName(QStringLiteral("ocAppBar"));
    _header->setParent(this);
    // Qt does not show a child that is added to a window already on screen, so the replaced header
    // needs this call.
    _header->show();
    _fold = fold;
    place();
}

void OCDetailView::rebuildArchive() {
    ensureTab(0);
}

// Fills a tab's holder the first time and is cheap after that, so showTab() can call it on every
// update. An index outside the tabs is ignored.
void OCDetailView::ensureTab(int index) {
    if (!_c || index < 0 || index >= _tabs.size())
        return;
    QWidget* holder = _tabs.at(index);
    // A direct child widget is the sign that the tab was built. The archive alone is refreshed on
    // later calls; the other tabs follow their own controllers.
    if (!holder->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).isEmpty()) {
        if (index == 0)
            rebuildProfiles();
        return;
    }
    auto* l = static_cast<QVBoxLayout*>(holder->layout());
    switch (index) {
    case 0: {
        auto* area = new QScrollArea;
        area->setObjectName(QStringLiteral("ocArchive"));
        area->setFrameShape(QFrame::NoFrame);
        area->setWidgetResizable(true);
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Hidden, yet still in use: its value and range are what innerOffset(), innerMax() and
        // setInnerOffset() work with.
        area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        _archive = new QWidget;
        fillBackground(_archive, oc_style::page());
        auto* v = new QVBoxLayout(_archive);
        v->setContentsMargins(12, 12, 12, 24);
        v->setSpacing(0);
        _basicInfo = new QWidget;
        _basicInfo->setObjectName(QStringLiteral("ocBasicInfo"));
        v->addWidget(_basicInfo);
        _profiles = new QWidget;
        _profiles->setObjectName(QStringLiteral("ocProfiles"));
        _profileLayout = new QVBoxLayout(_profiles);
        _profileLayout->setContentsMargins(0, kOcSectionGap, 0, 0);
        _profileLayout->setSpacing(kOcSectionGap);
        v->addWidget(_profiles);
        v->addStretch(1);
        area->setWidget(_archive);
        // The archive's area is not named "ocTabScroll", so the search at the end of this method
        // passes it by and it needs its own filter.
        area->viewport()->installEventFilter(this);
        l->addWidget(area);
        rebuildProfiles();
        break;
    }
    case 1: {
        RefreshListOptions<OcAllReplyModel> o;
        // The tag has to be the one the controller is registered under; the list and the lookup
        // after it must reach the same controller.
        o.tag = _c->tabTag(QStringLiteral("OCDetailAskLogic"));
        o.isShowMore = false;
        l->addWidget(
            buildRefreshList<OcAllReplyModel, OCDetailAskLogic>(rowsOf<OcAnswerRow>(), std::move(o)));
        // The answers load when the tab first shows.
        if (auto* answers = di().find<OCDetailAskLogic>(_c->tabTag(QStringLiteral("OCDetailAskLogic"))))
            spawn(answers->refreshData());
        break;
    }
    case 2: {
        const QString tag = _c->tabTag(QStringLiteral("OCDetailStoryLogic"));
        QPointer<OCStoryLogic> stories(di().find<OCStoryLogic>(tag));
        // Read once, when the tab is built, and copied into the tap handler; the story page gets
        // the tag's name as it was then.
        const QString tagName = _c->model() ? ValueUtil::orEmpty(_c->model()->TagName) : QString();
        TopicStoryCardOptions co;
        co.onLike = [stories](QString id) { return ocLikeStoryFromTab(stories, id); };
        RowSpec<OcStoryModel> rows{[co](int) -> BoundRow<OcStoryModel>* { return new TopicStoryCard(co); }};
        WaterfallOptions<OcStoryModel> o;
        o.tag = tag;
        o.padding = Insets{0, 8, 0, 8};
        o.mainAxisSpacing = 6;
        o.onItemClick = [tagName](const OcStoryModel& s, int) {
            navigation().toNamed(TopicStoryCard::storyRoute(s, tagName, ocNow()));
        };
        l->addWidget(buildRefreshWaterfall<OcStoryModel, OCStoryLogic>(std::move(rows), std::move(o)));
        break;
    }
    case 3: {
        WaterfallItemOptions wo;
        wo.onTap = [](const PortfolioFlowModel& w) { ocOpenWork(w); };
        WaterfallOptions<PortfolioFlowModel> o;
        o.tag = _c->tabTag(QStringLiteral("OCDetailCreationLogic"));
        o.enablePullDown = false;
        o.isShowMore = false;
        o.padding = Insets{8, 8, 8, 8};
        o.crossAxisSpacing = 6;
        o.mainAxisSpacing = 6;
        l->addWidget(buildRefreshWaterfall<PortfolioFlowModel, OCDetailCreationLogic>(WaterfallItem::rows(wo),
                                                                                      std::move(o)));
        break;
    }
    case 4:
        l->addWidget(new OCDetailRankView(
            di().find<OCDetailRankLogic>(_c->tabTag(QStringLiteral("OCDetailRankLogic"))), _c->ocId(),
            _c->isOwner(), _c->timeTag()));
        break;
    case 5:
        l->addWidget(new OCDetailEntourageView(
            di().find<OCDetailEntourageLogic>(_c->tabTag(QStringLiteral("OCDetailEntourageLogic"))),
            _c->ocId(), _c->isOwner(), _c->timeTag()));
        break;
    default: {
        auto* designs = di().find<OCDetailDressLogic>(_c->tabTag(QStringLiteral("OCDetailDressLogic")));
        l->addWidget(new OCDetailDressView(designs, _c, _c->ocId(), _c->isOwner(), _c->timeTag()));
        break;
    }
    }
    // Takes the wheel from the lists and scroll areas of the new tab. Left to themselves they
    // would scroll their content while the header stayed open. It has to come after the tab was
    // added, since it searches what the holder contains.
    for (VirtualListView* list : holder->findChildren<VirtualListView*>())
        list->viewport()->installEventFilter(this);
    for (QScrollArea* area : holder->findChildren<QScrollArea*>(QStringLiteral("ocTabScroll")))
        area->viewport()->installEventFilter(this);
}

void OCDetailView::rebuildProfiles() {
    // The "archives" update may arrive before the first tab is built, when there is nothing to
    // fill yet.
    if (!_c || !_basicInfo)
        return;
    const InfoOcModel m = _c->model().value_or(InfoOcModel{});
    // The basic information card.
    delete _basicInfo->layout();
    // Deleting a layout leaves the widgets it arranged alive, so the old labels go one by one. The
    // layout itself had to go first, because Qt does not set a new one on a widget that still has
    // one.
    for (QWidget* w : _basicInfo->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        delete w;
    auto* card = new QVBoxLayout(_basicInfo);
    card->setContentsMargins(oc_style::inset, 14, oc_style::inset, 14);
    card->setSpacing(8);
    fillBackground(_basicInfo, oc_style::card());
    card->addWidget(textLabel(QStringLiteral("基本信息"), oc_style::titleFontSize, oc_style::ink(), true));
    // A hidden field keeps its line and reads "保密" in place of its value. Name and gender have no
    // such flag and are always written out.
    const auto secret = [](const Text& flag, const Text& value) {
        return flag.value_or(QString()) == QLatin1String("1") ? QStringLiteral("保密")
                                                              : ValueUtil::orEmpty(value);
    };
    const QStringList lines{QStringLiteral("姓名：") + ValueUtil::orEmpty(m.OCName),
                            QStringLiteral("年龄：") + secret(m.IsAgeHide, m.OCAge),
                            QStringLiteral("性别：") + ValueUtil::orEmpty(m.OCGender),
                            QStringLiteral("种族：") + secret(m.IsRaceHide, m.OCRace),
                            QStringLiteral("职业：") + secret(m.IsJobHide, m.OCJob),
                            QStringLiteral("生日：") + secret(m.IsBirthdayHide, m.OCBirthday)};
    for (int i = 0; i < lines.size(); ++i) {
        QLabel* line = plainTextLabel(lines.at(i), oc_style::bodyFontSize, oc_style::secondary());
        line->setObjectName(QStringLiteral("ocBaseItem%1").arg(i));
        line->setWordWrap(true);
        card->addWidget(line);
    }
    // The sections: one measured item each, the expanded one at the controller's index.
    const QList<Profiles> sections = m.profiles.value_or(QList<Profiles>());
    // Hidden for a record without a list of sections; an empty list leaves the block visible with
    // nothing in it.
    _profiles->setVisible(m.profiles.has_value());
    const QList<OcProfileItem*> items = profileItems();
    bool same = items.size() == sections.size();
    for (int i = 0; same && i < items.size(); ++i)
        same = items.at(i)->shownTitle() ==
               ValueUtil::truncateString(ValueUtil::orEmpty(sections.at(i).OCTitle), 20);
    if (same) {
        // Opening another section changes two items, the one that closes and the one that opens;
        // the rest return at once from setSelected().
        for (OcProfileItem* item : items)
            item->setSelected(item->index() == _c->archiveIndex());
        return;
    }
    clearLayout(_profileLayout);
    QPointer<OCDetailLogic> c = _c;
    QPointer<OCDetailView> self(this);
    for (int i = 0; i < sections.size(); ++i) {
        // The callbacks hold guarded pointers because an item's height is reported in a later turn
        // of the event loop, by which time the controller may be gone.
        auto* item = new OcProfileItem(i, i == _c->archiveIndex(), sections.at(i), [c, i](double h) {
            if (c)
                c->updateItemHeight(i, h);
        });
        item->onTap = [c](int index) {
            if (c)
                c->setArchiveIndex(index);
        };
        item->onPicture = [self](int section, int picture) {
            if (self)
                self->openPicture(section, picture);
        };
        _profileLayout->addWidget(item);
    }
}

void OCDetailView::openPicture(int section, int picture) {
    if (!_c || !_c->model())
        return;
    const InfoOcModel& m = *_c->model();
    const QList<Profiles> sections = m.profiles.value_or(QList<Profiles>());
    // The index comes from an item made for an earlier state of the record, so it is checked
    // against the sections there are now.
    if (section < 0 || section >= sections.size())
        return;
    QVariantList images;
    for (const QString& image : sections.at(section).images.value_or(QStringList()))
        images.append(cards::pictureAddress(image));
    // Saving is offered to the owner and for characters whose owner allowed it.
    const bool down = ValueUtil::orEmpty(m.IsOpenDown) == QLatin1String("1") || _c->isOwner();
    navigation().toNamed(QStringLiteral("/PhotoScreen"),
                         {{QStringLiteral("imgList"), images},
                          {QStringLiteral("openDown"), false},
                          {QStringLiteral("isDown"), down},
                          {QStringLiteral("index"), picture},
                          {QStringLiteral("watermark"), true},
                          {QStringLiteral("showName"), ValueUtil::orEmpty(m.FirstName)}});
}

void OCDetailView::showTab() {
    if (!_c)
        return;
    const int index = _c->currentTab();
    // Built before it is raised, so an empty holder does not show. The bars are switched next and
    // place() runs last, because the height of the tab pages depends on whether the bottom bar is
    // there.
    ensureTab(index);
    _pages->setCurrentIndex(index);
    static_cast<OcTabStrip*>(_tabBar)->setCurrent(index);
    _bottomBar->setVisible(index < kOcTabsWithBar);
    _editButton->setVisible(index < kOcTabsWithBar && _c->isOwner());
    // The owner learns who they are with the record: the vote bars follow it.
    if (QWidget* holder = tabPage(4))
        if (auto* rank = holder->findChild<OCDetailRankView*>())
            rank->setOneself(_c->isOwner());
    // Tabs that were not opened yet have no such view in their holder; they get the ownership when
    // ensureTab() makes them.
    if (QWidget* holder = tabPage(5))
        if (auto* entourage = holder->findChild<OCDetailEntourageView*>())
            entourage->setOneself(_c->isOwner());
    // The first time the tab area is laid out the controller gets the page's scroll position.
    _c->setScroller(_scroller);
    place();
}

QWidget* OCDetailView::tabPage(int index) const {
    return _tabs.value(index);
}

QList<OcProfileItem*> OCDetailView::profileItems() const {
    QList<OcProfileItem*> out;
    if (!_profileLayout)
        return out;
    // Read from the layout in its order, so the list follows the sections from top to bottom. An
    // entry that is no section is passed over.
    for (int i = 0; i < _profileLayout->count(); ++i)
        if (auto* item = qobject_cast<OcProfileItem*>(_profileLayout->itemAt(i)->widget()))
            out.append(item);
    return out;
}

QStringList OCDetailView::menuTitles() const {
    QStringList out;
    if (!_c)
        return out;
    for (const OcMenuEntry& e : ocMenuEntries(_c->isOwner(), _c->model().value_or(InfoOcModel{})))
        out.append(e.title);
    return out;
}

void OCDetailView::openMenu() {
    if (!_c)
        return;
    QList<cards::SheetEntry> entries;
    QPointer<OCDetailView> self(this);
    // Built at each opening from the present record and ownership, so the menu keeps no entries of
    // an older state.
    for (const OcMenuEntry& e : ocMenuEntries(_c->isOwner(), _c->model().value_or(InfoOcModel{}))) {
        const int action = int(e.action);
        entries.append(cards::SheetEntry{e.title, {}, {}, [self, action] {
                                             if (self)
                                                 self->runMenuAction(action);
                                         }});
    }
    // In a panel the sheet opens inside that panel; if the page is in none, nothing takes it and
    // the common sheet opens over the page.
    const bool taken = showPanelSheetFor(this, [entries](PanelClose close) -> QWidget* {
        return new cards::ActionSheet(entries, std::move(close));
    });
    if (!taken)
        cards::showActionSheet(this, entries);
}

void OCDetailView::runMenuAction(int value) {
    if (!_c)
        return;
    const auto action = OcMenuAction(value);
    // Reporting opens its page at once; the other actions change something and ask first, with a
    // text made for the action.
    if (action == OcMenuAction::report) {
        navigation().toNamed(
            routeText(QStringLiteral("/complaints"),
                      {{QStringLiteral("type"), QStringLiteral("character")},
                       {QStringLiteral("id"), _c->ocId()},
                       {QStringLiteral("toUid"),
                        _c->model() ? ValueUtil::orEmpty(_c->model()->MemberId) : QString()}}));
        return;
    }
    // The dialog may stay open longer than the page, so the answer holds the controller by a
    // guarded pointer, which ocRunMenu() checks.
    QPointer<OCDetailLogic> c = _c;
    showConfirmDialog(this, _c->confirmText(action), [c, action] { spawn(ocRunMenu(c, action)); });
}

// --- scrolling ---

double OCDetailView::foldRange() const {
    // How far the header can fold. It is 0 before there is a header, so the page then scrolls by
    // its content alone.
    return _header ? std::max(0, _header->maxExtent() - _header->minExtent()) : 0;
}

QScrollArea* OCDetailView::archiveArea() const {
    return _tabs.isEmpty() ? nullptr : _tabs.first()->findChild<QScrollArea*>(QStringLiteral("ocArchive"));
}

VirtualListView* OCDetailView::currentList() const {
    QWidget* current = _pages ? _pages->currentWidget() : nullptr;
    return current ? current->findChild<VirtualListView*>() : nullptr;
}

// The archive has its own area; another tab that scrolls as one piece names its area
// "ocTabScroll". A tab without one gives null, and the callers turn to its virtual list instead.
QScrollArea* OCDetailView::currentScrollArea() const {
    if (_c && _c->currentTab() == 0)
        return archiveArea();
    QWidget* current = _pages ? _pages->currentWidget() : nullptr;
    return current ? current->findChild<QScrollArea*>(QStringLiteral("ocTabScroll")) : nullptr;
}

double OCDetailView::innerOffset() const {
    if (!_c)
        return 0;
    if (QScrollArea* area = currentScrollArea())
        return area->verticalScrollBar()->value();
    VirtualListView* list = currentList();
    return list ? list->scrollOffset() : 0;
}

double OCDetailView::innerMax() const {
    if (!_c)
        return 0;
    if (QScrollArea* area = currentScrollArea())
        return area->verticalScrollBar()->maximum();
    VirtualListView* list = currentList();
    // Content shorter than its view has nothing to scroll, hence no negative range.
    return list ? std::max(0.0, list->contentExtent() - list->viewportExtent()) : 0;
}

void OCDetailView::setInnerOffset(double value) {
    if (!_c)
        return;
    if (QScrollArea* area = currentScrollArea()) {
        // Scroll bars hold whole numbers, so 10.6 becomes 11; offset() may therefore differ from
        // the asked position by up to half a pixel.
        area->verticalScrollBar()->setValue(int(std::lround(value)));
        return;
    }
    if (VirtualListView* list = currentList())
        list->scrollToOffset(value);
}

double OCDetailView::offset() const {
    return _fold + innerOffset();
}

double OCDetailView::maxExtent() const {
    return foldRange() + innerMax();
}

// Splits a position of the joined scroll, the fold first. With a fold range of 200, a target of
// 250 folds the header fully and scrolls the content by 50, while 120 folds it by 120 and puts the
// content at its top.
void OCDetailView::jumpTo(double target) {
    target = std::clamp(target, 0.0, maxExtent());
    const double fold = std::min(target, foldRange());
    if (fold != _fold) {
        _fold = fold;
        place();
    }
    setInnerOffset(target - fold);
}

// The header folds first and unfolds last.
void OCDetailView::wheel(double delta) {
    if (delta > 0) {
        const double fold = std::min(foldRange(), _fold + delta);
        // What the header takes of this step; the rest goes on to the content. With a range of
        // 200, a fold of 180 and a step of 60 the header takes 20 and the content 40.
        const double used = fold - _fold;
        if (used > 0) {
            _fold = fold;
            place();
        }
        if (delta - used > 0)
            setInnerOffset(innerOffset() + delta - used);
        return;
    }
    // Upwards the content goes first. A step that reaches its top stops there and drops the rest:
    // from 40, a step of -60 ends at 0, and the next one begins to unfold the header.
    const double inner = innerOffset();
    if (inner > 0) {
        setInnerOffset(std::max(0.0, inner + delta));
        return;
    }
    _fold = std::max(0.0, _fold + delta);
    place();
}

// Gets the wheel events of the tabs' views. A notch of 120 is a step of 60, with the sign turned
// because Qt counts a turn away from the user as positive. Returning true keeps the view from
// scrolling by itself as well.
bool OCDetailView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Wheel) {
        auto* w = static_cast<QWheelEvent*>(event);
        wheel(-w->angleDelta().y() / 120.0 * 60);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// The wheel over parts of the page without a filter, such as the tab strip when it has nothing to
// scroll.
void OCDetailView::wheelEvent(QWheelEvent* e) {
    wheel(-e->angleDelta().y() / 120.0 * 60);
}

void OCDetailView::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    place();
}

// Puts every part where the fold and the page's size say. It runs for resizes, scroll steps, a new
// header and a change of tab, and does nothing until there is a header.
void OCDetailView::place() {
    if (!_header || !_pages)
        return;
    const int w = width();
    _header->setFixedWidth(w);
    _header->setShrinkOffset(_fold);
    // Read back because the header may not take the offset as given; from here on the page reckons
    // with what the header really uses.
    _fold = _header->shrinkOffset();
    const int headerH = _header->height();
    _header->setGeometry(0, 0, w, headerH);
    _tabBar->setGeometry(0, headerH, w, oc_style::tabBarHeight);
    // While the page itself is hidden, isVisible() is false for the bar too, so the tab's index is
    // asked as well; otherwise the first layout would leave no room for it.
    const bool bar = _bottomBar->isVisible() || (_c && _c->currentTab() < kOcTabsWithBar);
    const int barTop = bar ? height() - _bottomBar->height() : height();
    // The tab views are as high as what stays below the folded header, so they scroll by themselves
    // once it has folded away.
    const int viewH = std::max(120, barTop - _header->minExtent() - oc_style::tabBarHeight);
    // The height does not depend on the fold, so folding moves the tab's page without resizing it.
    // With a bar top at 740, a folded header of 56 and a strip of 44 it is 640 at any fold; while
    // the header is open the lower end runs below the bar.
    _pages->setGeometry(0, headerH + oc_style::tabBarHeight, w, viewH);
    _bottomBar->setGeometry(0, barTop, w, _bottomBar->height());
    fitBottomBar();
    // The tab's page reaches under these parts, so they are raised over it, the header last of
    // all.
    _bottomBar->raise();
    _editButton->move(w - oc_style::editButton - oc_style::inset, barTop - oc_style::editButton - 16);
    _editButton->raise();
    _tabBar->raise();
    _header->raise();
}

// --- registration ---

namespace {

// The route is copied into the maker, since that may run after this call has returned. The tag
// comes from the same route, so the page's lookups find the controller made for it.
void bindOcDetail(const RouteInfo& route) {
    di().lazyPut<OCDetailLogic>([route] { return std::make_unique<OCDetailLogic>(route); },
                                OCDetailLogic::tagFor(route));
}

// Registers the page by being initialised when the program starts. Nothing reads it by name, but
// without it the route would have no page.
const PageRegistered kOcDetailRegistered = registerTaggedPage<OCDetailView, OCDetailLogic>(
    PageName::OCDetailView, BindingName::OCDetailBinding, &bindOcDetail);

} // namespace

} // namespace kavri

#include "moc_oc_detail_view.cpp"
