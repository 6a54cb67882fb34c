// SPDX-License-Identifier: MIT
#ifndef ATTRIBUTE_VIEW_H
#define ATTRIBUTE_VIEW_H

#include <Control.h>
#include <InterfaceDefs.h>
#include <SupportDefs.h>

#include "AttributeLayout.h"

// The view every add-on builds for one attribute in one row of the viewer.
// It draws the attribute's label left of the divider and puts the control
// that edits the value right of it. The host only ever talks to an add-on's
// view through the operations below; their order is the order of the
// virtual table that the host and the add-ons share, so new operations go
// at the end and none are moved.
//
// The class holds no state of its own: each view keeps its layout in an
// AttributeLayout (see AttributeLayout.h) beside its value members.
// clang-format off
class AttributeView : public BControl {
public:
							AttributeView(BRect frame, const char* name,
								const char* label, BMessage* message,
								uint32 resizingMode, uint32 flags);
	virtual					~AttributeView();

	// Passes the flag on to the value controls; the view itself stays
	// enabled as a control.
	virtual	void			SetEnabled(bool enabled) override = 0;

	virtual	void			SetAlignment(alignment label, alignment value) = 0;
	virtual	void			GetAlignment(alignment* label,
								alignment* value) = 0;
	virtual	void			SetDivider(float divider) = 0;
	virtual	float			Divider() const = 0;

	// The value in its stored form. The bytes stay the view's and remain
	// valid until the next Value() or SetValue() call, an edit of the
	// control, or the view's destruction.
	virtual	uint32			Length() = 0;
	virtual	const char*		Value() = 0;

	// True when the user's edits make the value differ from the value
	// last set.
	virtual	bool			HasChanged() = 0;

	// Replaces the value shown; always B_OK.
	virtual	status_t		SetValue(const char* value, uint32 length) = 0;

	// Attribute views do not use BControl's integer value; its setter is
	// only kept visible beside the byte form above.
			using			BControl::SetValue;
};
// clang-format on


// The two functions every add-on exports under these plain names. The host
// finds them by name in the loaded image.
extern "C" {

// Creates the add-on's view for one attribute; the caller owns it and
// deletes it. The value bytes are copied during the call.
typedef AttributeView* (*instantiate_view_func)(const char* name,
	const char* label, uint32 type, const char* value, uint32 length);

// True when the add-on can show an attribute of this type and name.
typedef bool (*supports_func)(uint32 type, const char* name);

AttributeView* instantiate_view(const char* name, const char* label,
	uint32 type, const char* value, uint32 length);
bool supports(uint32 type, const char* name);
}

#define ATTRIBUTE_VIEW_INSTANTIATE_SYMBOL "instantiate_view"
#define ATTRIBUTE_VIEW_SUPPORTS_SYMBOL "supports"

#endif // ATTRIBUTE_VIEW_H
