#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIVQMAutomaton;
class cIVQMDispatchSource;
class cIVQMOccupant;
class cIVQMPylonOccupant;
class cIVQMDispatchVehicleView;

// The city's dispatch of emergency units: it sends a unit of a registered
// source to a point, keeps every unit that is out until it is home again,
// and lays out the dispatch tool's pylons for the units at home.
class cIVQMDispatchManager : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x694028EC;

    // Police cars 0, fire trucks 1, fire planes 5, police helicopters 6;
    // 8 while no dispatch tool is active.
    using tDispatchType = int32;
    // 0 home, 1 route blocked, 2 standing by, 3 on the way, 4 out of
    // supplies, 5 working, 6 returning.
    using tDispatchState = int32;

    static constexpr tDispatchType kNoDispatchTool = 8;
    static constexpr tDispatchState kStateHome = 0;
    static constexpr tDispatchState kStateOnTheWay = 3;
    static constexpr tDispatchState kStateWorking = 5;

    // Posted on message server 2 with the manager as object, the dispatch
    // type in data 1 and the dispatch ID in data 2.
    static constexpr uint32 kMsgDispatchBegun = 0xE94671EB;
    static constexpr uint32 kMsgWorkingStarted = 0xE94671EC;
    static constexpr uint32 kMsgWorkingStopped = 0xE94671ED;
    static constexpr uint32 kMsgDispatchEnded = 0x894671F6;

    // One dispatch under way. A copy handed out holds no references.
    struct DispatchInfo
    {
        tDispatchType type = 0;
        uint32 id = 0;
        uint32 callNumber = 0;
        uint32 indicatorHandle = 0;
        bool working = false;
        float x = 0.0f, y = 0.0f, z = 0.0f;
        cIVQMOccupant* station = nullptr;
        cIVQMAutomaton* automaton = nullptr;
        cIVQMPylonOccupant* pylon = nullptr;
    };

    // The city's two phases, after creating and before releasing it.
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;
    // False without a source for the type.
    virtual bool CanDispatch(tDispatchType type, float x, float z) = 0;
    // The dispatch ID, 0 when no unit could be sent.
    virtual uint32 Dispatch(tDispatchType type, float x, float z) = 0;
    virtual bool RevokeDispatchByID(uint32 id) = 0;
    // Revokes the pylon's dispatch, if any, and sends the pylon home.
    virtual bool RevokeDispatchByPylon(cIVQMPylonOccupant* pylon) = 0;
    virtual bool RevokeAllDispatches(tDispatchType type) = 0;
    virtual bool GetDispatchInfo(uint32 id, DispatchInfo& info) = 0;
    virtual uint32 GetDispatchCount(tDispatchType type) = 0;
    // Writes at most max IDs in dispatch order and answers how many.
    virtual uint32 GetDispatchIDArray(tDispatchType type, uint32* ids, uint32& max) = 0;
    virtual bool RegisterDispatchSource(cIVQMDispatchSource* source) = 0;
    virtual bool UnregisterDispatchSource(cIVQMDispatchSource* source) = 0;
    // The first registered source of the type, without a reference.
    virtual cIVQMDispatchSource* GetDispatchSource(uint32 type) const = 0;
    virtual bool BeginDispatchTool(tDispatchType type) = 0;
    virtual bool EndDispatchTool(tDispatchType type) = 0;
    // The pylon the tool carries, without a reference.
    virtual cIVQMPylonOccupant* GetActivePylon() const = 0;
    virtual void SetActivePylon(cIVQMPylonOccupant* pylon) = 0;
    virtual cIVQMAutomaton* GetAutomatonFromPylon(cIVQMPylonOccupant* pylon) const = 0;
    // The units at home over all stations of the type's source.
    virtual uint32 GetAvailablePylonCount(tDispatchType type) const = 0;
    virtual cIVQMDispatchVehicleView* GetDispatchVehicleView() const = 0;
};
