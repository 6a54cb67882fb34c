// SPDX-License-Identifier: MIT
#include <EntryList.h>


// Defines the BEntryList constructor and destructor, both with empty bodies.
BEntryList::BEntryList()
{
}


BEntryList::~BEntryList()
{
}
