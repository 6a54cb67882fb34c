// SPDX-License-Identifier: MIT
#include "AttributeSheet.h"

#include <Entry.h>
#include <MimeType.h>
#include <Node.h>
#include <StorageDefs.h>
#include <TypeConstants.h>
#include <fs_attr.h>

#include <algorithm>

#include "AttributeView.h"
#include "TemplateOrder.h"


AttributeSheet::AttributeSheet(const AddOnCatalog& catalog,
	const AttributeRules& rules, const TemplateOrder* templates) :
	fCatalog(&catalog),
	fRules(&rules),
	fTemplates(templates)
{
}


AttributeSheet::AttributeSheet(HostSettingsRef settings)
{
	SetSettings(settings);
}


void
AttributeSheet::SetSettings(HostSettingsRef settings)
{
	fSettings = settings;
	fCatalog = &settings->Catalog();
	fRules = &settings->Rules();
	fTemplates = &settings->Templates();
}


status_t
AttributeSheet::SetTo(const char* path)
{
	fPath = path;
	status_t status = _Read(path);
	BNode node(path);
	if (status == B_OK)
		status = node.GetNodeRef(&fNode);
	return status;
}


void
AttributeSheet::SetPath(const char* path)
{
	fPath = path;
	BNode node(path);
	node.GetNodeRef(&fNode);
}


AttributeSheet::Refreshed
AttributeSheet::Refresh(const char* readPath)
{
	const char* path = readPath != NULL ? readPath : fPath.String();
	std::vector<SheetEntry> before;
	before.swap(fEntries);
	if (_Read(path) != B_OK)
		fEntries.clear();

	bool rowsChanged = false;
	bool valuesChanged = false;
	std::vector<SheetEntry> kept;
	for (SheetEntry& old : before) {
		SheetEntry* now = FindEntry(old.name.String());
		if (old.view != NULL && old.view->HasChanged()) {
			_Settle(old, now, path);
			if (now != NULL)
				*now = old;
			else
				kept.push_back(old);
		} else if (now != NULL && old.view != NULL && _KeepsView(old, *now)) {
			now->view = old.view;
			now->madeWith = old.madeWith;
			now->valueChanged = now->bytes != old.bytes;
			valuesChanged = valuesChanged || now->valueChanged;
		}
	}
	// An edited entry the file or the settings no longer show stays, after
	// the others.
	fEntries.insert(fEntries.end(), kept.begin(), kept.end());

	rowsChanged = fEntries.size() != before.size();
	for (size_t i = 0; !rowsChanged && i < fEntries.size(); i++) {
		rowsChanged
			= fEntries[i].view == NULL || fEntries[i].view != before[i].view;
	}
	if (rowsChanged)
		return kEntriesChanged;
	return valuesChanged ? kValuesChanged : kNothingChanged;
}


// The same add-on, label and group: the view can go on showing the
// entry, given its new value.
bool
AttributeSheet::_KeepsView(const SheetEntry& before,
	const SheetEntry& now) const
{
	return before.addOn == now.addOn && before.type == now.type
		&& before.label == now.label && before.group == now.group;
}


// What the file holds now against what the edit started from.
void
AttributeSheet::_Settle(SheetEntry& edited, const SheetEntry* now,
	const char* path) const
{
	edited.valueChanged = false;
	if (now == NULL) {
		// Banned or given no add-on now, or removed from the file.
		BNode node(path);
		attr_info info;
		edited.removedOnDisk = node.InitCheck() != B_OK
			|| node.GetAttrInfo(edited.name.String(), &info) != B_OK;
		edited.changedOnDisk = edited.changedOnDisk || edited.removedOnDisk;
		return;
	}
	edited.removedOnDisk = false;
	edited.diskType = now->type;
	edited.diskBytes = now->bytes;
	if (now->type != edited.type || now->bytes != edited.bytes)
		edited.changedOnDisk = true;
}


