// SPDX-License-Identifier: MIT
#include <String.h>

#include <ctype.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <new>


namespace {

// Implements a growable byte string made of a malloc'd buffer, its used length and its capacity,
// which leaves out the byte kept for the terminator. Inserting, appending and substring
// replacement funnel into _Replace, which grows the buffer through _Reserve and rewrites the
// terminator; edits that keep or shorten the text may write to fData directly. The buffer can be
// null while the string is empty, so readers go through String() or check fLength first. Searches
// share two helpers and deal in byte offsets, not characters.
int32
SafeLength(const char* string)
{
	return string != NULL ? (int32)strlen(string) : 0;
}


// Looks at no more than maxLength bytes, so the input needs no terminator if it is at least that
// long. "abc" with a limit of 10 gives 3, "abcdef" with a limit of 4 gives 4.
int32
BoundedLength(const char* string, int32 maxLength)
{
	if (string == NULL || maxLength <= 0)
		return 0;
	const void* end = memchr(string, '\0', maxLength);
	return end != NULL ? (int32)((const char*)end - string) : maxLength;
}


// Returns the byte offset of the first match at or after `from`, or B_ERROR. An empty needle
// matches at once, at `from`, as long as that is not past the end; callers that must not act on
// this check for it themselves.
int32
FindBytes(const char* haystack, int32 haystackLength, const char* needle,
	int32 needleLength, int32 from, bool ignoreCase)
{
	if (from < 0)
		from = 0;
	for (int32 i = from; i + needleLength <= haystackLength; i++) {
		int result = ignoreCase
			? strncasecmp(haystack + i, needle, needleLength)
			: memcmp(haystack + i, needle, needleLength);
		if (result == 0)
			return i;
	}
	return B_ERROR;
}


int32
FindBytesBackward(const char* haystack, int32 haystackLength,
	const char* needle, int32 needleLength, int32 before, bool ignoreCase)
{
	// The whole match must end at or before `before`. Searching "abcabc" for "abc" before 5 starts
	// at 5 - 3 = 2 and finds 0; before 6 it starts at 3 and finds 3. A needle that is too long
	// makes the start negative and skips the loop.
	int32 start = min_c(before, haystackLength) - needleLength;
	for (int32 i = start; i >= 0; i--) {
		int result = ignoreCase
			? strncasecmp(haystack + i, needle, needleLength)
			: memcmp(haystack + i, needle, needleLength);
		if (result == 0)
			return i;
	}
	return B_ERROR;
}

} // namespace


BString::BString()
{
}


BString::BString(const char* string)
{
	// SetTo ends in _Replace, which reads the buffer, length and capacity, so these must already
	// describe an empty string here.
	SetTo(string);
}


BString::BString(const char* string, int32 maxLength)
{
	SetTo(string, maxLength);
}


BString::BString(const BString& string)
{
	SetTo(string);
}


BString::BString(BString&& string) noexcept :
	fData(string.fData),
	fLength(string.fLength),
	fCapacity(string.fCapacity)
{
	// The source has to let go of the buffer, or both destructors would free it.
	string.fData = NULL;
	string.fLength = 0;
	string.fCapacity = 0;
}


BString::~BString()
{
	free(fData);
}


// Never returns null. The pointer is into the live buffer, so an edit that reallocates makes it
// stale.
const char*
BString::String() const
{
	return fData != NULL ? fData : "";
}


// For example, "a" followed by the bytes c3 a9 is three bytes long but counts as 2: a9 masked with
// c0 is 80 and is skipped.
int32
BString::CountChars() const
{
	int32 count = 0;
	for (int32 i = 0; i < fLength; i++) {
		// Count every byte that does not continue a UTF-8 sequence.
		if ((fData[i] & 0xc0) != 0x80)
			count++;
	}
	return count;
}


void
BString::_Reserve(int32 capacity)
{
	if (capacity <= fCapacity)
		return;
	// At least doubling keeps repeated appends cheap: with capacity 16, a request for 17 gives 32,
	// while a request for 50 gives 50. The first allocation holds at least 16 bytes.
	int32 newCapacity = max_c(capacity, fCapacity * 2);
	newCapacity = max_c(newCapacity, 16);
	// The extra byte is for the terminator, so writing fData[fCapacity] stays in bounds.
	char* data = (char*)realloc(fData, newCapacity + 1);
	// On failure realloc leaves the old block alone, and fData is not yet changed, so the string
	// is still intact when this throws.
	if (data == NULL)
		throw std::bad_alloc();
	fData = data;
	fCapacity = newCapacity;
}


