#pragma once
#include "VQM000App/Occupants/cVQMOccupantManager.h"
#include "VQM000App/Terrain/cTRNTerrain.h"
#include "VQM000App/tests/City/CityFileFixture.h"
#include "VQM000App/tests/City/GroundDirector.h"
#include "VQM000App/tests/Occupants/TestOccupant.h"
#include "VQMSim/Budget/cVQMBudgetSimulator.h"

// A city on a 1024 m tile with the real occupant manager and terrain.
class CityGroundTest : public CityFileTest
{
protected:
    void SetUp() override
    {
        CityFileTest::SetUp();
        cTestOccupant::RegisterClass();
        cGroundDirector::Register();
        cGroundDirector::sbActive = true;
        cRecordingCityComponent::sMissing = {cVQMOccupantManager::kCLSID, cTRNTerrain::kCLSID,
                                             cVQMBudgetSimulator::kCLSID, kGridOwnerClass};
        cRecordingCityComponent::sMissing.insert(mAlsoReal.begin(), mAlsoReal.end());
        ASSERT_TRUE(NewCityOnTile(1024.0f));
        City()->SetCityName(cJXString("Hills"));
        City()->SetEstablished(true);
        ASSERT_NE(City()->GetTerrain(), nullptr);
        City()->GetTerrain()->SetAltitudeAtVertex(10, 12, 180.0f);
    }

    void TearDown() override
    {
        CityFileTest::TearDown();
        cGroundDirector::sbActive = false;
    }

    // Components a test wants real as well: their stand-ins step aside, so
    // whichever director joined the registry first, the real one is made.
    std::set<uint32> mAlsoReal;

    // Saved, closed, loaded and saved again: the records of both saves.
    std::pair<tRecords, tRecords> SaveLoadSave() { return CityFileTest::SaveLoadSave("Hills"); }
};
