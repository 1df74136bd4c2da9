/*
 * Feeds small command texts through the parser bed and checks what they leave in the manager's
 * collection, in the parser's ID tables and in the objects behind the WL globals. Each Parse
 * replaces the file driver, which shuts down the previous parse, while the manager, its collection
 * and the parser last for the whole test. A later parse in the same test therefore adds to what
 * earlier ones stored. Errors come back as text with the file and line, and are compared as exact
 * strings.
 */
#include "HBFrame/Persist/cIHBPersistDBSegment.h"
#include "VQMEffects/Records/cIVQMEffectsResource.h"
#include "VQMEffects/Records/cVQMCameraParams.h"
#include "VQMEffects/tests/EffectsParserBed.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/FakeRenderProperties.h"
#include "VQMLib/tests/Utility/NullTRNTerrain.h"
#include "VQMLib/tests/Utility/RecordingResourceManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using tParser = cVQMEffectsParser;

// Ground at a height everywhere.
class cRaisedGround : public cNullTRNTerrain
{
public:
    // A test effect placed by two numbers takes its height from here: 250 plus 4 gives the 254
    // expected below.
    float GetAltitude(float, float) const override { return 250.0f; }
    bool QueryInterface(uint32, void**) override { return false; }
    uint32 AddRef() override { return 1; }
    uint32 Release() override { return 1; }
};

// A packed effects resource holding a collection of its own.
class cHeldResource : public cIVQMEffectsResource
{
public:
    // Answers with its own collection as well as itself, so the lines of a resource block can be
    // sent there instead of to the manager. References are not counted, as the object belongs to
    // the test that declares it.
    bool QueryInterface(uint32 iid, void** out) override
    {
        if (iid == cIVQMEffectsCollection::kIID)
            *out = static_cast<cIVQMEffectsCollection*>(&mCollection);
        else if (iid == cIVQMEffectsResource::kIID)
            *out = static_cast<cIVQMEffectsResource*>(this);
        else
            return false;
        return true;
    }
    uint32 AddRef() override { return 1; }
    uint32 Release() override { return 1; }
    void SetName(const char* name) override { mName = name; }
    const char* Name() const override { return mName.c_str(); }
    // Only remembers the target and copies nothing, so a test can see which collection a merge was
    // aimed at.
    void AddToCollection(cIVQMEffectsCollection* target) override { mMergedInto = target; }

    cTestCollection mCollection;
    std::string mName;
    cIVQMEffectsCollection* mMergedInto = nullptr;
};

// Makes the one resource as every new resource and finds no segment to save
// it in.
class cOneResourceManager : public cRecordingResourceManager
{
public:
    // The key is recorded before the shared mResource is handed out, so a test can tell how many
    // resources were asked for and under which keys.
    bool GetNewResource(const cHBPersistResourceKey& key, uint32 iid, void** out, uint32,
                        cIHBUnknown*) override
    {
        mAsked.push_back(key);
        return mResource.QueryInterface(iid, out);
    }
    // Failing here drives the save into its error path, with the filled resource still there to
    // inspect.
    bool FindDBSegment(uint32 segmentID, cIHBPersistDBSegment**) override
    {
        mSegmentsAsked.push_back(segmentID);
        return false;
    }

    cHeldResource mResource;
    std::vector<uint32> mSegmentsAsked;
};

class EffectsParser : public ::testing::Test
{
protected:
    // The globals point at locals of the test bodies, which are gone by now; left set, they would
    // dangle into the next test.
    void TearDown() override
    {
        WL::spRenderProperties = nullptr;
        WL::spTerrainMap = nullptr;
        WL::spRM = nullptr;
    }

    std::string ErrorAt(const std::string& message, int line)
    {
        return message + " at main.fx:" + std::to_string(line);
    }
    const cVQMEffectsCollection& Collection() { return mBed.mManager.mCollection; }

    cEffectsParserBed mBed;
};

