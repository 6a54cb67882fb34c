// SPDX-License-Identifier: MIT
#include "FlatLayout.h"

#include "TestEnvironment.h"

#include <string.h>


namespace FlatLayout {


// Supports byte-by-byte comparison of flattened messages. PaddingMask() walks the flat format and
// marks the filler bytes after items, going into nested messages with the same mask, and
// FirstDifference() skips what is marked. The remaining functions flatten a message, count its
// nested messages and load sample files.
static void
MarkPadding(const std::string& bytes, size_t start, std::vector<bool>& mask)
{
	// "FOB1" on disk means a big-endian writer.
	bool swap = bytes.compare(start, 4, "FOB1") == 0;
	auto read32 = [&](size_t at) {
		uint32 value;
		memcpy(&value, bytes.data() + at, 4);
		return swap ? __builtin_bswap32(value) : value;
	};
	auto read8 = [&](size_t at) { return (uint8)bytes[at]; };

	uint8 messageFlags = read8(start + 16);
	size_t position = start + 17 + ((messageFlags & 0x02) ? 4 : 0)
		+ ((messageFlags & 0x04) ? 16 : 0);

	while ((read8(position) & 0x01) != 0) {
		uint8 flags = read8(position++);
		bool mini = (flags & 0x02) != 0;
		uint32 type = read32(position);
		position += 4;

		uint32 count = 1;
		if ((flags & 0x08) == 0) {
			count = mini ? read8(position) : read32(position);
			position += mini ? 1 : 4;
		}
		uint32 dataSize = mini ? read8(position) : read32(position);
		position += mini ? 1 : 4;
		position += 1 + read8(position);

		if ((flags & 0x04) == 0) {
			size_t item = position;
			for (uint32 i = 0; i < count; i++) {
				uint32 size = read32(item);
				if (type == B_MESSAGE_TYPE)
					MarkPadding(bytes, item + 4, mask);
				// Size and data together are rounded up to a multiple of 8. With size 5, 4 + 5
				// becomes 16, so bytes 9 to 15 of the item are padding; size 4 fills 8 exactly and
				// leaves none.
				size_t padded = (4 + size + 7) & ~size_t(7);
				for (size_t at = item + 4 + size; at < item + padded; at++)
					mask[at] = true;
				item += padded;
			}
		}
		position += dataSize;
	}
}


std::vector<bool>
PaddingMask(const std::string& bytes)
{
	std::vector<bool> mask(bytes.size(), false);
	MarkPadding(bytes, 0, mask);
	return mask;
}


ssize_t
FirstDifference(const std::string& a, const std::string& b,
	const std::vector<bool>& mask)
{
	// A length mismatch is reported at the end of the shorter string, even if earlier bytes differ
	// too.
	if (a.size() != b.size())
		return std::min(a.size(), b.size());
	for (size_t i = 0; i < a.size(); i++) {
		if (!mask[i] && a[i] != b[i])
			return i;
	}
	return -1;
}


int32
CountMessages(const BMessage& message)
{
	// Starts at 1 for the message itself: with two plain messages inside, the result is 3.
	int32 total = 1;
	const char* name;
	int32 count;
	for (int32 i = 0;
		 message.GetInfo(B_MESSAGE_TYPE, i, &name, nullptr, &count) == B_OK;
		 i++) {
		for (int32 j = 0; j < count; j++) {
			BMessage nested;
			if (message.FindMessage(name, j, &nested) == B_OK)
				total += CountMessages(nested);
		}
	}
	return total;
}


std::string
Flattened(const BMessage& message)
{
	std::string bytes(message.FlattenedSize(), '\0');
	// An empty string tells the caller that flattening failed.
	if (message.Flatten(bytes.data(), bytes.size()) != B_OK)
		bytes.clear();
	return bytes;
}


std::string
Sample(const char* name)
{
	return TestEnvironment::ReadFile(
		TestEnvironment::SamplesDir() + "/" + name);
}


} // namespace FlatLayout
