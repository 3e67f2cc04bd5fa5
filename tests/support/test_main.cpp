// Every test program runs with a QApplication on the offscreen platform, sealed from the
// machine (sealed_process.h): a home and data folders of its own, and service addresses that
// nothing answers on unless a test starts its own service.
#include "support/sealed_process.h"
#include "support/shard.h"

#include <QApplication>
#include <QDir>
#include <gtest/gtest.h>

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
    kavri::testing::selectShard(argc, argv);
    return RUN_ALL_TESTS();
}
