#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBGDriver;
struct cJXPoint;

// Draws a set's controls and routes a pointer event to the topmost control
// under it.
class cIHBRenderControlSet : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xFA35615F;

    virtual bool Render(cIHBGDriver* driver) = 0;
    virtual bool ControlEvent(cJXPoint& point, uint32 event) = 0;

protected:
    ~cIHBRenderControlSet() override = default;
};
