#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

#include <list>

class cIVQMAutomataController;
class cIVQMOccupant;
class cJXString;
struct cQ3DVector3;
struct tControllerTemplate;
struct tControllerTime;

// The city's automata controllers: it makes them for occupants and places,
// keeps them in a coarse grid, ticks and expires them and answers who acts
// where.
class cIVQMAutomataControllerManager : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xCA14C9FC;
    // The template that keeps the crowd off police at work.
    static constexpr const char* kRiotRepulsorTemplate = "riot_police_repulsor";

    // Controllers handed out by a lookup, one reference each.
    using tControllerList = std::list<cIVQMAutomataController*>;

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
    // The same from the template itself; null when the template is null or
    // the one-per-lot or exclusive-radius rule refuses it.
    virtual cIVQMAutomataController* AddControllerFromTemplate(cIVQMOccupant* occupant,
                                                               const tControllerTemplate* controllerTemplate,
                                                               const float* position) = 0;
    // Takes away the occupant's controllers of the named template.
    virtual bool RemoveController(cIVQMOccupant* occupant, const cJXString& templateName) = 0;
    // Takes the controller away; false when the manager does not hold it.
    virtual bool RemoveController(cIVQMAutomataController* controller) = 0;
    // Starts every controller of the named group at the occupant, at
    // position or, when that is null, at the occupant's; false when the
    // group has none.
    virtual bool AddControllersFromOccupantGroup(const cJXString& groupName, cIVQMOccupant* occupant,
                                                 const float* position) = 0;
    virtual bool AddControllersFromOccupantGroup(uint32 groupID, cIVQMOccupant* occupant,
                                                 const float* position) = 0;
    // Takes away the occupant's controllers of the group's templates; true
    // when one went.
    virtual bool RemoveControllersFromOccupantGroup(const cJXString& groupName, cIVQMOccupant* occupant) = 0;
    virtual bool RemoveControllersFromOccupantGroup(uint32 groupID, cIVQMOccupant* occupant) = 0;
    // The controllers of every group of the occupant.
    virtual bool AddControllers(cIVQMOccupant* occupant) = 0;
    virtual bool RemoveControllers(cIVQMOccupant* occupant) = 0;
    // After the occupant or the controller moved: grid cells and visibility
    // follow.
    virtual bool MoveControllers(cIVQMOccupant* occupant) = 0;
    virtual bool MoveController(cIVQMAutomataController* controller) = 0;
    // The occupant's controller of that template, or null; no reference
    // added.
    virtual cIVQMAutomataController* GetController(cIVQMOccupant* occupant,
                                                   const cJXString& templateName) = 0;
    virtual cIVQMAutomataController* GetController(cIVQMOccupant* occupant,
                                                   const tControllerTemplate* controllerTemplate) = 0;
    // A controller of the named template in the position's grid cell within
    // radius of it, or null; no reference added.
    virtual cIVQMAutomataController* GetController(const float* position, const cJXString& templateName,
                                                   float radius) = 0;
    // The active controllers of that type whose area holds (x, 0, z), one
    // reference each; true when there is one. ReleaseControllerList gives
    // the references back.
    virtual bool GetRelevantControllersByWorldPos(float x, float z, uint32 controllerType,
                                                  tControllerList& controllers) = 0;
    virtual void ReleaseControllerList(tControllerList& controllers) = 0;
    // Sums the unit directions to every attractor acting on the occupant,
    // weighted by their strength, into vector; answers the attractor of the
    // largest absolute strength with its distance and strength, or null. No
    // reference is added for the caller.
    virtual cIVQMAutomataController* GetCompositeAttractionEffect(cIVQMOccupant* occupant,
                                                                  cQ3DVector3& vector, float& distance,
                                                                  float& strength) = 0;
    // How strongly the attractors around a network piece draw automata.
    virtual float GetCompositeAttractionCommotion(cIVQMOccupant* networkOccupant) = 0;
    // The time of day and day of the week the controllers' schedules
    // follow, into time (an out parameter, so that users of the interface
    // need not know the type).
    virtual void GetControllerTime(tControllerTime& time) = 0;
};
