// SPDX-License-Identifier: MIT
#ifndef VIEWER_SETTINGS_H
#define VIEWER_SETTINGS_H

#include <Message.h>

#include "SettingsNames.h"

// Reads one settings document (kLabelFile, kPluginFile, ...) exactly as
// Tarnix Prefs does: under the file's node lock, with the same wait, and
// from the copy a cut-short rewrite of a hard-linked document left
// behind. A document that is missing or does not unflatten is empty (the
// result says which).
status_t ReadViewerSettings(const char* name, BMessage* document);

#endif // VIEWER_SETTINGS_H
