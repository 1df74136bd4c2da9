#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIVQMOccupant;
struct cJXRect;
class cJXString;

// The dispatch vehicle view's indicators as the automata and the residents
// see them: a cheat shows or hides every indicator of a kind, and a resident
// follows what carries it with its portrait; the city situations bound and
// flash the indicators of the vehicles that can play a mission.
class cIVQMDispatchVehicleView : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x3A5D1C07;

    // The kinds of indicator (tracker types).
    static constexpr uint32 kTrackerResident = 3;
    static constexpr uint32 kTrackerSituationVehicle = 4;

    // The states of the indicator under the mouse.
    using tButtonState = uint32;
    static constexpr tButtonState kButtonNormal = 1;
    static constexpr tButtonState kButtonPressed = 2;
    static constexpr tButtonState kButtonHovered = 3;

    virtual void ShowAllIndicators(uint32 kind, bool show) = 0;
    // The indicator's handle; 0 when the occupant is null or the kind's limit
    // is reached. The label is a picture file for a resident's indicator.
    virtual uint32 TrackOccupant(cIVQMOccupant* occupant, uint32 kind, uint32 number,
                                 const cJXString* label) = 0;
    // At once, or (now false) after the fade-out of an indicator that fades.
    virtual bool UntrackOccupant(uint32 handle, bool now) = 0;
    // Where the indicator's icon was drawn last; null for an unknown handle
    // or an empty rectangle.
    virtual const cJXRect* GetLastScreenIconRect(uint32 handle) const = 0;
    // 0 lets any number be tracked but none of the kind be drawn.
    virtual void SetIndicatorMax(uint32 kind, uint32 max) = 0;
    // A flashing indicator blinks for the seconds, or until turned off.
    virtual void FlashIndicator(uint32 handle, bool on, float duration) = 0;
    // A locked indicator stays where it is drawn while the mouse aims at it.
    virtual void LockIndicator(uint32 handle, bool lock) = 0;
    // Handle 0 with the normal state leaves no indicator active.
    virtual void SetActiveIndicator(uint32 handle, tButtonState state) = 0;
    // The occupant of the active indicator; null for none.
    virtual cIVQMOccupant* GetActiveOccupant() const = 0;
    // The indicator drawn at the window point; 0 for none.
    virtual uint32 FindIndicatorHandle(int32 x, int32 y) const = 0;
    // Sets or clears flags of the indicator; false for an unknown handle.
    virtual bool SetIndicatorFlags(uint32 handle, uint32 flags, bool on) = 0;
};
