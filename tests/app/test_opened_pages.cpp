// Pages that other pages open with values of their own, walked through in the real program
// signed in as the demo account: a chat picture opens the chat viewer from the chat image cache
// and saves the cached file, a video post's cover opens the video screen, and the chat's
// "我的作品" tool opens the send chooser in a column, and a picker called from a column page opens
// in that column. Screenshots in build/test_output
// (opened_chat_photo.png, opened_video.png).
#include "app/demo_session.h"
#include "kavri_app/component/chat_photo_screen_view.h"
#include "kavri_app/component/dialogs/wheel_picker.h"
#include "kavri_app/component/video_screen_view.h"
#include "kavri_app/component/viewer_action_sheet.h"
#include "kavri_app/component/widgets/dynamic_card.h"
#include "kavri_app/component/zoomable_gallery.h"
#include "kavri_app/desktop/shell/desktop_shell.h"
#include "kavri_app/framework/ui/app_overlay.h"
#include "kavri_app/framework/ui/panel_pickers.h"
#include "kavri_app/framework/ui/window_sheet.h"
#include "kavri_app/manager/chat/message_chat_controller.h"
#include "kavri_app/manager/desktop/content_reader_controller.h"
#include "kavri_app/manager/desktop/third_column_controller.h"
#include "kavri_app/pages/home/dynamic/detail/dynamic_detail_page.h"
#include "kavri_app/pages/home/dynamic/home/home_pop_dialog.h"
#include "kavri_app/pages/home/message/chat/chat_input_bar.h"
#include "kavri_app/pages/home/message/chat/chat_items.h"
#include "kavri_app/pages/home/message/chat/message_chat_page.h"
#include "kavri_app/platform/clock.h"
#include "kavri_app/platform/platform_folders.h"
#include "kavri_app/utils/chat/im/chat_image_cache.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QLabel>

using namespace kavri;
using kavri::testing::await;
using kavri::testing::picturesSettled;
using kavri::testing::saveShot;
using kavri::testing::waitUntil;

