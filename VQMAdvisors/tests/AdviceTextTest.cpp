/*
 * Checks how advice texts are filled in: tokens between # signs become links, formatted script
 * values or situation figures, and unknown ones show a marker. Fixed advices and situations supply
 * known values, and each token goes either straight to the token function or through the game's
 * detokenizer. Other tests make sure that names typed by a player are not run, that scripts reach
 * no files or programs, and that text keys and percent escapes are read correctly.
 */
#include "VQMAdvisors/Scripting/AdviceText.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQMAdvisors/Scripting/cADVString.h"
#include "VQMAdvisors/tests/AdvisorWorld.h"
#include "VQMLib/tests/Utility/NullVQMCitySituationManager.h"

#include <cstdio>
#include <filesystem>
#include <string>

namespace
{
// An advice with the advisor and session the test names.
class cFixedAdvice : public cVQMAdvice
{
public:
    // Advisor and session make up the advice link as eight hexadecimal digits each: session 12
    // becomes 0000000c.
    int32 GetAdvisorID() const override { return 0x2A5F877D; }
    int32 GetSessionID() const override { return 12; }
};
// A situation under way with two of its three targets left, paying 2500
// and five points of rating.
class cRunningSituation : public cUncounted<cNullVQMCitySituationManager>
{
public:
    uint32 GetNumTargets() override { return 3; }
    // The index counts from 0 while the text counts from 1, so this 1 shows as 2.
    uint32 GetCurrentTargetIndex() override { return 1; }
    uint32 GetNumTargetsRemaining() override { return 2; }
    bool GetSituationAura(float& radius, float& magnitude) override
    {
        radius = 40.0f;
        // Only the magnitude appears in the rating token, as +5; the radius of 40 doesn't.
        magnitude = 5.0f;
        return true;
    }
    bool GetSituationMoney(int64& amount) override
    {
        amount = 2500;
        return true;
    }
    void GetCurrentTargetName(cIHBString& name) override { name.FromChar("City Hall"); }
};

class cSituationCity : public cAdvisorCity
{
public:
    // The getter is const but hands out a pointer that can be written through, hence the mutable
    // member.
    cIVQMCitySituationManager* GetCitySituationManager() const override { return &mSituations; }
    mutable cRunningSituation mSituations;
};
} // namespace

class AdviceTextTest : public AdvisorWorld
{
protected:
    std::string Detokenized(const char* text)
    {
        cJXString out;
        mDetokenizer->Detokenize(cJXString(text), out);
        return out.ToChar();
    }
};

TEST_F(AdviceTextTest, TokensGiveLinksFormattedValuesOrTheUnknownTokenText)
{
    // Dividing this money by 10 gives 123.4, which the s@ form shows as 123.
    Script("game = { money = 1234 }");
    ASSERT_TRUE(mSystem->Init());
    cJXAutoRefCount<cFixedAdvice> advice(new cFixedAdvice);
    // The link tokens name the advice on top of the context stack, so it stays pushed for all
    // cases.
    mSystem->PushContextAdvice(advice);
    struct tCase
    {
        const char* token;
        const char* shown;
        bool replaced;
    };
    // Blanks around a token and its letter case don't matter. P@ cuts 12.9 down to 12 and adds the
    // percent sign. The mission and building tokens have no situation or building to draw on here
    // and stay unknown.
    const tCase cases[] = {
        {"link_id", "vqm://advice/2a5f877d0000000c", true},
        {" SIT_LINK_ID ", "vqm://advice/2a5f877d0000000c", true},
        {"P@12.9", "12%", true},
        {"S@-3", "-3", true},
        {"s@game.money / 10", "123", true},
        {"'text'", "text", true},
        {"foo bar", "%UNKNOWN TOKEN --foo bar--%", false},
        {"advisor", "%UNKNOWN TOKEN --advisor--%", false},
        {"mission_money", "%UNKNOWN TOKEN --mission_money--%", false},
        {"building_initial_cost", "%UNKNOWN TOKEN --building_initial_cost--%", false},
    };
    cIVQMAdvisorSystem* system = mSystem;
    for (const tCase& c : cases)
    {
        cJXString out;
        EXPECT_EQ(gAdviceDetokenizerFunction(cJXString(c.token), out, system), c.replaced) << c.token;
        EXPECT_STREQ(out.ToChar(), c.shown) << c.token;
    }
    // Installed in the game's detokenizer while the system runs.
    EXPECT_EQ(Detokenized("Go to #link_id#go()"), "Go to vqm://advice/2a5f877d0000000cgo()");
    mSystem->PopContextAdvice();
}

