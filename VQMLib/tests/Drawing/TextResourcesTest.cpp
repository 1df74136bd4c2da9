/*
 * Checks how text resources are found by key, cleaned, detokenized and copied, both through
 * VQMLoadString and through cWLString. The fixture installs a recording resource manager in
 * WL::spRM. Tests fill its texts, load, and compare the text with the keys that were asked for.
 * The globals and the recorded keys last from one step to the next within a test, so the order of
 * the steps matters.
 */
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "HBFrame/Jaxell/Objects/cJXVariant.h"
#include "HBFrame/Jaxell/Text/cJXLanguageManager.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Properties/cKZStringDetokenizer.h"
#include "VQMLib/Utility/VQMLoadString.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/Windows/cWLString.h"
#include "VQMLib/tests/Properties/FakeExemplar.h"
#include "VQMLib/tests/Utility/RecordingResourceManager.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace
{
using Keys = std::vector<cHBPersistResourceKey>;

constexpr uint32 kTextGroup = 0x4A000000;
constexpr uint32 kInstance = 7;
constexpr cHBPersistResourceKey kBaseKey(kVQMTextResourceType, kTextGroup, kInstance);
// The language number is added to the group: language 2 turns 0x4A000000 into 0x4A000002, while
// type and instance stay.
constexpr cHBPersistResourceKey kGermanKey(kVQMTextResourceType, kTextGroup + 2, kInstance);
constexpr uint32 kNameProperty = 0x20;

// Both characters take three bytes in UTF-8, so one can replace the other without changing the
// length of the text.
const std::string kBullet = "\xE2\x80\xA2";
const std::string kZeroWidthSpace = "\xE2\x80\x8B";

// Replaces "#City#" by "Hometown" and answers as it is told, remembering
// the HTML clean mode it worked in.
class cFakeDetokenizer : public cUncounted<cKZStringDetokenizer>
{
public:
    using cKZStringDetokenizer::Detokenize;
    // Writes the replaced text even when it is told to fail, so a caller that uses the output in
    // spite of the false result can be told from one that drops it.
    bool Detokenize(const cIHBString& in, cIHBString& out) override
    {
        std::string text = in.ToChar();
        if (auto at = text.find("#City#"); at != std::string::npos)
            text.replace(at, 6, "Hometown");
        out.FromChar(text.c_str());
        // Noted during the call, because the caller may put the mode back before the test can
        // look.
        mModeSeen = GetHTMLCleanMode();
        return mbSucceeds;
    }

    bool mbSucceeds = true;
    // Empty until the first call, so a detokenizer that was never asked does not pass for one that
    // ran with the mode off.
    std::optional<bool> mModeSeen;
};

class TextResources : public ::testing::Test
{
protected:
    // Takes a reference for the fixture's whole life, so the manager survives any reference taken
    // and dropped by the code under test.
    TextResources()
    {
        mResources->AddRef();
        WL::spRM = mResources;
    }
    // Both globals are cleared first. The detokenizer is a local of the test body and already gone
    // by now, and the manager may go with the last line.
    ~TextResources() override
    {
        WL::spRM = nullptr;
        WL::spStringDetokenizer = nullptr;
        mResources->Release();
    }

    // Tests that never call this run with language 0. A failing ASSERT leaves only this helper,
    // and the calling test goes on.
    void UseLanguage(uint32 language)
    {
        auto* languages = new cJXLanguageManager;
        ASSERT_TRUE(mFramework.Start(languages));
        ASSERT_TRUE(languages->SetCurrentLanguage(language));
    }
    // What VQMLoadString gives, and the keys it asked for.
    std::pair<bool, std::string> Load(cIKZStringDetokenizer* detokenizer = nullptr)
    {
        mResources->mAsked.clear();
        // Starts with a text so that an empty result proves the loader cleared it rather than left
        // it alone.
        cJXString out("old text");
        const bool loaded = VQMLoadString(out, kTextGroup, kInstance, detokenizer);
        return {loaded, out.ToChar()};
    }

    TestFramework mFramework;
    cRecordingResourceManager* mResources = new cRecordingResourceManager;
};
} // namespace

