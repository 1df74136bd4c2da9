#pragma once
#include "VQMDisasters/cVQMDisasterManager.h"

#include <set>

class cIVQMNetworkOccupant;

// The riots' manager: the aura simulator asks it to start a riot at a hot
// spot, and it keeps the road pieces near every riot leader, which stay
// locked against removal while they are marked.
class cVQMDisasterManagerRiot : public cVQMDisasterManager
{
public:
    static constexpr uint32 kClassID = 0x4A38206C;
    static constexpr uint32 kDisasterID = 0xCA380B06;
    static constexpr uint32 kDefaultMaxInstances = 3;
    static constexpr uint32 kDefaultMaxLeaders = 5;
    // The removal kind a marked piece is locked against.
    static constexpr int kRiotRemovalFlag = 2;

    // Riots allowed at once and leaders in one riot, for every manager.
    inline static uint32 snRiotMaxInstances = kDefaultMaxInstances;
    inline static uint32 snRiotMaxLeaders = kDefaultMaxLeaders;

    bool Init() override;
    bool Shutdown() override;
    bool RemoveInstanceFromList(cIVQMDisasterInstance* instance) override;
    uint32 GetID() override { return kDisasterID; }
    // Riots start only where the aura simulator asks.
    bool AttemptDisasterStart() override { return false; }
    // A new riot led from the road nearest the cell, unless the riots
    // already run at their limit; false in every case.
    bool AttemptDisasterStart(int32 x, int32 z) override;
    uint32 GetHBCLSID() const { return kClassID; }
    cIVQMDisasterManager* AsIVQMDisasterManager() { return this; }

    // Marks the piece; a null or marked piece is passed over.
    virtual void AddRiotNetworkOccupant(cIVQMNetworkOccupant* piece);
    void ClearRiotNetworkOccupants();
    bool IsRiotNetworkOccupant(cIVQMNetworkOccupant* piece) const { return mRiotPieces.count(piece) != 0; }
    size_t GetRiotNetworkOccupantCount() const { return mRiotPieces.size(); }

protected:
    ~cVQMDisasterManagerRiot() override;
    bool OnStandardMessage(cIHBMessage2Standard*) override { return true; }

private:
    // One reference to each.
    std::set<cIVQMNetworkOccupant*> mRiotPieces;
};
