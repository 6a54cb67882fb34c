// SPDX-License-Identifier: MIT
#ifndef COPY_BADGE_H
#define COPY_BADGE_H

#include <SupportDefs.h>

class BBitmap;

// The 16 x 16 picture, in the 8-bit system colour map, that marks a drag
// that copies: two overlapping sheets of paper. Index 255 is transparent.
extern const uint8 kImageBits[256];

// A new B_CMAP8 bitmap holding the picture; the caller owns it.
BBitmap* MakeCopyBadge();

#endif // COPY_BADGE_H
