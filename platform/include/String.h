// SPDX-License-Identifier: MIT
#ifndef _B_STRING_H
#define _B_STRING_H

#include <SupportDefs.h>

// A byte string that owns its buffer; lengths and offsets count bytes.
// clang-format off
class BString {
public:
						BString();
						// Not explicit, so a C string converts by itself wherever a BString or a
						// const reference to one is expected.
						BString(const char* string);
						BString(const char* string, int32 maxLength);
						BString(const BString& string);
						// Being noexcept lets standard containers such as std::vector move strings
						// instead of copying them when they grow.
						BString(BString&& string) noexcept;
						~BString();

			const char*	String() const;
			// Reads the stored count instead of scanning for a terminator. It counts bytes, so an
			// "é" in UTF-8 adds 2; use CountChars() when characters matter.
			int32		Length() const { return fLength; }
			int32		CountChars() const;
			bool		IsEmpty() const { return fLength == 0; }

			BString&	operator=(const BString& string);
			BString&	operator=(BString&& string) noexcept;
			BString&	operator=(const char* string);
			BString&	operator=(char c);
			BString&	SetTo(const char* string);
			BString&	SetTo(const char* string, int32 maxLength);
			BString&	SetTo(const BString& string);
			BString&	SetTo(char c, int32 count);
			// Takes its source by non-const reference, unlike SetTo(), so do not count on the
			// source keeping its content.
			BString&	Adopt(BString& from);

			BString&	operator+=(const BString& string);
			BString&	operator+=(const char* string);
			BString&	operator+=(char c);
			BString&	Append(const BString& string);
			BString&	Append(const char* string);
			BString&	Append(const char* string, int32 length);
			BString&	Append(char c, int32 count);
			BString&	Prepend(const char* string);
			BString&	Prepend(const BString& string);
			BString&	Prepend(char c, int32 count);
			BString&	Insert(const char* string, int32 position);
			BString&	Insert(const char* string, int32 length, int32 position);
			BString&	Insert(char c, int32 count, int32 position);

			BString&	Truncate(int32 newLength, bool lazy = true);
			BString&	Remove(int32 from, int32 length);
			BString&	RemoveFirst(const char* string);
			BString&	RemoveLast(const char* string);
			BString&	RemoveAll(const char* string);
			BString&	RemoveSet(const char* setOfCharsToRemove);
			BString&	MoveInto(BString& into, int32 from, int32 length);
			// No destination size is passed, so the caller must make sure that the buffer has room
			// for the bytes asked for. The same holds for CopyInto() with a char pointer.
			void		MoveInto(char* into, int32 from, int32 length);
			BString&	CopyInto(BString& into, int32 fromOffset,
							int32 length) const;
			void		CopyInto(char* into, int32 fromOffset,
							int32 length) const;

			int			Compare(const BString& string) const;
			int			Compare(const char* string) const;
			int			Compare(const BString& string, int32 length) const;
			int			Compare(const char* string, int32 length) const;
			int			ICompare(const BString& string) const;
			int			ICompare(const char* string) const;
			int			ICompare(const BString& string, int32 length) const;
			int			ICompare(const char* string, int32 length) const;

			bool		operator<(const BString& string) const;
			bool		operator<=(const BString& string) const;
			bool		operator==(const BString& string) const;
			bool		operator>=(const BString& string) const;
			bool		operator>(const BString& string) const;
			bool		operator!=(const BString& string) const;
			// These overloads are more than a shortcut. With the BString versions alone, comparing
			// a string with a literal could convert either the literal to a BString or the BString
			// to a pointer, and the compiler would reject the call as ambiguous.
			bool		operator<(const char* string) const;
			bool		operator<=(const char* string) const;
			bool		operator==(const char* string) const;
			bool		operator>=(const char* string) const;
			bool		operator>(const char* string) const;
			bool		operator!=(const char* string) const;
						// Lets a BString be passed where a C string is expected. The conversion
						// does not happen for variadic arguments, so call String() explicitly for
						// printf-style functions. Do not keep the pointer beyond a change to the
						// string or its destruction.
						operator const char*() const { return String(); }

