// The animated, text and small controls, and the bars and indicators, driven on the test clock.
#include "kavri_app/component/appbar/app_bars.h"
#include "kavri_app/component/widgets/animated_controls.h"
#include "kavri_app/component/widgets/banners.h"
#include "kavri_app/component/widgets/form_widgets.h"
#include "kavri_app/component/widgets/small_controls.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/platform/clock.h"
#include "kavri_app/platform/scheduler.h"
#include "kavri_app/theme/control_colors.h"

#include <QCoreApplication>
#include <QEnterEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <gtest/gtest.h>

using namespace kavri;

namespace {

// Puts a hand-driven clock and scheduler into the container that the controls draw their time
// from. The container owns both objects, and the raw pointers here only steer them, so they must
// not be used once TearDown has removed the entries. Controls are locals of the test bodies and
// are therefore destroyed before TearDown, while the scheduler they may still hold timers with is
// there.
class TestTime : public ::testing::Test {
protected:
    void SetUp() override {
        clock = new ManualClock(1'000'000);
        di().put(std::unique_ptr<Clock>(clock));
        sched = new ManualScheduler;
        di().put(std::unique_ptr<Scheduler>(sched));
    }
    void TearDown() override {
        di().remove<Scheduler>();
        di().remove<Clock>();
    }
    // Moves time in steps of 10 ms instead of one jump, the clock before the scheduler, so a
    // callback run in a step reads the time at that step's end. A length that is no multiple of
    // ten is rounded up: 1505 moves 1510 ms. Zero or less moves nothing.
    void pass(qint64 ms) {
        for (qint64 done = 0; done < ms; done += 10) {
            clock->advance(10);
            sched->advance(10);
        }
    }
    ManualClock* clock = nullptr;
    ManualScheduler* sched = nullptr;
};

} // namespace

// The times below add up from the first gift: 1900 ms is still opaque, 2250 ms is half faded and
// 2500 ms shows the next gift. That fits a fade over the last 500 ms, since (2250 - 2000) / 500 is
// 0.5.
TEST_F(TestTime, TicketLanePlaysGiftsInOrderTwoAndAHalfSecondsEach) {
    TicketAnimation lane;
    lane.addGift({QStringLiteral("a"), 1});
    lane.addGift({QStringLiteral("b"), 1});
    lane.addGift({QStringLiteral("c"), 1});
    // The first gift starts within addGift itself, before time moves; the other two wait in the
    // queue.
    ASSERT_TRUE(lane.current());
    EXPECT_EQ(lane.current()->imageUrl, QStringLiteral("a"));
    pass(1500 + 400);
    EXPECT_DOUBLE_EQ(lane.opacity(), 1.0); // the first half of the exit keeps it opaque
    pass(350);
    EXPECT_NEAR(lane.opacity(), 0.5, 0.05);
    // 1900 + 350 + 250 makes 2500 ms, the full turn of the first gift, so the second is current
    // here and the later checks can move in whole turns.
    pass(250);
    EXPECT_EQ(lane.current()->imageUrl, QStringLiteral("b"));
    pass(2500);
    EXPECT_EQ(lane.current()->imageUrl, QStringLiteral("c"));
    pass(2500);
    // Three turns of 2500 ms have passed. The lane stops by itself when its queue runs dry, which
    // is the state the next gift has to start from.
    EXPECT_FALSE(lane.isPlaying());
    EXPECT_EQ(lane.queued(), 0);
    // An idle lane starts a new gift at once.
    lane.addGift({QStringLiteral("d"), 2});
    EXPECT_TRUE(lane.isPlaying());
}

// Compares the scheduler's count of pending timers before the controls exist and after they are
// destroyed. The inner block is what ends their lives while the scheduler still runs.
TEST_F(TestTime, RemovedLaneAndCarouselCancelTheirTimers) {
    const int before = sched->pending();
    {
        TicketAnimation lane;
        lane.addGift({QStringLiteral("a"), 1});
        pass(1000); // inside the hold
        Carousel carousel(Qt::Horizontal, {new QWidget, new QWidget});
        EXPECT_GT(sched->pending(), before);
    }
    EXPECT_EQ(sched->pending(), before);
    // A timer left behind would call into a destroyed control here, so this pass backs up the
    // count with an actual run.
    pass(5000); // nothing left to fire on the removed controls
}

