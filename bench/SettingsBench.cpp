// SPDX-License-Identifier: MIT
// Loading and saving a labels document through its file, against two JSON
// libraries doing the same job the same way: read the file under its lock,
// and save by writing a temporary file beside it under the lock, flushing
// it, renaming it over the old one and flushing the folder. Also reading
// the document's bytes alone against copying them. Sizes of 10k, 100k and
// 300k labels; the ratios are printed at the end of the run.
//
// Then, side by side in interleaved rounds (Rounds.h), each against its
// floor: a Load in a fresh process, as a user's start meets it, against a
// fresh process that opens the file, locks it, asks its size and reads it
// into a newly allocated buffer, and the same two in this process's warm
// loop; a Save against writing the same bytes to a temporary file,
// flushing it, renaming it over the old one and flushing the folder; and
// Unflatten of the document's bytes against memcpy of them, cold (each in
// a fresh process, into memory it has not touched yet) and warm (in this
// process, memcpy into a buffer it reuses).

#include <Message.h>

#include <benchmark/benchmark.h>

#include "MedianReporter.h"
#include "Rounds.h"
#include "SettingsFile.h"

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>


namespace {


// Compares the cost of loading and saving the same labels in three formats, and of unflattening a
// message with a plain copy of its bytes. main() makes one temporary folder, writes a file per
// format and size into it, registers the benchmarks, runs them and prints ratios from the
// reporter's figures. The folder's path has to be set before a file is written, and the files have
// to exist before a load is timed. Labels() feeds every writer the same names, and PrintSummary()
// finds its figures by the names given in Register(), so the two must change together.
const int kSizes[] = {10000, 100000, 300000};


// Set once by main(), without a trailing slash, before anything builds a path from it.
std::string sFolder;


// A document at an absolute path: the folder is given from the root.
SettingsFile*
NewDocument(int count)
{
	std::string name = "labels-" + std::to_string(count);
	// The + 1 drops the leading slash: "/tmp/x" is handed over as "tmp/x". The caller owns the new
	// object.
	return new SettingsFile(name.c_str(), sFolder.c_str() + 1,
		(directory_which)-1);
}


// Names in no particular order, as a user's labels come, each with its
// label.
const std::vector<std::pair<std::string, std::string>>&
Labels(int count)
{
	// Kept for the whole run, so each count is generated once. A std::map does not move its
	// elements on insertion, so references returned earlier stay valid when another count is
	// added.
	static std::map<int, std::vector<std::pair<std::string, std::string>>> made;
	auto& labels = made[count];
	if (labels.empty()) {
		// The fixed seed gives the same names in every run.
		std::mt19937 random(42);
		for (int i = 0; i < count; i++) {
			char name[32];
			// The index keeps names distinct even when the random part repeats. The count checks
			// in the benchmarks rely on that, as a JSON object built by key would merge equal
			// names.
			snprintf(name, sizeof(name), "attr:%08x:%d", (unsigned)random(), i);
			labels.emplace_back(name, std::string("Label of ") + name);
		}
	}
	return labels;
}


std::string
PathOf(const char* kind, int count)
{
	return sFolder + "/" + kind + "-" + std::to_string(count);
}


// --- the same file steps for both JSON peers

bool
ReadLocked(const std::string& path, std::string* text)
{
	int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
	if (fd < 0)
		return false;
	struct stat st;
	// The size is taken only once the lock is held, so another holder of it cannot change the file
	// in between.
	bool done = flock(fd, LOCK_EX) == 0 && fstat(fd, &st) == 0;
	if (done) {
		text->resize(st.st_size);
		// A read that returns fewer bytes than the file's size counts as a failure.
		done = read(fd, text->data(), st.st_size) == st.st_size;
	}
	close(fd);
	return done;
}


bool
WriteLocked(const std::string& path, const char* bytes, size_t size)
{
	// Opened without truncating: the old contents stay in place until the rename. O_CREAT gives
	// the first save a file to lock and to take the mode from.
	int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
	if (fd < 0)
		return false;
	struct stat st;
	bool done = flock(fd, LOCK_EX) == 0 && fstat(fd, &st) == 0;

	std::string temporary = path + ".tmp";
	int out = done
		? open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600)
		: -1;
	// The order matters: st is filled in whenever out is valid, and the data is flushed before the
	// rename, so the final name does not come to stand for unflushed bytes.
	done = out >= 0 && fchmod(out, st.st_mode & 07777) == 0
		&& write(out, bytes, size) == (ssize_t)size && fsync(out) == 0;
	if (out >= 0)
		close(out);
	done = done && rename(temporary.c_str(), path.c_str()) == 0;

