#pragma once
#include "VQM000App/Water/cITRNSurfaceWater.h"

// Surface water that is dry everywhere, for stand-ins that answer the
// interface but watch only its life.
class cNullTRNSurfaceWater : public cITRNSurfaceWater
{
public:
    float GetWaterDepthAtVertex(int) const override { return 0.0f; }
    float GetWaterDepthForCell(int, int) const override { return 0.0f; }
    bool IsNavigable(int, int, int, cIVQMLot*) const override { return false; }
    bool IsNavigable(cQ3DVector3, int, cIVQMLot*) const override { return false; }
    cIVQMSimGrid<unsigned short>* GetBodyOfWaterMap() const override { return nullptr; }
    float AltitudeAtWhichFloodingWillOccur(int, int) const override { return 0.0f; }
    cQ3DVector3 GetWaterVelocity(int, int) const override { return {}; }
    int GetWaterType(int, int) const override { return kWaterTypeDry; }
    bool HasDraftClearance(int, int) const override { return false; }
};