void
BString::_Replace(int32 offset, int32 length, const char* with,
	int32 withLength)
{
	// Replaces bytes [offset, offset + length) by `with`; `with` may point
	// into this string, so it is copied before the buffer moves.
	if (offset < 0)
		offset = 0;
	if (offset > fLength)
		offset = fLength;
	// A negative length, or one reaching past the end, means everything from offset on.
	if (length < 0 || offset + length > fLength)
		length = fLength - offset;

	char* copy = NULL;
	// The range includes the terminator's byte, so a pointer to the very end of this string also
	// counts as its own memory.
	if (with != NULL && fData != NULL && with >= fData
		&& with < fData + fCapacity + 1) {
		copy = (char*)malloc(withLength + 1);
		if (copy == NULL)
			throw std::bad_alloc();
		memcpy(copy, with, withLength);
		with = copy;
	}

	int32 newLength = fLength - length + withLength;
	// Nothing to store and no buffer yet, so none is allocated.
	if (fData == NULL && newLength == 0) {
		free(copy);
		return;
	}
	_Reserve(max_c(newLength, 1));
	// The tail moves before the new bytes go in, and memmove is needed because the ranges may
	// overlap. Replacing the first 5 bytes of "hello world" by "hi" moves 6 bytes from offset 5 to
	// 2 and leaves a length of 11 - 5 + 2 = 8.
	memmove(fData + offset + withLength, fData + offset + length,
		fLength - offset - length);
	if (withLength > 0)
		memcpy(fData + offset, with, withLength);
	fLength = newLength;
	// The move above leaves the terminator out, so it is written anew.
	fData[fLength] = '\0';
	free(copy);
}


BString&
BString::operator=(const BString& string)
{
	return SetTo(string);
}


BString&
BString::operator=(BString&& string) noexcept
{
	// Without this check, moving a string onto itself would free its buffer and then lose its
	// contents.
	if (this != &string) {
		free(fData);
		fData = string.fData;
		fLength = string.fLength;
		fCapacity = string.fCapacity;
		string.fData = NULL;
		string.fLength = 0;
		string.fCapacity = 0;
	}
	return *this;
}


BString&
BString::operator=(const char* string)
{
	return SetTo(string);
}


BString&
BString::operator=(char c)
{
	return SetTo(c, 1);
}


// A null pointer has length 0 here and so empties the string. The argument may point into this
// string, because _Replace copies such input first.
BString&
BString::SetTo(const char* string)
{
	return SetTo(string, SafeLength(string));
}


BString&
BString::SetTo(const char* string, int32 maxLength)
{
	_Replace(0, fLength, string, BoundedLength(string, maxLength));
	return *this;
}


BString&
BString::SetTo(const BString& string)
{
	if (&string != this)
		_Replace(0, fLength, string.String(), string.fLength);
	return *this;
}


// Emptying keeps the buffer for reuse; a count of 0 or less leaves the string empty.
BString&
BString::SetTo(char c, int32 count)
{
	Truncate(0);
	return Append(c, count);
}


// Takes over the buffer without copying the bytes and leaves `from` empty. Adopting itself changes
// nothing, thanks to the check in the move assignment.
BString&
BString::Adopt(BString& from)
{
	*this = static_cast<BString&&>(from);
	return *this;
}


BString&
BString::operator+=(const BString& string)
{
	return Append(string);
}


BString&
BString::operator+=(const char* string)
{
	return Append(string);
}


BString&
BString::operator+=(char c)
{
	return Append(c, 1);
}


// Appending a string to itself works: its bytes are copied aside before the buffer can move, so
// "ab" becomes "abab".
BString&
BString::Append(const BString& string)
{
	_Replace(fLength, 0, string.String(), string.fLength);
	return *this;
}


BString&
BString::Append(const char* string)
{
	_Replace(fLength, 0, string, SafeLength(string));
	return *this;
}


BString&
BString::Append(const char* string, int32 length)
{
	_Replace(fLength, 0, string, BoundedLength(string, length));
	return *this;
}


BString&
BString::Append(char c, int32 count)
{
	return Insert(c, count, fLength);
}


BString&
BString::Prepend(const char* string)
{
	return Insert(string, 0);
}


BString&
BString::Prepend(const BString& string)
{
	_Replace(0, 0, string.String(), string.fLength);
	return *this;
}


BString&
BString::Prepend(char c, int32 count)
{
	return Insert(c, count, 0);
}


