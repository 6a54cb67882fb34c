// SPDX-License-Identifier: MIT
#ifndef FONT_ENGINE_H
#define FONT_ENGINE_H

#include <Font.h>

#include <map>
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

typedef struct FT_FaceRec_* FT_Face;
typedef struct FT_LibraryRec_* FT_Library;
typedef struct _cairo_font_face cairo_font_face_t;

namespace BPrivate {

// The glyph of characters that take no room and show nothing (controls).
const uint32 kNoGlyph = 0xffffffff;

// One character of a laid-out string: where it is in the UTF-8 bytes,
// which glyph shows it, and how far it moves the pen, in 1/64 pixel.
// clang-format off
struct FontChar {
	int32	offset;
	int32	bytes;
	uint32	glyph;
	int32	advance;
};
// clang-format on

// One font file, opened once and shared by every BFont that names it.
// Its metrics come from the file's glyphs, in font units, scaled per call;
// advances are rounded to 1/64 pixel per glyph so that widths add up
// exactly.
// clang-format off
class FontFace {
public:
								FontFace(const char* family,
									const char* style, const char* path,
									int index, uint16 faceFlags,
									FT_Face face);
								~FontFace();

			const char*			Family() const { return fFamily.c_str(); }
			const char*			Style() const { return fStyle.c_str(); }
			const char*			Path() const { return fPath.c_str(); }
			uint16				FaceFlags() const { return fFaceFlags; }
			bool				IsFixed() const;

			void				GetHeight(float size,
									font_height* height) const;
			// The whole width of a string, in 1/64 pixel.
			int64				Width(const char* text, int32 length,
									float size) const;
			void				Layout(const char* text, int32 length,
									float size,
									std::vector<FontChar>& chars) const;
			// Largest extent of any glyph beyond the pen box, in pixels:
			// how much ink can lie outside ascent, descent and advance.
			float				InkOverhang(float size) const;

			// The face as cairo draws it; null when no file could be read.
			// Made when first drawn with: measuring text needs FreeType
			// alone, so a window's views are built without cairo.
			cairo_font_face_t*	CairoFace() const;

private:
	struct GlyphInfo {
		uint32	glyph;
		int32	units;
	};

			GlyphInfo			_Glyph(uint32 codepoint) const;
			GlyphInfo			_GlyphLocked(uint32 codepoint) const;
			GlyphInfo			_LoadGlyph(uint32 codepoint) const;
	static	int32				_Scale(int32 units, float size,
									int32 unitsPerEm);

			std::string			fFamily;
			std::string			fStyle;
			std::string			fPath;
			uint16				fFaceFlags;
			FT_Face				fFace;
			int32				fUnitsPerEm = 1000;
			int32				fAscender = 800;
			int32				fDescender = -200;
			int32				fLineHeight = 1000;
			int32				fBoxExtent = 1000;
			int					fIndex;
	mutable	std::once_flag		fCairoFaceMade;
	mutable	cairo_font_face_t*	fCairoFace = NULL;

			// Printable ASCII is looked up without the lock.
			GlyphInfo			fAscii[128];
	mutable	std::mutex			fLock;
	mutable	std::unordered_map<uint32, GlyphInfo> fGlyphs;
			// The ASCII advances scaled to one size. Measuring text mostly
			// repeats one size: the table of the size last measured is
			// read without the lock. Tables never change once made and
			// live as long as the face, one per size ever measured.
	struct AsciiAdvances {
		float	size;
		int32	advances[128];
	};

			const AsciiAdvances*	_AdvancesFor(float size) const;

	mutable	std::atomic<const AsciiAdvances*> fLastAdvances{NULL};
	mutable	std::vector<std::unique_ptr<AsciiAdvances>> fAdvances;
};
// clang-format on


// Finds font files through fontconfig and keeps them open for the life of
// the process. Safe to use from any thread.
// clang-format off
class FontEngine {
public:
	static	FontEngine&			Default();

			// The face of a family and style; never null. Sets exact to
			// whether the family and style exist as named.
			FontFace*			Resolve(const char* family,
									const char* style, bool* exact);
			// The face of a family with face flags (bold, italic).
			FontFace*			ResolveFace(const char* family, uint16 face,
									bool* exact);

	static	int32				DecodeUTF8(const char* text, int32 length,
									int32 offset, uint32* codepoint);

private:
								FontEngine();

			FontFace*			_Match(const std::string& key,
									const char* family, const char* style,
									int weight, int slant, bool* exact);
			FontFace*			_Open(const char* family, const char* style,
									const char* path, int index,
									uint16 faceFlags);
			FontFace*			_Fallback(const char* family);

			std::mutex			fLock;
			FT_Library			fLibrary = NULL;
			std::map<std::string, std::pair<FontFace*, bool>> fByName;
			std::map<std::string, FontFace*> fByFile;
};
// clang-format on

} // namespace BPrivate

#endif // FONT_ENGINE_H