namespace {

// The daily pop-up of a first start lies over every page; it goes with its close button.
void closeHomePop(QWidget* window) {
    // The pointer is looked up again after the wait, which is fine because nothing runs between
    // the two lookups. With no pop-up the tap is skipped.
    if (waitUntil([&] { return window->findChild<HomePopDialog*>() != nullptr; }, 8000))
        window->findChild<HomePopDialog*>()->closeButtonTap();
    waitUntil([&] { return window->findChild<HomePopDialog*>() == nullptr; });
}

// Skips pages that have no controller yet, so a non-null result can have its controller
// dereferenced straight away.
MessageChatPage* shownChat(QWidget* window) {
    for (auto* page : window->findChildren<MessageChatPage*>())
        if (page->isVisibleTo(window) && page->controller())
            return page;
    return nullptr;
}

// Opens the chat with the seeded partner 10002 as its row in the message section does.
MessageChatPage* openPartnerChat(kavri::testing::DemoSession& demo) {
    demo.app->resize(1400, 900);
    closeHomePop(demo.app);
    auto* shell = demo.app->findChild<DesktopShell*>();
    // No failure is recorded here; the callers' check for null reports it.
    if (!shell)
        return nullptr;
    shell->chooseSection(DesktopSection::message);
    shell->selectConversation({{"mbr_id", "10002"}, {"mbr_FirstName", QString::fromUtf8("林间画师")}});
    MessageChatPage* chat = nullptr;
    // `chat` is refreshed on every poll, so a true result means it points at the page that met the
    // condition. Syncing must be over and at least one picture known, since the tests use the
    // conversation's picture list.
    const bool ready = waitUntil(
        [&] {
            chat = shownChat(demo.app);
            MessageChatController* c = chat ? chat->controller() : nullptr;
            return c && !c->isSyncing() && !c->imageUrls().isEmpty();
        },
        10000);
    // Fatal assertions need a void function, so this one records a plain failure with the state it
    // got stuck in and returns null to make the caller stop. A picture count of -1 means there was
    // no controller to ask.
    if (!ready) {
        MessageChatController* c = chat ? chat->controller() : nullptr;
        ADD_FAILURE() << "chat " << (chat != nullptr) << " controller " << (c != nullptr) << " syncing "
                      << (c && c->isSyncing()) << " pictures " << (c ? c->imageUrls().size() : -1);
        return nullptr;
    }
    return chat;
}

// Builds a one-colour 64 by 48 PNG in memory. The buffer writes into `bytes`, which is declared
// first and so outlives it, and it must be open before the image is saved.
QByteArray pngOf(QColor colour) {
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

TEST(OpenedPages, AChatPictureOpensTheChatViewerOnItsCachedFileAndSavesIt) {
    kavri::testing::DemoSession demo;
    ASSERT_NO_FATAL_FAILURE(demo.signIn());
    MessageChatPage* chat = openPartnerChat(demo);
    ASSERT_NE(chat, nullptr);
    ASSERT_NE(ChatImageCache::instance(), nullptr);
    // Every picture of the conversation is held in the chat image cache.
    const QStringList urls = chat->controller()->imageUrls();
    // Maps a picture's URL to the id it is cached under.
    const QHash<QString, QString> eids = chat->controller()->imageEIds();
    const QString conversation = chat->controller()->conversationId();
    // The cache is filled before the tap, so the viewer can find a file for every picture and not
    // just for the tapped one. Each store is awaited, and a failed one ends the test.
    for (const QString& url : urls)
        ASSERT_TRUE(await(
            ChatImageCache::instance()->cacheImage(conversation, eids.value(url), pngOf(Qt::darkCyan), url)));
    // Looked up again because the page found earlier may have been replaced while the caching was
    // awaited.
    chat = shownChat(demo.app);
    ASSERT_NE(chat, nullptr);
    MessageChatController* c = chat->controller();
    ChatPicture* thumb = nullptr;
    // With several visible thumbnails the last one found is taken, as the loop does not stop at
    // the first.
    ASSERT_TRUE(waitUntil([&] {
        for (auto* p : chat->findChildren<ChatPicture*>(QStringLiteral("chatImage")))
            if (p->isVisibleTo(chat))
                thumb = p;
        return thumb != nullptr;
    }));
    // The thumbnail's place in the conversation's list is the base for the expected page below. A
    // URL that is not in the list gives -1, which the next line rejects.
    const int tapped = int(c->imageUrls().indexOf(thumb->url()));
    ASSERT_GE(tapped, 0);
    QTest::mouseClick(thumb, Qt::LeftButton, {}, thumb->rect().center());

    // There is no wait here: the viewer must be the top page by the time the click returns. On
    // failure the navigation stack is printed.
    auto* photo = qobject_cast<ChatPhotoScreen*>(demo.nav->topPage());
    ASSERT_NE(photo, nullptr) << demo.nav->stack().join(' ').toStdString();
    EXPECT_EQ(demo.nav->stack(), (QStringList{"/home", "ChatPhotoScreen"}));
    // Oldest first, opening on the tapped one, each from its cached file.
    const qsizetype n = c->imageUrls().size();
    EXPECT_EQ(photo->shownPaths().size(), n);
    EXPECT_EQ(photo->gallery()->currentIndex(), int(n - 1 - tapped));
    EXPECT_EQ(photo->counterText(), QString("%1/%2").arg(n - tapped).arg(n));
    // The path must lie in the chat image cache and the file must exist, which rules out a viewer
    // that was handed the URLs.
    for (const QString& shown : photo->shownPaths())
        EXPECT_TRUE(shown.contains("chat_images") && QFileInfo::exists(shown)) << shown.toStdString();
    // A failed load ends the wait too, so it is reported by the check below instead of by running
    // into the time limit.
    ASSERT_TRUE(waitUntil([&] {
        const int i = photo->gallery()->currentIndex();
        return !photo->gallery()->pageImage(i).isNull() || photo->gallery()->pageFailed(i);
    }));
    EXPECT_FALSE(photo->gallery()->pageFailed(photo->gallery()->currentIndex()));
    saveShot(demo.app, "opened_chat_photo.png");

    // "保存到相册" copies the cached file into Downloads.
    const QDir downloads(platformFolders().downloads());
    // Counted before the menu is opened, so that the save shows as exactly one more file.
    const int before = int(downloads.entryList(QDir::Files).size());
    ViewerActionSheet* menu = photo->openMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->trigger("保存到相册"));
    ASSERT_TRUE(waitUntil([&] { return int(downloads.entryList(QDir::Files).size()) == before + 1; }));
    // Casting the address gives null for another kind of feedback object, where casting the
    // reference would throw.
    auto* overlay = dynamic_cast<AppOverlay*>(&feedback());
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(waitUntil([&] { return overlay->toastText() == "保存成功"; }));

    demo.nav->back();
    EXPECT_EQ(demo.nav->stack(), QStringList{"/home"});
}

TEST(OpenedPages, AVideoPostsCoverOpensTheVideoScreenOverTheWindow) {
    kavri::testing::DemoSession demo;
    ASSERT_NO_FATAL_FAILURE(demo.signIn());
    const auto savedHook = DesktopShell::readerVisibilityHook;
    DesktopShell::readerVisibilityHook = nullptr;
    demo.app->resize(1760, 900);
    closeHomePop(demo.app);
    demo.nav->toNamed("/dynamic/detail?id=21013&timeTag=1");
    DynamicDetailPage* detail = nullptr;
    // The card must be visible and must already have a rectangle for its first picture. That
    // rectangle is an optional, and the tap below dereferences it without a check.
    ASSERT_TRUE(waitUntil(
        [&] {
            detail = demo.app->findChild<DynamicDetailPage*>();
            return detail && detail->postCard()->isVisibleTo(detail) &&
                   detail->postCard()->regionRect("picture:0").has_value();
        },
        8000));
    DynamicCard* card = detail->postCard();
    // The cover is reached through the centre of its region, in the card's own coordinates.
    card->tapAt(card->regionRect("picture:0")->center());

    // Checked without waiting, so the tap itself has to bring the screen up.
    auto* video = qobject_cast<VideoScreenView*>(demo.nav->topPage());
    ASSERT_NE(video, nullptr) << demo.nav->stack().join(' ').toStdString();
    EXPECT_EQ(demo.nav->stack(), (QStringList{"/home", "VideoScreenView"}));
    EXPECT_TRUE(video->isVisibleTo(demo.app));
    saveShot(demo.app, "opened_video.png");
    // The poster allows downloads, so the long-press menu offers one.
    ViewerActionSheet* menu = video->openMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->labels(), (QStringList{"下载视频", "取消"}));
    // Closes the first menu through its own entry; the download below uses a newly opened one.
    menu->trigger("取消");
    // "下载视频" saves the clip under the extension of what it is.
    const QDir downloads(platformFolders().downloads());
    menu = video->openMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->trigger("下载视频"));
    // The pattern accepts any ending after the post's id, so a file with a wrong extension is
    // found here and then named by the exact comparison on the next line, instead of ending in a
    // time-out.
    ASSERT_TRUE(waitUntil([&] { return !downloads.entryList({"21013*"}, QDir::Files).isEmpty(); }, 10000));
    EXPECT_EQ(downloads.entryList({"21013*"}, QDir::Files), QStringList{"21013.mp4"});
    demo.nav->back();
    EXPECT_EQ(demo.nav->stack(), QStringList{"/home"});
    DesktopShell::readerVisibilityHook = savedHook;
}

