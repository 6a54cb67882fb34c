// SPDX-License-Identifier: MIT
#ifndef SETTINGS_NAMES_H
#define SETTINGS_NAMES_H

#include <FindDirectory.h>
#include <SupportDefs.h>
#include <TypeConstants.h>

// The viewer's settings documents as both programs name them: where they
// live, what each file is called and which fields each holds. Tarnix Prefs
// writes them and the viewer reads them, so neither spells a name of its
// own. Compile-time constants, so that any file may use them in its own
// static data.

// Every document lies in this folder of the user settings folder.
inline constexpr directory_which kSettingsDirectory = B_USER_SETTINGS_DIRECTORY;
inline constexpr const char* kSettingsFolder = "kelvaro/Tarnix";

// "labels": one string field per internal attribute name, its first value
// the label the viewer shows for it.
inline constexpr const char* kLabelFile = "labels";
inline constexpr type_code kLabelFieldType = B_STRING_TYPE;

// "plugins": one int32 field per add-on, named by the add-on as the
// add-ons folder lists it, its value the add-on's position (0 first).
inline constexpr const char* kPluginFile = "plugins";
inline constexpr type_code kPluginFieldType = B_INT32_TYPE;

// "templates": one message field per MIME type, the template of files of
// that type; in it one message field per group, named by the group; in a
// group the attribute names, in order, as the values of one string field.
inline constexpr const char* kTemplateFile = "templates";
inline constexpr type_code kTemplateFieldType = B_MESSAGE_TYPE;
inline constexpr const char* kTemplateAttributeField = "attribute";

// "bans": the banned type codes as the values of one int32 field, and one
// int8 field per banned attribute name; every int8 field counts as a
// banned name, whatever its value, and the panel stores 1.
inline constexpr const char* kBanFile = "bans";
inline constexpr const char* kBanTypeField = "type";
inline constexpr type_code kBanTypeFieldType = B_INT32_TYPE;
inline constexpr type_code kBanNameFieldType = B_INT8_TYPE;
inline constexpr int8 kBanNameValue = 1;

// The view add-ons: the entries of this folder of the user add-ons folder.
inline constexpr directory_which kAddOnDirectory = B_USER_ADDONS_DIRECTORY;
inline constexpr const char* kAddOnFolder = "Tarnix/views";

#endif // SETTINGS_NAMES_H
