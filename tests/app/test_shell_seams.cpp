// The seams every page of the signed-in shell shares, through clicks in the real program: a
// column page's own back arrow, a side page above the composer, and a menu asked for by a
// full-window page.
#include "app/demo_session.h"
#include "kavri_app/component/list/virtual_list_view.h"
#include "kavri_app/component/rich_input/rich_input.h"
#include "kavri_app/component/title_bar.h"
#include "kavri_app/component/widgets/banners.h"
#include "kavri_app/component/widgets/card_kit.h"
#include "kavri_app/component/widgets/comm_chat_rich_text_helper.h"
#include "kavri_app/component/widgets/dynamic_card.h"
#include "kavri_app/component/widgets/form_widgets.h"
#include "kavri_app/desktop/reader/reader_window.h"
#include "kavri_app/desktop/shell/content_reader_panel.h"
#include "kavri_app/desktop/shell/desktop_shell.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/focus_ring.h"
#include "kavri_app/framework/ui/window_sheet.h"
#include "kavri_app/manager/desktop/content_reader_controller.h"
#include "kavri_app/manager/desktop/desktop_prefs.h"
#include "kavri_app/manager/desktop/panel_target.h"
#include "kavri_app/manager/desktop/third_column_controller.h"
#include "kavri_app/pages/home/chowk/crowdfunding/checkout/crowd_checkout_view.h"
#include "kavri_app/pages/home/chowk/detail/goods_detail_page.h"
#include "kavri_app/pages/home/comic/comic_catalogue.h"
#include "kavri_app/pages/home/comic/comic_detail_logic.h"
#include "kavri_app/pages/home/comic/comic_detail_view.h"
#include "kavri_app/pages/home/dynamic/home/dynamic_home_view.h"
#include "kavri_app/pages/home/dynamic/home/home_pop_dialog.h"
#include "kavri_app/pages/home/oc/story/detail/oc_story_detail_logic.h"
#include "kavri_app/pages/home/publish/composer/composer_logic.h"
#include "kavri_app/pages/home/publish/composer/composer_media.h"
#include "kavri_app/pages/home/publish/composer/composer_view.h"
#include "kavri_app/pages/home/publish/select_product/select_product_logic.h"
#include "kavri_app/pages/home/publish/select_product/select_product_view.h"
#include "kavri_app/platform/media_file_dialog.h"
#include "kavri_app/request/request_client.h"
#include "kavri_app/service/api_service_chat.h"
#include "kavri_app/theme/start_style.h"
#include "kavri_app/theme/theme_controller.h"
#include "kavri_app/utils/event_bus/event_bus_utils.h"
#include "kavri_app/utils/route_builder.h"
#include "support/await.h"
#include "support/real_click.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <algorithm>

using namespace kavri;
using namespace kavri::testing;

namespace {

DesktopShell* wideShell(DemoSession& demo) {
    demo.signIn();
    if (::testing::Test::HasFatalFailure())
        return nullptr;
    demo.app->resize(1760, 900);
    // The daily pop-up of the first start closes with its button.
    EXPECT_TRUE(waitUntil([&] { return demo.app->findChild<HomePopDialog*>() != nullptr; }, 8000));
    if (auto* pop = demo.app->findChild<HomePopDialog*>())
        pop->closeButtonTap();
    EXPECT_TRUE(waitUntil([&] {
        auto* pop = demo.app->findChild<HomePopDialog*>();
        return !pop || !pop->isVisibleTo(demo.app);
    }));
    return qobject_cast<DesktopShell*>(demo.nav->topPage());
}

// The shown widget of type T named `name` under `root`.
template <class T> T* shownIn(QWidget* root, const QString& name = {}) {
    for (T* w : root->findChildren<T*>(name))
        if (w->isVisible())
            return w;
    return nullptr;
}

// The offscreen screen cannot grow the window for the reader, so the program would hand the
// reader to a window of its own; here it stays a column of this window.
struct ReaderStaysAColumn {
    ReaderStaysAColumn() : saved(DesktopShell::readerVisibilityHook) {
        DesktopShell::readerVisibilityHook = nullptr;
    }
    ~ReaderStaysAColumn() { DesktopShell::readerVisibilityHook = saved; }
    std::function<void(DesktopShell&, bool)> saved;
};

} // namespace

