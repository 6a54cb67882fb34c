// SPDX-License-Identifier: MIT
#include <View.h>

#include <Bitmap.h>
#include <Window.h>

#include <cstring>

#include "ViewTree.h"
#include "WindowDrawing.h"


using BPrivate::Painter;
using BPrivate::ViewTree;
using BPrivate::WindowDrawing;


namespace {

// Points a view's painter at its window's pixels for one drawing call and
// tells the window afterwards; without pixels to draw into it is empty.
class DrawScope {
public:
	explicit DrawScope(BView* view) :
		fView(view),
		fPainter(WindowDrawing::Begin(view))
	{
	}

	// End() is paired only with a Begin() that gave a painter. Declared in an if condition, the
	// scope lives until the end of that statement, so this runs after the drawing call.
	~DrawScope()
	{
		if (fPainter != NULL)
			WindowDrawing::End(fView);
	}

	Painter* operator->() const { return fPainter; }
	explicit operator bool() const { return fPainter != NULL; }

	// clang-format off
private:
	BView*		fView;
	Painter*	fPainter;
};
// clang-format on

} // namespace


// The painter lives in the view's own data, so colors, pen and font can be set and read before the
// view is in a window.
static Painter&
StateOf(const BView* view)
{
	return ViewTree::Of(view).painter;
}


// #pragma mark - Drawing state


void
BView::SetHighColor(rgb_color color)
{
	// Counts for later drawing only; unlike SetViewColor(), nothing is invalidated.
	StateOf(this).SetHighColor(color);
}


void
BView::SetHighColor(uchar r, uchar g, uchar b, uchar a)
{
	SetHighColor(make_color(r, g, b, a));
}


rgb_color
BView::HighColor() const
{
	return StateOf(this).HighColor();
}


void
BView::SetLowColor(rgb_color color)
{
	StateOf(this).SetLowColor(color);
}


void
BView::SetLowColor(uchar r, uchar g, uchar b, uchar a)
{
	SetLowColor(make_color(r, g, b, a));
}


rgb_color
BView::LowColor() const
{
	return StateOf(this).LowColor();
}


void
BView::SetViewColor(rgb_color color)
{
	// An unchanged color returns early, so setting it again, from Draw() for instance, does not
	// ask for another redraw.
	if (StateOf(this).ViewColor() == color)
		return;
	StateOf(this).SetViewColor(color);
	Invalidate();
}


void
BView::SetViewColor(uchar r, uchar g, uchar b, uchar a)
{
	SetViewColor(make_color(r, g, b, a));
}


rgb_color
BView::ViewColor() const
{
	return StateOf(this).ViewColor();
}


void
BView::SetDrawingMode(drawing_mode mode)
{
	StateOf(this).SetDrawingMode(mode);
}


drawing_mode
BView::DrawingMode() const
{
	return StateOf(this).DrawingMode();
}


void
BView::SetBlendingMode(source_alpha srcAlpha, alpha_function alphaFunc)
{
	StateOf(this).SetBlendingMode(srcAlpha, alphaFunc);
}


void
BView::GetBlendingMode(source_alpha* srcAlpha, alpha_function* alphaFunc) const
{
	StateOf(this).GetBlendingMode(srcAlpha, alphaFunc);
}


void
BView::SetPenSize(float size)
{
	StateOf(this).SetPenSize(size);
}


float
BView::PenSize() const
{
	return StateOf(this).PenSize();
}


void
BView::MovePenTo(BPoint point)
{
	StateOf(this).MovePenTo(point);
}


void
BView::MovePenTo(float x, float y)
{
	MovePenTo(BPoint(x, y));
}


void
BView::MovePenBy(float x, float y)
{
	StateOf(this).MovePenBy(x, y);
}


BPoint
BView::PenLocation() const
{
	return StateOf(this).PenLocation();
}


void
BView::PushState()
{
	StateOf(this).PushState();
}


void
BView::PopState()
{
	StateOf(this).PopState();
}


// Hands out a copy; changes to it reach the view through SetFont().
void
BView::GetFont(BFont* font) const
{
	if (font != NULL)
		*font = StateOf(this).Font();
}


void
BView::SetFontSize(float size)
{
	// Only the size changes: a copy of the present font carries the rest over.
	BFont font = StateOf(this).Font();
	font.SetSize(size);
	StateOf(this).SetFont(font);
}


void
BView::GetFontHeight(font_height* height) const
{
	if (height != NULL)
		StateOf(this).Font().GetHeight(height);
}


// Measured with the view's current font, which needs no window.
float
BView::StringWidth(const char* string) const
{
	return StateOf(this).Font().StringWidth(string);
}


float
BView::StringWidth(const char* string, int32 length) const
{
	return StateOf(this).Font().StringWidth(string, length);
}


// #pragma mark - Drawing


void
BView::StrokeLine(BPoint toPoint, ::pattern p)
{
	// Without pixels the pen still goes to the end point, so PenLocation() and a next line that
	// starts at the pen come out as if this one had been drawn.
	DrawScope painter(this);
	if (painter)
		painter->StrokeLine(toPoint, p);
	else
		MovePenTo(toPoint);
}


