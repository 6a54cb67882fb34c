// SPDX-License-Identifier: MIT
#ifndef ATTRIBUTE_RULES_H
#define ATTRIBUTE_RULES_H

#include <Message.h>
#include <String.h>
#include <SupportDefs.h>

#include <map>
#include <set>

// What the viewer's settings say about an attribute before any add-on
// sees it: the label to show for its internal name ("labels" document) and
// whether its type or its name is banned ("bans" document).
// clang-format off
class AttributeRules {
public:
							AttributeRules();

	// "labels": one string field per internal name, its first value the
	// label. Fields of other types are not labels.
			void			SetLabels(const BMessage& labels);
	// "bans": the int32 field "type" holds banned type codes; every int8
	// field names a banned attribute, whatever its value.
			void			SetBans(const BMessage& bans);

	// Reads both documents from the user settings folder; a missing or
	// damaged document counts as empty.
			void			LoadSettings();

	// The label for an internal name; the name itself when none is set.
			BString			LabelFor(const char* name) const;
			bool			IsBanned(uint32 type, const char* name) const;

private:
			std::map<BString, BString> fLabels;
			std::set<uint32> fBannedTypes;
			std::set<BString> fBannedNames;
};
// clang-format on

#endif // ATTRIBUTE_RULES_H
