#pragma once
// Every benchmark file is one program of a shared executable (kavri_bench, kavri_ui_bench):
// the first argument names it, the rest go to it as its own command line. Sharing one
// executable lets the files compile in a few large batches and link once.
//
//     KAVRI_BENCH_PROGRAM(bench_desktop_feed) {   // in place of int main(int argc, char** argv)
//         QApplication app(argc, argv);
//         benchmark::RegisterBenchmark("BM_Scroll", BM_Scroll)->Unit(benchmark::kMillisecond);
//         benchmark::Initialize(&argc, argv);
//         ...
//     }
//
// Benchmarks are registered inside the program's function, never with the static BENCHMARK
// macro, so only the chosen program's benchmarks exist when it runs.

#include <algorithm>
#include <vector>

namespace kavri::bench {

using ProgramMain = int (*)(int argc, char** argv);

// Adds a program to the table the executable's main chooses from; returns true.
bool addProgram(const char* name, ProgramMain main);

// Runs the benchmarks the program registered, as Google Benchmark's own main does: 1 for an
// argument it does not know, else 0.
int runRegisteredBenchmarks(int argc, char** argv);

// The middle of the figures (the upper one of the two middles); 0 for none.
inline double medianOf(std::vector<double> v) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace kavri::bench

#define KAVRI_BENCH_PROGRAM(name)                                                                            \
    static int name##_main(int argc, char** argv);                                                           \
    [[maybe_unused]] static const bool name##_added = ::kavri::bench::addProgram(#name, &name##_main);       \
    static int name##_main(int argc, char** argv)
