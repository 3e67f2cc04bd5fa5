// Every shared container and control on one page, in the light and the dark theme.
#include "gallery.h"
#include "support/local_service_fixture.h"
#include "uikit/list_fakes.h"
#include "uikit/theme_switch.h"

#include "kavri_app/component/appbar/app_bars.h"
#include "kavri_app/component/list/paged_list.h"
#include "kavri_app/component/timeline/timeline_tile.h"
#include "kavri_app/component/timer/countdowns.h"
#include "kavri_app/component/widgets/animated_controls.h"
#include "kavri_app/component/widgets/banners.h"
#include "kavri_app/component/widgets/placeholder_views.h"
#include "kavri_app/component/widgets/small_controls.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/theme/control_colors.h"

#include "kavri_app/component/widgets/star_rating.h"
#include <QApplication>

#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>

using namespace kavri;
using namespace kavri::testing;

namespace kavri::gallery::controls_page {

// Builds a captioned page of shared controls and captures it once per theme. For each theme
// everyControl registers list logics under tags made from the theme name, and buildGallery gives
// its list widgets the same tags. Once the page is shown, answer feeds each list its numbers,
// which GalleryCard and Tile draw as rows. After the capture the page is destroyed first and its
// logics are removed second, so the next theme starts from an empty set.
QWidget* section(const QString& title, QWidget* body, int height = -1) {
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(8, 8, 8, 8);
    column->setSpacing(4);
    auto* caption = new QLabel(title);
    QPalette pal = caption->palette();
    pal.setColor(QPalette::WindowText, controls::textSecondary());
    caption->setPalette(pal);
    column->addWidget(caption);
    // The height applies to the body alone, so the box is taller by its caption, spacing and
    // margins. The default of -1 leaves the body free to stretch.
    if (height > 0)
        body->setFixedHeight(height);
    column->addWidget(body, 1);
    return box;
}

// A post-sized card: avatar, name, text and three pictures.
class GalleryCard final : public BoundRow<int> {
public:
    // Binding stores the number and asks for a repaint. The drawing happens later, when the paint
    // event is delivered.
    void bind(const int& n, int) override {
        _n = n;
        update();
    }
    // The height cycles with the number so that the list has to cope with uneven rows: 0, 1 and 2
    // give 80, 90 and 100, and 3 starts again at 80.
    QSize sizeHint() const override { return QSize(200, 80 + 10 * (_n % 3)); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The fill stops 4 pixels above the bottom edge, which leaves a strip of the page colour
        // between neighbouring cards.
        p.fillRect(rect().adjusted(0, 0, 0, -4), controls::pageBackground());
        p.setBrush(controls::accent);
        p.setPen(Qt::NoPen);
        p.drawEllipse(QRectF(8, 8, 28, 28));
        p.setPen(controls::textPrimary());
        // Text starts at 44, right of the avatar that ends at 36. Taking 52 off the width leaves a
        // margin of 8 on the right.
        p.drawText(QRectF(44, 8, width() - 52, 16), QStringLiteral("创作者 %1").arg(_n));
        p.setPen(controls::textSecondary());
        p.drawText(QRectF(44, 26, width() - 52, 16), QStringLiteral("今天画了一张新的原创角色"));
        for (int i = 0; i < 3; ++i) {
            p.setBrush(controls::containerBackground());
            p.setPen(Qt::NoPen);
            // The pictures start at 46 and end 10 above the bottom, so they grow with the card: 24
            // high in a card of 80 and 44 in one of 100. A card of 56 or less would leave them no
            // height.
            p.drawRoundedRect(QRectF(44 + i * 44, 46, 40, height() - 56), 4, 4);
        }
    }

private:
    int _n = 0;
};

class Tile final : public BoundRow<int> {
public:
    void bind(const int& n, int) override {
        _n = n;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The remainder keeps the hue within the 0 to 359 that fromHsv accepts: 8 gives 376 and so
        // 16. Since 47 and 360 share no factor, hues repeat only after 360 numbers. The number
        // must not be negative, or the hue would be too.
        QColor c = QColor::fromHsv((_n * 47) % 360, 160, 170);
        p.setBrush(c);
        p.setPen(Qt::NoPen);
        p.drawRoundedRect(rect().adjusted(1, 1, -1, -1), 6, 6);
        p.setPen(Qt::white);
        p.drawText(rect(), Qt::AlignCenter, QString::number(_n));
    }

private:
    int _n = 0;
};

// Borrowed pointers to logics that were handed over to di(). They must not be used once the remove
// calls at the end of a theme's pass have run.
struct Lists {
    NumberListLogic* list;
    NumberListLogic* goods;
    NumberListLogic* fall;
    NumberListLogic* row;
};

// Plays the data source for one list. It starts a refresh, answers the newest pending request with
// count numbers, then waits until the first load is over.
void answer(NumberListLogic* logic, int count) {
    spawn(logic->refreshData());
    // Needs at least one pending request, since last() has no valid result on an empty list. That
    // is why the refresh is started on the line before.
    logic->pending.last()->answerWith(numbers(0, count, 3));
    // The answer is handled asynchronously, so the state is polled, with 2000 as the limit on the
    // wait.
    waitUntil([logic] { return !logic->pagingState().isFirstLoad; }, 2000);
}

// A text far longer than the two lines its view shows.
QString longPostText() {
    QString text;
    // Twelve copies of a 15-character sentence give 180 characters. buildGallery shows this text
    // and everyControl reports it to the sink, and sharing one function keeps the two identical.
    for (int i = 0; i < 12; ++i)
        text += QStringLiteral("今天分享一下新角色的设定草图，");
    return text;
}

// Builds the page for one theme and returns it without a parent, so the caller owns it. The
// colours are read while it is being built, so the theme has to be switched beforehand. The mode
// text becomes the prefix of the list tags and must equal the prefix the logics were registered
// under.
QWidget* buildGallery(const QString& mode) {
    auto* page = new QWidget;
    page->setAutoFillBackground(true);
    QPalette pal = page->palette();
    pal.setColor(QPalette::Window, controls::containerBackground());
    page->setPalette(pal);
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);