TEST_F(TestTime, MarqueeMovesOneCopyInTenSecondsOnlyWhenItOverflows) {
    TextStyle style{14};
    MarqueeText marquee(QStringLiteral("一段很长很长很长很长的公告文字一段很长很长很长的公告"), style);
    // Two thirds of one copy's width makes the text overflow whatever font the machine has; a
    // width in plain pixels would depend on the font.
    marquee.resize(int(marquee.copyWidth() * 2 / 3), 20);
    ASSERT_TRUE(marquee.moves()) << marquee.copyWidth() << " in " << marquee.width();
    pass(5000);
    // The speed follows from the text: one copy's width in 10 s, so half of it after 5 s. The
    // tolerance of one pixel takes up the 10 ms steps.
    EXPECT_NEAR(marquee.offset(), marquee.copyWidth() / 2, 1);
    pass(5000);
    EXPECT_NEAR(marquee.offset(), 0, 1); // jumped back for the next round

    // The width is measured once, and again for a new font.
    const double width = marquee.copyWidth();
    QFont spaced = marquee.font();
    spaced.setLetterSpacing(QFont::AbsoluteSpacing, 4);
    marquee.setFont(spaced);
    // A second marquee that gets the spaced font before it is first asked for its width. Equal
    // widths show that the first one dropped its kept measure on the font change and did not
    // merely grow by some amount.
    MarqueeText fresh(QStringLiteral("一段很长很长很长很长的公告文字一段很长很长很长的公告"), style);
    fresh.setFont(spaced);
    EXPECT_GT(marquee.copyWidth(), width);
    EXPECT_EQ(marquee.copyWidth(), fresh.copyWidth());

    // The text laid out once draws what the painter's own text drawing draws.
    const QString warning = QStringLiteral("警告：交易以app内订单为准 Quality");
    MarqueeText banner(warning, style);
    // With room for two copies and 10 px more, the text stands still at offset 0, so that the
    // picture can be compared with a plain drawing at the left edge.
    banner.resize(int(banner.copyWidth()) * 2 + 10, 24); // still: one copy
    QImage drawn(banner.size(), QImage::Format_ARGB32_Premultiplied);
    drawn.fill(Qt::white);
    // DrawChildren without DrawWindowBackground leaves the white fill in place; with the default
    // flags the palette's window colour would be painted first and the two images would differ.
    banner.render(&drawn, QPoint(), QRegion(), QWidget::DrawChildren);
    QImage expected(banner.size(), QImage::Format_ARGB32_Premultiplied);
    expected.fill(Qt::white);
    {
        QPainter p(&expected);
        QFont f = style.font(banner.font());
        f.setPixelSize(14);
        p.setFont(f);
        p.setPen(controls::textPrimary());
        // The extra pixel of width leaves room for rounding, as drawText clips at its rectangle
        // unless told otherwise.
        p.drawText(QRectF(0, 0, banner.copyWidth() + 1, 24), Qt::AlignLeft | Qt::AlignVCenter, warning);
    }
    // QImage compares pixel by pixel, so the font, pen colour, baseline and antialiasing must all
    // match.
    EXPECT_EQ(drawn, expected);

    MarqueeText still(QStringLiteral("短"), style);
    still.resize(200, 20);
    // Time has to pass for this to mean something: a marquee that wrongly moved would have left
    // offset 0 after 3 s.
    pass(3000);
    EXPECT_FALSE(still.moves());
    EXPECT_EQ(still.offset(), 0);

    CustomMarqueeText fits(QStringLiteral("短"), style);
    fits.resize(200, 20);
    EXPECT_FALSE(fits.isScrolling());
    CustomMarqueeText scrolls(QStringLiteral("这是一段放不下的很长很长很长的文字"), style);
    scrolls.resize(60, 20);
    EXPECT_TRUE(scrolls.isScrolling());
}

