#pragma once
#include "HBFrame/HBWin/Dialogs/cHBWinGen.h"

// A general window that lets the mouse through to the windows behind it,
// except over its own visible children that take the mouse.
class cVQMWinGenTransparent : public cHBWinGen
{
public:
    static constexpr uint32 kCLSID = 0x89E1567C;

    bool IsPointInWindowWindowCoordinates(int32 x, int32 y) override;

protected:
    ~cVQMWinGenTransparent() override = default;
};
