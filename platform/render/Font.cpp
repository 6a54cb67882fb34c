// SPDX-License-Identifier: MIT
#include <Font.h>

#include <String.h>

#include <stdio.h>
#include <string.h>

#include <string>

#include "render/FontEngine.h"

using BPrivate::FontChar;
using BPrivate::FontEngine;


namespace {

// Sizes in pixels. The plain size lets the widest panel name of the
// preferences window fit its 95-pixel list and a text line fit a 16-pixel
// list row; titles and fixed-width text are a little larger.
constinit BFont sPlainFont("DejaVu Sans", "Book", 10.0f, B_REGULAR_FACE);
constinit BFont sBoldFont("DejaVu Sans", "Bold", 12.0f, B_BOLD_FACE);
constinit BFont sFixedFont("DejaVu Sans Mono", "Book", 12.0f, B_REGULAR_FACE);

// The ellipsis character U+2026 in UTF-8; its three bytes are the length TruncateString() passes
// when measuring it.
const char kEllipsis[] = "\xe2\x80\xa6";


// Advances are in 64ths of a pixel, so the sum is too: 640 stands for 10 pixels. The range leaves
// out the character at "to".
int64
Sum(const std::vector<FontChar>& chars, size_t from, size_t to)
{
	int64 sum = 0;
	for (size_t i = from; i < to; i++)
		sum += chars[i].advance;
	return sum;
}


// The ends of the text to keep when characters have to go; the kept
// characters are [0, *head) and [*tail, count).
void
ChooseKept(const std::vector<FontChar>& chars, uint32 mode, int64 room,
	size_t* head, size_t* tail)
{
	size_t count = chars.size();
	*head = 0;
	*tail = count;
	int64 used = 0;

	switch (mode) {
		// Walks back from the end, so *tail stops at the first character kept. Five characters of
		// 640 each with room for 1500 leave *tail at 3, as a third would need 1920.
		case B_TRUNCATE_BEGINNING:
			while (*tail > 0 && used + chars[*tail - 1].advance <= room)
				used += chars[--*tail].advance;
			break;

		case B_TRUNCATE_MIDDLE:
		case B_TRUNCATE_SMART: {
			// Take from both ends in turn, the head first; when one end's
			// next character does not fit, the other end may still go on.
			bool headTurn = true;
			bool headBlocked = false;
			bool tailBlocked = false;
			// With five characters of 10 each and room for 35, the head, the tail and the head
			// again take 30; then both ends are blocked, which leaves *head at 2 and *tail at 4.
			// Stopping when the two meet keeps a character from being taken twice.
			while (*head < *tail && !(headBlocked && tailBlocked)) {
				if (headTurn && !headBlocked) {
					if (used + chars[*head].advance <= room)
						used += chars[(*head)++].advance;
					else
						headBlocked = true;
				} else if (!headTurn && !tailBlocked) {
					if (used + chars[*tail - 1].advance <= room)
						used += chars[--*tail].advance;
					else
						tailBlocked = true;
				}
				// The turn passes on even when an end is blocked, so the other end gets every
				// second pass until it is blocked as well.
				headTurn = !headTurn;
			}
			break;
		}

		case B_TRUNCATE_END:
		default:
			while (*head < count && used + chars[*head].advance <= room)
				used += chars[(*head)++].advance;
			break;
	}
}

} // namespace


// The fonts behind these pointers are constant-initialized, so constructors of static objects in
// other files can already copy them.
const BFont* be_plain_font = &sPlainFont;
const BFont* be_bold_font = &sBoldFont;
const BFont* be_fixed_font = &sFixedFont;


BFont::BFont()
{
	_Assign(*be_plain_font);
}


BFont::BFont(const BFont& font)
{
	_Assign(font);
}


BFont::BFont(const BFont* font)
{
	_Assign(font != NULL ? *font : *be_plain_font);
}


BFont&
BFont::operator=(const BFont& font)
{
	if (this != &font)
		_Assign(font);
	return *this;
}


