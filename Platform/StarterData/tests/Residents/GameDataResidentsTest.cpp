#include "Platform/StarterData/Residents/GameDataResidents.h"
#include "KZLua/cKZLua.h"
#include "Platform/StarterData/Advisors/GameDataAdvisors.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// The value of a Lua expression as text, after the advisor script ran.
std::string Eval(cKZLua& lua, const std::string& expression)
{
    const int top = lua.GetTop();
    lua.DoString(("_probe_ = tostring(" + expression + ")").c_str());
    lua.GetGlobal("_probe_");
    const std::string value = lua.IsString(-1) ? lua.ToString(-1) : "";
    lua.SetTop(top);
    return value;
}
} // namespace

// The packaged advisor script holds the five residents, each with one
// advice of the residents' class that is false before the resident lives in
// the town, and adds the residents' tuning to a table other scripts share.
TEST(GameDataResidents, TheAdvisorScriptHoldsFiveResidentsWithAnAdviceEachAndTheirTuning)
{
    cJXAutoRefCount<cKZLua> lua(new cKZLua);
    ASSERT_TRUE(lua->Open(0x7E));
    ASSERT_EQ(lua->DoString("tuning_constants = { OTHER = 7 }"), 0);
    ASSERT_EQ(lua->DoString(GameDataFolder::AdvisorScript().c_str()), 0);
    ASSERT_EQ(lua->DoString("residents, advices_of = 0, {}\n"
                            "for _, a in ipairs(advisors) do\n"
                            "  if a.class_id == 0x4A1DBBBF then residents = residents + 1 end end\n"
                            "for _, v in ipairs(advices) do\n"
                            "  if v.class_id == 0x6A9335DE then\n"
                            "    advices_of[v.type] = (advices_of[v.type] or 0) + 1\n"
                            "    myzell = {}\n"
                            "    assert(not loadstring('return ' .. v.trigger)())\n"
                            "    myzell = nil\n"
                            "    assert(not loadstring('return ' .. v.trigger)())\n"
                            "  end end"),
              0);
    EXPECT_EQ(Eval(*lua, "residents"), "5");
    for (int id = GameDataFolder::kFirstResidentAdvisorID;
         id < GameDataFolder::kFirstResidentAdvisorID + GameDataFolder::kResidentCount; ++id)
        EXPECT_EQ(Eval(*lua, "advices_of[" + std::to_string(id) + "]"), "1") << id;
    EXPECT_EQ(Eval(*lua, "tuning_constants.MYZELL_BALLOON_SHOWN_DURATION"), "1500");
    EXPECT_EQ(Eval(*lua, "tuning_constants.OTHER"), "7");
    lua->Close();
}
