// SPDX-License-Identifier: MIT
#include "StatusText.h"


BString
StatusText(status_t status, status_activity activity)
{
	return BString(status_words(status, activity));
}
