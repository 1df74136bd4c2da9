/*
 * Runs texts with tokens between number signs through the default detokenizer and compares both
 * the resulting text and the returned flag. The fixture publishes a fake city through the WL
 * globals, from which the standard tokens take their values, and clears those globals again when a
 * test ends. Tests that need a population or text resources set the matching global themselves.
 * Further tests cover the order in which replacements are tried, escaping, speed and reference
 * counting.
 */
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMLib/Properties/cKZStringDetokenizerDefault.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/FakeCity.h"
#include "VQMLib/tests/Utility/NullVQMResidentialSimulator.h"
#include "VQMLib/tests/Utility/RecordingResourceManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <utility>

namespace
{
class cNamedCity : public cFakeCity
{
public:
    bool GetCityName(cIHBString& name) const override
    {
        name.FromChar(mName.c_str());
        return true;
    }
    bool GetMayorName(cIHBString& name) const override
    {
        name.FromChar("Ada");
        return true;
    }

    std::string mName = "Riverton";
};

class cFixedPopulation : public cUncounted<cNullVQMResidentialSimulator>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    uint32 GetPopulation() override { return 1234; }
};

// Answers "x" for every token it is asked for, counting the calls.
template <int N> bool AnswerX(const cIHBString&, cIHBString& out, void* context)
{
    // The count goes through the context pointer, so a test can tell which registration's context
    // was passed.
    ++*static_cast<int*>(context);
    out.FromChar(N == 1 ? "one" : "two");
    return true;
}

// Stands for a method that was registered for a token but has no value for it.
bool NeverAnswers(const cIHBString&, cIHBString&, void*)
{
    return false;
}

class StringDetokenizer : public ::testing::Test
{
protected:
    StringDetokenizer()
    {
        mDetokenizer->Init();
        WL::spCity = &mCity;
    }
    ~StringDetokenizer() override
    {
        // This body runs before the members are destroyed, so the globals let go of mCity while it
        // still exists.
        WL::spCity = nullptr;
        WL::spResidentialSim = nullptr;
        WL::spRM = nullptr;
    }

    std::pair<std::string, bool> Run(const char* text)
    {
        // The old content shows that the output is replaced even when the input is empty or a
        // token is unknown.
        cJXString out("old");
        const bool found = mDetokenizer->Detokenize(cJXString(text), out);
        return {out.ToChar(), found};
    }

    cNamedCity mCity;
    cJXAutoRefCount<cKZStringDetokenizerDefault> mDetokenizer{new cKZStringDetokenizerDefault};
};
} // namespace

TEST_F(StringDetokenizer, TokensAreReplacedAndDoubledDelimitersStandForOne)
{
    // Pairs are taken from the left: in "###City#" the first two signs become one and the third
    // opens the token, giving "#Riverton", while "##City#" leaves a last sign with no partner,
    // which stays. Token names ignore case and surrounding blanks. An unknown token leaves its
    // bare name and turns the flag false, yet later tokens are still replaced; a text without
    // tokens counts as found.
    const struct
    {
        const char* text;
        const char* expected;
        bool found;
    } cases[] = {
        {"Welcome to #City#!", "Welcome to Riverton!", true},
        {"Welcome to # city #!", "Welcome to Riverton!", true},
        {"#MAYOR# of #City#", "Ada of Riverton", true},
        {"no tokens at all", "no tokens at all", true},
        {"100## sure", "100# sure", true},
        {"##City#", "#City#", true},
        {"###City#", "#Riverton", true},
        {"a #b", "a #b", true},
        {"#Unknown# in #City#", "Unknown in Riverton", false},
        {"", "", true},
    };
    for (const auto& each : cases)
        EXPECT_EQ(Run(each.text), std::make_pair(std::string(each.expected), each.found)) << each.text;
}

TEST_F(StringDetokenizer, ManyDoubledDelimitersTakeOnePass)
{
    // Collapsing the pairs one by one from the start takes minutes here.
    const std::string pairs(800000, '#');
    const auto start = std::chrono::steady_clock::now();
    const auto [text, found] = Run((pairs + "#City#").c_str());
    // A bound wide enough for a slow machine, yet far below what quadratic work on 800000
    // characters would take.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_TRUE(found);
    EXPECT_EQ(text, std::string(400000, '#') + "Riverton");
}

TEST_F(StringDetokenizer, InputAndOutputMayBeOneString)
{
    // Writing into the output before the input has been read to its end would spoil the text still
    // to be scanned.
    cJXString text("Hello #City#");
    EXPECT_TRUE(mDetokenizer->Detokenize(text, text));
    EXPECT_STREQ(text.ToChar(), "Hello Riverton");
}

TEST_F(StringDetokenizer, HTMLCleanModeEscapesOnlyReplacements)
{
    mCity.mName = "A&B <\"C\">";
    mDetokenizer->SetHTMLCleanMode(true);
    // The tags and the ampersand of the text itself pass unchanged. The city's name is escaped,
    // and so is the name left behind by the unknown token, which also makes the flag false.
    EXPECT_EQ(Run("<b>#City#</b> & #Unknown<#"),
              std::make_pair(std::string("<b>A&amp;B &lt;&quot;C&quot;&gt;</b> & Unknown&lt;"), false));
    mDetokenizer->SetHTMLCleanMode(false);
    EXPECT_EQ(Run("#City#").first, "A&B <\"C\">");
}

