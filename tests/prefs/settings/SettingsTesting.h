// SPDX-License-Identifier: MIT
#ifndef SETTINGS_TESTING_H
#define SETTINGS_TESTING_H

#include <Message.h>

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

// What the settings document tests share: the folder they work in, the
// documents they write, and other processes to read and write beside them.
namespace SettingsTesting {

extern const char* const kBase;

// The document folder kelvaro/Tarnix in the test's settings folder, and
// the "labels" file in it. ResetFolder() leaves neither behind.
std::string Folder();
std::string LabelsPath();
void ResetFolder();

std::string Flattened(const BMessage& message);

// The names in a folder, sorted.
std::vector<std::string> FolderEntries(const std::string& folder);

// A document that tells who wrote it in which round, with enough values
// that a read mixing two documents shows.
void Stamp(BMessage* document, int32 writer, int32 round);
// Whether the document is one that Stamp() wrote, whole; if so, who
// wrote it in which round.
bool ReadStamp(const BMessage& document, int32* writer, int32* round);

// A function run in a forked process. Its numbers come back through a
// pipe when it returns; the process ends without running the parent's
// exit handlers.
// clang-format off
class ChildProcess {
public:
	typedef std::function<std::vector<int64>()> Body;

							ChildProcess() = default;
							~ChildProcess();

			bool			Start(const Body& body);
			// Waits up to `seconds` for the child to end; a child still
			// running then is killed. True when it ended by itself and
			// handed back its numbers.
			bool			Wait(int seconds);
			void			Kill();

			const std::vector<int64>& Results() const { return fResults; }

private:
			bool			_Reap(int* status, bool wait);

			pid_t			fPid = -1;
			int				fPipe = -1;
			std::vector<int64> fResults;
};
// clang-format on

} // namespace SettingsTesting

#endif // SETTINGS_TESTING_H
