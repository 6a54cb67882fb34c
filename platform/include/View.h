// SPDX-License-Identifier: MIT
#ifndef _VIEW_H
#define _VIEW_H

#include <Font.h>
#include <GraphicsDefs.h>
#include <Handler.h>
#include <InterfaceDefs.h>
#include <Rect.h>

// Defines the interface through which a program builds a tree of rectangles that draw and take
// input. A subclass overrides the hooks it needs and is placed in the tree with AddChild(); the
// hooks then report attachment, input, resizing and drawing. Drawing calls work with state set on
// the view beforehand, such as its colours, pen and font. The constants ahead of the class encode
// how a view follows its parent's edges, which services it asks for and which font attributes a
// call concerns. The state itself stays behind an opaque pointer that the window code reaches as a
// friend.
class BBitmap;
class BMessage;
class BScrollBar;
class BWindow;

namespace BPrivate {
struct ViewDrawState;
class ViewTree;
class WindowDrawing;
class WindowInput;
}

// Resizing modes: four 4-bit rules, one per edge (top, left, bottom, right
// from the high bits down), each naming the parent edge that edge keeps its
// distance to.
enum {
	// The values start at 1 so that a 0 in a 4-bit field can mean that no rule is given for that
	// edge.
	_VIEW_TOP_ = 1,
	_VIEW_LEFT_ = 2,
	_VIEW_BOTTOM_ = 3,
	_VIEW_RIGHT_ = 4,
	_VIEW_CENTER_ = 5
};

// Packs the rules by shifting: (1, 2, 3, 4) becomes 0x1234. Nothing is masked, so a value above 15
// would spill into the neighbouring field.
#define _rule_(top, left, bottom, right)                                       \
	(((top) << 12) | ((left) << 8) | ((bottom) << 4) | (right))

#define B_FOLLOW_NONE 0
#define B_FOLLOW_ALL_SIDES                                                     \
	_rule_(_VIEW_TOP_, _VIEW_LEFT_, _VIEW_BOTTOM_, _VIEW_RIGHT_)
#define B_FOLLOW_ALL B_FOLLOW_ALL_SIDES
// Both side edges hold to the parent's left, so the width stays the same; the value is 0x0202. The
// vertical fields are 0, which allows combining it by OR with a vertical mode: with B_FOLLOW_TOP,
// 0x1010, it gives 0x1212. Two horizontal modes must not be combined: left and right together give
// 0x0606, which is not B_FOLLOW_LEFT_RIGHT, 0x0204.
#define B_FOLLOW_LEFT _rule_(0, _VIEW_LEFT_, 0, _VIEW_LEFT_)
// Both side edges hold to the parent's right: when the parent's right edge moves out by 20, the
// view moves by 20 and keeps its width.
#define B_FOLLOW_RIGHT _rule_(0, _VIEW_RIGHT_, 0, _VIEW_RIGHT_)
// The left edge stays and the right edge follows the parent's, so a parent 20 wider makes the view
// 20 wider.
#define B_FOLLOW_LEFT_RIGHT _rule_(0, _VIEW_LEFT_, 0, _VIEW_RIGHT_)
#define B_FOLLOW_H_CENTER _rule_(0, _VIEW_CENTER_, 0, _VIEW_CENTER_)
#define B_FOLLOW_TOP _rule_(_VIEW_TOP_, 0, _VIEW_TOP_, 0)
#define B_FOLLOW_BOTTOM _rule_(_VIEW_BOTTOM_, 0, _VIEW_BOTTOM_, 0)
// Combined with B_FOLLOW_LEFT_RIGHT this is 0x1030 | 0x0204 = 0x1234, the same value as
// B_FOLLOW_ALL_SIDES.
#define B_FOLLOW_TOP_BOTTOM _rule_(_VIEW_TOP_, 0, _VIEW_BOTTOM_, 0)
#define B_FOLLOW_V_CENTER _rule_(_VIEW_CENTER_, 0, _VIEW_CENTER_, 0)

