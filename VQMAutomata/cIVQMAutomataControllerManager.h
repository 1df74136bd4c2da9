#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

class cIVQMAutomataController;
class cIVQMOccupant;
class cJXString;
struct cQ3DVector3;

// The city's automata controllers.
class cIVQMAutomataControllerManager : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xCA14C9FC;

    // The city's two phases, after creating and before releasing it.
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;

    // A controller made from the named template and attached to the
    // occupant, at position or, when that is null, at the occupant's; null
    // when there is no such template. The manager keeps the controller: no
    // reference is added for the caller.
    virtual cIVQMAutomataController* AddControllerFromTemplateName(cIVQMOccupant* occupant,
                                                                   const cJXString& templateName,
                                                                   const float* position) = 0;
    // Takes the controller away; false when the manager does not hold it.
    virtual bool RemoveController(cIVQMAutomataController* controller) = 0;
    // Starts every controller of the named group at the occupant, at
    // position or, when that is null, at the occupant's; false when the
    // group has none.
    virtual bool AddControllersFromOccupantGroup(const cJXString& groupName, cIVQMOccupant* occupant,
                                                 const float* position) = 0;
    // Sums the unit directions to every attractor acting on the occupant,
    // weighted by their strength, into vector; answers the attractor of the
    // largest absolute strength with its distance and strength, or null. No
    // reference is added for the caller.
    virtual cIVQMAutomataController* GetCompositeAttractionEffect(cIVQMOccupant* occupant,
                                                                  cQ3DVector3& vector, float& distance,
                                                                  float& strength) = 0;
};
