// SPDX-License-Identifier: MIT
#ifndef _BITMAP_H
#define _BITMAP_H

#include <GraphicsDefs.h>
#include <Rect.h>

class BView;
class BWindow;

enum {
	B_BITMAP_ACCEPTS_VIEWS = 0x00000002,
	B_BITMAP_IS_CONTIGUOUS = 0x00000008
};

// A picture in memory. Rows are stored top to bottom, each padded to a
// multiple of 4 bytes. B_CMAP8, B_RGB32 and B_RGBA32 are supported.
// clang-format off
class BBitmap {
public:
								BBitmap(BRect bounds, color_space space,
									bool acceptsViews = false,
									bool needsContiguous = false);
								BBitmap(const BBitmap* source,
									bool acceptsViews = false,
									bool needsContiguous = false);
	virtual						~BBitmap();

			status_t			InitCheck() const { return fInitStatus; }
			bool				IsValid() const { return fInitStatus == B_OK; }

			void*				Bits() const { return fBits; }
			int32				BitsLength() const { return fBitsLength; }
			int32				BytesPerRow() const { return fBytesPerRow; }
			color_space			ColorSpace() const { return fColorSpace; }
			BRect				Bounds() const { return fBounds; }
			uint32				Flags() const { return fFlags; }

			// Copies length bytes of data in colour space space into the
			// bitmap, starting offset bytes into its bits, converting
			// between colour spaces as needed.
			void				SetBits(const void* data, int32 length,
									int32 offset, color_space space);

			// Views drawing into the bitmap; only for bitmaps that accept
			// views.
			void				AddChild(BView* view);
			bool				RemoveChild(BView* view);
			int32				CountChildren() const;
			BView*				ChildAt(int32 index) const;
			BView*				FindView(const char* name) const;
			BView*				FindView(BPoint point) const;
			bool				Lock();
			void				Unlock();
			bool				IsLocked() const;

private:
								BBitmap(const BBitmap&) = delete;
			BBitmap&			operator=(const BBitmap&) = delete;

			void				_Allocate(BRect bounds, color_space space,
									uint32 flags);
			void				_ConvertFrom(const uint8* data, int32 length,
									int32 offset, color_space space);
			// Set up and tear down what drawing views into the bitmap
			// needs; called by the constructors and the destructor.
			void				_InitViews();
			void				_CleanupViews();

			uint8*				fBits = NULL;
			int32				fBitsLength = 0;
			int32				fBytesPerRow = 0;
			int32				fWidth = 0;
			int32				fHeight = 0;
			color_space			fColorSpace = B_NO_COLOR_SPACE;
			BRect				fBounds;
			uint32				fFlags = 0;
			status_t			fInitStatus = B_NO_INIT;

			// Owned by the view layer: the offscreen window holding the
			// child views, and its lock count while it has none.
			BWindow*			fWindow = NULL;
			int32				fLockCount = 0;
};
// clang-format on

#endif // _BITMAP_H
