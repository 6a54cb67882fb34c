// SPDX-License-Identifier: MIT
#ifndef TAG_TEXT_H
#define TAG_TEXT_H

#include <String.h>
#include <SupportDefs.h>

#include <vector>

// The desktop's form of a list of tags: the tags joined by commas, in
// their order, with nothing added around them ("work,urgent"). Reading
// drops the empty pieces that doubled, leading or trailing commas leave;
// every other byte of a tag is kept, spaces included, so an untouched list
// is the same list when read back.
// clang-format off
class TagText {
public:
	typedef std::vector<BString> List;

	// The tags of text, up to its first zero byte and at most length bytes.
	static	List			Split(const char* text, uint32 length);
	static	List			Split(const char* text);

	// Appends the tags of text to tags.
	static	void			SplitInto(const char* text, uint32 length,
								List* tags);

	static	BString			Join(const List& tags);

	static	const char		kSeparator = ',';
};
// clang-format on

#endif // TAG_TEXT_H
