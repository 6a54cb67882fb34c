// SPDX-License-Identifier: MIT
#include <SettingsFile.h>

#include <OS.h>

#include <TestEnvironment.h>

#include "SettingsTesting.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <random>
#include <stdio.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace SettingsTesting;


namespace {

// clang-format off
class SettingsFileProcessTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		ResetFolder();
	}

	static void SaveStamp(int32 writer, int32 round)
	{
		SettingsFile document("labels", kBase);
		Stamp(&document, writer, round);
		ASSERT_EQ(document.Save(), B_OK);
	}

	// Who wrote the document in which round, read as a reader outside
	// would: the file's bytes alone. False when they are not one whole
	// document.
	static bool FileStamp(int32* writer, int32* round)
	{
		std::string bytes = TestEnvironment::ReadFile(LabelsPath());
		BMessage document;
		return document.Unflatten(bytes.data(), bytes.size()) == B_OK
			&& ReadStamp(document, writer, round);
	}

	static bool LoadedStamp(int32* writer, int32* round)
	{
		SettingsFile document("labels", kBase);
		return document.Load() == B_OK && ReadStamp(document, writer, round);
	}
};
// clang-format on


// clang-format off
enum {
	kSaved, kSaveBusy, kSaveFailed, kLastSaved
};
// clang-format on

// clang-format off
enum {
	kLoaded, kLoadBusy, kLoadFailed, kTorn, kWentBack
};
// clang-format on


std::vector<int64>
SaveRounds(int32 writer, int32 rounds)
{
	std::vector<int64> results(4, 0);
	SettingsFile document("labels", kBase);
	for (int32 round = 1; round <= rounds; round++) {
		Stamp(&document, writer, round);
		status_t status = document.Save();
		// The other saver replaced the file since this one wrote it; a
		// person would be asked, and these save over it.
		if (status == kSettingsChangedElsewhere) {
			document.AllowReplacingChanges();
			status = document.Save();
		}
		if (status == B_OK) {
			results[kSaved]++;
			results[kLastSaved] = round;
		} else
			results[status == B_BUSY ? kSaveBusy : kSaveFailed]++;
	}
	return results;
}


// Loads until told to stop; a writer's rounds must never go back, since
// each writer saves its rounds in order.
std::vector<int64>
LoadUntilStopped(int stop, int32 writers)
{
	std::vector<int64> results(5, 0);
	std::vector<int32> lastRound(writers + 1, 0);
	SettingsFile document("labels", kBase);
	char byte;
	for (int32 i = 0; i < 100000 && read(stop, &byte, 1) != 1; i++) {
		status_t status = document.Load();
		int32 writer;
		int32 round;
		if (status == B_BUSY)
			results[kLoadBusy]++;
		else if (status != B_OK)
			results[kLoadFailed]++;
		else if (!ReadStamp(document, &writer, &round) || writer < 0
			|| writer > writers) {
			results[kTorn]++;
		} else {
			results[kLoaded]++;
			if (round < lastRound[writer])
				results[kWentBack]++;
			lastRound[writer] = round;
		}
	}
	return results;
}


// Two processes save in a loop while a third loads: no load sees a torn
// or older document, nothing saved is lost, and waiting for the lock
// makes failed loads rare.
TEST_F(SettingsFileProcessTest, TwoSaversAndAReaderLoseNothing)
{
	const int32 kRounds = 300;
	SaveStamp(0, 0);

	int stop[2];
	ASSERT_EQ(pipe(stop), 0);
	ASSERT_EQ(fcntl(stop[0], F_SETFL, O_NONBLOCK), 0);
	ChildProcess reader;
	ChildProcess savers[2];
	ASSERT_TRUE(reader.Start([&stop] { return LoadUntilStopped(stop[0], 2); }));
	for (int32 i = 0; i < 2; i++)
		ASSERT_TRUE(
			savers[i].Start([i] { return SaveRounds(i + 1, kRounds); }));

	int64 saved = 0;
	int64 saveBusy = 0;
	std::vector<int64> lastSaved;
	for (ChildProcess& saver : savers) {
		ASSERT_TRUE(saver.Wait(120));
		const std::vector<int64>& results = saver.Results();
		EXPECT_EQ(results[kSaveFailed], 0);
		saved += results[kSaved];
		saveBusy += results[kSaveBusy];
		lastSaved.push_back(results[kLastSaved]);
	}
	ASSERT_EQ(write(stop[1], "x", 1), 1);
	ASSERT_TRUE(reader.Wait(60));
	close(stop[0]);
	close(stop[1]);

	const std::vector<int64>& loads = reader.Results();
	int64 attempts
		= loads[kLoaded] + loads[kLoadBusy] + loads[kLoadFailed] + loads[kTorn];
	printf("%lld loads: %lld whole, %lld busy, %lld failed, %lld torn, "
		   "%lld older than one read before; %lld saves, %lld busy\n",
		(long long)attempts, (long long)loads[kLoaded],
		(long long)loads[kLoadBusy], (long long)loads[kLoadFailed],
		(long long)loads[kTorn], (long long)loads[kWentBack], (long long)saved,
		(long long)saveBusy);

	EXPECT_EQ(loads[kTorn], 0);
	EXPECT_EQ(loads[kWentBack], 0);
	EXPECT_EQ(loads[kLoadFailed], 0);
	EXPECT_GE(attempts, 50) << "the reader hardly overlapped the savers";
	EXPECT_LT(loads[kLoadBusy] * 100, attempts) << "1 % or more loads failed";

	// The last document saved is the one that stays.
	int32 writer;
	int32 round;
	ASSERT_TRUE(FileStamp(&writer, &round));
	ASSERT_TRUE(writer == 1 || writer == 2) << writer;
	EXPECT_EQ(round, lastSaved[writer - 1]);
}


