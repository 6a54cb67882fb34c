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
	if (fWindow == NULL)
		return;
	// The window deletes the bitmap's views with it.
	fWindow->Lock();
	fWindow->Quit();
	fWindow = NULL;
}


void
BBitmap::AddChild(BView* view)
{
	if (fWindow != NULL)
		fWindow->AddChild(view);
}


bool
BBitmap::RemoveChild(BView* view)
{
	return fWindow != NULL && fWindow->RemoveChild(view);
}


int32
BBitmap::CountChildren() const
{
	return fWindow != NULL ? fWindow->CountChildren() : 0;
}


BView*
BBitmap::ChildAt(int32 index) const
{
	return fWindow != NULL ? fWindow->ChildAt(index) : NULL;
}


BView*
BBitmap::FindView(const char* name) const
{
	return fWindow != NULL ? fWindow->FindView(name) : NULL;
}


BView*
BBitmap::FindView(BPoint point) const
{
	return fWindow != NULL ? fWindow->FindView(point) : NULL;
}


bool
BBitmap::Lock()
{
	return fWindow != NULL && fWindow->Lock();
}


void
BBitmap::Unlock()
{
	if (fWindow != NULL)
		fWindow->Unlock();
}


bool
BBitmap::IsLocked() const
{
	return fWindow != NULL && fWindow->IsLocked();
}
