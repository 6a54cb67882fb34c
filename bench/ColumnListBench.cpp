// SPDX-License-Identifier: MIT
// The column list kit with many rows against the same list with few: a
// full redraw of the visible rows, a scroll by one row and a hit test
// should cost the same with 100 000 rows as with 100. Filling a list one
// row at a time, sorted by two columns as the Labels panel keeps it, is
// set against std::sort of the same names with the same comparison;
// a click on a title, which sorts the rows again from the order they are
// in, against std::stable_sort of the same keys from the same order. Both
// at 10 000, 100 000 and 300 000 rows. The ratios are printed at the end
// of the run.

#include <ColumnListView.h>
#include <ColumnTypes.h>
#include <View.h>
#include <Window.h>

#include <benchmark/benchmark.h>

#include "KeyPrefixSort.h"
#include "MedianReporter.h"
#include "Rounds.h"

#include <stdio.h>
#include <stdlib.h>
#include <strings.h>

#include <algorithm>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>


namespace {


const int kManyRows = 100000;
const int kFewRows = 100;
const int kSizes[] = {10000, 100000, 300000};
const int kMostRows = 300000;
const BRect kWindowFrame(50, 50, 449, 349);


// Names in random order, the same in every run; every size takes the
// first ones.
const std::vector<std::string>&
Names()
{
	static std::vector<std::string> names;
	if (names.empty()) {
		std::mt19937 random(2024);
		for (int i = 0; i < kMostRows; i++) {
			char name[32];
			snprintf(name, sizeof(name), "attr:%08x:%d", (unsigned)random(), i);
			names.push_back(name);
		}
	}
	return names;
}


// Each name's label, in an order of its own: sorting by the labels puts
// the names in another random order.
std::string
LabelOf(const std::string& name)
{
	unsigned hash = 2166136261u;
	for (char c : name)
		hash = (hash ^ (unsigned char)c) * 16777619u;
	char label[40];
	snprintf(label, sizeof(label), "Label %08x %s", hash, name.c_str() + 5);
	return label;
}


BRow*
MakeRow(const std::string& name)
{
	BRow* row = new BRow(16.0f);
	row->SetField(new BStringField(name.c_str()), 0);
	row->SetField(new BStringField(LabelOf(name).c_str()), 1);
	return row;
}


BColumnListView*
MakeList(BRect frame, bool sorted)
{
	BColumnListView* list = new BColumnListView(frame, "list",
		B_FOLLOW_ALL_SIDES, B_WILL_DRAW, B_PLAIN_BORDER, false);
	list->AddColumn(new BStringColumn("Internal Name", 150, 40, 1000,
						B_TRUNCATE_END),
		0);
	list->AddColumn(new BStringColumn("Interface Label", 150, 40, 1000,
						B_TRUNCATE_END),
		1);
	list->SetSortingEnabled(true);
	if (sorted) {
		list->SetSortColumn(list->ColumnAt(0), false, true);
		list->SetSortColumn(list->ColumnAt(1), true, true);
	}
	return list;
}


// A shown window on the offscreen display holding a list of n rows, made
// once per size and kept for the run.
class ListWindow {
public:
	explicit ListWindow(int rows)
	{
		fWindow = new BWindow(kWindowFrame, "bench", B_TITLED_WINDOW,
			B_NOT_RESIZABLE);
		fList = MakeList(fWindow->Bounds(), true);
		for (int i = 0; i < rows; i++)
			fList->AddRow(MakeRow(Names()[i]));
		fWindow->AddChild(fList);
		fWindow->Show();
		fWindow->Lock();
		fWindow->UpdateIfNeeded();
		fWindow->Unlock();
	}

	~ListWindow()
	{
		if (fWindow->Lock())
			fWindow->Quit();
	}

	// clang-format off
	BWindow*			Window() const { return fWindow; }
	BColumnListView*	List() const { return fList; }
	BView*				Rows() const { return fList->ScrollView(); }
	// clang-format on

	static ListWindow* For(int rows)
	{
		std::unique_ptr<ListWindow>& window = sWindows[rows];
		if (!window)
			window.reset(new ListWindow(rows));
		return window.get();
	}

	static void CloseAll() { sWindows.clear(); }

