#pragma once
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXUnknown.h"
#include "VQMDisasters/cIVQMDisasterLayer.h"
#include "VQMDisasters/cIVQMDisasterManager.h"
#include "VQMDisasters/cVQMDisasterDamageAssessment.h"
#include "VQMDisasters/cVQMDisasterLocations.h"

#include <map>

class cIHBMessage2Standard;

// The city component that owns one manager per kind of disaster. While any
// disaster runs the city stands still and cannot be saved, and what the
// disasters cost is tallied for the safety advisor. Not saved with the city.
class cVQMDisasterLayer : public cJXUnknown, public cIVQMDisasterLayer, public cIHBMessageTarget2
{
public:
    static constexpr uint32 kCLSID = 0x61F6ABF5;

    // The kinds of disaster and the classes of their managers, in the order
    // they are made.
    struct tDisasterKind
    {
        uint32 type;
        uint32 managerClassID;
    };
    static const tDisasterKind kDisasterKinds[7];

    cVQMDisasterLayer() = default;
    cVQMDisasterLayer(const cVQMDisasterLayer&) = delete;
    cVQMDisasterLayer& operator=(const cVQMDisasterLayer&) = delete;

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    bool Init() override;
    bool Shutdown() override;
    bool EnableDisasters(bool enable) override;
    bool DisastersEnabled() override;
    cIVQMDisasterManager* GetDisasterManager(uint32 type) override;
    void DisasterHasBegun(cIVQMDisasterInstance* instance) override;
    void DisasterHasEnded() override;
    bool IsADisasterOngoing() override;
    bool GoToNextDisaster() override;
    bool GetMostRecentDisasterLocation(cIVQMDisasterInstance* instance, int32* x, int32* z) override;
    bool RegisterDisasterLocation(cIVQMDisasterInstance* instance, int32 x, int32 z, cIVQMOccupant* occupant,
                                  int32 zoom, bool goTo) override;
    bool UnregisterDisasterLocations(cIVQMDisasterInstance* instance) override;
    bool UnregisterDisasterLocationByOccupant(cIVQMDisasterInstance* instance,
                                              cIVQMOccupant* occupant) override;
    int32 GetDisasterLocationCount() override;
    bool GetDisasterLocationByIndex(int32 index, cIVQMDisasterInstance** instance, int32* x,
                                    int32* z) override;
    const tDisasterCost* GetDisasterCost() override;
    bool DoMessage(cIHBMessage2* message) override;

protected:
    ~cVQMDisasterLayer() override;

private:
    cJXAutoRefCount<cIVQMDisasterManager> MakeManager(uint32 classID);
    void StartDamageAssessment();
    void EndDamageAssessment();
    void PostMessage(uint32 type, uint32 data1, uint32 data2, uint32 data3,
                     cIVQMDisasterInstance* instance = nullptr);
    // Points the camera at a cell, zooming in when it is far out.
    static void LookAt(int32 x, int32 z, int32 zoom);

    bool mbInitialized = false;
    int32 mDisabledCount = 0;
    int32 mOngoingCount = 0;
    bool mbAssessing = false;
    std::map<uint32, cJXAutoRefCount<cIVQMDisasterManager>> mManagers;
    cVQMDisasterLocations mLocations;
    cVQMDisasterDamageAssessment mDamage;
};
