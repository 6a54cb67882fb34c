// SPDX-License-Identifier: MIT
// What the Labels panel costs in memory: a process builds the panel from a
// labels document of N labels (its two documents and its list, in a window
// that is never shown) and reports its resident memory, then saves and
// reports how far the save raised its high-water mark. The same is done
// with an empty document, and the difference divided by N is the cost of
// a label. The panel's two documents alone are measured the same way. Each size runs in fresh processes, several times in turn with
// the empty one; the medians are printed.
//
//	LabelsMemoryBench [RUNS]     10k, 100k and 300k labels, RUNS each (5)

#include <Message.h>
#include <Window.h>

#include "LabelView.h"
#include "PanelConstants.h"
#include "SettingsFile.h"

#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

extern char** environ;


namespace {


const int kSizes[] = {10000, 100000, 300000};


// clang-format off
struct Figures {
	long	resident = 0;	// after the panel is built, in bytes
	long	highBefore = 0;	// high-water mark, reset, before the save
	long	highAfter = 0;	// and after it
	long	flattened = 0;	// the document's flattened size
};
// clang-format on


long
StatusBytes(const char* key)
{
	FILE* file = fopen("/proc/self/status", "r");
	if (file == NULL)
		return -1;
	char line[256];
	long kilobytes = -1;
	size_t length = strlen(key);
	while (fgets(line, sizeof(line), file) != NULL) {
		if (strncmp(line, key, length) == 0 && line[length] == ':') {
			kilobytes = atol(line + length + 1);
			break;
		}
	}
	fclose(file);
	return kilobytes * 1024;
}


void
WriteDocument(int count)
{
	SettingsFile document(kLabelFile, kSettingsFolder,
		B_USER_SETTINGS_DIRECTORY);
	std::mt19937 random(42);
	for (int i = 0; i < count; i++) {
		char name[32];
		snprintf(name, sizeof(name), "attr:%08x:%d", (unsigned)random(), i);
		document.AddString(name, (std::string("Label of ") + name).c_str());
	}
	if (document.Save() != B_OK) {
		fprintf(stderr, "the labels document could not be written\n");
		exit(1);
	}
}


// In the child: the panel reads the document the parent wrote. With
// documentsOnly, only the panel's two documents are made, as its
// constructor makes them, to tell their share from the list's.
int
MeasurePanel(bool documentsOnly)
{
	if (documentsOnly) {
		SettingsFile* settings = new SettingsFile(kLabelFile, kSettingsFolder,
			B_USER_SETTINGS_DIRECTORY);
		SettingsFile* snapshot = new SettingsFile(kLabelFile, kSettingsFolder,
			B_USER_SETTINGS_DIRECTORY);
		settings->Load();
		snapshot->LoadCopyOf(*settings);
		printf("%ld 0 0 %ld\n", StatusBytes("VmRSS"),
			(long)settings->FlattenedSize());
		fflush(stdout);
		_exit(0);
	}

	BWindow* window
		= new BWindow(BRect(0, 0, 399, 299), "bench", B_TITLED_WINDOW, 0);
	LabelView* panel = new LabelView(window->Bounds(), NULL);
	window->AddChild(panel);

	// The high-water mark starts again from what is resident now, so that
	// the peaks of building the panel do not hide those of the save.
	FILE* clear = fopen("/proc/self/clear_refs", "w");
	if (clear != NULL) {
		fputs("5", clear);
		fclose(clear);
	}

	Figures figures;
	figures.resident = StatusBytes("VmRSS");
	figures.highBefore = std::max(figures.resident, StatusBytes("VmHWM"));
	panel->Save();
	figures.highAfter = StatusBytes("VmHWM");

	SettingsFile saved(kLabelFile, kSettingsFolder, B_USER_SETTINGS_DIRECTORY);
	saved.Load();
	figures.flattened = saved.FlattenedSize();

	printf("%ld %ld %ld %ld\n", figures.resident, figures.highBefore,
		figures.highAfter, figures.flattened);
	fflush(stdout);
	// The figures are taken; tearing the window down adds nothing to them.
	_exit(0);
}


bool
RunChild(const char* self, const std::string& home, int count,
	bool documentsOnly, Figures* figures)
{
	std::string folder = home + "/" + std::to_string(count);
	std::filesystem::create_directories(folder);
	setenv("XDG_CONFIG_HOME", folder.c_str(), 1);

	int pipeEnds[2];
	if (pipe(pipeEnds) != 0)
		return false;
	posix_spawn_file_actions_t actions;
	posix_spawn_file_actions_init(&actions);
	posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
	posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);

