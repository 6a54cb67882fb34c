// SPDX-License-Identifier: MIT
// What following a file costs the host. OtherProgramWrites: another
// program (this one, started again as a writer) makes 1,000 attribute
// updates to a file a host window shows, 20 rounds over its 50 number
// attributes; the window is measured by the frames it presents until it
// shows the last values and for a quarter of a second after, against the
// 1,000 updates (the figure is redraws per update), and by how long after
// the writer's end it showed them. IdleWindows: ten host windows, each on
// a file of its own, with the settings and the add-ons folder watched,
// left alone for 10 s: the CPU time the program used, against the 10 s.
// SettingsSaved: a labels document saved as Tarnix Prefs saves it, until
// the window shows the new label, against the half second allowed.
// The windows are on the offscreen display; the files lie in the
// temporary folder, and the settings in a home of the benchmark's own.

#include <Application.h>
#include <Message.h>
#include <Node.h>
#include <TypeConstants.h>
#include <Window.h>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "AttributeRow.h"
#include "AttributeSheet.h"
#include "AttributeView.h"
#include "HostSettings.h"
#include "HostWindow.h"
#include "LiveSettings.h"
#include "SettingsNames.h"
#include "display/DisplayChooser.h"
#include "display/OffscreenDisplay.h"
#include "interface/ViewTree.h"


namespace {

const int kAttributes = 50;
const int kRounds = 20;
const bigtime_t kTrailingQuiet = 250000;

std::string sProgram;


std::string
MakeFolder(const char* name)
{
	const char* tmp = getenv("TMPDIR");
	std::string pattern
		= std::string(tmp != NULL && tmp[0] != '\0' ? tmp : "/tmp") + "/" + name
		+ "-XXXXXX";
	std::vector<char> path(pattern.begin(), pattern.end());
	path.push_back('\0');
	return mkdtemp(path.data()) != NULL ? path.data() : "";
}


std::string
AttributeName(int index)
{
	char name[16];
	snprintf(name, sizeof(name), "n%02d", index);
	return name;
}


// The writer's side: the values of round r are r * 1000 + index, stored
// as the platform stores an int32 attribute ("LONG" and the four bytes).
int
WriteAttributes(const char* path, int base)
{
	for (int round = 0; round < kRounds; round++) {
		for (int i = 0; i < kAttributes; i++) {
			int32 value = base + round * 1000 + i;
			char bytes[8] = {'L', 'O', 'N', 'G'};
			memcpy(bytes + 4, &value, 4);
			std::string name = "user." + AttributeName(i);
			if (setxattr(path, name.c_str(), bytes, sizeof(bytes), 0) != 0) {
				perror(path);
				return 1;
			}
		}
	}
	return 0;
}


bool
RunWriter(const std::string& path, int base)
{
	pid_t child = fork();
	if (child == 0) {
		std::string number = std::to_string(base);
		execl(sProgram.c_str(), sProgram.c_str(), "--write", path.c_str(),
			number.c_str(), (char*)NULL);
		_exit(127);
	}
	int status = 0;
	return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status)
		&& WEXITSTATUS(status) == 0;
}


// The application's thread hands the windows' frames to the display, as
// in the program. A host window quits the application as it closes, so
// each benchmark runs one of its own.
class RunningApplication {
public:
	RunningApplication()
	{
		std::promise<void> started;
		fThread = std::thread([&] {
			BApplication host("application/x-vnd.kelvaro-TarnixLiveBench");
			started.set_value();
			host.Run();
		});
		started.get_future().wait();
	}

	~RunningApplication()
	{
		be_app_messenger.SendMessage(B_QUIT_REQUESTED);
		fThread.join();
	}

	// clang-format off
private:
	std::thread		fThread;
};
// clang-format on


// A file with the number attributes, and a host window on it.
class ShownFile {
public:
	ShownFile(const std::string& folder, int index, HostSettingsRef settings) :
		fPath(folder + "/file" + std::to_string(index)),
		fSheet(settings)
	{
		close(open(fPath.c_str(), O_CREAT | O_WRONLY, 0644));
		BNode node(fPath.c_str());
		for (int i = 0; i < kAttributes; i++) {
			int32 value = -1;
			node.WriteAttr(AttributeName(i).c_str(), B_INT32_TYPE, 0, &value,
				sizeof(value));
		}
		fSheet.SetTo(fPath.c_str());
		BRect frame(40 + index * 10, 40 + index * 10, 519 + index * 10,
			399 + index * 10);
		fWindow = new HostWindow(frame, &fSheet);
		fWindow->Show();
	}