    auto* lists = new QWidget;
    auto* listsRow = new QHBoxLayout(lists);
    listsRow->setContentsMargins(0, 0, 0, 0);
    const QString t = mode;
    // The tag is the theme name plus "list", the very text used for the registration in
    // everyControl. The other two lists follow the same pattern with "goods" and "fall", so a
    // rename has to be made in both places.
    listsRow->addWidget(section(QStringLiteral("buildRefreshList（计数头）"),
                                buildRefreshList<int, NumberListLogic>(
                                    rowsOf<GalleryCard>(), {.tag = t + QStringLiteral("list"),
                                                            .rowCountName = QStringLiteral("动态")})));
    listsRow->addWidget(section(
        QStringLiteral("buildRefreshGridGoods"),
        buildRefreshGridGoods<int, NumberListLogic>(rowsOf<Tile>(), {.tag = t + QStringLiteral("goods")})));
    RowSpec<int> tiles = rowsOf<Tile>();
    // Gives the waterfall each tile's height from its width alone. At a width of 300 an odd number
    // gives 400 and an even one about 231, so the columns fill unevenly and the placement can be
    // seen.
    tiles.knownExtent = [](const int& n, int, double w) { return w / (n % 2 ? 0.75 : 1.3); };
    listsRow->addWidget(section(
        QStringLiteral("buildRefreshWaterfall"),
        buildRefreshWaterfall<int, NumberListLogic>(
            tiles, {.tag = t + QStringLiteral("fall"), .crossAxisSpacing = 6, .mainAxisSpacing = 6})));
    // The lists and the placeholder row below each span the three grid columns that bars, mid and
    // right share in the third row.
    grid->addWidget(lists, 0, 0, 1, 3);
    lists->setFixedHeight(420);