// A settings page in the reader column: its own arrow closes that page, the one beneath shows
// again, and the root arrow closes the reader's tab; "/home" stays the window's page throughout.
TEST(ShellSeams, ASettingsPagesBackArrowInTheReaderClosesOnlyThatPage) {
    DemoSession demo;
    DesktopShell* shell = nullptr;
    ASSERT_NO_FATAL_FAILURE(shell = wideShell(demo));
    ASSERT_NE(shell, nullptr);
    const ReaderStaysAColumn column;
    auto* reader = ContentReaderController::to();
    ASSERT_NE(reader, nullptr);

    navigation().toNamed("/settings");
    ASSERT_TRUE(waitUntil([&] { return reader->current() && shownIn<TitleBar>(shell->readerPanel()); }));
    EXPECT_EQ(shownIn<TitleBar>(shell->readerPanel())->title(), "设置");
    navigation().toNamed("/settings/about");
    ASSERT_TRUE(waitUntil([&] {
        TitleBar* bar = shownIn<TitleBar>(shell->readerPanel());
        return bar && bar->title() == "关于墨舟";
    }));
    ASSERT_EQ(demo.nav->stack(), QStringList{"/home"});

    // The about page's arrow: back to the settings page, in the same tab.
    realClick(shownIn<QAbstractButton>(shownIn<TitleBar>(shell->readerPanel()), "backButton"));
    ASSERT_TRUE(waitUntil([&] {
        TitleBar* bar = shownIn<TitleBar>(shell->readerPanel());
        return bar && bar->title() == "设置";
    }));
    EXPECT_EQ(demo.nav->stack(), QStringList{"/home"});
    EXPECT_TRUE(shell->isVisible());

    // The settings page's arrow: the reader's last page goes, the shell stays.
    realClick(shownIn<QAbstractButton>(shownIn<TitleBar>(shell->readerPanel()), "backButton"));
    ASSERT_TRUE(waitUntil([&] { return !reader->current(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(demo.nav->stack(), QStringList{"/home"});
    EXPECT_EQ(demo.nav->topPage(), shell);
    EXPECT_TRUE(shell->isVisible());
}

// A settings row in the reader opens the service chat in the content area by a real click; that
// page takes the keys, so Escape closes it there and the settings page stays in the reader.
TEST(ShellSeams, APageOpenedInTheContentAreaFromTheReaderClosesOnEscape) {
    DemoSession demo;
    DesktopShell* shell = nullptr;
    ASSERT_NO_FATAL_FAILURE(shell = wideShell(demo));
    ASSERT_NE(shell, nullptr);
    const ReaderStaysAColumn column;
    auto* reader = ContentReaderController::to();
    auto* third = ThirdColumnController::to();
    ASSERT_NE(reader, nullptr);
    ASSERT_NE(third, nullptr);

    navigation().toNamed("/settings");
    const auto feedbackRow = [&]() -> QWidget* {
        for (QLabel* label : shell->readerPanel()->findChildren<QLabel*>())
            if (label->isVisible() && label->text() == QStringLiteral("建议与反馈"))
                return label->parentWidget();
        return nullptr;
    };
    ASSERT_TRUE(waitUntil([&] { return feedbackRow() != nullptr; }));
    realClick(feedbackRow());
    ASSERT_TRUE(waitUntil([&] {
        return third->current() && third->current()->type() == ContentType::messageChat &&
               shell->contentWidget() && shell->contentWidget()->isVisible();
    }));
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    EXPECT_TRUE(focused == shell->contentArea() || shell->contentArea()->isAncestorOf(focused));

    QTest::keyClick(focused, Qt::Key_Escape);
    EXPECT_TRUE(waitUntil([&] { return third->stack().isEmpty(); }));
    ASSERT_TRUE(reader->current().has_value());
    EXPECT_EQ(reader->current()->type(), ContentType::settings);
    EXPECT_EQ(demo.nav->stack(), QStringList{"/home"});
    EXPECT_TRUE(shell->isVisible());
}

// In the reader, the profile's "查看个人主页 >" opens the creator page above it by a real click;
// the keys stay in the reader through the route's hand-over, so Escape goes back to the profile.
TEST(ShellSeams, APagePushedInTheReaderByItsRouteClosesOnEscape) {
    DemoSession demo;
    DesktopShell* shell = nullptr;
    ASSERT_NO_FATAL_FAILURE(shell = wideShell(demo));
    ASSERT_NE(shell, nullptr);
    const ReaderStaysAColumn column;
    auto* reader = ContentReaderController::to();
    ASSERT_NE(reader, nullptr);

    navigation().toNamed("/mine/profile");
    QWidget* home = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        home = shownIn<QWidget>(shell->readerPanel(), "profileHome");
        auto* uuid = shownIn<QLabel>(shell->readerPanel(), "profileUuid");
        return home && uuid && !uuid->text().isEmpty();
    }));
    realClick(home);
    ASSERT_TRUE(waitUntil([&] {
        return reader->current() && reader->current()->type() == ContentType::painter &&
               shell->readerPanel()->slot()->content() &&
               shell->readerPanel()->slot()->content()->isVisible();
    }));
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    EXPECT_TRUE(focused == shell->readerPanel() || shell->readerPanel()->isAncestorOf(focused));

    QTest::keyClick(focused, Qt::Key_Escape);
    EXPECT_TRUE(waitUntil(
        [&] { return reader->current() && reader->current()->type() == ContentType::mineProfile; }));
    EXPECT_EQ(demo.nav->stack(), QStringList{"/home"});
}

// The composer in the content column with typed text: the goods picker opens above it, a goods
// row is tapped and confirmed, and the same composer comes back with its text and the goods.
TEST(ShellSeams, TheComposerKeepsItsTextAndHearsThePickerUnderTheGoodsPicker) {
    DemoSession demo;
    DesktopShell* shell = nullptr;
    ASSERT_NO_FATAL_FAILURE(shell = wideShell(demo));
    ASSERT_NE(shell, nullptr);
    auto* third = ThirdColumnController::to();
    ASSERT_NE(third, nullptr);
    ASSERT_TRUE(ZorvConfig::profile());
    ZorvConfig::editProfile(
        [&](LocalMemberEntity& edited) { edited.vipState = "1"; }); // linking goods is a member's tool

    navigation().toNamed("/publish/dynamic");
    QPointer<RichInput> field;
    ASSERT_TRUE(waitUntil([&] {
        field = shownIn<RichInput>(shell->contentArea(), "composerField");
        return field != nullptr;
    }));
    field->setFocus();
    QTest::keyClicks(field, "seams keep this");
    ASSERT_EQ(field->text(), "seams keep this");
    QWidget* composer = shell->contentWidget();

    const auto goodsRowIn = [](QWidget* root) -> FormRow* {
        for (FormRow* row : root->findChildren<FormRow*>())
            if (row->isVisible() && row->label()->text().endsWith("关联商品"))
                return row;
        return nullptr;
    };
    FormRow* goodsRow = goodsRowIn(composer);
    ASSERT_NE(goodsRow, nullptr);
    realClick(goodsRow);
    SelectProductView* picker = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        picker = shownIn<SelectProductView>(shell->contentArea());
        return picker != nullptr;
    }));
    EXPECT_FALSE(field.isNull()) << "the composer beneath the picker was taken down";
    EXPECT_EQ(third->stack().size(), 2);

    // The first goods row, then "确定".
    VirtualListView* list = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        list = shownIn<VirtualListView>(picker);
        return list && list->rowAt(0) && picker->logic()->pagingState().dataList.size() > 0;
    }));
    list->settle();
    realClick(list->rowAt(0));
    ASSERT_TRUE(waitUntil([&] { return !picker->logic()->chosenId().isEmpty(); }));
    const QString chosen = picker->logic()->chosenId();
    realClick(picker->findChild<QPushButton*>("selectProductConfirm"));

    ASSERT_TRUE(waitUntil([&] { return shell->contentWidget() == composer && composer->isVisible(); }));
    ASSERT_FALSE(field.isNull());
    EXPECT_EQ(field->text(), "seams keep this");
    ASSERT_TRUE(waitUntil([&] {
        FormRow* row = goodsRowIn(composer);
        return row && row->label()->text() == "已关联商品";
    })) << "the picker's answer "
        << chosen.toStdString() << " did not reach the composer";
    EXPECT_EQ(third->stack().size(), 1);
    EXPECT_EQ(demo.nav->stack(), QStringList{"/home"});
}