BString&
BString::Insert(const char* string, int32 position)
{
	// An offset outside the string is ignored here, whereas _Replace would clamp it and insert at
	// an end.
	if (position >= 0 && position <= fLength)
		_Replace(position, 0, string, SafeLength(string));
	return *this;
}


BString&
BString::Insert(const char* string, int32 length, int32 position)
{
	if (position >= 0 && position <= fLength)
		_Replace(position, 0, string, BoundedLength(string, length));
	return *this;
}


BString&
BString::Insert(char c, int32 count, int32 position)
{
	if (count <= 0 || position < 0 || position > fLength)
		return *this;
	// The run of equal bytes is built in a temporary block, so that _Replace can treat it like any
	// other text.
	char* bytes = (char*)malloc(count);
	if (bytes == NULL)
		throw std::bad_alloc();
	memset(bytes, c, count);
	_Replace(position, 0, bytes, count);
	free(bytes);
	return *this;
}


// Only shortens: a length at or beyond the current one changes nothing. The capacity is kept.
BString&
BString::Truncate(int32 newLength, bool /*lazy*/)
{
	if (newLength < 0)
		newLength = 0;
	// An empty string never passes this test, so a null fData is not written to.
	if (newLength < fLength) {
		fLength = newLength;
		fData[fLength] = '\0';
	}
	return *this;
}


BString&
BString::Remove(int32 from, int32 length)
{
	// The length is cut to what is left: removing 10 bytes at offset 4 of "abcdef" removes 2 and
	// leaves "abcd".
	if (from >= 0 && length > 0 && from < fLength)
		_Replace(from, min_c(length, fLength - from), "", 0);
	return *this;
}


BString&
BString::RemoveFirst(const char* string)
{
	int32 length = SafeLength(string);
	// Null and empty input count as not found, so the search is not run with an empty needle.
	int32 index = length > 0 ? FindFirst(string) : B_ERROR;
	if (index >= 0)
		Remove(index, length);
	return *this;
}


BString&
BString::RemoveLast(const char* string)
{
	int32 length = SafeLength(string);
	int32 index = length > 0 ? FindLast(string) : B_ERROR;
	if (index >= 0)
		Remove(index, length);
	return *this;
}


BString&
BString::RemoveAll(const char* string)
{
	return ReplaceAll(string, "");
}


BString&
BString::RemoveSet(const char* setOfCharsToRemove)
{
	// The early return for an empty string also protects the terminator write below, as fData may
	// be null then.
	if (setOfCharsToRemove == NULL || fLength == 0)
		return *this;
	// Kept bytes are packed to the front in one pass; `to` never overtakes `from`, so no unread
	// byte is overwritten. Removing the set "a" from "banana" leaves "bnn" with length 3.
	int32 to = 0;
	for (int32 from = 0; from < fLength; from++) {
		if (strchr(setOfCharsToRemove, fData[from]) == NULL)
			fData[to++] = fData[from];
	}
	fLength = to;
	fData[fLength] = '\0';
	return *this;
}


BString&
BString::MoveInto(BString& into, int32 from, int32 length)
{
	// The copy has to come first, since the bytes are gone from this string after Remove.
	CopyInto(into, from, length);
	Remove(from, length);
	return into;
}


void
BString::MoveInto(char* into, int32 from, int32 length)
{
	CopyInto(into, from, length);
	Remove(from, length);
}


BString&
BString::CopyInto(BString& into, int32 fromOffset, int32 length) const
{
	// Copying into itself or from an offset outside the string leaves the target as it was.
	if (&into == this || fromOffset < 0 || fromOffset > fLength)
		return into;
	length = min_c(max_c(length, 0), fLength - fromOffset);
	into.SetTo(String() + fromOffset, length);
	return into;
}


void
BString::CopyInto(char* into, int32 fromOffset, int32 length) const
{
	if (into == NULL || fromOffset < 0 || fromOffset > fLength)
		return;
	length = min_c(max_c(length, 0), fLength - fromOffset);
	// No terminator is added, so the caller needs room for the clamped length only and must
	// terminate the text itself if it needs that.
	memcpy(into, String() + fromOffset, length);
}


// Like strcmp, this stops at the first zero byte, so anything stored after one does not count.
int
BString::Compare(const BString& string) const
{
	return strcmp(String(), string.String());
}


int
BString::Compare(const char* string) const
{
	// A null pointer compares like an empty string.
	return strcmp(String(), string != NULL ? string : "");
}


