/*
 * Refuses dispatches and tools, and finds no source, pylon or vehicle view. Registering a source
 * or setting the active pylon succeeds or passes silently, but nothing is kept, so later lookups
 * still return null.
 */
#pragma once
#include "VQM000App/City/cIVQMDispatchManager.h"

// A dispatch manager without sources: it sends nothing.
class cNullVQMDispatchManager : public cIVQMDispatchManager
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    bool CanDispatch(tDispatchType, float, float) override { return false; }
    uint32 Dispatch(tDispatchType, float, float) override { return 0; }
    bool RevokeDispatchByID(uint32) override { return false; }
    bool RevokeDispatchByPylon(cIVQMPylonOccupant*) override { return false; }
    // Revoking all of none counts as done, while revoking one by ID or pylon fails because there
    // is no such dispatch.
    bool RevokeAllDispatches(tDispatchType) override { return true; }
    bool GetDispatchInfo(uint32, DispatchInfo&) override { return false; }
    uint32 GetDispatchCount(tDispatchType) override { return 0; }
    // The count reference is not set to 0, so read the return value instead.
    uint32 GetDispatchIDArray(tDispatchType, uint32*, uint32&) override { return 0; }
    // The source is accepted but not stored, which is why UnregisterDispatchSource returns false
    // even for the same pointer.
    bool RegisterDispatchSource(cIVQMDispatchSource*) override { return true; }
    bool UnregisterDispatchSource(cIVQMDispatchSource*) override { return false; }
    cIVQMDispatchSource* GetDispatchSource(uint32) const override { return nullptr; }
    bool BeginDispatchTool(tDispatchType) override { return false; }
    bool EndDispatchTool(tDispatchType) override { return false; }
    cIVQMPylonOccupant* GetActivePylon() const override { return nullptr; }
    void SetActivePylon(cIVQMPylonOccupant*) override {}
    cIVQMAutomaton* GetAutomatonFromPylon(cIVQMPylonOccupant*) const override { return nullptr; }
    uint32 GetAvailablePylonCount(tDispatchType) const override { return 0; }
    cIVQMDispatchVehicleView* GetDispatchVehicleView() const override { return nullptr; }
};
