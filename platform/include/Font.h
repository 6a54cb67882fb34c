// SPDX-License-Identifier: MIT
#ifndef _FONT_H
#define _FONT_H

#include <atomic>

#include <InterfaceDefs.h>
#include <SupportDefs.h>

class BString;

namespace BPrivate {
class FontFace;
}

#define B_FONT_FAMILY_LENGTH 63
#define B_FONT_STYLE_LENGTH 63

typedef char font_family[B_FONT_FAMILY_LENGTH + 1];
typedef char font_style[B_FONT_STYLE_LENGTH + 1];

// Spacing modes; every mode measures with the glyphs' own advances here.
enum {
	B_CHAR_SPACING = 0,
	B_STRING_SPACING = 1,
	B_BITMAP_SPACING = 2,
	B_FIXED_SPACING = 3
};

// Face flags.
// clang-format off
enum {
	B_ITALIC_FACE		= 0x0001,
	B_UNDERSCORE_FACE	= 0x0002,
	B_NEGATIVE_FACE		= 0x0004,
	B_OUTLINED_FACE		= 0x0008,
	B_STRIKEOUT_FACE	= 0x0010,
	B_BOLD_FACE			= 0x0020,
	B_REGULAR_FACE		= 0x0040
};
// clang-format on

// Font flags.
enum {
	B_DISABLE_ANTIALIASING = 0x00000001,
	B_FORCE_ANTIALIASING = 0x00000002
};

// The only text encoding: strings are UTF-8.
enum {
	B_UNICODE_UTF8 = 0
};

enum font_direction {
	B_FONT_LEFT_TO_RIGHT = 0,
	B_FONT_RIGHT_TO_LEFT = 1
};

// clang-format off
struct font_height {
	float	ascent;
	float	descent;
	float	leading;
};
// clang-format on


// A font by family, style and size, measured with the real glyphs of the
// font file that fontconfig finds for it. Sizes are in pixels. Widths are
// the sums of the glyphs' unhinted advances, each rounded to 1/64 pixel,
// without kerning, so the width of a string is exactly the sum of the
// widths of its parts.
// clang-format off
class BFont {
public:
								BFont();
								BFont(const BFont& font);
								BFont(const BFont* font);
	constexpr					BFont(const char* family, const char* style,
									float size, uint16 face);

			BFont&				operator=(const BFont& font);
			bool				operator==(const BFont& font) const;
			bool				operator!=(const BFont& font) const;

			status_t			SetFamilyAndStyle(const font_family family,
									const font_style style);
			status_t			SetFamilyAndFace(const font_family family,
									uint16 face);
			void				GetFamilyAndStyle(font_family* family,
									font_style* style) const;

			void				SetSize(float size);
			float				Size() const { return fSize; }
			void				SetShear(float shear);
			float				Shear() const { return fShear; }
			void				SetRotation(float rotation);
			float				Rotation() const { return fRotation; }
			void				SetSpacing(uint8 spacing);
			uint8				Spacing() const { return fSpacing; }
			void				SetEncoding(uint8 encoding);
			uint8				Encoding() const { return fEncoding; }
			void				SetFace(uint16 face);
			uint16				Face() const { return fFace; }
			void				SetFlags(uint32 flags);
			uint32				Flags() const { return fFlags; }
			font_direction		Direction() const
									{ return B_FONT_LEFT_TO_RIGHT; }
			bool				IsFixed() const;

			float				StringWidth(const char* string) const;
			float				StringWidth(const char* string,
									int32 length) const;
			void				GetStringWidths(const char* stringArray[],
									const int32 lengthArray[],
									int32 numStrings,
									float widthArray[]) const;
			// Advance of each character as a fraction of the size.
			void				GetEscapements(const char charArray[],
									int32 numChars,
									float escapementArray[]) const;
			void				GetHeight(font_height* height) const;

			// Shortens the string with an ellipsis until it is no wider
			// than width; B_TRUNCATE_SMART cuts in the middle.
			void				TruncateString(BString* inOut, uint32 mode,
									float width) const;

			void				PrintToStream() const;

			// The resolved font file; for the drawing code.
			BPrivate::FontFace*	FontFace() const;

private:
	static constexpr void		_Copy(char* to, const char* from,
									int32 capacity);
			void				_Assign(const BFont& font);

			font_family			fFamily = {};
			font_style			fStyle = {};
			float				fSize = 10.0f;
			float				fShear = 90.0f;
			float				fRotation = 0.0f;
			uint8				fSpacing = B_BITMAP_SPACING;
			uint8				fEncoding = B_UNICODE_UTF8;
			uint16				fFace = B_REGULAR_FACE;
			uint32				fFlags = 0;
	mutable	std::atomic<BPrivate::FontFace*> fResolved = NULL;
};
// clang-format on


constexpr void
BFont::_Copy(char* to, const char* from, int32 capacity)
{
	int32 i = 0;
	for (; from != NULL && from[i] != '\0' && i < capacity - 1; i++)
		to[i] = from[i];
	for (; i < capacity; i++)
		to[i] = '\0';
}


constexpr BFont::BFont(const char* family, const char* style, float size,
	uint16 face) :
	fSize(size),
	fFace(face)
{
	_Copy(fFamily, family, sizeof(font_family));
	_Copy(fStyle, style, sizeof(font_style));
}


// The system fonts; valid from the moment the library is loaded.
extern const BFont* be_plain_font;
extern const BFont* be_bold_font;
extern const BFont* be_fixed_font;

#endif // _FONT_H