int
BString::Compare(const BString& string, int32 length) const
{
	return strncmp(String(), string.String(), length);
}


int
BString::Compare(const char* string, int32 length) const
{
	return strncmp(String(), string != NULL ? string : "", length);
}


int
BString::ICompare(const BString& string) const
{
	return strcasecmp(String(), string.String());
}


int
BString::ICompare(const char* string) const
{
	return strcasecmp(String(), string != NULL ? string : "");
}


int
BString::ICompare(const BString& string, int32 length) const
{
	return strncasecmp(String(), string.String(), length);
}


int
BString::ICompare(const char* string, int32 length) const
{
	return strncasecmp(String(), string != NULL ? string : "", length);
}


bool
BString::operator<(const BString& s) const
{
	return Compare(s) < 0;
}


bool
BString::operator<=(const BString& s) const
{
	return Compare(s) <= 0;
}


bool
BString::operator==(const BString& s) const
{
	return fLength == s.fLength && Compare(s) == 0;
}


bool
BString::operator>=(const BString& s) const
{
	return Compare(s) >= 0;
}


bool
BString::operator>(const BString& s) const
{
	return Compare(s) > 0;
}


bool
BString::operator!=(const BString& s) const
{
	return !(*this == s);
}


bool
BString::operator<(const char* s) const
{
	return Compare(s) < 0;
}


bool
BString::operator<=(const char* s) const
{
	return Compare(s) <= 0;
}


bool
BString::operator==(const char* s) const
{
	return Compare(s) == 0;
}


bool
BString::operator>=(const char* s) const
{
	return Compare(s) >= 0;
}


bool
BString::operator>(const char* s) const
{
	return Compare(s) > 0;
}


bool
BString::operator!=(const char* s) const
{
	return Compare(s) != 0;
}


int32
BString::FindFirst(const BString& string) const
{
	return FindBytes(String(), fLength, string.String(), string.fLength, 0,
		false);
}


// A null pointer gives B_BAD_VALUE, which is distinct from the B_ERROR for no match.
int32
BString::FindFirst(const char* string) const
{
	if (string == NULL)
		return B_BAD_VALUE;
	return FindBytes(String(), fLength, string, SafeLength(string), 0, false);
}


int32
BString::FindFirst(const BString& string, int32 fromOffset) const
{
	return FindBytes(String(), fLength, string.String(), string.fLength,
		fromOffset, false);
}


int32
BString::FindFirst(const char* string, int32 fromOffset) const
{
	if (string == NULL)
		return B_BAD_VALUE;
	return FindBytes(String(), fLength, string, SafeLength(string), fromOffset,
		false);
}


int32
BString::FindFirst(char c) const
{
	return FindFirst(c, 0);
}


int32
BString::FindFirst(char c, int32 fromOffset) const
{
	// The helper takes an explicit length, so a single char without a terminator can serve as the
	// needle.
	return FindBytes(String(), fLength, &c, 1, fromOffset, false);
}


int32
BString::FindLast(const BString& string) const
{
	return FindBytesBackward(String(), fLength, string.String(), string.fLength,
		fLength, false);
}


int32
BString::FindLast(const char* string) const
{
	if (string == NULL)
		return B_BAD_VALUE;
	return FindBytesBackward(String(), fLength, string, SafeLength(string),
		fLength, false);
}


int32
BString::FindLast(const BString& string, int32 beforeOffset) const
{
	return FindBytesBackward(String(), fLength, string.String(), string.fLength,
		beforeOffset, false);
}


int32
BString::FindLast(const char* string, int32 beforeOffset) const
{
	if (string == NULL)
		return B_BAD_VALUE;
	return FindBytesBackward(String(), fLength, string, SafeLength(string),
		beforeOffset, false);
}


int32
BString::FindLast(char c) const
{
	return FindLast(c, fLength);
}


// The byte at beforeOffset itself is not looked at: in "a/b/c", searching for '/' before 3 starts
// at offset 2 and finds 1.
int32
BString::FindLast(char c, int32 beforeOffset) const
{
	return FindBytesBackward(String(), fLength, &c, 1, beforeOffset, false);
}


int32
BString::IFindFirst(const char* string) const
{
	return IFindFirst(string, 0);
}


int32
BString::IFindFirst(const char* string, int32 fromOffset) const
{
	// From here on the search differs from FindFirst only in the last argument, which selects
	// strncasecmp.
	if (string == NULL)
		return B_BAD_VALUE;
	return FindBytes(String(), fLength, string, SafeLength(string), fromOffset,
		true);
}


