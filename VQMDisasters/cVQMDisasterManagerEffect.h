#pragma once
#include "VQMDisasters/cIVQMDisasterManagerEffect.h"
#include "VQMDisasters/cVQMDisasterManager.h"

class cVQMDisasterInstanceEffect;

// The manager of the disasters a visual effect plays: the disaster tool
// hands it the effect it drives across the city, and it runs that effect
// as a disaster until the effect ends.
class cVQMDisasterManagerEffect : public cVQMDisasterManager, public cIVQMDisasterManagerEffect
{
public:
    static constexpr uint32 kClassID = 0x6A7B3E9B;

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    cIVQMDisasterManager* AsIVQMDisasterManager() { return this; }
    uint32 GetID() override { return kDisasterID; }
    // The effect disasters start only from an effect.
    bool AttemptDisasterStart() override { return false; }
    bool AttemptDisasterStart(int32, int32) override { return false; }
    uint32 GetHBCLSID() const { return kClassID; }

    cIVQMDisasterInstanceEffect* StartDisasterEffect(cIVQMVisualEffect* effect, cQ3DVector3& position,
                                                     uint32 id) override;
    bool AttractDisasterEffect(float* position) override;
    bool CancelAttract() override;

protected:
    bool OnStandardMessage(cIHBMessage2Standard* message) override;

private:
    // The first listed instance while any runs; null otherwise.
    cVQMDisasterInstanceEffect* RunningInstance();
};
