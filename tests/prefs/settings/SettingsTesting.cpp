// SPDX-License-Identifier: MIT
#include "SettingsTesting.h"

#include <DataIO.h>

#include <TestEnvironment.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <signal.h>
#include <stdio.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;


namespace SettingsTesting {

// Relative to the test's settings folder. Folder() appends it to ConfigHome(), and the tests hand
// the same string to SettingsFile, so both reach the same place.
const char* const kBase = "kelvaro/Tarnix";

// Stamp() writes this many values and ReadStamp() demands exactly as many, so a document cut short
// fails on the count.
static const int32 kStampValues = 24;


std::string
Folder()
{
	return TestEnvironment::ConfigHome() + "/" + kBase;
}


std::string
LabelsPath()
{
	return Folder() + "/labels";
}


void
ResetFolder()
{
	fs::remove_all(TestEnvironment::ConfigHome() + "/kelvaro");
}


std::string
Flattened(const BMessage& message)
{
	BMallocIO buffer;
	EXPECT_EQ(message.Flatten(&buffer), B_OK);
	return std::string((const char*)buffer.Buffer(), buffer.BufferLength());
}


std::vector<std::string>
FolderEntries(const std::string& folder)
{
	std::vector<std::string> names;
	std::error_code error;
	// With the error code overload, a folder that cannot be opened gives an empty list instead of
	// an exception.
	for (const auto& entry : fs::directory_iterator(folder, error))
		names.push_back(entry.path().filename().string());
	std::sort(names.begin(), names.end());
	return names;
}


static std::string
StampValue(int32 writer, int32 round, int32 index)
{
	char value[64];
	snprintf(value, sizeof(value), "writer %d, round %d, value %d", (int)writer,
		(int)round, (int)index);
	return value;
}


void
Stamp(BMessage* document, int32 writer, int32 round)
{
	document->MakeEmpty();
	document->AddInt32("writer", writer);
	document->AddInt32("round", round);
	for (int32 i = 0; i < kStampValues; i++)
		document->AddString("value", StampValue(writer, round, i).c_str());
}


bool
ReadStamp(const BMessage& document, int32* writer, int32* round)
{
	if (document.FindInt32("writer", writer) != B_OK
		|| document.FindInt32("round", round) != B_OK) {
		return false;
	}

	type_code type;
	int32 count = 0;
	// Three names are expected: writer, round and value, the 24 strings sharing the last one. The
	// outputs are already set here, so they mean something only when the result is true.
	if (document.CountNames(B_ANY_TYPE) != 3
		|| document.GetInfo("value", &type, &count) != B_OK
		|| count != kStampValues) {
		return false;
	}
	for (int32 i = 0; i < kStampValues; i++) {
		const char* value = nullptr;
		if (document.FindString("value", i, &value) != B_OK
			|| StampValue(*writer, *round, i) != value) {
			return false;
		}
	}
	return true;
}


// #pragma mark - ChildProcess


ChildProcess::~ChildProcess()
{
	Kill();
}


bool
ChildProcess::Start(const Body& body)
{
	int channel[2];
	if (pipe(channel) != 0)
		return false;

	// Pending stdio output would otherwise be copied into the child and could be printed twice.
	fflush(nullptr);
	fPid = fork();
	if (fPid < 0) {
		close(channel[0]);
		close(channel[1]);
		return false;
	}
	if (fPid == 0) {
		close(channel[0]);
		std::vector<int64> results = body();
		int64 count = results.size();
		// The count goes ahead of the numbers so that Wait() knows how much to read. Wait() reads
		// only after the child has ended, so all of it has to fit into the pipe's buffer; a child
		// blocked in write() would run into the timeout.
		bool sent = write(channel[1], &count, sizeof(count)) == sizeof(count)
			&& write(channel[1], results.data(), count * sizeof(int64))
				== (ssize_t)(count * sizeof(int64));
		_exit(sent ? 0 : 1);
	}

	close(channel[1]);
	fPipe = channel[0];
	return true;
}


bool
ChildProcess::Wait(int seconds)
{
	int status = 0;
	bool ended = false;
	// 200 rounds of 5 ms make a second: Wait(30) polls up to 6000 times.
	for (int waited = 0; waited < seconds * 200 && !ended; waited++) {
		ended = _Reap(&status, false);
		if (!ended)
			usleep(5000);
	}
	if (!ended) {
		Kill();
		return false;
	}

	fResults.clear();
	int64 count = 0;
	if (!WIFEXITED(status) || WEXITSTATUS(status) != 0
		|| read(fPipe, &count, sizeof(count)) != sizeof(count)) {
		return false;
	}
	fResults.resize(count);
	ssize_t size = count * sizeof(int64);
	return read(fPipe, fResults.data(), size) == size;
}


void
ChildProcess::Kill()
{
	// Once _Reap() has collected the child, fPid is -1, so no signal goes to a process that has
	// since been given the same id.
	if (fPid > 0) {
		kill(fPid, SIGKILL);
		int status;
		_Reap(&status, true);
	}
	if (fPipe >= 0)
		close(fPipe);
	fPipe = -1;
}


bool
ChildProcess::_Reap(int* status, bool wait)
{
	if (fPid <= 0)
		return true;
	// Zero means that the child still runs. Any other result, an error included, counts as ended
	// and clears fPid.
	pid_t result = waitpid(fPid, status, wait ? 0 : WNOHANG);
	if (result == 0)
		return false;
	fPid = -1;
	return true;
}

} // namespace SettingsTesting
