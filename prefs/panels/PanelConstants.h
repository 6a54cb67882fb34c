// SPDX-License-Identifier: MIT
#ifndef PANEL_CONSTANTS_H
#define PANEL_CONSTANTS_H

// Names that the settings panels share: where their documents live, and
// the titles of their list columns. Every panel includes this header.

// The folder of every settings document, under the user settings folder.
extern const char* const kSettingsFolder;

// The documents, one per panel.
extern const char* const kLabelFile;
extern const char* const kPluginFile;
extern const char* const kTemplateFile;
extern const char* const kBanFile;

// Column titles.
extern const char* const kInternal;
extern const char* const kLabel;
extern const char* const kName;
extern const char* const kFriendly;
extern const char* const kType;
extern const char* const kBanType;
extern const char* const kBanName;

#endif // PANEL_CONSTANTS_H
