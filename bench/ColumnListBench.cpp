// The column list kit with many rows against the same list with few: a
// full redraw of the visible rows, a scroll by one row and a hit test
// should cost the same with 100 000 rows as with 100. Filling a list of
// 100 000 rows one by one, sorted by two columns as the Labels panel
// keeps it, is set against std::sort of the same names. The ratios are
// printed at the end of the run.

#include <ColumnListView.h>
#include <ColumnTypes.h>
#include <View.h>
#include <Window.h>

#include <benchmark/benchmark.h>

#include "RecordingReporter.h"

#include <stdio.h>
#include <stdlib.h>
#include <strings.h>

#include <algorithm>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>


namespace {


const int kManyRows = 100000;
const int kFewRows = 100;
const BRect kWindowFrame(50, 50, 449, 349);


// Names and labels in random order, the same in every run.
const std::vector<std::string>&
Names()
{
	static std::vector<std::string> names;
	if (names.empty()) {
		std::mt19937 random(2024);
		for (int i = 0; i < kManyRows; i++) {
			char name[32];
			snprintf(name, sizeof(name), "attr:%08x:%d",
				(unsigned)random(), i);
			names.push_back(name);
		}
	}
	return names;
}


BRow*
MakeRow(const std::string& name)
{
	BRow* row = new BRow(16.0f);
	row->SetField(new BStringField(name.c_str()), 0);
	row->SetField(new BStringField(name.c_str() + 5), 1);
	return row;
}


BColumnListView*
MakeList(BRect frame, bool sorted)
{
	BColumnListView* list = new BColumnListView(frame, "list",
		B_FOLLOW_ALL_SIDES, B_WILL_DRAW, B_PLAIN_BORDER, false);
	list->AddColumn(new BStringColumn("Internal Name", 150, 40, 1000,
		B_TRUNCATE_END), 0);
	list->AddColumn(new BStringColumn("Interface Label", 150, 40, 1000,
		B_TRUNCATE_END), 1);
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
		const std::vector<std::string>& names = Names();
		for (int i = 0; i < rows; i++)
			fList->AddRow(MakeRow(names[i]));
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

	BWindow*			Window() const { return fWindow; }
	BColumnListView*	List() const { return fList; }
	BView*				Rows() const { return fList->ScrollView(); }

	static ListWindow* For(int rows)
	{
		std::unique_ptr<ListWindow>& window = sWindows[rows];
		if (!window)
			window.reset(new ListWindow(rows));
		return window.get();
	}

	static void CloseAll() { sWindows.clear(); }

private:
	static std::map<int, std::unique_ptr<ListWindow>> sWindows;

	BWindow*			fWindow;
	BColumnListView*	fList;
};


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
BENCHMARK(BM_Draw)->Arg(kFewRows)->Arg(kManyRows)
	->Unit(benchmark::kMicrosecond);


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
BENCHMARK(BM_ScrollStep)->Arg(kFewRows)->Arg(kManyRows)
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


// The names as a document saved from a sorted list holds them.
const std::vector<std::string>&
SortedNames()
{
	static std::vector<std::string> names;
	if (names.empty()) {
		names = Names();
		std::sort(names.begin(), names.end(),
			[](const std::string& a, const std::string& b) {
				return strcasecmp(a.c_str(), b.c_str()) < 0;
			});
	}
	return names;
}


// 100 000 rows added one by one to a list in a shown window, sorted by
// two columns, in random order and in sorted order; deleting the list is
// not timed.
void
BM_FillSorted(benchmark::State& state)
{
	const std::vector<std::string>& names = state.range(0) != 0
		? SortedNames() : Names();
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
BENCHMARK(BM_FillSorted)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);


// The same rows appended with no sort column.
void
BM_FillAppend(benchmark::State& state)
{
	const std::vector<std::string>& names = Names();
	for (auto _ : state) {
		state.PauseTiming();
		BColumnListView* list = MakeList(BRect(0, 0, 399, 299), false);
		state.ResumeTiming();

		for (const std::string& name : names)
			list->AddRow(MakeRow(name));

		state.PauseTiming();
		delete list;
		state.ResumeTiming();
	}
	state.SetItemsProcessed(state.iterations() * names.size());
}
BENCHMARK(BM_FillAppend)->Unit(benchmark::kMillisecond);


// What a click on a title costs with 100 000 rows: all of them sorted
// again, by the list's own comparison, and the visible ones redrawn.
void
BM_Resort(benchmark::State& state)
{
	ListWindow* window = ListWindow::For(kManyRows);
	window->Window()->Lock();
	BColumnListView* list = window->List();
	bool ascending = false;
	for (auto _ : state) {
		list->SetSortColumn(list->ColumnAt(0), false, ascending);
		window->Window()->UpdateIfNeeded();
		ascending = !ascending;
	}
	list->SetSortColumn(list->ColumnAt(0), false, true);
	list->SetSortColumn(list->ColumnAt(1), true, true);
	window->Window()->Unlock();
}
BENCHMARK(BM_Resort)->Unit(benchmark::kMillisecond);


// The baseline: sorting the names alone, case-insensitively as the
// string column compares them.
void
BM_SortNames(benchmark::State& state)
{
	const std::vector<std::string>& names = Names();
	for (auto _ : state) {
		state.PauseTiming();
		std::vector<std::string> copy = names;
		state.ResumeTiming();
		std::sort(copy.begin(), copy.end(),
			[](const std::string& a, const std::string& b) {
				return strcasecmp(a.c_str(), b.c_str()) < 0;
			});
		benchmark::DoNotOptimize(copy.data());
	}
}
BENCHMARK(BM_SortNames)->Unit(benchmark::kMillisecond);


void
PrintRatio(const RecordingReporter& reporter, const char* what,
	const char* benchmark)
{
	std::string few = std::string(benchmark) + "/" + std::to_string(kFewRows);
	std::string many = std::string(benchmark) + "/"
		+ std::to_string(kManyRows);
	double fewTime = reporter.Nanoseconds(few);
	double manyTime = reporter.Nanoseconds(many);
	if (fewTime <= 0 || manyTime <= 0)
		return;
	printf("%-28s %10.1f us with %d rows, %10.1f us with %d: %.2f x\n",
		what, fewTime / 1e3, kFewRows, manyTime / 1e3, kManyRows,
		manyTime / fewTime);
}


void
PrintSummary(const RecordingReporter& reporter)
{
	printf("\n");
	PrintRatio(reporter, "Redraw of the visible rows:", "BM_Draw");
	PrintRatio(reporter, "Scroll by one row:", "BM_ScrollStep");
	PrintRatio(reporter, "RowAt(point):", "BM_RowAtPoint");

	double sorted = reporter.Nanoseconds("BM_FillSorted/0");
	double inOrder = reporter.Nanoseconds("BM_FillSorted/1");
	double append = reporter.Nanoseconds("BM_FillAppend");
	double sort = reporter.Nanoseconds("BM_SortNames");
	if (sorted > 0 && inOrder > 0 && append > 0 && sort > 0) {
		printf("Fill %d rows, sorted, random order: %8.1f ms = %5.2f x"
			" std::sort of the names (%.1f ms)\n", kManyRows, sorted / 1e6,
			sorted / sort, sort / 1e6);
		printf("Fill %d rows, sorted, in order:     %8.1f ms = %5.2f x"
			" std::sort\n", kManyRows, inOrder / 1e6, inOrder / sort);
		printf("Fill %d rows, no sort column:       %8.1f ms = %5.2f x"
			" std::sort\n", kManyRows, append / 1e6, append / sort);
	}
	double resort = reporter.Nanoseconds("BM_Resort");
	if (resort > 0 && sort > 0) {
		printf("Sort %d rows again (a title click): %8.1f ms = %5.2f x"
			" std::sort\n", kManyRows, resort / 1e6, resort / sort);
	}
}


}	// namespace


int
main(int argc, char** argv)
{
	// Windows are drawn in memory, never shown on a screen.
	setenv("TARNIX_DISPLAY", "offscreen", 1);

	benchmark::Initialize(&argc, argv);
	if (benchmark::ReportUnrecognizedArguments(argc, argv))
		return 1;

	SortedNames();
	RecordingReporter reporter;
	benchmark::RunSpecifiedBenchmarks(&reporter);
	PrintSummary(reporter);
	ListWindow::CloseAll();
	benchmark::Shutdown();
	return 0;
}
