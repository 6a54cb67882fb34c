// SPDX-License-Identifier: MIT
#include <Bitmap.h>

#include <View.h>
#include <Window.h>

// A bitmap that accepts views keeps a window of its own that is never
// shown: its views draw straight into the bitmap's pixels while the bitmap
// is locked, so the pixels are up to date after each drawing call (Sync()
// has nothing left to wait for). Only B_RGB32 and B_RGBA32 bitmaps can be
// drawn into.


void
BBitmap::_InitViews()
{
	if ((fFlags & B_BITMAP_ACCEPTS_VIEWS) == 0 || fInitStatus != B_OK)
		return;
	fWindow = new BWindow(this);
	// A looper starts locked by its creator; the bitmap's users lock it.
	fWindow->Unlock();
}


void
BBitmap::_CleanupViews()
{
	if (fWindow == nullptr)
		return;
	// The window deletes the bitmap's views with it.
	fWindow->Lock();
	fWindow->Quit();
	fWindow = nullptr;
}


void
BBitmap::AddChild(BView* view)
{
	if (fWindow != nullptr)
		fWindow->AddChild(view);
}


bool
BBitmap::RemoveChild(BView* view)
{
	return fWindow != nullptr && fWindow->RemoveChild(view);
}


int32
BBitmap::CountChildren() const
{
	return fWindow != nullptr ? fWindow->CountChildren() : 0;
}


BView*
BBitmap::ChildAt(int32 index) const
{
	return fWindow != nullptr ? fWindow->ChildAt(index) : NULL;
}


BView*
BBitmap::FindView(const char* name) const
{
	return fWindow != nullptr ? fWindow->FindView(name) : NULL;
}


BView*
BBitmap::FindView(BPoint point) const
{
	return fWindow != nullptr ? fWindow->FindView(point) : NULL;
}


bool
BBitmap::Lock()
{
	return fWindow != nullptr && fWindow->Lock();
}


void
BBitmap::Unlock()
{
	if (fWindow != nullptr)
		fWindow->Unlock();
}


bool
BBitmap::IsLocked() const
{
	return fWindow != nullptr && fWindow->IsLocked();
}
