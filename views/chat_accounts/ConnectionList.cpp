// SPDX-License-Identifier: MIT
#include "ConnectionList.h"

#include <map>
#include <string.h>


// Splits a text into entries, gives each one a role and later writes the text back around the
// view's fields. SetTo() drops the former state, then _Split() must run before _Classify(), which
// only relabels the entries it finds. Rebuild() writes no applied entry itself, since the field
// entries passed in stand for them.
void
ConnectionList::SetTo(const char* text, const ShownTest& isShown)
{
	fEntries.clear();
	fApplied.clear();
	_Split(text != NULL ? text : "");
	_Classify(isShown);
}


BString
ConnectionList::Rebuild(const std::vector<BString>& fieldEntries) const
{
	BString text;
	// With protocol a shown and b not, "a:1;b:2;a:3" and the field entry "a:3" give
	// "a:1;a:3;b:2;".
	for (const Entry& entry : fEntries) {
		if (entry.role == kHidden)
			_Append(text, entry.text);
	}

	for (const BString& fieldEntry : fieldEntries)
		_Append(text, fieldEntry);

	for (const Entry& entry : fEntries) {
		if (entry.role == kPassedOver)
			_Append(text, entry.text);
		else if (entry.role == kUnread) {
			// A field holding the same account carries it already; writing
			// it again would add a copy on every rebuild.
			bool written = false;
			for (const BString& fieldEntry : fieldEntries)
				written = written || fieldEntry == entry.text;
			if (!written)
				_Append(text, entry.text);
		}
	}
	return text;
}


// Runs of ";" count as one separator and empty entries are no entries.
void
ConnectionList::_Split(const char* text)
{
	const char* start = text;
	while (*start != '\0') {
		const char* end = strchr(start, ';');
		if (end == NULL)
			end = start + strlen(start);
		// kUnread is the starting role; entries that _Classify() does not reach keep it.
		if (end > start)
			fEntries.push_back(Entry{BString(start, end - start), kUnread});
		start = *end == ';' ? end + 1 : end;
	}
}


void
ConnectionList::_Classify(const ShownTest& isShown)
{
	std::map<BString, size_t> lastApplied;
	for (size_t i = 0; i < fEntries.size() && i < (size_t)kReadLimit; i++) {
		Entry& entry = fEntries[i];
		int32 colon = entry.text.FindFirst(':');
		if (colon < 0)
			break;

		Connection connection;
		entry.text.CopyInto(connection.protocol, 0, colon);
		entry.text.CopyInto(connection.account, colon + 1,
			entry.text.Length() - colon - 1);
		// A passed-over entry still uses up one of the kReadLimit places.
		if (!isShown(connection.protocol)) {
			entry.role = kPassedOver;
			continue;
		}

		auto last = lastApplied.find(connection.protocol);
		// The map holds just the latest index, so a third entry hides the second; the first is
		// hidden already.
		if (last != lastApplied.end())
			fEntries[last->second].role = kHidden;
		lastApplied[connection.protocol] = i;
		entry.role = kApplied;
		fApplied.push_back(connection);
	}
}


void
ConnectionList::_Append(BString& text, const BString& entry)
{
	text << entry << ';';
}
