// SPDX-License-Identifier: MIT
#ifndef VIEWER_SETTINGS_H
#define VIEWER_SETTINGS_H

#include <Message.h>

#include "SettingsNames.h"

// The names the host's settings readers used before the documents' names
// were shared with Tarnix Prefs.
inline constexpr const char* kLabelDocument = kLabelFile;
inline constexpr const char* kPluginDocument = kPluginFile;
inline constexpr const char* kBanDocument = kBanFile;
inline constexpr const char* kTemplateDocument = kTemplateFile;

// Reads one settings document (kLabelFile, kPluginFile, ...) exactly as
// Tarnix Prefs does: under the file's node lock, with the same wait, and
// from the copy a cut-short rewrite of a hard-linked document left
// behind. A document that is missing or does not unflatten is empty (the
// result says which).
status_t ReadViewerSettings(const char* name, BMessage* document);

#endif // VIEWER_SETTINGS_H
