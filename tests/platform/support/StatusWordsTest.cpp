// SPDX-License-Identifier: MIT
#include <Errors.h>
#include <StatusWords.h>

#include <gtest/gtest.h>

#include <cctype>
#include <string>


namespace {

// clang-format off
struct WordsCase {
	status_t		status;
	status_activity	activity;
	const char*		words;
};
// clang-format on

bool
HasDigit(const std::string& text)
{
	for (char c : text) {
		if (isdigit((unsigned char)c))
			return true;
	}
	return false;
}

} // namespace


// What the programs tell a person about the failures they meet, and the
// words that change with what the failure was doing.
TEST(StatusWordsTest, SaysTheCommonFailuresInWords)
{
	// clang-format off
	const WordsCase cases[] = {
		{ B_IS_A_DIRECTORY,		B_STATUS_ANY,		"a folder is in the way" },
		{ B_IS_A_DIRECTORY,		B_STATUS_WRITING,	"a folder is in the way" },
		{ B_PERMISSION_DENIED,	B_STATUS_READING,	"you may not read it" },
		{ B_PERMISSION_DENIED,	B_STATUS_WRITING,	"you may not write there" },
		{ B_NOT_ALLOWED,		B_STATUS_READING,	"you may not read it" },
		{ B_NOT_ALLOWED,		B_STATUS_WRITING,	"you may not write there" },
		{ B_ENTRY_NOT_FOUND,	B_STATUS_READING,	"it does not exist" },
		{ B_ENTRY_NOT_FOUND,	B_STATUS_WRITING,
			"a folder on its path is missing" },
		{ B_POSIX_ERROR(1),		B_STATUS_WRITING,
			"the value is too large for the file system's attributes" },
		{ B_DEVICE_FULL,		B_STATUS_WRITING,	"the disk is full" },
		{ B_FILE_TOO_LARGE,		B_STATUS_WRITING,
			"it is too large for the file system to keep" },
		{ B_READ_ONLY_DEVICE,	B_STATUS_WRITING,	"the disk is read-only" },
		{ B_BUSY,				B_STATUS_READING,
			"another program is using it" },
		{ B_NOT_A_MESSAGE,		B_STATUS_READING,
			"it does not hold settings this program reads" },
		{ B_NOT_AN_EXECUTABLE,	B_STATUS_ANY,		"not a loadable library" },
	};
	// clang-format on

	for (const WordsCase& test : cases) {
		SCOPED_TRACE(test.status);
		EXPECT_STREQ(status_words(test.status, test.activity), test.words);
	}
}


// Every code of the platform has words of its own, none with a number;
// codes the table does not know still get words, from the kit they
// belong to.
TEST(StatusWordsTest, NoCodeShowsANumber)
{
	const status_t named[] = {B_OK, B_ERROR, B_NO_MEMORY, B_IO_ERROR,
		B_PERMISSION_DENIED, B_BAD_INDEX, B_BAD_TYPE, B_BAD_VALUE,
		B_MISMATCHED_VALUES, B_NAME_NOT_FOUND, B_NAME_IN_USE, B_TIMED_OUT,
		B_INTERRUPTED, B_WOULD_BLOCK, B_CANCELED, B_NO_INIT, B_BUSY,
		B_NOT_ALLOWED, B_BAD_DATA, B_DONT_DO_THAT, B_BAD_SEM_ID, B_NO_MORE_SEMS,
		B_BAD_THREAD_ID, B_NO_MORE_THREADS, B_BAD_THREAD_STATE, B_BAD_TEAM_ID,
		B_NO_MORE_TEAMS, B_BAD_PORT_ID, B_NO_MORE_PORTS, B_BAD_IMAGE_ID,
		B_BAD_ADDRESS, B_NOT_AN_EXECUTABLE, B_MISSING_LIBRARY, B_MISSING_SYMBOL,
		B_DEBUGGER_ALREADY_INSTALLED, B_BAD_REPLY, B_DUPLICATE_REPLY,
		B_MESSAGE_TO_SELF, B_BAD_HANDLER, B_ALREADY_RUNNING, B_LAUNCH_FAILED,
		B_AMBIGUOUS_APP_LAUNCH, B_UNKNOWN_MIME_TYPE, B_BAD_SCRIPT_SYNTAX,
		B_LAUNCH_FAILED_NO_RESOLVE_LINK, B_LAUNCH_FAILED_EXECUTABLE,
		B_LAUNCH_FAILED_APP_NOT_FOUND, B_LAUNCH_FAILED_APP_IN_TRASH,
		B_LAUNCH_FAILED_NO_PREFERRED_APP, B_LAUNCH_FAILED_FILES_APP_NOT_FOUND,
		B_BAD_MIME_SNIFFER_RULE, B_NOT_A_MESSAGE, B_NO_TRANSLATOR,
		B_ILLEGAL_DATA, B_FILE_ERROR, B_FILE_NOT_FOUND, B_FILE_EXISTS,
		B_ENTRY_NOT_FOUND, B_NAME_TOO_LONG, B_NOT_A_DIRECTORY,
		B_DIRECTORY_NOT_EMPTY, B_DEVICE_FULL, B_READ_ONLY_DEVICE,
		B_IS_A_DIRECTORY, B_NO_MORE_FDS, B_CROSS_DEVICE_LINK, B_LINK_LIMIT,
		B_BUSTED_PIPE, B_UNSUPPORTED, B_PARTITION_TOO_SMALL, B_TOO_MANY_ARGS,
		B_FILE_TOO_LARGE, B_DEVICE_NOT_FOUND, B_RESULT_NOT_REPRESENTABLE,
		B_BUFFER_OVERFLOW, B_NOT_SUPPORTED};
	const std::string fallbacks[] = {"something went wrong",
		"the file system reported a problem", "the system reported a problem"};

	for (status_t status : named) {
		for (status_activity activity :
			{B_STATUS_ANY, B_STATUS_READING, B_STATUS_WRITING}) {
			SCOPED_TRACE(
				std::to_string(status) + " " + std::to_string((int)activity));
			std::string words = status_words(status, activity);
			EXPECT_FALSE(words.empty());
			EXPECT_FALSE(HasDigit(words)) << words;
			if (status != B_ERROR) {
				for (const std::string& fallback : fallbacks)
					EXPECT_NE(words, fallback);
			}
		}
	}

	// clang-format off
	const WordsCase unknown[] = {
		{ B_STORAGE_ERROR_BASE + 0x80,	B_STATUS_WRITING,
			"the file system reported a problem" },
		{ B_POSIX_ERROR(99),			B_STATUS_READING,
			"the system reported a problem" },
		{ B_MEDIA_ERROR_BASE + 3,		B_STATUS_ANY,	"something went wrong" },
		{ -77,							B_STATUS_ANY,	"something went wrong" },
	};
	// clang-format on
	for (const WordsCase& test : unknown) {
		SCOPED_TRACE(test.status);
		EXPECT_STREQ(status_words(test.status, test.activity), test.words);
	}
}
