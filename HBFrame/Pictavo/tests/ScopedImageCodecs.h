#pragma once
#include "HBFrame/Graphic/HBDraw/cHBDrawCOMDirector.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Pictavo/cPVCOMDirector.h"

#include <array>

// The image factory and the pixel buffers it makes, in the class registry
// while this lives. The process's framework must exist.
class cScopedImageCodecs
{
public:
    cScopedImageCodecs()
    {
        for (cJXCOMDllDirector* director : Directors())
        {
            JXGetCOMDllDirector()->AddDirector(director);
            director->OnStart(ZADID());
        }
    }
    ~cScopedImageCodecs()
    {
        for (cJXCOMDllDirector* director : Directors())
            JXGetCOMDllDirector()->RemoveDirector(director);
    }
    cScopedImageCodecs(const cScopedImageCodecs&) = delete;
    cScopedImageCodecs& operator=(const cScopedImageCodecs&) = delete;

private:
    static std::array<cJXCOMDllDirector*, 2> Directors()
    {
        return {GetPictavoCOMDllDirector(), GetHBDrawCOMDllDirector()};
    }
};