// View flags.
// clang-format off
enum {
	// Bit 31 does not fit in a signed 32-bit integer, so keep flags in a uint32. The flags use
	// bits 22 to 31 and the resizing modes bits 0 to 15, so the two sets share no bits, yet they
	// are separate constructor arguments of the same type and the compiler will not notice a swap.
	B_FULL_UPDATE_ON_RESIZE	= 0x80000000UL,
	_B_RESERVED1_			= 0x40000000UL,
	B_WILL_DRAW				= 0x20000000UL,
	B_PULSE_NEEDED			= 0x10000000UL,
	B_NAVIGABLE_JUMP		= 0x08000000UL,
	B_FRAME_EVENTS			= 0x04000000UL,
	B_NAVIGABLE				= 0x02000000UL,
	B_SUBPIXEL_PRECISE		= 0x01000000UL,
	B_DRAW_ON_CHILDREN		= 0x00800000UL,
	B_INPUT_METHOD_AWARE	= 0x00400000UL
};
// clang-format on

// Event masks and options, for SetMouseEventMask()/SetEventMask().
// clang-format off
enum {
	B_POINTER_EVENTS	= 0x00000001,
	B_KEYBOARD_EVENTS	= 0x00000002
};
// clang-format on

// clang-format off
enum {
	// These options reuse the bit values of the event masks above: 1 is also B_POINTER_EVENTS.
	// They belong in the second argument, and swapping the two still compiles.
	B_LOCK_WINDOW_FOCUS		= 0x00000001,
	B_SUSPEND_VIEW_FOCUS	= 0x00000002,
	B_NO_POINTER_HISTORY	= 0x00000004
};
// clang-format on

// Font masks, for SetFont().
// clang-format off
enum {
	B_FONT_FAMILY_AND_STYLE	= 0x00000001,
	B_FONT_SIZE				= 0x00000002,
	B_FONT_SHEAR			= 0x00000004,
	B_FONT_ROTATION			= 0x00000008,
	B_FONT_SPACING			= 0x00000010,
	B_FONT_ENCODING			= 0x00000020,
	B_FONT_FACE				= 0x00000040,
	B_FONT_FLAGS			= 0x00000080,
	// The OR of the eight bits above. A further attribute bit would have to be added here too, or
	// the default mask of SetFont() would leave it out.
	B_FONT_ALL				= 0x000000FF
};
// clang-format on

// Extra spacing added to characters by DrawString().
// clang-format off
struct escapement_delta {
	// With nonspace 1 and space 4, the text "a b" becomes 1 + 4 + 1 = 6 wider.
	float	nonspace;
	float	space;
};
// clang-format on


// A rectangle of a window that draws itself and takes input. Frames are in
// the parent's coordinates; Bounds() is the view's own coordinate system,
// whose left top moves when the view scrolls.
// clang-format off
class BView : public BHandler {
public:
							BView(BRect frame, const char* name,
								uint32 resizingMode, uint32 flags);
	virtual					~BView();

	// Hooks
	virtual	void			AttachedToWindow();
	virtual	void			AllAttached();
	virtual	void			DetachedFromWindow();
	virtual	void			AllDetached();
	virtual	void			Draw(BRect updateRect);
	virtual	void			DrawAfterChildren(BRect updateRect);
	virtual	void			MouseDown(BPoint where);
	virtual	void			MouseUp(BPoint where);
	virtual	void			MouseMoved(BPoint where, uint32 transit,
								const BMessage* dragMessage);
	virtual	void			KeyDown(const char* bytes, int32 numBytes);
	virtual	void			KeyUp(const char* bytes, int32 numBytes);
	virtual	void			Pulse();
	virtual	void			FrameMoved(BPoint newPosition);
	virtual	void			FrameResized(float newWidth, float newHeight);
	virtual	void			WindowActivated(bool active);
	virtual	void			MessageReceived(BMessage* message) override;
	virtual	void			MakeFocus(bool focus = true);
	virtual	void			GetPreferredSize(float* width, float* height);
	virtual	void			ResizeToPreferred();
	virtual	void			Show();
	virtual	void			Hide();
	// A default argument is taken from the static type of the caller's expression, so an override
	// should repeat the same default, as BTextControl does.
	virtual	void			SetFont(const BFont* font, uint32 mask = B_FONT_ALL);
	virtual	void			SetFlags(uint32 flags);
	virtual	void			SetResizingMode(uint32 mode);
	// Overriding this in a subclass hides the overload that takes colour components, unless the
	// subclass brings it back with a using declaration.
	virtual	void			SetViewColor(rgb_color color);

