#ifndef COLUMNS_TEST_SUPPORT_H
#define COLUMNS_TEST_SUPPORT_H

#include <ColumnListView.h>
#include <ColumnTypes.h>
#include <Handler.h>
#include <Message.h>

#include <string>
#include <vector>

class BWindow;

// Keeps a copy of every message it is handed.
class MessageRecorder : public BHandler {
public:
							MessageRecorder();
	virtual	void			MessageReceived(BMessage* message) override;

			int32			CountOf(uint32 what) const;
			void			Clear() { fMessages.clear(); }

			std::vector<BMessage> fMessages;
};


// A shown window on the offscreen display with a root view. Input goes in
// as the display's messages, in window coordinates; each call returns once
// the window has handled it. Touch the views only with Lock() held.
class ColumnsWindow {
public:
							ColumnsWindow(BRect bounds = BRect(0, 0, 299,
								199));
							~ColumnsWindow();

			BWindow*		Window() const { return fWindow; }
			BView*			Root() const { return fRoot; }
			MessageRecorder* Recorder() const { return fRecorder; }

			bool			Lock();
			void			Unlock();
			void			Add(BView* view);

			void			MouseDown(BPoint where, int32 clicks = 1,
								uint32 modifiers = 0);
			void			MouseMoved(BPoint where);
			void			MouseUp(BPoint where, uint32 modifiers = 0);
			void			Click(BPoint where, int32 clicks = 1,
								uint32 modifiers = 0);
			void			Press(const char* bytes, uint32 modifiers = 0,
								int32 key = 0);
			void			Wheel(float deltaY);

			void			Settle();

			void			Capture();
			rgb_color		CapturedPixel(int32 x, int32 y) const;

	// A point of a view, in window coordinates.
	static	BPoint			WindowPoint(const BView* view, BPoint where);

private:
			void			_Post(BMessage* message);
			void			_SendMouse(int32 kind, BPoint where,
								uint32 buttons, int32 clicks,
								uint32 modifiers);

			BWindow*		fWindow = nullptr;
			BView*			fRoot = nullptr;
			MessageRecorder* fRecorder = nullptr;
			uint32			fButtons = 0;
			std::vector<uint8> fPixels;
			int32			fWidth = 0;
			int32			fHeight = 0;
};


// A list that notes what its hooks are told, as a subclass would see it.
class ProbeList : public BColumnListView {
public:
			struct Drag {
				BPoint		where;
				bool		wasSelected;
			};
			struct Drop {
				uint32		what;
				BPoint		point;
			};

							ProbeList(BRect frame,
								border_style border = B_PLAIN_BORDER,
								bool horizontalBar = false);

	virtual	bool			InitiateDrag(BPoint where, bool wasSelected)
								override;
	virtual	void			MessageDropped(BMessage* message, BPoint point)
								override;
	virtual	void			SelectionChanged() override;
	virtual	void			ItemInvoked() override;
	virtual	void			KeyDown(const char* bytes, int32 numBytes)
								override;

			std::vector<Drag> fDrags;
			std::vector<Drop> fDrops;
			std::vector<char> fKeys;
			// Keys the subclass keeps for itself.
			std::string		fSwallowed;
			int32			fSelectionChanges = 0;
			int32			fInvocations = 0;
			bool			fStartsDrag = false;
};


// A row with one string field per text.
BRow*		MakeRow(const std::vector<const char*>& texts,
				float height = 16.0f);
// Field 0 of each direct child of parent (the top level for NULL).
std::vector<std::string> Names(BColumnListView* list, BRow* parent = NULL);
std::string	NameOf(const BRow* row);
// Field 0 of the rows of the selection, most recent first.
std::vector<std::string> SelectionNames(BColumnListView* list);
// The dark pixels of a rectangle (window coordinates) of the frame the
// window captured last: text and lines drawn in black.
int32		DarkPixels(const ColumnsWindow* window, BRect rect);
// Adds string columns of the given widths as fields 0, 1, ...
void		AddColumns(BColumnListView* list, const std::vector<float>& widths);

#endif	// COLUMNS_TEST_SUPPORT_H
