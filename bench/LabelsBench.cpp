// Filling the Labels panel from a document of 100,000 labels, against
// sorting the same 100,000 names with std::sort: the panel reads every
// field, measures its name and label, and the list puts each row at its
// sorted place. The ratio is printed at the end of the run.

#include <Message.h>
#include <View.h>
#include <Window.h>

#include <benchmark/benchmark.h>

#include "RecordingReporter.h"

#include <stdio.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "LabelView.h"


namespace {


const int32 kLabelCount = 100000;


// Names in no particular order, as a user's labels come.
const std::vector<std::string>&
Names()
{
	static std::vector<std::string> names = [] {
		std::vector<std::string> made;
		std::mt19937 random(42);
		for (int32 i = 0; i < kLabelCount; i++) {
			char name[32];
			snprintf(name, sizeof(name), "attr:%08x:%d",
				(unsigned)random(), (int)i);
			made.push_back(name);
		}
		return made;
	}();
	return names;
}


const BMessage&
Document()
{
	static BMessage document = [] {
		BMessage made;
		for (const std::string& name : Names())
			made.AddString(name.c_str(), ("Label of " + name).c_str());
		return made;
	}();
	return document;
}


void
BM_SortNames(benchmark::State& state)
{
	for (auto _ : state) {
		state.PauseTiming();
		std::vector<std::string> names = Names();
		state.ResumeTiming();
		std::sort(names.begin(), names.end());
		benchmark::DoNotOptimize(names.data());
	}
}
BENCHMARK(BM_SortNames)->Unit(benchmark::kMillisecond)->UseRealTime();


// The panel lives in a window that is never shown: attaching it builds the
// list, as in the preferences window.
void
BM_FillLabels(benchmark::State& state)
{
	BMessage document = Document();
	BWindow* window = new BWindow(BRect(0, 0, 399, 299), "bench",
		B_TITLED_WINDOW, 0);
	LabelView* panel = new LabelView(window->Bounds(), NULL);
	window->AddChild(panel);

	for (auto _ : state) {
		state.PauseTiming();
		panel->EmptyListView();
		state.ResumeTiming();
		panel->PopulateListView(&document);
	}

	window->Quit();
}
BENCHMARK(BM_FillLabels)->Unit(benchmark::kMillisecond)->UseRealTime();


void
PrintSummary(const RecordingReporter& reporter)
{
	double sort = reporter.Nanoseconds("BM_SortNames/real_time");
	double fill = reporter.Nanoseconds("BM_FillLabels/real_time");
	if (sort > 0 && fill > 0) {
		printf("\nFilling the Labels panel with %d labels: %.1f ms = %.1f x "
			"std::sort of the names\n", (int)kLabelCount, fill / 1e6,
			fill / sort);
	}
}


}	// namespace


int
main(int argc, char** argv)
{
	benchmark::Initialize(&argc, argv);
	if (benchmark::ReportUnrecognizedArguments(argc, argv))
		return 1;

	RecordingReporter reporter;
	benchmark::RunSpecifiedBenchmarks(&reporter);
	PrintSummary(reporter);
	benchmark::Shutdown();
	return 0;
}
