// SPDX-License-Identifier: MIT
// Loading huge settings documents through SettingsFile, in two shapes:
// one label of the whole size, and as many short labels as fill it. Each
// load is measured against reading the same file's bytes into memory with
// BFile, and reports its time per MB and its peak memory as a multiple of
// the file's size. The summary at the end shows how both grow with the
// file: a load that is linear keeps its time per MB at every size.
//
// The documents are written once, under a temporary folder that stands in
// for the user's settings folder.

#include <File.h>
#include <Message.h>

#include <benchmark/benchmark.h>

#include "RecordingReporter.h"
#include "SettingsFile.h"

#include <malloc.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>


namespace {


const char* kBase = "kelvaro/Tarnix";
const int64 kMegabyte = 1024 * 1024;
const int kSizes[] = {10, 30, 100};


enum Shape {
	kOneLabel,
	kManyLabels
};


const char*
ShapeName(Shape shape)
{
	return shape == kOneLabel ? "one" : "many";
}


std::string
DocumentName(Shape shape, int megabytes)
{
	return std::string("huge-") + ShapeName(shape) + "-"
		+ std::to_string(megabytes);
}


// Fills a document of about the given size and saves it as the real
// program does; returns the file's size.
off_t
WriteDocument(Shape shape, int megabytes)
{
	SettingsFile document(DocumentName(shape, megabytes).c_str(), kBase);
	int64 target = megabytes * kMegabyte;
	if (shape == kOneLabel)
		document.AddString("label", std::string(target, 'x').c_str());
	else {
		// A short name and label take 43 bytes in the file.
		for (int64 i = 0; i * 43 < target; i++) {
			char name[32];
			char label[32];
			snprintf(name, sizeof(name), "attr:%07lld", (long long)i);
			snprintf(label, sizeof(label), "Label %lld", (long long)i);
			document.AddString(name, label);
		}
	}
	if (document.Save() != B_OK)
		return -1;

	off_t size = -1;
	BFile file(document.Path(), B_READ_ONLY);
	file.GetSize(&size);
	return size;
}


off_t
DocumentSize(Shape shape, int megabytes)
{
	static std::map<std::string, off_t> sizes;
	std::string name = DocumentName(shape, megabytes);
	auto found = sizes.find(name);
	if (found == sizes.end())
		found = sizes.emplace(name, WriteDocument(shape, megabytes)).first;
	return found->second;
}


int64
StatusValue(const char* key)
{
	FILE* status = fopen("/proc/self/status", "r");
	if (status == NULL)
		return 0;
	char line[256];
	int64 value = 0;
	size_t length = strlen(key);
	while (fgets(line, sizeof(line), status) != NULL) {
		if (strncmp(line, key, length) == 0) {
			value = atoll(line + length) * 1024;
			break;
		}
	}
	fclose(status);
	return value;
}


// Peak memory of one step: the high-water mark of the resident set is
// reset before it, and what was resident already is taken off.
class PeakMemory {
public:
	void Start()
	{
		malloc_trim(0);
		FILE* clear = fopen("/proc/self/clear_refs", "w");
		if (clear != NULL) {
			fputs("5", clear);
			fclose(clear);
		}
		fBefore = StatusValue("VmRSS:");
	}

	int64 Stop()
	{
		int64 grown = StatusValue("VmHWM:") - fBefore;
		if (grown > fPeak)
			fPeak = grown;
		return fPeak;
	}

