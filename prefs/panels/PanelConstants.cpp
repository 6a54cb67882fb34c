// SPDX-License-Identifier: MIT
#include "PanelConstants.h"


const char* const kInternal = "Internal Name";
const char* const kLabel = "Interface Label";
const char* const kName = "Name";
const char* const kFriendly = "Short Description";
const char* const kType = "MIME Type";
const char* const kBanType = "Attribute Type";
const char* const kBanName = "Attribute Name";