// Names are folded to lower case before they are stored, so Smoke 5 and SMOKE 6 are one entry and
// the later 6 replaces the 5. An ID may be written in hexadecimal, and each kind has its own
// table.
TEST_F(EffectsParser, IDTablesFoldNamesAndKeepTheLastID)
{
    ASSERT_TRUE(mBed.Parses("textureID Smoke 5\ntextureID SMOKE 6\nsoundID Boom 0x20\nbrushID Hill 3\n"));
    EXPECT_EQ(mBed.mParser->IDs(tParser::kTextureIDs), (tParser::tIDs{{"smoke", 6}}));
    EXPECT_EQ(mBed.mParser->IDs(tParser::kSoundIDs), (tParser::tIDs{{"boom", 0x20}}));
    EXPECT_EQ(mBed.mParser->IDs(tParser::kBrushIDs), (tParser::tIDs{{"hill", 3}}));
    EXPECT_TRUE(mBed.mParser->IDs(tParser::kModelIDs).empty());
    EXPECT_EQ(mBed.Parse("modelID Tree\n"), ErrorAt("Wrong number of arguments", 1));
}

TEST_F(EffectsParser, CameraHalvesASingleZoomValueAndTruncatesTheParallaxRange)
{
    // A lone value is halved four times to make five levels. The parallax, size and side swipe
    // checked here are what a line gets when it names no options.
    ASSERT_TRUE(mBed.Parses("camera 1000\n"));
    const cVQMCameraParams single = Collection().CameraParams();
    EXPECT_TRUE(Collection().IsCameraParamsSet());
    EXPECT_EQ(single.mZoomValues, (std::vector<float>{1000.0f, 500.0f, 250.0f, 125.0f, 62.5f}));
    EXPECT_EQ(single.mParallaxStart, 100.0f);
    EXPECT_EQ(single.mParallaxRange, 1.0f);
    EXPECT_EQ(single.mSize, 4.0f);
    EXPECT_EQ(single.mSideSwipe, 7.0f);

    // With two values the list is taken as written. The second parallax number is an end, not a
    // length: 15.9 - 10 is 5.9, which is cut to 5.
    ASSERT_TRUE(mBed.Parses("camera 800 400 -parallax 10 15.9 -size 2 -sideSwipe 3\n"));
    const cVQMCameraParams two = Collection().CameraParams();
    EXPECT_EQ(two.mZoomValues, (std::vector<float>{800.0f, 400.0f}));
    EXPECT_EQ(two.mParallaxStart, 10.0f);
    EXPECT_EQ(two.mParallaxRange, 5.0f);
    EXPECT_EQ(two.mSize, 2.0f);
    EXPECT_EQ(two.mSideSwipe, 3.0f);

    // An end of 2 lies before the start of 10 and would give -8; the range is held at 0 instead.
    ASSERT_TRUE(mBed.Parses("camera 800 -parallax 10 2\n"));
    EXPECT_EQ(Collection().CameraParams().mParallaxRange, 0.0f);
    EXPECT_EQ(mBed.Parse("camera 800 -parallax 10\n"),
              ErrorAt("Expecting at least 2 arguments for -parallax", 1));
}

// The group outlives its block: Ash comes after the end and still gets 7, while Early, before the
// first effectGroup, gets 0. An effectID line carries both numbers itself, here 10 and 20. Binding
// names are stored in lower case.
TEST_F(EffectsParser, BindingsTakeTheGroupOfTheLastEffectGroup)
{
    ASSERT_TRUE(mBed.Parses("instance 1 Early\n"
                            "effectID 10 20 Fire\n"
                            "effectGroup 7\n"
                            "  instance 5 Smoke\n"
                            "end\n"
                            "instance 6 Ash\n"));
    const auto& bindings = Collection().Bindings();
    // Must stop the test on a mismatch, since the loop below runs to bindings.size() and would
    // index past the four expected entries.
    ASSERT_EQ(bindings.size(), 4u);
    const struct
    {
        const char* name;
        uint32 group, instance;
    } expected[] = {{"early", 0, 1}, {"fire", 10, 20}, {"smoke", 7, 5}, {"ash", 7, 6}};
    for (size_t i = 0; i < bindings.size(); ++i)
    {
        EXPECT_STREQ(bindings[i].mName.ToChar(), expected[i].name);
        EXPECT_EQ(bindings[i].mKey.mGroup, expected[i].group) << expected[i].name;
        EXPECT_EQ(bindings[i].mKey.mInstance, expected[i].instance) << expected[i].name;
    }
    EXPECT_EQ(mBed.Parse("effectGroup\n"), ErrorAt("No ID specified!", 1));
}

