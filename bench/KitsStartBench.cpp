// SPDX-License-Identifier: MIT
// Starting a program that uses the non-window kits alone (KitsProgram:
// a file attribute, a settings document, a message) against starting
// getfattr reading the same attribute: each run is a whole process, from
// its start to its end. By default every benchmark is repeated and the
// repetitions of both are interleaved, and the ratio is taken between
// medians. The program also says how many shared libraries it loaded,
// and whether SDL, cairo or the X client libraries are among them.

#include <benchmark/benchmark.h>

#include "MedianReporter.h"

#include <fcntl.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

extern char** environ;


namespace {


const char* const kAttribute = "BEOS:TYPE";
std::string sFile;
std::string sGetfattr;


// Runs the command to its end with its output thrown away; false when it
// could not be started or failed.
bool
Run(const std::vector<std::string>& command)
{
	std::vector<char*> arguments;
	for (const std::string& argument : command)
		arguments.push_back((char*)argument.c_str());
	arguments.push_back(NULL);

	posix_spawn_file_actions_t actions;
	posix_spawn_file_actions_init(&actions);
	posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
	pid_t pid;
	int result = posix_spawn(&pid, arguments[0], &actions, NULL,
		arguments.data(), environ);
	posix_spawn_file_actions_destroy(&actions);
	if (result != 0)
		return false;
	int status;
	return waitpid(pid, &status, 0) == pid && WIFEXITED(status)
		&& WEXITSTATUS(status) == 0;
}


void
BM_KitsProgram(benchmark::State& state)
{
	std::vector<std::string> command = {KITS_PROGRAM, sFile, kAttribute};
	for (auto _ : state) {
		if (!Run(command)) {
			state.SkipWithError("the program failed");
			break;
		}
	}
}
BENCHMARK(BM_KitsProgram)->Unit(benchmark::kMillisecond)->UseRealTime();


void
BM_Getfattr(benchmark::State& state)
{
	std::vector<std::string> command
		= {sGetfattr, "-n", std::string("user.") + kAttribute, sFile};
	for (auto _ : state) {
		if (!Run(command)) {
			state.SkipWithError("getfattr failed");
			break;
		}
	}
}
BENCHMARK(BM_Getfattr)->Unit(benchmark::kMillisecond)->UseRealTime();


// How many shared libraries the program loads, and which of those that
// only a window needs.
int
LoadedLibraries(std::string* windowLibraries)
{
	std::string command = std::string(KITS_PROGRAM) + " '" + sFile + "' "
		+ kAttribute + " --libraries";
	FILE* output = popen(command.c_str(), "r");
	if (output == NULL)
		return -1;
	char line[256];
	int count = -1;
	char window[128] = "";
	while (fgets(line, sizeof(line), output) != NULL) {
		sscanf(line, "%d shared libraries loaded; for windows: %127[^\n]",
			&count, window);
	}
	*windowLibraries = window;
	pclose(output);
	return count;
}


} // namespace


int
main(int argc, char** argv)
{
	if (!InitializeInterleaved(argc, argv, 9))
		return 1;

	const char* candidates[] = {"/usr/bin/getfattr", "/bin/getfattr"};
	for (const char* candidate : candidates) {
		if (access(candidate, X_OK) == 0)
			sGetfattr = candidate;
	}
	if (sGetfattr.empty()) {
		fprintf(stderr, "getfattr is not installed (Debian: attr)\n");
		return 1;
	}

	// The program's settings and the file it reads live in a folder of
	// the run's own.
	const char* temporary = getenv("TMPDIR");
	std::string home = std::string(temporary != NULL ? temporary : "/tmp")
		+ "/kits-start-XXXXXX";
	if (mkdtemp(home.data()) == NULL) {
		perror("mkdtemp");
		return 1;
	}
	setenv("HOME", home.c_str(), 1);
	setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
	sFile = home + "/file";
	FILE* file = fopen(sFile.c_str(), "w");
	if (file != NULL)
		fclose(file);
	const char type[] = "MIMStext/plain";
	if (setxattr(sFile.c_str(), (std::string("user.") + kAttribute).c_str(),
			type, sizeof(type), 0)
		!= 0) {
		perror("setxattr");
		return 1;
	}

	MedianReporter reporter;
	benchmark::RunSpecifiedBenchmarks(&reporter);
	double ours = reporter.Nanoseconds("BM_KitsProgram/real_time");
	double theirs = reporter.Nanoseconds("BM_Getfattr/real_time");
	if (ours > 0 && theirs > 0) {
		std::string window;
		int count = LoadedLibraries(&window);
		printf("\nA program of the non-window kits: %.2f ms from start to "
			   "end = %.2f x getfattr (%s of %d interleaved repetitions); it "
			   "loads %d shared libraries, of those for windows (SDL, "
			   "cairo, X): %s\n",
			ours / 1e6, ours / theirs, reporter.Figure(),
			reporter.Repetitions(), count, window.c_str());
	}
	benchmark::Shutdown();

	std::error_code ignored;
	std::filesystem::remove_all(home, ignored);
	return 0;
}
