// SPDX-License-Identifier: MIT
#include "ChatAccountsView.h"

#include <Bitmap.h>
#include <Directory.h>
#include <Entry.h>
#include <Font.h>
#include <Node.h>
#include <TextControl.h>
#include <TypeConstants.h>
#include <Window.h>

#include <math.h>


namespace {

const char* const kProtocolFolder
	= "/boot/home/config/add-ons/im_kit/protocols";
const char* const kIconAttribute = "BEOS:M:STD_ICON";

// The protocol rows start this far below the label's baseline.
const float kRowsTop = 4;
// Each row is its extent plus this high: the field's height, and the step
// from one row's icon or name to the next.
const float kRowPadding = 8;
// Between an icon's right edge and the divider.
const float kIconGap = 8;
// Free space right of the fields.
const float kRightMargin = 4;

} // namespace


ChatAccountsView::ChatAccountsView(const char* name, const char* label,
	uint32 /*type*/, const char* value, uint32 length) :
	AttributeView(BRect(0, 0, 100, 20), name, label, NULL, B_FOLLOW_ALL,
		B_WILL_DRAW),
	fLayout(label),
	fLabel(label),
	fName(name)
{
	_ReadProtocols();
	SetValue(value, length);
}


ChatAccountsView::~ChatAccountsView()
{
	for (auto& [protocol, info] : fCache) {
		delete info->icon;
		if (info->control != NULL) {
			info->control->RemoveSelf();
			delete info->control;
		}
		delete info;
	}
}


void
ChatAccountsView::AttachedToWindow()
{
	BView* parent = Parent();
	BRect parentBounds = parent != NULL ? parent->Bounds() : Window()->Bounds();
	ResizeTo(parentBounds.Width(), fLayout.FontHeight());
	if (parent != NULL) {
		SetViewColor(parent->ViewColor());
		SetLowColor(parent->LowColor());
		SetHighColor(parent->HighColor());
	}

	fLayout.MeasureLabel(fLabel.String());
	SetDivider(AttributeLayout::kAttachedDivider);
	SetAlignment(AttributeLayout::kAttachedLabelAlign,
		AttributeLayout::kAttachedValueAlign);

	_AddFields();
	SetValue(_StoredText(), fStoredLength);
}


void
ChatAccountsView::Draw(BRect /*updateRect*/)
{
	DrawString(fLabel.String(), fLayout.LabelPoint());
	SetDrawingMode(B_OP_ALPHA);
	if (!fAttached)
		return;

	// One row per protocol, beside its field: the icon right-aligned a gap
	// before the divider, or the name ending at the divider, its line
	// centred in the row as the field centres its text.
	font_height metrics;
	be_plain_font->GetHeight(&metrics);
	float nameBaseline = kRowPadding / 2 + metrics.ascent;
	float divider = fLayout.Divider();
	float y = fLayout.FontHeight() + kRowsTop;
	for (const auto& [protocol, info] : fCache) {
		if (info->icon != NULL) {
			DrawBitmapAsync(info->icon,
				BPoint(divider - info->icon->Bounds().Width() - kIconGap, y));
		} else {
			DrawString(protocol.String(),
				BPoint(divider - be_plain_font->StringWidth(protocol.String()),
					y + nameBaseline));
		}
		y += info->extent + kRowPadding;
	}
	Sync();
}


void
ChatAccountsView::GetPreferredSize(float* width, float* height)
{
	if (width != NULL) {
		BView* parent = Parent();
		*width = parent != NULL ? parent->Bounds().Width() : Bounds().Width();
	}
	if (height != NULL) {
		*height = fLayout.FontHeight() + fIconExtent
			+ kRowPadding * (fCache.size() + 1) + 4;
	}
}


void
ChatAccountsView::SetEnabled(bool enabled)
{
	if (!fAttached)
		return;
	for (auto& [protocol, info] : fCache) {
		if (info->control != NULL)
			info->control->SetEnabled(enabled);
	}
}


void
ChatAccountsView::SetAlignment(alignment label, alignment value)
{
	fLayout.SetAlignment(label, value);
	CalculateOffsets();
}


void
ChatAccountsView::GetAlignment(alignment* label, alignment* value)
{
	fLayout.GetAlignment(label, value);
}


void
ChatAccountsView::SetDivider(float divider)
{
	fLayout.SetDivider(divider);
	CalculateOffsets();
}


float
ChatAccountsView::Divider() const
{
	return fLayout.Divider();
}


uint32
ChatAccountsView::Length()
{
	MakeRawValue();
	return fRebuilt.Length();
}


const char*
ChatAccountsView::Value()
{
	// The rebuilt text becomes the value last set, so HasChanged() is
	// false again until the next edit.
	MakeRawValue();
	SetValue(fRebuilt.String(), fRebuilt.Length());
	return fRebuilt.String();
}


bool
ChatAccountsView::HasChanged()
{
	MakeRawValue();
	return strcmp(_StoredText(), fRebuilt.String()) != 0;
}


