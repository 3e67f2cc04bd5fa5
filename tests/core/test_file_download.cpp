// Delivered files saved into Downloads/"Kavri": names from addresses stay inside the folder and
// never replace a file, only the image host is asked, and a failed transfer leaves nothing.
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/platform/platform_folders.h"
#include "kavri_app/utils/download/file_download.h"
#include "kavri_app/utils/image/image_url.h"
#include "support/await.h"
#include "support/local_service_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kavri;
using kavri::testing::await;

namespace {

// Runs the download helpers with the platform's folders redirected to a temporary directory, so
// real files are written but the user's own Downloads folder is not touched. Each fixture test
// starts its own LocalService and exports its addresses before the first download, since short
// paths are completed from the image host in force. The outcome is then compared with what
// folder() and names() find on disk.
class FileDownload : public ::testing::Test {
protected:
    void SetUp() override { di().put<PlatformFolders>(std::make_unique<FixedFolders>(_root.path())); }
    // The registry outlives the test, so the entry must go before _root deletes the directory it
    // points to.
    void TearDown() override { di().remove<PlatformFolders>(); }
    QString folder() const { return _root.path() + "/Downloads/Kavri"; }
    QStringList names() const { return QDir(folder()).entryList(QDir::Files, QDir::Name); }

    QTemporaryDir _root;
};

TEST(DownloadNames, NamesFromAddressesStayInTheFolder) {
    // Escapes are decoded before the last segment is taken: "a%2F..%2Fb.zip" becomes "a/../b.zip",
    // then "b.zip". The query is dropped, the extension lower-cased and a leading dot removed.
    const struct {
        const char* address;
        const char* name;
    } cases[] = {
        {"crowds/delivery/layers.psd", "layers.psd"},
        {"http://127.0.0.1:1/img/x/LINEART.PNG?x=1", "LINEART.png"},
        {"../x", "x"},
        {"a%2F..%2Fb.zip", "b.zip"},
        {"..%2F..%2Fetc%2Fpasswd", "passwd"},
        {"dir/%E5%9B%BE%E7%89%87.zip", "image.zip"},
        {"dir/.hidden", "hidden"},
    };
    for (const auto& c : cases) {
        const QString name = downloadFileName(QString::fromUtf8(c.address));
        EXPECT_EQ(name, QString::fromUtf8(c.name)) << c.address;
        EXPECT_FALSE(name.contains('/'));
        EXPECT_FALSE(name.startsWith('.'));
    }
}

TEST_F(FileDownload, AFileIsStreamedIntoTheFolderAndARepeatGetsANumber) {
    kavri::testing::LocalService service;
    ASSERT_TRUE(service.isRunning());
    service.exportAddresses();
    qint64 last = 0, total = 0;
    const DownloadOutcome first =
        await(downloadToFolder("crowds/delivery/layers.psd", [&](qint64 r, qint64 t) {
            last = r;
            total = t;
        }));
    ASSERT_TRUE(first.ok) << first.error.toStdString();
    EXPECT_EQ(first.path, folder() + "/layers.psd");
    EXPECT_EQ(QFileInfo(first.path).size(), 2621440);
    EXPECT_EQ(last, 2621440);
    EXPECT_EQ(total, 2621440);
    // A complete address is accepted like a short path. The name is already taken, so the number
    // goes before the extension.
    const DownloadOutcome second = await(downloadToFolder(imageUrl("crowds/delivery/layers.psd")));
    ASSERT_TRUE(second.ok);
    EXPECT_EQ(second.path, folder() + "/layers (1).psd");
    // A space sorts before a dot, so the numbered copy comes first.
    EXPECT_EQ(names(), (QStringList{"layers (1).psd", "layers.psd"}));
}

TEST_F(FileDownload, OnlyTheImageHostIsAskedAndAFailureLeavesNothing) {
    kavri::testing::LocalService service;
    ASSERT_TRUE(service.isRunning());
    service.exportAddresses();
    const DownloadOutcome elsewhere = await(downloadToFolder("http://example.com/file.zip"));
    EXPECT_FALSE(elsewhere.ok);
    EXPECT_EQ(elsewhere.error, "下载地址无效");
    const DownloadOutcome missing = await(downloadToFolder("crowds/delivery/none.zip"));
    EXPECT_FALSE(missing.ok);
    EXPECT_FALSE(missing.error.isEmpty());
    // The fault matches the service's path, hence the "/img/" that the requested path lacks.
    service.fault({{"path", "/img/crowds/delivery/wallpapers.zip"}, {"times", 1}, {"drop", "mid"}});
    const DownloadOutcome dropped = await(downloadToFolder("crowds/delivery/wallpapers.zip"));
    EXPECT_FALSE(dropped.ok);
    // Covers all three failures; a folder that was never created also lists as empty.
    EXPECT_TRUE(names().isEmpty()) << names().join(",").toStdString();
}

} // namespace
