#pragma once
#include "HBFrame/HBWin/Window/cHBWin.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"

class cIVQM3DRender;

// The window in which the region screen's renderer draws its frame: the
// region's effects and clouds over the regional terrain.
class cVQMWinRegion3DView : public cHBWin
{
public:
    bool Init() override;
    bool Shutdown() override;
    bool HBPaint() override;

protected:
    ~cVQMWinRegion3DView() override = default;

private:
    cJXAutoRefCount<cIVQM3DRender> mpRenderer;
};