TEST_F(AdviceTextTest, MissionTokensShowTheRunningSituation)
{
    ASSERT_TRUE(mSystem->Init());
    cSituationCity city;
    // The city is local to the test, so the global must point back at mCity before the test
    // returns.
    WL::spCity = &city;
    // Gains are shown with a plus sign. The two failure tokens remain unknown for this situation.
    const struct
    {
        const char* token;
        const char* shown;
        bool replaced;
    } cases[] = {
        {"mission_target", "City Hall", true},
        {"num_targets", "3", true},
        {"cur_target_index", "2", true},
        {"num_targets_remaining", "2", true},
        {"mission_mayor_rating", "+5", true},
        {"mission_money", "+2500", true},
        {"mission_failure_money", "%UNKNOWN TOKEN --mission_failure_money--%", false},
        {"mission_failure_mayor_rating", "%UNKNOWN TOKEN --mission_failure_mayor_rating--%", false},
    };
    cIVQMAdvisorSystem* system = mSystem;
    for (const auto& c : cases)
    {
        cJXString out;
        EXPECT_EQ(gAdviceDetokenizerFunction(cJXString(c.token), out, system), c.replaced) << c.token;
        EXPECT_STREQ(out.ToChar(), c.shown) << c.token;
    }
    WL::spCity = &mCity;
}

TEST_F(AdviceTextTest, APlayersNameShowsAsTypedAndNeverRunsAsCode)
{
    // Were touch ever called, ran would become 1; the last check reads it.
    Script("ran = 0 function touch() ran = 1 return 1 end");
    ASSERT_TRUE(mSystem->Init());
    // The replacement itself looks like a token, which shows that a replaced value isn't searched
    // for tokens again.
    mDetokenizer->SetTokenReplacementValue(cJXString("city"), cJXString("#touch()#"));
    EXPECT_EQ(Detokenized("Welcome to #city#"), "Welcome to #touch()#");
    cJXString escaped;
    // Escaping and then detokenizing must give back the typed text, not the sum 2.
    gEscapeTokenDelimiters(cJXString("#1+1#"), escaped);
    EXPECT_EQ(Detokenized(escaped.ToChar()), "#1+1#");
    EXPECT_EQ(Eval("ran"), "0");
}

// A "#...#" in any text the game shows runs here when nothing else replaces
// it: it reaches neither the disk nor a program.
TEST_F(AdviceTextTest, ScriptsAndTokensReachNeitherFilesNorPrograms)
{
    ASSERT_TRUE(mSystem->Init());
    for (const char* name : {"io", "openfile", "readfrom", "writeto", "execute", "os.execute", "os.remove",
                             "os.rename", "os.getenv", "os.exit"})
        EXPECT_EQ(Eval(std::string("type(") + name + ")"), "nil") << name;
    // The libraries are trimmed, not removed: time and text formatting still work.
    EXPECT_EQ(Eval("type(os.time)"), "function");
    EXPECT_EQ(Eval("type(string.format)"), "function");
    const std::string file = ::testing::TempDir() + "qm-advice-token-file";
    // A file left by an earlier run would make the final check fail.
    std::remove(file.c_str());
    // Nothing answers the token: it shows as its bare name, and no file is made.
    EXPECT_EQ(Detokenized(("#io.open('" + file + "', 'w')#").c_str()), "io.open('" + file + "', 'w')");
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST(AdviceText, ScriptTextsBindTheirTextResourceInstances)
{
    // Digits without 0x are read as hexadecimal too, so text@42 gives 0x42, which is 66. Text
    // without a key, or a key without digits, gives instance 0.
    const std::pair<const char*, uint32> cases[] = {
        {"text@0x0000002A", 0x2A}, {"text@2A", 0x2A}, {"text@42", 0x42}, {"plain text", 0}, {"text@", 0},
    };
    for (const auto& [text, instance] : cases)
    {
        cADVString bound;
        bound.FromScriptText(text);
        EXPECT_EQ(bound.GetInstance(), instance) << text;
    }
}

TEST(AdviceText, PercentEscapesDecodeOnlyWhenWhole)
{
    // An escape takes exactly two digits: %41BC is A followed by BC. A % followed by anything
    // else, or cut short by the end, stays as it stands.
    const std::pair<const char*, const char*> cases[] = {
        {"x%41BC%zz%4", "xABC%zz%4"},
        {"%", "%"},
        {"100%25", "100%"},
        {"%4g", "%4g"},
    };
    for (const auto& [in, out] : cases)
    {
        cJXString decoded(in);
        // Source and target are the same string, so the conversion must work in place.
        gConvertURLFromEndodedForm(decoded, decoded);
        EXPECT_STREQ(decoded.ToChar(), out) << in;
    }
    // The numbers are combined by exclusive or: the shared low bits 0x000F cancel, and 0x0F00 and
    // 0x00F0 remain.
    EXPECT_EQ(gCombineGUIDs(0x0F0F, 0x00FF), 0x0FF0);
}
