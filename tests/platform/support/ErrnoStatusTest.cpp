// SPDX-License-Identifier: MIT
#include "support/ErrnoStatus.h"

#include <gtest/gtest.h>

#include <cerrno>


// Checks the translation of the host's errno values into status codes, then the numbers behind a
// set of those codes. The two belong together, as the first test compares mostly by name and would
// not notice a constant whose number changed.
TEST(ErrnoStatusTest, TranslatesByName)
{
	struct {
		int error;
		status_t status;
	} const cases[] = {
		{0, B_OK},
		{ENOENT, B_ENTRY_NOT_FOUND},
		{EEXIST, B_FILE_EXISTS},
		{ENOTDIR, B_NOT_A_DIRECTORY},
		{EACCES, B_PERMISSION_DENIED},
		{EINVAL, B_BAD_VALUE},
		{EWOULDBLOCK, B_WOULD_BLOCK},
		{ENOSPC, B_DEVICE_FULL},
		{EFBIG, B_FILE_TOO_LARGE},
		{EOVERFLOW, B_BUFFER_OVERFLOW},
		{ENOSYS, (status_t)0x80007009},
	};
	for (const auto& test : cases)
		EXPECT_EQ(BPrivate::StatusFromErrno(test.error), test.status)
			<< "errno " << test.error;
}


TEST(ErrnoStatusTest, PlatformValues)
{
	// The cast turns the set top bit into a minus sign, here -2147483643, so such codes cannot be
	// mistaken for a byte count.
	EXPECT_EQ(B_BAD_VALUE, (status_t)0x80000005);
	EXPECT_EQ(B_NAME_NOT_FOUND, (status_t)0x80000007);
	EXPECT_EQ(B_BUSY, (status_t)0x8000000E);
	EXPECT_EQ(B_MESSAGE_TO_SELF, (status_t)0x80002002);
	EXPECT_EQ(B_NOT_A_MESSAGE, (status_t)0x80002010);
	EXPECT_EQ(B_ENTRY_NOT_FOUND, (status_t)0x80006003);
	EXPECT_EQ(B_PARTITION_TOO_SMALL, (status_t)0x8000600F);
	EXPECT_EQ(B_BAD_THREAD_ID, (status_t)0x80001100);
	EXPECT_EQ(B_NOT_SUPPORTED, (status_t)0x8000702B);
	EXPECT_EQ(B_ILLEGAL_DATA, (status_t)0x80004802);
}
