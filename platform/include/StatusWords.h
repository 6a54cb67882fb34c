// SPDX-License-Identifier: MIT
#ifndef _STATUS_WORDS_H
#define _STATUS_WORDS_H

#include <SupportDefs.h>

// What the failure was doing when a status came back: some codes read
// differently for a read and for a write (B_PERMISSION_DENIED is "you may
// not read it" or "you may not write there").
enum status_activity {
	B_STATUS_ANY = 0,
	B_STATUS_READING,
	B_STATUS_WRITING
};

// The words a person reads for a status code, as a clause without a
// capital or a full stop ("a folder is in the way"), to follow a colon or
// stand in brackets. Every code has words, also one the table does not
// know; none shows the number. The text is static.
const char* status_words(status_t status,
	status_activity activity = B_STATUS_ANY);

#endif // _STATUS_WORDS_H