int32
BString::IFindLast(const char* string) const
{
	if (string == NULL)
		return B_BAD_VALUE;
	return FindBytesBackward(String(), fLength, string, SafeLength(string),
		fLength, true);
}


bool
BString::StartsWith(const char* prefix) const
{
	int32 length = SafeLength(prefix);
	// The length test comes first, so the comparison cannot run past the end of this string.
	return length <= fLength && memcmp(String(), prefix, length) == 0;
}


bool
BString::EndsWith(const char* suffix) const
{
	int32 length = SafeLength(suffix);
	// For "report.txt" and ".txt" the comparison starts at 10 - 4 = 6.
	return length <= fLength
		&& memcmp(String() + fLength - length, suffix, length) == 0;
}


BString&
BString::ReplaceFirst(char replaceThis, char withThis)
{
	return Replace(replaceThis, withThis, 1, 0);
}


BString&
BString::ReplaceLast(char replaceThis, char withThis)
{
	int32 index = FindLast(replaceThis);
	// One byte replaces another, so the length stays the same and no _Replace is needed.
	if (index >= 0)
		fData[index] = withThis;
	return *this;
}


BString&
BString::ReplaceAll(char replaceThis, char withThis, int32 fromOffset)
{
	// INT32_MAX stands for no limit, as a string cannot hold more matches than that.
	return Replace(replaceThis, withThis, INT32_MAX, fromOffset);
}


BString&
BString::Replace(char replaceThis, char withThis, int32 maxReplaceCount,
	int32 fromOffset)
{
	for (int32 i = max_c(fromOffset, 0); i < fLength && maxReplaceCount > 0;
		 i++) {
		if (fData[i] == replaceThis) {
			fData[i] = withThis;
			maxReplaceCount--;
		}
	}
	return *this;
}


BString&
BString::ReplaceFirst(const char* replaceThis, const char* withThis)
{
	return Replace(replaceThis, withThis, 1, 0);
}


BString&
BString::ReplaceLast(const char* replaceThis, const char* withThis)
{
	int32 length = SafeLength(replaceThis);
	int32 index = length > 0 ? FindLast(replaceThis) : B_ERROR;
	if (index >= 0)
		_Replace(index, length, withThis, SafeLength(withThis));
	return *this;
}


BString&
BString::ReplaceAll(const char* replaceThis, const char* withThis,
	int32 fromOffset)
{
	return Replace(replaceThis, withThis, INT32_MAX, fromOffset);
}


BString&
BString::Replace(const char* replaceThis, const char* withThis,
	int32 maxReplaceCount, int32 fromOffset)
{
	int32 length = SafeLength(replaceThis);
	// An empty pattern would match at each position, so it is ruled out before the search.
	if (length == 0)
		return *this;
	int32 withLength = SafeLength(withThis);
	int32 index = FindFirst(replaceThis, max_c(fromOffset, 0));
	while (index >= 0 && maxReplaceCount-- > 0) {
		_Replace(index, length, withThis, withLength);
		// The search resumes after the inserted text, so replacements are not replaced again.
		// Turning "a" into "aa" in "aaa" resumes at 2, 4 and 6 and ends with "aaaaaa" instead of
		// looping.
		index = FindFirst(replaceThis, index + withLength);
	}
	return *this;
}


BString&
BString::ReplaceSet(const char* setOfChars, char with)
{
	if (setOfChars == NULL)
		return *this;
	for (int32 i = 0; i < fLength; i++) {
		if (strchr(setOfChars, fData[i]) != NULL)
			fData[i] = with;
	}
	return *this;
}


char
BString::operator[](int32 index) const
{
	return ByteAt(index);
}


char
BString::ByteAt(int32 index) const
{
	// An index out of range reads as a zero byte, which looks the same as a zero byte stored in
	// the string.
	if (index < 0 || index >= fLength)
		return '\0';
	return fData[index];
}


// Gives direct write access to at least maxLength bytes plus a terminator, with the present text
// kept. Call UnlockBuffer after writing, because fLength does not follow what is written through
// the pointer.
char*
BString::LockBuffer(int32 maxLength)
{
	_Reserve(max_c(maxLength, fLength));
	// With an empty string and maxLength 0 the first call reserves nothing, so this one makes sure
	// there is a buffer to return.
	if (fData == NULL)
		_Reserve(1);
	fData[fLength] = '\0';
	return fData;
}


