#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBGDriver;
struct cJXPoint;
struct cJXRect;

// A control that a set can draw and route pointer events to.
class cIHBRenderControl : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x5A356159;

    virtual bool Render(cIHBGDriver* driver) = 0;
    virtual bool SetArea(cJXRect& area) = 0;
    virtual bool GetArea(cJXRect& area) = 0;
    // True when the control handled the event.
    virtual bool ControlEvent(cJXPoint& point, uint32 event) = 0;

protected:
    ~cIHBRenderControl() override = default;
};
