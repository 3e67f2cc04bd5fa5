/*
 * Runs a looping strip of slides and builds two banners on it: a vertical ticker of announcements
 * and a horizontal swiper of ranked artworks. Each banner makes its slides as plain widgets and
 * hands them to a Carousel, which becomes their parent. There a timer tick calls advance, slideBy
 * starts a timed move, and each frame turns the elapsed time into a progress that place converts
 * to geometry. _current keeps the old slide until the move lands, so a position on screen follows
 * from _current and the progress together.
 */
#include "kavri_app/component/widgets/banners.h"

#include "kavri_app/component/util/asset_icon.h"
#include "kavri_app/component/util/image/image_helper.h"
#include "kavri_app/component/util/label.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/card_kit.h"
#include "kavri_app/component/widgets/tap_area.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/platform/clock.h"
#include "kavri_app/theme/control_colors.h"
#include "kavri_app/utils/other_utils.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace kavri {

namespace {

// A banner's tap area stays out of the focus chain.
class Tappable final : public TapArea {
public:
    explicit Tappable(std::function<void()> onTap) : TapArea(std::move(onTap)) {
        setFocusPolicy(Qt::NoFocus);
    }
};

// Draws a rounded fill in its own paint event and lets the base label put the text on top. The
// contents margins make the label larger than its text, which leaves the fill visible around it.
class TagLabel final : public Label {
public:
    explicit TagLabel(const QString& t) : Label(t) {
        QFont f = font();
        f.setPixelSize(11);
        setFont(f);
        QPalette pal = palette();
        pal.setColor(QPalette::WindowText, Qt::white);
        setPalette(pal);
        setContentsMargins(5, 1, 5, 1);
    }

protected:
    void paintEvent(QPaintEvent* e) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(controls::announcementTag);
        p.drawRoundedRect(rect(), 3, 3);
        // Qt allows one active painter on a widget at a time, so this one is closed before the
        // base label paints.
        p.end();
        // The label's own paint: its emoji drawn as every text of the program draws them.
        Label::paintEvent(e);
    }
};

} // namespace

Carousel::Carousel(Qt::Orientation orientation, QList<QWidget*> slides, QWidget* parent)
    : QWidget(parent), _orientation(orientation), _slides(std::move(slides)) {
    setAttribute(Qt::WA_Hover);
    for (QWidget* s : std::as_const(_slides))
        s->setParent(this);
    // With fewer than two slides there is nothing to turn to, so no timer is started.
    if (_slides.size() > 1)
        _interval = scheduler().periodic(kIntervalMs, this, [this] {
            // Hovering skips ticks but leaves the timer running, so the first turn after the
            // pointer leaves can come at any point within one interval. A move already under way
            // is not held back.
            if (!_paused)
                advance();
        });
}

// Both periodic callbacks use this object, so whichever is still running is cancelled before the
// members go.
Carousel::~Carousel() {
    if (_interval)
        scheduler().cancel(_interval);
    if (_frames)
        scheduler().cancel(_frames);
}

void Carousel::advance() {
    slideBy(1);
}

void Carousel::slideTo(int index) {
    const int n = int(_slides.size());
    if (n < 2 || index < 0 || index >= n || index == _current)
        return;
    // Takes the shorter way round the loop. At rest on slide 0 of five, index 4 gives 4, which is
    // above 5 / 2 = 2 and becomes -1, one step back. An exact half goes forward: with four slides,
    // 2 stays 2.
    int steps = (index - _current + n) % n;
    if (steps > n / 2)
        steps -= n;
    slideBy(steps);
}

