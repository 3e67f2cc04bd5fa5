#pragma once
// The frame of a painted list card: it keeps its record, lays the record out once per width
// into drawing steps and tap regions, replays them on paint and answers taps by region. A card
// may hold one horizontal strip of tiles that scrolls on its own (wheel sideways or a drag) and
// one like control, the only child widget. Rebinding to another record resets all of it, so a
// list can recycle the card.
#include "kavri_app/component/list/paged_list.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/card_kit.h"
#include "kavri_app/component/widgets/card_paint.h"
#include "kavri_app/framework/ui/app_scroll_behavior.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <memory>
#include <optional>
#include <vector>

namespace kavri::cards {

// A strip of tiles: its steps and regions are in strip coordinates (x from the strip's left).
struct TileStrip {
    QRectF box; // where the strip sits on the card
    double contentWidth = 0;
    std::vector<Step> steps;
    std::vector<Region> regions;
};

// Small marks the shared steps have no glyph for, drawn in code.
enum class CardMark {
    official,
    vipMedal,
    selected,
    unselected,
    activityCorner, // "活动" in the top left corner, only its lower right corner curved
    whiteRing,      // the 2 px white border of a round badge
    thumbUp
};
void paintCardMark(QPainter& p, const QRectF& box, CardMark mark);

struct CardLayout {
    int width = -1;
    int height = 0;
    std::vector<Step> steps;
    std::vector<Region> regions;
    std::optional<TileStrip> strip;
    std::vector<std::pair<CardMark, QRectF>> marks; // over the steps
    std::vector<Step> over;                         // over the marks and the strip (covers)
    QRect like;                                     // where the like control sits; invalid: hidden
    std::function<void()> tap;                      // a tap outside every region; empty: nothing
    QColor background;                              // invalid: the card background
    qreal radius = 0;                               // of the background
};

// Appending steps, shared by the cards' layouts.
struct StepWriter {
    std::vector<Step>& steps;
    CardPictures* pictures;
    Step& text(const QRectF& box, const QString& value, TextRole role, Ink ink,
               int align = Qt::AlignLeft | Qt::AlignVCenter);
    // A text in its own font (the Part's size and weight).
    Step& text(const QRectF& box, const QString& value, const QFont& font, const QColor& colour,
               int align = Qt::AlignLeft | Qt::AlignVCenter);
    Step& picture(const QRectF& box, const QString& url, qreal radius, std::optional<int> decodeWidth = {});
    Step& fill(const QRectF& box, const QColor& colour, qreal radius);
    // A pill with border and/or fill and centred text.
    Step& pill(const QRectF& box, const QString& label, const QFont& font, const QColor& fg, const QColor& bg,
               const QColor& border, qreal radius);
};

// Painting and tapping of a laid-out card.
void paintCardLayout(QPainter& p, const QRect& rect, const CardLayout& l, double stripOffset,
                     const CardPictures& pictures);
// Runs the region under `at` (the strip's with the offset), else the card's own tap. False when
// neither is there: the tap is the list's to answer.
bool tapCardLayout(const CardLayout& l, QPointF at, double stripOffset);
// The strip offset after scrolling by `delta`, kept inside the strip's content.
double clampStripOffset(const CardLayout& l, double offset);

template <class T> class PaintedRow : public BoundRow<T> {
public:
    explicit PaintedRow(QWidget* parent = nullptr) : BoundRow<T>(parent), _pictures(new CardPictures(this)) {
        this->setAttribute(Qt::WA_OpaquePaintEvent);
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        this->setSizePolicy(policy);
    }

    void bind(const T& record, int = 0) override {
        _record = record;
        _pictures->reset();
        _layout.reset();
        _stripOffset = 0;
        rebound();
        this->updateGeometry();
        if (this->width() > 0)
            placeChildren();
        this->update();
    }
    const T& record() const { return _record; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return layoutFor(width).height; }
    QSize sizeHint() const override {
        const int w = this->width() > 0 ? this->width() : defaultWidth();
        return {w, layoutFor(w).height};
    }

    std::optional<QRect> regionRect(const QString& name) const {
        const CardLayout& l = current();
        for (const Region& r : l.regions)
            if (r.name == name)
                return r.box.toAlignedRect();
        if (l.strip)
            for (const Region& r : l.strip->regions)
                if (r.name == name)
                    return r.box.translated(l.strip->box.left() - _stripOffset, l.strip->box.top())
                        .toAlignedRect();
        return std::nullopt;
    }
    // What the card shows at its present width: tests read texts and colours here.
    const CardLayout& laidOut() const { return current(); }
    QStringList shownTexts() const {
        QStringList out;
        const CardLayout& l = current();
        for (const auto* steps : {&l.steps, &l.over})
            for (const Step& s : *steps)
                if ((s.kind == Step::text || s.kind == Step::outline || s.kind == Step::button ||
                     s.kind == Step::count || s.kind == Step::colourLabel) &&
                    !s.value.isEmpty())
                    out << s.value;
        if (l.strip)
            for (const Step& s : l.strip->steps)
                if (s.kind != Step::picture && !s.value.isEmpty())
                    out << s.value;
        return out;
    }
    bool hasStrip() const { return current().strip.has_value(); }
    QRectF stripBox() const { return current().strip ? current().strip->box : QRectF(); }
    double stripOffset() const { return _stripOffset; }
    void scrollStrip(double delta) {
        _stripOffset = clampStripOffset(current(), _stripOffset + delta);
        this->update();
    }
    bool tapAt(QPoint at) { return tapCardLayout(current(), at, _stripOffset); }
    int pendingPictures() const { return _pictures->pending(); }
    LikeControl* likeControl() const { return _like; }

protected:
    // Lays the record out at `width` into `l`.
    virtual void layOut(CardLayout& l, int width) const = 0;
    // After a bind: set the like control's state and handler.
    virtual void rebound() {}
    virtual int defaultWidth() const { return 375; }
    // Picture loads started by layOut report here.
    CardPictures* pictures() const { return _pictures; }
    void relayout() {
        _layout.reset();
        this->updateGeometry();
        placeChildren();
        this->update();
    }
    void ensureLike() {
        if (!_like) {
            _like = new LikeControl(this);
            _like->hide();
        }
    }

    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        paintCardLayout(p, this->rect(), current(), _stripOffset, *_pictures);
    }
    void resizeEvent(QResizeEvent*) override { placeChildren(); }
    // Only a press on the strip is the card's own (it may drag the strip); every other press
    // goes on to the list as well, which scrolls on a drag. The release still comes here first:
    // a region or the card's tap takes it, else the list hears it as a tap on its row.
    void mousePressEvent(QMouseEvent* event) override {
        _pressAt = event->position();
        _pressOffset = _stripOffset;
        _dragging = false;
        const CardLayout& l = current();
        if (l.strip && l.strip->box.contains(_pressAt))
            event->accept();
        else
            event->ignore();
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        const CardLayout& l = current();
        if (!l.strip || !(event->buttons() & Qt::LeftButton) || !l.strip->box.contains(_pressAt)) {
            event->ignore();
            return;
        }
        const double dx = event->position().x() - _pressAt.x();
        if (!_dragging && std::abs(dx) > 6)
            _dragging = true;
        if (_dragging) {
            _stripOffset = clampStripOffset(l, _pressOffset - dx);
            this->update();
        }
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        const bool dragged = _dragging;
        _dragging = false;
        const bool still =
            (event->position() - _pressAt).manhattanLength() < AppScrollBehavior::kDragThreshold;
        if (event->button() == Qt::LeftButton && !dragged && still && tapAt(event->position().toPoint())) {
            event->accept();
            return;
        }
        event->ignore();
    }
    void wheelEvent(QWheelEvent* event) override {
        const CardLayout& l = current();
        const QPoint d = event->angleDelta();
        // Sideways wheels (or shift with an upright wheel) move the strip; the list keeps the rest.
        const int sideways = d.x() != 0 ? d.x() : ((event->modifiers() & Qt::ShiftModifier) ? d.y() : 0);
        if (l.strip && sideways != 0 && l.strip->box.contains(event->position())) {
            scrollStrip(-sideways / 2.0);
            event->accept();
            return;
        }
        event->ignore();
    }

private:
    const CardLayout& current() const {
        return layoutFor(this->width() > 0 ? this->width() : defaultWidth());
    }
    const CardLayout& layoutFor(int width) const {
        if (_layout && _layout->width == width)
            return *_layout;
        auto l = std::make_unique<CardLayout>();
        l->width = width;
        layOut(*l, std::max(60, width));
        _layout = std::move(l);
        return *_layout;
    }
    void placeChildren() {
        if (!_like || this->width() <= 0)
            return;
        const CardLayout& l = current();
        _like->setVisible(l.like.isValid());
        if (l.like.isValid())
            _like->setGeometry(l.like);
    }

    T _record;
    CardPictures* _pictures;
    LikeControl* _like = nullptr;
    mutable std::unique_ptr<CardLayout> _layout;
    double _stripOffset = 0;
    QPointF _pressAt;
    double _pressOffset = 0;
    bool _dragging = false;
};

} // namespace kavri::cards
