// SPDX-License-Identifier: MIT
#include "render/FontEngine.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include <math.h>
#include <stdlib.h>
#include <strings.h>

#include <algorithm>

#include "render/CairoLibrary.h"


namespace BPrivate {

namespace {

// Font units of every character of a face that could not be opened.
const int32 kFallbackAdvance = 600;


// Covers 0x00–0x1f, 0x7f and 0x80–0x9f. _LoadGlyph gives these no glyph and no advance, so a tab
// or newline inside a string adds nothing to its width. The no-break space, 0xa0, is already
// outside the range.
bool
IsControl(uint32 codepoint)
{
	return codepoint < 0x20 || (codepoint >= 0x7f && codepoint < 0xa0);
}


// Folds ASCII letters only, byte by byte, so the bytes of multi-byte UTF-8 names pass through
// unchanged and the result does not depend on the locale. Null gives an empty string. The result
// serves as a cache key; fontconfig is still asked with the name as given.
std::string
Lowered(const char* text)
{
	std::string result = text != NULL ? text : "";
	for (char& c : result) {
		if (c >= 'A' && c <= 'Z')
			c = c - 'A' + 'a';
	}
	return result;
}


// The value of a multi-valued string property that equals wanted, or
// else its first value.
bool
PickString(FcPattern* pattern, const char* object, const char* wanted,
	std::string* picked)
{
	FcChar8* value = NULL;
	for (int i = 0;
		 FcPatternGetString(pattern, object, i, &value) == FcResultMatch; i++) {
		if (i == 0)
			*picked = (const char*)value;
		if (wanted != NULL && strcasecmp((const char*)value, wanted) == 0) {
			*picked = (const char*)value;
			return true;
		}
	}
	// False still leaves the first value in *picked; if the property has no string value at all,
	// *picked is left as it was.
	return false;
}


// The two defaults stand when the pattern lacks a property, because a failed get leaves its output
// alone. Demibold and heavier count as bold, and any slant other than roman, oblique included,
// counts as italic. The result is never 0: a plain face reports B_REGULAR_FACE.
uint16
FaceFlagsOf(FcPattern* pattern)
{
	int weight = FC_WEIGHT_REGULAR;
	int slant = FC_SLANT_ROMAN;
	FcPatternGetInteger(pattern, FC_WEIGHT, 0, &weight);
	FcPatternGetInteger(pattern, FC_SLANT, 0, &slant);

	uint16 flags = 0;
	if (weight >= FC_WEIGHT_DEMIBOLD)
		flags |= B_BOLD_FACE;
	if (slant != FC_SLANT_ROMAN)
		flags |= B_ITALIC_FACE;
	return flags != 0 ? flags : (uint16)B_REGULAR_FACE;
}


// The caller owns the returned reference and must release it with font_face_destroy. Cairo loads
// the font from path and index itself, apart from the FT_Face used for measuring.
cairo_font_face_t*
CairoFaceFor(const char* path, int index)
{
	FcPattern* pattern = FcPatternCreate();
	FcPatternAddString(pattern, FC_FILE, (const FcChar8*)path);
	FcPatternAddInteger(pattern, FC_INDEX, index);
	cairo_font_face_t* face = Cairo().ft_font_face_create_for_pattern(pattern);
	FcPatternDestroy(pattern);
	// Cairo reports failure through an error object, not a null pointer, so the status has to be
	// asked. Turning it into NULL lets callers test the pointer alone.
	if (Cairo().font_face_status(face) != CAIRO_STATUS_SUCCESS) {
		Cairo().font_face_destroy(face);
		return NULL;
	}
	return face;
}

} // namespace


// FontFace


FontFace::FontFace(const char* family, const char* style, const char* path,
	int index, uint16 faceFlags, FT_Face face) :
	fFamily(family),
	fStyle(style),
	fPath(path),
	fFaceFlags(faceFlags),
	fFace(face),
	fIndex(index)
{
	// Without an FT_Face the defaults from the class stay: 1000 units per em, ascender 800,
	// descender -200, line height 1000. At size 10 GetHeight then gives ascent 8, descent 2 and
	// leading 0.
	if (fFace != NULL) {
		// Every scaling divides by fUnitsPerEm, and faces without scalable outlines report 0 here.
		fUnitsPerEm = fFace->units_per_EM > 0 ? fFace->units_per_EM : 1000;
		fAscender = fFace->ascender;
		fDescender = fFace->descender;
		fLineHeight = fFace->height;
		// The bounding box corner farthest from the origin, in either axis and direction;
		// InkOverhang scales this one number.
		fBoxExtent
			= std::max({abs((int)fFace->bbox.xMin), abs((int)fFace->bbox.xMax),
				abs((int)fFace->bbox.yMin), abs((int)fFace->bbox.yMax)});
	}

	// Filled before any other thread can hold the face and not written again, which is why fAscii
	// may be read without fLock. It has to come after fFace and the metrics are set, since
	// _LoadGlyph reads fFace.
	for (uint32 c = 0; c < 128; c++)
		fAscii[c] = _LoadGlyph(c);
}


FontFace::~FontFace()
{
	if (fCairoFace != NULL)
		Cairo().font_face_destroy(fCairoFace);
	if (fFace != NULL)
		FT_Done_Face(fFace);
}


cairo_font_face_t*
FontFace::CairoFace() const
{
	// Threads drawing with the face for the first time wait here for a single creation. A failure
	// is remembered too: fCairoFace stays NULL and is not tried again.
	std::call_once(fCairoFaceMade, [this] {
		if (fFace != NULL)
			fCairoFace = CairoFaceFor(fPath.c_str(), fIndex);
	});
	return fCairoFace;
}


bool
FontFace::IsFixed() const
{
	return fFace != NULL && FT_IS_FIXED_WIDTH(fFace);
}


void
FontFace::GetHeight(float size, font_height* height) const
{
	float scale = size / fUnitsPerEm;
	height->ascent = fAscender * scale;
	// FreeType gives the descender as a negative distance below the baseline, while font_height
	// wants a positive descent.
	height->descent = -fDescender * scale;
	// Leading is what the line height has beyond ascent plus descent. Some fonts state a smaller
	// line height; the negative gap then becomes 0.
	int32 gap = fLineHeight - (fAscender - fDescender);
	height->leading = gap > 0 ? gap * scale : 0.0f;
}


// Sums the same per-character advances that Layout produces, so a measured width equals the width
// drawn. The leading run of ASCII is added without a lock; from the first other character on, the
// rest of the string is measured with fLock held.
int64
FontFace::Width(const char* text, int32 length, float size) const
{
	// Acquire pairs with the release store in _AdvancesFor: a thread that sees the pointer also
	// sees the finished table behind it.
	const AsciiAdvances* ascii = fLastAdvances.load(std::memory_order_acquire);
	if (ascii == NULL || ascii->size != size)
		ascii = _AdvancesFor(size);

	int64 width = 0;
	int32 offset = 0;
	while (offset < length && (uint8)text[offset] < 0x80)
		width += ascii->advances[(uint8)text[offset++]];
	if (offset == length)
		return width;

	// Other characters' glyphs are found, and loaded, under the lock.
	std::lock_guard<std::mutex> lock(fLock);
	while (offset < length) {
		uint8 lead = (uint8)text[offset];
		if (lead < 0x80) {
			width += ascii->advances[lead];
			offset++;
			continue;
		}
		uint32 codepoint;
		offset += FontEngine::DecodeUTF8(text, length, offset, &codepoint);
		// fLock is already held and is not recursive, so _GlyphLocked must be used here; _Glyph
		// would lock it again and hang.
		width += _Scale(_GlyphLocked(codepoint).units, size, fUnitsPerEm);
	}
	return width;
}


// The table of the size, made the first time the size is measured, and
// published as the one to read without the lock.
const FontFace::AsciiAdvances*
FontFace::_AdvancesFor(float size) const
{
	std::lock_guard<std::mutex> lock(fLock);
	const AsciiAdvances* found = NULL;
	// The list is searched again under the lock, since the size may have a table that is merely
	// not the last one used, or another thread may have just made it.
	for (const std::unique_ptr<AsciiAdvances>& advances : fAdvances) {
		if (advances->size == size)
			found = advances.get();
	}
	if (found == NULL) {
		std::unique_ptr<AsciiAdvances> made(new AsciiAdvances);
		made->size = size;
		for (uint32 c = 0; c < 128; c++)
			made->advances[c] = _Scale(fAscii[c].units, size, fUnitsPerEm);
		found = made.get();
		// The vector holds pointers, so growing it moves those and not the tables. Addresses
		// already handed out through fLastAdvances stay valid.
		fAdvances.push_back(std::move(made));
	}
	fLastAdvances.store(found, std::memory_order_release);
	return found;
}


// Replaces the contents of chars with one entry per decoded character. Controls get an entry as
// well, with kNoGlyph and advance 0, so the entries cover all bytes of the text without gaps.
void
FontFace::Layout(const char* text, int32 length, float size,
	std::vector<FontChar>& chars) const
{
	chars.clear();
	int32 offset = 0;
	while (offset < length) {
		uint32 codepoint;
		int32 bytes = FontEngine::DecodeUTF8(text, length, offset, &codepoint);
		GlyphInfo info = _Glyph(codepoint);
		chars.push_back(
			{offset, bytes, info.glyph, _Scale(info.units, size, fUnitsPerEm)});
		offset += bytes;
	}
}


float
FontFace::InkOverhang(float size) const
{
	// Rounded up to whole pixels plus one spare. With an extent of 1000 units, 1000 units per em
	// and size 12 the result is 13.
	return ceilf(fBoxExtent * size / fUnitsPerEm) + 1.0f;
}


FontFace::GlyphInfo
FontFace::_Glyph(uint32 codepoint) const
{
	if (codepoint < 128)
		return fAscii[codepoint];

	std::lock_guard<std::mutex> lock(fLock);
	return _GlyphLocked(codepoint);
}


// With fLock held.
FontFace::GlyphInfo
FontFace::_GlyphLocked(uint32 codepoint) const
{
	if (codepoint < 128)
		return fAscii[codepoint];
	auto found = fGlyphs.find(codepoint);
	if (found != fGlyphs.end())
		return found->second;

	GlyphInfo info = _LoadGlyph(codepoint);
	fGlyphs.emplace(codepoint, info);
	return info;
}


// Called from the constructor, or with fLock held.
FontFace::GlyphInfo
FontFace::_LoadGlyph(uint32 codepoint) const
{
	if (IsControl(codepoint))
		return {kNoGlyph, 0};
	if (fFace == NULL)
		return {kNoGlyph, kFallbackAdvance};

	// A character the font lacks shows as the font's missing glyph.
	uint32 glyph = FT_Get_Char_Index(fFace, codepoint);
	FT_Fixed advance = 0;
	// FT_LOAD_NO_SCALE returns the advance in font units, independent of any size, so one cached
	// GlyphInfo serves all sizes. On failure the glyph is kept with no width.
	if (FT_Get_Advance(fFace, glyph, FT_LOAD_NO_SCALE, &advance) != 0)
		advance = 0;
	return {glyph, (int32)advance};
}


// Returns 1/64 pixel, but always a multiple of 64. For example 600 units at size 12 with 1000
// units per em is 7.2 pixels, rounded to 7 and returned as 448.
int32
FontFace::_Scale(int32 units, float size, int32 unitsPerEm)
{
	// Whole pixels: the image backend places glyphs on whole pixels, so
	// fractional advances would show as uneven gaps between letters.
	return (int32)lround((double)units * size / unitsPerEm) * 64;
}


// FontEngine


FontEngine&
FontEngine::Default()
{
	// Never destroyed: windows may still draw while the process exits.
	static FontEngine* sEngine = new FontEngine;
	return *sEngine;
}


FontEngine::FontEngine()
{
	// With no library _Open returns NULL, so each lookup ends at the face _Fallback makes without
	// a file.
	if (FT_Init_FreeType(&fLibrary) != 0)
		fLibrary = NULL;
}


FontFace*
FontEngine::Resolve(const char* family, const char* style, bool* exact)
{
	// The "s:" and "f:" prefixes keep style lookups and ResolveFace lookups apart in the one map,
	// and the newline separates family from style. Lowering makes names that differ only in ASCII
	// case share an entry.
	std::string key = "s:" + Lowered(family) + "\n" + Lowered(style);
	std::lock_guard<std::mutex> lock(fLock);
	return _Match(key, family, style, -1, -1, exact);
}


// Only the bold and italic bits take part in the lookup. No style name is passed on, so exact
// tells just whether the family was found, not whether the weight or slant was.
FontFace*
FontEngine::ResolveFace(const char* family, uint16 face, bool* exact)
{
	int weight = (face & B_BOLD_FACE) != 0 ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR;
	int slant = (face & B_ITALIC_FACE) != 0 ? FC_SLANT_ITALIC : FC_SLANT_ROMAN;
	std::string key = "f:" + Lowered(family) + "\n" + std::to_string(weight)
		+ "/" + std::to_string(slant);
	std::lock_guard<std::mutex> lock(fLock);
	return _Match(key, family, NULL, weight, slant, exact);
}


// Returns the number of bytes used, which is at least 1, so loops that add it to their offset
// always advance. The offset must be below length, because the lead byte is read unchecked.
// Example: e2 82 ac starts with value 2, becomes 0x82, then 0x20ac, and returns 3.
int32
FontEngine::DecodeUTF8(const char* text, int32 length, int32 offset,
	uint32* codepoint)
{
	const uint8* bytes = (const uint8*)text + offset;
	int32 left = length - offset;
	uint8 lead = bytes[0];

	int32 count;
	uint32 value;
	if (lead < 0x80) {
		*codepoint = lead;
		return 1;
	} else if ((lead & 0xe0) == 0xc0) {
		count = 2;
		value = lead & 0x1f;
	} else if ((lead & 0xf0) == 0xe0) {
		count = 3;
		value = lead & 0x0f;
	} else if ((lead & 0xf8) == 0xf0) {
		count = 4;
		value = lead & 0x07;
	} else {
		*codepoint = 0xfffd;
		return 1;
	}

	if (count > left) {
		*codepoint = 0xfffd;
		return 1;
	}
	for (int32 i = 1; i < count; i++) {
		// A broken sequence uses up only its lead byte. The byte that did not fit is decoded
		// afresh on the next call, so a valid character following the damage is not lost.
		if ((bytes[i] & 0xc0) != 0x80) {
			*codepoint = 0xfffd;
			return 1;
		}
		value = (value << 6) | (bytes[i] & 0x3f);
	}
	*codepoint = value;
	return count;
}


// Called with fLock held.
FontFace*
FontEngine::_Match(const std::string& key, const char* family,
	const char* style, int weight, int slant, bool* exact)
{
	// Misses are cached like hits, fallback faces included, so fontconfig is asked once per key
	// and a font installed later is not noticed for a key already looked up.
	auto known = fByName.find(key);
	if (known != fByName.end()) {
		*exact = known->second.second;
		return known->second.first;
	}

	FcPattern* pattern = FcPatternCreate();
	FcPatternAddString(pattern, FC_FAMILY, (const FcChar8*)family);
	if (style != NULL && style[0] != '\0')
		FcPatternAddString(pattern, FC_STYLE, (const FcChar8*)style);
	if (weight >= 0)
		FcPatternAddInteger(pattern, FC_WEIGHT, weight);
	if (slant >= 0)
		FcPatternAddInteger(pattern, FC_SLANT, slant);
	// Fontconfig expects both substitutions, in this order, before FcFontMatch: first the
	// configured aliases and rules, then defaults for whatever is still unset.
	FcConfigSubstitute(NULL, pattern, FcMatchPattern);
	FcDefaultSubstitute(pattern);

	FcResult result;
	FcPattern* match = FcFontMatch(NULL, pattern, &result);
	FcPatternDestroy(pattern);

	FontFace* face = NULL;
	bool found = false;
	FcChar8* path = NULL;
	if (match != NULL
		&& FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
		int index = 0;
		FcPatternGetInteger(match, FC_INDEX, 0, &index);
		std::string matchedFamily;
		std::string matchedStyle;
		// FcFontMatch returns the nearest font it has, which may be of another family altogether.
		// Comparing the names is what tells an exact hit from a substitute.
		bool familyFound = PickString(match, FC_FAMILY, family, &matchedFamily);
		bool styleFound = PickString(match, FC_STYLE, style, &matchedStyle);
		found
			= familyFound && (style == NULL || style[0] == '\0' || styleFound);
		// path points into match. FontFace copies its strings, so match may be destroyed only
		// after this call.
		face = _Open(matchedFamily.c_str(), matchedStyle.c_str(),
			(const char*)path, index, FaceFlagsOf(match));
	}
	if (match != NULL)
		FcPatternDestroy(match);

	if (face == NULL) {
		face = _Fallback(family);
		found = false;
	}

	fByName[key] = {face, found};
	*exact = found;
	return face;
}


// Called with fLock held.
FontFace*
FontEngine::_Open(const char* family, const char* style, const char* path,
	int index, uint16 faceFlags)
{
	// The index is part of the key because a collection file holds several faces. Different names
	// that lead to the same file and index share one FontFace, which keeps the names it was first
	// opened with.
	std::string fileKey = std::string(path) + "#" + std::to_string(index);
	auto known = fByFile.find(fileKey);
	if (known != fByFile.end())
		return known->second;

	FT_Face ftFace = NULL;
	if (fLibrary == NULL || FT_New_Face(fLibrary, path, index, &ftFace) != 0)
		return NULL;

	FontFace* face
		= new FontFace(family, style, path, index, faceFlags, ftFace);
	fByFile[fileKey] = face;
	return face;
}


// Used only when fontconfig finds nothing usable: the usual places of the
// system fonts, and at last a face that measures but draws nothing.
FontFace*
FontEngine::_Fallback(const char* family)
{
	bool mono = strcasestr(family != NULL ? family : "", "mono") != NULL;
	const char* path = mono
		? "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf"
		: "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
	FontFace* face = _Open(mono ? "DejaVu Sans Mono" : "DejaVu Sans", "Book",
		path, 0, B_REGULAR_FACE);
	if (face != NULL)
		return face;

	// File keys always contain a "#", so this key cannot collide with one. A single face without a
	// file serves every family that ends up here.
	std::string key = "fallback";
	auto known = fByFile.find(key);
	if (known != fByFile.end())
		return known->second;

	face = new FontFace(family != NULL ? family : "", "", "", 0, B_REGULAR_FACE,
		NULL);
	fByFile[key] = face;
	return face;
}

} // namespace BPrivate
