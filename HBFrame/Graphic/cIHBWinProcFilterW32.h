#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

// A filter of the main window's platform messages. The canvas keeps a list
// of them; no window procedure runs them here.
class cIHBWinProcFilterW32 : public cIHBUnknown
{
};
