// SPDX-License-Identifier: MIT
#include <DataIO.h>

#include <gtest/gtest.h>

#include <string.h>

#include <string>


// Checks the memory-backed streams: BMemoryIO keeps to the buffer it is given, while BMallocIO
// grows its own. Both move a position with Read, Write and Seek, and the last test checks that
// exact transfers report how far they got.
TEST(DataIOTest, MemoryIOStaysInsideItsBuffer)
{
	char buffer[8] = "abcdefg";
	// Four of the eight bytes are handed over, so "efg" behind them must survive the writes.
	BMemoryIO io(buffer, 4);

	char read[8] = {};
	EXPECT_EQ(io.Read(read, sizeof(read)), 4);
	EXPECT_STREQ(read, "abcd");
	EXPECT_EQ(io.Read(read, 1), 0);

	// Writes go no further than the buffer given.
	EXPECT_EQ(io.WriteAt(2, "XYZW", 4), 2);
	EXPECT_EQ(std::string(buffer, 8), std::string("abXYefg\0", 8));
	EXPECT_EQ(io.SetSize(5), B_NO_MEMORY);
	EXPECT_EQ(io.SetSize(2), B_OK);
	EXPECT_EQ(io.Seek(0, SEEK_END), 2);
	// 2 - 3 would be before the start; the failed seek leaves the position at 2.
	EXPECT_EQ(io.Seek(-3, SEEK_CUR), B_BAD_VALUE);
	EXPECT_EQ(io.Position(), 2);

	const char constant[] = "ro";
	BMemoryIO readOnly(constant, 2);
	EXPECT_EQ(readOnly.Write("x", 1), B_NOT_ALLOWED);
	EXPECT_EQ(readOnly.SetSize(1), B_NOT_ALLOWED);
}


TEST(DataIOTest, MallocIOGrowsAndFillsGapsWithZeros)
{
	BMallocIO io;
	io.SetBlockSize(3);
	EXPECT_EQ(io.Write("abc", 3), 3);
	// Bytes 3 to 5 were never written and must read as zeros. WriteAt does not move the position,
	// which stays at 3.
	EXPECT_EQ(io.WriteAt(6, "z", 1), 1);
	ASSERT_EQ(io.BufferLength(), 7u);
	EXPECT_EQ(std::string((const char*)io.Buffer(), 7),
		std::string("abc\0\0\0z", 7));

	off_t size = 0;
	EXPECT_EQ(io.GetSize(&size), B_OK);
	EXPECT_EQ(size, 7);
	EXPECT_EQ(io.Position(), 3);

	// Many small writes stay one buffer.
	for (int i = 0; i < 10000; i++)
		io.Write("0123456789", 10);
	// The writes start at 3, over the gap and the "z": 3 + 10000 * 10 = 100003, with the last one
	// at 99993.
	EXPECT_EQ(io.BufferLength(), 100003u);
	EXPECT_EQ(memcmp((const char*)io.Buffer() + 99993, "0123456789", 10), 0);

	EXPECT_EQ(io.SetSize(2), B_OK);
	EXPECT_EQ(io.Seek(0, SEEK_END), 2);
	EXPECT_EQ(io.Seek(1, 99), B_BAD_VALUE);
}


TEST(DataIOTest, ExactTransfersReportShortRuns)
{
	const char data[] = "12345";
	BMemoryIO io(data, 5);
	char buffer[8];
	size_t read = 0;
	// Eight bytes are asked for and five exist: the call fails, yet the count still tells what was
	// moved.
	EXPECT_EQ(io.ReadExactly(buffer, 8, &read), B_PARTITION_TOO_SMALL);
	EXPECT_EQ(read, 5u);

	char small[2];
	BMemoryIO full(small, 2);
	size_t written = 0;
	EXPECT_EQ(full.WriteExactly("abc", 3, &written), B_IO_ERROR);
	EXPECT_EQ(written, 2u);
}
