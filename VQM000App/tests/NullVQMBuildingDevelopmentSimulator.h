/*
 * Answers any building type with one default-made profile and one shared string, returned by
 * reference and so valid only while the simulator lives; a derived class can override single
 * lookups and fall back here.
 */
#pragma once
#include "HBFrame/Jaxell/cJXString.h"
#include "VQMSim/cIVQMBuildingDevelopmentSimulator.h"

// A building development simulator that knows no building type.
class cNullVQMBuildingDevelopmentSimulator : public cIVQMBuildingDevelopmentSimulator
{
public:
    const cIVQMBuildingOccupant::BuildingProfile& GetBuildingProfile(uint32) override
    {
        return mEmptyProfile;
    }
    const cIHBString& GetExemplarName(uint32) override { return mEmptyName; }
    const cIHBString& GetBuildingName(uint32) override { return mEmptyName; }

private:
    cIVQMBuildingOccupant::BuildingProfile mEmptyProfile;
    cJXString mEmptyName;
};
