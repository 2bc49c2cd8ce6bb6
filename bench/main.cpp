// Runs the benchmarks in a throw-away program folder, on the offscreen platform, then prints
// each benchmark's median beside its floor's median and the ratio between them.
#include <QApplication>
#include <QRegularExpression>
#include "platform/ui/Dialogs.h"
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

// Keeps the median of every benchmark while the console shows the usual table.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> medians;   // run name -> milliseconds per iteration
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.run_type != Run::RT_Aggregate || r.aggregate_name != "median") continue;
            medians[r.run_name.function_name] = r.GetAdjustedRealTime() * toMilliseconds(r.time_unit);
        }
    }
private:
    static double toMilliseconds(benchmark::TimeUnit unit)
    {
        switch (unit) {
        case benchmark::kNanosecond: return 1e-6;
        case benchmark::kMicrosecond: return 1e-3;
        case benchmark::kMillisecond: return 1.0;
        case benchmark::kSecond: return 1e3;
        }
        return 1.0;
    }
};

// The ten-year benchmarks ("TenYear<size>/<what>") as one table: a column per size, then the
// floor at the largest size measured and the ratio to it.
void printTenYear(const std::map<std::string, double>& medians)
{
    static const char* sizes[] = {"small", "10", "100"};
    std::map<std::string, std::map<std::string, double>> table;   // what -> size -> ms
    std::vector<std::string> order;
    const QRegularExpression name("^TenYear(small|10|100)/(.*)$");
    for (const auto& [n, ms] : medians) {
        const auto m = name.match(QString::fromStdString(n));
        if (!m.hasMatch()) continue;
        const std::string what = m.captured(2).toStdString();
        if (!table.count(what)) order.push_back(what);
        table[what][m.captured(1).toStdString()] = ms;
    }
    if (table.empty()) return;
    std::printf("\nten years (medians, ms)\n%-24s %10s %10s %10s %10s %8s\n", "what", "small", "10%", "100%",
                "floor", "ratio");
    for (const auto& [what, bySize] : table) {
        if (what.size() > 6 && what.compare(what.size() - 6, 6, "_Floor") == 0) continue;
        std::printf("%-24s", what.c_str());
        double largest = -1, floorMs = -1;
        for (const char* s : sizes) {
            const auto it = bySize.find(s);
            if (it == bySize.end()) { std::printf(" %10s", "-"); continue; }
            std::printf(" %10.2f", it->second);
            largest = it->second;
            const auto f = table.find(what + "_Floor");
            if (f != table.end() && f->second.count(s)) floorMs = f->second.at(s);
            else floorMs = -1;
        }
        if (floorMs > 0) std::printf(" %10.2f %8.1f\n", floorMs, largest / floorMs);
        else std::printf(" %10s %8s\n", "-", "-");
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir folder;
    if (!folder.isValid()) return 1;
    qputenv("ZAVAROV_HOME", folder.path().toLocal8Bit());
    QApplication app(argc, argv);
    // A benchmark never waits for a person: questions are answered Yes, notices Ok.
    platform::ui::setDialogs(std::make_unique<platform::ui::ScriptedDialogs>());
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\n%-26s %12s %12s %8s\n", "benchmark (median)", "ours ms", "floor ms", "ratio");
    for (const auto& [name, ms] : reporter.medians) {
        if (name.size() > 6 && name.compare(name.size() - 6, 6, "_Floor") == 0) continue;
        const auto floor = reporter.medians.find(name + "_Floor");
        if (floor == reporter.medians.end() || floor->second <= 0) {
            std::printf("%-26s %12.3f %12s %8s\n", name.c_str(), ms, "-", "-");
            continue;
        }
        std::printf("%-26s %12.3f %12.3f %8.2f\n", name.c_str(), ms, floor->second, ms / floor->second);
    }
    printTenYear(reporter.medians);
    return 0;
}