// The sheets a column page asks for lie in that page's column: the composer's leave prompt in the
// content area, the campaign's tier sheet in the reader.
TEST(ShellSeams, TheComposersLeavePromptAndTheTierSheetLieInTheirColumns) {
    DemoSession demo;
    DesktopShell* shell = nullptr;
    ASSERT_NO_FATAL_FAILURE(shell = wideShell(demo));
    ASSERT_NE(shell, nullptr);
    const ReaderStaysAColumn column;
    const auto boxOf = [&](const QWidget* w) { return QRect(w->mapTo(demo.app, QPoint()), w->size()); };
    // Where a sheet sliding in from below comes to rest: inside the window.
    const auto restingBox = [&](QWidget* w) {
        EXPECT_TRUE(waitUntil([&] { return w->isVisible() && demo.app->rect().contains(boxOf(w)); }))
            << "the sheet stays at " << boxOf(w).top() << " in a window " << demo.app->height() << " high";
        return boxOf(w);
    };

    navigation().toNamed("/publish/dynamic");
    QPointer<RichInput> field;
    ASSERT_TRUE(waitUntil([&] {
        field = shownIn<RichInput>(shell->contentArea(), "composerField");
        return field != nullptr;
    }));
    field->setFocus();
    QTest::keyClicks(field, "leave me");
    QTest::keyClick(field, Qt::Key_Escape);
    cards::ActionSheet* leave = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (leave = shownIn<cards::ActionSheet>(demo.app)) != nullptr; }));
    const QRect area = boxOf(shell->contentArea());
    const QRect sheet = restingBox(leave);
    EXPECT_GE(sheet.left(), area.left() - 1);
    EXPECT_LE(sheet.right(), area.right() + 1)
        << "the leave prompt spans " << sheet.left() << ".." << sheet.right() << ", its column "
        << area.left() << ".." << area.right();
    saveShot(demo.app, "shell_seams_leave_prompt.png");
    // "取消", the sheet's last row, keeps the page.
    QTest::mouseClick(leave, Qt::LeftButton, {}, QPoint(leave->width() / 2, leave->height() - 20));
    ASSERT_TRUE(waitUntil([&] { return !shownIn<cards::ActionSheet>(demo.app); }));
    EXPECT_FALSE(field.isNull()) << "the composer left";

    navigation().toNamed("/chowk/crowdfunding/detail?id=37&timeTag=1");
    QPushButton* support = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            support = shownIn<QPushButton>(demo.app, "supportButton");
            return support && support->isEnabled() && shell->readerPanel()->isVisible();
        },
        8000));
    realClick(support);
    CrowdCheckoutView* tiers = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (tiers = shownIn<CrowdCheckoutView>(demo.app)) != nullptr; }));
    const QRect reader = boxOf(shell->readerPanel());
    const QRect tierBox = restingBox(tiers);
    EXPECT_GE(tierBox.left(), reader.left() - 1);
    EXPECT_LE(tierBox.right(), reader.right() + 1)
        << "the tier sheet spans " << tierBox.left() << ".." << tierBox.right() << ", the reader "
        << reader.left() << ".." << reader.right();
    saveShot(demo.app, "shell_seams_tier_sheet.png");
}

// A full-window page's menu shows over the window, where the user is, not in a column beneath.
namespace {

// The sound file a user picks, and how often the dialog was asked.
struct PickedSound final : MediaFileDialog {
    int asks = 0;
    QString openVideo() override { return {}; }
    QString openAudio(const QStringList&) override {
        ++asks;
        return {};
    }
};

} // namespace

// Each composer in the content column, on its "音频" kind: a click on "添加音频" opens the
// sheet of the clip's sources, and "本地上传" there asks the file dialog for a sound.
TEST(ShellSeams, TheComposersAddAudioOpensItsSourcesInTheContentColumn) {
    DemoSession demo;
    DesktopShell* shell = nullptr;
    ASSERT_NO_FATAL_FAILURE(shell = wideShell(demo));
    ASSERT_NE(shell, nullptr);
    const ReaderStaysAColumn column;
    auto* picks =
        static_cast<PickedSound*>(di().put<MediaFileDialog>(std::make_unique<PickedSound>(), {}, true));
    for (const char* route :
         {"/publish/dynamic", "/publish/dynamic_edit?proId=21032", "/publish/activities/dynamic?id=77"}) {
        SCOPED_TRACE(route);
        ThirdColumnController::to()->clear();
        navigation().toNamed(route);
        ComposerView* composer = nullptr;
        ASSERT_TRUE(waitUntil([&] {
            composer = shownIn<ComposerView>(shell->contentArea());
            return composer && composer->tabs()->isVisible();
        }));
        ASSERT_EQ(demo.nav->stack(), QStringList{"/home"});
        realClick(composer->tabs()->tabs().at(2));
        ComposerVoiceBlock* voice = composer->voiceBlock();
        ASSERT_TRUE(waitUntil([&] { return voice->isVisible() && !voice->hasClip(); }));
        realClick(voice);
        cards::ActionSheet* sources = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (sources = shownIn<cards::ActionSheet>(demo.app)) != nullptr; }))
            << "添加音频 opened nothing";
        ASSERT_EQ(sources->titles(), (QStringList{"手动录音", "本地上传", "取消"}));
        const int before = picks->asks;
        sources->tapEntry(1);
        EXPECT_TRUE(waitUntil([&] { return picks->asks == before + 1; }));
        EXPECT_TRUE(waitUntil([&] { return !shownIn<cards::ActionSheet>(demo.app); }));
    }
}

