// SPDX-License-Identifier: MIT
#include "TagsView.h"

#include <Button.h>
#include <Font.h>
#include <Message.h>
#include <TextControl.h>
#include <TypeConstants.h>
#include <Window.h>

#include <math.h>
#include <string.h>

#include <algorithm>

#include "TagControl.h"


namespace {

const uint32 kMsgAddTag = 'tgad';
const uint32 kMsgRemoveTag = 'tgrm';
const char* const kIdField = "tag id";

const char* const kAddLabel = "Add";
// Between two tags on a line, and between the lines.
const float kTagGap = 4;
const float kLineGap = 2;
// The field for a new tag is never narrower than this; where less is left
// on the line it starts the next one.
const float kMinimumFieldWidth = 80;

} // namespace


TagsView::TagsView(const char* name, const char* label, uint32 type,
	const char* value, uint32 length) :
	AttributeView(BRect(0, 0, 100, 20), name, label, NULL, B_FOLLOW_ALL,
		B_WILL_DRAW | B_FRAME_EVENTS),
	fLayout(label),
	fLabel(label),
	fName(name),
	fType(type),
	fEnabled(IsTextType(type))
{
	SetValue(value, length);
}


TagsView::~TagsView()
{
	_DeleteTagControls();
	for (BView* control : {(BView*)fField, (BView*)fAddButton}) {
		if (control != NULL) {
			control->RemoveSelf();
			delete control;
		}
	}
}


void
TagsView::AttachedToWindow()
{
	ResizeToPreferred();
	BView* parent = Parent();
	if (parent != NULL) {
		SetViewColor(parent->ViewColor());
		SetLowColor(parent->LowColor());
		SetHighColor(parent->HighColor());
	}

	fLayout.MeasureLabel(fLabel.String());
	SetDivider(AttributeLayout::kAttachedDivider);
	SetAlignment(AttributeLayout::kAttachedLabelAlign,
		AttributeLayout::kAttachedValueAlign);

	// The field and the button follow the tags, so that Tab reaches the
	// tags first; the layout puts everything in place.
	BRect frame(0, 0, kMinimumFieldWidth, fLayout.RowHeight());
	fField
		= new BTextControl(frame, "new tag", NULL, "", new BMessage(kMsgAddTag),
			B_FOLLOW_LEFT_RIGHT | B_FOLLOW_TOP, B_WILL_DRAW | B_NAVIGABLE);
	AddChild(fField);
	fField->SetTarget(this);
	fAddButton = new BButton(frame, "add tag", kAddLabel,
		new BMessage(kMsgAddTag), B_FOLLOW_RIGHT | B_FOLLOW_TOP);
	AddChild(fAddButton);
	fAddButton->SetTarget(this);

	_MakeTagControls();
	SetEnabled(fEnabled);
	_Layout();
}


void
TagsView::Draw(BRect)
{
	DrawString(fLabel.String(), fLayout.LabelPoint());
}


void
TagsView::GetPreferredSize(float* width, float* height)
{
	if (width != NULL)
		*width = _ParentBounds().Width();
	if (height != NULL)
		*height = _Flow().height;
}


// A value of another type stays display-only whatever the host asks.
void
TagsView::SetEnabled(bool enabled)
{
	fEnabled = enabled && IsTextType(fType);
	for (TagControl* control : fTagControls)
		control->SetEnabled(fEnabled);
	if (fField != NULL)
		fField->SetEnabled(fEnabled);
	if (fAddButton != NULL)
		fAddButton->SetEnabled(fEnabled);
}


void
TagsView::SetAlignment(alignment label, alignment value)
{
	fLayout.SetAlignment(label, value);
	_Layout();
}


void
TagsView::GetAlignment(alignment* label, alignment* value)
{
	fLayout.GetAlignment(label, value);
}


void
TagsView::SetDivider(float divider)
{
	fLayout.SetDivider(divider);
	_Layout();
}


float
TagsView::Divider() const
{
	return fLayout.Divider();
}


uint32
TagsView::Length()
{
	Value();
	return fValue.Length();
}


// Rebuilt only when it differs, so that the bytes handed out last stay
// valid through a following Length() or HasChanged().
const char*
TagsView::Value()
{
	BString value = TagText::Join(_CurrentTags());
	if (value != fValue)
		fValue = value;
	return fValue.String();
}


bool
TagsView::HasChanged()
{
	if (!IsTextType(fType))
		return false;
	return _CurrentTags() != fStored;
}


// The text is the value up to its first zero byte; a terminating zero
// counted in the length is not part of it. A field's pending text goes:
// the host sets the value it has just saved, which held it.
status_t
TagsView::SetValue(const char* value, uint32 length)
{
	TagText::List tags = TagText::Split(value, value != NULL ? length : 0);
	fStored = tags;
	fTags = tags;

	if (fField != NULL) {
		fField->SetText("");
		_MakeTagControls();
		_Layout();
	}
	return B_OK;
}


void
TagsView::MessageReceived(BMessage* message)
{
	switch (message->what) {
		case kMsgAddTag:
			_AddTyped();
			break;

		case kMsgRemoveTag:
			_Remove(message->GetInt32(kIdField, -1));
			break;

		default:
			AttributeView::MessageReceived(message);
			break;
	}
}


// The host widens its rows with its window; the lines then hold more or
// fewer tags. The view's own change of height leaves the lines as they
// are.
void
TagsView::FrameResized(float width, float height)
{
	AttributeView::FrameResized(width, height);
	if (fField != NULL && _ParentBounds().right != fLaidOutRight)
		_Layout();
}


