// SPDX-License-Identifier: MIT
#include "TagText.h"

#include <string.h>


TagText::List
TagText::Split(const char* text, uint32 length)
{
	List tags;
	SplitInto(text, length, &tags);
	return tags;
}


TagText::List
TagText::Split(const char* text)
{
	return Split(text, text != NULL ? strlen(text) : 0);
}


void
TagText::SplitInto(const char* text, uint32 length, List* tags)
{
	if (text == NULL)
		return;

	const char* end = (const char*)memchr(text, '\0', length);
	if (end == NULL)
		end = text + length;

	const char* start = text;
	while (start < end) {
		const char* comma = (const char*)memchr(start, kSeparator, end - start);
		const char* stop = comma != NULL ? comma : end;
		if (stop > start)
			tags->push_back(BString(start, (int32)(stop - start)));
		start = stop + 1;
	}
}


BString
TagText::Join(const List& tags)
{
	BString text;
	for (size_t i = 0; i < tags.size(); i++) {
		if (i > 0)
			text += kSeparator;
		text += tags[i];
	}
	return text;
}
