// SPDX-License-Identifier: MIT
#ifndef CONNECTION_LIST_H
#define CONNECTION_LIST_H

#include <String.h>
#include <SupportDefs.h>

#include <functional>
#include <vector>

// The entries of an "IM:connections" text, "protocol:account" separated by
// ";", in their stored order, and what a view reads of them.
//
// A reader takes the first kReadLimit entries and stops early at an entry
// without ":"; of several entries for one protocol the later one wins.
// Whatever the view does not show (protocols it has no field for, entries
// it does not read, accounts hidden behind a later entry for the same
// protocol) is kept here, so that the text rebuilt from the fields loses
// none of it.
// clang-format off
class ConnectionList {
public:
	static	const int32		kReadLimit = 10;

	struct Connection {
		BString				protocol;
		BString				account;
	};

	typedef std::function<bool(const BString& protocol)> ShownTest;

	// Splits the text (up to its first zero byte) and sorts its entries:
	// isShown tells which protocols the view has a field for.
			void			SetTo(const char* text, const ShownTest& isShown);

	// The entries read for shown protocols, in stored order; applying them
	// in this order leaves each field with the account that wins.
			const std::vector<Connection>& Applied() const
								{ return fApplied; }

	// The whole text again: the earlier, hidden entries of shown protocols
	// first (so that the rebuilt entry after them stays the one read),
	// then the entries built from the fields (each "protocol:account"),
	// then everything else the view does not show, in stored order. An
	// unread entry that the fields give word for word is not written
	// twice. Each entry is followed by ";".
			BString			Rebuild(
								const std::vector<BString>& fieldEntries) const;

private:
	enum Role {
		kApplied,		// read; its protocol has a field
		kHidden,		// read; a later entry for the same protocol wins
		kPassedOver,	// read; no field for its protocol
		kUnread			// past the limit, or at or after an entry
						// without ":"
	};

	struct Entry {
		BString				text;
		Role				role;
	};

			void			_Split(const char* text);
			void			_Classify(const ShownTest& isShown);

	static	void			_Append(BString& text, const BString& entry);

			std::vector<Entry> fEntries;
			std::vector<Connection> fApplied;
};
// clang-format on

#endif // CONNECTION_LIST_H
