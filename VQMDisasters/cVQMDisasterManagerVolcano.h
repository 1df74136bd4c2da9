#pragma once
#include "HBFrame/Jaxell/Types/cJXRandom.h"
#include "VQMDisasters/cIVQMDisasterManagerVolcano.h"
#include "VQMDisasters/cVQMDisasterManager.h"

class cIVQMDisasterInstanceVolcano;

// The volcano's manager: at most one volcano at a time, where the player or
// chance puts it.
class cVQMDisasterManagerVolcano : public cVQMDisasterManager, public cIVQMDisasterManagerVolcano
{
public:
    static constexpr uint32 kClassID = 0xA9B5AB9F;

    cVQMDisasterManagerVolcano();

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    cIVQMDisasterManager* AsIVQMDisasterManager() { return this; }
    uint32 GetID() override { return kDisasterID; }
    // Anywhere in the city.
    bool AttemptDisasterStart() override;
    // At (x, z) in whole metres; false while a volcano is listed.
    bool AttemptDisasterStart(int32 x, int32 z) override;
    uint32 GetHBCLSID() const { return kClassID; }

    bool CreateVolcanoInstance(cIVQMDisasterInstanceVolcano** out) override;
    float GetLavaHeightByCityCell(int x, int z) override;

    // Replaces the clock-seeded generator the places come from.
    void SetRandom(const cJXRandom& random) { mRandom = random; }

protected:
    bool OnStandardMessage(cIHBMessage2Standard* message) override;

private:
    // The first listed volcano; null without one.
    cIVQMDisasterInstanceVolcano* FirstVolcano();

    cJXRandom mRandom;
};