    auto* places = new QWidget;
    auto* placesRow = new QHBoxLayout(places);
    placesRow->addWidget(section(QStringLiteral("EmptyView"), new EmptyView({.top = 10})));
    placesRow->addWidget(section(QStringLiteral("LoadingView"), new LoadingView));
    placesRow->addWidget(section(QStringLiteral("BlackEmptyView"), new BlackEmptyView));
    placesRow->addWidget(section(QStringLiteral("topic"), topicCreateRow(QStringLiteral("原创角色"), {})));
    grid->addWidget(places, 1, 0, 1, 3);
    // With 420 for the lists and 230 here, a page of 1180 leaves 530 for the three columns, as the
    // grid has no margins or spacing.
    places->setFixedHeight(230);

    // Bars and indicators.
    auto* bars = new QWidget;
    auto* barsColumn = new QVBoxLayout(bars);
    barsColumn->addWidget(section(QStringLiteral("ExAppBar"), new ExAppBar(QStringLiteral("我的订单"))));
    auto* picture = new QLabel(QStringLiteral("头图"));
    picture->setAlignment(Qt::AlignCenter);
    picture->setAutoFillBackground(true);
    QPalette pp = picture->palette();
    // This QColor constructor ignores the top byte and makes an opaque colour. A translucent one
    // would need QColor::fromRgba.
    pp.setColor(QPalette::Window, QColor(QRgb(0xFFFE9E9F)));
    pp.setColor(QPalette::WindowText, QColor(QRgb(0xFF0F1826))); // a picture's stand-in, light in both themes
    picture->setPalette(pp);
    picture->setMinimumHeight(120);
    SliverAppBar* expanded =
        exSliverAppBar([] { return new QLabel(QStringLiteral("作品详情")); }, std::nullopt, picture);
    // The height of 120 equals the picture's minimum height, so the bar has room for all of it.
    // The second bar gets 56 and no picture, which shows the collapsed form.
    barsColumn->addWidget(section(QStringLiteral("ExSliverAppBar 展开"), expanded, 120));
    SliverAppBar* collapsed =
        exSliverAppBar([] { return new QLabel(QStringLiteral("作品详情")); }, controls::pageBackground());
    barsColumn->addWidget(section(QStringLiteral("ExSliverAppBar 收起"), collapsed, 56));
    // The indicators are painters and not widgets, so this small widget gives them something to
    // draw on.
    class Indicators final : public QWidget {
    protected:
        void paintEvent(QPaintEvent*) override {
            QPainter p(this);
            p.setPen(controls::textPrimary());
            const QStringList tabs{QStringLiteral("推荐"), QStringLiteral("关注"), QStringLiteral("热门")};
            for (int i = 0; i < 3; ++i)
                p.drawText(QRectF(i * 60, 0, 60, 30), Qt::AlignCenter, tabs[i]);
            // Each label has a cell 60 wide. This indicator is placed on the first cell and the
            // next one, offset by 60, on the second, while the third stays plain for comparison.
            CustomIndicator{16, 4, 5, controls::accent}.paint(p, QPointF(0, 0), QSizeF(60, 34));
            ContainerTabIndicator{50, 30, Qt::transparent, {8, 8, 8, 8}, 2, controls::accentRed}.paint(
                p, QPointF(60, 0), QSizeF(60, 30));
            // Brush and pen are set again here, so the arc does not depend on what the indicators
            // left in the painter. It starts at 200, clear of the labels that end at 180.
            p.setBrush(controls::sheetBackground());
            p.setPen(Qt::NoPen);
            p.drawPath(ArcTopBorder{300}.outerPath(QRectF(200, 20, 200, 30)));
        }
    };
    barsColumn->addWidget(section(QStringLiteral("CustomIndicator · ContainerTabIndicator · ArcTopBorder"),
                                  new Indicators, 56));
    barsColumn->addStretch();
    grid->addWidget(bars, 2, 0);

