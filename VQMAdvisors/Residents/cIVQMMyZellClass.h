#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIVQMMyZell;
class cIVQMPylonOccupant;

// What the player's tools and the resident panel ask of a resident beyond
// its advisor interface: the tools it puts on the city view and the pylon
// the dispatch tool moves. The resident answers it under its class ID.
class cIVQMMyZellClass : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x8BC01FFE;

    // Not counted.
    virtual cIVQMMyZell* AsMyZell() = 0;

    // Each makes its tool for this resident and puts it on the city view as
    // the tool residents share; false when the tool could not start. The
    // move-in tool lets the player pick the new resident's first home; the
    // dispatch tool is made through `cIVQMMyZell::CreateDispatchTool`.
    virtual bool CreateMoveInTool() = 0;
    virtual bool CreateChangeHouseTool() = 0;
    virtual bool CreateChangeJobTool() = 0;

    // The dispatch tool's hold on the resident's pylon. Begin makes the pylon
    // when there is none and answers it (not counted; null when it could not
    // be made).
    virtual cIVQMPylonOccupant* DispatchToolBegin() = 0;
    // Removes a pylon the player did not lock.
    virtual void DispatchToolEnd() = 0;
    // Locking sends the resident to the pylon's place unless it goes there.
    virtual void DispatchToolLockPylon(bool locked) = 0;
    virtual bool DispatchToolIsPylonLocked() = 0;
    // Not counted; null when none.
    virtual cIVQMPylonOccupant* DispatchToolGetPylon() = 0;
    virtual void DispatchToolSetFollowCamera(bool follow) = 0;
    // The ground at (x, z) lies above the sea.
    virtual bool DispatchToolCanDispatch(float x, float z) = 0;
};
