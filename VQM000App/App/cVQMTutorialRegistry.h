#pragma once
#include "HBFrame/Jaxell/JXTypes.h"

// The application's record of the tutorials. It holds nothing until the
// tutorials bring its content.
// Waits for: the tutorials (`cVQMTutorialSystem`)

class cVQMTutorialRegistry
{
public:
    bool Init();
    bool Shutdown();

    // The tutorial number an older save gave a tutorial city, as the
    // tutorial's ID: 0 and 1 were the first two tutorials.
    static int32 WhichToGUID(int32 number);
};
