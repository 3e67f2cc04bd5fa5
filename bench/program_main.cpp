// The shared benchmark executable's entry: runs the program its first argument names, in a home
// and temporary folder of its own as a test program does, and fails when a benchmark of it
// reported an error.
#include "bench_program.h"

#include "kavri_app/json/json.h"
#include "support/sealed_process.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

std::map<std::string, kavri::bench::ProgramMain>& programTable() {
    static std::map<std::string, kavri::bench::ProgramMain> table;
    return table;
}

// The value of `--name=value` on the command line, or nothing.
std::optional<std::string> flagValue(const std::vector<char*>& args, const char* name) {
    const std::string prefix = std::string("--") + name + "=";
    std::optional<std::string> value;
    for (const char* arg : args)
        if (arg && std::strncmp(arg, prefix.c_str(), prefix.size()) == 0)
            value = arg + prefix.size();
    return value;
}

// The errors the runs of a JSON report name ("BM_X: why"); *readable says whether the report
// could be read at all. A report that does not exist or is empty holds no runs (a program that
// only listed its benchmarks, or ran none).
std::vector<std::string> reportedErrors(const QString& path, bool* readable) {
    *readable = true;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray text = file.readAll();
    if (text.trimmed().isEmpty())
        return {};
    // The report writes a counter that is no number as a bare NaN or Infinity, which JSON has no
    // spelling for.
    static const QRegularExpression notANumber(QStringLiteral(R"(:\s*-?(NaN|Infinity)\b)"));
    text = QString::fromUtf8(text).replace(notANumber, QStringLiteral(": null")).toUtf8();
    const std::optional<QVariant> report = kavri::json::parse(text);
    if (!report) {
        *readable = false;
        return {};
    }
    std::vector<std::string> errors;
    const QVariantList runs = report->toMap().value(QStringLiteral("benchmarks")).toList();
    for (const QVariant& value : runs) {
        const QVariantMap run = value.toMap();
        if (run.value(QStringLiteral("error_occurred")).toBool())
            errors.push_back(QString(run.value(QStringLiteral("name")).toString() + QStringLiteral(": ") +
                                     run.value(QStringLiteral("error_message")).toString())
                                 .toStdString());
    }
    return errors;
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
    // Nothing a benchmark writes (preferences, picture caches, the local service's folders)
    // outlives it or lands among the user's files, and nothing of the user's reaches it. Outside a
    // local service's scope its addresses are refused, as a test's are: the picture manager's
    // first connection and a spare reader started with the addresses put back would otherwise
    // reach a demo on the built-in address.
    kavri::testing::sealHome();
    // A round that a benchmark runs in a process of its own (a section's first click, the feed's
    // memory) was given its parent's addresses, refused or its local service's, and keeps them.
    static const char* const kSealed = "KAVRI_BENCH_ADDRESSES_SEALED";
    if (!qEnvironmentVariableIsSet(kSealed)) {
        kavri::testing::sealAddresses();
        qputenv(kSealed, "1");
    }

    // The program sees the command line it had as an executable of its own: its name in the
    // place of ours, so the application name Qt derives from it (and the settings and folders
    // named after that) and the benchmark report's heading stay as they were.
    std::string self = argv[0];
    const auto slash = self.rfind('/');
    self = (slash == std::string::npos ? std::string() : self.substr(0, slash + 1)) + chosen->first;
    std::vector<char*> args(argv + 1, argv + argc);
    args.front() = self.data();

    // A benchmark's own check (state.SkipWithError) only prints its message, and the program
    // still ends well; the report file tells which runs failed, so the run fails with them. A
    // report the caller asked for is read in its place.
    const std::optional<std::string> ownReport = flagValue(args, "benchmark_out");
    const std::optional<std::string> ownFormat = flagValue(args, "benchmark_out_format");
    const bool checked = !ownReport || !ownFormat || *ownFormat == "json";
    const QString reportPath = ownReport ? QFile::decodeName(ownReport->c_str())
                                         : QDir::temp().filePath(QStringLiteral("benchmark_report.json"));
    std::string reportFlag = "--benchmark_out=" + QFile::encodeName(reportPath).toStdString();
    std::string formatFlag = "--benchmark_out_format=json";
    if (!ownReport) {
        args.push_back(reportFlag.data());
        args.push_back(formatFlag.data());
    }
    args.push_back(nullptr);

    const int status = chosen->second(int(args.size()) - 1, args.data());
    if (status != 0 || !checked)
        return status;
    bool readable = true;
    const std::vector<std::string> errors = reportedErrors(reportPath, &readable);
    if (!readable) {
        std::fprintf(stderr, "%s: the benchmark report %s cannot be read\n", chosen->first.c_str(),
                     qPrintable(reportPath));
        return 1;
    }
    for (const std::string& error : errors)
        std::fprintf(stderr, "%s failed: %s\n", chosen->first.c_str(), error.c_str());
    return errors.empty() ? 0 : 1;
}
