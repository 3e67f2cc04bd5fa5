#include "shard.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kavri::testing {

void selectShard(int argc, char** argv) {
    const char* arg = nullptr;
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--shard=", 8) == 0)
            arg = argv[i] + 8;
    if (!arg)
        return;
    int index = 0;
    int count = 0;
    if (std::sscanf(arg, "%d/%d", &index, &count) != 2 || count < 1 || index < 1 || index > count) {
        std::fprintf(stderr, "--shard wants i/n with 1 <= i <= n, not \"%s\"\n", arg);
        std::exit(2);
    }
    // Suites are dealt largest first to the share with the fewest tests so far: every process
    // lists the suites in the same order, so the shares are the same in each and cover all.
    const ::testing::UnitTest& unit = *::testing::UnitTest::GetInstance();
    std::vector<std::pair<int, std::string>> suites;
    for (int i = 0; i < unit.total_test_suite_count(); ++i) {
        const ::testing::TestSuite& suite = *unit.GetTestSuite(i);
        suites.emplace_back(suite.total_test_count(), suite.name());
    }
    std::stable_sort(suites.begin(), suites.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<int> load(size_t(count), 0);
    std::string filter;
    for (const auto& [tests, name] : suites) {
        const auto lightest = size_t(std::min_element(load.begin(), load.end()) - load.begin());
        load[lightest] += tests;
        if (lightest == size_t(index - 1))
            filter += (filter.empty() ? "" : ":") + name + ".*";
    }
    ::testing::GTEST_FLAG(filter) = filter.empty() ? std::string("-*") : filter;
}

} // namespace kavri::testing
