// SPDX-License-Identifier: MIT
// Filling the Labels panel from a document of 10,000, 100,000 and 300,000
// labels, against std::sort of the same names without regard to case, as
// the list compares them (the list's second key, the label, never decides
// between names that all differ). The panel reads every field, measures its name
// and label and adds one row per label; the fill is timed up to the first
// look at the list's rows, so that whatever the list does to place them
// is counted. The fill is also set against the floor of a list that sorts:
// a sort of the names by their first 16 bytes lowered, key building
// included (KeyPrefixSort.h). The repetitions of all of them run
// interleaved; the ratios of their medians and the cost per label are
// printed at the end, with the machine's load.

#include <ColumnListView.h>
#include <Message.h>
#include <View.h>
#include <Window.h>

#include <benchmark/benchmark.h>

#include "KeyPrefixSort.h"
#include "MedianReporter.h"
#include "Rounds.h"

#include <stdio.h>
#include <strings.h>

#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "LabelView.h"


namespace {


const int32 kSizes[] = {10000, 100000, 300000};
const int32 kMostLabels = 300000;

typedef std::pair<std::string, std::string> Label;


// Names in no particular order, as a user's labels come; every size takes
// the first names of one list.
const std::vector<Label>&
Labels()
{
	static std::vector<Label> labels = [] {
		std::vector<Label> made;
		std::mt19937 random(42);
		for (int32 i = 0; i < kMostLabels; i++) {
			char name[32];
			snprintf(name, sizeof(name), "attr:%08x:%d", (unsigned)random(),
				(int)i);
			made.push_back({name, std::string("Label of ") + name});
		}
		return made;
	}();
	return labels;
}


bool
ListOrder(const Label& a, const Label& b)
{
	int result = strcasecmp(a.first.c_str(), b.first.c_str());
	if (result == 0)
		result = strcasecmp(a.second.c_str(), b.second.c_str());
	return result < 0;
}


// The document of the first count labels, in their random order or as a
// list saved sorted writes them.
BMessage
Document(int32 count, bool sorted)
{
	std::vector<Label> labels(Labels().begin(), Labels().begin() + count);
	if (sorted)
		std::stable_sort(labels.begin(), labels.end(), ListOrder);
	BMessage document;
	for (const Label& label : labels)
		document.AddString(label.first.c_str(), label.second.c_str());
	return document;
}


void
BM_SortNames(benchmark::State& state)
{
	int32 count = (int32)state.range(0);
	for (auto _ : state) {
		state.PauseTiming();
		std::vector<std::string> names;
		names.reserve(count);
		for (int32 i = 0; i < count; i++)
			names.push_back(Labels()[i].first);
		state.ResumeTiming();
		std::sort(names.begin(), names.end(),
			[](const std::string& a, const std::string& b) {
				return strcasecmp(a.c_str(), b.c_str()) < 0;
			});
		benchmark::DoNotOptimize(names.data());
	}
}
BENCHMARK(BM_SortNames)
	->Arg(kSizes[0])
	->Arg(kSizes[1])
	->Arg(kSizes[2])
	->Unit(benchmark::kMillisecond)
	->UseRealTime();


void
BM_KeyPrefixSort(benchmark::State& state)
{
	int32 count = (int32)state.range(0);
	std::vector<uint32_t> order;
	for (auto _ : state) {
		state.PauseTiming();
		std::vector<std::string> names;
		names.reserve(count);
		for (int32 i = 0; i < count; i++)
			names.push_back(Labels()[i].first);
		order.clear();
		state.ResumeTiming();
		prefix_sort::Sort(names, &order);
		benchmark::DoNotOptimize(order.data());
	}
}
BENCHMARK(BM_KeyPrefixSort)
	->Arg(kSizes[0])
	->Arg(kSizes[1])
	->Arg(kSizes[2])
	->Unit(benchmark::kMillisecond)
	->UseRealTime();


// The panel lives in a window that is never shown: attaching it builds the
// list, as in the preferences window. Emptying the list is not timed.
void
BM_FillLabels(benchmark::State& state)
{
	int32 count = (int32)state.range(0);
	BMessage document = Document(count, state.range(1) != 0);
	BWindow* window
		= new BWindow(BRect(0, 0, 399, 299), "bench", B_TITLED_WINDOW, 0);
	LabelView* panel = new LabelView(window->Bounds(), NULL);
	window->AddChild(panel);
	BColumnListView* list
		= dynamic_cast<BColumnListView*>(panel->FindView("Listing"));

	for (auto _ : state) {
		state.PauseTiming();
		panel->EmptyListView();
		state.ResumeTiming();
		panel->PopulateListView(&document);
		benchmark::DoNotOptimize(list->RowAt(count / 2));
	}
	if (list->CountRows() != count)
		state.SkipWithError("the list lost labels");

	window->Quit();
}
BENCHMARK(BM_FillLabels)
	->Args({kSizes[0], 0})
	->Args({kSizes[1], 0})
	->Args({kSizes[2], 0})
	->Args({kSizes[1], 1})
	->Unit(benchmark::kMillisecond)
	->UseRealTime();


void
PrintSummary(const MedianReporter& reporter, const std::string& loadBefore)
{
	printf("\n");
	for (int32 count : kSizes) {
		std::string size = std::to_string(count);
		double sort
			= reporter.Nanoseconds("BM_SortNames/" + size + "/real_time");
		double prefix
			= reporter.Nanoseconds("BM_KeyPrefixSort/" + size + "/real_time");
		double fill
			= reporter.Nanoseconds("BM_FillLabels/" + size + "/0/real_time");
		if (sort <= 0 || fill <= 0 || prefix <= 0)
			continue;
		printf("Labels panel filled with %6d labels in random order: "
			   "%7.1f ms, %.2f us per label = %5.2f x the key-prefix sort "
			   "(%.1f ms), %5.2f x std::sort (%.1f ms)\n",
			(int)count, fill / 1e6, fill / 1e3 / count, fill / prefix,
			prefix / 1e6, fill / sort, sort / 1e6);
	}
	double sorted = reporter.Nanoseconds(
		"BM_FillLabels/" + std::to_string(kSizes[1]) + "/1/real_time");
	double sort = reporter.Nanoseconds(
		"BM_SortNames/" + std::to_string(kSizes[1]) + "/real_time");
	if (sorted > 0 && sort > 0) {
		printf("Labels panel filled with %6d labels saved sorted:    "
			   "%7.1f ms, %.2f us per label = %5.2f x std::sort\n",
			(int)kSizes[1], sorted / 1e6, sorted / 1e3 / kSizes[1],
			sorted / sort);
	}
	printf("(%s of %d interleaved repetitions; load %s before, %s after)\n",
		reporter.Figure(), reporter.Repetitions(), loadBefore.c_str(),
		rounds::MachineLoad().c_str());
}


} // namespace


int
main(int argc, char** argv)
{
	if (!InitializeInterleaved(argc, argv, 9))
		return 1;

	Labels();
	std::string loadBefore = rounds::MachineLoad();
	MedianReporter reporter;
	benchmark::RunSpecifiedBenchmarks(&reporter);
	PrintSummary(reporter, loadBefore);
	benchmark::Shutdown();
	return 0;
}