	~ShownFile()
	{
		if (fWindow->Lock())
			fWindow->Quit();
		unlink(fPath.c_str());
	}

	const std::string& Path() const { return fPath; }
	HostWindow* Window() const { return fWindow; }

	int32 Frames() const
	{
		BPrivate::OffscreenDisplay::WindowState state;
		auto* display
			= dynamic_cast<BPrivate::OffscreenDisplay*>(BPrivate::Display());
		if (display == NULL || !fWindow->Lock())
			return -1;
		int32 id = BPrivate::ViewTree::Of(fWindow).displayId;
		fWindow->Unlock();
		display->GetWindowState(id, state);
		return state.frameCount;
	}

	// Whether every row shows the last round of the writer's values.
	bool ShowsRound(int base)
	{
		if (!fWindow->Lock())
			return false;
		bool shows = fWindow->CountRows() == kAttributes;
		for (int32 i = 0; shows && i < fWindow->CountRows(); i++) {
			AttributeView* view = fWindow->RowAt(i)->View();
			int32 value = base + (kRounds - 1) * 1000 + i;
			shows = view->Length() == sizeof(value)
				&& memcmp(view->Value(), &value, sizeof(value)) == 0;
		}
		fWindow->Unlock();
		return shows;
	}

	// clang-format off
private:
	std::string		fPath;
	AttributeSheet	fSheet;
	HostWindow*		fWindow;
};
// clang-format on


void
WaitForFirstFrame(ShownFile& file)
{
	while (file.Frames() < 1)
		snooze(1000);
}


void
OtherProgramWrites(benchmark::State& state)
{
	RunningApplication application;
	std::string folder = MakeFolder("tarnix-live-bench");
	HostSettingsRef settings = HostSettings::Read(TARNIX_ADDON_DIR, false);
	ShownFile file(folder, 0, settings);
	WaitForFirstFrame(file);

	int base = 0;
	double redraws = 0;
	double latency = 0;
	for (auto _ : state) {
		base += 100000;
		int32 before = file.Frames();
		if (!RunWriter(file.Path(), base)) {
			state.SkipWithError("the writer failed");
			break;
		}
		bigtime_t written = system_time();
		while (!file.ShowsRound(base))
			snooze(500);
		bigtime_t shown = system_time();
		state.SetIterationTime((shown - written) / 1e6);
		latency += (shown - written) / 1e3;
		// Anything drawn after the last values showed counts too.
		snooze(kTrailingQuiet);
		redraws += file.Frames() - before;
	}
	double updates = kAttributes * kRounds * (double)state.iterations();
	state.counters["redraws"] = redraws / state.iterations();
	state.counters["redraws_per_update"] = redraws / updates;
	state.counters["shown_after_ms"] = latency / state.iterations();
	rmdir(folder.c_str());
}


// Saves a labels document as Tarnix Prefs does: a new file renamed over
// the old one.
bool
SaveLabel(const char* name, const char* label)
{
	std::string folder
		= std::string(getenv("XDG_CONFIG_HOME")) + "/" + kSettingsFolder;
	std::string path = folder + "/" + kLabelFile;
	std::string temporary = folder + "/." + kLabelFile + ".tmp";
	BMessage labels;
	labels.AddString(name, label);
	ssize_t size = labels.FlattenedSize();
	std::vector<char> bytes(size);
	if (labels.Flatten(bytes.data(), size) != B_OK)
		return false;
	int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
	if (fd < 0)
		return false;
	bool written = write(fd, bytes.data(), bytes.size()) == size;
	close(fd);
	return written && rename(temporary.c_str(), path.c_str()) == 0;
}


bool
ShowsLabel(HostWindow* window, const char* label)
{
	if (!window->Lock())
		return false;
	AttributeView* view
		= window->CountRows() > 0 ? window->RowAt(0)->View() : NULL;
	bool shows = view != NULL && view->Label() != NULL
		&& strcmp(view->Label(), label) == 0;
	window->Unlock();
	return shows;
}