// Lines are counted from 1, and the error names the line of the faulty command, not the start of
// the text. The renderprop row fails because no render properties object is set in this test. The
// testEffect row fails because the manager double makes effects only for names its collection
// knows.
TEST_F(EffectsParser, ErrorsNameTheFileAndLine)
{
    const struct
    {
        const char* text;
        const char* message;
        int line;
    } cases[] = {
        {"textureID a 1\nend\n", "Not inside a block!", 2},
        {"effectsResource 1 First\neffectsResource 2 Second\n", "Can't nest resource blocks", 2},
        {"effectsResource 1\n", "Wrong number of arguments", 1},
        {"renderprop kParticleDensity 1\n", "Unknown render property", 1},
        {"messageTrigger 5\n", "Expecting at least 2 arguments", 1},
        {"setPriority Fire\n", "Expecting at least 2 arguments", 1},
        {"testEffect Missing\n", "No such effect", 1},
        {"noSuchCommand\n", "Unknown command 'noSuchCommand'", 1},
    };
    for (const auto& each : cases)
        EXPECT_EQ(mBed.Parse(each.text), ErrorAt(each.message, each.line)) << each.text;
}

// The line that opens a block with #< yields nothing, not even a, and a #> further along that line
// does not close it. A #> at the start of a line does, and the rest of that line is parsed, which
// gives d. A plain # drops only what follows it, so e stays and f is lost.
TEST_F(EffectsParser, ABlockCommentRunsPastAnEndOnItsOwnLine)
{
    ASSERT_TRUE(mBed.Parses("textureID a 1 #< textureID b 2 #>\n"
                            "textureID c 3\n"
                            "#> textureID d 4\n"
                            "textureID e 5 # textureID f 6\n"));
    EXPECT_EQ(mBed.mParser->IDs(tParser::kTextureIDs), (tParser::tIDs{{"d", 4}, {"e", 5}}));
}

// Unless saving is enabled the block is a mere wrapper: Inside lands in the same collection as
// After, in the order of the text.
TEST_F(EffectsParser, ResourceBlocksWithoutSavingFillTheManagersCollection)
{
    ASSERT_TRUE(mBed.Parses("effectsResource 3 Packed\n"
                            "  effectID 1 2 Inside\n"
                            "end\n"
                            "effectID 3 4 After\n"));
    ASSERT_EQ(Collection().Bindings().size(), 2u);
    EXPECT_STREQ(Collection().Bindings()[0].mName.ToChar(), "inside");
}

TEST_F(EffectsParser, ResourceBlocksWithSavingFillANewResourceAndSaveIt)
{
    cOneResourceManager resources;
    WL::spRM = &resources;
    // Holds for one parse only, so it has to be called again before each parse that should save.
    mBed.mParser->EnableResourceSaving();
    EXPECT_EQ(mBed.Parse("effectsResource 3 Packed\n"
                         "  effectID 1 2 Inside\n"
                         "end\n"),
              ErrorAt("couldn't find segment for effect group 0xea5118b1\n", 3));
    ASSERT_EQ(resources.mAsked.size(), 1u);
    // The number on the effectsResource line becomes the instance of the key; type and group are
    // fixed, and the group is also the segment asked for.
    EXPECT_EQ(resources.mAsked[0], cHBPersistResourceKey(0xEA5118B0, 0xEA5118B1, 3));
    EXPECT_EQ(resources.mSegmentsAsked, (std::vector<uint32>{0xEA5118B1}));
    EXPECT_EQ(resources.mResource.mName, "Packed");
    EXPECT_EQ(resources.mResource.mCollection.Bindings().size(), 1u);
    EXPECT_TRUE(Collection().Bindings().empty());
    // The failed save gave the lines back to the manager, and saving ended
    // with the parse.
    EXPECT_EQ(mBed.mParser->Collection(), static_cast<cIVQMEffectsCollection*>(&mBed.mManager.mCollection));
    ASSERT_TRUE(mBed.Parses("effectsResource 4 Again\neffectID 1 2 Plain\nend\n"));
    EXPECT_EQ(resources.mAsked.size(), 1u);
    EXPECT_EQ(Collection().Bindings().size(), 1u);
}