TEST_F(TestTime, CarouselAdvancesEveryFourSecondsAndPausesWhileHovered) {
    Carousel carousel(Qt::Horizontal, {new QWidget, new QWidget, new QWidget});
    carousel.resize(300, 200);
    // Four seconds of waiting and 1.6 s for the slide to settle. The total of 5.6 s stays short of
    // a second turn.
    pass(4000 + 1600);
    EXPECT_EQ(carousel.current(), 1);
    // The event is sent by hand because no real pointer is over the widget. The 8 s that follow
    // would cover two more turns if hovering did not hold the carousel.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(&carousel, &enter);
    pass(8000);
    EXPECT_EQ(carousel.current(), 1);
}

TEST(TextControls, MaxLinesShowsTheLabelOnlyWhenCut) {
    int taps = 0;
    CustomTextMaxLines shortText(QStringLiteral("一行"), TextStyle{14}, 5, QStringLiteral("查看全文"),
                                 [&] { ++taps; });
    EXPECT_FALSE(shortText.exceeds(300));
    QString longText;
    // Sixty times seven characters gives 420. At about 14 px each they need some 5880 px, or about
    // 20 lines at a width of 300, far over the limit of five.
    for (int i = 0; i < 60; ++i)
        longText += QStringLiteral("很长的动态正文");
    CustomTextMaxLines cut(longText, TextStyle{14}, 5, QStringLiteral("查看全文"));
    EXPECT_TRUE(cut.exceeds(300));
    // Heights are whole numbers, so being greater than the other height less one means at least
    // equal: the label may add height but must not take any from the text.
    EXPECT_GT(cut.heightForWidth(300),
              CustomTextMaxLines(longText, TextStyle{14}, 5, QString()).heightForWidth(300) - 1);
}

TEST(TextControls, ProgressBar) {
    RoundedLinearProgressIndicator empty({.value = 0, .height = 6});
    empty.resize(200, 6);
    EXPECT_EQ(empty.barRect().width(), 0);
    RoundedLinearProgressIndicator half({.value = 0.5, .height = 6});
    half.resize(200, 6);
    // Half of the 200 px width is filled over the full height, and the ends are rounded by half
    // the height: 6 / 2 = 3.
    EXPECT_EQ(half.barRect(), QRectF(0, 0, 100, 6));
    EXPECT_EQ(half.radius(), 3);
}

TEST(TextControls, SearchWidgetClearsThroughTheSubmitCallbackFirst) {
    QStringList calls;
    SearchWidget search(
        [&](const QString& t) { calls << QStringLiteral("submit:") + t; },
        {.keyword = QStringLiteral("猫"), .onClear = [&] { calls << QStringLiteral("clear"); }});
    EXPECT_EQ(search.field()->text(), QStringLiteral("猫"));
    EXPECT_TRUE(search.hasText());
    EXPECT_FALSE(search.clearButton()->isHidden());
    search.clear();
    // Clearing submits the empty text before it reports the clear, so an owner that searches on
    // submit has already reset its results when onClear runs.
    EXPECT_EQ(calls, (QStringList{QStringLiteral("submit:"), QStringLiteral("clear")}));
    EXPECT_FALSE(search.hasText());
    EXPECT_TRUE(search.clearButton()->isHidden());
    EXPECT_EQ(search.field()->placeholderText(), QStringLiteral("请输入搜索关键词"));
}

TEST(Banners, BadgesAndAnnouncementLinks) {
    EXPECT_EQ(RecommendSwiper::badgeOf(0), QStringLiteral("assets/images/icon_oc_rank_first.png"));
    EXPECT_EQ(RecommendSwiper::badgeOf(1), QStringLiteral("assets/images/icon_oc_rank_second.png"));
    EXPECT_EQ(RecommendSwiper::badgeOf(2), QStringLiteral("assets/images/icon_oc_rank_third.png"));
    // Positions past the third keep the third badge, so the index needs no upper limit at the
    // caller.
    EXPECT_EQ(RecommendSwiper::badgeOf(3), QStringLiteral("assets/images/icon_oc_rank_third.png"));
    AdwordsInfo info;
    info.Title = QStringLiteral("五一活动");
    info.Url = QStringLiteral("https://example.invalid/a");
    EXPECT_EQ(HomeAdvertisementWidget::linkOf(info).second, QStringLiteral("五一活动(动态公告)"));
}

