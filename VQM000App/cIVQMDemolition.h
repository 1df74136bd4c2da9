#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"
#include "HBFrame/Jaxell/cJXAutoRefCount.h"
#include "VQMLib/VQMCellRegion.h"
#include "VQMLib/ilist.h"

#include <set>

class cIVQMOccupant;
class cIVQMOccupantFilter;

// The city's demolition utility.
class cIVQMDemolition : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x26DDE2EA;

    // Who asks: the system (simulators, disasters) or the player (tools).
    enum PrivilegeType : int32
    {
        kPrivilegeSystem = 0,
        kPrivilegePlayer = 1,
    };
    using tOccupantSet = std::set<cJXAutoRefCount<cIVQMOccupant>>;

    // The city's two phases, after creating and before releasing it.
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;

    // Demolishes, or with commit false only prices and lists, what the
    // filter includes on the region's member cells; the cost is added to
    // *cost. False when the region may not be demolished. The filter, cost,
    // set and source may be null; the source and the screen point (x, z)
    // only place the effect.
    virtual bool DemolishRegion(bool commit, const VQMCellRegion<int>& region, PrivilegeType privilege,
                                uint32 flags, bool dezone, cIVQMOccupantFilter* filter, int64* cost,
                                tOccupantSet* demolished, cIVQMOccupant* source, int x, int z) = 0;
    // Demolishes one occupant, or with commit false only prices it; the
    // cost is written when given. Power poles left without a connection
    // are appended to orphans when given.
    virtual bool DemolishOccupant(bool commit, cIVQMOccupant* occupant, PrivilegeType privilege, uint32 flags,
                                  int64* cost, bool skipNetworkUpdate, ilist<cIVQMOccupant*>* orphans) = 0;
};