void Carousel::slideBy(int steps) {
    if (_slides.size() < 2)
        return;
    if (_frames) { // a running slide lands first
        scheduler().cancel(_frames);
        _frames = 0;
        // In C++ a remainder keeps the sign of its left operand, so n is added and the remainder
        // taken again. One step back from slide 0 of five gives -1, then 4.
        _current = ((_current + _steps) % int(_slides.size()) + int(_slides.size())) % int(_slides.size());
    }
    _steps = steps;
    _transitionStart = clock().nowMs();
    _frames = scheduler().periodic(kAnimationFrameMs, this, [this] {
        // Progress comes from the clock and not from a count of frames, so late or dropped frames
        // do not lengthen the move.
        const double t = double(clock().nowMs() - _transitionStart) / _transitionMs;
        if (t >= 1) {
            scheduler().cancel(_frames);
            _frames = 0;
            _transitionStart = -1;
            const int n = int(_slides.size());
            // _current takes the steps just as the progress returns to zero; one without the other
            // would make the strip jump. The signal goes out last, with _frames already cleared,
            // so a receiver that starts another move does not land this one a second time.
            _current = ((_current + _steps) % n + n) % n;
            place(0);
            Q_EMIT currentChanged(_current);
            return;
        }
        // The cosine eases both ends: for one step, a quarter of the time covers about 0.15 of the
        // way, and half the time covers 0.5.
        place(_steps * (0.5 - 0.5 * std::cos(t * M_PI)));
    });
}

void Carousel::place(double progress) {
    const int n = int(_slides.size());
    const int length = _orientation == Qt::Vertical ? height() : width();
    const int cross = _orientation == Qt::Vertical ? width() : height();
    // A slide takes _fraction of the strip and the current one is centred, so neighbours can show
    // at the edges. For the ticker, a height of 30 at 0.8 gives slides of 24 and a lead of 3; the
    // next slide starts at 27 and shows 3 pixels.
    const double slide = length * _fraction;
    const double lead = (length - slide) / 2;
    for (int i = 0; i < n; ++i) {
        // Offset of slide i from the current one, looping.
        int d = (i - _current + n) % n;
        if (d > n / 2 + (n % 2))
            d -= n;
        const double pos = lead + (d - progress) * slide;
        QRect r = _orientation == Qt::Vertical
                      ? QRect(0, int(std::lround(pos)), cross, int(std::lround(slide)))
                      : QRect(int(std::lround(pos)), 0, int(std::lround(slide)), cross);
        _slides[i]->setGeometry(r);
        _slides[i]->setVisible(r.intersects(rect()));
    }
}

void Carousel::resizeEvent(QResizeEvent*) {
    // The constructor places nothing, so the slides get their first geometry here.
    place(0);
}

void Carousel::enterEvent(QEnterEvent*) {
    _paused = true;
}

void Carousel::leaveEvent(QEvent*) {
    _paused = false;
}

std::pair<QString, QString> HomeAdvertisementWidget::linkOf(const AdwordsInfo& info) {
    // A missing title leaves just the suffix, and a missing address becomes an empty string.
    return {info.Url.value_or(QString()), info.Title.value_or(QString()) + QStringLiteral("(动态公告)")};
}

HomeAdvertisementWidget::HomeAdvertisementWidget(QList<AdwordsInfo> adwords, QWidget* parent)
    : QWidget(parent) {
    QList<QWidget*> slides;
    for (const AdwordsInfo& info : std::as_const(adwords)) {
        // The row keeps its own copy of the entry, because the list ends with the constructor
        // while taps come later.
        auto* row = new Tappable([info] {
            const auto [url, title] = linkOf(info);
            OtherUtils::jumpAdvertisement(url, title);
        });
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(5);
        line->addWidget(new TagLabel(info.Tag.value_or(QString())));
        auto* title = textLabel(info.Title.value_or(QString()), 12, Qt::white, false);
        // Ignoring the width hint keeps a long title from widening the row; the stretch gives it
        // whatever space the tag leaves.
        title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        line->addWidget(title, 1);
        slides << row;
    }
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(16, 0, 16, 10);
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("announcementBox"));
    auto* inner = new QHBoxLayout(box);
    inner->setContentsMargins(10, 0, 10, 0);
    _carousel = new Carousel(Qt::Vertical, slides);
    _carousel->setViewportFraction(0.8);
    _carousel->setFixedHeight(30);
    inner->addWidget(_carousel);
    outer->addWidget(box);
    // The rounded translucent box behind the ticker.
    class Box final : public QObject {
    public:
        using QObject::QObject;
        // The filter sees the paint event before the widget does and returns false, so normal
        // handling goes on and the child widgets are drawn over this fill.
        bool eventFilter(QObject* o, QEvent* e) override {
            if (e->type() == QEvent::Paint) {
                auto* w = static_cast<QWidget*>(o);
                QPainter p(w);
                p.setRenderHint(QPainter::Antialiasing);
                p.setPen(Qt::NoPen);
                p.setBrush(controls::announcementBox);
                p.drawRoundedRect(w->rect(), 8, 8);
            }
            return false;
        }
    };
    box->installEventFilter(new Box(box));
}

