/*
 * Lets code that needs a city detail manager run without one: starting and stopping succeed, the
 * setting stays 0.
 */
#pragma once
#include "VQM000App/City/cIVQMCityDetailManager.h"

// A detail manager that changes nothing.
class cNullVQMCityDetailManager : public cIVQMCityDetailManager
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    void ReduceCityDetail() override {}
    void IncreaseCityDetail() override {}
    uint32 GetDetailSetting() override { return 0; }
};
