#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// The modifier keys (SDL's KMOD_ bits) as they stood when the key event now
// being handled was typed. SDL's own state runs ahead of the events: one pump
// reads a whole burst of presses and releases before the first is handled,
// so Shift may be up again by the time its capital letter is handled. Held
// keys (Shift, Control, Alt, Command) follow the handled key events; the lock
// keys keep SDL's live state. Until a key event was handled everything is
// live. Main thread only.
uint32 QRT_GetKeyModifierState();
void QRT_SetKeyModifierState(uint32 sdlModifiers);
// Back to SDL's live state until the next key event is handled.
void QRT_ForgetKeyModifierState();
