// Runs the benchmarks in a throw-away program folder, on the offscreen platform, then prints
// each benchmark's median beside its floor's median and the ratio between them.
#include <QApplication>
#include <QRegularExpression>
#include "platform/ui/Dialogs.h"
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

namespace {

// Keeps the median of every benchmark while the console shows the usual table.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> medians;      // run name -> milliseconds per iteration
    std::map<std::string, double> cpuMedians;   // the same, of the benchmark thread's CPU time
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.run_type != Run::RT_Aggregate || r.aggregate_name != "median") continue;
            medians[r.run_name.function_name] = r.GetAdjustedRealTime() * toMilliseconds(r.time_unit);
            cpuMedians[r.run_name.function_name] = r.GetAdjustedCPUTime() * toMilliseconds(r.time_unit);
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

// The ten-year benchmarks ("TenYear<size>/<what>") as one table: a column per size ("small" is
// a folder nearly empty, "10" one year of the agency, "100" ten years), then the floor at ten
// years and the ratios: ten years to its floor, ten years to one year; last, whether ten years
// stays within the goal (at most 100 ms, and 1.5 times the nearly empty folder's plus 30 ms).
void printTenYear(const std::map<std::string, double>& medians, const char* clock)
{
    std::map<std::string, std::map<std::string, double>> table;   // what -> size -> ms
    const QRegularExpression name("^TenYear(small|10|100)/(.*)$");
    for (const auto& [n, ms] : medians) {
        const auto m = name.match(QString::fromStdString(n));
        if (!m.hasMatch()) continue;
        table[m.captured(2).toStdString()][m.captured(1).toStdString()] = ms;
    }
    if (table.empty()) return;
    const auto cell = [](const std::map<std::string, double>& row, const char* size) {
        const auto it = row.find(size);
        return it == row.end() ? -1.0 : it->second;
    };
    const auto number = [](double v, const char* format) {
        static char out[32];
        if (v < 0) return "-";
        std::snprintf(out, sizeof out, format, v);
        return static_cast<const char*>(out);
    };
    std::printf("\nten years (medians of %s, ms)\n%-26s %9s %9s %9s %9s %9s %9s  %s\n", clock, "what", "small", "1 year",
                "10 years", "floor", "10y/floor", "10y/1y", "goal");
    for (const auto& [what, bySize] : table) {
        if (what.size() > 6 && what.compare(what.size() - 6, 6, "_Floor") == 0) continue;
        const double small = cell(bySize, "small"), one = cell(bySize, "10"), ten = cell(bySize, "100");
        const auto f = table.find(what + "_Floor");
        const double floorMs = f == table.end() ? -1 : cell(f->second, "100");
        std::printf("%-26s", what.c_str());
        std::printf(" %9s", number(small, "%.2f"));
        std::printf(" %9s", number(one, "%.2f"));
        std::printf(" %9s", number(ten, "%.2f"));
        std::printf(" %9s", number(floorMs, "%.2f"));
        std::printf(" %9s", number(ten >= 0 && floorMs > 0 ? ten / floorMs : -1, "%.1f"));
        std::printf(" %9s", number(ten >= 0 && one > 0 ? ten / one : -1, "%.1f"));
        const bool met = ten >= 0 && small >= 0 && ten <= 100 && ten <= 1.5 * small + 30;
        std::printf("  %s\n", ten < 0 || small < 0 ? "-" : met ? "met" : "NOT MET");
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

    // Beside each benchmark its floor (the statement alone on an open connection) and, where
    // there is one, its open floor (the same work on a bare connection opened and closed for it).
    const auto suffixed = [](const std::string& n, const char* suffix) {
        const size_t l = std::strlen(suffix);
        return n.size() > l && n.compare(n.size() - l, l, suffix) == 0;
    };
    std::printf("\n%-26s %12s %12s %8s %12s %8s\n", "benchmark (median)", "ours ms", "floor ms", "ratio", "open floor",
                "ratio");
    for (const auto& [name, ms] : reporter.medians) {
        if (suffixed(name, "_Floor") || suffixed(name, "_OpenFloor") || name.rfind("TenYear", 0) == 0) continue;
        const auto floor = reporter.medians.find(name + "_Floor");
        const auto open = reporter.medians.find(name + "_OpenFloor");
        std::printf("%-26s %12.3f", name.c_str(), ms);
        if (floor != reporter.medians.end() && floor->second > 0)
            std::printf(" %12.3f %8.2f", floor->second, ms / floor->second);
        else
            std::printf(" %12s %8s", "-", "-");
        if (open != reporter.medians.end() && open->second > 0)
            std::printf(" %12.3f %8.2f", open->second, ms / open->second);
        std::printf("\n");
    }
    // Wall time is what a user waits for on a quiet machine; the thread's CPU time is what a
    // busy one still tells apart.
    printTenYear(reporter.medians, "wall time");
    printTenYear(reporter.cpuMedians, "CPU time");
    return 0;
}