TEST(SmallControls, ChipsRadioSwitchAndFileTypes) {
    CostomTextButton chip(QStringLiteral("全部"), QStringLiteral("all"), QStringLiteral("all"));
    EXPECT_TRUE(chip.isSelected());
    QFont f = chip.font();
    f.setPixelSize(12);
    const QFontMetrics m(f);
    // The hint is the text at 12 px plus 28 px across and 8 px down. The font is set by hand above
    // because the chip's own font() need not carry that size.
    EXPECT_EQ(chip.sizeHint(), QSize(m.horizontalAdvance(QStringLiteral("全部")) + 28, m.height() + 8));

    QString reported;
    CostomTextRadio radio({{QStringLiteral("全部"), QStringLiteral("all")},
                           {QStringLiteral("点赞过的"), QStringLiteral("like")},
                           {QStringLiteral("评论过的"), QStringLiteral("review")}},
                          QStringLiteral("all"), [&](const QString& v) { reported = v; });
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    // The release alone counts as a tap; no press is sent before it. The radio reports the value
    // and leaves its own state to the owner.
    QCoreApplication::sendEvent(radio.chips()[1], &release);
    EXPECT_EQ(reported, QStringLiteral("like"));
    EXPECT_FALSE(radio.chips()[1]->isSelected()); // until the owner sets the new value
    radio.setGroupValue(reported);
    EXPECT_TRUE(radio.chips()[1]->isSelected());

    CustomSwitchIcon off(false, {.width = 31, .height = 17, .knobSize = 15});
    EXPECT_EQ(off.trackColor(), QColor(QRgb(0xFFF8F8F8)));
    EXPECT_LT(off.knobRect().x(), 5);
    CustomSwitchIcon on(true, {.width = 31, .height = 17, .knobSize = 15});
    EXPECT_GT(on.knobRect().x(), 10);
    // A padded switch is as wide as it is told, its track and knob inside: a row that gives it its
    // width (44 x 24 for 打卡开关) shows both ends, on and off (before, the track ran 4 px past it).
    for (const bool state : {false, true}) {
        CustomSwitchIcon padded(state, {.width = 44, .height = 24, .knobSize = 20, .padding = 2});
        EXPECT_EQ(padded.size(), QSize(44, 24));
        const QRectF knob = padded.knobRect();
        // QRectF::right() is the true edge, x plus width, unlike QRect's. With a 20 px knob and 2
        // px of padding it spans 2 to 22 when off and 22 to 42 when on, which leaves 2 px at
        // either side.
        EXPECT_DOUBLE_EQ(state ? 44 - knob.right() : knob.left(), 2);
        const QImage track = padded.grab().toImage();
        EXPECT_GT(qAlpha(track.pixel(state ? 43 : 42, 12)), 0) << "the track's right end";
        EXPECT_GT(qAlpha(track.pixel(1, 12)), 0) << "the track's left end";
    }
    // Off on a white card: the track's end beyond the knob shows an edge, not only white.
    QWidget card;
    card.setAutoFillBackground(true);
    QPalette white = card.palette();
    white.setColor(QPalette::Window, Qt::white);
    card.setPalette(white);
    card.resize(60, 30);
    // The card is the parent and deletes the switch, so the pointer needs no owner of its own.
    auto* shown = new CustomSwitchIcon(false, {.width = 31, .height = 17, .knobSize = 15}, &card);
    shown->move(10, 5);
    const QImage drawn = card.grab().toImage();
    int edge = 0;
    // The switch stands at (10, 5) and is 31 by 17, so this samples its top and bottom rows, 5 and
    // 21, over columns 28 to 40, clear of the 15 px knob at the left. Over 6 of these 26 pixels
    // must be darker than white.
    for (int x = 10 + 18; x < 10 + 31; ++x)
        for (const int y : {5, 5 + 16})
            edge += QColor(drawn.pixel(x, y)).lightness() < 240;
    EXPECT_GT(edge, 6) << "an off switch on white shows no track";

    EXPECT_EQ(FileTypeWidget::getUrl(QStringLiteral("psd")),
              QStringLiteral("assets/images/icon_file_psd.png"));
    // A type without an icon of its own gets the picture icon, so the caller has a path to show
    // for these too.
    EXPECT_EQ(FileTypeWidget::getUrl(QStringLiteral("MP3")),
              QStringLiteral("assets/images/icon_file_image.png"));
    EXPECT_EQ(FileTypeWidget::getUrl(QStringLiteral("jpeg")),
              QStringLiteral("assets/images/icon_file_image.png"));
}

