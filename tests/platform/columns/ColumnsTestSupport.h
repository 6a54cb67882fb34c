// SPDX-License-Identifier: MIT
#ifndef COLUMNS_TEST_SUPPORT_H
#define COLUMNS_TEST_SUPPORT_H

#include <ColumnListView.h>
#include <ColumnTypes.h>
#include <Message.h>

#include <string>
#include <vector>

#include "OffscreenWindow.h"


// A list that notes what its hooks are told, as a subclass would see it.
// clang-format off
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
// clang-format on


// A row with one string field per text.
BRow* MakeRow(const std::vector<const char*>& texts, float height = 16.0f);
// Field 0 of each direct child of parent (the top level for nullptr).
std::vector<std::string> Names(BColumnListView* list, BRow* parent = nullptr);
std::string NameOf(const BRow* row);
// Field 0 of the rows of the selection, most recent first.
std::vector<std::string> SelectionNames(BColumnListView* list);
// The dark pixels of a rectangle (window coordinates) of the frame the
// window captured last: text and lines drawn in black.
int32 DarkPixels(const OffscreenWindow* window, BRect rect);
// Adds string columns of the given widths as fields 0, 1, ...
void AddColumns(BColumnListView* list, const std::vector<float>& widths);

#endif // COLUMNS_TEST_SUPPORT_H
