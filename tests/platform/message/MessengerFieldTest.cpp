// SPDX-License-Identifier: MIT
// Messengers inside messages: written as fully defined bytes, and read
// back only when those bytes make a messenger.

#include <Looper.h>
#include <Message.h>
#include <Messenger.h>

#include <gtest/gtest.h>

#include "app/MessengerAccess.h"

#include <string.h>

#include <string>


namespace {


// Builds the 16 bytes of a messenger in the machine's own byte order: looper at 0, handler at 4,
// preferred flag at 8, filler at 9 to 11, team at 12. Other filler must also be 3 bytes long, or
// the team moves.
std::string
MessengerBytes(int32 looper, int32 handler, uint8 preferred, int32 team,
	const std::string& filler = std::string(3, '\0'))
{
	std::string bytes((const char*)&looper, 4);
	bytes.append((const char*)&handler, 4);
	bytes.append(1, (char)preferred);
	bytes.append(filler);
	bytes.append((const char*)&team, 4);
	return bytes;
}


} // namespace


TEST(MessengerFieldTest, LiveMessengersSurviveFlatteningAsDefinedBytes)
{
	BLooper* looper = new BLooper("target");
	looper->Run();
	const BMessenger messengers[]
		= {BMessenger(looper), BMessenger(nullptr, looper), BMessenger()};
	ASSERT_TRUE(messengers[0].IsValid());
	ASSERT_TRUE(messengers[1].IsValid());

	BMessage message;
	for (const BMessenger& messenger : messengers)
		ASSERT_EQ(message.AddMessenger("to", messenger), B_OK);

	// The looper itself as handler, its preferred handler, nobody.
	int32 token = BPrivate::MessengerAccess::LooperToken(messengers[0]);
	// In the order of messengers. The preferred handler is written as flag 1 with handler -1, not
	// as the looper's token. As whole strings are compared, the filler must be zero too.
	const std::string expected[] = {
		MessengerBytes(token, token, 0, current_team()),
		MessengerBytes(token, -1, 1, current_team()),
		MessengerBytes(-1, -1, 0, -1),
	};
	for (int32 i = 0; i < 3; i++) {
		const void* data;
		ssize_t size;
		ASSERT_EQ(message.FindData("to", B_MESSENGER_TYPE, i, &data, &size),
			B_OK);
		EXPECT_EQ(std::string((const char*)data, size), expected[i]) << i;
	}

	ssize_t flatSize = message.FlattenedSize();
	std::string flat(flatSize, '\0');
	ASSERT_EQ(message.Flatten(flat.data(), flatSize), B_OK);
	BMessage copy;
	ASSERT_EQ(copy.Unflatten(flat.data()), B_OK);
	for (int32 i = 0; i < 3; i++) {
		BMessenger found;
		ASSERT_EQ(copy.FindMessenger("to", i, &found), B_OK);
		EXPECT_EQ(found, messengers[i]) << i;
		// The first two have a target, and the looper still runs at this point, so they must be
		// valid after the trip.
		EXPECT_EQ(found.IsValid(), i < 2) << i;
	}

	ASSERT_EQ(copy.ReplaceMessenger("to", 2, messengers[1]), B_OK);
	const void* data;
	ssize_t size;
	ASSERT_EQ(copy.FindData("to", B_MESSENGER_TYPE, 2, &data, &size), B_OK);
	EXPECT_EQ(std::string((const char*)data, size), expected[1]);

	// Quit() needs the looper locked and deletes it, so no delete follows.
	looper->Lock();
	looper->Quit();
}


// Bytes from a file or another process that are no messenger are an
// error, and the output is the empty messenger.
TEST(MessengerFieldTest, BytesThatAreNoMessengerAreRefused)
{
	// The refused lengths are 15, 17 and 24 bytes instead of 16, and the refused flags are neither
	// 0 nor 1.
	struct Case {
		const char* what;
		std::string bytes;
		status_t expected;
	} cases[] = {
		{"preferred byte 2", MessengerBytes(3, 4, 2, 5), B_BAD_DATA},
		{"preferred byte 0xff", MessengerBytes(3, 4, 0xff, 5), B_BAD_DATA},
		{"too short", MessengerBytes(3, 4, 1, 5).substr(0, 15), B_BAD_DATA},
		{"too long", MessengerBytes(3, 4, 1, 5) + "x", B_BAD_DATA},
		{"24 bytes", std::string(24, '\0'), B_BAD_DATA},
		// Earlier writers left the three bytes after the flag undefined.
		{"stray filler", MessengerBytes(3, 4, 1, 5, "\x7f\x80\xff"), B_OK},
	};
	// Never run, so it is deleted at the end and not quit. It serves to make before differ from an
	// empty messenger.
	BLooper* unused = new BLooper("unused");
	const BMessenger before(nullptr, unused);
	for (const Case& test : cases) {
		SCOPED_TRACE(test.what);
		BMessage message;
		// AddData() takes the bytes as they are, so the refusal has to come from FindMessenger().
		ASSERT_EQ(message.AddData("m", B_MESSENGER_TYPE, test.bytes.data(),
					  test.bytes.size()),
			B_OK);
		// Starting from a messenger that is not empty shows that a refused look-up clears the
		// output and does not merely leave it alone.
		BMessenger found = before;
		EXPECT_EQ(message.FindMessenger("m", &found), test.expected);
		if (test.expected != B_OK)
			EXPECT_EQ(found, BMessenger());
		else {
			// Well-formed bytes are accepted without a live target; whether there is one is for
			// IsValid() to say.
			EXPECT_EQ(found.Team(), 5);
			EXPECT_FALSE(found.IsValid());
		}
	}
	delete unused;
}