			// The result is a byte offset, and a match at the very start is offset 0, so it must
			// not be tested as a truth value.
			int32		FindFirst(const BString& string) const;
			int32		FindFirst(const char* string) const;
			int32		FindFirst(const BString& string, int32 fromOffset) const;
			int32		FindFirst(const char* string, int32 fromOffset) const;
			int32		FindFirst(char c) const;
			int32		FindFirst(char c, int32 fromOffset) const;
			int32		FindLast(const BString& string) const;
			int32		FindLast(const char* string) const;
			int32		FindLast(const BString& string, int32 beforeOffset) const;
			int32		FindLast(const char* string, int32 beforeOffset) const;
			int32		FindLast(char c) const;
			int32		FindLast(char c, int32 beforeOffset) const;
			int32		IFindFirst(const char* string) const;
			int32		IFindFirst(const char* string, int32 fromOffset) const;
			int32		IFindLast(const char* string) const;
			bool		StartsWith(const char* prefix) const;
			bool		EndsWith(const char* suffix) const;

			BString&	ReplaceFirst(char replaceThis, char withThis);
			BString&	ReplaceLast(char replaceThis, char withThis);
			BString&	ReplaceAll(char replaceThis, char withThis,
							int32 fromOffset = 0);
			BString&	Replace(char replaceThis, char withThis,
							int32 maxReplaceCount, int32 fromOffset = 0);
			BString&	ReplaceFirst(const char* replaceThis, const char* withThis);
			BString&	ReplaceLast(const char* replaceThis, const char* withThis);
			BString&	ReplaceAll(const char* replaceThis, const char* withThis,
							int32 fromOffset = 0);
			BString&	Replace(const char* replaceThis, const char* withThis,
							int32 maxReplaceCount, int32 fromOffset = 0);
			BString&	ReplaceSet(const char* setOfChars, char with);

			// Returns the byte by value, so an assignment to string[0] does not compile.
			char		operator[](int32 index) const;
			char		ByteAt(int32 index) const;

			// Gives direct write access to the bytes. Writing through the pointer cannot update
			// fLength, so finish with UnlockBuffer() before using the string again.
			char*		LockBuffer(int32 maxLength);
			BString&	UnlockBuffer(int32 length = -1);

			BString&	ToLower();
			BString&	ToUpper();
			BString&	Capitalize();
			BString&	Trim();

			BString&	operator<<(const char* string);
			BString&	operator<<(const BString& string);
			BString&	operator<<(char c);
			// There is an overload for each of int, long and long long, signed and unsigned, so
			// that a fixed-width integer matches exactly whatever type it stands for. A uint8
			// promotes to int and therefore lands here, not in the char overload.
			BString&	operator<<(int value);
			BString&	operator<<(unsigned int value);
			BString&	operator<<(long value);
			BString&	operator<<(unsigned long value);
			BString&	operator<<(long long value);
			BString&	operator<<(unsigned long long value);
			BString&	operator<<(float value);
			BString&	operator<<(double value);

			// Formats like printf and replaces the content.
			BString&	SetToFormat(const char* format, ...)
							__attribute__((format(printf, 2, 3)));

private:
			void		_Reserve(int32 capacity);
			// One range exchange can express several edits: length 0 describes an insertion,
			// withLength 0 a removal, and replacing 2 bytes with 5 makes the string 3 bytes
			// longer.
			void		_Replace(int32 offset, int32 length,
							const char* with, int32 withLength);

			char*		fData = NULL;
			// Length() and IsEmpty() trust this count without looking at the buffer, so code that
			// changes the content has to keep it in step.
			int32		fLength = 0;
			// Kept apart from fLength so that the buffer can be larger than the text it holds.
			int32		fCapacity = 0;
};
// clang-format on

bool operator<(const char* a, const BString& b);
// A member operator needs a BString on its left side; these free ones serve comparisons that have
// the C string there.
bool operator<=(const char* a, const BString& b);
bool operator==(const char* a, const BString& b);
bool operator>(const char* a, const BString& b);
bool operator>=(const char* a, const BString& b);
bool operator!=(const char* a, const BString& b);

int Compare(const BString& a, const BString& b);
int ICompare(const BString& a, const BString& b);

#endif // _B_STRING_H
