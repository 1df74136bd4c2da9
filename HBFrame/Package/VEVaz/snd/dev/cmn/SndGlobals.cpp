/*
 * Defines the library's one shared state block, with its fields starting at zero.
 */
#include "HBFrame/Package/VEVaz/snd/dev/cmn/SndGlobals.h"

SNDGLOBALS sndgs{};
