#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMDisasters/cIVQMDisasterInstanceFire.h"
#include "VQMDisasters/cIVQMDisasterManagerFire.h"
#include "VQMDisasters/cVQMDisasterManager.h"
#include "VQMLib/Utility/cVQMSingletonT.h"

// The fire disaster's manager: everything that wants something to burn asks
// it, and it hands the request to its one fire instance, made in Init.
class cVQMDisasterManagerFire : public cVQMDisasterManager,
                                public cIVQMDisasterManagerFire,
                                public cVQMSingletonT<cVQMDisasterManagerFire>
{
public:
    static constexpr uint32 kClassID = 0x69C1718E;

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    bool Init() override;
    bool AttemptDisasterStart() override;
    bool AttemptDisasterStart(int32 x, int32 z) override;
    uint32 GetID() override { return kDisasterID; }
    uint32 GetHBCLSID() const { return kClassID; }

    cIVQMDisasterManager* AsIVQMDisasterManager() override { return this; }
    bool IgniteOccupant(cIVQMOccupant* occupant) override;
    bool IgniteCell(uint32 x, uint32 z, bool useChance, bool force, uint32 family) override;
    bool ExtinguishCell(uint32 x, uint32 z, int32 amount) override;
    bool QuickBurnCell(uint32 x, uint32 z) override;
    bool IgniteCellRadius(uint32 x, uint32 z, uint32 burnRadius, uint32 igniteRadius) override;
    uint32 SetCause(uint32 cause) override;
    uint32 GetCause() override;
    cIVQMDisasterInstanceFire* GetFireInstance() override;

protected:
    bool OnStandardMessage(cIHBMessage2Standard* message) override;

private:
    // The first listed instance, with a reference.
    bool FirstInstance(cJXAutoRefCount<cIVQMDisasterInstanceFire>& out);
    // The one instance, made and initialised when there is none yet.
    cJXAutoRefCount<cIVQMDisasterInstanceFire> FireInstance();
};