	// clang-format off
private:
	static std::map<int, std::unique_ptr<ListWindow>> sWindows;

	BWindow*			fWindow;
	BColumnListView*	fList;
};
// clang-format on


std::map<int, std::unique_ptr<ListWindow>> ListWindow::sWindows;


// Scrolls to the middle of the list, so the many rows lie above and below.
void
ScrollToMiddle(ListWindow* window)
{
	float middle = 17.0f * (window->List()->CountRows() / 2);
	window->List()->ScrollTo(BPoint(0, middle));
	window->Window()->UpdateIfNeeded();
}


void
BM_Draw(benchmark::State& state)
{
	ListWindow* window = ListWindow::For((int)state.range(0));
	window->Window()->Lock();
	ScrollToMiddle(window);
	for (auto _ : state) {
		window->Rows()->Invalidate();
		window->Window()->UpdateIfNeeded();
	}
	window->Window()->Unlock();
}
BENCHMARK(BM_Draw)->Arg(kFewRows)->Arg(kManyRows)->Unit(
	benchmark::kMicrosecond);


// One row down and back: what a wheel notch or an arrow click costs.
void
BM_ScrollStep(benchmark::State& state)
{
	ListWindow* window = ListWindow::For((int)state.range(0));
	window->Window()->Lock();
	ScrollToMiddle(window);
	float top = window->Rows()->Bounds().top;
	bool down = true;
	for (auto _ : state) {
		window->List()->ScrollTo(BPoint(0, down ? top + 17 : top));
		window->Window()->UpdateIfNeeded();
		down = !down;
	}
	window->Window()->Unlock();
}
BENCHMARK(BM_ScrollStep)
	->Arg(kFewRows)
	->Arg(kManyRows)
	->Unit(benchmark::kMicrosecond);


void
BM_RowAtPoint(benchmark::State& state)
{
	ListWindow* window = ListWindow::For((int)state.range(0));
	window->Window()->Lock();
	float height = 17.0f * window->List()->CountRows();
	std::mt19937 random(5);
	std::uniform_real_distribution<float> y(0, height);
	for (auto _ : state)
		benchmark::DoNotOptimize(window->List()->RowAt(BPoint(20, y(random))));
	window->Window()->Unlock();
}
BENCHMARK(BM_RowAtPoint)->Arg(kFewRows)->Arg(kManyRows);


// The rows as a document saved from a sorted list holds them.
const std::vector<std::string>&
SortedNames()
{
	static std::vector<std::string> names;
	if (names.empty()) {
		names.assign(Names().begin(), Names().begin() + kManyRows);
		std::sort(names.begin(), names.end(),
			[](const std::string& a, const std::string& b) {
				return strcasecmp(a.c_str(), b.c_str()) < 0;
			});
	}
	return names;
}


// n rows added one by one to a list in a shown window, sorted by two
// columns, in random order (and, for 100 000, in sorted order), up to the
// first frame that shows them; deleting the list is not timed.
void
BM_FillSorted(benchmark::State& state)
{
	int count = (int)state.range(0);
	std::vector<std::string> names = state.range(1) != 0
		? SortedNames()
		: std::vector<std::string>(Names().begin(), Names().begin() + count);
	for (auto _ : state) {
		state.PauseTiming();
		BWindow* window = new BWindow(kWindowFrame, "fill", B_TITLED_WINDOW,
			B_NOT_RESIZABLE);
		BColumnListView* list = MakeList(window->Bounds(), true);
		window->AddChild(list);
		window->Show();
		window->Lock();
		state.ResumeTiming();

		for (const std::string& name : names)
			list->AddRow(MakeRow(name));
		window->UpdateIfNeeded();

		state.PauseTiming();
		window->Quit();
		state.ResumeTiming();
	}
	state.SetItemsProcessed(state.iterations() * names.size());
}
BENCHMARK(BM_FillSorted)
	->Args({kSizes[0], 0})
	->Args({kSizes[1], 0})
	->Args({kSizes[2], 0})
	->Args({kManyRows, 1})
	->Unit(benchmark::kMillisecond);


// The baseline of a fill: std::sort of the same names without regard to
// case, as the list compares them (its second key never decides between
// names that all differ).
void
BM_SortNames(benchmark::State& state)
{
	int count = (int)state.range(0);
	for (auto _ : state) {
		state.PauseTiming();
		std::vector<std::string> names(Names().begin(),
			Names().begin() + count);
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
	->Unit(benchmark::kMillisecond);


// The same rows appended with no sort column.
void
BM_FillAppend(benchmark::State& state)
{
	for (auto _ : state) {
		state.PauseTiming();
		BColumnListView* list = MakeList(BRect(0, 0, 399, 299), false);
		state.ResumeTiming();

		for (int i = 0; i < kManyRows; i++)
			list->AddRow(MakeRow(Names()[i]));
		benchmark::DoNotOptimize(list->RowAt(kManyRows / 2));

		state.PauseTiming();
		delete list;
		state.ResumeTiming();
	}
	state.SetItemsProcessed(state.iterations() * kManyRows);
}
BENCHMARK(BM_FillAppend)->Unit(benchmark::kMillisecond);


// A list of n rows in a shown window, sorted by its second column, whose
// first column's title is clicked: all rows sorted again by the first
// column, by the list's own comparison, and the visible ones redrawn.
// Each click starts from the same order, put back untimed.
void
BM_Resort(benchmark::State& state)
{
	int count = (int)state.range(0);
	BWindow* window
		= new BWindow(kWindowFrame, "resort", B_TITLED_WINDOW, B_NOT_RESIZABLE);
	BColumnListView* list = MakeList(window->Bounds(), false);
	for (int i = 0; i < count; i++)
		list->AddRow(MakeRow(Names()[i]));
	window->AddChild(list);
	window->Show();
	window->Lock();
	for (auto _ : state) {
		state.PauseTiming();
		list->SetSortColumn(list->ColumnAt(1), false, true);
		window->UpdateIfNeeded();
		state.ResumeTiming();
		list->SetSortColumn(list->ColumnAt(0), false, true);
		window->UpdateIfNeeded();
	}
	window->Quit();
}
BENCHMARK(BM_Resort)->Arg(kSizes[0])->Arg(kSizes[1])->Arg(kSizes[2])->Unit(
	benchmark::kMillisecond);


// The baseline of a click: std::stable_sort of the first column's keys,
// starting from the order of the second column, compared as the column
// compares them.
void
BM_StableSortKeys(benchmark::State& state)
{
	int count = (int)state.range(0);
	std::vector<std::pair<std::string, std::string>> rows;
	for (int i = 0; i < count; i++)
		rows.push_back({LabelOf(Names()[i]), Names()[i]});
	std::stable_sort(rows.begin(), rows.end(),
		[](const auto& a, const auto& b) {
			return strcasecmp(a.first.c_str(), b.first.c_str()) < 0;
		});
	std::vector<std::string> start;
	for (const auto& row : rows)
		start.push_back(row.second);

	for (auto _ : state) {
		state.PauseTiming();
		std::vector<std::string> keys = start;
		state.ResumeTiming();
		std::stable_sort(keys.begin(), keys.end(),
			[](const std::string& a, const std::string& b) {
				return strcasecmp(a.c_str(), b.c_str()) < 0;
			});
		benchmark::DoNotOptimize(keys.data());
	}
}
BENCHMARK(BM_StableSortKeys)
	->Arg(kSizes[0])
	->Arg(kSizes[1])
	->Arg(kSizes[2])
	->Unit(benchmark::kMillisecond);


// The floor of a click: the key-prefix sort of the same keys from the same
// order, key building included; it is stable too.
void
BM_KeyPrefixSortKeys(benchmark::State& state)
{
	int count = (int)state.range(0);
	std::vector<std::pair<std::string, std::string>> rows;
	for (int i = 0; i < count; i++)
		rows.push_back({LabelOf(Names()[i]), Names()[i]});
	std::stable_sort(rows.begin(), rows.end(),
		[](const auto& a, const auto& b) {
			return strcasecmp(a.first.c_str(), b.first.c_str()) < 0;
		});
	std::vector<std::string> keys;
	for (const auto& row : rows)
		keys.push_back(row.second);

	std::vector<uint32_t> order;
	for (auto _ : state) {
		state.PauseTiming();
		order.clear();
		state.ResumeTiming();
		prefix_sort::Sort(keys, &order);
		benchmark::DoNotOptimize(order.data());
	}
}
BENCHMARK(BM_KeyPrefixSortKeys)
	->Arg(kSizes[0])
	->Arg(kSizes[1])
	->Arg(kSizes[2])
	->Unit(benchmark::kMillisecond);


void
PrintRatio(const MedianReporter& reporter, const char* what,
	const char* benchmark)
{
	std::string few = std::string(benchmark) + "/" + std::to_string(kFewRows);
	std::string many = std::string(benchmark) + "/" + std::to_string(kManyRows);
	double fewTime = reporter.Nanoseconds(few);
	double manyTime = reporter.Nanoseconds(many);
	if (fewTime <= 0 || manyTime <= 0)
		return;
	printf("%-28s %10.1f us with %d rows, %10.1f us with %d: %.2f x\n", what,
		fewTime / 1e3, kFewRows, manyTime / 1e3, kManyRows, manyTime / fewTime);
}


void
PrintSummary(const MedianReporter& reporter, const std::string& loadBefore)
{
	printf("\n");
	PrintRatio(reporter, "Redraw of the visible rows:", "BM_Draw");
	PrintRatio(reporter, "Scroll by one row:", "BM_ScrollStep");
	PrintRatio(reporter, "RowAt(point):", "BM_RowAtPoint");

	for (int count : kSizes) {
		std::string size = std::to_string(count);
		double fill = reporter.Nanoseconds("BM_FillSorted/" + size + "/0");
		double sort = reporter.Nanoseconds("BM_SortNames/" + size);
		if (fill > 0 && sort > 0) {
			printf("Fill %6d rows, sorted, random order: %8.1f ms, "
				   "%.2f us a row = %5.2f x std::sort (%.1f ms)\n",
				count, fill / 1e6, fill / 1e3 / count, fill / sort, sort / 1e6);
		}
	}
	std::string many = std::to_string(kManyRows);
	double sort = reporter.Nanoseconds("BM_SortNames/" + many);
	double inOrder = reporter.Nanoseconds("BM_FillSorted/" + many + "/1");
	double append = reporter.Nanoseconds("BM_FillAppend");
	if (sort > 0 && inOrder > 0) {
		printf("Fill %6d rows, sorted, in order:     %8.1f ms = %5.2f x"
			   " std::sort\n",
			kManyRows, inOrder / 1e6, inOrder / sort);
	}
	if (sort > 0 && append > 0) {
		printf("Fill %6d rows, no sort column:       %8.1f ms = %5.2f x"
			   " std::sort\n",
			kManyRows, append / 1e6, append / sort);
	}
	for (int count : kSizes) {
		std::string size = std::to_string(count);
		double resort = reporter.Nanoseconds("BM_Resort/" + size);
		double stable = reporter.Nanoseconds("BM_StableSortKeys/" + size);
		double prefix = reporter.Nanoseconds("BM_KeyPrefixSortKeys/" + size);
		if (resort > 0 && stable > 0 && prefix > 0) {
			printf("Title click on %6d rows:            %8.1f ms, "
				   "%.2f us a row = %5.2f x the key-prefix sort (%.1f ms), "
				   "%5.2f x std::stable_sort (%.1f ms)\n",
				count, resort / 1e6, resort / 1e3 / count, resort / prefix,
				prefix / 1e6, resort / stable, stable / 1e6);
		}
	}
	printf("(%s of %d interleaved repetitions; load %s before, %s after)\n",
		reporter.Figure(), reporter.Repetitions(), loadBefore.c_str(),
		rounds::MachineLoad().c_str());
}


} // namespace


int
main(int argc, char** argv)
{
	// Windows are drawn in memory, never shown on a screen.
	setenv("TARNIX_DISPLAY", "offscreen", 1);

	if (!InitializeInterleaved(argc, argv, 5))
		return 1;

	SortedNames();
	std::string loadBefore = rounds::MachineLoad();
	MedianReporter reporter;
	benchmark::RunSpecifiedBenchmarks(&reporter);
	PrintSummary(reporter, loadBefore);
	ListWindow::CloseAll();
	benchmark::Shutdown();
	return 0;
}