TEST(OpenedPages, TheChatsWorksToolOpensTheSendChooserInAColumn) {
    kavri::testing::DemoSession demo;
    ASSERT_NO_FATAL_FAILURE(demo.signIn());
    MessageChatPage* chat = openPartnerChat(demo);
    ASSERT_NE(chat, nullptr);
    // The tool grid is opened first, because the loop below accepts a tool only when it is
    // visible.
    QTest::mouseClick(chat->inputBar()->toolsButton(), Qt::LeftButton);
    QWidget* works = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        // All tools share one object name, so the wanted one is recognised by the text of a label
        // inside it. The tool is kept rather than the label, as it is the tool that gets the
        // click.
        for (auto* tool : chat->findChildren<QWidget*>(QStringLiteral("chatTool")))
            for (auto* label : tool->findChildren<QLabel*>())
                if (label->text() == "我的作品" && tool->isVisibleTo(chat))
                    works = tool;
        return works != nullptr;
    }));
    QTest::mouseClick(works, Qt::LeftButton, {}, works->rect().center());
    // The chooser is a column page: the reader or the content area holds its reference.
    const auto holdsChooser = [] {
        // The third column is asked first, for its current page only. Either the column or its
        // page may be absent, in which case the search goes on in the reader.
        const ThirdColumnController* third = ThirdColumnController::to();
        if (third && third->current() && third->current()->type() == ContentType::portfolioSend)
            return true;
        const auto* reader = di().find<ContentReaderController>();
        if (!reader)
            return false;
        // Looks through every reference of every tab, not just the top one, so the chooser also
        // counts when it lies under another page.
        for (const QList<ContentRef>& tab : reader->tabs())
            for (const ContentRef& ref : tab)
                if (ref.type() == ContentType::portfolioSend)
                    return true;
        return false;
    };
    ASSERT_TRUE(waitUntil(holdsChooser));
    // A column page leaves the navigation stack alone; a chooser pushed over the window would add
    // an entry.
    EXPECT_EQ(demo.nav->stack(), QStringList{"/home"});
    // Not the goods picker of the post composer.
    EXPECT_EQ(demo.app->findChild<QWidget*>("SelectProductView"), nullptr);
}