bool
BFont::operator==(const BFont& font) const
{
	// The resolved face is left out, as it is only a cache: a font that has not been measured yet
	// still equals its measured copy.
	return strcmp(fFamily, font.fFamily) == 0
		&& strcmp(fStyle, font.fStyle) == 0 && fSize == font.fSize
		&& fShear == font.fShear && fRotation == font.fRotation
		&& fSpacing == font.fSpacing && fEncoding == font.fEncoding
		&& fFace == font.fFace && fFlags == font.fFlags;
}


bool
BFont::operator!=(const BFont& font) const
{
	return !(*this == font);
}


// A null family keeps the current one, and a null style asks for the regular face of the family.
// Without an exact match nothing is changed, so a caller can try a name and keep the old font on
// failure.
status_t
BFont::SetFamilyAndStyle(const font_family family, const font_style style)
{
	const char* familyName = family != NULL ? family : fFamily;
	if (style == NULL)
		return SetFamilyAndFace(familyName, B_REGULAR_FACE);

	bool exact = false;
	BPrivate::FontFace* face
		= FontEngine::Default().Resolve(familyName, style, &exact);
	if (!exact)
		return B_NAME_NOT_FOUND;

	_Copy(fFamily, face->Family(), sizeof(font_family));
	_Copy(fStyle, face->Style(), sizeof(font_style));
	// The flags come from the face that was found, whereas SetFamilyAndFace() records the flags
	// the caller asked for.
	fFace = face->FaceFlags();
	// The release store pairs with the acquire load in FontFace(), so a thread that sees the
	// pointer also sees the face it points to.
	fResolved.store(face, std::memory_order_release);
	return B_OK;
}


status_t
BFont::SetFamilyAndFace(const font_family family, uint16 face)
{
	const char* familyName = family != NULL ? family : fFamily;
	bool exact = false;
	BPrivate::FontFace* resolved
		= FontEngine::Default().ResolveFace(familyName, face, &exact);
	if (!exact)
		return B_NAME_NOT_FOUND;

	_Copy(fFamily, resolved->Family(), sizeof(font_family));
	_Copy(fStyle, resolved->Style(), sizeof(font_style));
	fFace = face;
	fResolved.store(resolved, std::memory_order_release);
	return B_OK;
}


void
BFont::GetFamilyAndStyle(font_family* family, font_style* style) const
{
	if (family != NULL)
		_Copy(*family, fFamily, sizeof(font_family));
	if (style != NULL)
		_Copy(*style, fStyle, sizeof(font_style));
}


void
BFont::SetSize(float size)
{
	// NaN fails the comparison and becomes 0, as negative sizes do.
	fSize = size > 0.0f ? size : 0.0f;
}


void
BFont::SetShear(float shear)
{
	// Shear is held between 45 and 135 degrees: 30 becomes 45 and 150 becomes 135.
	fShear = shear < 45.0f ? 45.0f : (shear > 135.0f ? 135.0f : shear);
}


void
BFont::SetRotation(float rotation)
{
	fRotation = rotation;
}


void
BFont::SetSpacing(uint8 spacing)
{
	fSpacing = spacing;
}


void
BFont::SetEncoding(uint8 encoding)
{
	fEncoding = encoding;
}


void
BFont::SetFace(uint16 face)
{
	// Keeps the family; a family without the wanted face still records it.
	if (SetFamilyAndFace(fFamily, face) != B_OK)
		fFace = face;
}


void
BFont::SetFlags(uint32 flags)
{
	fFlags = flags;
}


bool
BFont::IsFixed() const
{
	return FontFace()->IsFixed();
}


float
BFont::StringWidth(const char* string) const
{
	if (string == NULL)
		return 0.0f;
	return StringWidth(string, (int32)strlen(string));
}


float
BFont::StringWidth(const char* string, int32 length) const
{
	if (string == NULL || length <= 0)
		return 0.0f;
	// The length is an upper limit; a terminating null before it ends the text.
	length = (int32)strnlen(string, length);
	return FontFace()->Width(string, length, fSize) / 64.0f;
}


void
BFont::GetStringWidths(const char* stringArray[], const int32 lengthArray[],
	int32 numStrings, float widthArray[]) const
{
	for (int32 i = 0; i < numStrings; i++)
		widthArray[i] = StringWidth(stringArray[i], lengthArray[i]);
}