BString&
BString::UnlockBuffer(int32 length)
{
	if (fData == NULL)
		return *this;
	// A negative length means up to the first zero byte, searched for within the capacity only.
	if (length < 0)
		length = (int32)strnlen(fData, fCapacity);
	fLength = min_c(length, fCapacity);
	fData[fLength] = '\0';
	return *this;
}


BString&
BString::ToLower()
{
	// The cast is needed because tolower is undefined for negative values other than EOF, which
	// bytes above 127 would be with a signed char. The conversion goes byte by byte.
	for (int32 i = 0; i < fLength; i++)
		fData[i] = (char)tolower((unsigned char)fData[i]);
	return *this;
}


BString&
BString::ToUpper()
{
	for (int32 i = 0; i < fLength; i++)
		fData[i] = (char)toupper((unsigned char)fData[i]);
	return *this;
}


BString&
BString::Capitalize()
{
	// The rest is lowered as well, so "hELLO" becomes "Hello".
	ToLower();
	if (fLength > 0)
		fData[0] = (char)toupper((unsigned char)fData[0]);
	return *this;
}


BString&
BString::Trim()
{
	int32 start = 0;
	while (start < fLength && isspace((unsigned char)fData[start]))
		start++;
	int32 end = fLength;
	while (end > start && isspace((unsigned char)fData[end - 1]))
		end--;
	// The end is cut first, while `end` is still a valid offset; removing the front would shift
	// it. For "  ab " start is 2 and end is 4, which leaves "ab".
	Truncate(end);
	Remove(0, start);
	return *this;
}


BString&
BString::operator<<(const char* string)
{
	return Append(string);
}
BString&
BString::operator<<(const BString& string)
{
	return Append(string);
}
BString&
BString::operator<<(char c)
{
	return Append(c, 1);
}


BString&
BString::operator<<(int value)
{
	return *this << (long long)value;
}


BString&
BString::operator<<(unsigned int value)
{
	return *this << (unsigned long long)value;
}


BString&
BString::operator<<(long value)
{
	return *this << (long long)value;
}


BString&
BString::operator<<(unsigned long value)
{
	return *this << (unsigned long long)value;
}


BString&
BString::operator<<(long long value)
{
	// The longest 64-bit value takes 20 characters with its sign, so it fits with the terminator.
	char buffer[32];
	snprintf(buffer, sizeof(buffer), "%lld", value);
	return Append(buffer);
}


BString&
BString::operator<<(unsigned long long value)
{
	char buffer[32];
	snprintf(buffer, sizeof(buffer), "%llu", value);
	return Append(buffer);
}


BString&
BString::operator<<(float value)
{
	return *this << (double)value;
}


BString&
BString::operator<<(double value)
{
	char buffer[64];
	// Two decimals are always written, so 3.14159 is appended as 3.14 and 2 as 2.00.
	snprintf(buffer, sizeof(buffer), "%.2f", value);
	return Append(buffer);
}


BString&
BString::SetToFormat(const char* format, ...)
{
	va_list args;
	va_start(args, format);
	va_list copy;
	// The measuring pass uses up its argument list, so it gets a copy and the writing pass keeps
	// the original.
	va_copy(copy, args);
	int length = vsnprintf(NULL, 0, format, copy);
	va_end(copy);
	// A formatting error leaves the string empty.
	if (length < 0) {
		va_end(args);
		return Truncate(0);
	}
	Truncate(0);
	// At least 1 is reserved, so fData is not null even when the result is empty. The terminator
	// written below fits in the extra byte that _Reserve adds.
	_Reserve(max_c(length, 1));
	vsnprintf(fData, length + 1, format, args);
	va_end(args);
	fLength = length;
	return *this;
}


// These operators allow a C string on the left by swapping the sides, so the comparison is
// mirrored: a < b becomes b > a.
bool
operator<(const char* a, const BString& b)
{
	return b > a;
}
bool
operator<=(const char* a, const BString& b)
{
	return b >= a;
}
bool
operator==(const char* a, const BString& b)
{
	return b == a;
}
bool
operator>(const char* a, const BString& b)
{
	return b < a;
}
bool
operator>=(const char* a, const BString& b)
{
	return b <= a;
}
bool
operator!=(const char* a, const BString& b)
{
	return b != a;
}


int
Compare(const BString& a, const BString& b)
{
	return a.Compare(b);
}


int
ICompare(const BString& a, const BString& b)
{
	return a.ICompare(b);
}
