#pragma once
#include "VQMSim/LotDevelopment/cIVQMLotDeveloper.h"

// A lot developer's base-texture operations, answering that nothing was
// done, for stand-ins that do not paint lots.
template <class tBase> class cNullLotBaseTextureWork : public tBase
{
public:
    using tBase::tBase;

    bool GetLotBaseTextureOccupant(cIVQMLot*, cIVQMLotBaseTextureOccupant*& occupant, bool) override
    {
        occupant = nullptr;
        return false;
    }
    void GetBoundaryLotTexture(cIVQMLotDeveloper::BoundaryType*, uint32&, uint8&, bool&) const override {}
    void SetEmptyLotBaseTexture(cIVQMLot*) override {}
    void SetNormalLotBaseTexture(cIVQMLot*, cIVQMLotConfiguration*, bool) override {}
    void UpdateLotBaseTextureOccupant(cIVQMLot*, bool) override {}
    bool GetForceEmptyLotBaseTextures() override { return false; }
    void SetForceEmptyLotBaseTextures(bool) override {}
};
