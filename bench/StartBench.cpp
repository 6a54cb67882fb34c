// SPDX-License-Identifier: MIT
// Start to the first frame, as whole processes: the real tarnix-prefs with
// no settings documents (at scale 1, and at scale 2, where its window has
// four times the pixels), the same with a "labels" document of 100,000
// labels in random order and with one saved sorted, and FirstFramePeer,
// an SDL program that shows an empty window of the same size with one
// frame. They are started in turn, round after round, so that a machine
// whose speed drifts slows all of them alike. Each reports the moment its
// first frame is presented on the descriptor named by
// TARNIX_FIRST_FRAME_FD; a start is the time from just before the fork to
// that moment. Without a display the benchmark runs them on an X server of
// its own (Xvfb).
//
// The programs read the machine's MIME database as they always do; their
// home and XDG folders are temporary ones, and without a session bus they
// are given one that is not there rather than have SDL launch one. The Load of the 100,000-label
// document, for the bound of that start, is timed in a fresh process as
// the program pays for it (this program started again with --load-only,
// in the same rounds), and in this process, warm, for comparison.
//
// tarnix-host is timed the same way on a file with 50 attributes, with the
// view add-ons of the build installed in its home, against the same peer
// with a window of the host's size.
//
//	StartBench [--runs N] [--prefs PATH] [--host PATH] [--peer PATH]

#include <Message.h>
#include <Node.h>
#include <TypeConstants.h>

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "SettingsFile.h"


namespace {


const int kLabelCount = 100000;
const int kHostAttributes = 50;
// The host's window, as it opens on a file.
const char* kHostWindowSize = "480x360";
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
	for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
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
			// Without -noreset the server starts over, keymap and all,
			// each time its last client goes: the next program would wait
			// for that, as no program does on a desktop.
			execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0",
				"1024x768x24", "-nolisten", "tcp", "-noreset", (char*)NULL);
			_exit(127);
		}
		close(fds[1]);
		std::string number;
		struct pollfd wait = {fds[0], POLLIN, 0};
		char c;
		while (fPid > 0 && poll(&wait, 1, 10000) > 0 && read(fds[0], &c, 1) == 1
			&& c != '\n') {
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

	// clang-format off
private:
	pid_t			fPid = -1;
	std::string		fDisplay;
};
// clang-format on


// A home of its own for one kind of start.
// clang-format off
struct Home {
	std::string		path;
	// clang-format on

	std::string ConfigHome() const { return path + "/.config"; }
	std::string DataHome() const { return path + "/.local/share"; }
};


// One program and the home it starts in, with its figures.
// clang-format off
struct Contender {
	const char*			name;
	std::string			program;
	const char*			argument;
	const Home*			home;
	// The program reports how long it took, not when it was done.
	bool				reportsDuration;
	std::vector<double>	starts;
	// The scale its windows draw at.
	const char*			scale = "1";
};
// clang-format on


// The environment a program starts in: this one's, with the display, the
// program's home and the descriptor it reports on.
std::vector<std::string>
EnvironmentFor(const Contender& contender, const std::string& display,
	int reportFD)
{
	const std::string own[] = {
		"DISPLAY=" + display,
		"SDL_VIDEODRIVER=x11",
		"TARNIX_DISPLAY=sdl",
		"TARNIX_FIRST_FRAME_FD=" + std::to_string(reportFD),
		std::string("TARNIX_SCALE=") + contender.scale,
		"HOME=" + contender.home->path,
		"XDG_CONFIG_HOME=" + contender.home->ConfigHome(),
		"XDG_DATA_HOME=" + contender.home->DataHome(),
	};
	std::vector<std::string> variables(std::begin(own), std::end(own));
	// Without a session bus SDL's bus client forks a launcher for one each
	// time, as no program does on a desktop: a bus that is not there is
	// given up at once instead.
	if (getenv("DBUS_SESSION_BUS_ADDRESS") == NULL)
		variables.push_back(
			"DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/bus");
	for (char** entry = environ; *entry != NULL; entry++) {
		std::string variable = *entry;
		std::string name = variable.substr(0, variable.find('='));
		bool replaced = name == "WAYLAND_DISPLAY";
		for (const std::string& mine : own)
			replaced
				= replaced || mine.compare(0, name.size() + 1, name + "=") == 0;
		if (!replaced)
			variables.push_back(variable);
	}
	return variables;
}


