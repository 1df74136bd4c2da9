/*
 * Rewrites the main effects file under a running effects manager and checks that the file is
 * parsed once more and that a started effect gets its new components. A fake parser, reached
 * through a COM director, turns each line into an effect description and counts its parses. The
 * fixture points the app's plug-in folder at a fresh temporary directory, so the test writes real
 * files there. From then on the test steers the manager with messages and compares parse counts,
 * component counts and transitions.
 */
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cJXCOMDllDirector.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQMEffects/Manager/cVQMEffectsManager.h"
#include "VQMEffects/Records/cIVQMEffectsCollection.h"
#include "VQMEffects/Text/cIVQMEffectsParser.h"
#include "VQMEffects/tests/EffectFakes.h"
#include "VQMEffects/tests/EffectsManagerFixture.h"
#include "VQMLib/tests/Utility/NullVQMApp.h"
#include "VQMRes/Parser/KZResArguments.h"
#include "VQMRes/Parser/cCommandParser.h"
#include "VQMRes/tests/JoinResourceLibDirector.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace
{
// Lines "name count": the effect of that name made of count sound
// components of the "puff" table. Counts its parses.
class cEffectLines : public nKZRes::cCommandParser
{
public:
    void ParseBegin() override
    {
        // The base class still gets its call, so counting adds to the normal start of a parse and
        // does not replace it.
        cCommandParser::ParseBegin();
        ++mParses;
    }
    void ParseCommand(const cJXString& line) override
    {
        nKZRes::tArgumentList arguments;
        nKZRes::SplitIntoArguments(arguments, line);
        // A line that does not split into exactly two arguments adds nothing, and neither does a
        // line parsed before SetManager has found a collection.
        if (arguments.size() != 2 || !mpCollection)
            return;
        cVQMEffectDescription description;
        cVQMEffectDescription::cDescriptionRec puff;
        puff.mName = "puff";
        puff.mType = kVQMComponentSound;
        // "smoke 3" gives three equal "puff" entries. A count that is not a number reads as 0 and
        // gives an effect without components.
        description.mComponents.assign(size_t(std::atoi(arguments[1].ToChar())), puff);
        mpCollection->AddEffectDescription(arguments[0].ToChar(), description);
    }

    cIVQMEffectsCollection* mpCollection = nullptr;
    int mParses = 0;
};

// The effects parser's stand-in: its commands are the lines above.
class cEffectLinesParser : public cIVQMEffectsParser
{
public:
    static cIHBUnknown* Make()
    {
        // The new parser starts with a count of zero and takes its first reference in
        // QueryInterface. sLastMade owns nothing; it lets the test reach a parser it did not
        // create itself.
        sLastMade = new cEffectLinesParser;
        return sLastMade;
    }

    bool QueryInterface(uint32 iid, void** out) override
    {
        if (iid != cIHBUnknown::kIID && iid != cIVQMEffectsParser::kIID)
            return false;
        *out = static_cast<cIVQMEffectsParser*>(this);
        AddRef();
        return true;
    }
    uint32 AddRef() override { return ++mCount; }
    uint32 Release() override
    {
        if (--mCount != 0)
            return mCount;
        // Cleared only if this is still the latest parser, so the end of an older one does not
        // hide a newer one, and Parses() does not follow a pointer to a deleted object.
        if (sLastMade == this)
            sLastMade = nullptr;
        delete this;
        return 0;
    }
    void SetManager(cIVQMEffectsManager* manager) override
    {
        void* collection = nullptr;
        // The lines write their effects into the manager itself, through its collection interface.
        // Without that interface mpCollection stays null and the lines are ignored.
        if (manager && manager->QueryInterface(cIVQMEffectsCollection::kIID, &collection))
            mLines->mpCollection = static_cast<cIVQMEffectsCollection*>(collection);
    }
    void EnableResourceSaving() override {}
    // The same cEffectLines is handed out on each call, so mParses adds up over all parses of this
    // parser.
    nKZRes::cICommandParser* AsCommandParser() override { return mLines; }
    void StartTestEffects() override { ++mTestEffectStarts; }

    static inline cEffectLinesParser* sLastMade = nullptr;
    uint32 mCount = 0;
    int mTestEffectStarts = 0;
    cJXAutoRefCount<cEffectLines> mLines{new cEffectLines};
};

class cParserDirector : public cJXCOMDllDirector
{
public:
    cParserDirector() { AddCls(cIVQMEffectsParser::kCLSID, &cEffectLinesParser::Make); }
    uint32 GetDirectorID() const override { return 0x7E57EF00; }
};

// The plug-in folder is the test's own.
class cPluginFolderApp : public cNullVQMApp
{
public:
    bool GetPluginDirectory(cIHBString& out) override
    {
        out.Copy(cJXString(mFolder.c_str()));
        return true;
    }
    std::string mFolder;
};

class WatchedEffectFiles : public cEffectsManagerFixture
{
protected:
    void SetUp() override
    {
        // The base fixture is set up first because mManager, used at the end, comes from it.
        cEffectsManagerFixture::SetUp();
        ASSERT_TRUE(mFramework->GetCOMObject()->RealInit());
        JoinResourceLibDirector();
        JXGetCOMDllDirector()->AddDirector(&mDirector);
        const char* base = std::getenv("TMPDIR");
        // An unset or empty TMPDIR falls back to /tmp.
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/qm-effectfiles-XXXXXX";
        // mkdtemp replaces the X characters in place, so pattern must be writable, and afterwards
        // it holds the real folder name.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        mApp.mFolder = pattern + "/";
        WL::spVQM = &mApp;
        // "puff" must match the component name that cEffectLines puts into its descriptions.
        mManager->AddComponentDescription("puff", &mPuffs);
    }
    void TearDown() override
    {
        // The base fixture goes down first, while the app and the director are still in place.
        // Both are members of this fixture, so the pointers to them are taken back before they are
        // destroyed.
        cEffectsManagerFixture::TearDown();
        WL::spVQM = nullptr;
        JXGetCOMDllDirector()->RemoveDirector(&mDirector);
        mFramework->GetCOMObject()->RealShutdown();
        std::filesystem::remove_all(mApp.mFolder);
    }

    // The temporary stream is closed at the end of the statement, so the whole text is in the file
    // before the next message is delivered.
    void WriteMainFile(const std::string& text) { std::ofstream(mApp.mFolder + "main.fx") << text; }
    int Parses() const
    {
        // With no parser alive the count is 0.
        return cEffectLinesParser::sLastMade ? cEffectLinesParser::sLastMade->mLines->mParses : 0;
    }

    TestFramework mFramework;
    cParserDirector mDirector;
    cPluginFolderApp mApp;
    cMakingDescription mPuffs;
};
} // namespace