	// Hierarchy
			void			AddChild(BView* child, BView* before = NULL);
			bool			RemoveChild(BView* child);
			int32			CountChildren() const;
			BView*			ChildAt(int32 index) const;
			BView*			NextSibling() const;
			BView*			PreviousSibling() const;
			bool			RemoveSelf();
			BWindow*		Window() const;
			BView*			Parent() const;
			BView*			FindView(const char* name) const;

	// Geometry
			BRect			Bounds() const;
			// Scrolling changes Bounds() but not this. A view framed at (10, 20, 109, 69) has
			// bounds (0, 0, 99, 49); scrolled to (0, 30), its bounds are (0, 30, 99, 79) and its
			// frame is the same.
			BRect			Frame() const;
			// The pointer forms of the conversions write the result back into the argument; the
			// value forms return it and leave the caller's copy alone.
			void			ConvertToScreen(BPoint* point) const;
			BPoint			ConvertToScreen(BPoint point) const;
			void			ConvertFromScreen(BPoint* point) const;
			BPoint			ConvertFromScreen(BPoint point) const;
			void			ConvertToScreen(BRect* rect) const;
			BRect			ConvertToScreen(BRect rect) const;
			void			ConvertFromScreen(BRect* rect) const;
			BRect			ConvertFromScreen(BRect rect) const;
			void			ConvertToParent(BPoint* point) const;
			// Subtracts the left top of the bounds and adds that of the frame. For a view framed
			// at (10, 20) and scrolled to (0, 30), the point (5, 35) becomes (15, 25).
			BPoint			ConvertToParent(BPoint point) const;
			void			ConvertFromParent(BPoint* point) const;
			BPoint			ConvertFromParent(BPoint point) const;
			void			ConvertToParent(BRect* rect) const;
			BRect			ConvertToParent(BRect rect) const;
			void			ConvertFromParent(BRect* rect) const;
			BRect			ConvertFromParent(BRect rect) const;
			void			MoveBy(float dx, float dy);
			void			MoveTo(BPoint where);
			void			MoveTo(float x, float y);
			void			ResizeBy(float dx, float dy);
			void			ResizeTo(float width, float height);
			void			ScrollBy(float dx, float dy);
			void			ScrollTo(float x, float y);
	// The virtual form of the three scrolling calls that a subclass can override. Doing so hides
	// ScrollTo(float, float) in that subclass.
	virtual	void			ScrollTo(BPoint where);
			BScrollBar*		ScrollBar(orientation direction) const;
			uint32			ResizingMode() const;
			uint32			Flags() const;

	// State
			bool			IsFocus() const;
			bool			IsHidden() const;
			bool			IsHidden(const BView* lookingFrom) const;
			// Constant, so code that chooses between printer and screen output takes the screen
			// branch.
			bool			IsPrinting() const { return false; }

	// Input
			void			GetMouse(BPoint* location, uint32* buttons,
								bool checkMessageQueue = true);
			status_t		SetMouseEventMask(uint32 mask, uint32 options = 0);
			status_t		SetEventMask(uint32 mask, uint32 options = 0);
			uint32			EventMask();
			void			DragMessage(BMessage* message, BRect dragRect,
								BHandler* replyTo = NULL);
			void			DragMessage(BMessage* message, BBitmap* bitmap,
								BPoint offset, BHandler* replyTo = NULL);
			void			DragMessage(BMessage* message, BBitmap* bitmap,
								drawing_mode dragMode, BPoint offset,
								BHandler* replyTo = NULL);

