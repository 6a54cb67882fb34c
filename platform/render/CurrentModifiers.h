// SPDX-License-Identifier: MIT
#ifndef CURRENT_MODIFIERS_H
#define CURRENT_MODIFIERS_H

#include <SupportDefs.h>

namespace BPrivate {

// The display layer reports the modifier keys held as it sees them change;
// modifiers() gives back the last state reported.
void SetCurrentModifiers(uint32 modifiers);

} // namespace BPrivate

#endif // CURRENT_MODIFIERS_H