TEST(ShellSeams, TheStoryMenuOfAFullWindowPageShowsOverTheWindow) {
    DemoSession demo;
    DesktopShell* shell = nullptr;
    ASSERT_NO_FATAL_FAILURE(shell = wideShell(demo));
    ASSERT_NE(shell, nullptr);
    navigation().toNamed("/oc/story/detail?id=4390&timeTag=7");
    ASSERT_TRUE(waitUntil([&] { return demo.nav->stack() == QStringList({"/home", "/oc/story/detail"}); }));
    QWidget* page = demo.nav->topPage();
    auto* story = di().find<OCStoryDetailLogic>("OCStoryDetailLogic43907");
    ASSERT_NE(story, nullptr);
    ASSERT_TRUE(waitUntil([&] { return story->story().has_value(); }));
    QWidget* more = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (more = shownIn<QWidget>(page, "storyMore")) != nullptr; }));
    realClick(more);
    QCoreApplication::processEvents();
    EXPECT_EQ(shell->openSheets(), 0) << "the menu went into a column hidden beneath the page";
    cards::ActionSheet* sheet = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (sheet = shownIn<cards::ActionSheet>(demo.app)) != nullptr; }));
    EXPECT_FALSE(shell->isAncestorOf(sheet)) << "the menu is inside the shell beneath the page";
    EXPECT_FALSE(page->isAncestorOf(sheet)); // a layer of the window, over the page
    // It lies over the story page once it has slid in, and it is the top of what the window shows
    // there.
    ASSERT_TRUE(waitUntil([&] {
        auto* layer = qobject_cast<WindowSheet*>(sheet->parentWidget());
        return layer && layer->isOpen();
    }));
    const QRect onWindow(sheet->mapTo(demo.app, QPoint()), sheet->size());
    EXPECT_TRUE(onWindow.intersects(QRect(page->mapTo(demo.app, QPoint()), page->size())));
    EXPECT_TRUE(sheet->isAncestorOf(demo.app->childAt(onWindow.center())) ||
                demo.app->childAt(onWindow.center()) == sheet);
}

// The chapter catalogue of a comic in the reader column opens in that column, over the comic, and
// the window shows its title, count and rows, in the dark theme too (screenshot:
// shell_seams_catalogue.png).
TEST(ShellSeams, TheChapterCatalogueShowsItsRowsOverTheComic) {
    DemoSession demo;
    DesktopShell* shell = nullptr;
    ASSERT_NO_FATAL_FAILURE(shell = wideShell(demo));
    ASSERT_NE(shell, nullptr);
    const ReaderStaysAColumn column;
    ThemeController::to()->setThemeMode(ThemeMode::dark);
    navigation().toNamed("/comic/detail?id=89");
    ComicDetailView* detail = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        detail = shownIn<ComicDetailView>(shell);
        return detail && detail->catalogueLink()->isVisible();
    }));
    realClick(detail->catalogueLink());
    ComicCataloguePage* sheet = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (sheet = shownIn<ComicCataloguePage>(demo.app)) != nullptr; }));
    ASSERT_TRUE(waitUntil([&] { return sheet->list()->rowAt(0) != nullptr; }));
    ASSERT_TRUE(waitUntil([&] { return picturesSettled(sheet); }, kPicturesWaitMs));
    EXPECT_EQ(shell->openSheets(), 1);
    const QRect reader(shell->readerPanel()->mapTo(demo.app, QPoint()), shell->readerPanel()->size());
    const QRect shown(sheet->mapTo(demo.app, QPoint()), sheet->size());
    EXPECT_TRUE(reader.adjusted(-1, 0, 1, 0).contains(QRect(shown.left(), reader.top(), shown.width(), 1)))
        << "the catalogue spans " << shown.left() << ".." << shown.right() << ", the reader " << reader.left()
        << ".." << reader.right();
    ASSERT_TRUE(waitUntil(
        [&] { return sheet->mapTo(demo.app, QPoint()).y() + sheet->height() <= demo.app->height(); }));
    saveShot(demo.app, "shell_seams_catalogue.png");

    // What the window shows where the title, the count and the first row's text are: more than
    // the sheet's plain fill.
    const QImage window = demo.app->grab().toImage();
    const auto inks = [&](QWidget* w, QRect local) {
        const QRect r(w->mapTo(demo.app, local.topLeft()) * window.devicePixelRatio(),
                      local.size() * window.devicePixelRatio());
        const QColor fill = window.pixelColor(r.topLeft());
        int differing = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (qAbs(window.pixelColor(x, y).lightness() - fill.lightness()) > 60)
                    ++differing;
        return differing;
    };
    EXPECT_GT(inks(sheet->countLabel(), sheet->countLabel()->rect()), 20) << "共 N 话";
    QWidget* first = sheet->list()->rowAt(0);
    EXPECT_GT(inks(first, QRect(100, 8, 120, 30)), 20) << "the first chapter's title";
}

