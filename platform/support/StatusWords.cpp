// SPDX-License-Identifier: MIT
#include <StatusWords.h>

#include <Errors.h>


namespace {

// clang-format off
struct StatusWords {
	status_t	status;
	const char*	any;
	// NULL where a read or a write reads as any other failure.
	const char*	reading;
	const char*	writing;
};
// clang-format on

// clang-format off
const StatusWords kStatusWords[] = {
	{ B_OK,					"nothing went wrong", NULL, NULL },
	{ B_ERROR,				"something went wrong", NULL, NULL },

	{ B_NO_MEMORY,			"there is not enough memory", NULL, NULL },
	{ B_IO_ERROR,			"the disk reported an error", NULL, NULL },
	{ B_PERMISSION_DENIED,	"you may not do that", "you may not read it",
								"you may not write there" },
	{ B_BAD_INDEX,			"a place asked for is out of range", NULL, NULL },
	{ B_BAD_TYPE,			"it is not of the right kind",
								"it is not a plain file",
								"something other than a file is in the way" },
	{ B_BAD_VALUE,			"a value is not valid", NULL, NULL },
	{ B_MISMATCHED_VALUES,	"the values do not fit together", NULL, NULL },
	{ B_NAME_NOT_FOUND,		"a name was not found", NULL, NULL },
	{ B_NAME_IN_USE,		"the name is taken", NULL, NULL },
	{ B_TIMED_OUT,			"it took too long", NULL, NULL },
	{ B_INTERRUPTED,		"it was interrupted", NULL, NULL },
	{ B_WOULD_BLOCK,		"it would have to wait", NULL, NULL },
	{ B_CANCELED,			"it was cancelled", NULL, NULL },
	{ B_NO_INIT,			"it was not set up", NULL, NULL },
	{ B_BUSY,				"another program is using it", NULL, NULL },
	{ B_NOT_ALLOWED,		"you may not do that", "you may not read it",
								"you may not write there" },
	{ B_BAD_DATA,			"the data is damaged", "it is damaged", NULL },
	{ B_DONT_DO_THAT,		"that is not allowed", NULL, NULL },

	{ B_BAD_SEM_ID,			"a lock it needs is gone", NULL, NULL },
	{ B_NO_MORE_SEMS,		"the system has no more locks to give", NULL,
								NULL },
	{ B_BAD_THREAD_ID,		"a thread it needs is gone", NULL, NULL },
	{ B_NO_MORE_THREADS,	"the system cannot start another thread", NULL,
								NULL },
	{ B_BAD_THREAD_STATE,	"a thread is not in a state to do that", NULL,
								NULL },
	{ B_BAD_TEAM_ID,		"that program is gone", NULL, NULL },
	{ B_NO_MORE_TEAMS,		"the system cannot start another program", NULL,
								NULL },
	{ B_BAD_PORT_ID,		"a message port it needs is gone", NULL, NULL },
	{ B_NO_MORE_PORTS,		"the system has no more message ports", NULL,
								NULL },
	{ B_BAD_IMAGE_ID,		"that library is not loaded", NULL, NULL },
	{ B_BAD_ADDRESS,		"a memory address is not valid", NULL, NULL },
	{ B_NOT_AN_EXECUTABLE,	"not a loadable library", NULL, NULL },
	{ B_MISSING_LIBRARY,	"a library it needs is missing", NULL, NULL },
	{ B_MISSING_SYMBOL,		"it lacks a function it has to export", NULL,
								NULL },
	{ B_DEBUGGER_ALREADY_INSTALLED, "a debugger is attached already", NULL,
								NULL },

	{ B_BAD_REPLY,			"the reply was not understood", NULL, NULL },
	{ B_DUPLICATE_REPLY,	"a reply was sent twice", NULL, NULL },
	{ B_MESSAGE_TO_SELF,	"a window cannot wait for its own reply", NULL,
								NULL },
	{ B_BAD_HANDLER,		"the message has no one to go to", NULL, NULL },
	{ B_ALREADY_RUNNING,	"it is running already", NULL, NULL },
	{ B_LAUNCH_FAILED,		"the program could not be started", NULL, NULL },
	{ B_AMBIGUOUS_APP_LAUNCH, "more than one program could be meant", NULL,
								NULL },
	{ B_UNKNOWN_MIME_TYPE,	"the file type is not known", NULL, NULL },
	{ B_BAD_SCRIPT_SYNTAX,	"the scripting request was not understood",
								NULL, NULL },
	{ B_LAUNCH_FAILED_NO_RESOLVE_LINK, "the link to the program leads nowhere",
								NULL, NULL },
	{ B_LAUNCH_FAILED_EXECUTABLE, "the program cannot be run", NULL, NULL },
	{ B_LAUNCH_FAILED_APP_NOT_FOUND, "the program was not found", NULL,
								NULL },
	{ B_LAUNCH_FAILED_APP_IN_TRASH, "the program is in the trash", NULL,
								NULL },
	{ B_LAUNCH_FAILED_NO_PREFERRED_APP, "no program is set to open it", NULL,
								NULL },
	{ B_LAUNCH_FAILED_FILES_APP_NOT_FOUND, "the program set to open it is "
								"gone", NULL, NULL },
	{ B_BAD_MIME_SNIFFER_RULE, "the type's recognition rule is not valid",
								NULL, NULL },
	{ B_NOT_A_MESSAGE,		"it does not hold a message",
								"it does not hold settings this program "
								"reads", NULL },

	{ B_NO_TRANSLATOR,		"no translator reads that kind of data", NULL,
								NULL },
	{ B_ILLEGAL_DATA,		"the data is not valid", NULL, NULL },

	{ B_FILE_ERROR,			"the file could not be used", NULL, NULL },
	{ B_FILE_NOT_FOUND,		"the file does not exist", NULL, NULL },
	{ B_FILE_EXISTS,		"a file of that name is there already", NULL,
								NULL },
	{ B_ENTRY_NOT_FOUND,	"it does not exist", NULL,
								"a folder on its path is missing" },
	{ B_NAME_TOO_LONG,		"its name is too long", NULL, NULL },
	{ B_NOT_A_DIRECTORY,	"a file stands where a folder should be", NULL,
								NULL },
	{ B_DIRECTORY_NOT_EMPTY, "the folder is not empty", NULL, NULL },
	{ B_DEVICE_FULL,		"the disk is full", NULL, NULL },
	{ B_READ_ONLY_DEVICE,	"the disk is read-only", NULL, NULL },
	{ B_IS_A_DIRECTORY,		"a folder is in the way", NULL, NULL },
	{ B_NO_MORE_FDS,		"too many files are open", NULL, NULL },
	{ B_CROSS_DEVICE_LINK,	"it cannot go to another disk", NULL, NULL },
	{ B_LINK_LIMIT,			"its path goes through too many links", NULL,
								NULL },
	{ B_BUSTED_PIPE,		"the other end of the pipe is gone", NULL, NULL },
	{ B_UNSUPPORTED,		"that is not supported", NULL, NULL },
	{ B_PARTITION_TOO_SMALL, "the partition is too small", NULL, NULL },

	// E2BIG: what the file system says of an attribute value it cannot
	// hold.
	{ B_POSIX_ERROR(1),		"it is too large",
								"it is too large to read",
								"the value is too large for the file "
								"system's attributes" },
	{ B_POSIX_ERROR(2),		"there is no child process to wait for", NULL,
								NULL },
	{ B_POSIX_ERROR(3),		"it would wait for itself forever", NULL, NULL },
	// Also what the storage kit says of an attribute value the file
	// system has no room for.
	{ B_FILE_TOO_LARGE,		"it is too large for the file system", NULL,
								"it is too large for the file system to "
								"keep" },
	{ B_POSIX_ERROR(5),		"the file has too many links", NULL, NULL },
	{ B_POSIX_ERROR(6),		"the system has too many files open", NULL,
								NULL },
	{ B_DEVICE_NOT_FOUND,	"the device is not there", NULL, NULL },
	{ B_POSIX_ERROR(8),		"no lock is free", NULL, NULL },
	{ B_POSIX_ERROR(9),		"the system cannot do that", NULL, NULL },
	{ B_POSIX_ERROR(10),	"it is not a terminal", NULL, NULL },
	{ B_POSIX_ERROR(11),	"the device is not there", NULL, NULL },
	{ B_POSIX_ERROR(12),	"it cannot be read out of order", NULL, NULL },
	{ B_POSIX_ERROR(13),	"that process is gone", NULL, NULL },
	{ B_POSIX_ERROR(16),	"a number is out of range", NULL, NULL },
	{ B_RESULT_NOT_REPRESENTABLE, "a result is too large to hold", NULL,
								NULL },
	{ B_POSIX_ERROR(38),	"the text is not valid in its encoding", NULL,
								NULL },
	{ B_POSIX_ERROR(39),	"no message of that kind is there", NULL, NULL },
	{ B_POSIX_ERROR(40),	"the file is gone from the network disk", NULL,
								NULL },
	{ B_BUFFER_OVERFLOW,	"a value is too large to hold", NULL, NULL },
	{ B_POSIX_ERROR(42),	"the message is too long", NULL, NULL },
	{ B_NOT_SUPPORTED,		"that is not supported", NULL, NULL },
};
// clang-format on


// Codes the table does not name, by the kit they come from.
const char*
KitWords(status_t status)
{
	if (status >= B_STORAGE_ERROR_BASE && status < B_POSIX_ERROR_BASE)
		return "the file system reported a problem";
	if (status >= B_POSIX_ERROR_BASE && status < B_MAIL_ERROR_BASE)
		return "the system reported a problem";
	if (status >= B_GENERAL_ERROR_BASE && status <= B_ERRORS_END)
		return "something went wrong";
	return status < 0 ? "something went wrong" : "nothing went wrong";
}

} // namespace


const char*
status_words(status_t status, status_activity activity)
{
	for (const StatusWords& words : kStatusWords) {
		if (words.status != status)
			continue;
		if (activity == B_STATUS_READING && words.reading != NULL)
			return words.reading;
		if (activity == B_STATUS_WRITING && words.writing != NULL)
			return words.writing;
		return words.any;
	}
	return KitWords(status);
}
