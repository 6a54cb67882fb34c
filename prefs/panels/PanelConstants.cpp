// SPDX-License-Identifier: MIT
#include "PanelConstants.h"


// Defines the shared folder, document and column strings; the header must be included here, since
// its extern declarations give these const pointers the external linkage other files need.
const char* const kSettingsFolder = "kelvaro/Tarnix";

const char* const kLabelFile = "labels";
const char* const kPluginFile = "plugins";
const char* const kTemplateFile = "templates";
const char* const kBanFile = "bans";

const char* const kInternal = "Internal Name";
const char* const kLabel = "Interface Label";
const char* const kName = "Name";
const char* const kFriendly = "Short Description";
const char* const kType = "MIME Type";
const char* const kBanType = "Attribute Type";
const char* const kBanName = "Attribute Name";