status_t
ChatAccountsView::SetValue(const char* value, uint32 length)
{
	// The value may be our own stored text (from AttachedToWindow), so it
	// is copied before the old one goes.
	if (value == NULL)
		length = 0;
	std::vector<char> stored(value, value + length);
	stored.push_back('\0');
	fStored.swap(stored);
	fStoredLength = length;

	if (fAttached)
		_ApplyStoredValue();
	return B_OK;
}


// The protocol file's mini icon, or NULL when it has none that makes a
// bitmap. The attribute's stored type is not checked.
BBitmap*
ChatAccountsView::MakeIcon(entry_ref ref, const char* attribute, uint32 type)
{
	if (attribute == NULL)
		return NULL;

	BNode node(&ref);
	if (node.InitCheck() != B_OK)
		return NULL;

	attr_info info;
	if (node.GetAttrInfo(attribute, &info) != B_OK || info.size <= 0)
		return NULL;

	std::vector<char> buffer(info.size, 0);
	ssize_t read
		= node.ReadAttr(attribute, type, 0, buffer.data(), buffer.size());
	if (read != info.size)
		return NULL;

	float side = sqrtf((float)info.size) - 1;
	BBitmap* icon = new BBitmap(BRect(0, 0, side, side), B_CMAP8);
	icon->SetBits(buffer.data(), (int32)info.size, 0, B_CMAP8);
	if (icon->InitCheck() != B_OK) {
		delete icon;
		return NULL;
	}
	return icon;
}


// Before attachment there are no fields and the stored text is the value.
// Afterwards it is one "protocol:account;" per field that is not empty, in
// name order, with what the fields do not show kept around them.
void
ChatAccountsView::MakeRawValue()
{
	BString rebuilt;
	if (!fAttached)
		rebuilt = _StoredText();
	else {
		std::vector<BString> fieldEntries;
		for (const auto& [protocol, info] : fCache) {
			if (info->control == NULL || info->control->Text()[0] == '\0')
				continue;
			BString entry(protocol);
			entry << ':' << info->control->Text();
			fieldEntries.push_back(entry);
		}
		rebuilt = fConnections.Rebuild(fieldEntries);
	}

	// Left alone while the text stays the same, so that the buffer Value()
	// handed out survives a following Length() or HasChanged().
	if (rebuilt != fRebuilt)
		fRebuilt = rebuilt;
}


// Label and value x as every view has them; then each field goes to its
// protocol's row.
void
ChatAccountsView::CalculateOffsets()
{
	fLayout.CalculateOffsets(Bounds());
	Invalidate();
	if (!fAttached)
		return;

	BView* parent = Parent();
	BRect parentBounds = parent != NULL ? parent->Bounds() : Window()->Bounds();
	float valueX = fLayout.ValueX();
	float width = parentBounds.right - valueX;
	float y = fLayout.FontHeight() + kRowsTop;
	for (auto& [protocol, info] : fCache) {
		if (info->control == NULL)
			continue;
		info->control->MoveTo(valueX, y);
		info->control->ResizeTo(width - kRightMargin,
			info->extent + kRowPadding);
		y += info->extent + kRowPadding;
	}
}


// The folder's entries in its own order, links followed; the walk ends at
// the first entry the folder cannot give. A missing folder leaves the
// cache empty.
void
ChatAccountsView::_ReadProtocols()
{
	BDirectory folder(kProtocolFolder);
	BEntry entry;
	while (folder.GetNextEntry(&entry, true) == B_OK) {
		char name[B_FILE_NAME_LENGTH];
		entry_ref ref;
		if (entry.GetName(name) != B_OK || entry.GetRef(&ref) != B_OK)
			break;

		icon_info* info = new icon_info;
		info->icon = MakeIcon(ref, kIconAttribute, B_MINI_ICON_TYPE);
		info->extent = info->icon != NULL ? info->icon->Bounds().Width()
										  : fLayout.FontHeight();
		// Two links to one file give one protocol.
		if (!fCache.emplace(name, info).second) {
			delete info->icon;
			delete info;
			continue;
		}
		fIconExtent += info->extent;
	}
}


// One field per protocol, in name order, below the label's line; the
// layout step then puts each into its row.
void
ChatAccountsView::_AddFields()
{
	float fontHeight = fLayout.FontHeight();
	BRect bounds = Bounds();
	float y = fontHeight + kRowsTop;
	for (auto& [protocol, info] : fCache) {
		BRect frame(fLayout.ValueX(), y + 4, bounds.right, y + 4 + fontHeight);
		info->control = new BTextControl(frame, protocol.String(), NULL, NULL,
			NULL, B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW | B_NAVIGABLE);
		AddChild(info->control);
		y += fontHeight + 4;
	}

	fAttached = true;
	CalculateOffsets();
}


// Fills the fields from the stored text; fields of protocols it does not
// mention keep their text.
void
ChatAccountsView::_ApplyStoredValue()
{
	fConnections.SetTo(_StoredText(),
		[this](const BString& protocol) { return _IsShown(protocol); });
	for (const ConnectionList::Connection& connection :
		fConnections.Applied()) {
		icon_info* info = fCache.find(connection.protocol)->second;
		info->control->SetText(connection.account.String());
	}
}


bool
ChatAccountsView::_IsShown(const BString& protocol) const
{
	auto found = fCache.find(protocol);
	return found != fCache.end() && found->second->control != NULL;
}
