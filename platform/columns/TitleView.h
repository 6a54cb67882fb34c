// SPDX-License-Identifier: MIT
#ifndef TITLE_VIEW_H
#define TITLE_VIEW_H

#include <ColumnListView.h>
#include <View.h>

namespace BPrivate {

class OutlineView;

// The header of a column list view: the columns' titles over their cells,
// with the sort columns and their directions marked. Dragging the edge
// right of a title resizes its column within its limits; a click on a
// title sorts by it.
// clang-format off
class TitleView : public BView {
public:
							TitleView(BRect frame, BColumnListView* master);

	virtual	void			Draw(BRect updateRect) override;
	virtual	void			MessageReceived(BMessage* message) override;
	virtual	void			MouseDown(BPoint where) override;
	virtual	void			MouseUp(BPoint where) override;
	virtual	void			MouseMoved(BPoint where, uint32 transit,
								const BMessage* dragMessage) override;
	virtual	void			ScrollTo(BPoint where) override;
			using BView::ScrollTo;

private:
			BColumn*		_ColumnAt(float x, BRect* frame) const;
			BColumn*		_EdgeAt(float x, float* left) const;
			BRect			_TitleRect(BColumn* column, BRect frame) const;
			bool			_HasSortMark(BColumn* column, BRect frame) const;
	static	float			_SortMarkLeft(BRect frame);
			void			_DrawSortMark(BColumn* column, BRect frame);

			BColumnListView* fMaster;

			// Dragging a column's edge.
			BColumn*		fResizeColumn = NULL;
			float			fResizeLeft = 0;
			// A press on a title, a click while it does not move away.
			BColumn*		fPressColumn = NULL;
			BPoint			fPressPoint;
			bool			fPressAdds = false;
};
// clang-format on

} // namespace BPrivate

#endif // TITLE_VIEW_H
