// SPDX-License-Identifier: MIT
#ifndef TEMPLATE_ORDER_H
#define TEMPLATE_ORDER_H

#include <Message.h>
#include <String.h>

#include <vector>

struct SheetEntry;

// What the "templates" document says about the order of a file's
// attributes: the template of the file's type (its BEOS:TYPE) lists named
// groups of attribute names. The host shows each group under a heading,
// its attributes in the template's order, and the file's other
// attributes after them.
// clang-format off
class TemplateOrder {
public:
	// A document of templates: one message field per MIME type, holding
	// one message field per group with the string field "attribute".
			void			SetTemplates(const BMessage& templates);
	// Reads the document from the user settings folder; a missing or
	// damaged one counts as empty.
			void			LoadSettings();

	// Puts the entries in the order of the type's template and names
	// each entry's group; entries no group names keep their order after
	// the grouped ones, with no group. Types compare without regard to
	// case, as MIME types do; an attribute named by two groups goes to
	// the first.
			void			Arrange(const char* fileType,
								std::vector<SheetEntry>& entries) const;

private:
			bool			_FindTemplate(const char* fileType,
								BMessage* templateMessage) const;

			BMessage		fTemplates;
};
// clang-format on

#endif // TEMPLATE_ORDER_H
