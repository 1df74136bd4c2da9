#pragma once
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/Objects/cJXUnknown.h"
#include "VQMDisasters/cIVQMDisasterManager.h"

#include <vector>

class cIHBMessage2Standard;

// What every kind's manager shares: the list of its instances, which holds
// one reference to each. While the manager shuts its instances down, an
// instance that adds or removes itself is put aside and handled once the
// walk is over.
class cVQMDisasterManager : public cJXUnknown, public cIVQMDisasterManager, public cIHBMessageTarget2
{
public:
    cVQMDisasterManager() = default;
    cVQMDisasterManager(const cVQMDisasterManager&) = delete;
    cVQMDisasterManager& operator=(const cVQMDisasterManager&) = delete;

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    bool Init() override;
    bool Shutdown() override;
    void AddInstanceToList(cIVQMDisasterInstance* instance) override;
    bool RemoveInstanceFromList(cIVQMDisasterInstance* instance) override;
    uint32 GetActiveInstanceCount() override;
    const tInstanceList* GetInstances() override;
    bool DoMessage(cIHBMessage2* message) override;

protected:
    ~cVQMDisasterManager() override;

    // A message the manager subscribed to; null when it is not standard.
    virtual bool OnStandardMessage(cIHBMessage2Standard* message) = 0;
    bool IsInitialized() const { return mbInitialized; }

private:
    void ProcessTempAddRemoveLists();

    bool mbInitialized = false;
    bool mbDeferred = false;
    tInstanceList mInstances;
    std::vector<cIVQMDisasterInstance*> mPendingAdditions;
    std::vector<cIVQMDisasterInstance*> mPendingRemovals;
};
