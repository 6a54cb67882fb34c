// SPDX-License-Identifier: MIT
#include "GroupRow.h"

#include <ColumnTypes.h>


// Copies of same-named groups wait here from load to save, then are appended in the order they
// came; the first failure ends the appending, leaving earlier ones added.
GroupRow::GroupRow(const char* name, float height) :
	BRow(height),
	fName(name)
{
	SetField(new BStringField(name), 0);
}


void
GroupRow::AddHiddenGroup(const BMessage& group)
{
	fHiddenGroups.push_back(group);
}


status_t
GroupRow::AddHiddenGroupsTo(BMessage* templateMessage) const
{
	for (const BMessage& group : fHiddenGroups) {
		status_t status = templateMessage->AddMessage(fName.String(), &group);
		if (status != B_OK)
			return status;
	}
	return B_OK;
}