	char child[] = "--child";
	char documents[] = "--documents";
	char* arguments[] = {(char*)self, documentsOnly ? documents : child, NULL};
	pid_t pid;
	int result = posix_spawn(&pid, self, &actions, NULL, arguments, environ);
	posix_spawn_file_actions_destroy(&actions);
	close(pipeEnds[1]);
	if (result != 0) {
		close(pipeEnds[0]);
		return false;
	}

	char output[256] = {};
	ssize_t length = read(pipeEnds[0], output, sizeof(output) - 1);
	close(pipeEnds[0]);
	int status;
	waitpid(pid, &status, 0);
	return length > 0
		&& sscanf(output, "%ld %ld %ld %ld", &figures->resident,
			   &figures->highBefore, &figures->highAfter, &figures->flattened)
		== 4;
}


long
Median(std::vector<long> values)
{
	std::sort(values.begin(), values.end());
	return values[values.size() / 2];
}


} // namespace


int
main(int argc, char** argv)
{
	setenv("TARNIX_DISPLAY", "offscreen", 1);
	if (argc > 1 && strcmp(argv[1], "--child") == 0)
		return MeasurePanel(false);
	if (argc > 1 && strcmp(argv[1], "--documents") == 0)
		return MeasurePanel(true);

	int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
	const char* temporary = getenv("TMPDIR");
	std::string home = std::string(temporary != NULL ? temporary : "/tmp")
		+ "/labels-memory-XXXXXX";
	if (mkdtemp(home.data()) == NULL) {
		perror("mkdtemp");
		return 1;
	}
	setenv("HOME", home.c_str(), 1);

	std::vector<int> counts = {0};
	counts.insert(counts.end(), std::begin(kSizes), std::end(kSizes));
	for (int count : counts) {
		std::string folder = home + "/" + std::to_string(count);
		std::filesystem::create_directories(folder);
		setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
		WriteDocument(count);
	}

	std::vector<std::vector<Figures>> runsOf(counts.size());
	std::vector<std::vector<long>> documentsOf(counts.size());
	for (int run = 0; run < runs; run++) {
		for (size_t i = 0; i < counts.size(); i++) {
			Figures figures;
			Figures documents;
			if (!RunChild(argv[0], home, counts[i], false, &figures)
				|| !RunChild(argv[0], home, counts[i], true, &documents)) {
				fprintf(stderr, "the measuring process failed\n");
				return 1;
			}
			runsOf[i].push_back(figures);
			documentsOf[i].push_back(documents.resident);
		}
	}

	std::vector<long> emptyResident;
	for (const Figures& figures : runsOf[0])
		emptyResident.push_back(figures.resident);
	long empty = Median(emptyResident);
	long emptyDocuments = Median(documentsOf[0]);
	printf("Labels panel, median of %d processes each (empty document: "
		   "%.1f MB resident)\n",
		runs, empty / 1048576.0);
	for (size_t i = 1; i < counts.size(); i++) {
		std::vector<long> resident, raise, flattened;
		for (const Figures& figures : runsOf[i]) {
			resident.push_back(figures.resident);
			raise.push_back(figures.highAfter - figures.highBefore);
			flattened.push_back(figures.flattened);
		}
		long label = (Median(resident) - empty) / counts[i];
		long documents = (Median(documentsOf[i]) - emptyDocuments) / counts[i];
		printf("  %6d labels: %4ld bytes a label resident (its two documents "
			   "%ld of them); a Save raises the high-water by %5.2f MB = %4.2f "
			   "x "
			   "the %5.2f MB flattened\n",
			counts[i], label, documents, Median(raise) / 1048576.0,
			(double)Median(raise) / Median(flattened),
			Median(flattened) / 1048576.0);
	}

	std::error_code ignored;
	std::filesystem::remove_all(home, ignored);
	return 0;
}