// Walks through the cases in order: no text at all, base text only, then language 2 without and
// with a text of its own. The base group is asked only after the language's group came back with
// nothing.
TEST_F(TextResources, TheCurrentLanguageIsAskedFirstThenTheBaseGroup)
{
    // Without a language manager the language is 0: the base group alone.
    EXPECT_EQ(Load(), std::make_pair(false, std::string()));
    EXPECT_EQ(mResources->mAsked, (Keys{kBaseKey}));
    mResources->mTexts[kBaseKey] = "base";
    EXPECT_EQ(Load(), std::make_pair(true, std::string("base")));
    EXPECT_EQ(mResources->mAsked, (Keys{kBaseKey}));

    UseLanguage(2);
    EXPECT_EQ(Load(), std::make_pair(true, std::string("base")));
    EXPECT_EQ(mResources->mAsked, (Keys{kGermanKey, kBaseKey}));
    mResources->mTexts[kGermanKey] = "deutsch";
    EXPECT_EQ(Load(), std::make_pair(true, std::string("deutsch")));
    EXPECT_EQ(mResources->mAsked, (Keys{kGermanKey}));

    // A string keeps its own key's type.
    mResources->mAsked.clear();
    const cHBPersistResourceKey other(0x1234, kTextGroup, kInstance);
    // The constructor loads at once. Neither key has a text, so both are asked, and both carry the
    // type 0x1234 instead of the usual text type.
    cWLString text(other, false);
    EXPECT_EQ(mResources->mAsked, (Keys{{0x1234, kTextGroup + 2, kInstance}, other}));
}

TEST_F(TextResources, BulletsBecomeZeroWidthSpacesOfTheSameLength)
{
    const std::string text = "a" + kBullet + "b" + kBullet;
    mResources->mTexts[kBaseKey] = text;
    const auto [loaded, out] = Load();
    EXPECT_TRUE(loaded);
    EXPECT_EQ(out, "a" + kZeroWidthSpace + "b" + kZeroWidthSpace);
    // 1 + 3 + 1 + 3 = 8 bytes before and after.
    EXPECT_EQ(out.size(), text.size());

    cWLString string(kTextGroup, kInstance, false);
    EXPECT_EQ(std::string(string.ToChar()), out);
}

// The two loaders part ways here: on a failing detokenizer VQMLoadString returns false and an
// empty text, while cWLString reports success and keeps what the detokenizer wrote.
TEST_F(TextResources, AFailingDetokenizerFailsTheLoaderButNotTheString)
{
    mResources->mTexts[kBaseKey] = "Welcome to #City#";
    cFakeDetokenizer detokenizer;
    EXPECT_EQ(Load(&detokenizer), std::make_pair(true, std::string("Welcome to Hometown")));

    detokenizer.mbSucceeds = false;
    EXPECT_EQ(Load(&detokenizer), std::make_pair(false, std::string()));
    // The application's detokenizer stands in when none is given.
    WL::spStringDetokenizer = &detokenizer;
    EXPECT_EQ(Load(), std::make_pair(false, std::string()));

    // Built with false, the string keeps the token as it is, although the application's
    // detokenizer is set by now.
    cWLString string(kBaseKey, false);
    EXPECT_STREQ(string.ToChar(), "Welcome to #City#");
    // Switched on beforehand, so that false seen during the call and true after it show both the
    // change and its undoing.
    detokenizer.SetHTMLCleanMode(true);
    EXPECT_TRUE(string.Load(true, false));
    EXPECT_STREQ(string.ToChar(), "Welcome to Hometown");
    EXPECT_EQ(detokenizer.mModeSeen, false);
    EXPECT_TRUE(detokenizer.GetHTMLCleanMode()) << "the detokenizer's own mode is restored";
}

