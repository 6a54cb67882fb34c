// SPDX-License-Identifier: MIT
// Guessing the types of 10,000 files of a real tree (/usr/share, or the
// folder given by TARNIX_GUESS_TREE) through BMimeType::GuessMimeType,
// against GIO called directly on the same files: its file query
// (g_file_query_info for "standard::content-type", what `gio info` asks)
// and its bare guessing call made as that query makes it (the name first,
// then the file's first 4 KB when the name does not tell). Repetitions run
// interleaved, and the ratios of their medians are printed at the end,
// with the machine's load and how many answers differ from the query's.

#include <Entry.h>
#include <MimeType.h>

#include <benchmark/benchmark.h>

#include "MedianReporter.h"

#include <fcntl.h>
#include <gio/gio.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>


namespace {


const size_t kFileCount = 10000;


// clang-format off
struct Tree {
	std::string				root;
	std::vector<std::string> paths;
	std::vector<entry_ref>	refs;
};
// clang-format on


// Every regular file of the tree, sorted, then every n-th of them so that
// the choice spreads over the whole tree.
const Tree&
Files()
{
	static Tree tree = [] {
		Tree found;
		const char* root = getenv("TARNIX_GUESS_TREE");
		found.root = root != NULL ? root : "/usr/share";
		std::vector<std::string> all;
		std::error_code error;
		auto options
			= std::filesystem::directory_options::skip_permission_denied;
		for (auto it = std::filesystem::recursive_directory_iterator(found.root,
				 options, error);
			 it != std::filesystem::recursive_directory_iterator();
			 it.increment(error)) {
			if (error)
				break;
			if (it->is_regular_file(error) && !it->is_symlink(error))
				all.push_back(it->path().string());
		}
		std::sort(all.begin(), all.end());
		size_t step = std::max<size_t>(1, all.size() / kFileCount);
		for (size_t i = 0; i < all.size() && found.paths.size() < kFileCount;
			 i += step)
			found.paths.push_back(all[i]);
		for (const std::string& path : found.paths) {
			entry_ref ref;
			get_ref_for_path(path.c_str(), &ref);
			found.refs.push_back(ref);
		}
		return found;
	}();
	return tree;
}


std::string
QueryType(const std::string& path)
{
	GFile* file = g_file_new_for_path(path.c_str());
	GFileInfo* info
		= g_file_query_info(file, G_FILE_ATTRIBUTE_STANDARD_CONTENT_TYPE,
			G_FILE_QUERY_INFO_NONE, NULL, NULL);
	std::string type;
	if (info != NULL) {
		const char* found = g_file_info_get_content_type(info);
		type = found != NULL ? found : "";
		g_object_unref(info);
	}
	g_object_unref(file);
	return type;
}


// GIO's guess as its file query makes it, for a regular file.
std::string
BareGuess(const std::string& path)
{
	struct stat info;
	if (stat(path.c_str(), &info) != 0)
		return "";
	const char* slash = strrchr(path.c_str(), '/');
	const char* name = slash != NULL ? slash + 1 : path.c_str();
	gboolean uncertain = FALSE;
	char* type = g_content_type_guess(name, NULL, 0, &uncertain);
	if (uncertain) {
		int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOATIME);
		if (fd < 0)
			fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
		if (fd >= 0) {
			guchar start[4096];
			ssize_t length = read(fd, start, sizeof(start));
			close(fd);
			if (length >= 0) {
				g_free(type);
				type = g_content_type_guess(name, start, length, NULL);
			}
		}
	}
	std::string result = type != NULL ? type : "";
	g_free(type);
	return result;
}


void
BM_GuessMimeType(benchmark::State& state)
{
	const Tree& tree = Files();
	for (auto _ : state) {
		size_t answered = 0;
		for (const entry_ref& ref : tree.refs) {
			BMimeType type;
			answered += BMimeType::GuessMimeType(&ref, &type) == B_OK;
		}
		benchmark::DoNotOptimize(answered);
	}
	state.counters["files"] = tree.refs.size();
}
BENCHMARK(BM_GuessMimeType)->Unit(benchmark::kMillisecond)->UseRealTime();


void
BM_GioFileQuery(benchmark::State& state)
{
	const Tree& tree = Files();
	for (auto _ : state) {
		size_t answered = 0;
		for (const std::string& path : tree.paths)
			answered += !QueryType(path).empty();
		benchmark::DoNotOptimize(answered);
	}
	state.counters["files"] = tree.paths.size();
}
BENCHMARK(BM_GioFileQuery)->Unit(benchmark::kMillisecond)->UseRealTime();


