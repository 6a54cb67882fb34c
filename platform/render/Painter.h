// SPDX-License-Identifier: MIT
#ifndef PAINTER_H
#define PAINTER_H

#include <Font.h>
#include <GraphicsDefs.h>
#include <Rect.h>

#include <vector>

class BBitmap;
typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace BPrivate {

class Blender;

// 32-bit pixels in memory order B, G, R, A. A target without alpha is
// opaque: every pixel drawn ends with alpha 255. A target with alpha keeps
// straight (not premultiplied) colours, as B_RGBA32 bitmaps do.
// clang-format off
struct RenderTarget {
	uint8*				bits = NULL;
	int32				width = 0;
	int32				height = 0;
	int32				bytesPerRow = 0;
	bool				hasAlpha = false;
	// clang-format on

	bool IsValid() const { return bits != NULL && width > 0 && height > 0; }
};

// What a view's PushState saves and PopState brings back.
// clang-format off
struct DrawingState {
	rgb_color			highColor = {0, 0, 0, 255};
	rgb_color			lowColor = {255, 255, 255, 255};
	BPoint				penLocation;
	float				penSize = 1.0f;
	drawing_mode		drawingMode = B_OP_COPY;
	source_alpha		sourceAlpha = B_PIXEL_ALPHA;
	alpha_function		alphaFunction = B_ALPHA_OVERLAY;
	cap_mode			lineCap = B_BUTT_CAP;
	join_mode			lineJoin = B_MITER_JOIN;
	float				miterLimit = B_DEFAULT_MITER_LIMIT;
	BFont				font;
};
// clang-format on

// Draws a view's primitives into a pixel buffer with the view's state.
//
// Coordinates passed to the primitives are the view's; the view layer sets
// the offset that turns them into the target's units and the clipping
// rectangle (target units) that drawing stays inside. Neither is part of
// the state stack. Pixels land as on the platform: a rectangle includes
// its right and bottom edges, and lines and outlines of pen size 1 light
// exactly the pixels they pass through. Shapes are not antialiased; text
// is.
//
// A scale other than 1 draws a unit as that many device pixels of the
// target: an area covers the device pixels its edges round to, so areas
// side by side neither overlap nor leave a gap; a line of pen size p is
// round(p * scale) device pixels wide (at least one), starting at the
// device edge of the unit pixel it passes through; text is rasterised at
// the device size, and bitmaps are scaled smoothly. What the primitives
// measure (the pen's move after text) stays in units.
// clang-format off
class Painter {
public:
								Painter();
	explicit					Painter(const RenderTarget& target);
	explicit					Painter(cairo_surface_t* surface);
	explicit					Painter(BBitmap* bitmap);
								~Painter();

			// An image surface (ARGB32 or RGB24) is drawn as opaque; a
			// bitmap must be B_RGB32 or B_RGBA32. Resets the offset and
			// the clipping, not the state.
			status_t			SetTarget(const RenderTarget& target);
			status_t			SetTarget(cairo_surface_t* surface);
			status_t			SetTarget(BBitmap* bitmap);
			bool				IsValid() const { return fTarget.IsValid(); }
			const RenderTarget&	Target() const { return fTarget; }

			void				SetOffset(BPoint offset) { fOffset = offset; }
			BPoint				Offset() const { return fOffset; }
			// Device pixels per unit; 1 unless set. Kept by SetTarget().
			void				SetScale(float scale);
			float				Scale() const { return fScale; }
			// Units of the target, edges inside; kept inside the target.
			void				SetClipRect(BRect rect);
			// In device pixels of the target.
			void				ResetClipRect();
			BRect				ClipRect() const;

			void				SetHighColor(rgb_color color)
									{ fState.highColor = color; }
			rgb_color			HighColor() const { return fState.highColor; }
			void				SetLowColor(rgb_color color)
									{ fState.lowColor = color; }
			rgb_color			LowColor() const { return fState.lowColor; }
			void				SetViewColor(rgb_color color)
									{ fViewColor = color; }
			rgb_color			ViewColor() const { return fViewColor; }

			void				SetPenSize(float size);
			float				PenSize() const { return fState.penSize; }
			void				MovePenTo(BPoint point)
									{ fState.penLocation = point; }
			void				MovePenBy(float x, float y);
			BPoint				PenLocation() const
									{ return fState.penLocation; }

			void				SetDrawingMode(drawing_mode mode)
									{ fState.drawingMode = mode; }
			drawing_mode		DrawingMode() const
									{ return fState.drawingMode; }
			void				SetBlendingMode(source_alpha sourceAlpha,
									alpha_function alphaFunction);
			void				GetBlendingMode(source_alpha* sourceAlpha,
									alpha_function* alphaFunction) const;
			void				SetLineMode(cap_mode lineCap,
									join_mode lineJoin,
									float miterLimit = B_DEFAULT_MITER_LIMIT);
			cap_mode			LineCapMode() const { return fState.lineCap; }
			join_mode			LineJoinMode() const
									{ return fState.lineJoin; }
			float				LineMiterLimit() const
									{ return fState.miterLimit; }

			void				SetFont(const BFont& font)
									{ fState.font = font; }
			const BFont&		Font() const { return fState.font; }

			void				PushState();
			void				PopState();
			int32				CountStates() const
									{ return (int32)fStack.size(); }
			const DrawingState&	State() const { return fState; }

			void				StrokeLine(BPoint from, BPoint to,
									const pattern& fill = B_SOLID_HIGH);
			void				StrokeLine(BPoint to,
									const pattern& fill = B_SOLID_HIGH);
			void				StrokeRect(BRect rect,
									const pattern& fill = B_SOLID_HIGH);
			void				FillRect(BRect rect,
									const pattern& fill = B_SOLID_HIGH);
			void				StrokeRoundRect(BRect rect, float xRadius,
									float yRadius,
									const pattern& fill = B_SOLID_HIGH);
			void				FillRoundRect(BRect rect, float xRadius,
									float yRadius,
									const pattern& fill = B_SOLID_HIGH);
			void				StrokeEllipse(BRect rect,
									const pattern& fill = B_SOLID_HIGH);
			void				FillEllipse(BRect rect,
									const pattern& fill = B_SOLID_HIGH);
			// Angles in degrees, counterclockwise from three o'clock.
			void				StrokeArc(BRect rect, float startAngle,
									float arcAngle,
									const pattern& fill = B_SOLID_HIGH);
			void				FillArc(BRect rect, float startAngle,
									float arcAngle,
									const pattern& fill = B_SOLID_HIGH);
			void				StrokeTriangle(BPoint first, BPoint second,
									BPoint third,
									const pattern& fill = B_SOLID_HIGH);
			void				FillTriangle(BPoint first, BPoint second,
									BPoint third,
									const pattern& fill = B_SOLID_HIGH);
			void				StrokePolygon(const BPoint* points,
									int32 count, bool closed = true,
									const pattern& fill = B_SOLID_HIGH);
			void				FillPolygon(const BPoint* points, int32 count,
									const pattern& fill = B_SOLID_HIGH);

			// Inverts whatever the drawing mode is.
			void				InvertRect(BRect rect);
			// Paints the view colour as it is, whatever the drawing mode;
			// B_TRANSPARENT_COLOR as view colour paints nothing.
			void				FillViewColor(BRect rect);

			// Draws length bytes of UTF-8 text with the baseline's left end
			// at the point, in the high colour, and moves the pen to the
			// end of the text.
			void				DrawString(const char* text, int32 length,
									BPoint baseline);
			void				DrawString(const char* text, int32 length);

			// Copies the source rectangle (the bitmap's coordinates) into
			// the destination rectangle, scaling by nearest pixel when the
			// two differ in size.
			void				DrawBitmap(const BBitmap* bitmap,
									BRect source, BRect destination);
			void				DrawBitmap(const BBitmap* bitmap,
									BPoint where);

			// Copies pixels of the target from one place to another, as
			// when scrolling; the destination is clipped, the source is not.
			void				CopyBits(BRect source, BRect destination);

private:
	struct PixelBox {
		int32	left;
		int32	top;
		int32	right;
		int32	bottom;

		bool	IsEmpty() const { return left > right || top > bottom; }
	};

			Blender				_Blender(drawing_mode mode) const;
			Blender				_Blender() const;

			int32				_Device(float unit) const;
			int32				_PixelX(float x) const;
			int32				_PixelY(float y) const;
			PixelBox			_PixelRect(BRect rect) const;
			PixelBox			_Clipped(PixelBox box) const;
			int32				_Pen() const;
			int32				_PenLow() const;
			int32				_PenHigh() const;
			int32				_UnitLine() const;
			bool				_PatternBit(const pattern& fill, int32 x,
									int32 y) const;
			void				_MaskSquares(PixelBox area, int32 x0,
									int32 y0, int32 x1, int32 y1, int32 size,
									int32 low);
			void				_StrokeScaledLine(int32 x0, int32 y0,
									int32 x1, int32 y1, const pattern& fill);
			void				_DrawBitmapSmooth(const BBitmap* bitmap,
									BRect source, PixelBox target);
	// clang-format on

	uint8* _PixelAt(int32 x, int32 y) const
	{
		return fTarget.bits + y * fTarget.bytesPerRow + x * 4;
	}

	// clang-format off
			void				_FillBox(PixelBox box, const pattern& fill,
									const Blender& blender);
			void				_FrameBox(PixelBox outer, int32 pen,
									const pattern& fill);
			void				_PlotLine(int32 x0, int32 y0, int32 x1,
									int32 y1, const pattern& fill,
									const Blender& blender);

			// Rasterises a path into the coverage mask and draws it.
			template<typename PathBuilder>
			void				_FillPath(PixelBox bounds,
									PathBuilder buildPath, bool evenOdd,
									const pattern& fill);
			template<typename PathBuilder>
			void				_StrokePath(PixelBox bounds,
									PathBuilder buildPath,
									const pattern& fill);

			cairo_t*			_BeginMask(PixelBox area);
			void				_EndMask(cairo_t* context);
			void				_DrawMask(PixelBox area, const pattern& fill,
									const Blender& blender);
			void				_MaskLines(PixelBox area,
									const std::vector<BPoint>& points,
									bool closed);
			void				_FillOrStrokeEllipse(BRect rect, bool fill,
									const pattern& fillPattern);
			void				_FillOrStrokeRoundRect(BRect rect,
									float xRadius, float yRadius, bool fill,
									const pattern& fillPattern);
			void				_PolygonPath(const BPoint* points,
									int32 count, bool fill, bool closed,
									const pattern& fillPattern);
			void				_ScaledPolygon(
									const std::vector<BPoint>& pixels,
									PixelBox bounds, bool fill, bool closed,
									const pattern& fillPattern);
			void				_DrawStringDecoration(float x, float y,
									float width, const font_height& height);
			void				_Changed();

			RenderTarget		fTarget;
			cairo_surface_t*	fSurface = NULL;
			BPoint				fOffset;
			float				fScale = 1.0f;
			PixelBox			fClip = {0, 0, -1, -1};
			DrawingState		fState;
			std::vector<DrawingState> fStack;
			rgb_color			fViewColor = {255, 255, 255, 255};

			// Coverage of the shape being drawn, one byte per pixel.
			std::vector<uint8>	fMask;
			int32				fMaskStride = 0;
};
// clang-format on

} // namespace BPrivate

#endif // PAINTER_H