TEST_F(StringDetokenizer, AFixedValueBeatsAMethodWhichBeatsTheFallbacks)
{
    int calls1 = 0;
    int calls2 = 0;
    // The fallbacks are asked in the order they were added, so the second is reached only once the
    // first is removed.
    mDetokenizer->AddUnknownTokenReplacementMethod(&AnswerX<1>, &calls1, true);
    mDetokenizer->AddUnknownTokenReplacementMethod(&AnswerX<2>, &calls2, true);
    EXPECT_EQ(Run("#Other#"), std::make_pair(std::string("one"), true));

    // Adding again keeps the first context; removing lets the next answer.
    int ignored = 0;
    mDetokenizer->AddUnknownTokenReplacementMethod(&AnswerX<1>, &ignored, true);
    EXPECT_EQ(Run("#Other#").first, "one");
    EXPECT_EQ(calls1, 2);
    EXPECT_EQ(ignored, 0);
    mDetokenizer->AddUnknownTokenReplacementMethod(&AnswerX<1>, nullptr, false);
    EXPECT_EQ(Run("#Other#").first, "two");

    // A method that fails leaves the token to the fallbacks.
    mDetokenizer->SetTokenReplacementMethod(cJXString("other"), &NeverAnswers, nullptr);
    EXPECT_EQ(Run("#Other#").first, "two");

    // Names are matched without regard to case, so setting "city" afterwards overwrites the value
    // set for "CITY".
    mDetokenizer->SetTokenReplacementValue(cJXString("CITY"), cJXString("Fixed"));
    EXPECT_EQ(Run("#City#").first, "Fixed");
    mDetokenizer->SetTokenReplacementValue(cJXString("city"), cJXString("Again"));
    EXPECT_EQ(Run("#City#").first, "Again");
    // One call after the first fallback was removed and one after the failed method; the fixed
    // values for the city ask no fallback.
    EXPECT_EQ(calls2, 2);
}

TEST_F(StringDetokenizer, StandardTokensFailWithoutWhatTheyNeed)
{
    WL::spCity = nullptr;
    EXPECT_EQ(Run("#City#, #Mayor#, #Year#, #Population#, #Region#"),
              std::make_pair(std::string("City, Mayor, Year, Population, Region"), false));

    // The city is still null here: the population token needs the simulator alone.
    cFixedPopulation residents;
    WL::spResidentialSim = &residents;
    EXPECT_EQ(Run("#Population#"), std::make_pair(std::string("1234"), true));
}

TEST_F(StringDetokenizer, TextResourcesAreDetokenizedWhenPresent)
{
    cJXString out;
    // The calls below go from no resource manager, to one without a text under this key, to one
    // that has it; only the last succeeds.
    const cHBPersistResourceKey key(0x2026960B, 1, 2);
    EXPECT_FALSE(mDetokenizer->Detokenize(key, out));

    cJXAutoRefCount<cRecordingResourceManager> resources(new cRecordingResourceManager);
    WL::spRM = resources;
    EXPECT_FALSE(mDetokenizer->Detokenize(key, out));
    resources->mTexts[key] = "Mayor #Mayor#";
    EXPECT_TRUE(mDetokenizer->Detokenize(key, out));
    EXPECT_STREQ(out.ToChar(), "Mayor Ada");
}

TEST_F(StringDetokenizer, TheGamesDetokenizerIsMadeWhenNoClassServes)
{
    cJXAutoRefCount<cIKZStringDetokenizer> made = cKZStringDetokenizerDefault::Create();
    ASSERT_TRUE(made);
    cJXString out;
    // Nothing here calls Init on the new object, so Create has to return it ready for the standard
    // tokens.
    EXPECT_TRUE(made->Detokenize(cJXString("#City#"), out));
    EXPECT_STREQ(out.ToChar(), "Riverton");
}

TEST(StringDetokenizerCounting, AnswersItsInterfacesAndDiesAtTheLastRelease)
{
    // The count starts at zero: the successful query makes it 1, the refused one adds nothing,
    // AddRef makes it 2, and two releases end it. The refused query must also leave asked as it
    // was, since both releases go through it.
    auto* detokenizer = new cKZStringDetokenizer;
    cIKZStringDetokenizer* asked = nullptr;
    ASSERT_TRUE(detokenizer->QueryInterface(cIKZStringDetokenizer::kIID, reinterpret_cast<void**>(&asked)));
    EXPECT_FALSE(detokenizer->QueryInterface(0x12345678, reinterpret_cast<void**>(&asked)));
    EXPECT_EQ(detokenizer->AddRef(), 2u);
    EXPECT_EQ(asked->Release(), 1u);
    EXPECT_EQ(asked->Release(), 0u);
}