void
BM_GioBareGuess(benchmark::State& state)
{
	const Tree& tree = Files();
	for (auto _ : state) {
		size_t answered = 0;
		for (const std::string& path : tree.paths)
			answered += !BareGuess(path).empty();
		benchmark::DoNotOptimize(answered);
	}
	state.counters["files"] = tree.paths.size();
}
BENCHMARK(BM_GioBareGuess)->Unit(benchmark::kMillisecond)->UseRealTime();


std::string
Load()
{
	char text[128] = "";
	FILE* file = fopen("/proc/loadavg", "r");
	if (file != NULL) {
		if (fgets(text, sizeof(text), file) == NULL)
			text[0] = '\0';
		fclose(file);
	}
	text[strcspn(text, "\n")] = '\0';
	return text;
}


// Outside the timing: every file read once, and the answers compared.
// An empty file is the one case where they differ by design.
void
CompareAnswers(size_t& differ, size_t& empty)
{
	const Tree& tree = Files();
	differ = 0;
	empty = 0;
	for (size_t i = 0; i < tree.paths.size(); i++) {
		BMimeType type;
		BMimeType::GuessMimeType(&tree.refs[i], &type);
		std::string query = QueryType(tree.paths[i]);
		if (type.Type() != NULL && query == type.Type())
			continue;
		struct stat info;
		if (stat(tree.paths[i].c_str(), &info) == 0 && info.st_size == 0)
			empty++;
		else {
			differ++;
			if (differ <= 5) {
				fprintf(stderr, "differs: %s: %s, GIO %s\n",
					tree.paths[i].c_str(),
					type.Type() != NULL ? type.Type() : "(none)",
					query.c_str());
			}
		}
	}
}


void
PrintSummary(const MedianReporter& reporter, const std::string& loadBefore,
	size_t differ, size_t empty)
{
	double ours = reporter.Nanoseconds("BM_GuessMimeType/real_time");
	double query = reporter.Nanoseconds("BM_GioFileQuery/real_time");
	double bare = reporter.Nanoseconds("BM_GioBareGuess/real_time");
	if (ours <= 0 || query <= 0 || bare <= 0)
		return;
	size_t count = Files().paths.size();
	printf("\nGuessing %zu files of %s:\n", count, Files().root.c_str());
	printf("  GuessMimeType  %.2f ms (%.2f us a file)\n", ours / 1e6,
		ours / 1e3 / count);
	printf("  = %.2f x GIO's file query (%.2f ms)\n", ours / query,
		query / 1e6);
	printf("  = %.2f x GIO's bare guess made as the query makes it "
		   "(%.2f ms)\n",
		ours / bare, bare / 1e6);
	double oursCpu = reporter.CpuNanoseconds("BM_GuessMimeType/real_time");
	double queryCpu = reporter.CpuNanoseconds("BM_GioFileQuery/real_time");
	double bareCpu = reporter.CpuNanoseconds("BM_GioBareGuess/real_time");
	if (oursCpu > 0 && queryCpu > 0 && bareCpu > 0) {
		printf("  in CPU time: %.2f x the file query, %.2f x the bare guess "
			   "(%.2f / %.2f / %.2f ms)\n",
			oursCpu / queryCpu, oursCpu / bareCpu, oursCpu / 1e6,
			queryCpu / 1e6, bareCpu / 1e6);
	}
	printf("  answers differing from the query's: %zu, and %zu empty files "
		   "(application/x-zerosize or by name, where the query says "
		   "text/plain)\n",
		differ, empty);
	printf("(%s of %d interleaved repetitions; load before %s, after %s)\n",
		reporter.Figure(), reporter.Repetitions(), loadBefore.c_str(),
		Load().c_str());
}


} // namespace


int
main(int argc, char** argv)
{
	if (!InitializeInterleaved(argc, argv, 9))
		return 1;

	std::string loadBefore = Load();
	size_t differ, empty;
	// Also brings every file's start into the page cache.
	CompareAnswers(differ, empty);
	MedianReporter reporter;
	benchmark::RunSpecifiedBenchmarks(&reporter);
	PrintSummary(reporter, loadBefore, differ, empty);
	benchmark::Shutdown();
	return 0;
}
