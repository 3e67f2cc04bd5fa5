// Every test program runs with a QApplication on the offscreen platform, sealed from the
// machine (sealed_process.h): a home and data folders of its own, and service addresses that
// nothing answers on unless a test starts its own service.
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/utils/storage/local_storage.h"
#include "kavri_app/utils/websocket/web_socket_utils.h"
#include "support/await.h"
#include "support/local_service_fixture.h"
#include "support/sealed_process.h"
#include "support/shard.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The program opens its preferences before it shows anything, so every test starts with them
// open on a file of its own; a fixture that wants another file opens that one over it. Pages
// shown without them lost what they wrote, and each read was an uncaught error.
// What a test began ends inside it: a sign-out waiting on its preference writes was resumed in
// a later test and signed that test's member out onto the sign-in page. The push socket is one
// for the process and goes with the test that connected it.
class FreshProcessState : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        _folder = std::make_unique<QTemporaryDir>();
        kavri::testing::await(
            kavri::LocalStorage::init(_folder->filePath(QStringLiteral("preferences.json"))));
    }
    void OnTestEnd(const ::testing::TestInfo&) override {
        kavri::testing::waitUntil(
            [] { return !kavri::ZorvConfig::isSigningOut() && !kavri::LocalStorage::writing(); });
        kavri::WebSocketUtils::instance().resetForTests();
        kavri::LocalStorage::close();
        _folder.reset();
    }
    std::unique_ptr<QTemporaryDir> _folder;
};

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    kavri::testing::sealHome();
    // Screenshots are saved straight into the output folder; the first run in a fresh build
    // folder, or a run of a few tests, must find it there as a full run does.
    QDir().mkpath(QStringLiteral(KAVRI_TEST_OUTPUT_DIR));
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kavri-tests"));
    kavri::testing::sealAddresses();
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshProcessState);
    kavri::testing::selectShard(argc, argv);
    return RUN_ALL_TESTS();
}