TEST_F(EffectsParser, LoadedResourcesMergeIntoTheCollection)
{
    ASSERT_TRUE(mBed.Parses("loadResource 5\n")) << "without resources the line does nothing";
    cRecordingResourceManager resources;
    cHeldResource resource;
    // The key is built as for saving, with the line's number as the instance. Number 6 has no
    // object under its key, so that line is an error, unlike the same command with no resource
    // manager set.
    resources.mObjects[cHBPersistResourceKey(0xEA5118B0, 0xEA5118B1, 5)] = &resource;
    WL::spRM = &resources;
    ASSERT_TRUE(mBed.Parses("loadResource 5\n"));
    EXPECT_EQ(resource.mMergedInto, static_cast<cIVQMEffectsCollection*>(&mBed.mManager.mCollection));
    EXPECT_EQ(mBed.Parse("loadResource 6\n"), ErrorAt("Effects resource 0x00000006 not found\n", 1));
}

TEST_F(EffectsParser, RenderPropertiesAreFoundAsBoolThenIntThenFloat)
{
    cFakeRenderProperties properties;
    properties.mIntIDs["kMaxParticlesTarget"] = 5;
    properties.mFloatIDs["kParticleDensity"] = 3;
    // Having the name in both tables shows the order of the search: the integer property is found
    // first and takes 2.6 rounded to 3, while the float property 9 keeps its 0.
    properties.mFloatIDs["kMaxParticlesTarget"] = 9;
    WL::spRenderProperties = &properties;
    ASSERT_TRUE(mBed.Parses("renderprop kMaxParticlesTarget 2.6\nrenderprop kParticleDensity 0.5\n"));
    EXPECT_EQ(properties.IntValue(5), 3);
    EXPECT_EQ(properties.FloatValue(3), 0.5f);
    EXPECT_EQ(properties.FloatValue(9), 0.0f);
    EXPECT_EQ(mBed.Parse("renderprop kUnknown 1\n"), ErrorAt("Unknown render property", 1));
}

// The second remap is ignored as a whole, its new name included, so one effect exists, called fire
// and at priority 3.
TEST_F(EffectsParser, TheFirstPriorityRemapOfANameWins)
{
    ASSERT_TRUE(mBed.Parses("setPriority Fire 3\n"
                            "setPriority Fire 4 Blaze\n"
                            "effect Fire\n"
                            "end\n"));
    EXPECT_EQ(mBed.Effect("fire").mPriority, 3u);
    EXPECT_EQ(Collection().Effects().Size(), 1);
    EXPECT_FALSE(mBed.mManager.HasVisualEffect("blaze"));
    // Remaps last for one parse only.
    ASSERT_TRUE(mBed.Parses("effect Fire -priority 2\nend\n"));
    // The entry at priority 3 is still in the collection. A remap still in force would have sent
    // this effect to 3 as well; a second entry shows that it kept its own priority of 2.
    EXPECT_EQ(Collection().Effects().Size(), 2);
}

// Unlike binding names, which come back in lower case, the name of a trigger keeps its capitals.
TEST_F(EffectsParser, MessageTriggersKeepTheEffectNameAsWritten)
{
    ASSERT_TRUE(mBed.Parses("messageTrigger 0x1234 Big_Bang\n"));
    ASSERT_EQ(Collection().MessageTriggers().size(), 1u);
    EXPECT_EQ(Collection().MessageTriggers()[0].mMessageType, 0x1234u);
    EXPECT_STREQ(Collection().MessageTriggers()[0].mEffectName.ToChar(), "Big_Bang");
}