TEST(SmallControls, DonationTermSheetClosesThenReports) {
    QStringList events;
    CreatorDonationTermBottomSheet sheet([&](const QString& m) { events << m; },
                                         [&] { events << QStringLiteral("closed"); });
    sheet.choose(CreatorDonationTermBottomSheet::kRows - 1);
    // The sheet closes before it reports, so a handler that opens something else does not find the
    // sheet still up. The last row hands on its number as text.
    EXPECT_EQ(events, (QStringList{QStringLiteral("closed"), QStringLiteral("36")}));
    EXPECT_NE(sheet.findChild<QLabel*>(), nullptr);
}

TEST(AppBars, CollapseFractionAndForms) {
    EXPECT_DOUBLE_EQ(collapseFraction(0, 56, 56), 1); // no background: always collapsed
    // The range is the full height less the collapsed one: 200 - 56 = 144, and 72 / 144 = 0.5.
    // With an indentation of 64 the range shrinks to 80, which an offset of 80 fills. Larger
    // offsets stop at 1, and an empty range counts as collapsed instead of dividing by zero.
    EXPECT_DOUBLE_EQ(collapseFraction(72, 56, 200), 0.5);
    EXPECT_DOUBLE_EQ(collapseFraction(80, 56, 200, 64), 1); // indentation 64 collapses 64 px early
    EXPECT_DOUBLE_EQ(collapseFraction(500, 56, 200), 1);

    std::unique_ptr<SliverAppBar> bare(
        exSliverAppBar([] { return new QLabel(QStringLiteral("标题")); }, QColor(Qt::white)));
    EXPECT_TRUE(bare->isCollapsed());
    EXPECT_EQ(bare->toolbarColor(), QColor(Qt::white));

    auto* picture = new QWidget;
    picture->setMinimumHeight(300);
    std::unique_ptr<SliverAppBar> bar(
        exSliverAppBar([] { return new QLabel(QStringLiteral("标题")); }, QColor(Qt::white), picture));
    EXPECT_EQ(bar->maxExtent(), 300);
    EXPECT_FALSE(bar->isCollapsed());
    EXPECT_EQ(bar->toolbarColor(), QColor(Qt::transparent));
    // 300 - 56 = 244 is the whole way the bar can shrink, so this is the first offset at which it
    // is collapsed and stands at its toolbar height.
    bar->setShrinkOffset(244);
    EXPECT_TRUE(bar->isCollapsed());
    EXPECT_EQ(bar->height(), 56);
}

// A background of wrapped text is measured once per question, at the bar's width: its size hint
// (a layout of the whole text at another width) only while the bar has no width.
TEST(AppBars, TheBackgroundIsMeasuredOnceAtTheBarsWidth) {
    // Counts how often the bar asks for each measure. The counters are mutable since both
    // questions are const. Height times width stays near 24000, as with wrapped text, and a width
    // of 0 is raised to 1 to avoid a division by zero.
    struct Wrapped final : QWidget {
        Wrapped() {
            QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
            policy.setHeightForWidth(true);
            setSizePolicy(policy);
        }
        bool hasHeightForWidth() const override { return true; }
        int heightForWidth(int width) const override {
            ++heights;
            return 24000 / std::max(width, 1);
        }
        QSize sizeHint() const override {
            ++hints;
            return {100, 240};
        }
        mutable int heights = 0;
        mutable int hints = 0;
    };
    auto* text = new Wrapped;
    std::unique_ptr<SliverAppBar> bar(
        exSliverAppBar([] { return new QLabel(QStringLiteral("标题")); }, QColor(Qt::white), text));
    bar->resize(400, 100);
    // Building and resizing the bar may already have measured the text, so the counts start again
    // here. One question at 400 px must then cost one measure: 24000 / 400 = 60.
    text->heights = 0;
    text->hints = 0;
    EXPECT_EQ(bar->maxExtent(), 60);
    EXPECT_EQ(text->heights, 1);
    EXPECT_EQ(text->hints, 0);
    bar->resize(0, 100);
    EXPECT_EQ(bar->maxExtent(), 240); // no width yet: the size hint tells
    EXPECT_EQ(text->hints, 1);
}