// "合并" in a goods page's own window hands the page back through the preferences file; the
// main window builds it in the reader column, where its pictures must take the column's width
// and not keep the width they were first laid out at.
TEST(ShellSeams, AGoodsPageMergedBackFromItsWindowShowsItsPicturesAtTheColumnsWidth) {
    DemoSession demo;
    DesktopShell* shell = nullptr;
    ASSERT_NO_FATAL_FAILURE(shell = wideShell(demo));
    ASSERT_NE(shell, nullptr);
    const ReaderStaysAColumn column;
    // What the reader window's button does in its own process; this window hears of it
    // through the file, as it would from there.
    const ContentRef goods(
        ContentType::goods, QStringLiteral("6001"), std::nullopt, std::nullopt,
        QStringLiteral("/chowk/goods/detail"),
        {{QStringLiteral("id"), QStringLiteral("6001")}, {QStringLiteral("timeTag"), QStringLiteral("1")}});
    ReaderWindow::mergeIntoPanel(goods, nullptr);
    GoodsDetailPage* page = nullptr;
    const auto pictureWidths = [&] {
        QList<int> widths;
        for (QWidget* tap : page->findChildren<QWidget*>(QStringLiteral("detailPicture")))
            if (tap->layout() && tap->layout()->count() > 0)
                widths << tap->layout()->itemAt(0)->widget()->minimumHeight() * 4 / 3;
        return widths;
    };
    ASSERT_TRUE(waitUntil(
        [&] {
            page = shownIn<GoodsDetailPage>(shell->readerPanel());
            return page && !pictureWidths().isEmpty();
        },
        8000));
    const int room = page->scrollArea()->viewport()->width();
    EXPECT_GT(room, 300);
    EXPECT_TRUE(waitUntil([&] {
        const QList<int> widths = pictureWidths();
        return std::all_of(widths.begin(), widths.end(), [&](int w) { return std::abs(w - room) <= 2; });
    })) << "the first picture is "
        << pictureWidths().value(0) << " wide in a column of " << room;
    EXPECT_FALSE(DesktopPrefs::pendingPanelRef()) << "the hand-over is taken once";
}

// The region picker of the address form, in a window no taller than a laptop's, lies whole
// inside the window and inside the column of the form that asked for it.
TEST(ShellSeams, TheRegionPickerLiesInsideTheWindowAndItsColumn) {
    DemoSession demo;
    DesktopShell* shell = nullptr;
    ASSERT_NO_FATAL_FAILURE(shell = wideShell(demo));
    ASSERT_NE(shell, nullptr);
    const ReaderStaysAColumn column;
    demo.app->resize(1500, 900);
    navigation().toNamed("/settings/address/add/shipping");
    QWidget* region = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (region = shownIn<QWidget>(demo.app, "regionButton")) != nullptr; }));
    realClick(region);
    QWidget* picker = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (picker = shownIn<QWidget>(demo.app, "wheelPicker")) != nullptr; }));
    // The form's column: its outermost ancestor narrower than the window.
    QWidget* page = region;
    while (page->parentWidget() && page->parentWidget() != demo.app &&
           page->parentWidget()->width() < demo.app->width())
        page = page->parentWidget();
    const QRect pageBox(page->mapTo(demo.app, QPoint()), page->size());
    const auto box = [&] { return QRect(picker->mapTo(demo.app, QPoint()), picker->size()); };
    // It slides in from below; where it comes to rest is what counts.
    QRect last;
    ASSERT_TRUE(waitUntil([&] {
        const QRect now = box();
        const bool still = now == last;
        last = now;
        QCoreApplication::processEvents();
        return still && demo.app->rect().contains(now);
    })) << "the picker ends at "
        << box().bottom() << " in a window " << demo.app->height() << " high";
    EXPECT_GE(box().left(), pageBox.left() - 1);
    EXPECT_LE(box().right(), pageBox.right() + 1)
        << "the picker spans " << box().left() << ".." << box().right() << ", its column " << pageBox.left()
        << ".." << pageBox.right();
    saveShot(demo.app, "shell_seams_region_picker.png");
}

// A post sent from the composer in the content area, whose page is closed while the service
// still holds the post: once the post is taken, the page shown by then stays where it is.
TEST(ShellSeams, AComposerClosedWhileItsPostIsOnTheWayLeavesThePageShownNowAlone) {
    DemoSession demo;
    DesktopShell* shell = nullptr;
    ASSERT_NO_FATAL_FAILURE(shell = wideShell(demo));
    ASSERT_NE(shell, nullptr);
    const ReaderStaysAColumn column;
    navigation().toNamed("/publish/dynamic_edit?proId=21032");
    ComposerView* composer = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        composer = shownIn<ComposerView>(shell);
        return composer && !composer->field()->text().isEmpty();
    }));
    // The service answers the post a little later, by when its page has closed and the next
    // one opened; the composer is closed then, though not yet gone.
    demo.service.fault({{"command", "SAVEDYNAMIC"}, {"times", 1}, {"delayMs", 600}});
    realClick(composer->submitButton());
    ASSERT_TRUE(waitUntil([&] { return !demo.service.requestsFor("SAVEDYNAMIC").isEmpty(); }));
    QList<EventbusEntity> heard;
    QObject listener;
    EventBusUtils::instance().on(&listener, [&heard](const EventbusEntity& e) { heard << e; });
    ThirdColumnController::to()->clear();
    navigation().toNamed("/agreement/user");
    const QStringList shown{"/home", "/agreement/user"};
    ASSERT_EQ(demo.nav->stack(), shown);
    ASSERT_TRUE(waitUntil([&] { return !heard.isEmpty(); })) << "the post was taken";
    for (int pass = 0; pass < 5; ++pass)
        QCoreApplication::processEvents();
    EXPECT_EQ(demo.nav->stack(), shown);
}