// Nanoseconds from just before the program is started to the first frame
// it reports, or what it reports as its duration; negative when it
// reports nothing in time. The program is killed then, as nothing after
// its first frame is timed. posix_spawn() starts it without copying this
// process's page tables, which a fork would, at a cost that depends on
// this process and not on the program.
double
TimeStart(const Contender& contender, const std::string& display)
{
	int fds[2];
	if (pipe2(fds, O_CLOEXEC) != 0)
		return -1;

	// The descriptor the program reports on is the only one it inherits.
	int reportFD = 100;
	std::vector<std::string> variables
		= EnvironmentFor(contender, display, reportFD);
	std::vector<char*> environment;
	for (std::string& variable : variables)
		environment.push_back(variable.data());
	environment.push_back(NULL);
	std::vector<char*> arguments
		= {const_cast<char*>(contender.program.c_str()),
			const_cast<char*>(contender.argument), NULL};

	posix_spawn_file_actions_t actions;
	posix_spawn_file_actions_init(&actions);
	posix_spawn_file_actions_adddup2(&actions, fds[1], reportFD);
	posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null",
		O_WRONLY, 0);

	pid_t pid;
	double start = Now();
	int error = posix_spawn(&pid, contender.program.c_str(), &actions, NULL,
		arguments.data(), environment.data());
	posix_spawn_file_actions_destroy(&actions);
	close(fds[1]);
	if (error != 0) {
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
	double reported = strtod(text.c_str(), NULL);
	return contender.reportsDuration ? reported : reported - start;
}


// The --load-only program: a Load of the "labels" document where HOME
// says, reported on the same descriptor as the programs' first frames.
int
LoadOnly()
{
	const char* value = getenv("TARNIX_FIRST_FRAME_FD");
	if (value == NULL)
		return 2;
	SettingsFile document("labels", "kelvaro/Tarnix");
	double start = Now();
	status_t status = document.Load();
	double duration = Now() - start;
	if (status != B_OK || document.CountNames(B_STRING_TYPE) != kLabelCount)
		return 1;
	dprintf(atoi(value), "%.0f\n", duration);
	return 0;
}


// The "labels" document of 100,000 labels, written where the panel reads
// it: in random order, or sorted as a Save from the list writes it.
bool
WriteLabels(const Home& home, bool sorted)
{
	setenv("HOME", home.path.c_str(), 1);
	setenv("XDG_CONFIG_HOME", home.ConfigHome().c_str(), 1);
	setenv("XDG_DATA_HOME", home.DataHome().c_str(), 1);

	std::vector<std::string> names;
	srandom(42);
	for (int i = 0; i < kLabelCount; i++) {
		char name[32];
		snprintf(name, sizeof(name), "attr:%08lx:%d", random(), i);
		names.push_back(name);
	}
	if (sorted) {
		std::sort(names.begin(), names.end(),
			[](const std::string& a, const std::string& b) {
				return strcasecmp(a.c_str(), b.c_str()) < 0;
			});
	}

	SettingsFile document("labels", "kelvaro/Tarnix");
	for (const std::string& name : names)
		document.AddString(name.c_str(), ("Label of " + name).c_str());
	return document.Save() == B_OK;
}


// The median time of a Load of the document in this process, after the
// first.
double
WarmLoad(const Home& home)
{
	setenv("HOME", home.path.c_str(), 1);
	setenv("XDG_CONFIG_HOME", home.ConfigHome().c_str(), 1);
	setenv("XDG_DATA_HOME", home.DataHome().c_str(), 1);

	std::vector<double> loads;
	for (int i = 0; i < 8; i++) {
		SettingsFile loaded("labels", "kelvaro/Tarnix");
		double start = Now();
		status_t status = loaded.Load();
		if (i > 0)
			loads.push_back(Now() - start);
		if (status != B_OK || loaded.CountNames(B_STRING_TYPE) != kLabelCount)
			return -1;
	}
	return Median(loads);
}


