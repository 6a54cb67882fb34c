// SPDX-License-Identifier: MIT
#ifndef SELECTION_LINK_H
#define SELECTION_LINK_H

class BRow;

namespace BPrivate {

// A selected row's neighbours in its list's selection, most recently
// selected first. Only selected rows have one, so that the rows of a long
// list do not each carry two pointers for it.
// clang-format off
struct SelectionLink {
	BRow*				next = NULL;
	BRow*				previous = NULL;
};
// clang-format on

} // namespace BPrivate

#endif // SELECTION_LINK_H