namespace {

// What the window really shows (its backing store), in the window's logical pixels.
QImage shownOnScreen(QWidget* window) {
    for (int pass = 0; pass < 5; ++pass)
        QCoreApplication::processEvents();
    QImage shown = window->screen()->grabWindow(window->winId()).toImage();
    return shown.scaled(window->size());
}

// Pixels of `page` the window shows otherwise than the page paints itself, outside the boxes of
// `skip` (in the page's coordinates), with the first of them in `first`.
int stalePixels(QWidget* page, const QList<QRect>& skip, QPoint* first) {
    const QImage shown = shownOnScreen(page->window());
    const QImage own = page->grab().toImage().scaled(page->size());
    const QPoint at = page->mapTo(page->window(), QPoint(0, 0));
    int stale = 0;
    for (int y = 0; y < own.height(); y += 2)
        for (int x = 0; x < own.width(); x += 2) {
            if (std::any_of(skip.cbegin(), skip.cend(), [&](const QRect& r) { return r.contains(x, y); }))
                continue;
            const QColor a(shown.pixel(at.x() + x, at.y() + y));
            const QColor b(own.pixel(x, y));
            if (std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
                        std::abs(a.blue() - b.blue()) >
                    48 &&
                stale++ == 0)
                *first = QPoint(x, y);
        }
    return stale;
}

} // namespace

// The home page paints all of itself again when it comes back from the personal tab: no strip of
// the personal tab's header stays under the search field, and the sliding notices leave nothing
// outside their box.
TEST(ShellSeams, TheHomePageKeepsNothingOfThePersonalTabAndTheNoticesStayInTheirBox) {
    DemoSession demo;
    DesktopShell* shell = nullptr;
    ASSERT_NO_FATAL_FAILURE(shell = wideShell(demo));
    ASSERT_NE(shell, nullptr);
    ReaderStaysAColumn column;
    realClick(shell->rail()->sectionButton(DesktopSection::mine));
    ASSERT_TRUE(
        waitUntil([&] { return shownIn<QWidget>(shell, QStringLiteral("mineIndexPage")) != nullptr; }));
    EXPECT_TRUE(waitUntil([&] { return picturesSettled(demo.app); }, kPicturesWaitMs));
    shownOnScreen(demo.app);
    realClick(shell->rail()->sectionButton(DesktopSection::home));
    QWidget* home = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (home = shownIn<QWidget>(shell, QStringLiteral("homeIndexPage"))); }));
    Carousel* notices = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        auto* strip = shownIn<HomeAdvertisementWidget>(home);
        notices = strip ? strip->carousel() : nullptr;
        return notices && notices->count() > 1;
    }));
    EXPECT_TRUE(waitUntil([&] { return picturesSettled(demo.app); }, kPicturesWaitMs));
    // The notices slide by themselves: only their own box may differ between the two pictures.
    const QRect box(notices->mapTo(home, QPoint(0, 0)), notices->size());
    QPoint first;
    // A loaded machine may show the window before the page's own repaint has reached it: what is
    // looked at is what stays once the paints have come, and a stale strip stays.
    int stale = 0;
    waitUntil([&] { return (stale = stalePixels(home, {box}, &first)) == 0; });
    EXPECT_EQ(stale, 0) << "first at " << first.x() << "," << first.y();
    EXPECT_TRUE(demo.app->screen()->grabWindow(demo.app->winId()).save(outputPath("home_after_mine.png")));
    const int next = (notices->current() + 1) % notices->count();
    notices->advance();
    ASSERT_TRUE(waitUntil([&] { return notices->current() == next; }, 4000));
    waitUntil([&] { return (stale = stalePixels(home, {box}, &first)) == 0; });
    EXPECT_EQ(stale, 0) << "after a slide, first at " << first.x() << "," << first.y();
}

// A page that goes, from the content area or over the whole window, leaves the focus where the
// user was: the page shown after it takes it, and no focus ring jumps to the list column.
TEST(ShellSeams, AClosedPageLeavesNoFocusRingInTheListColumn) {
    DemoSession demo;
    DesktopShell* shell = nullptr;
    ASSERT_NO_FATAL_FAILURE(shell = wideShell(demo));
    ASSERT_NE(shell, nullptr);
    const auto focusInList = [&] {
        const QWidget* f = QApplication::focusWidget();
        return f && shell->listColumn()->isAncestorOf(f);
    };
    const auto ringInList = [&] {
        FocusRing* ring = FocusRing::shownIn(demo.app);
        return ring && ring->target() && shell->listColumn()->isAncestorOf(ring->target());
    };

    navigation().toNamed("/publish/dynamic");
    RichInput* field = nullptr;
    ASSERT_TRUE(
        waitUntil([&] { return (field = shownIn<RichInput>(shell->contentArea(), "composerField")); }));
    field->setFocus();
    ASSERT_TRUE(waitUntil([&] { return field->hasFocus(); }));
    QWidget* composer = shell->contentWidget();
    realClick(shownIn<QWidget>(composer, "backButton") ? shownIn<QWidget>(composer, "backButton")
                                                       : shownIn<QWidget>(composer, "closeButton"));
    ASSERT_TRUE(waitUntil([&] { return shell->contentWidget() != composer; }));
    QCoreApplication::processEvents();
    EXPECT_FALSE(ringInList()) << "the ring went to the list column";
    EXPECT_FALSE(focusInList());

    // A full page over the window, and back.
    QWidget* page = shell->contentWidget();
    page->setFocus();
    navigation().toNamed("/chowk/plan/apply?pid=102");
    ASSERT_TRUE(waitUntil([&] { return demo.nav->stack().size() == 2; }));
    QCoreApplication::processEvents();
    navigation().back();
    ASSERT_TRUE(waitUntil([&] { return demo.nav->stack().size() == 1 && shell->isVisible(); }));
    waitUntil([&] { return QApplication::focusWidget() != nullptr && !focusInList(); }, 1000);
    EXPECT_FALSE(ringInList()) << "the ring went to the list column";
    EXPECT_FALSE(focusInList());
}

