#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

class cIHBFont;

// The tool tips of the game's windows. It comes with the city view window;
// the application only holds it and starts and stops it.
class cVQMToolTipManager : public cIHBUnknown
{
public:
    bool Init(cIHBFont* font, int8, int8);
    bool Shutdown();
};
