// SPDX-License-Identifier: MIT
#ifndef VIEWER_SETTINGS_H
#define VIEWER_SETTINGS_H

#include <Message.h>

// The viewer's settings documents, in the folder kelvaro/Tarnix of the user
// settings folder.
extern const char* kLabelDocument;
extern const char* kPluginDocument;
extern const char* kBanDocument;
extern const char* kTemplateDocument;

// Reads one document without touching the file: the viewer only looks,
// and a document that is missing or does not unflatten is empty (the
// result says which).
status_t ReadViewerSettings(const char* name, BMessage* document);

#endif // VIEWER_SETTINGS_H