// Two numbers are x and z, with the height taken from the ground; three are x, y and z; with none
// the effect stands at (512, 100, 512), whatever the ground. The -trans offset goes into the
// effect transform and leaves the source position alone.
TEST_F(EffectsParser, TestEffectsStandWhereTheLineSaysAndStartOnlyWhenAsked)
{
    cRaisedGround ground;
    WL::spTerrainMap = &ground;
    ASSERT_TRUE(mBed.Parses("effect Spark\nend\n"
                            "testEffect Spark (100 200) -scale 2 -hard\n"
                            "testEffect Spark (1 2 3) -trans (0 5 0)\n"
                            "testEffect Spark\n"));
    // The manager keeps references of its own, so the effects can still be questioned after the
    // next parse has stopped them.
    auto& made = mBed.mManager.mMade;
    ASSERT_EQ(made.size(), 3u);
    const struct
    {
        cQ3DVector3 source;
        cQ3DVector3 translation;
        float scale;
    } expected[] = {
        {{100, 254, 200}, {0, 0, 0}, 2.0f}, {{1, 2, 3}, {0, 5, 0}, 1.0f}, {{512, 100, 512}, {0, 0, 0}, 1.0f}};
    for (size_t i = 0; i < made.size(); ++i)
    {
        cQ3DTransform source, effect;
        made[i]->GetSourceTransform(source);
        made[i]->GetEffectTransform(effect);
        EXPECT_EQ(source.translation.x, expected[i].source.x) << i;
        EXPECT_EQ(source.translation.y, expected[i].source.y) << i;
        EXPECT_EQ(source.translation.z, expected[i].source.z) << i;
        EXPECT_EQ(effect.translation.y, expected[i].translation.y) << i;
        EXPECT_EQ(effect.scale, expected[i].scale) << i;
        // The scale part is flagged only where the scale differs from 1, so of the three only the
        // first effect carries it.
        EXPECT_EQ((effect.partMask & cQ3DTransform::kScale) != 0, expected[i].scale != 1.0f) << i;
        EXPECT_FALSE(made[i]->IsStarted()) << i;
    }
    mBed.mParser->StartTestEffects();
    for (auto& effect : made)
        EXPECT_TRUE(effect->IsStarted());
    // The next parse stops them.
    ASSERT_TRUE(mBed.Parses(""));
    // Even an empty text is enough, because Parse drops the old driver, and so shuts the parser
    // down, before it reads anything.
    for (auto& effect : made)
        EXPECT_FALSE(effect->IsStarted());
}

TEST_F(EffectsParser, AnswersItsFacesAndIsReadyOnlyWithAManager)
{
    cJXAutoRefCount<cVQMEffectsParser> parser(new cVQMEffectsParser);
    EXPECT_FALSE(parser->ReadyToParse());
    void* face = nullptr;
    ASSERT_TRUE(parser->QueryInterface(cIVQMEffectsParser::kIID, &face));
    EXPECT_EQ(face, static_cast<cIVQMEffectsParser*>(parser));
    // A successful QueryInterface adds a reference for the caller, so each face is released once
    // after its check.
    static_cast<cIVQMEffectsParser*>(face)->Release();
    ASSERT_TRUE(parser->QueryInterface(nKZRes::cICommandParser::kIID, &face));
    EXPECT_EQ(face, parser->AsCommandParser());
    parser->AsCommandParser()->Release();
    // With nowhere to put the answer the call fails, even for a known interface, and there is
    // nothing to release.
    EXPECT_FALSE(parser->QueryInterface(cIVQMEffectsParser::kIID, nullptr));
    // The collection is reached through the manager's QueryInterface.
    parser->SetManager(&mBed.mManager);
    EXPECT_TRUE(parser->ReadyToParse());
    EXPECT_EQ(parser->Collection(), static_cast<cIVQMEffectsCollection*>(&mBed.mManager.mCollection));
}
} // namespace