    // Timers, timeline, animated and text controls.
    auto* mid = new QWidget;
    auto* midColumn = new QVBoxLayout(mid);
    auto* timers = new QWidget;
    auto* timersRow = new QHBoxLayout(timers);
    // Counting from the current time keeps the end in the future on every run. The offset is
    // 172800 + 10800 = 183600 seconds, and as the text drops the milliseconds, slightly less than
    // that remains.
    const QString end = QDateTime::currentDateTime()
                            .addSecs(2 * 86400 + 3 * 3600)
                            .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    auto* tc = new TimerCount([] {}, end, 72, {.type = QStringLiteral("day_m")});
    timersRow->addWidget(new QLabel(QStringLiteral("还剩 ")));
    timersRow->addWidget(tc);
    auto* down = new TimerCountDown(90061000, {}, controls::textPrimary());
    timersRow->addWidget(down);
    // The formatter ignores its arguments and returns a fixed label, so the text in the picture
    // does not depend on the moment of capture.
    timersRow->addWidget(new CircularCountDownTimer(
        {.timeFormatterFunction = [](const auto&, qint64) { return QStringLiteral("连击"); }}));
    midColumn->addWidget(
        section(QStringLiteral("TimerCount · TimerCountDown · CircularCountDownTimer"), timers));
    auto* line = new QWidget;
    auto* lineColumn = new QVBoxLayout(line);
    // Without spacing the tiles touch, leaving no gap in the line that runs through them.
    lineColumn->setSpacing(0);
    for (int i = 0; i < 3; ++i) {
        auto* content = new QLabel(QStringLiteral("里程碑 %1").arg(i + 1));
        content->setFixedHeight(36);
        // isLast compares with 2 because the loop makes three tiles. Both numbers have to change
        // together.
        lineColumn->addWidget(new TimelineTile(content, {.isFirst = i == 0, .isLast = i == 2}));
    }
    midColumn->addWidget(section(QStringLiteral("TimelineTile"), line));
    auto* lane = new TicketAnimation;
    lane->addGift({QString(), 1});
    midColumn->addWidget(section(QStringLiteral("TicketAnimation"), lane, 56));
    midColumn->addWidget(
        section(QStringLiteral("CustomMarqueeText"),
                new CustomMarqueeText(QStringLiteral("本周活动：原创角色大赛开始报名，欢迎参加！"),
                                      TextStyle{13, {}, {}, controls::textPrimary()})));
    const QString longText = longPostText();
    midColumn->addWidget(
        section(QStringLiteral("CustomTextMaxLines"),
                new CustomTextMaxLines(longText, TextStyle{13, {}, {}, controls::textPrimary()}, 2,
                                       QStringLiteral("查看全文"))));
    midColumn->addWidget(section(QStringLiteral("RoundedLinearProgressIndicator"),
                                 new RoundedLinearProgressIndicator(
                                     {.value = 0.62,
                                      .height = 8,
                                      .trackColor = controls::containerBackground(),
                                      .gradient = {QColor(QRgb(0xFFB34164)), QColor(QRgb(0xFFFF9FDF))}})));
    midColumn->addWidget(
        section(QStringLiteral("SearchWidget"),
                new SearchWidget([](const QString&) {}, {.keyword = QStringLiteral("猫娘")})));
    midColumn->addStretch();
    grid->addWidget(mid, 2, 1);

