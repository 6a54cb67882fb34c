// SPDX-License-Identifier: MIT
// Loading and saving a labels document through its file, against two JSON
// libraries doing the same job the same way: read the file under its lock,
// and save by writing a temporary file beside it under the lock, flushing
// it, renaming it over the old one and flushing the folder. Also reading
// the document's bytes alone against copying them. Sizes of 10k, 100k and
// 300k labels; the ratios are printed at the end of the run.

#include <Message.h>

#include <benchmark/benchmark.h>

#include "MedianReporter.h"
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


void
BM_Unflatten(benchmark::State& state)
{
	int count = state.range(0);
	BMessage document;
	for (const auto& [label, text] : Labels(count))
		document.AddString(label.c_str(), text.c_str());
	// Flattening is done once, ahead of the loop, and stays out of the measured time.
	std::string bytes(document.FlattenedSize(), '\0');
	document.Flatten(bytes.data(), bytes.size());

	for (auto _ : state) {
		BMessage message;
		status_t status = message.Unflatten(bytes.data(), bytes.size());
		benchmark::DoNotOptimize(status);
	}
	state.SetBytesProcessed(state.iterations() * bytes.size());
}


void
BM_Memcpy(benchmark::State& state)
{
	int count = state.range(0);
	BMessage document;
	for (const auto& [label, text] : Labels(count))
		document.AddString(label.c_str(), text.c_str());
	std::string bytes(document.FlattenedSize(), '\0');
	document.Flatten(bytes.data(), bytes.size());
	// Allocated and filled before the loop, so the timed copies write to memory already in use.
	std::string copy(bytes.size(), '\0');

	for (auto _ : state) {
		memcpy(copy.data(), bytes.data(), bytes.size());
		benchmark::ClobberMemory();
	}
	state.SetBytesProcessed(state.iterations() * bytes.size());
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
		// Real time includes waiting for the disk, which CPU time would leave out. It also adds
		// "/real_time" to the run's name, which PrintSummary() has to append.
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
	for (int count : kSizes) {
		// These work in memory only and keep the default CPU timing, so their names end with the
		// size, as in "BM_Unflatten/10000".
		benchmark::RegisterBenchmark("BM_Unflatten", BM_Unflatten)
			->Arg(count)
			->Unit(benchmark::kMillisecond);
		benchmark::RegisterBenchmark("BM_Memcpy", BM_Memcpy)
			->Arg(count)
			->Unit(benchmark::kMillisecond);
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
		// Both peers need a figure, or a ratio would divide by zero; otherwise the size is left
		// out.
		if (rapid > 0 && nlohmann > 0) {
			// Times are in nanoseconds: 25,000,000 for 100,000 labels prints as 25.00 ms and 250
			// ns a label. Against 50,000,000 for a peer the ratio is 0.50, so below 1 means faster
			// than the peer.
			printf("  %6d labels: %7.2f ms (%.0f ns a label) = %5.2f x "
				   "RapidJSON, %5.2f x nlohmann::json\n",
				count, ours / 1e6, ours / count, ours / rapid, ours / nlohmann);
		}
	}
	printf("Unflatten alone:\n");
	for (int count : kSizes) {
		std::string size = "/" + std::to_string(count);
		double unflatten = reporter.Nanoseconds("BM_Unflatten" + size);
		double copy = reporter.Nanoseconds("BM_Memcpy" + size);
		if (copy > 0) {
			printf("  %6d labels: %7.2f ms (%.0f ns a label) = %5.1f x "
				   "memcpy\n",
				count, unflatten / 1e6, unflatten / count, unflatten / copy);
		}
	}
	printf("(%s of %d repetitions)\n", reporter.Figure(),
		reporter.Repetitions());
}


} // namespace


int
main(int argc, char** argv)
{
	// Takes the library's own flags out of argv, so whatever remains is unknown and ends the
	// program before a folder is made.
	benchmark::Initialize(&argc, argv);
	if (benchmark::ReportUnrecognizedArguments(argc, argv))
		return 1;

	const char* temporary = getenv("TMPDIR");
	std::string pattern = std::string(temporary != NULL ? temporary : "/tmp")
		+ "/settings-bench-XXXXXX";
	// mkdtemp() replaces the X's inside pattern itself, so the folder's name can be copied only
	// afterwards.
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

	std::error_code ignored;
	// With the error code passed in, a failed removal neither throws nor changes the exit status.
	std::filesystem::remove_all(sFolder, ignored);
	return 0;
}
