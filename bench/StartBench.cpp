// Start to the first frame, as whole processes: the real tarnix-prefs with
// no settings documents, the same with a "labels" document of 100,000
// labels, and FirstFramePeer, an SDL program that shows an empty window of
// the same size with one frame. The three are started in turn, round
// after round, so that a machine whose speed drifts slows all of them
// alike. Each reports the moment its first frame is presented on the
// descriptor named by TARNIX_FIRST_FRAME_FD; a start is the time from
// just before the fork to that moment. Without a display the benchmark
// runs them on an X server of its own (Xvfb).
//
// The programs read the machine's MIME database as they always do; their
// home and XDG folders are temporary ones. The Load of the 100,000-label
// document is timed here, in process, for the bound of that start.
//
//	StartBench [--runs N] [--prefs PATH] [--peer PATH]

#include <Message.h>

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "SettingsFile.h"


namespace {


const int kLabelCount = 100000;
const int kWarmupRounds = 2;
const int kStartTimeoutMs = 20000;


double
Now()
{
	struct timespec now;
	clock_gettime(CLOCK_MONOTONIC, &now);
	return now.tv_sec * 1e9 + now.tv_nsec;
}


double
Median(std::vector<double> values)
{
	if (values.empty())
		return 0;
	std::sort(values.begin(), values.end());
	size_t middle = values.size() / 2;
	return values.size() % 2 != 0 ? values[middle]
		: (values[middle - 1] + values[middle]) / 2;
}


std::string
Folder(const std::string& path)
{
	size_t slash = path.rfind('/');
	return slash == std::string::npos ? "." : path.substr(0, slash);
}


bool
MakeFolders(const std::string& path)
{
	for (size_t slash = path.find('/', 1); ; slash = path.find('/', slash + 1)) {
		std::string part = path.substr(0, slash);
		if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
			return false;
		if (slash == std::string::npos)
			return true;
	}
}


// An X server of its own, on a display number it chooses.
class XServer {
public:
	~XServer() { Stop(); }

	bool Start()
	{
		int fds[2];
		if (pipe(fds) != 0)
			return false;
		fPid = fork();
		if (fPid == 0) {
			close(fds[0]);
			int null = open("/dev/null", O_WRONLY);
			dup2(null, STDERR_FILENO);
			std::string fd = std::to_string(fds[1]);
			execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0",
				"1024x768x24", "-nolisten", "tcp", (char*)NULL);
			_exit(127);
		}
		close(fds[1]);
		std::string number;
		struct pollfd wait = {fds[0], POLLIN, 0};
		char c;
		while (fPid > 0 && poll(&wait, 1, 10000) > 0
			&& read(fds[0], &c, 1) == 1 && c != '\n') {
			number += c;
		}
		close(fds[0]);
		if (number.empty()) {
			Stop();
			return false;
		}
		fDisplay = ":" + number;
		return true;
	}

	void Stop()
	{
		if (fPid <= 0)
			return;
		kill(fPid, SIGTERM);
		waitpid(fPid, NULL, 0);
		fPid = -1;
	}

	const std::string& Display() const { return fDisplay; }

private:
	pid_t			fPid = -1;
	std::string		fDisplay;
};


// A home of its own for one kind of start.
struct Home {
	std::string		path;

	std::string ConfigHome() const { return path + "/.config"; }
	std::string DataHome() const { return path + "/.local/share"; }
};


// One program and the home it starts in, with its figures.
struct Contender {
	const char*			name;
	std::string			program;
	const Home*			home;
	std::vector<double>	starts;
};


// Nanoseconds from just before the fork to the first frame the program
// reports; negative when it reports none in time. The program is killed
// then, as nothing after its first frame is timed.
double
TimeStart(const Contender& contender, const std::string& display)
{
	int fds[2];
	if (pipe(fds) != 0)
		return -1;

	double start = Now();
	pid_t pid = fork();
	if (pid == 0) {
		close(fds[0]);
		setenv("DISPLAY", display.c_str(), 1);
		unsetenv("WAYLAND_DISPLAY");
		setenv("SDL_VIDEODRIVER", "x11", 1);
		setenv("TARNIX_DISPLAY", "sdl", 1);
		setenv("TARNIX_FIRST_FRAME_FD", std::to_string(fds[1]).c_str(), 1);
		setenv("HOME", contender.home->path.c_str(), 1);
		setenv("XDG_CONFIG_HOME", contender.home->ConfigHome().c_str(), 1);
		setenv("XDG_DATA_HOME", contender.home->DataHome().c_str(), 1);
		int null = open("/dev/null", O_WRONLY);
		dup2(null, STDOUT_FILENO);
		execl(contender.program.c_str(), contender.program.c_str(),
			(char*)NULL);
		_exit(127);
	}
	close(fds[1]);
	if (pid < 0) {
		close(fds[0]);
		return -1;
	}

	std::string text;
	struct pollfd wait = {fds[0], POLLIN, 0};
	char buffer[64];
	ssize_t length;
	while (poll(&wait, 1, kStartTimeoutMs) > 0
		&& (length = read(fds[0], buffer, sizeof(buffer))) > 0) {
		text.append(buffer, length);
	}
	close(fds[0]);
	kill(pid, SIGKILL);
	waitpid(pid, NULL, 0);

	if (text.empty())
		return -1;
	return strtod(text.c_str(), NULL) - start;
}


