#pragma once
#include "VQMAutomata/Pedestrians/cVQMPedestrian.h"

// A pedestrian that stands where it was put and plays its animation a few
// times, then goes.
class cVQMPedestrianOneShot : public cVQMPedestrian
{
public:
    static constexpr uint32 kCLSID = 0xAA09DC28;
    static constexpr uint8 kInitialAnimCount = 5;
    // On the exemplar: the least and the most times the animation plays.
    static constexpr uint32 kPropertyAnimCount = 0xEA958845;

    using cVQMPedestrian::cVQMPedestrian;

    // Counts by hand: its identity and count build on its base cVQMPedestrian.
    bool QueryInterface(uint32 iid, void** out) override;
    bool Init() override;
    uint32 GetHBCLSID() const override { return kCLSID; }
    // Advances the models; the last frames of the first model count down.
    bool DoAnimationTick(uint32 tickCount, float dt) override;

    uint8 GetAnimCount() const { return mAnimCount; }
    void SetAnimCount(uint8 count) { mAnimCount = count; }

protected:
    ~cVQMPedestrianOneShot() override = default;

    // The exemplar's range when it gives one, else the tuning's.
    void DrawAnimCount();

    uint8 mAnimCount = kInitialAnimCount;
};
