// SPDX-License-Identifier: MIT
#ifndef PANEL_COMMANDS_H
#define PANEL_COMMANDS_H

#include <SupportDefs.h>

// The two commands of the panel protocol: the window's "Save" and
// "Revert" buttons send them to the visible panel, which stores its edits
// or brings back the stored state.
const uint32 kMsgSave = 'sw01';
const uint32 kMsgRevert = 'sw02';

#endif // PANEL_COMMANDS_H
