// SPDX-License-Identifier: MIT
#include "AttributeRules.h"

#include "ViewerSettings.h"


AttributeRules::AttributeRules()
{
}


void
AttributeRules::SetLabels(const BMessage& labels)
{
	fLabels.clear();
	const char* name;
	type_code type;
	for (int32 i = 0; labels.GetInfo(kLabelFieldType, i, &name, &type) == B_OK;
		 i++) {
		const char* label;
		if (labels.FindString(name, 0, &label) == B_OK)
			fLabels[BString(name)] = label;
	}
}


void
AttributeRules::SetBans(const BMessage& bans)
{
	fBannedTypes.clear();
	fBannedNames.clear();

	int32 code;
	for (int32 i = 0; bans.FindInt32(kBanTypeField, i, &code) == B_OK; i++)
		fBannedTypes.insert((uint32)code);

	const char* name;
	type_code type;
	for (int32 i = 0; bans.GetInfo(kBanNameFieldType, i, &name, &type) == B_OK;
		 i++)
		fBannedNames.insert(BString(name));
}


void
AttributeRules::LoadSettings()
{
	BMessage labels;
	ReadViewerSettings(kLabelFile, &labels);
	SetLabels(labels);

	BMessage bans;
	ReadViewerSettings(kBanFile, &bans);
	SetBans(bans);
}


BString
AttributeRules::LabelFor(const char* name) const
{
	auto found = fLabels.find(BString(name));
	if (found != fLabels.end())
		return found->second;
	return BString(name);
}


bool
AttributeRules::IsBanned(uint32 type, const char* name) const
{
	return fBannedTypes.count(type) != 0
		|| fBannedNames.count(BString(name)) != 0;
}