TEST(AppBars, IndicatorsAndArc) {
    const CustomIndicator bar{16, 4, 5, QColor(QRgb(0xFFDA5556))};
    // The bar is centred on its tab: 100 + (60 - 16) / 2 = 122. On a 10 px tab the same sum gives
    // (10 - 16) / 2 = -3.
    EXPECT_EQ(bar.rectFor(QPointF(100, 7), QSizeF(60, 40)), QRectF(122, 36, 16, 4));
    EXPECT_EQ(bar.rectFor(QPointF(0, 0), QSizeF(10, 40)).x(), -3); // wider than the tab, still centred

    const ContainerTabIndicator box{68, 68, Qt::transparent, {8, 8, 8, 8}, 2, QColor(QRgb(0xFFE6595A))};
    const auto [outline, fill] = box.rectsFor(QPointF(0, 0), QSizeF(68, 68));
    // A 2 px line takes half its width from each side, 68 - 2 = 66, so that it stays inside the
    // box. The fill lies within the whole line, 68 - 4 = 64, on the same centre.
    EXPECT_EQ(outline.size(), QSizeF(66, 66));
    EXPECT_EQ(fill.size(), QSizeF(64, 64));
    EXPECT_EQ(fill.center(), QPointF(34, 34));

    const ArcTopBorder arc{1000};
    // The rise is the height of a circle's segment: 1000 - sqrt(1000² - 210²) = 1000 - 977.7 =
    // 22.3, with 210 as half the width. The outer path reaches that far above the panel.
    EXPECT_NEAR(arc.rise(420), 22.3, 0.05);
    const QRectF panel(0, 100, 420, 200);
    EXPECT_NEAR(arc.outerPath(panel).boundingRect().top(), 100 - 22.3, 0.1);
    EXPECT_EQ(arc.innerPath(panel).boundingRect().bottom(), 299);
}

// A form row in a narrow column keeps its label whole and lets the value beside it give way
// with an ellipsis; with room, both show whole, the value at the right before the arrow.
TEST(FormRows, TheLabelStaysWholeAndTheValueGivesWay) {
    struct Case {
        int width;
        bool valueWhole;
    };
    for (const Case& c : {Case{244, false}, Case{600, true}}) {
        SCOPED_TRACE(c.width);
        FormRow row(QStringLiteral("assets/images/icon_publish_tag.png"), QStringLiteral("添加标签"));
        row.setTrailing(QStringLiteral("添加标签可以被更多人看到哦~"), QColor(Qt::gray));
        row.resize(c.width, 49);
        row.show();
        // Lets the posted layout requests run, or the widths below would be those from before the
        // row was laid out.
        QCoreApplication::processEvents();
        ElidedText* label = row.label();
        ElidedText* value = row.trailing();
        EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()));
        const int needs = value->fontMetrics().horizontalAdvance(value->text());
        // The same text is cut at 244 px and whole at 600 px. The widths are compared with what
        // the font needs, so the check holds for other fonts as long as the text fits in 600 px.
        EXPECT_EQ(value->width() >= needs, c.valueWhole) << value->width() << " of " << needs;
        EXPECT_GT(value->width(), 0);
        EXPECT_LE(value->geometry().right(), row.width());
        EXPECT_LE(label->geometry().right(), value->geometry().left());
    }
}