TEST_F(WatchedEffectFiles, AChangedMainFileIsReadAgainAtTheNextTickAndTheEffectsAreRebuilt)
{
    WriteMainFile("smoke 1\n");
    ASSERT_TRUE(mManager->Init());
    ASSERT_EQ(Parses(), 1);
    Deliver(cVQMEffectsManager::kMsgCityViewReady);
    auto smoke = Made("smoke");
    ASSERT_TRUE(smoke);
    smoke->Start(cIVQMVisualEffect::kTransitionSoft);
    ASSERT_EQ(smoke->Components().size(), 1u);

    // A tick over an untouched file must not parse again.
    Deliver(cVQMEffectsManager::kMsgEffectsTick);
    EXPECT_EQ(Parses(), 1) << "nothing changed";

    // "smoke 1" and "smoke 3" have the same length, so the file's size alone does not show this
    // change.
    WriteMainFile("smoke 3\n");
    Deliver(cVQMEffectsManager::kMsgEffectsTick);
    EXPECT_EQ(Parses(), 2);
    EXPECT_EQ(cEffectLinesParser::sLastMade->mTestEffectStarts, 1);
    ASSERT_EQ(smoke->Components().size(), 3u);
    EXPECT_FALSE(mPuffs.mMade.front()->IsStarted()) << "the old component was stopped";
    // Index 0 is the component from the first build; the later ones come from the rebuild. Each
    // must have seen exactly one transition, a hard one, although the effect itself was started
    // softly.
    for (size_t i = 1; i < mPuffs.mMade.size(); ++i)
        EXPECT_EQ(mPuffs.mMade[i]->mTransitions,
                  std::vector<cIVQMVisualEffect::tTransitionType>{cIVQMVisualEffect::kTransitionHard});

    // One change leads to one new parse: a further tick leaves the count at 2.
    Deliver(cVQMEffectsManager::kMsgEffectsTick);
    EXPECT_EQ(Parses(), 2);
}
