// SPDX-License-Identifier: MIT
#ifndef FLAT_LAYOUT_H
#define FLAT_LAYOUT_H

#include <Message.h>

#include <string>
#include <vector>

// Test-side readings of flattened bytes, written from the format notes and
// independent of the reader under test.
namespace FlatLayout {

// Marks the padding after every variable item of the R5-form message at
// the start of bytes (either byte order), nested messages included.
std::vector<bool> PaddingMask(const std::string& bytes);

// The offset of the first byte where a and b differ outside the mask, or
// -1 when they are equal there.
ssize_t FirstDifference(const std::string& a, const std::string& b,
	const std::vector<bool>& mask);

// The message and all messages nested in it, at any depth.
int32 CountMessages(const BMessage& message);

std::string Flattened(const BMessage& message);
std::string Sample(const char* name);

} // namespace FlatLayout

#endif // FLAT_LAYOUT_H
