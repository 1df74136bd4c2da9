/*
 * Stands in for the automata manager with fixed replies and no link between calls, so pausing,
 * activating or adding leaves later answers as they were. Lookups and creation calls return null
 * or false, while the two catalog getters hand out references to private containers that stay
 * empty. A derived test class replaces single methods and inherits the rest.
 */
#pragma once
#include "VQMAutomata/Catalog/AutomataExemplarTypes.h"
#include "VQMAutomata/Managers/cIVQMAutomataManager.h"

// An automata manager that makes nothing and answers with empty values;
// tests derive from it and override what they watch.
class cNullVQMAutomataManager : public cIVQMAutomataManager
{
public:
    // The output pointer is not written on failure, so a caller must go by the return value and
    // not by the pointer.
    bool QueryInterface(uint32, void**) override { return false; }
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    bool Activate(bool) override { return true; }
    // Stays true even after Activate(false), because Activate stores nothing.
    bool IsActive() override { return true; }
    // The refused automaton is neither kept nor referenced, so the caller still holds whatever it
    // held before the call.
    bool AddAutomaton(cIVQMAutomaton*) override { return false; }
    bool RemoveAutomaton(cIVQMAutomaton*, bool) override { return false; }
    void Pause() override {}
    void Resume() override {}
    bool IsPaused() override { return false; }
    uint32 GetAutomataCount() override { return 0; }
    bool IsDrivingMode() override { return false; }
    uint8 GetMinZoom() override { return 0; }
    cIVQMAutomaton* CreateAutomaton(uint32, const cQ3DVector3&, uint32, const cHBPersistResourceKey&,
                                    cIHBMessageTarget2*, uint8, const cQ3DVector3*) override
    {
        return nullptr;
    }
    // The output position keeps its old content on this false return.
    bool GetRandomCreationPoint(uint32, const cQ3DVector3&, float, float, cQ3DVector3&, uint32,
                                const cQ3DVector3*) override
    {
        return false;
    }
    cIVQMAutomaton* Dispatch(uint32, const tDispatchLocation&, const tDispatchLocation&, uint32, uint8,
                             const cHBPersistResourceKey&, uint8) override
    {
        return nullptr;
    }
    cIVQMAutomaton* Dispatch(cIVQMAutomaton*, const tDispatchLocation&, const tDispatchLocation&, uint32,
                             uint8) override
    {
        return nullptr;
    }
    // Both forms fail without writing their rectangle or vector.
    bool TranslateDispatchLocation(const tDispatchLocation&, VQMRect<int32>&) override { return false; }
    bool TranslateDispatchLocation(const tDispatchLocation&, cQ3DVector3&) override { return false; }
    bool ChaseAutomaton(cIVQMAutomaton*, cIVQMAutomaton*) override { return false; }
    bool ChaseAutomaton(uint32, float, cIVQMAutomaton*, bool) override { return false; }
    bool SetMaxCount(int32) override { return true; }
    bool HandleTuningParametersChanged() override { return true; }
    const tExemplarData* ChooseRandomExemplar(uint32, uint32, int32, int32) override { return nullptr; }
    const tExemplarData* ChooseRandomExemplarByFilter(uint32, uint32, uint32, uint32, uint32) override
    {
        return nullptr;
    }
    const tExemplarData* ChooseExemplarByCrimeType(uint32, uint32, uint32) override { return nullptr; }
    // The interface returns a reference here, so null is not possible and a real but empty vector
    // has to exist for as long as the manager does.
    const tExemplarDataVector& GetExemplarData() override { return mNoExemplars; }
    const tExemplarDataMap& GetExemplarDataMap() override { return mNoExemplarGroups; }
    bool CanCreateGroup(uint32) const override { return false; }
    // Accepts the request without recording the group, so GetInstancesOfGroup still returns false
    // for it afterwards.
    bool TrackAutomataGroupInstances(uint32, bool) override { return true; }
    bool GetInstancesOfGroup(uint32, tAutomatonSet&) override { return false; }
    // Reports success but leaves the set's entries in place.
    bool ReleaseAutomatonSet(tAutomatonSet&) override { return true; }
    bool SetCameraFollow(cIVQMAutomaton*) override { return true; }
    bool IsCameraFollowUpdating() override { return false; }
    uint32 GetSourceBuildingCount(uint32) override { return 0; }
    uint32 GetSourceBuildingCountForAutomataGroup(uint32) override { return 0; }

private:
    tExemplarDataVector mNoExemplars;
    tExemplarDataMap mNoExemplarGroups;
};