	// clang-format off
private:
	int64	fBefore = 0;
	int64	fPeak = 0;
};
// clang-format on


void
Report(benchmark::State& state, off_t fileSize, int64 peak)
{
	double megabytes = (double)fileSize / kMegabyte;
	state.SetBytesProcessed(state.iterations() * fileSize);
	state.counters["file_MB"] = megabytes;
	state.counters["peak_x_file"] = (double)peak / fileSize;
}


// The baseline: the file's bytes read into one buffer.
void
BM_ReadFile(benchmark::State& state, Shape shape)
{
	int megabytes = state.range(0);
	off_t size = DocumentSize(shape, megabytes);
	if (size < 0) {
		state.SkipWithError("could not write the document");
		return;
	}
	SettingsFile document(DocumentName(shape, megabytes).c_str(), kBase);

	PeakMemory peak;
	for (auto _ : state) {
		peak.Start();
		BFile file(document.Path(), B_READ_ONLY);
		std::string bytes(size, '\0');
		if (file.ReadExactly(bytes.data(), size) != B_OK)
			state.SkipWithError("could not read the document");
		benchmark::DoNotOptimize(bytes.data());
		peak.Stop();
	}
	Report(state, size, peak.Stop());
}


void
BM_LoadDocument(benchmark::State& state, Shape shape)
{
	int megabytes = state.range(0);
	off_t size = DocumentSize(shape, megabytes);
	if (size < 0) {
		state.SkipWithError("could not write the document");
		return;
	}

	PeakMemory peak;
	for (auto _ : state) {
		peak.Start();
		{
			SettingsFile document(DocumentName(shape, megabytes).c_str(),
				kBase);
			if (document.Load() != B_OK || document.IsEmpty())
				state.SkipWithError("could not load the document");
			benchmark::DoNotOptimize(document.CountNames(B_ANY_TYPE));
			peak.Stop();
		}
	}
	Report(state, size, peak.Stop());
}


void
AddSizes(benchmark::internal::Benchmark* benchmark)
{
	for (int megabytes : kSizes)
		benchmark->Arg(megabytes);
	benchmark->Unit(benchmark::kMillisecond)->UseRealTime();
}


BENCHMARK_CAPTURE(BM_ReadFile, one, kOneLabel)->Apply(AddSizes);
BENCHMARK_CAPTURE(BM_LoadDocument, one, kOneLabel)->Apply(AddSizes);
BENCHMARK_CAPTURE(BM_ReadFile, many, kManyLabels)->Apply(AddSizes);
BENCHMARK_CAPTURE(BM_LoadDocument, many, kManyLabels)->Apply(AddSizes);


// Keeps each load's peak memory beside the times the reporter keeps.
class HugeReporter : public RecordingReporter {
public:
	void ReportRuns(const std::vector<Run>& reports) override
	{
		for (const Run& run : reports) {
			auto found = run.counters.find("peak_x_file");
			if (found != run.counters.end())
				fPeaks[run.benchmark_name()] = found->second;
			found = run.counters.find("file_MB");
			if (found != run.counters.end())
				fMegabytes[run.benchmark_name()] = found->second;
		}
		RecordingReporter::ReportRuns(reports);
	}

	double Peak(const std::string& name) const
	{
		auto found = fPeaks.find(name);
		return found == fPeaks.end() ? 0 : found->second;
	}

	double Megabytes(const std::string& name) const
	{
		auto found = fMegabytes.find(name);
		return found == fMegabytes.end() ? 0 : found->second;
	}

private:
	std::map<std::string, double> fPeaks;
	std::map<std::string, double> fMegabytes;
};


void
PrintSummary(const HugeReporter& reporter)
{
	printf("\nshape  file MB  load ms/MB  x read  peak x file\n");
	for (const char* shape : {"one", "many"}) {
		for (int megabytes : kSizes) {
			std::string suffix = std::string(shape) + "/"
				+ std::to_string(megabytes) + "/real_time";
			std::string load = "BM_LoadDocument/" + suffix;
			double loadTime = reporter.Nanoseconds(load);
			double readTime = reporter.Nanoseconds("BM_ReadFile/" + suffix);
			double fileMegabytes = reporter.Megabytes(load);
			if (loadTime <= 0 || fileMegabytes <= 0)
				continue;
			printf("%-5s  %7.1f  %10.2f  %6.1f  %11.2f\n", shape, fileMegabytes,
				loadTime / 1e6 / fileMegabytes,
				readTime > 0 ? loadTime / readTime : 0, reporter.Peak(load));
		}
	}
}


// The documents go to a folder of their own, never the user's settings.
std::string
UseTemporaryHome()
{
	const char* tmp = getenv("TMPDIR");
	std::string pattern
		= std::string(tmp != NULL ? tmp : "/tmp") + "/tarnix-huge-XXXXXX";
	if (mkdtemp(pattern.data()) == NULL)
		return "";
	setenv("HOME", pattern.c_str(), 1);
	setenv("XDG_CONFIG_HOME", (pattern + "/config").c_str(), 1);
	setenv("XDG_DATA_HOME", (pattern + "/data").c_str(), 1);
	return pattern;
}


} // namespace


int
main(int argc, char** argv)
{
	benchmark::Initialize(&argc, argv);
	if (benchmark::ReportUnrecognizedArguments(argc, argv))
		return 1;

	std::string home = UseTemporaryHome();
	if (home.empty()) {
		fprintf(stderr, "no temporary folder for the documents\n");
		return 1;
	}

	HugeReporter reporter;
	benchmark::RunSpecifiedBenchmarks(&reporter);
	PrintSummary(reporter);
	benchmark::Shutdown();

	std::error_code error;
	std::filesystem::remove_all(home, error);
	return 0;
}