void
AttributeSheet::RevertEdits()
{
	static const char kNoBytes = '\0';
	for (SheetEntry& entry : fEntries) {
		if (entry.view == NULL || !entry.view->HasChanged())
			continue;
		entry.changedOnDisk = false;
		entry.removedOnDisk = false;
		entry.view->SetValue(entry.bytes.empty() ? &kNoBytes
												 : entry.bytes.data(),
			(uint32)entry.bytes.size());
	}
}


std::vector<BString>
AttributeSheet::Conflicts() const
{
	std::vector<BString> names;
	for (const SheetEntry& entry : fEntries) {
		if (entry.changedOnDisk && entry.view != NULL
			&& entry.view->HasChanged())
			names.push_back(entry.name);
	}
	return names;
}


void
AttributeSheet::KeepDiskValues()
{
	static const char kNoBytes = '\0';
	for (SheetEntry& entry : fEntries) {
		if (!entry.changedOnDisk || entry.view == NULL)
			continue;
		entry.changedOnDisk = false;
		if (entry.removedOnDisk || entry.diskType != entry.type)
			continue;
		entry.bytes = entry.diskBytes;
		entry.view->SetValue(entry.bytes.empty() ? &kNoBytes
												 : entry.bytes.data(),
			(uint32)entry.bytes.size());
	}
}


status_t
AttributeSheet::_Read(const char* path)
{
	fEntries.clear();
	fLeftOut.clear();
	_FindFileType(path);

	BNode node(path);
	status_t status = node.InitCheck();
	if (status != B_OK)
		return status;

	std::vector<BString> names;
	char name[B_ATTR_NAME_LENGTH + 1];
	while ((status = node.GetNextAttrName(name)) == B_OK)
		names.push_back(BString(name));
	fKeepsAttributes = status != B_NOT_SUPPORTED;
	std::sort(names.begin(), names.end());

	for (const BString& attribute : names)
		_ReadAttribute(node, attribute.String());
	if (fTemplates != NULL)
		fTemplates->Arrange(fFileType.String(), fEntries);
	return B_OK;
}


// The file's type is found even when its attributes are banned from view.
void
AttributeSheet::_FindFileType(const char* path)
{
	fFileType = "";
	entry_ref ref;
	BMimeType type;
	if (get_ref_for_path(path, &ref) == B_OK
		&& BMimeType::GetEffectiveType(&ref, &type, &fFileTypeSource) == B_OK)
		fFileType = type.Type();
}


BString
AttributeSheet::FileTypeText() const
{
	if (fFileType.IsEmpty())
		return BString("Type unknown");
	BString text(fFileType);
	switch (fFileTypeSource) {
		case B_MIME_TYPE_STORED:
			text << ", as stored in the file";
			break;
		case B_MIME_TYPE_FROM_ATTRIBUTE:
			text << ", from its mime_type attribute";
			break;
		case B_MIME_TYPE_GUESSED:
			text << ", from its name and content";
			break;
	}
	return text;
}


SheetEntry*
AttributeSheet::EntryAt(int32 index)
{
	if (index < 0 || index >= CountEntries())
		return NULL;
	return &fEntries[index];
}


SheetEntry*
AttributeSheet::FindEntry(const char* name)
{
	for (SheetEntry& entry : fEntries) {
		if (entry.name == name)
			return &entry;
	}
	return NULL;
}


AttributeView*
AttributeSheet::InstantiateView(int32 index, const char* label)
{
	SheetEntry* entry = EntryAt(index);
	if (entry == NULL)
		return NULL;

	// The add-on copies the bytes during the call; an empty value still
	// gets a valid pointer.
	static const char kNoBytes = '\0';
	const char* bytes = entry->bytes.empty() ? &kNoBytes : entry->bytes.data();
	entry->madeWith = fSettings;
	entry->changedOnDisk = false;
	entry->removedOnDisk = false;
	entry->view = entry->addOn->instantiate(entry->name.String(),
		label != NULL ? label : entry->label.String(), entry->type, bytes,
		(uint32)entry->bytes.size());
	return entry->view;
}