void
BView::StrokeLine(BPoint start, BPoint end, ::pattern p)
{
	DrawScope painter(this);
	if (painter)
		painter->StrokeLine(start, end, p);
	else
		MovePenTo(end);
}


void
BView::StrokeRect(BRect rect, ::pattern p)
{
	// Nothing makes up for a missing painter here: without pixels to draw into, the shape calls
	// have no effect.
	if (DrawScope painter{this})
		painter->StrokeRect(rect, p);
}


void
BView::FillRect(BRect rect, ::pattern p)
{
	if (DrawScope painter{this})
		painter->FillRect(rect, p);
}


void
BView::StrokeRoundRect(BRect rect, float xRadius, float yRadius, ::pattern p)
{
	if (DrawScope painter{this})
		painter->StrokeRoundRect(rect, xRadius, yRadius, p);
}


void
BView::FillRoundRect(BRect rect, float xRadius, float yRadius, ::pattern p)
{
	if (DrawScope painter{this})
		painter->FillRoundRect(rect, xRadius, yRadius, p);
}


void
BView::StrokeEllipse(BRect rect, ::pattern p)
{
	if (DrawScope painter{this})
		painter->StrokeEllipse(rect, p);
}


void
BView::FillEllipse(BRect rect, ::pattern p)
{
	if (DrawScope painter{this})
		painter->FillEllipse(rect, p);
}


void
BView::StrokeTriangle(BPoint pt1, BPoint pt2, BPoint pt3, ::pattern p)
{
	if (DrawScope painter{this})
		painter->StrokeTriangle(pt1, pt2, pt3, p);
}


void
BView::FillTriangle(BPoint pt1, BPoint pt2, BPoint pt3, ::pattern p)
{
	if (DrawScope painter{this})
		painter->FillTriangle(pt1, pt2, pt3, p);
}


void
BView::InvertRect(BRect rect)
{
	if (DrawScope painter{this})
		painter->InvertRect(rect);
}


// The NULL test comes before strlen(), which must not be given NULL. The delta is passed on, but
// has no effect in the form that takes a length.
void
BView::DrawString(const char* string, escapement_delta* delta)
{
	if (string != NULL)
		DrawString(string, (int32)strlen(string), delta);
}


void
BView::DrawString(const char* string, int32 length, escapement_delta* delta)
{
	(void)delta;
	if (string == NULL)
		return;

	// When nothing can be drawn, the pen is moved on by the width of the text: from x = 10, a
	// string 42 wide leaves it at 52. Code that draws text piece by piece thus keeps its
	// positions.
	DrawScope painter(this);
	if (painter)
		painter->DrawString(string, length);
	else
		MovePenBy(StringWidth(string, length), 0);
}


// The pen is set before the string is looked at, so a NULL string still moves it to the location.
void
BView::DrawString(const char* string, BPoint location, escapement_delta* delta)
{
	MovePenTo(location);
	DrawString(string, delta);
}


void
BView::DrawString(const char* string, int32 length, BPoint location,
	escapement_delta* delta)
{
	MovePenTo(location);
	DrawString(string, length, delta);
}


void
BView::DrawBitmap(const BBitmap* bitmap)
{
	DrawBitmap(bitmap, PenLocation());
}


void
BView::DrawBitmap(const BBitmap* bitmap, BPoint where)
{
	if (bitmap == NULL)
		return;
	if (DrawScope painter{this})
		painter->DrawBitmap(bitmap, where);
}


void
BView::DrawBitmap(const BBitmap* bitmap, BRect destRect)
{
	// Tested here as well because Bounds() is called on the bitmap next; the whole bitmap is the
	// source.
	if (bitmap == NULL)
		return;
	DrawBitmap(bitmap, bitmap->Bounds(), destRect);
}


void
BView::DrawBitmap(const BBitmap* bitmap, BRect srcRect, BRect destRect)
{
	if (bitmap == NULL)
		return;
	if (DrawScope painter{this})
		painter->DrawBitmap(bitmap, srcRect, destRect);
}


// Drawing is done at once, so the asynchronous forms are the same.
void
BView::DrawBitmapAsync(const BBitmap* bitmap)
{
	DrawBitmap(bitmap);
}


void
BView::DrawBitmapAsync(const BBitmap* bitmap, BPoint where)
{
	DrawBitmap(bitmap, where);
}


void
BView::DrawBitmapAsync(const BBitmap* bitmap, BRect destRect)
{
	DrawBitmap(bitmap, destRect);
}


void
BView::DrawBitmapAsync(const BBitmap* bitmap, BRect srcRect, BRect destRect)
{
	DrawBitmap(bitmap, srcRect, destRect);
}


// The rectangle is in the view's coordinates. InvalidateView() turns it into window coordinates,
// clips it to the visible part and ignores it without a window.
void
BView::Invalidate(BRect invalRect)
{
	ViewTree::InvalidateView(this, invalRect);
}


void
BView::Invalidate()
{
	// Bounds(), not Frame(): it includes the scroll offset and so covers the part now in sight.
	Invalidate(Bounds());
}


void
BView::Sync() const
{
	if (fData->window != NULL)
		fData->window->Sync();
}


void
BView::Flush() const
{
	if (fData->window != NULL)
		fData->window->Flush();
}