// Index 0 and 1 have their own images; every other index gets the third one.
QString RecommendSwiper::badgeOf(int index) {
    if (index == 0)
        return QStringLiteral("assets/images/icon_oc_rank_first.png");
    if (index == 1)
        return QStringLiteral("assets/images/icon_oc_rank_second.png");
    return QStringLiteral("assets/images/icon_oc_rank_third.png");
}

RecommendSwiper::RecommendSwiper(QList<HomeIllustrationModel> artworks, QWidget* parent) : QWidget(parent) {
    QList<QWidget*> slides;
    for (int i = 0; i < artworks.size(); ++i) {
        auto* slide = new QWidget;
        // An artwork without a cover shows the loader's placeholder for an empty address; the
        // server gives a cover below the image host, as for the cards.
        const QString cover = artworks[i].coverUrl.value_or(QString());
        QWidget* image = ImageHelper::loadImage(cover.isEmpty() ? cover : cards::pictureAddress(cover),
                                                {.targetWidth = 512});
        image->setParent(slide);
        auto* badge = new AssetIcon(badgeOf(i), QSize(38, 46), std::nullopt, slide);
        badge->move(8, 0);
        badge->setObjectName(QStringLiteral("rankBadge"));
        slides << slide;
        // The picture fills the slide; the badge stays above it.
        class Fill final : public QObject {
        public:
            Fill(QWidget* image, QWidget* badge, QObject* parent)
                : QObject(parent), _image(image), _badge(badge) {}
            // The slide has no layout, so the picture is sized from the slide's resize events,
            // which come when the carousel sets its geometry.
            bool eventFilter(QObject* o, QEvent* e) override {
                if (e->type() == QEvent::Resize) {
                    _image->setGeometry(static_cast<QWidget*>(o)->rect());
                    _badge->raise();
                }
                return false;
            }

        private:
            QWidget* _image;
            QWidget* _badge;
        };
        slide->installEventFilter(new Fill(image, badge, slide));
    }
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    _carousel = new Carousel(Qt::Horizontal, slides);
    _carousel->setFixedHeight(203);
    column->addWidget(_carousel);
    auto* bar = new QWidget;
    // A plain child widget does not fill itself from its palette by default; without this the
    // colour set below would not show.
    bar->setAutoFillBackground(true);
    QPalette pal = bar->palette();
    pal.setColor(QPalette::Window, controls::pageBackground());
    bar->setPalette(pal);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(8, 6, 10, 10);
    row->addWidget(textLabel(QStringLiteral("今日榜单"), 14, controls::textPrimary(), true));
    row->addStretch();
    auto* more = new Tappable([] { navigation().toNamed(QStringLiteral("/portfolio/rank")); });
    auto* moreRow = new QHBoxLayout(more);
    moreRow->setContentsMargins(0, 0, 0, 0);
    moreRow->addWidget(textLabel(QStringLiteral("查看更多>"), 11, controls::textSecondary(), false));
    more->setObjectName(QStringLiteral("rankMore"));
    row->addWidget(more);
    column->addWidget(bar);
}

// A mask also cuts the child widgets, so the pictures and the bar get the rounded corners too. It
// is fixed in pixels, so it is built again for each new size.
void RecommendSwiper::resizeEvent(QResizeEvent*) {
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), 6, 6);
    setMask(QRegion(clip.toFillPolygon().toPolygon()));
}

} // namespace kavri

#include "moc_banners.cpp"