	// Drawing state
			void			SetHighColor(rgb_color color);
			void			SetHighColor(uchar r, uchar g, uchar b,
								uchar a = 255);
			rgb_color		HighColor() const;
			void			SetLowColor(rgb_color color);
			void			SetLowColor(uchar r, uchar g, uchar b,
								uchar a = 255);
			rgb_color		LowColor() const;
			void			SetViewColor(uchar r, uchar g, uchar b,
								uchar a = 255);
			rgb_color		ViewColor() const;
			void			SetDrawingMode(drawing_mode mode);
			drawing_mode	DrawingMode() const;
			void			SetBlendingMode(source_alpha srcAlpha,
								alpha_function alphaFunc);
			void			GetBlendingMode(source_alpha* srcAlpha,
								alpha_function* alphaFunc) const;
			void			SetPenSize(float size);
			float			PenSize() const;
			void			MovePenTo(BPoint point);
			void			MovePenTo(float x, float y);
			void			MovePenBy(float x, float y);
			BPoint			PenLocation() const;
			// Pair each call with a PopState(); otherwise later drawing in the view goes on with
			// the nested state.
			void			PushState();
			void			PopState();
			void			GetFont(BFont* font) const;
			void			SetFontSize(float size);
			void			GetFontHeight(font_height* height) const;
			float			StringWidth(const char* string) const;
			float			StringWidth(const char* string,
								int32 length) const;

	// Drawing
			void			StrokeLine(BPoint toPoint,
								::pattern p = B_SOLID_HIGH);
			void			StrokeLine(BPoint start, BPoint end,
								::pattern p = B_SOLID_HIGH);
			void			StrokeRect(BRect rect, ::pattern p = B_SOLID_HIGH);
			void			FillRect(BRect rect, ::pattern p = B_SOLID_HIGH);
			void			StrokeRoundRect(BRect rect, float xRadius,
								float yRadius, ::pattern p = B_SOLID_HIGH);
			void			FillRoundRect(BRect rect, float xRadius,
								float yRadius, ::pattern p = B_SOLID_HIGH);
			void			StrokeEllipse(BRect rect,
								::pattern p = B_SOLID_HIGH);
			void			FillEllipse(BRect rect, ::pattern p = B_SOLID_HIGH);
			void			StrokeTriangle(BPoint pt1, BPoint pt2, BPoint pt3,
								::pattern p = B_SOLID_HIGH);
			void			FillTriangle(BPoint pt1, BPoint pt2, BPoint pt3,
								::pattern p = B_SOLID_HIGH);
			void			InvertRect(BRect rect);
			void			DrawString(const char* string,
								escapement_delta* delta = NULL);
			void			DrawString(const char* string, int32 length,
								escapement_delta* delta = NULL);
			void			DrawString(const char* string, BPoint location,
								escapement_delta* delta = NULL);
			void			DrawString(const char* string, int32 length,
								BPoint location,
								escapement_delta* delta = NULL);
			void			DrawBitmap(const BBitmap* bitmap);
			void			DrawBitmap(const BBitmap* bitmap, BPoint where);
			void			DrawBitmap(const BBitmap* bitmap, BRect destRect);
			void			DrawBitmap(const BBitmap* bitmap, BRect srcRect,
								BRect destRect);
			void			DrawBitmapAsync(const BBitmap* bitmap);
			void			DrawBitmapAsync(const BBitmap* bitmap,
								BPoint where);
			void			DrawBitmapAsync(const BBitmap* bitmap,
								BRect destRect);
			void			DrawBitmapAsync(const BBitmap* bitmap,
								BRect srcRect, BRect destRect);
			void			Invalidate(BRect invalRect);
			void			Invalidate();
			void			Sync() const;
			void			Flush() const;

private:
	// Friendship is not inherited, so subclasses of BView cannot touch fData and have to use the
	// public calls.
	friend class BWindow;
	friend class BBitmap;
	friend class BPrivate::ViewTree;
	friend class BPrivate::WindowDrawing;
	friend class BPrivate::WindowInput;

							// A member-wise copy would leave two views pointing at the same fData,
							// so copying is ruled out at compile time.
							BView(const BView&) = delete;
			BView&			operator=(const BView&) = delete;

	// The view layer's own state; laid out by the window code.
			struct Data;
			// Data is only declared here, so its layout can change without altering the size of
			// BView or forcing subclasses to be rebuilt.
			Data*			fData;
};
// clang-format on

#endif // _VIEW_H
