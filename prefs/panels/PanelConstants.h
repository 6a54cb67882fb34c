// SPDX-License-Identifier: MIT
#ifndef PANEL_CONSTANTS_H
#define PANEL_CONSTANTS_H

// Names that the settings panels share: where their documents live (the
// vocabulary the viewer reads them by), and the titles of their list
// columns. Every panel includes this header.

#include "SettingsNames.h"

// Column titles.
extern const char* const kInternal;
extern const char* const kLabel;
extern const char* const kName;
extern const char* const kFriendly;
extern const char* const kType;
extern const char* const kBanType;
extern const char* const kBanName;

#endif // PANEL_CONSTANTS_H