// Saves in a loop and reports each round before it starts and once it is
// saved, until killed.
void
SaveUntilKilled(int progress, int32 firstRound)
{
	SettingsFile document("labels", kBase);
	for (int32 round = firstRound;; round++) {
		Stamp(&document, 1, round);
		if (write(progress, &round, sizeof(round)) != sizeof(round))
			return;
		if (document.Save() != B_OK)
			return;
		int32 saved = -round;
		if (write(progress, &saved, sizeof(saved)) != sizeof(saved))
			return;
	}
}


// A saver killed at any moment leaves the document it was writing or the
// one before, and at most one temporary file, which does not pile up and
// is gone after the next Save. A file with two names is rewritten in
// place; its document is read through Load, which knows what such a
// rewrite leaves behind.
TEST_F(SettingsFileProcessTest, KilledSaverLeavesTheOldOrTheNewDocument)
{
	const int kKills = 40;
	const unsigned kSeed = 20240611;
	std::mt19937 random(kSeed);
	std::uniform_int_distribution<int> delay(0, 6000);

	for (bool linked : {false, true}) {
		SCOPED_TRACE(linked ? "two names" : "one name");
		ResetFolder();
		SaveStamp(0, 0);
		const std::string other
			= TestEnvironment::MakeScratchDir("other") + "/labels";
		if (linked)
			fs::create_hard_link(LabelsPath(), other);
		int32 current = 0;
		int leftovers = 0;

		for (int kill = 0; kill < kKills; kill++) {
			SCOPED_TRACE(
				testing::Message() << "kill " << kill << ", seed " << kSeed);
			int progress[2];
			ASSERT_EQ(pipe(progress), 0);
			const int32 firstRound = (kill + 1) * 100000;
			ChildProcess saver;
			ASSERT_TRUE(saver.Start([&progress, firstRound] {
				close(progress[0]);
				SaveUntilKilled(progress[1], firstRound);
				return std::vector<int64>{};
			}));
			close(progress[1]);
			usleep(delay(random));
			saver.Kill();

			int32 started = current;
			int32 saved = current;
			int32 report;
			while (read(progress[0], &report, sizeof(report)) == sizeof(report))
				(report > 0 ? started : saved) = report > 0 ? report : -report;
			close(progress[0]);

			int32 writer;
			int32 round;
			ASSERT_TRUE(linked ? LoadedStamp(&writer, &round)
							   : FileStamp(&writer, &round));
			EXPECT_TRUE(round == saved || round == started)
				<< round << " is neither " << saved << " nor " << started;
			size_t entries = FolderEntries(Folder()).size();
			EXPECT_LE(entries, 2u);
			if (entries == 2)
				leftovers++;
			current = round;

			// Every other time the next Save is the parent's own.
			if (kill % 2 == 1) {
				current = -kill;
				SaveStamp(0, current);
				EXPECT_EQ(FolderEntries(Folder()),
					std::vector<std::string>{"labels"});
			}
		}
		if (linked) {
			EXPECT_EQ(TestEnvironment::ReadFile(other),
				TestEnvironment::ReadFile(LabelsPath()));
		}
		printf("%s: %d of %d kills left a temporary file\n",
			linked ? "two names" : "one name", leftovers, kKills);
	}
}

} // namespace
