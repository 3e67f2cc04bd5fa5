#include "kavri_app/desktop/platform/desktop_image_file_dialog.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/platform/platform_folders.h"

#include <QDir>
#include <QTemporaryDir>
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

} // namespace
