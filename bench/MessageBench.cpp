// SPDX-License-Identifier: MIT
// Flattening a large settings document against copying its bytes and
// against two JSON libraries doing the same job, and stepping through the
// fields of one type; the ratios are printed at the end of the run. Each
// side writes into a destination of its own made for the pass, as a Save
// does: the flattened bytes into a buffer of their size, the JSON text
// into a fresh string.

#include <Message.h>

#include <benchmark/benchmark.h>

#include "MedianReporter.h"
#include <nlohmann/json.hpp>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <stdio.h>
#include <string.h>

#include <map>
#include <memory>
#include <string>


namespace {


const int32 kSettingsFields = 100000;


std::string
FieldName(int32 index)
{
	char name[32];
	snprintf(name, sizeof(name), "setting_%06d", (int)index);
	return name;
}


std::string
FieldValue(int32 index)
{
	return "value number " + std::to_string(index);
}


const BMessage&
SettingsMessage()
{
	static BMessage message = [] {
		BMessage settings('sett');
		for (int32 i = 0; i < kSettingsFields; i++)
			settings.AddString(FieldName(i).c_str(), FieldValue(i).c_str());
		return settings;
	}();
	return message;
}


const std::string&
SettingsBytes()
{
	static std::string bytes = [] {
		std::string flat(SettingsMessage().FlattenedSize(), '\0');
		SettingsMessage().Flatten(flat.data(), flat.size());
		return flat;
	}();
	return bytes;
}


const nlohmann::json&
SettingsJson()
{
	static nlohmann::json json = [] {
		nlohmann::json document = nlohmann::json::object();
		for (int32 i = 0; i < kSettingsFields; i++)
			document[FieldName(i)] = FieldValue(i);
		return document;
	}();
	return json;
}


const std::string&
SettingsJsonText()
{
	static std::string text = SettingsJson().dump();
	return text;
}


const rapidjson::Document&
SettingsRapidJson()
{
	static rapidjson::Document document = [] {
		rapidjson::Document made;
		made.Parse(SettingsJsonText().data(), SettingsJsonText().size());
		return made;
	}();
	return document;
}


// What a settings document's Save does before it writes the file.
void
BM_Flatten(benchmark::State& state)
{
	const BMessage& message = SettingsMessage();
	size_t size = 0;
	for (auto _ : state) {
		size = message.FlattenedSize();
		std::unique_ptr<char[]> buffer(new char[size]);
		status_t status = message.Flatten(buffer.get(), size);
		benchmark::DoNotOptimize(status);
		benchmark::DoNotOptimize(buffer.get());
		benchmark::ClobberMemory();
	}
	state.SetBytesProcessed(state.iterations() * size);
}
BENCHMARK(BM_Flatten)->Unit(benchmark::kMillisecond);


void
BM_Unflatten(benchmark::State& state)
{
	const std::string& bytes = SettingsBytes();
	for (auto _ : state) {
		BMessage message;
		status_t status = message.Unflatten(bytes.data(), bytes.size());
		benchmark::DoNotOptimize(status);
	}
	state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_Unflatten)->Unit(benchmark::kMillisecond);


void
BM_Memcpy(benchmark::State& state)
{
	const std::string& bytes = SettingsBytes();
	std::string copy(bytes.size(), '\0');
	for (auto _ : state) {
		memcpy(copy.data(), bytes.data(), bytes.size());
		benchmark::ClobberMemory();
	}
	state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_Memcpy)->Unit(benchmark::kMillisecond);


void
BM_JsonDump(benchmark::State& state)
{
	const nlohmann::json& json = SettingsJson();
	for (auto _ : state) {
		std::string text = json.dump();
		benchmark::DoNotOptimize(text.data());
	}
}
BENCHMARK(BM_JsonDump)->Unit(benchmark::kMillisecond);


void
BM_JsonParse(benchmark::State& state)
{
	const std::string& text = SettingsJsonText();
	for (auto _ : state) {
		nlohmann::json json = nlohmann::json::parse(text);
		benchmark::DoNotOptimize(json.size());
	}
}
BENCHMARK(BM_JsonParse)->Unit(benchmark::kMillisecond);


void
BM_RapidJsonWrite(benchmark::State& state)
{
	const rapidjson::Document& document = SettingsRapidJson();
	for (auto _ : state) {
		rapidjson::StringBuffer text;
		rapidjson::Writer<rapidjson::StringBuffer> writer(text);
		document.Accept(writer);
		benchmark::DoNotOptimize(text.GetString());
	}
}
BENCHMARK(BM_RapidJsonWrite)->Unit(benchmark::kMillisecond);


void
BM_RapidJsonParse(benchmark::State& state)
{
	const std::string& text = SettingsJsonText();
	for (auto _ : state) {
		rapidjson::Document document;
		document.Parse(text.data(), text.size());
		benchmark::DoNotOptimize(document.MemberCount());
	}
}
BENCHMARK(BM_RapidJsonParse)->Unit(benchmark::kMillisecond);


// Half the fields are strings, half int32, interleaved, so that the walk
// over the strings has to skip the others. Every pass starts after a change
// to the set of fields, so the per-type index is rebuilt inside the pass.
void
BM_GetInfoWalk(benchmark::State& state)
{
	int32 fieldCount = state.range(0);
	BMessage message;
	for (int32 i = 0; i < fieldCount; i++) {
		std::string name = FieldName(i);
		if (i % 2 == 0)
			message.AddString(name.c_str(), "x");
		else
			message.AddInt32(name.c_str(), i);
	}

	int32 found = 0;
	for (auto _ : state) {
		state.PauseTiming();
		message.AddBool("changed", true);
		message.RemoveName("changed");
		state.ResumeTiming();

		const char* name;
		type_code type;
		int32 count;
		found = 0;
		while (message.GetInfo(B_STRING_TYPE, found, &name, &type, &count)
			== B_OK) {
			benchmark::DoNotOptimize(name);
			found++;
		}
	}
	if (found != fieldCount / 2)
		state.SkipWithError("the walk missed fields");
	state.counters["fields"] = fieldCount;
}
// A million fields show that the step from 10k to 100k is the cache, not
// the walk: the time per field stays level beyond it.
BENCHMARK(BM_GetInfoWalk)
	->Arg(10000)
	->Arg(100000)
	->Arg(1000000)
	->Unit(benchmark::kMicrosecond);


void
PrintSummary(const MedianReporter& reporter)
{
	double flatten = reporter.Nanoseconds("BM_Flatten");
	double unflatten = reporter.Nanoseconds("BM_Unflatten");
	double copy = reporter.Nanoseconds("BM_Memcpy");
	double dump = reporter.Nanoseconds("BM_JsonDump");
	double parse = reporter.Nanoseconds("BM_JsonParse");
	double rapidWrite = reporter.Nanoseconds("BM_RapidJsonWrite");
	double rapidParse = reporter.Nanoseconds("BM_RapidJsonParse");

	printf("\n%d string fields, %zu flattened bytes, %zu bytes of JSON\n",
		(int)kSettingsFields, SettingsBytes().size(),
		SettingsJsonText().size());
	if (copy > 0 && dump > 0 && parse > 0 && rapidWrite > 0 && rapidParse > 0) {
		printf("Flatten:   %8.3f ms = %7.1f x memcpy, %5.2f x RapidJSON "
			   "write, %5.2f x nlohmann dump\n",
			flatten / 1e6, flatten / copy, flatten / rapidWrite,
			flatten / dump);
		printf("Unflatten: %8.3f ms = %7.1f x memcpy, %5.2f x RapidJSON "
			   "parse, %5.2f x nlohmann parse\n",
			unflatten / 1e6, unflatten / copy, unflatten / rapidParse,
			unflatten / parse);
	}
	printf("GetInfo by type, ns per field of the message:");
	for (int32 fields : {10000, 100000, 1000000}) {
		std::string name = "BM_GetInfoWalk/" + std::to_string(fields);
		printf("  %d: %.2f", (int)fields,
			reporter.Nanoseconds(name.c_str()) / fields);
	}
	printf("\n(%s of %d repetitions)\n", reporter.Figure(),
		reporter.Repetitions());
}


} // namespace


int
main(int argc, char** argv)
{
	benchmark::Initialize(&argc, argv);
	if (benchmark::ReportUnrecognizedArguments(argc, argv))
		return 1;

	// Build the documents before any timing starts.
	SettingsBytes();
	SettingsJsonText();
	SettingsRapidJson();

	MedianReporter reporter;
	benchmark::RunSpecifiedBenchmarks(&reporter);
	PrintSummary(reporter);
	benchmark::Shutdown();
	return 0;
}