    // Banners and small controls.
    auto* right = new QWidget;
    auto* rightColumn = new QVBoxLayout(right);
    AdwordsInfo ad;
    ad.Tag = QStringLiteral("公告");
    ad.Title = QStringLiteral("五一创作活动开始啦");
    // The same entry is passed twice, which gives the widget more than one item to show.
    auto* ads = new HomeAdvertisementWidget({ad, ad});
    rightColumn->addWidget(section(QStringLiteral("HomeAdvertisementWidget"), ads));
    HomeIllustrationModel art;
    rightColumn->addWidget(section(QStringLiteral("RecommendSwiper"), new RecommendSwiper({art, art, art})));
    rightColumn->addWidget(
        section(QStringLiteral("CostomTextRadio"),
                new CostomTextRadio({{QStringLiteral("全部"), QStringLiteral("all")},
                                     {QStringLiteral("点赞过的"), QStringLiteral("like")},
                                     {QStringLiteral("评论过的"), QStringLiteral("review")}},
                                    QStringLiteral("like"), [](const QString&) {})));
    auto* marks = new QWidget;
    auto* marksRow = new QHBoxLayout(marks);
    marksRow->addWidget(new CustomizeSelectionIcon(true));
    marksRow->addWidget(new CustomizeSelectionIcon(false));
    marksRow->addWidget(new CustomizeDoneSelectionIcon(true));
    marksRow->addWidget(new CustomizeDoneSelectionIcon(false));
    marksRow->addWidget(new CustomizeThemeRadio(true));
    marksRow->addWidget(new CustomizeThemeRadio(false));
    marksRow->addWidget(new CustomSwitchIcon(true));
    marksRow->addWidget(new CustomSwitchIcon(false));
    for (const char* type : {"mp3", "mp4", "gif", "psd", "sai", "jpg"})
        marksRow->addWidget(new FileTypeWidget(QString::fromLatin1(type)));
    marksRow->addStretch();
    rightColumn->addWidget(section(QStringLiteral("选择标记 · 开关 · FileTypeWidget"), marks));
    auto* stars = new QWidget;
    auto* starsRow = new QHBoxLayout(stars);
    // The scores go in as text, and the word null stands among them to show what the stars do with
    // something that is not a number. The editable stars below take a real number instead.
    for (const char* score : {"3.5", "4.8", "null"}) {
        auto* shown = new StarRating(12, 2);
        shown->setScoreText(QString::fromLatin1(score));
        starsRow->addWidget(shown);
    }
    auto* editable = new StarRating(22, 6);
    editable->setEditable(true);
    editable->setScore(4.5);
    starsRow->addWidget(editable);
    starsRow->addStretch();
    rightColumn->addWidget(section(QStringLiteral("StarRating（3.5 · 4.8 · null · 可编辑）"), stars));
    rightColumn->addWidget(
        section(QStringLiteral("TitleWidget"), titleWidget(QStringLiteral("发电计划"), 16)));
    rightColumn->addWidget(
        section(QStringLiteral("WarnWidget"), new WarnWidget(QColor(QRgb(0xFFFFD100)), Qt::black,
                                                             QStringLiteral("一级封禁中"), Qt::black)));
    // Added without a section, so it sits directly below the first warning and shares its caption.
    rightColumn->addWidget(
        new WarnWidget(QColor(QRgb(0xFFED1B24)), Qt::white, QStringLiteral("三级封禁中"), Qt::white));
    auto* sheet = new CreatorDonationTermBottomSheet([](const QString&) {}, [] {});
    rightColumn->addWidget(section(QStringLiteral("CreatorDonationTermBottomSheet"), sheet));
    rightColumn->addStretch();
    grid->addWidget(right, 2, 2);
    return page;
}

void everyControl(Sink& sink) {
    // Tells the sink in advance that this text may appear cut, because CustomTextMaxLines shows
    // only two lines of it.
    sink.mayCut(longPostText());
    for (const auto& [mode, name] : kThemes) {
        switchTheme(mode);
        const QString tag = QString::fromLatin1(name);
        Lists lists;
        // The logics are registered before buildGallery runs, because the widgets it makes name
        // them by tag. Putting the theme name in the tag keeps the themes apart.
        for (const char* which : {"list", "goods", "fall"})
            di().put(std::make_unique<NumberListLogic>(), tag + QString::fromLatin1(which));
        lists.list = di().find<NumberListLogic>(tag + QStringLiteral("list"));
        lists.goods = di().find<NumberListLogic>(tag + QStringLiteral("goods"));
        lists.fall = di().find<NumberListLogic>(tag + QStringLiteral("fall"));
        std::unique_ptr<QWidget> page(buildGallery(tag));
        page->resize(1280, 1180);
        page->show();
        // The lists are answered only after the page is shown, with 20 numbers each.
        answer(lists.list, 20);
        answer(lists.goods, 20);
        answer(lists.fall, 20);
        // The lists' rows are built and laid out.
        QCoreApplication::sendPostedEvents();
        sink.page(*page, tag, mode);
        // The page goes before the logics, so no list widget is left pointing at a logic that has
        // been removed.
        page.reset();
        for (const char* which : {"list", "goods", "fall"})
            di().remove<NumberListLogic>(tag + QString::fromLatin1(which));
    }
    switchTheme(ThemeMode::light);
}

// The list of long texts stays empty here because mayCut reports the one such text while the
// gallery runs.
KAVRI_GALLERY({"controls", &everyControl, {}});

} // namespace kavri::gallery::controls_page
