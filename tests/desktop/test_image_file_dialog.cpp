#include "kavri_app/desktop/platform/desktop_image_file_dialog.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/platform/platform_folders.h"
#include "kavri_app/utils/image/desktop_media.h"
#include "support/await.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using namespace kavri;

namespace {

TEST(ImageDialog, StartsInThePicturesFolder) {
    QTemporaryDir root;
    FixedFolders folders(root.path());
    di().putRef<PlatformFolders>(&folders, {}, true);
    EXPECT_EQ(DesktopImageFileDialog::startFolder(), QDir::homePath()) << "no Pictures folder yet";
    ASSERT_TRUE(QDir(root.path()).mkdir("Pictures"));
    EXPECT_EQ(DesktopImageFileDialog::startFolder(), folders.pictures());
    di().reset();
}

// Two pictures chosen at once in Qt's own dialog (their names in its file name field, as a selection
// of two writes them there) both come back to what asked, in their order: the composer's
// picker, the chat's and the goods form's take this list whole.
TEST(ImageDialog, TwoPicturesChosenAtOnceBothComeBack) {
    QTemporaryDir root;
    FixedFolders folders(root.path());
    di().putRef<PlatformFolders>(&folders, {}, true);
    ASSERT_TRUE(QDir(root.path()).mkdir("Pictures"));
    const QString pictures = folders.pictures();
    for (const char* name : {"first.png", "second.png"}) {
        QImage picture(16, 16, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        ASSERT_TRUE(picture.save(pictures + "/" + name));
    }
    DesktopImageFileDialog dialogs;
    di().putRef<ImageFileDialog>(&dialogs, {}, true);
    QWidget window;
    window.resize(800, 600);
    window.show();
    window.activateWindow();

    int answered = 0;
    std::function<void()> answer = [&] {
        QFileDialog* dialog = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QFileDialog*>(w); d && d->isVisible())
                dialog = d;
        auto* name = dialog ? dialog->findChild<QLineEdit*>("fileNameEdit") : nullptr;
        if (!name || !name->isVisible()) {
            QTimer::singleShot(0, &window, answer); // the dialog is not up yet
            return;
        }
        EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFiles);
        // Offscreen, keys reach no window: the names go in as typing leaves them, then 打开.
        name->setText(R"("first.png" "second.png")");
        auto* buttons = dialog->findChild<QDialogButtonBox*>("buttonBox");
        ASSERT_TRUE(buttons && buttons->button(QDialogButtonBox::Open));
        buttons->button(QDialogButtonBox::Open)->click();
        ++answered;
    };
    const QStringList both{pictures + "/first.png", pictures + "/second.png"};
    QTimer::singleShot(0, &window, answer);
    EXPECT_EQ(dialogs.openImages(true), both);
    QTimer::singleShot(0, &window, answer);
    EXPECT_EQ(kavri::testing::await(DesktopMedia::pickImages(true)), both);
    EXPECT_EQ(answered, 2);
    di().reset();
}

} // namespace
