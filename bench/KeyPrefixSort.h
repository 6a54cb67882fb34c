// SPDX-License-Identifier: MIT
#ifndef KEY_PREFIX_SORT_H
#define KEY_PREFIX_SORT_H

// The fastest plain way to sort many names without regard to case, and so
// the floor of a list that sorts its rows: every name's first 16 bytes,
// lowered, become two numbers that sort as the bytes do, kept beside the
// name's place; the sort compares those numbers and reads the names
// themselves only when two prefixes are alike. Ties keep their places, so
// the sort is stable. Building the keys is part of the sort.

#include <stdint.h>
#include <string.h>
#include <strings.h>

#include <algorithm>
#include <string>
#include <vector>

namespace prefix_sort {

struct Entry {
	uint64_t high;
	uint64_t low;
	uint32_t index;
};


inline uint64_t
LoweredWord(const unsigned char* bytes, size_t size)
{
	uint64_t word = 0;
	for (size_t i = 0; i < 8; i++) {
		unsigned char byte = i < size ? bytes[i] : 0;
		if (byte >= 'A' && byte <= 'Z')
			byte += 'a' - 'A';
		word = word << 8 | byte;
	}
	return word;
}


// The order of the names: order[i] is the place of the i-th name in it.
inline void
Sort(const std::vector<const char*>& names, std::vector<uint32_t>* order)
{
	std::vector<Entry> entries(names.size());
	for (size_t i = 0; i < names.size(); i++) {
		const unsigned char* name = (const unsigned char*)names[i];
		size_t length = strnlen(names[i], 16);
		entries[i].high = LoweredWord(name, length);
		entries[i].low = LoweredWord(name + std::min<size_t>(length, 8),
			length > 8 ? length - 8 : 0);
		entries[i].index = i;
	}
	std::sort(entries.begin(), entries.end(),
		[&names](const Entry& a, const Entry& b) {
			if (a.high != b.high)
				return a.high < b.high;
			if (a.low != b.low)
				return a.low < b.low;
			int result = strcasecmp(names[a.index], names[b.index]);
			return result != 0 ? result < 0 : a.index < b.index;
		});
	order->resize(entries.size());
	for (size_t i = 0; i < entries.size(); i++)
		(*order)[i] = entries[i].index;
}


inline void
Sort(const std::vector<std::string>& names, std::vector<uint32_t>* order)
{
	std::vector<const char*> pointers(names.size());
	for (size_t i = 0; i < names.size(); i++)
		pointers[i] = names[i].c_str();
	Sort(pointers, order);
}

} // namespace prefix_sort

#endif // KEY_PREFIX_SORT_H
