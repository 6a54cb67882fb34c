// SPDX-License-Identifier: MIT
#ifndef MEDIAN_REPORTER_H
#define MEDIAN_REPORTER_H

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

// Initializes the library so that every benchmark is repeated and the
// repetitions of all of them run interleaved, in a shuffled order: the
// two sides of a ratio then meet the same machine. Flags given on the
// command line come later and win. False for an unknown flag.
inline bool
InitializeInterleaved(int argc, char** argv, int repetitions)
{
	std::string repeat
		= "--benchmark_repetitions=" + std::to_string(repetitions);
	std::string interleave = "--benchmark_enable_random_interleaving=true";
	std::string minimum = "--benchmark_min_time=0.2";
	std::vector<char*> arguments(argv, argv + argc);
	arguments.insert(arguments.begin() + 1,
		{repeat.data(), interleave.data(), minimum.data()});
	int count = arguments.size();
	arguments.push_back(NULL);
	benchmark::Initialize(&count, arguments.data());
	return !benchmark::ReportUnrecognizedArguments(count, arguments.data());
}

// Prints the runs as usual and keeps the time per iteration of every
// benchmark, in nanoseconds: the median of its repetitions when it was
// repeated (--benchmark_repetitions=N), else its one run. Machines here
// are shared, so a ratio is only worth quoting from medians.
// clang-format off
class MedianReporter : public benchmark::ConsoleReporter {
public:
	void ReportRuns(const std::vector<Run>& reports) override
	{
		for (const Run& run : reports) {
			if (run.error_occurred || run.iterations <= 0)
				continue;
			std::string name = run.run_name.str();
			double nanoseconds = run.real_accumulated_time * 1e9
				/ run.iterations;
			double cpu = run.cpu_accumulated_time * 1e9 / run.iterations;
			if (run.run_type == Run::RT_Aggregate) {
				if (run.aggregate_name == "median") {
					fNanoseconds[name] = nanoseconds;
					fCpuNanoseconds[name] = cpu;
					fMedians[name] = true;
				}
			} else if (!fMedians[name]) {
				fNanoseconds[name] = nanoseconds;
				fCpuNanoseconds[name] = cpu;
			}
			if (run.repetitions > fRepetitions)
				fRepetitions = run.repetitions;
		}
		ConsoleReporter::ReportRuns(reports);
	}

	double Nanoseconds(const std::string& name) const
	{
		auto found = fNanoseconds.find(name);
		return found == fNanoseconds.end() ? 0 : found->second;
	}

	// The same for the CPU time of the benchmark's thread, which on a
	// machine shared with builds follows the load less than the clock.
	double CpuNanoseconds(const std::string& name) const
	{
		auto found = fCpuNanoseconds.find(name);
		return found == fCpuNanoseconds.end() ? 0 : found->second;
	}

	int Repetitions() const { return fRepetitions; }
	const char* Figure() const
	{
		return fRepetitions > 1 ? "medians" : "single runs";
	}

private:
	std::map<std::string, double> fNanoseconds;
	std::map<std::string, double> fCpuNanoseconds;
	std::map<std::string, bool> fMedians;
	int fRepetitions = 1;
};
// clang-format on

#endif // MEDIAN_REPORTER_H