	// The rename is a change to the folder, so it is the folder that must be flushed to make it
	// last.
	int folder = open(sFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
	done = done && folder >= 0 && fsync(folder) == 0;
	if (folder >= 0)
		close(folder);
	// Closing the descriptor releases the lock, which has been held through the rename and the
	// flush.
	close(fd);
	return done;
}


// --- the floors, and the work a fresh process measures of itself

std::string
BytesPathOf(int count)
{
	return PathOf("bytes", count);
}


// A read as cheap as a Load can be: open, lock, size, one read into new
// memory.
double
ReadIntoNewBuffer(const std::string& path, std::unique_ptr<char[]>* buffer,
	size_t* size)
{
	double start = rounds::Now();
	int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
	if (fd < 0)
		return -1;
	struct stat st;
	bool done = flock(fd, LOCK_EX) == 0 && fstat(fd, &st) == 0;
	if (done) {
		buffer->reset(new char[st.st_size]);
		done = read(fd, buffer->get(), st.st_size) == st.st_size;
		*size = st.st_size;
	}
	close(fd);
	double end = rounds::Now();
	return done ? end - start : -1;
}


// Writing bytes safely and nothing more: a temporary file, flushed,
// renamed over the old one, and the folder flushed.
double
WriteFloor(const std::string& path, const char* bytes, size_t size)
{
	double start = rounds::Now();
	std::string temporary = path + ".tmp";
	int out = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC,
		0644);
	bool done = out >= 0 && write(out, bytes, size) == (ssize_t)size
		&& fsync(out) == 0;
	if (out >= 0)
		close(out);
	done = done && rename(temporary.c_str(), path.c_str()) == 0;
	int folder = open(sFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
	done = done && folder >= 0 && fsync(folder) == 0;
	if (folder >= 0)
		close(folder);
	double end = rounds::Now();
	return done ? end - start : -1;
}


double
TimeLoad(int count)
{
	double start = rounds::Now();
	std::unique_ptr<SettingsFile> document(NewDocument(count));
	status_t status = document->Load();
	double end = rounds::Now();
	if (status != B_OK || document->CountNames(B_STRING_TYPE) != count)
		return -1;
	return end - start;
}


double
TimeUnflatten(const char* bytes, size_t size, int count)
{
	double start = rounds::Now();
	BMessage message;
	status_t status = message.Unflatten(bytes, size);
	double end = rounds::Now();
	if (status != B_OK || message.CountNames(B_STRING_TYPE) != count)
		return -1;
	return end - start;
}


// What the fresh process was started to do, timed by itself; the
// nanoseconds go to the standard output. False for no such work.
bool
RunFreshWork(int argc, char** argv, int* exitStatus)
{
	if (argc != 5 || strcmp(argv[1], "--fresh") != 0)
		return false;
	sFolder = argv[3];
	int count = atoi(argv[4]);
	std::string work = argv[2];
	double nanoseconds = -1;
	if (work == "load")
		nanoseconds = TimeLoad(count);
	else if (work == "read") {
		std::unique_ptr<char[]> buffer;
		size_t size;
		nanoseconds
			= ReadIntoNewBuffer(PathOf("labels", count), &buffer, &size);
	} else {
		// The bytes are read before the clock starts.
		std::unique_ptr<char[]> bytes;
		size_t size = 0;
		if (ReadIntoNewBuffer(BytesPathOf(count), &bytes, &size) >= 0) {
			if (work == "unflatten")
				nanoseconds = TimeUnflatten(bytes.get(), size, count);
			else if (work == "memcpy") {
				double start = rounds::Now();
				std::unique_ptr<char[]> copy(new char[size]);
				memcpy(copy.get(), bytes.get(), size);
				benchmark::DoNotOptimize(copy.get());
				nanoseconds = rounds::Now() - start;
			}
		}
	}
	if (nanoseconds < 0) {
		*exitStatus = 1;
		return true;
	}
	printf("%.0f\n", nanoseconds);
	*exitStatus = 0;
	return true;
}


double
Fresh(const char* work, int count)
{
	return rounds::RunFresh({"--fresh", work, sFolder, std::to_string(count)});
}


void
PrintPair(const rounds::Runner& runner, const char* title,
	const std::string& ours, const std::string& floor, int count)
{
	double median, low, high;
	runner.Ratio(ours, floor, &median, &low, &high);
	printf("  %-34s %6d labels: %8.2f ms against %8.2f ms = %5.2f x "
		   "(rounds %.2f-%.2f)\n",
		title, count, runner.MedianOf(ours) / 1e6, runner.MedianOf(floor) / 1e6,
		median, low, high);
}


// The side-by-side figures, each against its floor.
bool
RunFloors(int roundCount)
{
	struct Sized {
		std::unique_ptr<SettingsFile> document;
		std::string bytes;
		std::string copy;
	};
	std::map<int, Sized> sized;
	for (int count : kSizes) {
		Sized& entry = sized[count];
		entry.document.reset(NewDocument(count));
		if (entry.document->Load() != B_OK)
			return false;
		entry.bytes.resize(entry.document->FlattenedSize());
		entry.document->Flatten(entry.bytes.data(), entry.bytes.size());
		entry.copy.assign(entry.bytes.size(), '\0');
		std::string path = BytesPathOf(count);
		if (WriteFloor(path, entry.bytes.data(), entry.bytes.size()) < 0)
			return false;
	}

	rounds::Runner runner;
	for (int count : kSizes) {
		std::string size = "/" + std::to_string(count);
		Sized* entry = &sized[count];
		runner.Add("fresh load" + size, [=] { return Fresh("load", count); });
		runner.Add("fresh read" + size, [=] { return Fresh("read", count); });
		runner.Add("loop load" + size, [=] { return TimeLoad(count); });
		runner.Add("loop read" + size, [=] {
			std::unique_ptr<char[]> buffer;
			size_t bytes;
			return ReadIntoNewBuffer(PathOf("labels", count), &buffer, &bytes);
		});
		runner.Add("save" + size, [=] {
			double start = rounds::Now();
			status_t status = entry->document->Save();
			return status == B_OK ? rounds::Now() - start : -1;
		});
		runner.Add("save floor" + size, [=] {
			return WriteFloor(PathOf("floor", count), entry->bytes.data(),
				entry->bytes.size());
		});
		runner.Add("cold unflatten" + size,
			[=] { return Fresh("unflatten", count); });
		runner.Add("cold memcpy" + size,
			[=] { return Fresh("memcpy", count); });
		runner.Add("warm unflatten" + size, [=] {
			return TimeUnflatten(entry->bytes.data(), entry->bytes.size(),
				count);
		});
		runner.Add("warm memcpy" + size, [=] {
			double start = rounds::Now();
			memcpy(entry->copy.data(), entry->bytes.data(),
				entry->bytes.size());
			benchmark::ClobberMemory();
			return rounds::Now() - start;
		});
	}
	if (!runner.Run(roundCount))
		return false;

	printf("\nSide by side with the floors:\n");
	for (int count : kSizes) {
		std::string size = "/" + std::to_string(count);
		PrintPair(runner, "Load, fresh process vs read:", "fresh load" + size,
			"fresh read" + size, count);
		PrintPair(runner, "Load, warm loop vs read:", "loop load" + size,
			"loop read" + size, count);
		PrintPair(runner, "Save vs temp+fsync+rename+fsync:", "save" + size,
			"save floor" + size, count);
		PrintPair(runner,
			"Unflatten cold vs memcpy cold:", "cold unflatten" + size,
			"cold memcpy" + size, count);
		PrintPair(runner,
			"Unflatten warm vs memcpy warm:", "warm unflatten" + size,
			"warm memcpy" + size, count);
	}
	runner.PrintLoad();
	return true;
}


// --- this system's settings document

void
WriteDocument(int count)
{
	std::unique_ptr<SettingsFile> document(NewDocument(count));
	for (const auto& [label, text] : Labels(count))
		document->AddString(label.c_str(), text.c_str());
	if (document->Save() != B_OK)
		fprintf(stderr, "%s could not be written\n", document->Path());
}


void
BM_SettingsLoadSave(benchmark::State& state)
{
	int count = state.range(0);
	for (auto _ : state) {
		std::unique_ptr<SettingsFile> document(NewDocument(count));
		// Save() runs only after a successful Load(), so a failed load does not overwrite the
		// file.
		if (document->Load() != B_OK || document->Save() != B_OK) {
			state.SkipWithError("the document did not load or save");
			break;
		}
		if (document->CountNames(B_STRING_TYPE) != count) {
			state.SkipWithError("the document lost labels");
			break;
		}
	}
}


// --- RapidJSON: an object of label names to labels

void
WriteRapidJson(int count)
{
	rapidjson::StringBuffer text;
	rapidjson::Writer<rapidjson::StringBuffer> writer(text);
	writer.StartObject();
	for (const auto& [label, value] : Labels(count)) {
		writer.Key(label.data(), label.size());
		writer.String(value.data(), value.size());
	}
	writer.EndObject();
	WriteLocked(PathOf("rapidjson", count), text.GetString(), text.GetSize());
}


void
BM_RapidJsonLoadSave(benchmark::State& state)
{
	int count = state.range(0);
	std::string path = PathOf("rapidjson", count);
	for (auto _ : state) {
		std::string text;
		rapidjson::Document document;
		// The order of the tests matters: the members are counted only once the parse has
		// succeeded.
		if (!ReadLocked(path, &text)
			|| document.Parse(text.data(), text.size()).HasParseError()
			|| (int)document.MemberCount() != count) {
			state.SkipWithError("the JSON did not load");
			break;
		}

		rapidjson::StringBuffer out;
		rapidjson::Writer<rapidjson::StringBuffer> writer(out);
		document.Accept(writer);
		if (!WriteLocked(path, out.GetString(), out.GetSize())) {
			state.SkipWithError("the JSON did not save");
			break;
		}
	}
}


// --- nlohmann::json, the same way

void
WriteNlohmannJson(int count)
{
	// Starting from an object rather than null makes a document without labels dump as {}.
	nlohmann::json document = nlohmann::json::object();
	// This type keeps its keys sorted, so the file is in name order, while the RapidJSON file
	// keeps the order of Labels().
	for (const auto& [label, value] : Labels(count))
		document[label] = value;
	std::string text = document.dump();
	WriteLocked(PathOf("nlohmann", count), text.data(), text.size());
}


void
BM_NlohmannLoadSave(benchmark::State& state)
{
	int count = state.range(0);
	std::string path = PathOf("nlohmann", count);
	for (auto _ : state) {
		std::string text;
		if (!ReadLocked(path, &text)) {
			state.SkipWithError("the JSON did not load");
			break;
		}
		nlohmann::json document = nlohmann::json::parse(text);
		if ((int)document.size() != count) {
			state.SkipWithError("the JSON lost labels");
			break;
		}

		std::string out = document.dump();
		if (!WriteLocked(path, out.data(), out.size())) {
			state.SkipWithError("the JSON did not save");
			break;
		}
	}
}


// The three Load+Save runs of one size follow each other, so that the
// disk's state and the machine's load are alike for all three.
void
Register()
{
	for (int count : kSizes) {
		benchmark::RegisterBenchmark("BM_SettingsLoadSave", BM_SettingsLoadSave)
			->Arg(count)
			->Unit(benchmark::kMillisecond)
			->UseRealTime();
		benchmark::RegisterBenchmark("BM_RapidJsonLoadSave",
			BM_RapidJsonLoadSave)
			->Arg(count)
			->Unit(benchmark::kMillisecond)
			->UseRealTime();
		benchmark::RegisterBenchmark("BM_NlohmannLoadSave", BM_NlohmannLoadSave)
			->Arg(count)
			->Unit(benchmark::kMillisecond)
			->UseRealTime();
	}
}


void
PrintSummary(const MedianReporter& reporter)
{
	printf("\nLoad+Save through the file, per label and as a ratio:\n");
	for (int count : kSizes) {
		std::string size = "/" + std::to_string(count);
		double ours
			= reporter.Nanoseconds("BM_SettingsLoadSave" + size + "/real_time");
		double rapid = reporter.Nanoseconds(
			"BM_RapidJsonLoadSave" + size + "/real_time");
		double nlohmann
			= reporter.Nanoseconds("BM_NlohmannLoadSave" + size + "/real_time");
		if (rapid > 0 && nlohmann > 0) {
			printf("  %6d labels: %7.2f ms (%.0f ns a label) = %5.2f x "
				   "RapidJSON, %5.2f x nlohmann::json\n",
				count, ours / 1e6, ours / count, ours / rapid, ours / nlohmann);
		}
	}
	printf("(%s of %d repetitions)\n", reporter.Figure(),
		reporter.Repetitions());
}


} // namespace


