#pragma once
#include "VQMSim/Simulator/cIVQMWeatherSimulator.h"

// Weather that keeps nothing, for stand-ins that answer the weather
// simulator's interface but watch only a few of its calls.
class cNullVQMWeatherSimulator : public cIVQMWeatherSimulator
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    void DoPostCityInit() override {}
    int32 GetCurrentSeasonMonth() const override { return 1; }
    void UpdateMoisture(const VQMRect<int>&) override {}
    int32 GetMoistureType(float, float) const override { return 0; }
};
