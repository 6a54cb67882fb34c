// SPDX-License-Identifier: MIT
#ifndef DISPLAY_WINDOW_OPTIONS_H
#define DISPLAY_WINDOW_OPTIONS_H

#include <Rect.h>
#include <String.h>
#include <SupportDefs.h>

namespace BPrivate {

// What a display needs to know to make a native window for a platform
// window. The look, feel and flags carry the platform's window_look,
// window_feel and window flag values unchanged; each backend decides
// what it can honour. Plain data, copied into each request on its way
// from the window's thread to the display's.
// clang-format off
struct DisplayWindowOptions {
	BString			title;
	// The content area in screen coordinates, right and bottom inclusive:
	// (100, 80, 419, 279) is 320 x 200 pixels at (100, 80).
	BRect			frame;
	uint32			look = kTitledLook;
	uint32			feel = kNormalFeel;
	uint32			flags = 0;
	bool			visible = false;
	// Device pixels per unit of the window's own measure: the display
	// keeps the distances it judges itself (how far the presses of a
	// double-click may lie apart) the same in units.
	float			scale = 1.0f;

	// Window looks, feels and flags that a backend may map.
	enum {
		kTitledLook			= 1,
		kModalLook			= 3,
		kFloatingLook		= 7,
		kDocumentLook		= 11,
		kNoBorderLook		= 19,
		kBorderedLook		= 20
	};
	enum {
		kNormalFeel			= 0,
		kModalAllFeel		= 3,
		kFloatingAllFeel	= 6
	};
	enum {
		kNotResizable		= 0x00000002,
		kNotHResizable		= 0x00000004,
		kNotVResizable		= 0x00000008,
		kAvoidFocus			= 0x00002000
	};

	// Width and height in pixels of a content frame.
	static	int32		WidthOf(BRect frame);
	static	int32		HeightOf(BRect frame);

			bool		IsResizable() const;
			bool		HasBorder() const;
};
// clang-format on

} // namespace BPrivate

#endif // DISPLAY_WINDOW_OPTIONS_H
