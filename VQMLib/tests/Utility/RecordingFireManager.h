/*
 * Records what a caller asks of the fire disaster without burning anything, so that a test can
 * compare the requests afterwards. The layer owns one manager and returns it for the fire
 * disaster's id, with null for other ids; the fire interface is then reached through the manager's
 * QueryInterface. Ignitions, burns and causes go into one event list, which keeps their order
 * relative to each other.
 */
#pragma once
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQMDisasters/cIVQMDisasterManagerFire.h"
#include "VQMLib/tests/Utility/NullVQMDisasterLayer.h"
#include "VQMLib/tests/Utility/NullVQMDisasterManager.h"

#include <string>
#include <vector>

// The fire disaster's manager, noting what it is asked as "ignite x z",
// "ignite occupant", "burn x z" and "cause c".
class cRecordingFireManager : public cNullVQMDisasterManager, public cIVQMDisasterManagerFire
{
public:
    bool QueryInterface(uint32 iid, void** out) override
    {
        // Only the fire interface is answered; for other ids the result is false and *out keeps
        // its old value.
        if (iid != cIVQMDisasterManagerFire::kIID)
            return false;
        *out = static_cast<cIVQMDisasterManagerFire*>(this);
        AddRef();
        return true;
    }
    uint32 AddRef() override { return ++mRefCount; }
    // Reaching zero deletes nothing, because the manager is a member of the layer and lives as
    // long as it does.
    uint32 Release() override { return --mRefCount; }

    bool AttemptDisasterStart(int32, int32) override { return false; }
    cIVQMDisasterManager* AsIVQMDisasterManager() override { return this; }
    bool IgniteOccupant(cIVQMOccupant* occupant) override
    {
        mEvents.push_back("ignite occupant");
        // Holds the latest occupant only, without taking a reference.
        mpIgnited = occupant;
        return true;
    }
    bool IgniteCell(uint32 x, uint32 z, bool useChance, bool force, uint32 family) override
    {
        Note("ignite", x, z);
        // Gets one entry per IgniteCell call, so its indexes follow the cell ignitions and not
        // mEvents, which also holds other events.
        mChances.push_back(useChance);
        // Once set, this stays set: it is false only while each call had no chance, force on and
        // family 0.
        mbChanceOrNoForce |= useChance || !force || family != 0;
        return true;
    }
    bool ExtinguishCell(uint32, uint32, int32) override { return false; }
    bool QuickBurnCell(uint32 x, uint32 z) override
    {
        Note("burn", x, z);
        return true;
    }
    bool IgniteCellRadius(uint32, uint32, uint32, uint32) override { return false; }
    uint32 SetCause(uint32 cause) override
    {
        mEvents.push_back("cause " + std::to_string(cause));
        return cause;
    }
    uint32 GetCause() override { return 0; }
    cIVQMDisasterInstanceFire* GetFireInstance() override { return nullptr; }

    std::vector<std::string> mEvents;
    // Whether each ignited cell was left to its flammability.
    std::vector<bool> mChances;
    bool mbChanceOrNoForce = false;
    cIVQMOccupant* mpIgnited = nullptr;
    uint32 mRefCount = 0;

private:
    void Note(const char* what, uint32 x, uint32 z)
    {
        mEvents.push_back(std::string(what) + " " + std::to_string(x) + " " + std::to_string(z));
    }
};

class cRecordingDisasterLayer : public cUncounted<cNullVQMDisasterLayer>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    bool IsADisasterOngoing() override { return false; }
    cIVQMDisasterManager* GetDisasterManager(uint32 id) override
    {
        return id == cIVQMDisasterManagerFire::kDisasterID ? &mFire : nullptr;
    }

    cRecordingFireManager mFire;
};