TEST(OpenedPages, APickerCalledFromAColumnPageOpensInItsColumnAndOutsideOneOverTheWindow) {
    kavri::testing::DemoSession demo;
    ASSERT_NO_FATAL_FAILURE(demo.signIn());
    MessageChatPage* chat = openPartnerChat(demo);
    ASSERT_NE(chat, nullptr);
    auto* shell = demo.app->findChild<DesktopShell*>();
    ASSERT_NE(shell, nullptr);

    // The address picker from the chat in the content area: a panel sheet of that column.
    QStringList place;
    // The first argument is the calling widget, and its place in the widget tree decides where the
    // picker opens. The callback writes to `place`, which stays empty until the choice is
    // confirmed.
    PanelPickers::showAddressPicker(chat, [&](const QStringList& p) { place = p; });
    ASSERT_TRUE(waitUntil([&] { return shell->openSheets() == 1; }));
    QWidget* picker = shell->findChild<QWidget*>("wheelPicker");
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->height(), PanelPickers::kHeight);
    auto* province = picker->findChild<PickerWheelView*>("provinceWheel");
    auto* city = picker->findChild<PickerWheelView*>("cityWheel");
    auto* area = picker->findChild<PickerWheelView*>("areaWheel");
    ASSERT_TRUE(province && city && area);
    EXPECT_EQ(province->rows().size(), 34);
    EXPECT_EQ(province->rowText(0), "北京市");
    // The row is searched by name, so the test does not rest on the order of the provinces. -1
    // marks one that was not found.
    int guangdong = -1;
    for (int i = 0; i < province->rows().size(); ++i)
        if (province->rowText(i) == "广东省")
            guangdong = i;
    ASSERT_GE(guangdong, 0);
    city->turnTo(1);
    province->turnTo(guangdong); // the finer wheels start again at their first row
    EXPECT_EQ(city->index(), 0);
    EXPECT_EQ(city->rowText(0), "广州市");
    // This has to come after the province is turned, since that sends the finer wheels back to row
    // 0. Province 广东省, city row 0 and area row 3 give 广东省, 广州市, 天河区, as checked below.
    area->turnTo(3);
    // Risen to the bottom edge of its column.
    EXPECT_TRUE(waitUntil([&] {
        // QRect::bottom() is the last row inside the rectangle, hence the + 1: an area from 0 with
        // height 900 has bottom 899, while a picker flush with it ends at 900.
        const int bottom = picker->mapTo(shell, QPoint(0, picker->height())).y();
        return picker->isVisible() && bottom <= shell->contentArea()->geometry().bottom() + 1;
    }));
    saveShot(demo.app, "column_address_picker.png");
    QTest::mouseClick(picker->findChild<QAbstractButton*>("pickerConfirm"), Qt::LeftButton);
    // Compared right after the click, so the callback must have run during it. The closing of the
    // sheet, in contrast, is waited for.
    EXPECT_EQ(place, (QStringList{"广东省", "广州市", "天河区"}));
    EXPECT_TRUE(waitUntil([&] { return shell->openSheets() == 0; }));

    // A single choice from the list column; "取消" hands nothing on and closes it.
    QStringList chosen;
    // The callback joins value and index, so a confirmed middle row would leave "15天1". Any call
    // at all makes the list non-empty, which is what the cancel check looks for.
    PanelPickers::showSinglePicker(
        shell->listColumn(), {"7天", "15天", "30天"},
        [&](const QString& v, int i) { chosen << v + QString::number(i); }, "15天");
    ASSERT_TRUE(waitUntil([&] { return shell->openSheets() == 1; }));
    PickerWheelView* single = nullptr;
    ASSERT_TRUE(
        waitUntil([&] { return (single = shell->findChild<PickerWheelView*>("singleWheel")) != nullptr; }));
    // Climbs from the single wheel to the panel around it, so the cancel button pressed below
    // belongs to this sheet even if another "wheelPicker" is in the tree. A wheel in a different
    // window gives null and fails the check after the loop.
    picker = single->window() == shell->window() ? single->parentWidget() : nullptr;
    while (picker && picker->objectName() != "wheelPicker")
        picker = picker->parentWidget();
    ASSERT_NE(picker, nullptr);
    // The preset "15天" is the second of the three rows, index 1.
    EXPECT_EQ(single->index(), 1);
    QTest::mouseClick(picker->findChild<QAbstractButton*>("pickerCancel"), Qt::LeftButton);
    EXPECT_TRUE(waitUntil([&] { return shell->openSheets() == 0; }));
    EXPECT_TRUE(chosen.isEmpty());

    // Outside any column the same call rises over the caller's window.
    QWidget loose;
    loose.resize(400, 600);
    loose.show();
    // Empty until the callback runs, so has_value() tells whether the confirm click delivered a
    // date.
    std::optional<PickerDate> date;
    PanelPickers::showDatePicker(&loose, [&](const PickerDate& d) { date = d; });
    ASSERT_TRUE(waitUntil([&] { return WindowSheet::newestIn(&loose) != nullptr; }));
    picker = WindowSheet::newestIn(&loose)->findChild<QWidget*>("wheelPicker");
    ASSERT_NE(picker, nullptr);
    QTest::mouseClick(picker->findChild<QAbstractButton*>("pickerConfirm"), Qt::LeftButton);
    ASSERT_TRUE(date.has_value());
    // No wheel was turned, so this is the preset year. It is compared with the app's own clock and
    // not the system's, which keeps the two in step if that clock is set differently.
    EXPECT_EQ(date->year, kavri::clock().now().date().year());
    // The shell's count of sheets stays at 0, so the date picker did not open in one of its
    // columns.
    EXPECT_EQ(shell->openSheets(), 0);
}