// A string keeps its key even when no text was found for it, and a load without a resource manager
// empties the old text instead of leaving it.
TEST_F(TextResources, AMissingTextOrResourceManagerLeavesNothing)
{
    cWLString missing(kTextGroup, kInstance, false);
    EXPECT_STREQ(missing.ToChar(), "");
    cHBPersistResourceKey key;
    missing.GetKey(key);
    EXPECT_EQ(key, kBaseKey);

    mResources->mTexts[kBaseKey] = "text";
    WL::spRM = nullptr;
    EXPECT_EQ(Load(), std::make_pair(false, std::string()));
    cWLString loaded;
    loaded.FromChar("old");
    loaded.SetKey(kBaseKey);
    EXPECT_FALSE(loaded.Load(false, false));
    EXPECT_STREQ(loaded.ToChar(), "");
}

TEST_F(TextResources, StringsCopyTextAndKeyButTakeOnlyTextFromPlainStrings)
{
    mResources->mTexts[kBaseKey] = "text";
    const cWLString source(kBaseKey, false);
    cWLString copy;
    copy = source;
    cHBPersistResourceKey key;
    copy.GetKey(key);
    EXPECT_EQ(key, kBaseKey);
    EXPECT_STREQ(copy.ToChar(), "text");

    // Assigning a plain string replaces the text alone; the key taken over from the source above
    // stays.
    copy = cJXString("plain");
    copy.GetKey(key);
    EXPECT_EQ(key, kBaseKey);
    EXPECT_STREQ(copy.ToChar(), "plain");
}

// The property holds the key of a text as three numbers: type, group and instance. The loader
// reads the property first and then loads the text it names.
TEST_F(TextResources, ExemplarStringsFollowAKeyProperty)
{
    constexpr cHBPersistResourceKey kExemplarKey(kVQMExemplarResourceType, 0x77, 0x88);
    mResources->mTexts[kBaseKey] = "named";
    cFakeExemplar exemplar;
    // The key's type plays no part.
    cIKZPropertyHolder* holder = exemplar.AsIKZPropertyHolder();
    // An arbitrary number stands in the type's place, and the text is still found under the usual
    // text type.
    cKZPropertyHelp::SetPropertyValue(holder, kNameProperty,
                                      std::vector<uint32>{0xDEADBEEF, kTextGroup, kInstance});
    cKZPropertyHelp::SetPropertyValue(holder, kNameProperty + 1,
                                      std::vector<uint32>{kVQMTextResourceType, kTextGroup});
    cKZPropertyHelp::SetPropertyValue(holder, kNameProperty + 2, kTextGroup);
    mResources->mObjects[kExemplarKey] = static_cast<cIKZResExemplar*>(&exemplar);

    const struct
    {
        uint32 property;
        bool loaded;
        const char* text;
    } cases[] = {
        {kNameProperty, true, "named"},
        {kNameProperty + 1, false, "untouched"}, // too short to hold a key
        {kNameProperty + 2, false, "untouched"}, // a single value
        {kNameProperty + 3, false, "untouched"}, // absent
    };
    for (const auto& c : cases)
    {
        // Reset for each case: a failed exemplar load leaves the output as it was, unlike
        // VQMLoadString, which empties it.
        cJXString out("untouched");
        EXPECT_EQ(VQMLoadExemplarString(out, holder, c.property, nullptr), c.loaded) << c.property;
        EXPECT_STREQ(out.ToChar(), c.text) << c.property;
    }

    mResources->mAsked.clear();
    cJXString out("untouched");
    EXPECT_TRUE(
        VQMLoadExemplarString(out, kExemplarKey.group, kExemplarKey.instance, kNameProperty, nullptr));
    EXPECT_STREQ(out.ToChar(), "named");
    // The exemplar has to be fetched before the key of the text is known, so its key comes first
    // in the record.
    EXPECT_EQ(mResources->mAsked.front(), kExemplarKey);
    out.FromChar("untouched");
    // No object is stored under this instance, so the lookup ends before any property is read.
    EXPECT_FALSE(VQMLoadExemplarString(out, 0x77, 0x99, kNameProperty, nullptr));
    EXPECT_STREQ(out.ToChar(), "untouched");
}
