// The shared benchmark executable's entry: runs the program its first argument names.
#include "bench_program.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

namespace {

std::map<std::string, kavri::bench::ProgramMain>& programTable() {
    static std::map<std::string, kavri::bench::ProgramMain> table;
    return table;
}

} // namespace

bool kavri::bench::addProgram(const char* name, ProgramMain main) {
    programTable().emplace(name, main);
    return true;
}

int kavri::bench::runRegisteredBenchmarks(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

int main(int argc, char** argv) {
    const auto& table = programTable();
    if (argc >= 2 && std::strcmp(argv[1], "--list") == 0) {
        for (const auto& [name, main] : table)
            std::printf("%s\n", name.c_str());
        return 0;
    }
    const auto chosen = argc >= 2 ? table.find(argv[1]) : table.end();
    if (chosen == table.end()) {
        std::fprintf(stderr, "usage: %s PROGRAM [--benchmark_filter=REGEX ...]\n", argv[0]);
        if (argc >= 2)
            std::fprintf(stderr, "no program named %s\n", argv[1]);
        std::fprintf(stderr, "programs:\n");
        for (const auto& [name, main] : table)
            std::fprintf(stderr, "  %s\n", name.c_str());
        return 2;
    }
    // The program sees the command line it had as an executable of its own: its name in the
    // place of ours, so the application name Qt derives from it (and the settings and folders
    // named after that) and the benchmark report's heading stay as they were.
    std::string self = argv[0];
    const auto slash = self.rfind('/');
    self = (slash == std::string::npos ? std::string() : self.substr(0, slash + 1)) + chosen->first;
    argv[1] = self.data();
    return chosen->second(argc - 1, argv + 1);
}
