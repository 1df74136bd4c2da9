#pragma once
#include "VQMEffects/Components/cVQMModelRegEffects.h"
#include "VQMNetworks/Pieces/cVQMNetworkOccupantWithPreBuiltModel.h"

#include <cstddef>

// A deck cell of a bridge: a prebuilt-model piece that can be lit at night
// and runs the effects of its model's registration points where it stands
// over deep water.
class cVQMNetworkBridgeOccupant : public cVQMNetworkOccupantWithPreBuiltModel
{
public:
    static constexpr uint32 kCLSID = 0x49CC1BCD;
    // Effects start only over water deeper than this, in metres.
    static constexpr float kEffectsWaterDepth = 12.0f;

    cVQMNetworkBridgeOccupant();

    static void* operator new(std::size_t size);
    static void operator delete(void* memory);

    // Counts by hand: its identity and count build on its base cVQMNetworkOccupantWithPreBuiltModel.
    bool QueryInterface(uint32 iid, void** out) override;
    bool Shutdown() override;
    bool CanBeLit() override;
    // Attaches the registry to a newly built main model instance.
    void UpdateBaseModel(cIQ3DModelInstance* instance) override;
    uint32 GetHBCLSID() const override;

    // The water at the piece's position is more than kEffectsWaterDepth deep.
    bool StandsOverDeepWater();
    const cVQMModelRegEffects& GetEffects() const { return mEffects; }

protected:
    ~cVQMNetworkBridgeOccupant() override = default;

private:
    cVQMModelRegEffects mEffects;
};

// The class registry's creator: a piece with no reference.
cIHBUnknown* ZADID_CreatecVQMNetworkBridgeOccupant();
