// Every test program runs with a QApplication on the offscreen platform and with Qt's
// test mode for standard paths, under a home folder of its own: no test touches the real user
// folders, and none finds what an earlier or a parallel run left there (a picture cached for a
// loopback port that a later run's server happens to get again).
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QTemporaryDir home(QDir::tempPath() + QStringLiteral("/kavri-test-home-XXXXXX"));
    if (home.isValid())
        qputenv("HOME", QFile::encodeName(home.path()));
    QStandardPaths::setTestModeEnabled(true);
    // Screenshots are saved straight into the output folder; the first run in a fresh build
    // folder, or a run of a few tests, must find it there as a full run does.
    QDir().mkpath(QStringLiteral(KAVRI_TEST_OUTPUT_DIR));
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kavri-tests"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
