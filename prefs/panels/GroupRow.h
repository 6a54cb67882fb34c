// SPDX-License-Identifier: MIT
#ifndef GROUP_ROW_H
#define GROUP_ROW_H

#include <ColumnListView.h>
#include <Message.h>
#include <String.h>

#include <vector>

// A group row of the templates list filled from the document. A template
// may hold several groups of one name, of which the list shows only the
// first; the row keeps the others, unseen, so that Save writes them back
// unchanged, under the name they were read with, after the shown one.
// clang-format off
class GroupRow : public BRow {
public:
							GroupRow(const char* name, float height);

			void			AddHiddenGroup(const BMessage& group);
			// Adds the kept groups to the template, after this row's own.
			status_t		AddHiddenGroupsTo(BMessage* templateMessage)
								const;

private:
			BString			fName;
			std::vector<BMessage> fHiddenGroups;
};
// clang-format on

#endif // GROUP_ROW_H
