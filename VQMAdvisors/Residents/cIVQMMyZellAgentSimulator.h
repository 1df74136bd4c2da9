#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMAdvisors/Residents/cIVQMMyZell.h"

#include <list>

class cIHBString;
class cIVQMBuildingOccupant;

// The player's residents in the city: the residents among the city's
// advisors, kept in five ordinary slots and the street resident's slot.
class cIVQMMyZellAgentSimulator : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xA9E37EBB;
    // The scripts' node of the residents, "vqmgame.myzells".
    static constexpr const char* kRegistryNodeName = "myzells";

    using tMyZellList = std::list<cJXAutoRefCount<cIVQMMyZell>>;

    // The city's two phases, after creating and before releasing it.
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;
    // The active ordinary residents in slot order; false when there is none.
    virtual bool GetActiveMyZells(tMyZellList& out) = 0;
    // The first ordinary resident not yet active moves in; nothing when all
    // five are.
    virtual void MoveIn(const cIHBString& name, bool male, uint8 sign, const cIHBString& bio, uint32 bitmapID,
                        const cIHBString& bitmapFile, uint8 slot) = 0;
    // Shows where the resident is and hides the others; null shows them all.
    virtual void TrackLocation(cIVQMMyZell* resident) = 0;
    virtual void HideLocation() = 0;
    // The ordinary resident living in the building, or null; not counted.
    virtual cIVQMMyZell* MyZellLivesHere(cIVQMBuildingOccupant* building) = 0;
    // Takes the residents' tool off the city view.
    virtual void CancelMoveIn() = 0;
    // The resident panel's selection, by the resident's own slot number.
    virtual void SetActiveUIPanelZell(int32 slot) = 0;
    // Null, with index unchanged, when nothing is selected; not counted.
    virtual cIVQMMyZell* GetActiveUIPanelZell(int32& index) = 0;
};
