#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <unistd.h>

namespace benchsupport {

// Captures the medians that the console shows, for the goal lines and
// ratios printed at the end.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    MedianReporter()
        : ConsoleReporter(::isatty(1) ? OO_Color : OO_None)
    { }
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs)
            if (r.aggregate_name == "median")
                medians[r.run_name.function_name] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    // In the benchmark's own unit; 0 when it did not run.
    double median(const std::string& name) const
    {
        const auto it = medians.find(name);
        return it == medians.end() ? 0.0 : it->second;
    }
    std::map<std::string, double> medians;
};

} // namespace benchsupport