// The "labels" document of 100,000 labels in random order, written where
// the panel reads it; returns the median time of its Load.
double
WriteLabels(const Home& home)
{
	setenv("HOME", home.path.c_str(), 1);
	setenv("XDG_CONFIG_HOME", home.ConfigHome().c_str(), 1);
	setenv("XDG_DATA_HOME", home.DataHome().c_str(), 1);

	SettingsFile document("labels", "kelvaro/Tarnix");
	srandom(42);
	for (int i = 0; i < kLabelCount; i++) {
		char name[32];
		snprintf(name, sizeof(name), "attr:%08lx:%d", random(), i);
		document.AddString(name, (std::string("Label of ") + name).c_str());
	}
	if (document.Save() != B_OK)
		return -1;

	std::vector<double> loads;
	for (int i = 0; i < 7; i++) {
		SettingsFile loaded("labels", "kelvaro/Tarnix");
		double start = Now();
		status_t status = loaded.Load();
		loads.push_back(Now() - start);
		if (status != B_OK || loaded.CountNames(B_STRING_TYPE) != kLabelCount)
			return -1;
	}
	return Median(loads);
}


void
RemoveTree(const std::string& path)
{
	std::string command = "rm -rf '" + path + "'";
	if (system(command.c_str()) != 0)
		fprintf(stderr, "could not remove %s\n", path.c_str());
}


void
PrintFigures(const Contender& contender)
{
	std::vector<double> sorted = contender.starts;
	std::sort(sorted.begin(), sorted.end());
	printf("%-34s median %7.1f ms  (min %7.1f, max %7.1f, %zu runs)\n",
		contender.name, Median(sorted) / 1e6, sorted.front() / 1e6,
		sorted.back() / 1e6, sorted.size());
}


// The median of the ratios of the two programs' starts in each round.
double
MedianRatio(const Contender& top, const Contender& bottom)
{
	std::vector<double> ratios;
	for (size_t i = 0; i < top.starts.size() && i < bottom.starts.size(); i++)
		ratios.push_back(top.starts[i] / bottom.starts[i]);
	return Median(ratios);
}


}	// namespace


int
main(int argc, char** argv)
{
	char self[4096];
	ssize_t length = readlink("/proc/self/exe", self, sizeof(self) - 1);
	std::string benchFolder = length > 0
		? Folder(std::string(self, length)) : ".";
	std::string prefs = benchFolder + "/../prefs/tarnix-prefs";
	std::string peer = benchFolder + "/FirstFramePeer";
	int runs = 21;
	for (int i = 1; i < argc; i++) {
		std::string argument = argv[i];
		if (argument == "--runs" && i + 1 < argc)
			runs = std::max(1, atoi(argv[++i]));
		else if (argument == "--prefs" && i + 1 < argc)
			prefs = argv[++i];
		else if (argument == "--peer" && i + 1 < argc)
			peer = argv[++i];
		else {
			fprintf(stderr, "usage: %s [--runs N] [--prefs PATH] "
				"[--peer PATH]\n", argv[0]);
			return 2;
		}
	}

	XServer server;
	std::string display;
	const char* current = getenv("DISPLAY");
	if (current != NULL && current[0] != '\0')
		display = current;
	else if (server.Start())
		display = server.Display();
	else {
		fprintf(stderr, "no display, and Xvfb did not start\n");
		return 1;
	}

	char temporary[] = "/tmp/start-bench-XXXXXX";
	if (mkdtemp(temporary) == NULL) {
		perror("mkdtemp");
		return 1;
	}
	Home empty{std::string(temporary) + "/empty"};
	Home labels{std::string(temporary) + "/labels"};
	for (const Home* home : {&empty, &labels}) {
		MakeFolders(home->ConfigHome());
		MakeFolders(home->DataHome());
	}
	double load = WriteLabels(labels);
	if (load < 0) {
		fprintf(stderr, "could not write the labels document\n");
		RemoveTree(temporary);
		return 1;
	}

	std::vector<Contender> contenders = {
		{"Empty SDL window, one frame:", peer, &empty, {}},
		{"tarnix-prefs, no documents:", prefs, &empty, {}},
		{"tarnix-prefs, 100000 labels:", prefs, &labels, {}},
	};
	printf("Display %s; %d rounds after %d not counted\n", display.c_str(),
		runs, kWarmupRounds);
	for (int round = 0; round < kWarmupRounds + runs; round++) {
		// Each program takes each place in the round in turn.
		for (size_t turn = 0; turn < contenders.size(); turn++) {
			Contender& contender
				= contenders[(round + turn) % contenders.size()];
			double start = TimeStart(contender, display);
			if (start < 0) {
				fprintf(stderr, "%s showed no frame\n",
					contender.program.c_str());
				RemoveTree(temporary);
				return 1;
			}
			if (round >= kWarmupRounds)
				contender.starts.push_back(start);
		}
	}
	RemoveTree(temporary);

	printf("\n");
	for (const Contender& contender : contenders)
		PrintFigures(contender);

	const Contender& sdl = contenders[0];
	const Contender& bare = contenders[1];
	const Contender& full = contenders[2];
	double bareStart = Median(bare.starts);
	double fullStart = Median(full.starts);
	printf("\nStart to the first frame, no documents: %.2f x the empty SDL "
		"window (median of the rounds' ratios %.2f x)\n",
		bareStart / Median(sdl.starts), MedianRatio(bare, sdl));
	printf("Start with %d labels: %.1f ms; the Load of the document alone "
		"%.1f ms; 2 x the start without documents + the Load = %.1f ms: "
		"%.2f of it\n", kLabelCount, fullStart / 1e6, load / 1e6,
		(2 * bareStart + load) / 1e6, fullStart / (2 * bareStart + load));
	return 0;
}
