// SPDX-License-Identifier: MIT
#include "MimeLanguages.h"

#include <stdlib.h>

#include <algorithm>


namespace BPrivate {


namespace {

// Turns the environment's locale settings into a ranked list of language names. PreferredLanguages
// picks the deciding variable, splits LANGUAGE when that applies, and sends each usable entry
// through LanguageFallbacks, merging the results without duplicates. Nothing is cached, and an
// empty list means that the untranslated texts are wanted.
const char*
Variable(const char* name)
{
	const char* value = getenv(name);
	// An empty value counts as unset, so LC_ALL="" lets LC_MESSAGES decide.
	return value != NULL && value[0] != '\0' ? value : NULL;
}


// "C" and "POSIX" (with or without a codeset, "C.UTF-8") stand for the
// untranslated texts.
bool
IsUntranslated(const std::string& locale)
{
	std::string name = locale.substr(0, locale.find_first_of(".@"));
	return name == "C" || name == "POSIX";
}


void
AppendOnce(std::vector<std::string>& list, const std::string& name)
{
	if (std::find(list.begin(), list.end(), name) == list.end())
		list.push_back(name);
}


std::vector<std::string>
Split(const std::string& list, char separator)
{
	std::vector<std::string> parts;
	size_t start = 0;
	// The <= lets a last empty part through: "de:" gives "de" and "", and an empty list gives one
	// empty part.
	while (start <= list.size()) {
		size_t end = list.find(separator, start);
		if (end == std::string::npos)
			end = list.size();
		parts.push_back(list.substr(start, end - start));
		start = end + 1;
	}
	return parts;
}

} // namespace


std::vector<std::string>
LanguageFallbacks(const std::string& locale)
{
	// language[_territory][.codeset][@modifier]
	size_t at = locale.find('@');
	std::string modifier
		= at != std::string::npos ? locale.substr(at + 1) : std::string();
	std::string name = locale.substr(0, at);
	name = name.substr(0, name.find('.'));

	size_t underscore = name.find('_');
	std::string language = name.substr(0, underscore);
	std::string territory = underscore != std::string::npos
		? name.substr(underscore + 1)
		: std::string();

	std::vector<std::string> fallbacks;
	// Names such as "_DE" or ".UTF-8" have no language and yield no fallbacks.
	if (language.empty())
		return fallbacks;

	// "de_" is treated as plain "de"; AppendOnce then drops the repeated names.
	std::string withTerritory
		= territory.empty() ? language : language + "_" + territory;
	if (!modifier.empty())
		AppendOnce(fallbacks, withTerritory + "@" + modifier);
	AppendOnce(fallbacks, withTerritory);
	if (!modifier.empty())
		AppendOnce(fallbacks, language + "@" + modifier);
	AppendOnce(fallbacks, language);
	return fallbacks;
}


std::vector<std::string>
PreferredLanguages()
{
	const char* locale = Variable("LC_ALL");
	if (locale == NULL)
		locale = Variable("LC_MESSAGES");
	if (locale == NULL)
		locale = Variable("LANG");

	std::vector<std::string> languages;
	if (locale == NULL || IsUntranslated(locale))
		return languages;

	// As gettext does, LANGUAGE only counts once a locale is set, and an
	// untranslated entry in it ends the list.
	const char* list = Variable("LANGUAGE");
	std::vector<std::string> entries
		= list != NULL ? Split(list, ':') : std::vector<std::string>{locale};
	// "de_AT:de:C:fr" gives de_AT and de: the second entry adds nothing new, and C stops the walk
	// before fr.
	for (const std::string& entry : entries) {
		if (entry.empty())
			continue;
		if (IsUntranslated(entry))
			break;
		for (const std::string& fallback : LanguageFallbacks(entry))
			AppendOnce(languages, fallback);
	}
	return languages;
}


} // namespace BPrivate