int
main(int argc, char** argv)
{
	int exitStatus;
	if (RunFreshWork(argc, argv, &exitStatus))
		return exitStatus;

	// --rounds N sets the rounds of the side-by-side figures.
	int roundCount = 15;
	for (int i = 1; i + 1 < argc; i++) {
		if (strcmp(argv[i], "--rounds") == 0) {
			roundCount = atoi(argv[i + 1]);
			for (int j = i; j + 2 <= argc; j++)
				argv[j] = argv[j + 2];
			argc -= 2;
			break;
		}
	}

	benchmark::Initialize(&argc, argv);
	if (benchmark::ReportUnrecognizedArguments(argc, argv))
		return 1;

	const char* temporary = getenv("TMPDIR");
	std::string pattern = std::string(temporary != NULL ? temporary : "/tmp")
		+ "/settings-bench-XXXXXX";
	if (mkdtemp(pattern.data()) == NULL) {
		perror("mkdtemp");
		return 1;
	}
	sFolder = pattern;

	// The files are written before any timing starts.
	for (int count : kSizes) {
		WriteDocument(count);
		WriteRapidJson(count);
		WriteNlohmannJson(count);
	}

	Register();
	MedianReporter reporter;
	benchmark::RunSpecifiedBenchmarks(&reporter);
	PrintSummary(reporter);
	benchmark::Shutdown();
	bool floorsRan = RunFloors(roundCount);

	// The files stay for a profiler when asked:
	//	SettingsBench --fresh load FOLDER COUNT
	// then repeats one fresh Load under it.
	std::error_code ignored;
	if (getenv("SETTINGS_BENCH_KEEP") != NULL)
		printf("the files are kept in %s\n", sFolder.c_str());
	else
		std::filesystem::remove_all(sFolder, ignored);
	return floorsRan ? 0 : 1;
}