// The announcements lie on the header's colour, above the feed's curved block, so their white
// text reads; in the page's light grey it did not.
TEST(ShellSeams, TheAnnouncementsLieOnTheHeader) {
    DemoSession demo;
    DesktopShell* shell = nullptr;
    ASSERT_NO_FATAL_FAILURE(shell = wideShell(demo));
    ASSERT_NE(shell, nullptr);
    QWidget* home = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (home = shownIn<QWidget>(shell, QStringLiteral("homeIndexPage"))); }));
    HomeAdvertisementWidget* strip = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (strip = shownIn<HomeAdvertisementWidget>(home)) != nullptr; }));
    EXPECT_TRUE(waitUntil([&] { return picturesSettled(demo.app); }, kPicturesWaitMs));
    const QImage shot = home->grab().toImage();
    const QRect box(strip->mapTo(home, QPoint(0, 0)), strip->size());
    // Beside the notice box, inside the strip's margin.
    const QColor beside = shot.pixelColor(box.left() + 6, box.center().y());
    EXPECT_NE(beside.rgb(), StartStyle::current().page.rgb()) << beside.name().toStdString();
    EXPECT_EQ(beside.rgb(), StartStyle::current().primary.rgb()) << beside.name().toStdString();
    shot.save(outputPath("home_announcements.png"));
}

// The boxes of the carousels shown in `window`, which slide by themselves between two pictures.
QList<QRect> slidingBoxes(QWidget* window) {
    QList<QRect> boxes;
    for (Carousel* c : window->findChildren<Carousel*>())
        if (c->isVisible())
            boxes << QRect(c->mapTo(window, QPoint(0, 0)), c->size());
    return boxes;
}

// Every section of the rail and every tab of the home page, chosen by clicks in turn, shows on the
// screen what it paints: nothing of the page shown before stays behind.
TEST(ShellSeams, EverySectionAndHomeTabLeavesNothingOfThePageBefore) {
    DemoSession demo;
    DesktopShell* shell = nullptr;
    ASSERT_NO_FATAL_FAILURE(shell = wideShell(demo));
    ASSERT_NE(shell, nullptr);
    ReaderStaysAColumn column;
    const auto looked = [&](const QString& what) {
        for (int pass = 0; pass < 5; ++pass)
            QCoreApplication::processEvents();
        EXPECT_TRUE(waitUntil([&] { return picturesSettled(demo.app); }, kPicturesWaitMs));
        // A section may still be taking its answers in, and the screen shows each change a turn
        // after the page paints it: what still differs once the section has settled is stale.
        QPoint first;
        int stale = 0;
        EXPECT_TRUE(waitUntil([&] {
            stale = stalePixels(demo.app, slidingBoxes(demo.app), &first);
            return stale == 0;
        })) << what.toStdString()
            << ": " << stale << " stale pixels, first at " << first.x() << "," << first.y();
    };
    for (DesktopSection s : {DesktopSection::mine, DesktopSection::home, DesktopSection::market,
                             DesktopSection::message, DesktopSection::contacts, DesktopSection::home}) {
        realClick(shell->rail()->sectionButton(s));
        looked(desktopSectionText(s));
    }
    for (const char* tab : {"赛事", "画师", "OC", "作品", "动态"}) {
        QLabel* label = nullptr;
        ASSERT_TRUE(waitUntil([&] {
            for (QLabel* l : shell->findChildren<QLabel*>())
                if (l->isVisible() && l->text() == QString::fromUtf8(tab))
                    label = l;
            return label != nullptr;
        }));
        realClick(label);
        looked(QString::fromUtf8(tab));
    }
}

// A goods page that fails says so once, over the page: handed from the reader column to a reader
// window (the window could not grow for the column), the main window shows nothing of it.
TEST(ShellSeams, AFailedDetailSaysSoOnceOverItsOwnPage) {
    DemoSession demo;
    DesktopShell* shell = nullptr;
    ASSERT_NO_FATAL_FAILURE(shell = wideShell(demo));
    ASSERT_NE(shell, nullptr);
    const auto failuresShown = [&](QWidget* window) {
        int n = 0;
        for (QWidget* w : window->findChildren<QWidget*>(QStringLiteral("detailFailure")))
            n += w->isVisible();
        return n;
    };
    for (const bool column : {true, false}) {
        std::optional<ReaderStaysAColumn> stays;
        if (column)
            stays.emplace();
        setLastPanelTarget(PanelTarget::reader);
        // Handed to a window, the page the column made still asks for the detail: its answer
        // waits at the service until the test lets it go.
        if (!column)
            demo.service.fault({{QStringLiteral("command"), QStringLiteral("CHOWKDETAIL")},
                                {QStringLiteral("hold"), true},
                                {QStringLiteral("times"), 1}});
        demo.nav->toNamed(routeText(QStringLiteral("/chowk/goods/detail"),
                                    {{QStringLiteral("id"), QStringLiteral("9999")},
                                     {QStringLiteral("timeTag"), QString::number(column ? 1 : 2)}}));
        if (column) {
            EXPECT_TRUE(waitUntil([&] { return failuresShown(demo.app) > 0; })) << "in the column";
        } else {
            // What must not happen would follow an answer to a detail asked for by a page of the
            // column, hidden once the column handed the page to the window. The column builds no
            // page while hidden, so none may ask; whatever the hold met (the window's own request,
            // or a page of the column that asked after all) is let go, and once every answer of
            // this process has reached its caller nothing is to come.
            EXPECT_TRUE(waitUntil([&] { return ReaderWindow::running() > 0; })) << "no window started";
            demo.service.release();
            EXPECT_TRUE(waitUntil([&] { return RequestClient::inFlight() == 0; }, 10000));
        }
        for (int pass = 0; pass < 5; ++pass)
            QCoreApplication::processEvents();
        EXPECT_EQ(failuresShown(demo.app), column ? 1 : 0)
            << (column ? "in the column" : "handed to a window");
        for (QWidget* w : demo.app->findChildren<QPushButton*>(QStringLiteral("failureConfirm")))
            if (w->isVisible())
                realClick(w);
        waitUntil([&] { return failuresShown(demo.app) == 0; });
    }
    // The reader window the detail was handed to ends with this test, not with a later one.
    ReaderWindow::endAll();
}

