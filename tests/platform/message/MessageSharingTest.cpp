// SPDX-License-Identifier: MIT
// Copies of a message share its fields until one of them changes: each
// copy keeps its own values whichever changes first, a value found in one
// stays good while the other changes, copies are read from several threads
// at once, and a message whose fields come and go keeps every value.

#include <Message.h>

#include <gtest/gtest.h>

#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>


namespace {


std::string
Name(const char* prefix, int index)
{
	char name[32];
	snprintf(name, sizeof(name), "%s%d", prefix, index);
	return name;
}


// Strings and numbers in turn, so that the fields of one type are not
// all the fields.
BMessage
MixedMessage(int count)
{
	BMessage message('mixd');
	for (int i = 0; i < count; i++) {
		message.AddString(Name("s", i).c_str(), Name("value ", i).c_str());
		message.AddInt32(Name("i", i).c_str(), i);
	}
	return message;
}


} // namespace


TEST(MessageSharingTest, EachCopyKeepsItsValuesWhicheverChanges)
{
	for (bool originalFirst : {true, false}) {
		SCOPED_TRACE(originalFirst ? "original first" : "copy first");
		BMessage original = MixedMessage(50);
		BMessage copy(original);
		BMessage& first = originalFirst ? original : copy;
		BMessage& second = originalFirst ? copy : original;

		ASSERT_EQ(first.ReplaceString("s3", "changed"), B_OK);
		ASSERT_EQ(first.RemoveName("i7"), B_OK);
		ASSERT_EQ(first.AddString("s3", "added"), B_OK);
		ASSERT_EQ(second.Rename("s4", "renamed"), B_OK);
		second.what = 'othr';

		EXPECT_STREQ(first.GetString("s3"), "changed");
		EXPECT_STREQ(second.GetString("s3"), "value 3");
		EXPECT_FALSE(first.HasInt32("i7"));
		EXPECT_EQ(second.GetInt32("i7", -1), 7);
		EXPECT_TRUE(first.HasString("s4"));
		EXPECT_FALSE(second.HasString("s4"));
		EXPECT_TRUE(second.HasString("renamed"));
		EXPECT_EQ(first.what, (uint32)'mixd');

		type_code type;
		int32 count;
		ASSERT_EQ(first.GetInfo("s3", &type, &count), B_OK);
		EXPECT_EQ(count, 2);
		ASSERT_EQ(second.GetInfo("s3", &type, &count), B_OK);
		EXPECT_EQ(count, 1);
		EXPECT_EQ(first.CountNames(B_INT32_TYPE), 49);
		EXPECT_EQ(second.CountNames(B_INT32_TYPE), 50);
	}
}


TEST(MessageSharingTest, EmptyingOneCopyLeavesTheOther)
{
	BMessage original = MixedMessage(10);
	BMessage copy(original);
	copy.MakeEmpty();
	EXPECT_TRUE(copy.IsEmpty());
	EXPECT_EQ(original.CountNames(B_ANY_TYPE), 20);

	BMessage assigned;
	assigned = original;
	original.MakeEmpty();
	EXPECT_EQ(assigned.CountNames(B_STRING_TYPE), 10);
	EXPECT_STREQ(assigned.GetString("s9"), "value 9");
}


TEST(MessageSharingTest, AValueFoundInACopyStaysGoodWhileTheOriginalChanges)
{
	BMessage original = MixedMessage(20);
	BMessage* copy = new BMessage(original);
	const char* found;
	ASSERT_EQ(copy->FindString("s5", &found), B_OK);

	// The original changes, then lets go of what it shared.
	for (int i = 0; i < 20; i++)
		ASSERT_EQ(original.RemoveName(Name("s", i).c_str()), B_OK);
	for (int i = 0; i < 200; i++)
		ASSERT_EQ(original.AddString(Name("new", i).c_str(), "x"), B_OK);
	original.MakeEmpty();

	EXPECT_STREQ(found, "value 5");
	delete copy;
}


TEST(MessageSharingTest, CopiesAreReadAndChangedOnSeveralThreads)
{
	const int kFields = 500;
	const int kThreads = 8;
	BMessage shared = MixedMessage(kFields);

	std::vector<std::thread> threads;
	std::vector<int> failures(kThreads, 0);
	for (int t = 0; t < kThreads; t++) {
		threads.emplace_back([&, t] {
			// Every thread steps through the fields by type, which builds
			// the shared index by type on first use, then changes its own
			// copy.
			BMessage copy(shared);
			for (int round = 0; round < 3; round++) {
				for (int i = 0; i < kFields; i++) {
					const char* name;
					type_code type;
					if (copy.GetInfo(B_INT32_TYPE, i, &name, &type) != B_OK
						|| Name("i", i) != name
						|| shared.GetInt32(name, -1) != i) {
						failures[t]++;
					}
				}
			}
			copy.AddString(Name("thread", t).c_str(), "mine");
			copy.ReplaceInt32("i0", t + 1000);
			if (copy.GetInt32("i0", -1) != t + 1000
				|| copy.CountNames(B_STRING_TYPE) != kFields + 1) {
				failures[t]++;
			}
		});
	}
	for (std::thread& thread : threads)
		thread.join();

	for (int t = 0; t < kThreads; t++)
		EXPECT_EQ(failures[t], 0) << "thread " << t;
	EXPECT_EQ(shared.GetInt32("i0", -1), 0);
	EXPECT_EQ(shared.CountNames(B_STRING_TYPE), kFields);
}


TEST(MessageSharingTest, FieldsThatComeAndGoKeepEveryValue)
{
	// Taking out fields that are not the newest leaves their bytes behind
	// until the message gathers its fields again; every value survives
	// that, and the order of the fields is kept.
	const int kNames = 16;
	std::vector<std::string> values(kNames);
	std::vector<int> order;
	BMessage message;
	for (int i = 0; i < kNames; i++) {
		values[i] = std::string(100 + i, 'a' + i);
		ASSERT_EQ(message.AddString(Name("f", i).c_str(), values[i].c_str()),
			B_OK);
		order.push_back(i);
	}

	for (int round = 0; round < 5000; round++) {
		int i = (round * 7) % kNames;
		ASSERT_EQ(message.RemoveName(Name("f", i).c_str()), B_OK);
		values[i] = std::string(100 + round % 300, 'a' + round % 26);
		ASSERT_EQ(message.AddString(Name("f", i).c_str(), values[i].c_str()),
			B_OK);
		order.erase(std::find(order.begin(), order.end(), i));
		order.push_back(i);
	}

	for (int position = 0; position < kNames; position++) {
		int i = order[position];
		const char* name;
		type_code type;
		ASSERT_EQ(message.GetInfo(B_STRING_TYPE, position, &name, &type), B_OK);
		EXPECT_EQ(Name("f", i), name);
		EXPECT_STREQ(message.GetString(name), values[i].c_str()) << name;
	}
}
