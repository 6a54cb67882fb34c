// SPDX-License-Identifier: MIT
#include "TemplateOrder.h"

#include "AttributeSheet.h"
#include "ViewerSettings.h"


void
TemplateOrder::SetTemplates(const BMessage& templates)
{
	fTemplates = templates;
}


void
TemplateOrder::LoadSettings()
{
	BMessage templates;
	ReadViewerSettings(kTemplateFile, &templates);
	SetTemplates(templates);
}


bool
TemplateOrder::_FindTemplate(const char* fileType,
	BMessage* templateMessage) const
{
	if (fileType == NULL || fileType[0] == '\0')
		return false;

	const char* type;
	type_code code;
	for (int32 i = 0;
		 fTemplates.GetInfo(kTemplateFieldType, i, &type, &code) == B_OK; i++) {
		if (BString(type).ICompare(fileType) == 0)
			return fTemplates.FindMessage(type, templateMessage) == B_OK;
	}
	return false;
}


void
TemplateOrder::Arrange(const char* fileType,
	std::vector<SheetEntry>& entries) const
{
	BMessage templateMessage;
	if (!_FindTemplate(fileType, &templateMessage))
		return;

	std::vector<SheetEntry> arranged;
	std::vector<bool> placed(entries.size(), false);
	const char* name;
	type_code code;
	int32 count;
	for (int32 i = 0;
		 templateMessage.GetInfo(B_MESSAGE_TYPE, i, &name, &code, &count)
		 == B_OK;
		 i++) {
		for (int32 k = 0; k < count; k++) {
			BMessage group;
			templateMessage.FindMessage(name, k, &group);
			const char* attribute;
			for (int32 j = 0;
				 group.FindString(kTemplateAttributeField, j, &attribute)
				 == B_OK;
				 j++) {
				for (size_t e = 0; e < entries.size(); e++) {
					if (placed[e] || entries[e].name != attribute)
						continue;
					placed[e] = true;
					arranged.push_back(entries[e]);
					arranged.back().group = name;
				}
			}
		}
	}

	for (size_t e = 0; e < entries.size(); e++) {
		if (!placed[e])
			arranged.push_back(entries[e]);
	}
	entries.swap(arranged);
}
