// SPDX-License-Identifier: MIT
#ifndef FRAME_BUFFER_H
#define FRAME_BUFFER_H

#include <vector>

#include "DisplayFrame.h"

namespace BPrivate {

// A display's own copy of the last frame presented for one window. It
// outlives the window's buffer, so it can be shown again on expose and
// written out as a PNG. It has no lock: its display guards it (the
// offscreen display's lock, the screen display's frame lock).
// clang-format off
class FrameBuffer {
public:
			// Copies the frame; of a frame the same size as the last,
			// only the dirty part.
			status_t		Update(const DisplayFrame& frame);
			void			Clear();

			bool			IsEmpty() const { return fWidth == 0; }
			int32			Width() const { return fWidth; }
			int32			Height() const { return fHeight; }
			int32			Stride() const { return fWidth * 4; }
			const uint8*	Bits() const { return fPixels.data(); }

			// The pixel as 0xAARRGGBB; 0 outside the frame.
			uint32			PixelAt(int32 x, int32 y) const;

			// The part changed since the last call, in frame pixels; an
			// invalid rectangle when nothing changed.
			BRect			TakeDirty();

			status_t		WritePNG(const char* path) const;
			// Replaces the frame with the picture of a PNG file, as a
			// test reads back a frame or a screenshot.
			status_t		ReadPNG(const char* path);

private:
			std::vector<uint8>	fPixels;
			int32			fWidth = 0;
			int32			fHeight = 0;
			BRect			fDirty;
};
// clang-format on

} // namespace BPrivate

#endif // FRAME_BUFFER_H
