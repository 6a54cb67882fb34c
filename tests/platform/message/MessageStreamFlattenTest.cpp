// SPDX-License-Identifier: MIT
#include "FlatLayout.h"

#include <DataIO.h>
#include <Message.h>

#include <gtest/gtest.h>

#include <string.h>

#include <algorithm>
#include <string>

using FlatLayout::Flattened;


namespace {


// Takes a few bytes at a time, as a pipe does, and can fail with an error
// of its own once it holds a given number of bytes.
class SippingStream : public BDataIO {
public:
	explicit SippingStream(size_t failAt = SIZE_MAX) :
		fFailAt(failAt)
	{
	}

	ssize_t Read(void*, size_t) override { return B_NOT_ALLOWED; }

	ssize_t Write(const void* buffer, size_t size) override
	{
		if (fBytes.size() >= fFailAt)
			return B_DEVICE_FULL;
		size = std::min(
			{size, (size_t)1 + fBytes.size() % 4093, fFailAt - fBytes.size()});
		fBytes.append((const char*)buffer, size);
		return size;
	}

	const std::string& Bytes() const { return fBytes; }

	// clang-format off
private:
	std::string	fBytes;
	size_t		fFailAt;
};
// clang-format on


BMessage
ManyFields(int32 count, size_t valueLength)
{
	BMessage message('many');
	for (int32 i = 0; i < count; i++) {
		message.AddString(("field " + std::to_string(i)).c_str(),
			std::string(valueLength + i % 13, 'v').c_str());
	}
	return message;
}


} // namespace


// A stream gets the very bytes a buffer gets, whether the fields fit in
// what is written at a time, cross its end, or one is far larger.
TEST(MessageStreamFlattenTest, StreamGetsTheBytesOfTheBuffer)
{
	BMessage large = ManyFields(3, 10);
	large.AddData("huge", B_RAW_TYPE, std::string(200000, 'h').data(), 200000);
	large.AddInt32("after", 7);

	struct Case {
		const char* name;
		BMessage message;
	};
	const Case cases[] = {
		{"empty", BMessage('empt')},
		{"a few fields", ManyFields(5, 3)},
		{"many fields", ManyFields(20000, 20)},
		{"a field larger than a write", large},
	};

	for (const Case& test : cases) {
		SCOPED_TRACE(test.name);
		SippingStream stream;
		ssize_t size = -1;
		ASSERT_EQ(test.message.Flatten(&stream, &size), B_OK);
		EXPECT_EQ(size, test.message.FlattenedSize());
		EXPECT_TRUE(stream.Bytes() == Flattened(test.message));

		BMallocIO memory;
		ASSERT_EQ(test.message.Flatten(&memory), B_OK);
		EXPECT_TRUE(
			std::string((const char*)memory.Buffer(), memory.BufferLength())
			== Flattened(test.message));
	}
}


TEST(MessageStreamFlattenTest, FailingStreamEndsTheFlattenWithItsError)
{
	BMessage message = ManyFields(20000, 20);
	const std::string bytes = Flattened(message);

	for (size_t failAt :
		{(size_t)0, (size_t)10, (size_t)70000, bytes.size() - 1}) {
		SCOPED_TRACE(failAt);
		SippingStream stream(failAt);
		ssize_t size = -1;
		EXPECT_EQ(message.Flatten(&stream, &size), B_DEVICE_FULL);
		EXPECT_EQ((size_t)size, failAt);
		EXPECT_EQ(stream.Bytes(), bytes.substr(0, failAt));
	}
}
