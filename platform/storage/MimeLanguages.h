// SPDX-License-Identifier: MIT
#ifndef MIME_LANGUAGES_H
#define MIME_LANGUAGES_H

#include <string>
#include <vector>

namespace BPrivate {

// The user's languages for messages, best first, as the xml:lang names
// of translated texts spell them ("de_DE@euro", "de_DE", "de@euro", "de").
// Read from the environment the way gettext reads it: LANGUAGE, a colon
// list, when the locale is not the untranslated one; else the first set
// of LC_ALL, LC_MESSAGES and LANG. Empty when the untranslated text is
// wanted (no locale, "C" or "POSIX"). The environment is read at each call.
std::vector<std::string> PreferredLanguages();

// One locale name with its fallbacks, best first: language, territory
// and modifier are kept, the codeset is dropped.
std::vector<std::string> LanguageFallbacks(const std::string& locale);

} // namespace BPrivate

#endif // MIME_LANGUAGES_H