// The settings follow the documents from a looper of their own, as they
// do from the application's in the program.
class WatchedSettings {
public:
	WatchedSettings() :
		fLive(new LiveSettings(TARNIX_ADDON_DIR)),
		fLooper(new BLooper("settings"))
	{
		fLooper->Lock();
		fLooper->AddHandler(fLive);
		fLooper->Unlock();
		fLooper->Run();
		fLive->StartWatching();
	}

	~WatchedSettings()
	{
		fLive->StopWatching();
		fLooper->Lock();
		fLooper->RemoveHandler(fLive);
		fLooper->Quit();
		delete fLive;
	}

	LiveSettings* Live() const { return fLive; }

	// clang-format off
private:
	LiveSettings*	fLive;
	BLooper*		fLooper;
};
// clang-format on


void
SettingsSaved(benchmark::State& state)
{
	RunningApplication application;
	std::string folder = MakeFolder("tarnix-settings-bench");
	std::string settings
		= std::string(getenv("XDG_CONFIG_HOME")) + "/" + kSettingsFolder;
	system(("mkdir -p '" + settings + "'").c_str());
	SaveLabel(AttributeName(0).c_str(), "first");
	WatchedSettings watched;
	ShownFile file(folder, 0, watched.Live()->Current());
	watched.Live()->AddTarget(BMessenger(file.Window()));
	WaitForFirstFrame(file);

	int round = 0;
	double shownAfter = 0;
	for (auto _ : state) {
		std::string label = "label " + std::to_string(++round);
		bigtime_t start = system_time();
		if (!SaveLabel(AttributeName(0).c_str(), label.c_str())) {
			state.SkipWithError("the labels could not be saved");
			break;
		}
		while (!ShowsLabel(file.Window(), label.c_str()))
			snooze(500);
		double seconds = (system_time() - start) / 1e6;
		state.SetIterationTime(seconds);
		shownAfter += seconds;
	}
	state.counters["shown_after_ms"] = shownAfter * 1e3 / state.iterations();
	state.counters["of_half_a_second"] = shownAfter / 0.5 / state.iterations();
	rmdir(folder.c_str());
}


double
CpuSeconds()
{
	struct rusage usage;
	getrusage(RUSAGE_SELF, &usage);
	return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec
		+ (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}


void
IdleWindows(benchmark::State& state)
{
	RunningApplication application;
	std::string folder = MakeFolder("tarnix-idle-bench");
	WatchedSettings watched;
	LiveSettings* live = watched.Live();

	std::vector<std::unique_ptr<ShownFile>> files;
	for (int i = 0; i < 10; i++) {
		files.emplace_back(new ShownFile(folder, i, live->Current()));
		WaitForFirstFrame(*files.back());
	}

	// A second for what the windows' start left to do, before the count.
	snooze(1000000);

	double cpu = 0;
	for (auto _ : state) {
		double start = CpuSeconds();
		snooze(10000000);
		cpu += CpuSeconds() - start;
	}
	state.counters["cpu_seconds"] = cpu / state.iterations();
	state.counters["cpu_per_wall"] = cpu / (10.0 * state.iterations());

	files.clear();
	rmdir(folder.c_str());
}


BENCHMARK(OtherProgramWrites)
	->UseManualTime()
	->Iterations(10)
	->Unit(benchmark::kMillisecond);
BENCHMARK(SettingsSaved)
	->UseManualTime()
	->Iterations(20)
	->Unit(benchmark::kMillisecond);
BENCHMARK(IdleWindows)->Iterations(1)->Unit(benchmark::kSecond);


// A home of the benchmark's own, so that no settings of the user's count.
void
UseOwnHome()
{
	std::string home = MakeFolder("tarnix-live-home");
	setenv("HOME", home.c_str(), 1);
	setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
	setenv("XDG_DATA_HOME", (home + "/data").c_str(), 1);
	setenv("TARNIX_DISPLAY", "offscreen", 1);
}

} // namespace


int
main(int argc, char** argv)
{
	if (argc == 4 && strcmp(argv[1], "--write") == 0)
		return WriteAttributes(argv[2], atoi(argv[3]));

	sProgram = argv[0];
	UseOwnHome();
	BPrivate::OpenDisplay(BPrivate::kDisplayOffscreen);
	benchmark::Initialize(&argc, argv);
	if (benchmark::ReportUnrecognizedArguments(argc, argv))
		return 1;

	benchmark::RunSpecifiedBenchmarks();
	benchmark::Shutdown();
	return 0;
}
