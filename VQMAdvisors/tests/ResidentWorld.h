#pragma once
#include "VQMAdvisors/Residents/cVQMMyZell.h"
#include "VQMAdvisors/tests/AdvisorWorld.h"
#include "VQMAdvisors/tests/ResidentClasses.h"

#include <string>

// The advisor system with one resident advisor of one advice in its
// scripts; tests make residents on its entry.
class ResidentWorld : public AdvisorWorld
{
protected:
    static constexpr int32 kResidentID = 0x51;

    void SetUp() override
    {
        AdvisorWorld::SetUp();
        RegisterResidentClasses();
    }
    void TearDown() override
    {
        for (cJXAutoRefCount<cTestResident>& resident : mResidents)
            resident->Shutdown();
        mResidents.clear();
        // The scripts release the texts and subjects they hold while the
        // advisor system that tagged them is still there.
        if (mSystem)
            mLua->DoString("myzell = nil collectgarbage()");
        AdvisorWorld::TearDown();
    }

    // The scripts, with extra lines run after the tables are set.
    void StartSystem(const std::string& extra = "")
    {
        Script("advisors = { { id = 0x51, class_id = 0x4A1DBBBF, advice_type = 51, name = 'Ann' } }\n"
               "advices = { { type = 51, guid = 0x5101, class_id = 0x6A9335DE, title = 'x', trigger = '0' } "
               "}\n" +
               extra);
        ASSERT_TRUE(mSystem->Init());
    }
    // A resident started on the scripts' first advisor entry.
    cTestResident* Make()
    {
        cJXAutoRefCount<cTestResident> resident(new cTestResident);
        EXPECT_TRUE(resident->Init(1));
        mResidents.push_back(resident);
        return resident;
    }

    std::vector<cJXAutoRefCount<cTestResident>> mResidents;
};
