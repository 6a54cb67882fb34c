// SPDX-License-Identifier: MIT
#ifndef DISPLAY_FRAME_H
#define DISPLAY_FRAME_H

#include <Rect.h>
#include <SupportDefs.h>

namespace BPrivate {

// A finished frame that a window hands to the display: 32-bit pixels,
// premultiplied ARGB in native words (bytes B, G, R, A in memory, as a
// Cairo ARGB32 image surface keeps them). The display copies what it
// needs before PresentFrame() returns; the caller keeps the buffer, which
// is the window's own and is only read while the window's lock is held.
// clang-format off
struct DisplayFrame {
	const uint8*	pixels = NULL;
	int32			stride = 0;
	int32			width = 0;
	int32			height = 0;
	// The part that changed since the last frame, in frame pixels, right
	// and bottom inclusive; an invalid rectangle means the whole frame.
	BRect			dirty;
};
// clang-format on

} // namespace BPrivate

#endif // DISPLAY_FRAME_H
