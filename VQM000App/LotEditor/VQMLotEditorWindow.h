#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

class cHBWinGen;

// The set-up the lot editors and their choosers share: buffered, movable by
// their title bar, with a close button and no closing on Escape; once the
// general window is initialised they post themselves the set-up message,
// whose arrival finds their children. False when the initialisation failed.
bool VQMInitLotEditorWindow(cHBWinGen& window, uint32 setUpMessage);
