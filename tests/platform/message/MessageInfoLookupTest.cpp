// SPDX-License-Identifier: MIT
// A field asked for by the name GetInfo() just returned is found at once;
// whatever happens to the message in between, the value found is the one
// a look-up by name would find: after fields are added, taken out or
// renamed, after the message is emptied, assigned or copied and changed,
// and with several threads walking one shared message at once.

#include <Message.h>

#include <gtest/gtest.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <functional>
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


BMessage
Labels(int count, const char* valuePrefix = "value ")
{
	BMessage message;
	for (int i = 0; i < count; i++) {
		message.AddString(Name("name", i).c_str(),
			Name(valuePrefix, i).c_str());
		message.AddInt32(Name("number", i).c_str(), i);
	}
	return message;
}


// The string value of the field named by the text at name, by a name of
// the caller's own (a copy), and by the very pointer.
void
ExpectSameValue(const BMessage& message, const char* name)
{
	std::string copy = name;
	const char* byCopy = NULL;
	const char* byPointer = NULL;
	status_t copyStatus = message.FindString(copy.c_str(), &byCopy);
	status_t pointerStatus = message.FindString(name, &byPointer);
	EXPECT_EQ(pointerStatus, copyStatus) << copy;
	EXPECT_EQ(byPointer, byCopy) << copy;
}


} // namespace


TEST(MessageInfoLookupTest, NameFromGetInfoFindsItsOwnField)
{
	BMessage message = Labels(200);
	const char* name;
	type_code type;
	for (int32 i = 0; message.GetInfo(B_STRING_TYPE, i, &name, &type) == B_OK;
		 i++) {
		const char* value;
		ASSERT_EQ(message.FindString(name, &value), B_OK);
		EXPECT_EQ(std::string(value), "value " + std::string(name + 4));
		int32 number;
		EXPECT_EQ(message.FindInt32(name, &number), B_BAD_TYPE);
	}
	EXPECT_EQ(message.GetInfo(B_INT32_TYPE, 5, &name, &type), B_OK);
	int32 number = -1;
	EXPECT_EQ(message.FindInt32(name, &number), B_OK);
	EXPECT_EQ(number, 5);
}


// Between GetInfo() and the look-up the message changes; the name
// pointer may then point at freed bytes, at another field's name or at
// nothing the message knows.
TEST(MessageInfoLookupTest, ChangesInBetweenNeverGiveAStaleField)
{
	const std::vector<std::pair<const char*, std::function<void(BMessage&)>>>
		changes = {
			{"add a field", [](BMessage& m) { m.AddString("new", "x"); }},
			{"add a value", [](BMessage& m) { m.AddString("name3", "y"); }},
			{"remove the field", [](BMessage& m) { m.RemoveName("name3"); }},
			{"remove an earlier field",
				[](BMessage& m) { m.RemoveName("name0"); }},
			{"rename the field",
				[](BMessage& m) { m.Rename("name3", "renamed"); }},
			{"replace the value",
				[](BMessage& m) { m.ReplaceString("name3", "replaced"); }},
			{"make empty", [](BMessage& m) { m.MakeEmpty(); }},
			{"make empty and refill",
				[](BMessage& m) {
					m.MakeEmpty();
					m = Labels(10, "refilled ");
				}},
			{"assign another", [](BMessage& m) { m = Labels(50, "other "); }},
			{"remove many",
				[](BMessage& m) {
					for (int i = 0; i < 100; i++)
						m.RemoveName(Name("number", i).c_str());
				}},
		};
	for (const auto& [what, change] : changes) {
		SCOPED_TRACE(what);
		BMessage message = Labels(100);
		const char* name;
		type_code type;
		ASSERT_EQ(message.GetInfo(B_STRING_TYPE, 3, &name, &type), B_OK);
		// The name is read before the change, as it may not outlive it.
		std::string saved = name;
		change(message);
		const char* value = NULL;
		const char* expected = NULL;
		status_t status = message.FindString(saved.c_str(), &expected);
		EXPECT_EQ(message.FindString(saved.c_str(), &value), status);
		EXPECT_EQ(value, expected);

		// A walk after the change finds every field by its own name.
		for (int32 i = 0;
			 message.GetInfo(B_STRING_TYPE, i, &name, &type) == B_OK; i++) {
			ExpectSameValue(message, name);
		}
	}
}


