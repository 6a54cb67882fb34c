// SPDX-License-Identifier: MIT
#ifndef RECORDING_REPORTER_H
#define RECORDING_REPORTER_H

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

// Prints the runs as usual and keeps the time per iteration of every run,
// in nanoseconds, so a benchmark can end with ratios between its runs.
class RecordingReporter : public benchmark::ConsoleReporter {
public:
	void ReportRuns(const std::vector<Run>& reports) override
	{
		for (const Run& run : reports) {
			if (run.run_type == Run::RT_Iteration && !run.error_occurred
				&& run.iterations > 0) {
				fNanoseconds[run.benchmark_name()]
					= run.real_accumulated_time * 1e9 / run.iterations;
			}
		}
		ConsoleReporter::ReportRuns(reports);
	}

	double Nanoseconds(const std::string& name) const
	{
		auto found = fNanoseconds.find(name);
		return found == fNanoseconds.end() ? 0 : found->second;
	}

private:
	std::map<std::string, double> fNanoseconds;
};

#endif // RECORDING_REPORTER_H
