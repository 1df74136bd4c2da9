#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIVQMOccupant;
class cIVQMPropOccupant;

// A prop that places an automata controller at its position, made from a
// named template with one template per prop state.
class cIVQMPropOccupantAutomataController : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x8A401788;

    // No reference added.
    virtual cIVQMOccupant* AsOccupant() = 0;
    virtual cIVQMPropOccupant* AsPropOccupant() = 0;
    // A new name remakes the controller; the current one changes nothing.
    virtual void SetControllerTemplate(const char* name) = 0;
    // Kept for controllers made later when there is none yet.
    virtual void ActivateController(bool active) = 0;

protected:
    ~cIVQMPropOccupantAutomataController() override = default;
};