// A copy shares the fields until one side changes them: the name from the
// original's GetInfo() asked of the copy, before and after the copy takes
// fields of its own, finds the copy's value.
TEST(MessageInfoLookupTest, CopiesAnswerWithTheirOwnValues)
{
	BMessage original = Labels(100);
	BMessage copy(original);
	const char* name;
	type_code type;
	ASSERT_EQ(original.GetInfo(B_STRING_TYPE, 7, &name, &type), B_OK);
	const char* value;
	ASSERT_EQ(copy.FindString(name, &value), B_OK);
	EXPECT_STREQ(value, "value 7");

	ASSERT_EQ(copy.ReplaceString("name7", "the copy's"), B_OK);
	ASSERT_EQ(copy.FindString(name, &value), B_OK);
	EXPECT_STREQ(value, "the copy's");
	ASSERT_EQ(original.FindString(name, &value), B_OK);
	EXPECT_STREQ(value, "value 7");

	// The copy's own walk, then the original asked by the copy's name.
	ASSERT_EQ(copy.GetInfo(B_STRING_TYPE, 7, &name, &type), B_OK);
	ASSERT_EQ(original.FindString(name, &value), B_OK);
	EXPECT_STREQ(value, "value 7");
	ASSERT_EQ(copy.FindString(name, &value), B_OK);
	EXPECT_STREQ(value, "the copy's");
}


// Each thread walks the one shared message in its own order, so that the
// fields they last asked for differ all the time.
TEST(MessageInfoLookupTest, ThreadsWalkingOneMessageEachFindTheirOwn)
{
	const int kCount = 2000;
	BMessage shared = Labels(kCount);
	const int kThreads = 4;
	std::vector<int> wrong(kThreads, 0);
	std::vector<std::thread> threads;
	for (int t = 0; t < kThreads; t++) {
		threads.emplace_back([&shared, &wrong, t] {
			const BMessage& message = shared;
			for (int round = 0; round < 5; round++) {
				for (int step = 0; step < kCount; step++) {
					int32 index = (step * (2 * t + 1) + round) % kCount;
					const char* name;
					type_code type;
					if (message.GetInfo(B_STRING_TYPE, index, &name, &type)
						!= B_OK) {
						wrong[t]++;
						continue;
					}
					const char* value;
					if (message.FindString(name, &value) != B_OK
						|| strcmp(value + 6, name + 4) != 0) {
						wrong[t]++;
					}
				}
			}
		});
	}
	for (std::thread& thread : threads)
		thread.join();
	for (int t = 0; t < kThreads; t++)
		EXPECT_EQ(wrong[t], 0) << "thread " << t;
}


// Taking out a field moves the later fields up a place while their names'
// bytes stay where they are: a name taken before, asked for by its
// pointer, still finds its own field and not the one now in its place.
// A walk that takes out fields by the names it is given does the same.
TEST(MessageInfoLookupTest, FieldsMovedUpAreNotMistakenForTheOneAskedFor)
{
	BMessage message = Labels(100);
	const char* name;
	type_code type;
	ASSERT_EQ(message.GetInfo(B_STRING_TYPE, 3, &name, &type), B_OK);
	ASSERT_EQ(message.RemoveName("name0"), B_OK);
	const char* value;
	ASSERT_EQ(message.FindString(name, &value), B_OK);
	EXPECT_STREQ(value, "value 3");

	// Fields of even numbers go, the others stay.
	int32 kept = 0;
	for (int32 i = 0;
		 message.GetInfo(B_STRING_TYPE, i, &name, &type) == B_OK;) {
		if (atoi(name + 4) % 2 == 0)
			ASSERT_EQ(message.RemoveName(name), B_OK);
		else {
			ASSERT_EQ(message.FindString(name, &value), B_OK);
			EXPECT_EQ(atoi(value + 6), atoi(name + 4));
			kept++;
			i++;
		}
	}
	EXPECT_EQ(kept, 50);
	EXPECT_EQ(message.CountNames(B_STRING_TYPE), kept);
}