bool
TagsView::IsTextType(uint32 type)
{
	return type == B_STRING_TYPE || type == B_MIME_STRING_TYPE;
}


// The tags fill lines from the value's x to the parent's right edge (less
// the margin every view keeps), each line as high as a one-line row; a tag
// too wide for a line gets the whole line and shows its text shortened.
// The field and the button come last, on the last line if the field has
// room there, taking the rest of it.
TagsView::Flow
TagsView::_Flow() const
{
	Flow flow;
	float rowHeight = fLayout.RowHeight();
	float left = fLayout.ValueX();
	float right = _ParentBounds().right - AttributeLayout::kRightMargin;
	float room = right - left;
	float x = left;
	float y = 0;

	for (const BString& tag : fTags) {
		float width = std::min(TagControl::WidthFor(tag.String()), room);
		width = std::max(width, TagControl::MinimumWidth());
		if (x > left && x + width > right) {
			x = left;
			y += rowHeight + kLineGap;
		}
		flow.tags.push_back(BRect(x, y, x + width, y + rowHeight));
		x += width + 1 + kTagGap;
	}

	float buttonWidth = _ButtonWidth();
	if (x > left && x + kMinimumFieldWidth + kTagGap + buttonWidth > right) {
		x = left;
		y += rowHeight + kLineGap;
	}
	float fieldRight
		= std::max(x + kMinimumFieldWidth, right - buttonWidth - 1 - kTagGap);
	flow.field = BRect(x, y, fieldRight, y + rowHeight);
	float buttonLeft = fieldRight + 1 + kTagGap;
	flow.button = BRect(buttonLeft, y, buttonLeft + buttonWidth, y + rowHeight);
	flow.height = y + rowHeight;
	return flow;
}


// The offsets every view computes, then the controls in their places and
// the view as high as its lines.
void
TagsView::_Layout()
{
	fLayout.CalculateOffsets(Bounds());
	Invalidate();
	if (fField == NULL)
		return;

	Flow flow = _Flow();
	fLaidOutRight = _ParentBounds().right;
	for (size_t i = 0; i < fTagControls.size(); i++) {
		BRect frame = flow.tags[i];
		fTagControls[i]->MoveTo(frame.LeftTop());
		fTagControls[i]->ResizeTo(frame.Width(), frame.Height());
	}
	fField->MoveTo(flow.field.LeftTop());
	fField->ResizeTo(flow.field.Width(), flow.field.Height());
	fAddButton->MoveTo(flow.button.LeftTop());
	fAddButton->ResizeTo(flow.button.Width(), flow.button.Height());

	if (Bounds().Height() != flow.height)
		ResizeTo(Bounds().Width(), flow.height);
}


float
TagsView::_ButtonWidth() const
{
	if (fAddButton != NULL) {
		float width;
		fAddButton->GetPreferredSize(&width, NULL);
		return width;
	}
	// A button's own measure: its label and a margin on each side.
	return ceilf(be_plain_font->StringWidth(kAddLabel)) + 20;
}


BRect
TagsView::_ParentBounds() const
{
	BView* parent = Parent();
	return parent != NULL ? parent->Bounds() : Bounds();
}


// The shown tags, then those the field holds.
TagText::List
TagsView::_CurrentTags() const
{
	TagText::List tags = fTags;
	if (fField != NULL) {
		const char* typed = fField->Text();
		TagText::SplitInto(typed, strlen(typed), &tags);
	}
	return tags;
}


void
TagsView::_AddTyped()
{
	if (fField == NULL || !fEnabled)
		return;

	const char* typed = fField->Text();
	TagText::List added = TagText::Split(typed);
	fField->SetText("");
	for (const BString& tag : added) {
		fTags.push_back(tag);
		fTagControls.push_back(_MakeTagControl(tag));
	}
	_Layout();
	fField->MakeFocus(true);
}


// The focus moves on to the next tag, or back to the previous one, or to
// the field, so the keyboard can go on removing.
void
TagsView::_Remove(int32 id)
{
	auto found = std::find(fTagIds.begin(), fTagIds.end(), id);
	if (found == fTagIds.end() || !fEnabled)
		return;

	size_t index = found - fTagIds.begin();
	TagControl* control = fTagControls[index];
	bool hadFocus = control->IsFocus();
	control->RemoveSelf();
	delete control;
	fTagControls.erase(fTagControls.begin() + index);
	fTagIds.erase(found);
	fTags.erase(fTags.begin() + index);
	_Layout();

	if (!hadFocus)
		return;
	if (index < fTagControls.size())
		fTagControls[index]->MakeFocus(true);
	else if (index > 0)
		fTagControls[index - 1]->MakeFocus(true);
	else
		fField->MakeFocus(true);
}


void
TagsView::_MakeTagControls()
{
	_DeleteTagControls();
	for (const BString& tag : fTags)
		fTagControls.push_back(_MakeTagControl(tag));
}


// Added before the field, so that the tags stay in order for Tab.
TagControl*
TagsView::_MakeTagControl(const BString& tag)
{
	BMessage* message = new BMessage(kMsgRemoveTag);
	message->AddInt32(kIdField, fNextId);
	fTagIds.push_back(fNextId);
	fNextId++;

	BRect frame(0, 0, TagControl::WidthFor(tag.String()), fLayout.RowHeight());
	TagControl* control = new TagControl(frame, tag.String(), message);
	AddChild(control, fField);
	control->SetTarget(this);
	control->SetEnabled(fEnabled);
	return control;
}


void
TagsView::_DeleteTagControls()
{
	for (TagControl* control : fTagControls) {
		control->RemoveSelf();
		delete control;
	}
	fTagControls.clear();
	fTagIds.clear();
}