// Back from a post's pictures over the whole window, the feed beneath stands where the user left
// it: the same place and the pages it had loaded.
TEST(ShellSeams, TheFeedKeepsItsPlaceUnderAFullWindowPage) {
    DemoSession demo;
    DesktopShell* shell = nullptr;
    ASSERT_NO_FATAL_FAILURE(shell = wideShell(demo));
    ASSERT_NE(shell, nullptr);
    // Closing the daily pop-up of the first start turns the feed to its second tab, which then
    // stays: the tap is made on the tab the user then reads.
    ASSERT_TRUE(waitUntil([&] {
        auto* pages = shell->findChild<QStackedWidget*>(QStringLiteral("feedPages"));
        return pages && pages->currentIndex() == 1;
    }));
    VirtualListView* feed = nullptr;
    DynamicCard* card = nullptr;
    const auto pictureCard = [&]() -> DynamicCard* {
        for (int i = 0; i < 60; ++i)
            if (auto* row = qobject_cast<FeedCardRow*>(feed->rowAt(i)); row && row->isVisible())
                if (DynamicCard* c = row->card())
                    if (const auto box = c->regionRect(QStringLiteral("picture:0")))
                        if (feed->viewport()->rect().contains(
                                QRect(c->mapTo(feed->viewport(), box->topLeft()), box->size()).center()))
                            return c;
        return nullptr;
    };
    ASSERT_TRUE(waitUntil(
        [&] {
            for (auto* l : shell->findChildren<VirtualListView*>()) {
                if (!l->isVisible() || l->contentExtent() < 2000)
                    continue;
                for (int i = 0; i < 5; ++i)
                    if (qobject_cast<FeedCardRow*>(l->rowAt(i)))
                        feed = l;
            }
            return feed != nullptr;
        },
        8000));
    // Read on until a post with pictures is in view, well below the feed's start.
    for (double at = 500; at < 6000 && !card; at += 250) {
        feed->scrollToOffset(at);
        feed->settle();
        waitUntil([&] { return (card = pictureCard()) != nullptr; }, 300);
    }
    ASSERT_NE(card, nullptr);
    const double offset = feed->scrollOffset();
    const double extent = feed->contentExtent();
    realClick(card, card->regionRect(QStringLiteral("picture:0"))->center());
    ASSERT_TRUE(waitUntil([&] { return demo.nav->currentRoute() == QStringLiteral("/dynamic/preview"); }));
    QWidget* back = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        for (auto* b : demo.nav->topPage()->findChildren<QWidget*>(QStringLiteral("backButton")))
            if (b->isVisible())
                back = b;
        return back != nullptr;
    }));
    const QPointer<VirtualListView> same(feed);
    realClick(back);
    ASSERT_TRUE(waitUntil([&] { return demo.nav->currentRoute() == QStringLiteral("/home"); }));
    ASSERT_TRUE(same) << "the feed was made anew";
    ASSERT_TRUE(waitUntil([&] { return feed->isVisible(); }));
    for (int pass = 0; pass < 5; ++pass)
        QCoreApplication::processEvents();
    feed->settle();
    EXPECT_NEAR(feed->scrollOffset(), offset, 1.0);
    EXPECT_GE(feed->contentExtent(), extent - 1.0);
}

// A conversation begun in a reader window (a chat of its own, with its own request) with someone
// the main window's list has no row for. With the push connection up, the list shows it at once;
// with none (the connection away), the list made again when 消息 is chosen after 联系人 reads
// its rows afresh and shows it then.
TEST(ShellSeams, AConversationBegunElsewhereShowsInTheMainWindowsList) {
    for (const bool pushes : {true, false}) {
        SCOPED_TRACE(pushes ? "pushes reach the window" : "no push connection");
        DemoSession demo;
        if (!pushes)
            demo.service.push({{QStringLiteral("action"), QStringLiteral("mode")},
                               {QStringLiteral("mode"), QStringLiteral("refuse")}});
        DesktopShell* shell = nullptr;
        ASSERT_NO_FATAL_FAILURE(shell = wideShell(demo));
        ASSERT_NE(shell, nullptr);
        realClick(shell->rail()->sectionButton(DesktopSection::message));
        const QString text = QStringLiteral("你好，想约一张头像");
        const auto shown = [&] {
            for (QWidget* row : shell->findChildren<QWidget*>(QStringLiteral("conversationRow")))
                if (row->isVisible())
                    for (auto* rich : row->findChildren<DisposableRichText*>())
                        if (rich->document() && rich->document()->toPlainText().remove(QChar(0x200B)) == text)
                            return true;
            return false;
        };
        ASSERT_TRUE(waitUntil(
            [&] { return !shell->findChildren<QWidget*>(QStringLiteral("conversationRow")).isEmpty(); },
            10000));
        ASSERT_FALSE(shown());
        // The main window's connection, once named to the signed-in user, hears what the reader
        // window's chat sends.
        if (pushes) {
            ASSERT_TRUE(waitUntil([&] { return demo.service.pushBound(QStringLiteral("10001")); }, 10000));
        }
        ASSERT_TRUE(
            kavri::testing::await(chatApi().doSendChat({{QStringLiteral("MemberId"), QStringLiteral("10031")},
                                                        {QStringLiteral("Content"), text},
                                                        {QStringLiteral("type"), QStringLiteral("txt")}})));
        if (pushes) {
            EXPECT_TRUE(waitUntil(shown, 10000)) << "at once";
            continue;
        }
        EXPECT_FALSE(shown()) << "no push, yet the row came";
        for (DesktopSection s : {DesktopSection::contacts, DesktopSection::message}) {
            realClick(shell->rail()->sectionButton(s));
            ASSERT_TRUE(waitUntil([&] { return shell->section() == s; }));
        }
        EXPECT_TRUE(waitUntil(shown, 10000)) << "after 消息 chosen again";
    }
}
