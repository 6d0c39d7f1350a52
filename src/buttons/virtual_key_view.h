#pragma once
// Key presses as the key table knows them: a Qt key event becomes the Windows virtual-key
// code that the table, the key-combination code and the macro rows are built on.

class QKeyEvent;

namespace orvane {

// The virtual key of the pressed key; 0 for a key this tool does not know. Keys of the
// numeric pad (Qt::KeypadModifier) give the pad's own codes; shifted punctuation gives the
// code of its key on a US keyboard.
int VirtualKeyOf(const QKeyEvent& event);
int VirtualKeyOf(int qtKey, bool keypad);

// Shift, Ctrl or Alt was held while the key went down.
bool ShiftCtrlAltHeld(const QKeyEvent& event);

}  // namespace orvane
