// The walk runs under the program's own application object (its guarded zone), like the app
// tests. CTest hands each process "--shard=i/n": here that picks every n-th route of the table
// rather than whole suites, since the walk is one suite that reuses one signed-in shell.
#include "kavri_app/main/guarded_application.h"
#include "kavri_app/platform/native_process.h"
#include "support/sealed_process.h"
#include "walk/walk_share.h"

#include <QDir>
#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>
#include <string>

namespace kavri::testing {

WalkShare& walkShare() {
    static WalkShare share;
    return share;
}

} // namespace kavri::testing

int main(int argc, char** argv) {
    // A page the walk opens may start "this program" again as a reader window; here that program
    // is the walk itself, which would walk again and start more. Such a process ends at once.
    for (int i = 1; i < argc; ++i)
        if (std::strstr(argv[i], "kavri-reader") != nullptr)
            return 0;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    kavri::testing::sealHome();
    QDir().mkpath(QStringLiteral(KAVRI_TEST_OUTPUT_DIR));
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    kavri::GuardedApplication app(argc, argv);
    kavri::testing::sealAddresses();
    ::testing::InitGoogleTest(&argc, argv);
    // The hostile walk opens every route against every hostile kind of answer, minutes of work:
    // it runs only when the filter names it (its CTest entries, label "hostile", with the build's
    // KAVRI_HOSTILE_WALK; scripts/test_hostile.sh), never in the ordinary walk.
    if (std::string& filter = ::testing::GTEST_FLAG(filter);
        filter.find("HostileWalk") == std::string::npos) {
        filter += filter.find('-') == std::string::npos ? "-HostileWalk.*" : ":HostileWalk.*";
    } else {
        // The allocator as the program sets it before its first picture: what the hostile walk
        // measures of memory is then the program's, not that of a bound the allocator raised for
        // itself. The other walks measure no memory, and mapping and unmapping every picture the
        // walk grabs cost them a tenth of their processor time.
        kavri::native::returnLargeBlocksToTheSystem();
    }
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--shard=", 8) == 0) {
            int index = 0;
            int count = 0;
            if (std::sscanf(argv[i] + 8, "%d/%d", &index, &count) != 2 || count < 1 || index < 1 ||
                index > count) {
                std::fprintf(stderr, "--shard wants i/n with 1 <= i <= n, not \"%s\"\n", argv[i] + 8);
                return 2;
            }
            kavri::testing::walkShare() = {index - 1, count};
        }
    return RUN_ALL_TESTS();
}
