// The app tests run under the application object of the program itself, so that they see
// its guarded zone.
#include "kavri_app/main/guarded_application.h"
#include "support/sealed_process.h"
#include "support/shard.h"

#include <QDir>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    kavri::testing::sealHome();
    // Screenshots are saved straight into the output folder, which a fresh build folder lacks.
    QDir().mkpath(QStringLiteral(KAVRI_TEST_OUTPUT_DIR));
    // As the program does: the web engine, loaded later from its library, shares GL contexts.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    kavri::GuardedApplication app(argc, argv);
    kavri::testing::sealAddresses();
    ::testing::InitGoogleTest(&argc, argv);
    kavri::testing::selectShard(argc, argv);
    return RUN_ALL_TESTS();
}
