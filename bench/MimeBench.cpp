// SPDX-License-Identifier: MIT
// Building the MIME type table of the Data Templates panel from this
// machine's MIME database, against only reading the bytes that walk
// needs, from the same files in the same order: each folder's "types"
// list and, for every type, the first 512 bytes of its file for the
// untranslated walk, the whole file for a translated one. The table is
// built as the panel builds it: the supertypes, the types of each, and
// the short description of each type. Before each walk the database's
// index is dropped, so every walk reads the "types" lists again, as the
// first walk of a new process does. The walk runs untranslated and in a
// German locale (whose descriptions come late in each file). Repetitions
// of the walks and of the reading run interleaved, so that both sides of
// a ratio meet the same machine; the ratios of their medians are printed
// at the end of the run. Last, a type's file of 256 KB and one of 1 MB
// (the largest read) whose description follows one huge token: the cost
// of its description against the XML parser given the whole file at once
// stays the same from one size to the other, as the parse that finds it
// is linear in the file's length.

#include <Message.h>
#include <MimeType.h>

#include <benchmark/benchmark.h>

#include "MedianReporter.h"

#include <expat.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "../platform/storage/MimeComment.h"
#include "../platform/storage/MimeDatabase.h"


namespace {


std::string
Lower(std::string text)
{
	for (char& c : text)
		c = tolower((unsigned char)c);
	return text;
}


// The installed supertypes, each with the message of its types, in the
// order the panel walks them.
template<typename Visit>
void
WalkInstalledTypes(Visit visit)
{
	BMessage supertypes;
	BMimeType::GetInstalledSupertypes(&supertypes);
	const char* supertype;
	for (int32 i = 0;
		 supertypes.FindString("super_types", i, &supertype) == B_OK; i++) {
		BMessage types;
		BMimeType::GetInstalledTypes(supertype, &types);
		visit(supertype, types);
	}
}


// The files the walk reads, found once outside the timing: the "types"
// list of every database folder, then for each type of the table, in its
// order, the file of the first folder that has one.
// clang-format off
struct DatabaseFiles {
	std::vector<std::string>	paths;
	size_t						typeCount = 0;
};
// clang-format on


const DatabaseFiles&
Files()
{
	static DatabaseFiles files = [] {
		DatabaseFiles found;
		std::vector<std::string> folders = BPrivate::MimeDatabase::Folders();
		for (const std::string& folder : folders) {
			if (std::filesystem::exists(folder + "/types"))
				found.paths.push_back(folder + "/types");
		}

		WalkInstalledTypes([&](const char*, const BMessage& types) {
			const char* type;
			for (int32 j = 0; types.FindString("types", j, &type) == B_OK;
				 j++) {
				found.typeCount++;
				for (const std::string& folder : folders) {
					std::string path = folder + "/" + Lower(type) + ".xml";
					if (std::filesystem::exists(path)) {
						found.paths.push_back(path);
						break;
					}
				}
			}
		});
		return found;
	}();
	return files;
}


// The bytes a walk reads, and no more. Argument 0: what the untranslated
// walk needs, the "types" lists whole and the first 512 bytes of each
// type's file, where the database puts the untranslated comment; 1: what
// a translated walk needs, every file whole.
void
BM_ReadFiles(benchmark::State& state)
{
	const DatabaseFiles& files = Files();
	const bool whole = state.range(0) == 1;
	std::vector<char> buffer(64 * 1024);
	for (auto _ : state) {
		size_t total = 0;
		for (const std::string& path : files.paths) {
			int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
			bool list = path.size() >= 6
				&& path.compare(path.size() - 6, 6, "/types") == 0;
			if (whole || list) {
				ssize_t length;
				while ((length = read(fd, buffer.data(), buffer.size())) > 0)
					total += length;
			} else {
				ssize_t length = read(fd, buffer.data(), 512);
				total += length > 0 ? length : 0;
			}
			close(fd);
		}
		benchmark::DoNotOptimize(total);
	}
	state.counters["files"] = files.paths.size();
}
BENCHMARK(BM_ReadFiles)
	->Arg(0)
	->Arg(1)
	->Unit(benchmark::kMillisecond)
	->UseRealTime();


void
BuildTable(BMessage& table)
{
	table.MakeEmpty();
	WalkInstalledTypes([&](const char* supertype, const BMessage& types) {
		BMessage typesOfSupertype;
		const char* type;
		for (int32 j = 0; types.FindString("types", j, &type) == B_OK; j++) {
			char description[B_MIME_TYPE_LENGTH];
			memset(description, 0, sizeof(description));
			BMimeType(type).GetShortDescription(description);
			typesOfSupertype.AddString(type, description);
		}
		table.AddMessage(supertype, &typesOfSupertype);
	});
}


// Argument 0: untranslated; 1: German.
void
BM_BuildTable(benchmark::State& state)
{
	const char* oldLanguage = getenv("LANGUAGE");
	std::string savedLanguage = oldLanguage != NULL ? oldLanguage : "";
	const char* oldAll = getenv("LC_ALL");
	std::string savedAll = oldAll != NULL ? oldAll : "";
	unsetenv("LANGUAGE");
	if (state.range(0) == 0)
		setenv("LC_ALL", "C", 1);
	else
		setenv("LC_ALL", "de_DE.UTF-8", 1);

	BMessage table;
	for (auto _ : state) {
		state.PauseTiming();
		BPrivate::MimeDatabase::Forget();
		state.ResumeTiming();
		BuildTable(table);
		benchmark::DoNotOptimize(table.CountNames(B_ANY_TYPE));
	}
	state.counters["types"] = Files().typeCount;

	if (oldLanguage != NULL)
		setenv("LANGUAGE", savedLanguage.c_str(), 1);
	if (oldAll != NULL)
		setenv("LC_ALL", savedAll.c_str(), 1);
	else
		unsetenv("LC_ALL");
}
BENCHMARK(BM_BuildTable)
	->Arg(0)
	->Arg(1)
	->Unit(benchmark::kMillisecond)
	->UseRealTime();


// A type's file whose description follows one huge token, an XML comment
// of the given size: what the database never writes, and the worst a file
// under the size limit can hold. Made once per size.
std::vector<std::pair<int64_t, std::string>> sLargeTokenFiles;


const std::string&
LargeTokenFile(int64_t size)
{
	std::vector<std::pair<int64_t, std::string>>& files = sLargeTokenFiles;
	for (const auto& [made, path] : files) {
		if (made == size)
			return path;
	}
	char folder[] = "/tmp/mime-bench-XXXXXX";
	if (mkdtemp(folder) == NULL)
		abort();
	std::string path = std::string(folder) + "/large.xml";
	std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
					  "<mime-type xmlns=\"http://www.freedesktop.org/"
					  "standards/shared-mime-info\" type=\"text/x-large\">\n"
					  "<!--"
		+ std::string(size - 200, 'c')
		+ "-->\n<comment>large</comment>\n</mime-type>\n";
	FILE* file = fopen(path.c_str(), "w");
	if (file == NULL || fwrite(xml.data(), 1, xml.size(), file) != xml.size())
		abort();
	fclose(file);
	files.push_back({size, path});
	return files.back().second;
}


const int64_t kLargeTokenSizes[] = {256 << 10, 1 << 20};


// The least a parse of the file can cost: read whole, and given to the
// XML parser in one piece.
void
BM_ParseLargeTokenFileAtOnce(benchmark::State& state)
{
	const std::string& path = LargeTokenFile(state.range(0));
	std::vector<char> buffer(state.range(0) + 1);
	for (auto _ : state) {
		int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
		size_t total = 0;
		ssize_t length;
		while ((length = read(fd, buffer.data() + total, buffer.size() - total))
			> 0)
			total += length;
		close(fd);
		XML_Parser parser = XML_ParserCreate(NULL);
		XML_Parse(parser, buffer.data(), total, XML_TRUE);
		XML_ParserFree(parser);
	}
}
BENCHMARK(BM_ParseLargeTokenFileAtOnce)
	->Arg(kLargeTokenSizes[0])
	->Arg(kLargeTokenSizes[1])
	->Unit(benchmark::kMillisecond)
	->UseRealTime();


void
BM_DescribeLargeTokenFile(benchmark::State& state)
{
	const std::string& path = LargeTokenFile(state.range(0));
	std::vector<std::string> untranslated;
	for (auto _ : state) {
		int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
		std::string comment;
		if (!BPrivate::ReadMimeComment(fd, untranslated, comment)
			|| comment != "large")
			state.SkipWithError("the description was not found");
		close(fd);
	}
}
BENCHMARK(BM_DescribeLargeTokenFile)
	->Arg(kLargeTokenSizes[0])
	->Arg(kLargeTokenSizes[1])
	->Unit(benchmark::kMillisecond)
	->UseRealTime();


void
PrintLargeTokens(const MedianReporter& reporter)
{
	printf("\nA type's file whose description follows one huge token:\n");
	for (int64_t size : kLargeTokenSizes) {
		std::string arg = "/" + std::to_string(size) + "/real_time";
		// In CPU time: a few milliseconds of work come out of a loaded
		// machine's clock several times as long.
		double parse
			= reporter.CpuNanoseconds("BM_ParseLargeTokenFileAtOnce" + arg);
		double describe
			= reporter.CpuNanoseconds("BM_DescribeLargeTokenFile" + arg);
		if (parse > 0 && describe > 0) {
			printf("  %4lld KB: %.2f ms = %.2f x parsing it whole at once "
				   "(%.2f ms), in CPU time\n",
				(long long)(size >> 10), describe / 1e6, describe / parse,
				parse / 1e6);
		}
	}
}


void
PrintSummary(const MedianReporter& reporter)
{
	printf("\nMIME type table of %zu types (%zu files read):\n",
		Files().typeCount, Files().paths.size());
	const char* locales[] = {"untranslated", "German"};
	const char* floors[]
		= {"the lists and 512 bytes of each type's file", "every file whole"};
	for (int i = 0; i < 2; i++) {
		std::string arg = "/" + std::to_string(i) + "/real_time";
		double read = reporter.Nanoseconds("BM_ReadFiles" + arg);
		double build = reporter.Nanoseconds("BM_BuildTable" + arg);
		if (build > 0 && read > 0) {
			printf("  %-12s %.2f ms = %.2f x reading the bytes it needs, "
				   "%s (%.2f ms)\n",
				locales[i], build / 1e6, build / read, floors[i], read / 1e6);
		}
	}
	PrintLargeTokens(reporter);
	printf("(%s of %d interleaved repetitions)\n", reporter.Figure(),
		reporter.Repetitions());
}


} // namespace


int
main(int argc, char** argv)
{
	if (!InitializeInterleaved(argc, argv, 9))
		return 1;

	MedianReporter reporter;
	benchmark::RunSpecifiedBenchmarks(&reporter);
	PrintSummary(reporter);
	for (const auto& [size, path] : sLargeTokenFiles)
		std::filesystem::remove_all(std::filesystem::path(path).parent_path());
	benchmark::Shutdown();
	return 0;
}
