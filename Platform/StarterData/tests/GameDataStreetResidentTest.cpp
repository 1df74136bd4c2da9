#include "Platform/StarterData/GameDataStreetResident.h"
#include "KZLua/cKZLua.h"
#include "Platform/StarterData/GameDataAdvisors.h"

#include <gtest/gtest.h>

#include <string>

// The packaged advisor script holds the street resident once, as advisor
// 30, with one balloon advice whose trigger holds and whose picture is the
// street resident's balloon picture.
TEST(GameDataStreetResident, TheAdvisorScriptHoldsTheStreetResidentWithOneBalloonThatHolds)
{
    cJXAutoRefCount<cKZLua> lua(new cKZLua);
    ASSERT_TRUE(lua->Open(0x7E));
    ASSERT_EQ(lua->DoString(GameDataFolder::AdvisorScript().c_str()), 0);
    const std::string check =
        "local street, balloons = 0, 0\n"
        "for _, a in ipairs(advisors) do\n"
        "  if a.class_id == 0x0BF606A5 then street = street + 1 assert(a.id == 30) end end\n"
        "for _, v in ipairs(advices) do\n"
        "  if v.type == 30 then\n"
        "    balloons = balloons + 1\n"
        "    assert(v.class_id == 0x6B70EFAD and v.balloon_icon1 == " +
        std::to_string(GameDataFolder::kStreetBalloonIcon) +
        ")\n"
        "    assert(loadstring('return ' .. v.trigger)())\n"
        "  end end\n"
        "assert(street == 1 and balloons == 1)";
    EXPECT_EQ(lua->DoString(check.c_str()), 0);
    lua->Close();
}
