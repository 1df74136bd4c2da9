#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

// The table of named bool, int and float graphics settings.
class cIVQMRenderProperties : public cIHBUnknown
{
};
