// SPDX-License-Identifier: MIT
#ifndef TAGS_VIEW_H
#define TAGS_VIEW_H

#include <String.h>

#include <vector>

#include "AttributeLayout.h"
#include "AttributeView.h"
#include "TagText.h"

class BButton;
class BTextControl;
class TagControl;

// Shows the desktop's "xdg.tags" attribute: one control per tag right of
// the divider, flowing onto further lines as the row needs, then a field
// and an "Add" button for a new tag. A tag's cross removes it; Enter in
// the field or the button adds what the field holds (commas in it part
// several tags). The value is the tags joined by commas, in their order,
// and what the field holds counts as tags not yet added, so nothing typed
// is lost on a save.
// clang-format off
class TagsView : public AttributeView {
public:
							TagsView(const char* name, const char* label,
								uint32 type, const char* value,
								uint32 length);
	virtual					~TagsView();

	virtual	void			AttachedToWindow() override;
	virtual	void			Draw(BRect updateRect) override;
	virtual	void			GetPreferredSize(float* width, float* height)
								override;
	virtual	void			SetEnabled(bool enabled) override;

	virtual	void			SetAlignment(alignment label, alignment value)
								override;
	virtual	void			GetAlignment(alignment* label, alignment* value)
								override;
	virtual	void			SetDivider(float divider) override;
	virtual	float			Divider() const override;

	virtual	uint32			Length() override;
	virtual	const char*		Value() override;
	virtual	bool			HasChanged() override;
	virtual	status_t		SetValue(const char* value, uint32 length)
								override;

	// The view's own: the buttons' messages, and a new width, which moves
	// the tags to other lines.
	virtual	void			MessageReceived(BMessage* message) override;
	virtual	void			FrameResized(float width, float height) override;

	// Whether values of this type are text the user may edit; any other
	// value is only shown.
	static	bool			IsTextType(uint32 type);

	using					AttributeView::SetValue;

private:
	// Where each control goes, for the tags in order, then the field and
	// the button.
	struct Flow {
		std::vector<BRect>	tags;
		BRect				field;
		BRect				button;
		float				height = 0;
	};

			Flow			_Flow() const;
			void			_Layout();
			float			_ButtonWidth() const;
			BRect			_ParentBounds() const;

			TagText::List	_CurrentTags() const;
			void			_AddTyped();
			void			_Remove(int32 id);
			void			_MakeTagControls();
			TagControl*		_MakeTagControl(const BString& tag);
			void			_DeleteTagControls();

			AttributeLayout	fLayout;
			BString			fLabel;
			BString			fName;
			uint32			fType;
			// The tags of the value last set, and the tags shown now.
			TagText::List	fStored;
			TagText::List	fTags;
			// One per shown tag, in the same order; the ids their
			// messages carry.
			std::vector<TagControl*> fTagControls;
			std::vector<int32> fTagIds;
			int32			fNextId = 0;
			BTextControl*	fField = NULL;
			BButton*		fAddButton = NULL;
			bool			fEnabled = true;
			// The parent's right edge the controls were last placed for.
			float			fLaidOutRight = -1;
			// What Value() handed out last.
			BString			fValue;
};
// clang-format on

#endif // TAGS_VIEW_H