// A file with 50 attributes of the kinds a file carries: texts, numbers,
// flags and the desktop's own plain-text attributes.
bool
WriteAttributedFile(const std::string& path)
{
	int fd = open(path.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
	if (fd < 0 || write(fd, "notes\n", 6) != 6)
		return false;
	close(fd);

	BNode node(path.c_str());
	if (node.InitCheck() != B_OK)
		return false;
	for (int i = 0; i < kHostAttributes; i++) {
		char name[32];
		ssize_t written;
		if (i % 5 == 1) {
			int32 value = i * 1000;
			snprintf(name, sizeof(name), "META:count%02d", i);
			written
				= node.WriteAttr(name, B_INT32_TYPE, 0, &value, sizeof(value));
		} else if (i % 10 == 3) {
			bool value = i % 20 == 3;
			snprintf(name, sizeof(name), "META:flag%02d", i);
			written
				= node.WriteAttr(name, B_BOOL_TYPE, 0, &value, sizeof(value));
		} else {
			std::string text = "The value of attribute " + std::to_string(i);
			snprintf(name, sizeof(name),
				i % 10 == 9 ? "xdg.note%02d" : "META:text%02d", i);
			written = node.WriteAttr(name, B_STRING_TYPE, 0, text.c_str(),
				text.size() + (i % 10 == 9 ? 0 : 1));
		}
		if (written < 0)
			return false;
	}
	return true;
}


// The build's view add-ons, linked into the home's add-ons folder as an
// installed set would be there.
bool
InstallAddOns(const Home& home, const std::string& buildAddOns)
{
	std::string folder = home.DataHome() + "/add-ons/Tarnix/views";
	if (!MakeFolders(folder))
		return false;
	DIR* directory = opendir(buildAddOns.c_str());
	if (directory == NULL)
		return false;
	int linked = 0;
	while (struct dirent* entry = readdir(directory)) {
		if (entry->d_name[0] == '.')
			continue;
		std::string target = buildAddOns + "/" + entry->d_name;
		if (symlink(target.c_str(), (folder + "/" + entry->d_name).c_str())
			== 0)
			linked++;
	}
	closedir(directory);
	return linked > 0;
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


void
PrintBound(const char* what, const Contender& full, double bare, double load)
{
	double start = Median(full.starts);
	double bound = 2 * bare + load;
	printf("Start with %d labels %s: %.1f ms; 2 x the start without "
		   "documents + the Load = %.1f ms: %.2f of it\n",
		kLabelCount, what, start / 1e6, bound / 1e6, start / bound);
}


} // namespace


int
main(int argc, char** argv)
{
	char self[4096];
	ssize_t length = readlink("/proc/self/exe", self, sizeof(self) - 1);
	std::string selfPath = length > 0 ? std::string(self, length) : argv[0];
	std::string benchFolder = Folder(selfPath);
	std::string prefs = benchFolder + "/../prefs/tarnix-prefs";
	std::string host = benchFolder + "/../host/tarnix-host";
	std::string peer = benchFolder + "/FirstFramePeer";
	int runs = 21;
	for (int i = 1; i < argc; i++) {
		std::string argument = argv[i];
		if (argument == "--load-only")
			return LoadOnly();
		if (argument == "--runs" && i + 1 < argc)
			runs = std::max(1, atoi(argv[++i]));
		else if (argument == "--prefs" && i + 1 < argc)
			prefs = argv[++i];
		else if (argument == "--host" && i + 1 < argc)
			host = argv[++i];
		else if (argument == "--peer" && i + 1 < argc)
			peer = argv[++i];
		else {
			fprintf(stderr,
				"usage: %s [--runs N] [--prefs PATH] [--host PATH] "
				"[--peer PATH]\n",
				argv[0]);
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
	Home sorted{std::string(temporary) + "/sorted"};
	Home viewer{std::string(temporary) + "/viewer"};
	for (const Home* home : {&empty, &labels, &sorted, &viewer}) {
		MakeFolders(home->ConfigHome());
		MakeFolders(home->DataHome());
	}
	double warmLoad = -1;
	if (WriteLabels(labels, false) && WriteLabels(sorted, true))
		warmLoad = WarmLoad(labels);
	if (warmLoad < 0) {
		fprintf(stderr, "could not write the labels documents\n");
		RemoveTree(temporary);
		return 1;
	}
	std::string shownFile = viewer.path + "/notes";
	if (!WriteAttributedFile(shownFile)
		|| !InstallAddOns(viewer, Folder(host) + "/../add-ons/Tarnix/views")) {
		fprintf(stderr, "could not make the host's file and add-ons\n");
		RemoveTree(temporary);
		return 1;
	}

	std::vector<Contender> contenders = {
		{"Empty SDL window, one frame:", peer, NULL, &empty, false, {}},
		{"tarnix-prefs, no documents:", prefs, NULL, &empty, false, {}},
		{"tarnix-prefs, 100000 labels:", prefs, NULL, &labels, false, {}},
		{"tarnix-prefs, 100000 sorted labels:", prefs, NULL, &sorted, false,
			{}},
		{"Load of the 100000 labels alone:", selfPath, "--load-only", &labels,
			true, {}},
		{"tarnix-prefs at scale 2, no docs:", prefs, NULL, &empty, false, {},
			"2"},
		{"Empty SDL window, host's size:", peer, kHostWindowSize, &empty, false,
			{}},
		{"tarnix-host, 50 attributes:", host, shownFile.c_str(), &viewer, false,
			{}},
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
				fprintf(stderr, "%s %s showed no frame\n",
					contender.program.c_str(),
					contender.argument != NULL ? contender.argument : "");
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
	printf("%-34s median %7.1f ms, in this process after a first one\n",
		"Load of the 100000 labels, warm:", warmLoad / 1e6);

	const Contender& sdl = contenders[0];
	const Contender& bare = contenders[1];
	double bareStart = Median(bare.starts);
	double load = Median(contenders[4].starts);
	printf("\nStart to the first frame, no documents: %.2f x the empty SDL "
		   "window (median of the rounds' ratios %.2f x)\n",
		bareStart / Median(sdl.starts), MedianRatio(bare, sdl));
	PrintBound("in random order", contenders[2], bareStart, load);
	PrintBound("saved sorted", contenders[3], bareStart, load);
	const Contender& scaled = contenders[5];
	printf("First frame at scale 2 (four times the pixels): %.2f x the "
		   "first frame at scale 1 (median of the rounds' ratios %.2f x)\n",
		Median(scaled.starts) / bareStart, MedianRatio(scaled, bare));
	const Contender& hostPeer = contenders[6];
	const Contender& hosted = contenders[7];
	printf("tarnix-host on a file with %d attributes to its first frame: "
		   "%.2f x an empty SDL window of its size (median of the rounds' "
		   "ratios %.2f x)\n",
		kHostAttributes, Median(hosted.starts) / Median(hostPeer.starts),
		MedianRatio(hosted, hostPeer));
	return 0;
}
