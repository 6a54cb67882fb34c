// SPDX-License-Identifier: MIT
#include "render/Painter.h"

#include <Bitmap.h>
#include <InterfaceDefs.h>

#include <math.h>
#include <stdlib.h>
#include <string.h>

#include "render/Blender.h"
#include "render/CairoLibrary.h"
#include "render/FontEngine.h"
#include "render/PixelFormats.h"


namespace BPrivate {

namespace {

// Longer pen-size-1 lines are rasterised by cairo instead of stepped
// pixel by pixel, so that absurd coordinates cannot stall drawing.
const int32 kMaxSteppedLine = 65536;


// Coordinates are kept within a range that whole pixels can hold, far
// beyond any target.
const float kMaxCoordinate = 1.0e8f;


// Rounds halves upward, so 2.5 gives 3 and -2.5 gives -2, which keeps the spacing of shapes even
// across zero. The first test is written negated so that NaN fails it and lands on the lower
// limit, since converting NaN to an integer is undefined.
int32
RoundToInt(float value)
{
	if (!(value > -kMaxCoordinate))
		value = -kMaxCoordinate;
	else if (value > kMaxCoordinate)
		value = kMaxCoordinate;
	return (int32)floorf(value + 0.5f);
}


// Patterns repeat every 8 pixels and are anchored to the target's origin, not to the shape, so
// neighbouring shapes join without a seam. The highest bit of a byte is the leftmost pixel: x = 0
// tests 0x80, x = 7 tests 0x01.
bool
PatternBit(const pattern& fill, int32 x, int32 y)
{
	return (fill.data[y & 7] & (0x80 >> (x & 7))) != 0;
}


bool
IsSolidHigh(const pattern& fill)
{
	return fill == B_SOLID_HIGH;
}


Pixel
PixelOf(rgb_color color)
{
	return {color.red, color.green, color.blue, color.alpha, false};
}


cairo_line_cap_t
CairoCap(cap_mode cap)
{
	switch (cap) {
		case B_ROUND_CAP:
			return CAIRO_LINE_CAP_ROUND;
		case B_SQUARE_CAP:
			return CAIRO_LINE_CAP_SQUARE;
		default:
			return CAIRO_LINE_CAP_BUTT;
	}
}


cairo_line_join_t
CairoJoin(join_mode join)
{
	switch (join) {
		case B_ROUND_JOIN:
			return CAIRO_LINE_JOIN_ROUND;
		case B_BEVEL_JOIN:
		// Cairo has no butt join, so it is drawn as the nearest it offers, a bevel.
		case B_BUTT_JOIN:
			return CAIRO_LINE_JOIN_BEVEL;
		default:
			return CAIRO_LINE_JOIN_MITER;
	}
}


// Adds a unit circle under a scaled transform. The transform is restored before returning, so a
// later stroke is not distorted by it, while the path keeps its shape. Both radii must be above 0,
// because cairo puts a context with a zero scale into an error state.
void
EllipsePath(cairo_t* context, double centerX, double centerY, double radiusX,
	double radiusY)
{
	Cairo().save(context);
	Cairo().translate(context, centerX, centerY);
	Cairo().scale(context, radiusX, radiusY);
	// Without a new sub-path cairo would draw a line from the current point to the start of the
	// arc, joining a ring's inner ellipse to its outer one.
	Cairo().new_sub_path(context);
	Cairo().arc(context, 0, 0, 1, 0, 2 * M_PI);
	Cairo().close_path(context);
	Cairo().restore(context);
}


// Unlike EllipsePath this starts no sub-path of its own: the line cairo adds from the current
// point to the arc's start is the straight side between two corners. The radii must be above 0
// here too.
void
CornerPath(cairo_t* context, double centerX, double centerY, double radiusX,
	double radiusY, double from, double to)
{
	Cairo().save(context);
	Cairo().translate(context, centerX, centerY);
	Cairo().scale(context, radiusX, radiusY);
	Cairo().arc(context, 0, 0, 1, from, to);
	Cairo().restore(context);
}


// A rectangle between pixel edges with elliptic corners.
void
RoundRectPath(cairo_t* context, double left, double top, double right,
	double bottom, double radiusX, double radiusY)
{
	// Limiting each radius to half the side keeps opposite corners from overlapping; large radii
	// on a small rectangle end in an ellipse. Radii of 0 or less give a plain rectangle, which the
	// inner edge of a thick outline relies on.
	radiusX = fmin(radiusX, (right - left) / 2);
	radiusY = fmin(radiusY, (bottom - top) / 2);
	if (radiusX <= 0 || radiusY <= 0) {
		Cairo().rectangle(context, left, top, right - left, bottom - top);
		return;
	}

	Cairo().new_sub_path(context);
	// The corners run clockwise on screen from the top right, and the order matters, as each arc
	// is joined to the one before it. close_path adds the last side, along the top.
	CornerPath(context, right - radiusX, top + radiusY, radiusX, radiusY,
		-M_PI / 2, 0);
	CornerPath(context, right - radiusX, bottom - radiusY, radiusX, radiusY, 0,
		M_PI / 2);
	CornerPath(context, left + radiusX, bottom - radiusY, radiusX, radiusY,
		M_PI / 2, M_PI);
	CornerPath(context, left + radiusX, top + radiusY, radiusX, radiusY, M_PI,
		3 * M_PI / 2);
	Cairo().close_path(context);
}


// Walks the pixels of a line from one pixel to another, both included,
// each once.
template<typename Visit>
void
StepLine(int32 x0, int32 y0, int32 x1, int32 y1, Visit visit)
{
	// Bresenham's algorithm for all directions, with dy kept negative. From (0, 0) to (3, 1) the
	// error starts at 3 - 1 = 2 and the pixels visited are (0, 0), (1, 0), (2, 1) and (3, 1).
	// Equal end points give one visit.
	int32 dx = abs(x1 - x0);
	int32 dy = -abs(y1 - y0);
	int32 stepX = x0 < x1 ? 1 : -1;
	int32 stepY = y0 < y1 ? 1 : -1;
	int32 error = dx + dy;
	while (true) {
		visit(x0, y0);
		if (x0 == x1 && y0 == y1)
			break;
		int32 doubled = 2 * error;
		if (doubled >= dy) {
			error += dy;
			x0 += stepX;
		}
		if (doubled <= dx) {
			error += dx;
			y0 += stepY;
		}
	}
}

} // namespace


// Blender


Blender::Blender(drawing_mode mode, source_alpha sourceAlpha,
	alpha_function alphaFunction, rgb_color high, rgb_color low,
	bool targetHasAlpha) :
	fMode(mode),
	fSourceAlpha(sourceAlpha),
	fAlphaFunction(alphaFunction),
	fHigh(high),
	fLow(low),
	fTargetHasAlpha(targetHasAlpha)
{
}


// Tells drawing loops what to do where a pattern bit is clear: in the listed modes the low colour
// is blended there, in all others the target pixel stays as it is.
bool
Blender::PaintsLowBits() const
{
	switch (fMode) {
		case B_OP_COPY:
		case B_OP_ADD:
		case B_OP_SUBTRACT:
		case B_OP_BLEND:
		case B_OP_MIN:
		case B_OP_MAX:
			return true;
		default:
			return false;
	}
}


// Painter: targets and state


Painter::Painter()
{
}


Painter::Painter(const RenderTarget& target)
{
	SetTarget(target);
}


Painter::Painter(cairo_surface_t* surface)
{
	SetTarget(surface);
}


Painter::Painter(BBitmap* bitmap)
{
	SetTarget(bitmap);
}


Painter::~Painter()
{
	if (fSurface != NULL)
		Cairo().surface_destroy(fSurface);
}


// The other overloads end here. It drops the reference to a previous cairo surface and resets
// offset and clip, while fState with its colours, pen and font carries over. An invalid target
// leaves the painter without one, and drawing calls then return early.
status_t
Painter::SetTarget(const RenderTarget& target)
{
	if (fSurface != NULL) {
		Cairo().surface_destroy(fSurface);
		fSurface = NULL;
	}

	fTarget = target.IsValid() ? target : RenderTarget();
	fOffset = BPoint(0, 0);
	ResetClipRect();
	return target.IsValid() ? B_OK : B_BAD_VALUE;
}


status_t
Painter::SetTarget(cairo_surface_t* surface)
{
	if (surface == NULL
		|| Cairo().surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE) {
		return SetTarget(RenderTarget());
	}
	cairo_format_t format = Cairo().image_surface_get_format(surface);
	if (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24)
		return SetTarget(RenderTarget());

	// Cairo may hold drawing that has not reached the pixels yet; it must be flushed before the
	// bytes are accessed directly. _Changed is the counterpart after writing.
	Cairo().surface_flush(surface);
	RenderTarget target;
	target.bits = Cairo().image_surface_get_data(surface);
	target.width = Cairo().image_surface_get_width(surface);
	target.height = Cairo().image_surface_get_height(surface);
	target.bytesPerRow = Cairo().image_surface_get_stride(surface);
	// Set for both accepted formats, so a plain copy in _FillBox stores 255 as alpha even in an
	// ARGB32 surface.
	target.hasAlpha = false;

	status_t status = SetTarget(target);
	// The reference is taken only after SetTarget has succeeded, because that call releases
	// whatever fSurface held. It keeps the pixel memory alive for as long as the painter points
	// into it.
	if (status == B_OK)
		fSurface = Cairo().surface_reference(surface);
	return status;
}


// The painter keeps only a pointer to the bitmap's bits, so the bitmap must outlive its use as a
// target. Only the two 32-bit spaces are accepted, as all drawing assumes 4 bytes per pixel.
status_t
Painter::SetTarget(BBitmap* bitmap)
{
	if (bitmap == NULL || !bitmap->IsValid()
		|| (bitmap->ColorSpace() != B_RGB32
			&& bitmap->ColorSpace() != B_RGBA32)) {
		return SetTarget(RenderTarget());
	}

	RenderTarget target;
	target.bits = (uint8*)bitmap->Bits();
	// Bounds include both edges: a bitmap from 0 to 9 is 10 pixels wide.
	target.width = bitmap->Bounds().IntegerWidth() + 1;
	target.height = bitmap->Bounds().IntegerHeight() + 1;
	target.bytesPerRow = bitmap->BytesPerRow();
	target.hasAlpha = bitmap->ColorSpace() == B_RGBA32;
	return SetTarget(target);
}


void
Painter::SetClipRect(BRect rect)
{
	fClip = {0, 0, fTarget.width - 1, fTarget.height - 1};
	if (!rect.IsValid()) {
		fClip = {0, 0, -1, -1};
		return;
	}
	fClip = _Clipped({_Device(rect.left), _Device(rect.top),
		_Device(rect.right + 1) - 1, _Device(rect.bottom + 1) - 1});
}


void
Painter::SetScale(float scale)
{
	fScale = scale > 0.0f && scale < 64.0f ? scale : 1.0f;
}


void
Painter::ResetClipRect()
{
	fClip = {0, 0, fTarget.width - 1, fTarget.height - 1};
}


BRect
Painter::ClipRect() const
{
	return BRect(fClip.left, fClip.top, fClip.right, fClip.bottom);
}


void
Painter::SetPenSize(float size)
{
	// Negative sizes and NaN both become 0. _Pen later treats 0 as the thinnest pen, one pixel.
	fState.penSize = size > 0.0f ? size : 0.0f;
}


void
Painter::MovePenBy(float x, float y)
{
	fState.penLocation.x += x;
	fState.penLocation.y += y;
}


void
Painter::SetBlendingMode(source_alpha sourceAlpha, alpha_function alphaFunction)
{
	fState.sourceAlpha = sourceAlpha;
	fState.alphaFunction = alphaFunction;
}


void
Painter::GetBlendingMode(source_alpha* sourceAlpha,
	alpha_function* alphaFunction) const
{
	if (sourceAlpha != NULL)
		*sourceAlpha = fState.sourceAlpha;
	if (alphaFunction != NULL)
		*alphaFunction = fState.alphaFunction;
}


void
Painter::SetLineMode(cap_mode lineCap, join_mode lineJoin, float miterLimit)
{
	fState.lineCap = lineCap;
	fState.lineJoin = lineJoin;
	fState.miterLimit = miterLimit;
}


void
Painter::PushState()
{
	// Saves fState only. The clip, the offset and the view colour live outside it and are not
	// brought back by PopState.
	fStack.push_back(fState);
}


void
Painter::PopState()
{
	// A pop without a matching push is ignored and keeps the current state.
	if (fStack.empty())
		return;
	fState = fStack.back();
	fStack.pop_back();
}


// Painter: lines and rectangles


void
Painter::StrokeLine(BPoint from, BPoint to, const pattern& fill)
{
	fState.penLocation = to;
	if (!IsValid())
		return;

	int32 x0 = _PixelX(from.x);
	int32 y0 = _PixelY(from.y);
	int32 x1 = _PixelX(to.x);
	int32 y1 = _PixelY(to.y);
	int32 pen = _Pen();
	bool stepped
		= abs(x1 - x0) < kMaxSteppedLine && abs(y1 - y0) < kMaxSteppedLine;
	if (pen == 1 && stepped) {
		_PlotLine(x0, y0, x1, y1, fill, _Blender());
		_Changed();
		return;
	}
	if (fScale != 1.0f && stepped) {
		_StrokeScaledLine(x0, y0, x1, y1, fill);
		_Changed();
		return;
	}

	// A butt-capped thick line still covers both end pixels: its ends
	// are pushed out to the pixels' outer edges.
	double startX = x0 + 0.5;
	double startY = y0 + 0.5;
	double endX = x1 + 0.5;
	double endY = y1 + 0.5;
	double length = hypot(endX - startX, endY - startY);
	if (length == 0) {
		int32 low = (pen - 1) / 2;
		_FillBox({x0 - low, y0 - low, x0 - low + pen - 1, y0 - low + pen - 1},
			fill, _Blender());
		_Changed();
		return;
	}
	if (fState.lineCap == B_BUTT_CAP) {
		double unitX = (endX - startX) / length / 2;
		double unitY = (endY - startY) / length / 2;
		startX -= unitX;
		startY -= unitY;
		endX += unitX;
		endY += unitY;
	}

	int32 margin = pen + 2;
	PixelBox bounds = {min_c(x0, x1) - margin, min_c(y0, y1) - margin,
		max_c(x0, x1) + margin, max_c(y0, y1) + margin};
	_StrokePath(
		bounds,
		[=](cairo_t* context) {
			Cairo().move_to(context, startX, startY);
			Cairo().line_to(context, endX, endY);
		},
		fill);
}


void
Painter::StrokeLine(BPoint to, const pattern& fill)
{
	StrokeLine(fState.penLocation, to, fill);
}


void
Painter::StrokeRect(BRect rect, const pattern& fill)
{
	PixelBox box = _PixelRect(rect);
	if (!IsValid() || box.IsEmpty())
		return;

	// The pen is centred on the rectangle's outer pixels: its band
	// starts where a line through them starts.
	int32 pen = _Pen();
	int32 low = _PenLow();
	int32 right = _PixelX(rect.right) - low + pen - 1;
	int32 bottom = _PixelY(rect.bottom) - low + pen - 1;
	_FrameBox({box.left - low, box.top - low, max_c(right, box.left - low),
				  max_c(bottom, box.top - low)},
		pen, fill);
	_Changed();
}


void
Painter::FillRect(BRect rect, const pattern& fill)
{
	if (!IsValid())
		return;
	_FillBox(_PixelRect(rect), fill, _Blender());
	_Changed();
}


void
Painter::InvertRect(BRect rect)
{
	if (!IsValid())
		return;
	// The mode is passed explicitly, so inverting ignores the current drawing mode and leaves it
	// unchanged.
	_FillBox(_PixelRect(rect), B_SOLID_HIGH, _Blender(B_OP_INVERT));
	_Changed();
}


void
Painter::FillViewColor(BRect rect)
{
	if (!IsValid() || fViewColor == B_TRANSPARENT_COLOR)
		return;

	// Always a plain copy, whatever drawing mode is set.
	Blender blender(B_OP_COPY, B_PIXEL_ALPHA, B_ALPHA_OVERLAY, fViewColor,
		fViewColor, fTarget.hasAlpha);
	rgb_color high = fState.highColor;
	// _FillBox takes its colour from fState and not from the blender, so the view colour stands in
	// as the high colour for this call and must be put back afterwards.
	fState.highColor = fViewColor;
	_FillBox(_PixelRect(rect), B_SOLID_HIGH, blender);
	fState.highColor = high;
	_Changed();
}


// Moves pixels within the target without scaling: the size comes from source, and of destination
// only the left top corner counts. The clip limits where pixels are written, not where they are
// read.
void
Painter::CopyBits(BRect source, BRect destination)
{
	PixelBox from = _PixelRect(source);
	if (!IsValid() || from.IsEmpty())
		return;

	int32 toX = _PixelX(destination.left);
	int32 toY = _PixelY(destination.top);
	PixelBox to = _Clipped(
		{toX, toY, toX + from.right - from.left, toY + from.bottom - from.top});
	if (to.IsEmpty())
		return;

	// Through a copy, so that overlapping places need no care.
	int32 width = to.right - to.left + 1;
	std::vector<uint8> rows((size_t)width * 4 * (to.bottom - to.top + 1));
	for (int32 y = to.top; y <= to.bottom; y++) {
		int32 sourceY = from.top + y - toY;
		for (int32 x = to.left; x <= to.right; x++) {
			int32 sourceX = from.left + x - toX;
			uint8* copy
				= &rows[((size_t)(y - to.top) * width + x - to.left) * 4];
			if (sourceX < 0 || sourceY < 0 || sourceX >= fTarget.width
				|| sourceY >= fTarget.height) {
				// A source place outside the target has no pixel to give, so the destination's own
				// pixel is stored and later written back unchanged.
				memcpy(copy, _PixelAt(x, y), 4);
			} else
				memcpy(copy, _PixelAt(sourceX, sourceY), 4);
		}
	}
	for (int32 y = to.top; y <= to.bottom; y++) {
		memcpy(_PixelAt(to.left, y), &rows[(size_t)(y - to.top) * width * 4],
			(size_t)width * 4);
	}
	_Changed();
}


// Painter: curves and polygons


void
Painter::StrokeRoundRect(BRect rect, float xRadius, float yRadius,
	const pattern& fill)
{
	_FillOrStrokeRoundRect(rect, xRadius, yRadius, false, fill);
}


void
Painter::FillRoundRect(BRect rect, float xRadius, float yRadius,
	const pattern& fill)
{
	_FillOrStrokeRoundRect(rect, xRadius, yRadius, true, fill);
}


void
Painter::StrokeEllipse(BRect rect, const pattern& fill)
{
	_FillOrStrokeEllipse(rect, false, fill);
}


void
Painter::FillEllipse(BRect rect, const pattern& fill)
{
	_FillOrStrokeEllipse(rect, true, fill);
}


void
Painter::StrokeArc(BRect rect, float startAngle, float arcAngle,
	const pattern& fill)
{
	PixelBox box = _PixelRect(rect);
	if (!IsValid() || box.IsEmpty())
		return;

	// The pen runs through the centres of the outermost pixels.
	double unit = _UnitLine();
	double centerX = (box.left + box.right + 1) / 2.0;
	double centerY = (box.top + box.bottom + 1) / 2.0;
	double radiusX = (box.right - box.left + 1 - unit) / 2.0;
	double radiusY = (box.bottom - box.top + 1 - unit) / 2.0;
	if (radiusX <= 0 || radiusY <= 0)
		return;

	double from = -startAngle * M_PI / 180;
	double to = -(startAngle + arcAngle) * M_PI / 180;
	int32 margin = _Pen() + 2;
	_StrokePath(
		{box.left - margin, box.top - margin, box.right + margin,
			box.bottom + margin},
		[=](cairo_t* context) {
			Cairo().save(context);
			Cairo().translate(context, centerX, centerY);
			Cairo().scale(context, radiusX, radiusY);
			if (arcAngle >= 0)
				Cairo().arc_negative(context, 0, 0, 1, from, to);
			else
				Cairo().arc(context, 0, 0, 1, from, to);
			Cairo().restore(context);
		},
		fill);
}


void
Painter::FillArc(BRect rect, float startAngle, float arcAngle,
	const pattern& fill)
{
	PixelBox box = _PixelRect(rect);
	if (!IsValid() || box.IsEmpty())
		return;

	double centerX = (box.left + box.right + 1) / 2.0;
	double centerY = (box.top + box.bottom + 1) / 2.0;
	// A filled arc reaches the outer pixel edges, hence the + 1 that StrokeArc lacks. For a box
	// from 0 to 9 the radius is 5 here and 4.5 there.
	double radiusX = (box.right - box.left + 1) / 2.0;
	double radiusY = (box.bottom - box.top + 1) / 2.0;
	double from = -startAngle * M_PI / 180;
	double to = -(startAngle + arcAngle) * M_PI / 180;
	_FillPath(
		box,
		[=](cairo_t* context) {
			// Starting at the centre makes cairo connect it to the arc's start, and close_path
			// leads back to it, so the result is a pie slice and not a segment cut off by a chord.
			Cairo().move_to(context, centerX, centerY);
			Cairo().save(context);
			Cairo().translate(context, centerX, centerY);
			Cairo().scale(context, radiusX, radiusY);
			if (arcAngle >= 0)
				Cairo().arc_negative(context, 0, 0, 1, from, to);
			else
				Cairo().arc(context, 0, 0, 1, from, to);
			Cairo().restore(context);
			Cairo().close_path(context);
		},
		false, fill);
}


void
Painter::StrokeTriangle(BPoint first, BPoint second, BPoint third,
	const pattern& fill)
{
	BPoint points[3] = {first, second, third};
	_PolygonPath(points, 3, false, true, fill);
}


void
Painter::FillTriangle(BPoint first, BPoint second, BPoint third,
	const pattern& fill)
{
	BPoint points[3] = {first, second, third};
	_PolygonPath(points, 3, true, true, fill);
}


void
Painter::StrokePolygon(const BPoint* points, int32 count, bool closed,
	const pattern& fill)
{
	if (points == NULL || count <= 0)
		return;
	_PolygonPath(points, count, false, closed, fill);
}


void
Painter::FillPolygon(const BPoint* points, int32 count, const pattern& fill)
{
	if (points == NULL || count <= 0)
		return;
	_PolygonPath(points, count, true, true, fill);
}


// Painter: text and bitmaps


void
Painter::DrawString(const char* text, int32 length, BPoint baseline)
{
	fState.penLocation = baseline;
	if (text == NULL || length <= 0)
		return;
	length = (int32)strnlen(text, length);

	const BFont& font = fState.font;
	FontFace* face = font.FontFace();
	float size = font.Size();
	std::vector<FontChar> chars;
	face->Layout(text, length, size, chars);
	int64 advance = 0;
	for (const FontChar& c : chars)
		advance += c.advance;
	float width = advance / 64.0f;
	fState.penLocation.x += width;

	if (!IsValid() || face->CairoFace() == NULL || size <= 0)
		return;

	// Placed in units, as measured, and rasterised at the device size.
	double scale = fScale;
	double x = (baseline.x + fOffset.x) * scale;
	double y = (baseline.y + fOffset.y) * scale;
	font_height height;
	face->GetHeight(size, &height);
	height.ascent *= scale;
	height.descent *= scale;
	height.leading *= scale;
	float overhang = face->InkOverhang(size) * scale + (scale > 1 ? 1 : 0);
	PixelBox area = _Clipped(
		{(int32)floor(x - overhang), (int32)floor(y - height.ascent - overhang),
			(int32)ceil(x + width * scale + overhang),
			(int32)ceil(y + height.descent + overhang)});
	if (!area.IsEmpty()) {
		std::vector<cairo_glyph_t> glyphs;
		int64 position = 0;
		for (const FontChar& c : chars) {
			if (c.glyph != kNoGlyph)
				glyphs.push_back({c.glyph, x + position * scale / 64.0, y});
			position += c.advance;
		}

		cairo_t* context = _BeginMask(area);
		Cairo().set_font_face(context, face->CairoFace());
		Cairo().set_font_size(context, size * scale);
		cairo_font_options_t* options = Cairo().font_options_create();
		Cairo().font_options_set_antialias(options,
			(font.Flags() & B_DISABLE_ANTIALIASING) != 0
				? CAIRO_ANTIALIAS_NONE
				: CAIRO_ANTIALIAS_GRAY);
		Cairo().font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
		Cairo().font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
		Cairo().set_font_options(context, options);
		Cairo().font_options_destroy(options);
		Cairo().show_glyphs(context, glyphs.data(), (int)glyphs.size());
		_EndMask(context);
		_DrawMask(area, B_SOLID_HIGH, _Blender());
	}

	_DrawStringDecoration(x, y, width * scale, height);
	_Changed();
}


void
Painter::DrawString(const char* text, int32 length)
{
	DrawString(text, length, fState.penLocation);
}


void
Painter::DrawBitmap(const BBitmap* bitmap, BRect source, BRect destination)
{
	if (!IsValid() || bitmap == NULL || !bitmap->IsValid())
		return;

	color_space space = bitmap->ColorSpace();
	int32 pixelBytes = BytesPerPixel(space);
	BRect bounds = bitmap->Bounds();
	int32 bitmapWidth = bounds.IntegerWidth() + 1;
	int32 bitmapHeight = bounds.IntegerHeight() + 1;

	int32 sourceLeft = RoundToInt(source.left - bounds.left);
	int32 sourceTop = RoundToInt(source.top - bounds.top);
	int32 sourceWidth = RoundToInt(source.right - bounds.left) - sourceLeft + 1;
	int32 sourceHeight = RoundToInt(source.bottom - bounds.top) - sourceTop + 1;
	PixelBox target = _PixelRect(destination);
	PixelBox area = _Clipped(target);
	if (sourceWidth <= 0 || sourceHeight <= 0 || area.IsEmpty())
		return;
	if (fScale != 1.0f) {
		_DrawBitmapSmooth(bitmap, source, target);
		_Changed();
		return;
	}

	// Each target pixel takes the source pixel under its centre.
	int64 targetWidth = target.right - target.left + 1;
	int64 targetHeight = target.bottom - target.top + 1;
	std::vector<int32> columns(area.right - area.left + 1);
	for (int32 x = area.left; x <= area.right; x++) {
		int32 column = sourceLeft
			+ (int32)(((int64)(x - target.left) * 2 + 1) * sourceWidth
				/ (2 * targetWidth));
		columns[x - area.left]
			= column >= 0 && column < bitmapWidth ? column : -1;
	}

	Blender blender = _Blender();
	bool constantAlpha = fState.drawingMode == B_OP_ALPHA
		&& fState.sourceAlpha == B_CONSTANT_ALPHA;
	const color_map* map = system_colors();
	const uint8* bits = (const uint8*)bitmap->Bits();
	for (int32 y = area.top; y <= area.bottom; y++) {
		int32 row = sourceTop
			+ (int32)(((int64)(y - target.top) * 2 + 1) * sourceHeight
				/ (2 * targetHeight));
		if (row < 0 || row >= bitmapHeight)
			continue;
		const uint8* sourceRow = bits + (size_t)row * bitmap->BytesPerRow();
		for (int32 x = area.left; x <= area.right; x++) {
			int32 column = columns[x - area.left];
			if (column < 0)
				continue;
			Pixel pixel
				= ReadPixel(sourceRow + column * pixelBytes, space, map);
			if (constantAlpha)
				pixel.alpha = Scale255(pixel.alpha, fState.highColor.alpha);
			blender.Blend(_PixelAt(x, y), pixel, 255);
		}
	}
	_Changed();
}


void
Painter::DrawBitmap(const BBitmap* bitmap, BPoint where)
{
	if (bitmap == NULL)
		return;
	BRect bounds = bitmap->Bounds();
	DrawBitmap(bitmap, bounds,
		BRect(where.x, where.y, where.x + bounds.Width(),
			where.y + bounds.Height()));
}


// Painter: private helpers


Blender
Painter::_Blender(drawing_mode mode) const
{
	return Blender(mode, fState.sourceAlpha, fState.alphaFunction,
		fState.highColor, fState.lowColor, fTarget.hasAlpha);
}


Blender
Painter::_Blender() const
{
	return _Blender(fState.drawingMode);
}


// The device edge a coordinate of the target's units rounds to.
int32
Painter::_Device(float unit) const
{
	if (fScale == 1.0f)
		return RoundToInt(unit);
	return RoundToInt(unit * fScale);
}


// The first device column of the unit pixel at x.
int32
Painter::_PixelX(float x) const
{
	return _Device(x + fOffset.x);
}


int32
Painter::_PixelY(float y) const
{
	return _Device(y + fOffset.y);
}


// The device pixels of the units the rectangle covers, from the edge its
// left rounds to up to the one where the pixel after its right begins.
Painter::PixelBox
Painter::_PixelRect(BRect rect) const
{
	if (!rect.IsValid())
		return {0, 0, -1, -1};
	return {_PixelX(rect.left), _PixelY(rect.top), _PixelX(rect.right + 1) - 1,
		_PixelY(rect.bottom + 1) - 1};
}


Painter::PixelBox
Painter::_Clipped(PixelBox box) const
{
	// Intersects with fClip, which lies within the target. This is what makes the unchecked
	// _PixelAt calls in the fill loops stay inside the pixel memory. Boxes that do not overlap
	// come out with right below left or bottom below top.
	return {max_c(box.left, fClip.left), max_c(box.top, fClip.top),
		min_c(box.right, fClip.right), min_c(box.bottom, fClip.bottom)};
}


// The pen's width in device pixels.
int32
Painter::_Pen() const
{
	int32 pen = RoundToInt(fState.penSize * fScale);
	return pen > 1 ? pen : 1;
}


// The width of a one-unit line in device pixels.
int32
Painter::_UnitLine() const
{
	int32 unit = RoundToInt(fScale);
	return unit > 1 ? unit : 1;
}


// How far a pen reaches past the line of one unit on the pixel it is
// centred on, after it.
int32
Painter::_PenHigh() const
{
	return max_c(0, _Pen() - _UnitLine() - _PenLow());
}


// How far a pen reaches before the pixel it is centred on, in device
// pixels: a whole number of units, as at scale 1.
int32
Painter::_PenLow() const
{
	int32 pen = RoundToInt(fState.penSize);
	int32 low = pen > 1 ? (pen - 1) / 2 : 0;
	return fScale == 1.0f ? low : RoundToInt(low * fScale);
}


// Patterns keep their size in units.
bool
Painter::_PatternBit(const pattern& fill, int32 x, int32 y) const
{
	if (fScale == 1.0f)
		return PatternBit(fill, x, y);
	return PatternBit(fill, (int32)floorf(x / fScale),
		(int32)floorf(y / fScale));
}


// A line wider than a device pixel because of the scale: a straight one
// is the box it covers, a slanted one a square pen stepped along it, each
// pixel drawn once through the mask.
void
Painter::_StrokeScaledLine(int32 x0, int32 y0, int32 x1, int32 y1,
	const pattern& fill)
{
	int32 pen = _Pen();
	int32 low = _PenLow();
	PixelBox bounds = {min_c(x0, x1) - low, min_c(y0, y1) - low,
		max_c(x0, x1) - low + pen - 1, max_c(y0, y1) - low + pen - 1};
	if (x0 == x1 || y0 == y1) {
		_FillBox(bounds, fill, _Blender());
		return;
	}

	PixelBox area = _Clipped(bounds);
	if (area.IsEmpty())
		return;
	fMaskStride = area.right - area.left + 1;
	fMask.assign((size_t)fMaskStride * (area.bottom - area.top + 1), 0);
	_MaskSquares(area, x0, y0, x1, y1, pen, low);
	_DrawMask(area, fill, _Blender());
}


// Marks a square of `size` device pixels, `low` of them before the pixel,
// at each pixel of the line between two pixels in the mask over the area.
void
Painter::_MaskSquares(PixelBox area, int32 x0, int32 y0, int32 x1, int32 y1,
	int32 size, int32 low)
{
	StepLine(x0, y0, x1, y1, [&](int32 x, int32 y) {
		PixelBox square = {max_c(x - low, area.left), max_c(y - low, area.top),
			min_c(x - low + size - 1, area.right),
			min_c(y - low + size - 1, area.bottom)};
		for (int32 row = square.top; row <= square.bottom; row++) {
			uint8* line = &fMask[(size_t)(row - area.top) * fMaskStride];
			for (int32 column = square.left; column <= square.right; column++)
				line[column - area.left] = 255;
		}
	});
}


// Each device pixel takes the source bilinearly at its centre, from the
// premultiplied colours of the four source pixels around it.
void
Painter::_DrawBitmapSmooth(const BBitmap* bitmap, BRect source, PixelBox target)
{
	PixelBox area = _Clipped(target);
	color_space space = bitmap->ColorSpace();
	int32 pixelBytes = BytesPerPixel(space);
	BRect bounds = bitmap->Bounds();
	int32 bitmapWidth = bounds.IntegerWidth() + 1;
	int32 bitmapHeight = bounds.IntegerHeight() + 1;
	int32 left = max_c(0, RoundToInt(source.left - bounds.left));
	int32 top = max_c(0, RoundToInt(source.top - bounds.top));
	int32 right
		= min_c(bitmapWidth - 1, RoundToInt(source.right - bounds.left));
	int32 bottom
		= min_c(bitmapHeight - 1, RoundToInt(source.bottom - bounds.top));
	if (left > right || top > bottom || pixelBytes == 0)
		return;

	double stepX = (double)(RoundToInt(source.right - bounds.left)
					   - RoundToInt(source.left - bounds.left) + 1)
		/ (target.right - target.left + 1);
	double stepY = (double)(RoundToInt(source.bottom - bounds.top)
					   - RoundToInt(source.top - bounds.top) + 1)
		/ (target.bottom - target.top + 1);
	double originX = RoundToInt(source.left - bounds.left);
	double originY = RoundToInt(source.top - bounds.top);

	Blender blender = _Blender();
	bool constantAlpha = fState.drawingMode == B_OP_ALPHA
		&& fState.sourceAlpha == B_CONSTANT_ALPHA;
	const color_map* map = system_colors();
	const uint8* bits = (const uint8*)bitmap->Bits();
	int32 bytesPerRow = bitmap->BytesPerRow();
	auto read = [&](int32 column, int32 row) {
		column = column < left ? left : column > right ? right : column;
		row = row < top ? top : row > bottom ? bottom : row;
		Pixel pixel
			= ReadPixel(bits + (size_t)row * bytesPerRow + column * pixelBytes,
				space, map);
		if (pixel.transparent)
			pixel.alpha = 0;
		return pixel;
	};

	for (int32 y = area.top; y <= area.bottom; y++) {
		double v = originY + (y - target.top + 0.5) * stepY - 0.5;
		int32 row = (int32)floor(v);
		double fy = v - row;
		for (int32 x = area.left; x <= area.right; x++) {
			double u = originX + (x - target.left + 0.5) * stepX - 0.5;
			int32 column = (int32)floor(u);
			double fx = u - column;
			Pixel corners[4] = {read(column, row), read(column + 1, row),
				read(column, row + 1), read(column + 1, row + 1)};
			double weights[4]
				= {(1 - fx) * (1 - fy), fx * (1 - fy), (1 - fx) * fy, fx * fy};
			double red = 0, green = 0, blue = 0, alpha = 0;
			for (int32 i = 0; i < 4; i++) {
				double weight = weights[i] * corners[i].alpha;
				red += corners[i].red * weight;
				green += corners[i].green * weight;
				blue += corners[i].blue * weight;
				alpha += weight;
			}
			if (alpha <= 0)
				continue;
			Pixel pixel = {(uint8)lround(red / alpha),
				(uint8)lround(green / alpha), (uint8)lround(blue / alpha),
				(uint8)lround(alpha), alpha < 128};
			if (constantAlpha)
				pixel.alpha = Scale255(pixel.alpha, fState.highColor.alpha);
			blender.Blend(_PixelAt(x, y), pixel, 255);
		}
	}
}


void
Painter::_FillBox(PixelBox box, const pattern& fill, const Blender& blender)
{
	PixelBox area = _Clipped(box);
	if (area.IsEmpty())
		return;

	Pixel high = PixelOf(fState.highColor);
	Pixel low = PixelOf(fState.lowColor);
	bool solid = IsSolidHigh(fill);
	bool paintLow = blender.PaintsLowBits();
	// A pattern without a high bit paints the low colour all over.
	if (!solid && paintLow && fill == B_SOLID_LOW) {
		high = low;
		solid = true;
	}

	// The common case, an opaque colour copied, is a plain store.
	if (solid && blender.Mode() == B_OP_COPY) {
		uint8 value[4] = {high.blue, high.green, high.red,
			(uint8)(fTarget.hasAlpha ? high.alpha : 255)};
		uint8* first = _PixelAt(area.left, area.top);
		uint8* pixel = first;
		for (int32 x = area.left; x <= area.right; x++, pixel += 4)
			memcpy(pixel, value, 4);
		// The other rows are copies of the first.
		size_t row = (size_t)(area.right - area.left + 1) * 4;
		for (int32 y = area.top + 1; y <= area.bottom; y++)
			memcpy(_PixelAt(area.left, y), first, row);
		return;
	}

	for (int32 y = area.top; y <= area.bottom; y++) {
		uint8* pixel = _PixelAt(area.left, y);
		for (int32 x = area.left; x <= area.right; x++, pixel += 4) {
			if (solid || _PatternBit(fill, x, y))
				blender.Blend(pixel, high, 255);
			else if (paintLow)
				blender.Blend(pixel, low, 255);
		}
	}
}


// Draws the band of pen pixels just inside the outer box, each pixel once.
void
Painter::_FrameBox(PixelBox outer, int32 pen, const pattern& fill)
{
	Blender blender = _Blender();
	// Opposite bands would touch or overlap, leaving no hole, so the whole box is filled once.
	if (outer.right - outer.left + 1 <= 2 * pen
		|| outer.bottom - outer.top + 1 <= 2 * pen) {
		_FillBox(outer, fill, blender);
		return;
	}

	_FillBox({outer.left, outer.top, outer.right, outer.top + pen - 1}, fill,
		blender);
	_FillBox({outer.left, outer.bottom - pen + 1, outer.right, outer.bottom},
		fill, blender);
	// The sides leave out the rows that the top and bottom bands covered. With an outer box of 0
	// to 9 and pen 2 these are rows 2 to 7. Overlapping corners would be blended twice, which
	// shows when inverting or with translucent colours.
	_FillBox({outer.left, outer.top + pen, outer.left + pen - 1,
				 outer.bottom - pen},
		fill, blender);
	_FillBox({outer.right - pen + 1, outer.top + pen, outer.right,
				 outer.bottom - pen},
		fill, blender);
}


void
Painter::_PlotLine(int32 x0, int32 y0, int32 x1, int32 y1, const pattern& fill,
	const Blender& blender)
{
	PixelBox bounds
		= {min_c(x0, x1), min_c(y0, y1), max_c(x0, x1), max_c(y0, y1)};
	if (_Clipped(bounds).IsEmpty())
		return;

	Pixel high = PixelOf(fState.highColor);
	Pixel low = PixelOf(fState.lowColor);
	bool solid = IsSolidHigh(fill);
	bool paintLow = blender.PaintsLowBits();
	StepLine(x0, y0, x1, y1, [&](int32 x, int32 y) {
		if (x < fClip.left || x > fClip.right || y < fClip.top
			|| y > fClip.bottom)
			return;
		if (solid || _PatternBit(fill, x, y))
			blender.Blend(_PixelAt(x, y), high, 255);
		else if (paintLow)
			blender.Blend(_PixelAt(x, y), low, 255);
	});
}


// Shapes go through a mask: the path is drawn into it as coverage, then _DrawMask blends the
// colour in the current mode. bounds must enclose the path in target pixels, as anything outside
// it is cut off. buildPath has to leave the context's transform as it found it.
template<typename PathBuilder>
void
Painter::_FillPath(PixelBox bounds, PathBuilder buildPath, bool evenOdd,
	const pattern& fill)
{
	PixelBox area = _Clipped(bounds);
	if (!IsValid() || area.IsEmpty())
		return;

	cairo_t* context = _BeginMask(area);
	buildPath(context);
	Cairo().set_fill_rule(context,
		evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
	Cairo().fill(context);
	_EndMask(context);
	_DrawMask(area, fill, _Blender());
	_Changed();
}


template<typename PathBuilder>
void
Painter::_StrokePath(PixelBox bounds, PathBuilder buildPath,
	const pattern& fill)
{
	PixelBox area = _Clipped(bounds);
	if (!IsValid() || area.IsEmpty())
		return;

	cairo_t* context = _BeginMask(area);
	buildPath(context);
	// Cairo applies the width under the transform in force at stroke time, so one target pixel
	// must still be one unit here.
	Cairo().set_line_width(context, _Pen());
	Cairo().set_line_cap(context, CairoCap(fState.lineCap));
	Cairo().set_line_join(context, CairoJoin(fState.lineJoin));
	Cairo().set_miter_limit(context, fState.miterLimit);
	Cairo().stroke(context);
	_EndMask(context);
	_DrawMask(area, fill, _Blender());
	_Changed();
}


// Starts an empty mask over the area; the context draws in target pixels.
cairo_t*
Painter::_BeginMask(PixelBox area)
{
	int32 width = area.right - area.left + 1;
	int32 height = area.bottom - area.top + 1;
	// Cairo may pad rows beyond width, so rows in fMask must be addressed by fMaskStride.
	fMaskStride = Cairo().format_stride_for_width(CAIRO_FORMAT_A8, width);
	fMask.assign((size_t)fMaskStride * height, 0);

	cairo_surface_t* surface
		= Cairo().image_surface_create_for_data(fMask.data(), CAIRO_FORMAT_A8,
			width, height, fMaskStride);
	cairo_t* context = Cairo().create(surface);
	// The context holds its own reference, so the surface lives on until _EndMask destroys the
	// context.
	Cairo().surface_destroy(surface);
	Cairo().set_antialias(context, CAIRO_ANTIALIAS_NONE);
	// Shifts the origin so that target pixel (area.left, area.top) lands on the mask's first byte.
	Cairo().translate(context, -area.left, -area.top);
	return context;
}


void
Painter::_EndMask(cairo_t* context)
{
	// The flush makes sure the drawing has arrived in fMask, which _MaskLines and _DrawMask then
	// access directly.
	Cairo().surface_flush(Cairo().get_target(context));
	Cairo().destroy(context);
}


void
Painter::_DrawMask(PixelBox area, const pattern& fill, const Blender& blender)
{
	Pixel high = PixelOf(fState.highColor);
	Pixel low = PixelOf(fState.lowColor);
	bool solid = IsSolidHigh(fill);
	bool paintLow = blender.PaintsLowBits();
	if (!solid && paintLow && fill == B_SOLID_LOW) {
		high = low;
		solid = true;
	}
	for (int32 y = area.top; y <= area.bottom; y++) {
		const uint8* coverage = &fMask[(size_t)(y - area.top) * fMaskStride];
		uint8* pixel = _PixelAt(area.left, y);
		for (int32 x = area.left; x <= area.right; x++, pixel += 4) {
			uint8 cover = coverage[x - area.left];
			if (cover == 0)
				continue;
			if (solid || _PatternBit(fill, x, y))
				blender.Blend(pixel, high, cover);
			else if (paintLow)
				blender.Blend(pixel, low, cover);
		}
	}
}


// Adds the pixel lines between the points (target pixels) to the mask.
void
Painter::_MaskLines(PixelBox area, const std::vector<BPoint>& points,
	bool closed)
{
	size_t count = points.size();
	// A closed line has one more segment, from the last point back to the first, which the modulo
	// below picks up. Three points give 3 segments closed and 2 open.
	size_t segments = closed ? count : count - 1;
	auto mark = [&](int32 x, int32 y) {
		if (x >= area.left && x <= area.right && y >= area.top
			&& y <= area.bottom)
			fMask[(size_t)(y - area.top) * fMaskStride + x - area.left] = 255;
	};
	// A single point has no segment to walk, yet still marks its pixel.
	if (count == 1)
		mark((int32)points[0].x, (int32)points[0].y);
	for (size_t i = 0; i < segments && count > 1; i++) {
		const BPoint& from = points[i];
		const BPoint& to = points[(i + 1) % count];
		StepLine((int32)from.x, (int32)from.y, (int32)to.x, (int32)to.y, mark);
	}
}


void
Painter::_FillOrStrokeEllipse(BRect rect, bool fill, const pattern& fillPattern)
{
	PixelBox box = _PixelRect(rect);
	if (!IsValid() || box.IsEmpty())
		return;

	// Between pixel edges; an outline is a ring one pen wide, centred on
	// the outermost pixels.
	int32 pen = _Pen();
	int32 grow = fill ? 0 : _PenLow();
	int32 growHigh = fill ? 0 : _PenHigh();
	double left = box.left - grow;
	double top = box.top - grow;
	double right = box.right + 1 + growHigh;
	double bottom = box.bottom + 1 + growHigh;
	double centerX = (left + right) / 2;
	double centerY = (top + bottom) / 2;
	double radiusX = (right - left) / 2;
	double radiusY = (bottom - top) / 2;

	_FillPath(
		{(int32)left, (int32)top, (int32)right - 1, (int32)bottom - 1},
		[=](cairo_t* context) {
			EllipsePath(context, centerX, centerY, radiusX, radiusY);
			if (!fill && radiusX > pen && radiusY > pen) {
				EllipsePath(context, centerX, centerY, radiusX - pen,
					radiusY - pen);
			}
		},
		true, fillPattern);
}


void
Painter::_FillOrStrokeRoundRect(BRect rect, float xRadius, float yRadius,
	bool fill, const pattern& fillPattern)
{
	PixelBox box = _PixelRect(rect);
	if (!IsValid() || box.IsEmpty())
		return;

	int32 pen = _Pen();
	int32 grow = fill ? 0 : _PenLow();
	int32 growHigh = fill ? 0 : _PenHigh();
	double left = box.left - grow;
	double top = box.top - grow;
	double right = box.right + 1 + growHigh;
	double bottom = box.bottom + 1 + growHigh;
	xRadius *= fScale;
	yRadius *= fScale;

	_FillPath(
		{(int32)left, (int32)top, (int32)right - 1, (int32)bottom - 1},
		[=](cairo_t* context) {
			RoundRectPath(context, left, top, right, bottom, xRadius, yRadius);
			if (!fill && right - left > 2 * pen && bottom - top > 2 * pen) {
				RoundRectPath(context, left + pen, top + pen, right - pen,
					bottom - pen, xRadius - pen, yRadius - pen);
			}
		},
		true, fillPattern);
}


// Polygons run through the centres of their corner pixels; a filled one
// includes its outline.
void
Painter::_PolygonPath(const BPoint* points, int32 count, bool fill, bool closed,
	const pattern& fillPattern)
{
	if (!IsValid() || count <= 0)
		return;

	std::vector<BPoint> pixels;
	PixelBox bounds = {0x7fffffff, 0x7fffffff, -0x7fffffff, -0x7fffffff};
	for (int32 i = 0; i < count; i++) {
		BPoint pixel(_PixelX(points[i].x), _PixelY(points[i].y));
		pixels.push_back(pixel);
		bounds.left = min_c(bounds.left, (int32)pixel.x);
		bounds.top = min_c(bounds.top, (int32)pixel.y);
		bounds.right = max_c(bounds.right, (int32)pixel.x);
		bounds.bottom = max_c(bounds.bottom, (int32)pixel.y);
	}

	int32 pen = _Pen();
	if (fScale != 1.0f && (pen > 1 || _UnitLine() > 1)) {
		_ScaledPolygon(pixels, bounds, fill, closed, fillPattern);
		return;
	}
	if (!fill && pen > 1) {
		float miter = fState.lineJoin == B_MITER_JOIN
			? max_c(fState.miterLimit, 1.0f)
			: 1.0f;
		int32 margin = (int32)ceilf(pen * miter) + 2;
		_StrokePath(
			{bounds.left - margin, bounds.top - margin, bounds.right + margin,
				bounds.bottom + margin},
			[&](cairo_t* context) {
				for (const BPoint& pixel : pixels)
					Cairo().line_to(context, pixel.x + 0.5, pixel.y + 0.5);
				if (closed)
					Cairo().close_path(context);
			},
			fillPattern);
		return;
	}

	PixelBox area = _Clipped(bounds);
	if (area.IsEmpty())
		return;
	cairo_t* context = _BeginMask(area);
	if (fill) {
		for (const BPoint& pixel : pixels)
			Cairo().line_to(context, pixel.x + 0.5, pixel.y + 0.5);
		Cairo().close_path(context);
		Cairo().fill(context);
	}
	_EndMask(context);
	_MaskLines(area, pixels, closed);
	_DrawMask(area, fillPattern, _Blender());
	_Changed();
}


// A polygon whose lines are wider than a device pixel because of the
// scale. Its one-unit lines are squares of a unit stepped along each side
// (as a one-pixel line is at scale 1), and a filled one is also filled
// through the middles of its corner pixels, so that it covers those pixels
// whole and no more; a wider pen is stroked through the pen's middle.
void
Painter::_ScaledPolygon(const std::vector<BPoint>& pixels, PixelBox bounds,
	bool fill, bool closed, const pattern& fillPattern)
{
	int32 unit = _UnitLine();
	bool thin = fill || _Pen() == unit;
	double width = thin ? unit : _Pen();
	double shift = thin ? width / 2 : width / 2 - _PenLow();
	float miter = fState.lineJoin == B_MITER_JOIN
		? max_c(fState.miterLimit, 1.0f)
		: 1.0f;
	int32 margin = (int32)ceil(width * miter) + 2;
	PixelBox area = _Clipped({bounds.left - margin, bounds.top - margin,
		bounds.right + margin, bounds.bottom + margin});
	if (area.IsEmpty())
		return;

	cairo_t* context = _BeginMask(area);
	if (fill || !thin) {
		for (const BPoint& pixel : pixels)
			Cairo().line_to(context, pixel.x + shift, pixel.y + shift);
		if (closed || fill)
			Cairo().close_path(context);
	}
	if (fill)
		Cairo().fill(context);
	else if (!thin) {
		Cairo().set_line_width(context, width);
		Cairo().set_line_cap(context, CairoCap(fState.lineCap));
		Cairo().set_line_join(context, CairoJoin(fState.lineJoin));
		Cairo().set_miter_limit(context, miter);
		Cairo().stroke(context);
	}
	_EndMask(context);
	if (thin) {
		size_t count = pixels.size();
		size_t sides = closed || fill ? count : count - 1;
		if (count == 1)
			sides = 1;
		for (size_t i = 0; i < sides; i++) {
			const BPoint& from = pixels[i];
			const BPoint& to = pixels[(i + 1) % count];
			_MaskSquares(area, (int32)from.x, (int32)from.y, (int32)to.x,
				(int32)to.y, unit, 0);
		}
	}
	_DrawMask(area, fillPattern, _Blender());
	_Changed();
}


void
Painter::_DrawStringDecoration(float x, float y, float width,
	const font_height& height)
{
	uint16 face = fState.font.Face();
	if ((face & (B_UNDERSCORE_FACE | B_STRIKEOUT_FACE)) == 0 || width <= 0)
		return;

	int32 thickness = max_c(1, RoundToInt(fState.font.Size() * fScale / 14));
	int32 left = RoundToInt(x);
	int32 right = RoundToInt(x + width) - 1;
	Blender blender = _Blender();
	if ((face & B_UNDERSCORE_FACE) != 0) {
		int32 top = RoundToInt(y) + max_c(1, RoundToInt(fScale));
		_FillBox({left, top, right, top + thickness - 1}, B_SOLID_HIGH,
			blender);
	}
	if ((face & B_STRIKEOUT_FACE) != 0) {
		int32 top = RoundToInt(y - height.ascent / 3);
		_FillBox({left, top, right, top + thickness - 1}, B_SOLID_HIGH,
			blender);
	}
}


// Called after direct writes to the pixels, so that cairo drops anything it has cached of the
// surface. Targets that are bitmaps or plain memory have no fSurface and need nothing.
void
Painter::_Changed()
{
	if (fSurface != NULL)
		Cairo().surface_mark_dirty(fSurface);
}

} // namespace BPrivate