void
AttributeSheet::ForgetViews()
{
	for (SheetEntry& entry : fEntries)
		entry.view = NULL;
}


bool
AttributeSheet::HasChanges()
{
	for (SheetEntry& entry : fEntries) {
		if (entry.view != NULL && entry.view->HasChanged())
			return true;
	}
	return false;
}


status_t
AttributeSheet::Save(int32* written, BString* failedName)
{
	if (written != NULL)
		*written = 0;

	BNode node(fPath.String());
	status_t result = node.InitCheck();
	node_ref ref;
	if (result == B_OK)
		result = node.GetNodeRef(&ref);
	if (result == B_OK && ref != fNode)
		result = B_ENTRY_NOT_FOUND;
	if (result != B_OK)
		return result;

	for (SheetEntry& entry : fEntries) {
		if (entry.view == NULL || !entry.view->HasChanged())
			continue;
		entry.changedOnDisk = false;
		entry.removedOnDisk = false;

		status_t status = _WriteBack(node, entry);
		if (status == B_OK) {
			if (written != NULL)
				(*written)++;
		} else if (result == B_OK) {
			result = status;
			if (failedName != NULL)
				*failedName = entry.name;
		}
	}
	return result;
}


status_t
AttributeSheet::_ReadAttribute(BNode& node, const char* name)
{
	attr_info info;
	status_t status = node.GetAttrInfo(name, &info);
	if (status != B_OK)
		return status;

	if (fRules->IsBanned(info.type, name)) {
		fLeftOut.push_back(LeftOutAttribute{BString(name), info.type, true});
		return B_OK;
	}
	const ViewAddOn* addOn = fCatalog->Choose(info.type, name);
	if (addOn == NULL) {
		fLeftOut.push_back(LeftOutAttribute{BString(name), info.type, false});
		return B_OK;
	}

	SheetEntry entry;
	entry.name = name;
	entry.type = info.type;
	entry.bytes.resize((size_t)info.size);
	if (info.size > 0) {
		ssize_t count = node.ReadAttr(name, info.type, 0, entry.bytes.data(),
			entry.bytes.size());
		if (count < 0)
			return (status_t)count;
		entry.bytes.resize((size_t)count);
	}
	entry.label = fRules->LabelFor(name);
	entry.addOn = addOn;
	fEntries.push_back(entry);
	return B_OK;
}


// The view's bytes are copied first: the pointer from Value() is only good
// until the view is next asked or set, and the copy becomes both the
// sheet's bytes and the view's new starting value.
status_t
AttributeSheet::_WriteBack(BNode& node, SheetEntry& entry)
{
	AttributeView* view = entry.view;
	uint32 length = view->Length();
	const char* value = view->Value();
	if (value == NULL && length > 0)
		return B_BAD_VALUE;

	std::vector<char> bytes(value, value + (value != NULL ? length : 0));
	if (_KeepsTerminator(entry) && (bytes.empty() || bytes.back() != '\0'))
		bytes.push_back('\0');
	static const char kNoBytes = '\0';
	const char* data = bytes.empty() ? &kNoBytes : bytes.data();
	ssize_t count = node.WriteAttr(entry.name.String(), entry.type, 0, data,
		bytes.size());
	if (count < 0)
		return (status_t)count;
	if ((size_t)count != bytes.size())
		return B_ERROR;

	entry.bytes = bytes;
	view->SetValue(data, (uint32)bytes.size());
	return B_OK;
}


// The views give a text without a terminating zero byte; the platform
// stores its strings with one, and many files have them so. The stored
// form is what the host keeps.
bool
AttributeSheet::_KeepsTerminator(const SheetEntry& entry)
{
	bool text = entry.type == B_STRING_TYPE || entry.type == B_MIME_STRING_TYPE;
	return text && !entry.bytes.empty() && entry.bytes.back() == '\0';
}