void
BFont::GetEscapements(const char charArray[], int32 numChars,
	float escapementArray[]) const
{
	if (charArray == NULL || escapementArray == NULL || numChars <= 0)
		return;

	// Enough bytes for numChars characters of up to four bytes each.
	int32 length = (int32)strnlen(charArray, (size_t)numChars * 4);
	std::vector<FontChar> chars;
	FontFace()->Layout(charArray, length, fSize, chars);

	// Escapements are relative to the font size: an advance of 384 at size 12 is 6 pixels, giving
	// 0.5. Entries past the last character laid out are set to 0, as is everything at size 0,
	// which also avoids dividing by it.
	for (int32 i = 0; i < numChars; i++) {
		escapementArray[i] = i < (int32)chars.size() && fSize > 0.0f
			? chars[i].advance / 64.0f / fSize
			: 0.0f;
	}
}


void
BFont::GetHeight(font_height* height) const
{
	if (height != NULL)
		FontFace()->GetHeight(fSize, height);
}


void
BFont::TruncateString(BString* inOut, uint32 mode, float width) const
{
	if (inOut == NULL)
		return;

	// Written as a negation so that NaN becomes 0 along with negative widths.
	if (!(width > 0.0f))
		width = 0.0f;

	const char* text = inOut->String();
	std::vector<FontChar> chars;
	FontFace()->Layout(text, inOut->Length(), fSize, chars);
	double limit = (double)width * 64.0;
	if (Sum(chars, 0, chars.size()) <= limit)
		return;

	// The ellipsis is paid for first and the kept text gets the rest. For a width of 50 the limit
	// is 3200; an ellipsis of 640 leaves 2560. When not even the ellipsis fits, the string becomes
	// empty.
	double room = limit - FontFace()->Width(kEllipsis, 3, fSize);
	if (room < 0) {
		inOut->SetTo("");
		return;
	}

	size_t head;
	size_t tail;
	// The room is smaller than the text's total width here, since text that fits has already
	// returned, so the cast to int64 cannot overflow however large the width was.
	ChooseKept(chars, mode, (int64)room, &head, &tail);

	std::string result;
	// Cuts at the end of the last kept character, not at a character count, so that multi-byte
	// characters stay whole.
	if (head > 0)
		result.append(text, chars[head - 1].offset + chars[head - 1].bytes);
	result += kEllipsis;
	if (tail < chars.size())
		result.append(text + chars[tail].offset);
	// The result is built apart because text points into the string that is replaced here.
	inOut->SetTo(result.c_str());
}


void
BFont::PrintToStream() const
{
	printf("BFont(family: \"%s\", style: \"%s\", size: %.1f, face: 0x%x, "
		   "shear: %.1f, rotation: %.1f)\n",
		fFamily, fStyle, fSize, (unsigned)fFace, fShear, fRotation);
}


BPrivate::FontFace*
BFont::FontFace() const
{
	// Looks the face up on first use and remembers it, which is why the cache changes in a const
	// method. Whether the match was exact is ignored here: measuring goes on with the face the
	// engine gives for the names.
	BPrivate::FontFace* face = fResolved.load(std::memory_order_acquire);
	if (face == NULL) {
		bool exact;
		face = FontEngine::Default().Resolve(fFamily, fStyle, &exact);
		fResolved.store(face, std::memory_order_release);
	}
	return face;
}


void
BFont::_Assign(const BFont& font)
{
	memcpy(fFamily, font.fFamily, sizeof(font_family));
	memcpy(fStyle, font.fStyle, sizeof(font_style));
	fSize = font.fSize;
	fShear = font.fShear;
	fRotation = font.fRotation;
	fSpacing = font.fSpacing;
	fEncoding = font.fEncoding;
	fFace = font.fFace;
	fFlags = font.fFlags;
	// An atomic cannot be copied as a member, so its value is loaded and stored. Passing the face
	// on spares the copy a lookup; if the source has none yet, the copy resolves its own later.
	fResolved.store(font.fResolved.load(std::memory_order_acquire),
		std::memory_order_release);
}
