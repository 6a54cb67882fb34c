// SPDX-License-Identifier: MIT
#ifndef ROUNDS_H
#define ROUNDS_H

// Side-by-side timing for benchmarks whose two sides must meet the same
// machine: every round runs each case once, starting from a different
// case each round, and a figure is the median of its rounds. The machine's
// load is read before and after, as machines here are shared with builds.
// A case may also run in a fresh process (this program started again),
// which is how a user's start meets the heap and the page cache.

#include <fcntl.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

extern char** environ;

namespace rounds {

inline double
Now()
{
	timespec now;
	clock_gettime(CLOCK_MONOTONIC, &now);
	return now.tv_sec * 1e9 + now.tv_nsec;
}


// The load averages over 1, 5 and 15 minutes, as /proc/loadavg gives them.
inline std::string
MachineLoad()
{
	char text[128] = "";
	FILE* file = fopen("/proc/loadavg", "r");
	if (file != NULL) {
		if (fgets(text, sizeof(text), file) == NULL)
			text[0] = '\0';
		fclose(file);
	}
	double one = 0, five = 0, fifteen = 0;
	sscanf(text, "%lf %lf %lf", &one, &five, &fifteen);
	char load[96];
	snprintf(load, sizeof(load), "%.1f %.1f %.1f", one, five, fifteen);
	return load;
}


inline double
Median(std::vector<double> values)
{
	if (values.empty())
		return 0;
	std::sort(values.begin(), values.end());
	size_t middle = values.size() / 2;
	return values.size() % 2 != 0 ? values[middle]
								  : (values[middle - 1] + values[middle]) / 2;
}


// One case: a name and what it does, returning the nanoseconds it took
// (or a negative number when it failed).
struct Case {
	std::string name;
	std::function<double()> run;
};


class Runner {
public:
	void Add(const std::string& name, std::function<double()> run)
	{
		fCases.push_back({name, std::move(run)});
	}

	// Runs every case once unmeasured, then the rounds. False when a case
	// failed.
	bool Run(int rounds)
	{
		fLoadBefore = MachineLoad();
		for (Case& entry : fCases) {
			if (entry.run() < 0) {
				fprintf(stderr, "%s failed\n", entry.name.c_str());
				return false;
			}
		}
		for (int round = 0; round < rounds; round++) {
			for (size_t i = 0; i < fCases.size(); i++) {
				Case& entry = fCases[(i + round) % fCases.size()];
				double nanoseconds = entry.run();
				if (nanoseconds < 0) {
					fprintf(stderr, "%s failed\n", entry.name.c_str());
					return false;
				}
				fSamples[entry.name].push_back(nanoseconds);
			}
		}
		fLoadAfter = MachineLoad();
		fRounds = rounds;
		return true;
	}

	double MedianOf(const std::string& name) const
	{
		auto found = fSamples.find(name);
		return found == fSamples.end() ? 0 : Median(found->second);
	}

	// The ratio of two cases' medians, and the range of the ratios of the
	// rounds, each round's pair meeting the same moment of the machine.
	void Ratio(const std::string& ours, const std::string& peer, double* median,
		double* low, double* high) const
	{
		*median = *low = *high = 0;
		auto a = fSamples.find(ours);
		auto b = fSamples.find(peer);
		if (a == fSamples.end() || b == fSamples.end())
			return;
		std::vector<double> ratios;
		for (size_t i = 0; i < a->second.size() && i < b->second.size(); i++)
			ratios.push_back(a->second[i] / b->second[i]);
		std::sort(ratios.begin(), ratios.end());
		// The middle half of the rounds: one round that met a build's
		// link step says nothing of the code.
		*low = ratios[ratios.size() / 4];
		*high = ratios[(ratios.size() * 3) / 4];
		*median = MedianOf(ours) / MedianOf(peer);
	}

	void PrintLoad() const
	{
		printf("(medians of %d interleaved rounds; load %s before, %s "
			   "after)\n",
			fRounds, fLoadBefore.c_str(), fLoadAfter.c_str());
	}

private:
	std::vector<Case> fCases;
	std::map<std::string, std::vector<double>> fSamples;
	std::string fLoadBefore;
	std::string fLoadAfter;
	int fRounds = 0;
};


// Starts this program again with the arguments and reads back the one
// number it prints: the nanoseconds the child measured of its own work.
// Negative when it failed.
inline double
RunFresh(const std::vector<std::string>& arguments)
{
	int pipeFds[2];
	if (pipe2(pipeFds, O_CLOEXEC) != 0)
		return -1;
	posix_spawn_file_actions_t actions;
	posix_spawn_file_actions_init(&actions);
	posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);

	std::vector<char*> argv;
	static char self[] = "/proc/self/exe";
	argv.push_back(self);
	for (const std::string& argument : arguments)
		argv.push_back(const_cast<char*>(argument.c_str()));
	argv.push_back(NULL);

	pid_t child;
	int status = posix_spawn(&child, "/proc/self/exe", &actions, NULL,
		argv.data(), environ);
	posix_spawn_file_actions_destroy(&actions);
	close(pipeFds[1]);
	if (status != 0) {
		close(pipeFds[0]);
		return -1;
	}

	std::string output;
	char buffer[64];
	ssize_t got;
	while ((got = read(pipeFds[0], buffer, sizeof(buffer))) > 0)
		output.append(buffer, got);
	close(pipeFds[0]);
	int exitStatus;
	if (waitpid(child, &exitStatus, 0) != child || !WIFEXITED(exitStatus)
		|| WEXITSTATUS(exitStatus) != 0 || output.empty()) {
		return -1;
	}
	return strtod(output.c_str(), NULL);
}

} // namespace rounds

#endif // ROUNDS_H
