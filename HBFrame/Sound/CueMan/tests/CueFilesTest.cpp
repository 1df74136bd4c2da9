/*
 * Covers how cue files come into the engine and leave it. Bytes built in memory are scanned
 * directly by a data block, written to a temporary folder, or put into a memory segment as a
 * package record. The engine then resolves entry numbers to offsets, and those offsets tell which
 * of several blocks answered. The tests depend on the order of loading and registering, because
 * the block added last is asked first.
 */
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/tests/JoinedDirector.h"
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "HBFrame/Jaxell/JaxellUnix/tests/TempFolder.h"
#include "HBFrame/Persist/cHBPersistResourceManager.h"
#include "HBFrame/Persist/cHBResManCOMDirector.h"
#include "HBFrame/Persist/tests/MemorySegment.h"
#include "HBFrame/Sound/CueMan/cCueMan.h"
#include "HBFrame/Sound/CueMan/cCueTrackDataBlock.h"
#include "HBFrame/Sound/tests/SndRecordBytes.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// A cue file: some code, then the entry table at an odd position.
std::vector<uint8> CueBytes(std::initializer_list<std::pair<uint32, uint32>> entries, bool ended = true)
{
    // Five bytes of code put the tag at offset 5 and the first pair at 9, so the scan can't rely
    // on aligned words.
    SndRecordBytes bytes;
    bytes.Text("code!");
    bytes.Text("ENTP");
    for (const auto& [entry, offset] : entries)
        bytes.Word(entry).Word(offset);
    if (ended)
        bytes.Text("EENT");
    // The filler makes room for offsets such as 0x200 to lie inside the data. Without the end tag
    // it is scanned as further pairs, whose entry number no test asks for.
    bytes.Bytes(std::vector<uint8>(0x300, 0xAB));
    return bytes.Get();
}

std::string AsText(const std::vector<uint8>& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

uint32 OffsetOf(cCueMan& engine, uint32 entry)
{
    // Starts from a value that no test expects, so an offset left unset can't pass for a hit.
    uint32 offset = 0xDEADBEEF;
    engine.GetTrackDataBlockAndOffset(entry, nullptr, offset);
    return offset;
}
} // namespace

class CueFiles : public TempFolder
{
protected:
    CueFiles()
    {
        mFramework->GetCOMObject()->RealInit();
        mFramework.Start(mResources);
        // The segment is registered before the engine starts, and the package test puts its record
        // into it later.
        mResources->RegisterDBSegment(*mSegment);
        mFramework.Start(mEngine);
    }

    cJXString Write(const char* name, const std::vector<uint8>& bytes)
    {
        WriteBytes(name, AsText(bytes));
        return JXPath(name);
    }

    TestFramework mFramework;
    cJoinedDirector mPersist{GetHBResManCOMDirector()};
    cJXAutoRefCount<cHBPersistResourceManager> mResources{new cHBPersistResourceManager};
    cJXAutoRefCount<cMemorySegment> mSegment{new cMemorySegment(1)};
    cJXAutoRefCount<cCueMan> mEngine{new cCueMan};
};

TEST(CueTrackDataBlock, TheTableAfterENTPGivesTheLastOffsetOfEachEntryInsideTheData)
{
    struct Case
    {
        const char* what;
        std::vector<uint8> bytes;
        uint32 entry;
        bool found;
        uint32 offset;
    };
    // A file with one pair has 5 + 4 + 8 + 4 + 768 = 789 bytes, so offset 0x200 fits and 0x10000
    // does not. An end tag alone opens no table, and a pair cut short is dropped.
    const Case cases[] = {
        {"later pair wins", CueBytes({{5, 0x100}, {5, 0x200}}), 5, true, 0x200},
        {"second entry", CueBytes({{5, 0x100}, {6, 0x10}}), 6, true, 0x10},
        {"offset past the data", CueBytes({{5, 0x10000}}), 5, false, 0},
        {"table to the end", CueBytes({{7, 3}}, false), 7, true, 3},
        {"no table", SndRecordBytes().Text("EENT").Word(5).Word(1).Get(), 5, false, 0},
        {"cut pair", SndRecordBytes().Text("ENTP").Word(5).Half(1).Get(), 5, false, 0},
    };
    for (const Case& c : cases)
    {
        cJXAutoRefCount<cCueTrackDataBlock> block(new cCueTrackDataBlock);
        // The scan reads the adopted bytes, so the two calls have to keep this order.
        block->AdoptData(c.bytes);
        block->ScanEntryPoints();
        uint32 offset = 0;
        EXPECT_EQ(block->GetEntryPointOffset(c.entry, offset), c.found) << c.what;
        if (c.found)
        {
            EXPECT_EQ(offset, c.offset) << c.what;
        }
    }
}

TEST(CueTrackDataBlock, AnEmbeddedKeyIsThreeNonZeroRunsOfEightHexDigits)
{
    struct Case
    {
        const char* path;
        bool found;
        cHBPersistResourceKey key;
    };
    // A zero first run refuses the whole path, even with three non-zero runs after it, and two
    // runs are too few. In the text without separators, the A that ends 0B8D821A also starts
    // AFC45CAF, whose last F starts F7ABCDEF.
    const Case cases[] = {
        {"/music/cues-0B8D821A-FC45CAF7-00000011", true, {0x0B8D821A, 0xFC45CAF7, 0x11}},
        {"/music/00000000-FC45CAF7-00000011-00000012", false, {}},
        {"/music/0B8D821A-FC45CAF7.cue", false, {}},
        // Without separators a run starts at the last digit of the one before.
        {"0B8D821AFC45CAF7ABCDEF01", true, {0x0B8D821A, 0xAFC45CAF, 0xF7ABCDEF}},
        {"", false, {}},
    };
    for (const Case& c : cases)
    {
        cHBPersistResourceKey key;
        EXPECT_EQ(cCueMan::FilepathHasEmbeddedKey(cJXString(c.path), key), c.found) << c.path;
        if (c.found)
        {
            EXPECT_EQ(key, c.key) << c.path;
        }
    }
}

TEST_F(CueFiles, APathLoadedTwiceGivesTwoBlocksTheNewerAnsweringFirst)
{
    const cJXString path = Write("older.cue", CueBytes({{5, 0x100}}));
    ASSERT_TRUE(mEngine->LoadCueFile(path));
    EXPECT_EQ(OffsetOf(*mEngine, 5), 0x100u);
    // The same file gets a new offset, so the answer tells the two blocks apart: 0x100 is the
    // older, 0x200 the newer.
    Write("older.cue", CueBytes({{5, 0x200}}));
    ASSERT_TRUE(mEngine->LoadCueFile(path)) << "the name is kept upper-cased, so the given path is not known";
    EXPECT_EQ(OffsetOf(*mEngine, 5), 0x200u);
    EXPECT_NE(mEngine->TrackDataEntryPoint(5), nullptr);
    EXPECT_EQ(mEngine->TrackDataEntryPoint(6), nullptr);

    cJXString upper = path;
    upper.MakeUpper();
    EXPECT_FALSE(mEngine->LoadCueFile(upper)) << "the stored form is known";

    // Unloading does match the path as given. Each call takes away one block, the newest first,
    // and a path that was never loaded still answers true.
    EXPECT_TRUE(mEngine->UnloadCueFile(path));
    EXPECT_EQ(OffsetOf(*mEngine, 5), 0x100u) << "the newer went first";
    EXPECT_TRUE(mEngine->UnloadCueFile(path));
    EXPECT_EQ(mEngine->TrackDataEntryPoint(5), nullptr);
    EXPECT_TRUE(mEngine->UnloadCueFile(JXPath("never.cue")));
    EXPECT_FALSE(mEngine->LoadCueFile(JXPath("missing.cue")));
}

TEST_F(CueFiles, AnUnloadedBlockKeepsItsBytesForWhoeverStillHoldsIt)
{
    const cJXString path = Write("held.cue", CueBytes({{5, 0x100}}));
    ASSERT_TRUE(mEngine->LoadCueFile(path));
    cICueTrackDataBlock* block = nullptr;
    uint32 offset = 0;
    ASSERT_TRUE(mEngine->GetTrackDataBlockAndOffset(5, &block, offset));
    // Has to be made before the unload, so that a reference remains when the engine lets go of its
    // own.
    cJXAutoRefCount<cICueTrackDataBlock> held(block);
    EXPECT_TRUE(mEngine->UnloadCueFile(path));
    // The code and table take the first 21 bytes, so offset 0x100 falls in the 0xAB filler.
    EXPECT_EQ(held->DataStartAddress()[offset], 0xAB) << "still readable";
    EXPECT_TRUE(mEngine->Shutdown());
}

TEST_F(CueFiles, APackageRecordNamedByThePathLoadsWithTheEmptyPathsName)
{
    // The three numbers are the hex runs of the path below, which is how the engine finds the
    // record.
    const cHBPersistResourceKey key(0x0B8D821A, 0xFC45CAF7, 0x11);
    mSegment->Put(key, CueBytes({{9, 0x20}}));
    ASSERT_TRUE(mEngine->LoadCueFile(cJXString("cues/0B8D821A-FC45CAF7-00000011")));
    EXPECT_EQ(OffsetOf(*mEngine, 9), 0x20u);
    cICueTrackDataBlock* block = nullptr;
    uint32 offset = 0;
    ASSERT_TRUE(mEngine->GetTrackDataBlockAndOffset(9, &block, offset));
    cJXString name("unset");
    block->GetFilename(name);
    EXPECT_EQ(std::string(name.ToChar()).find("0B8D821A"), std::string::npos) << name.ToChar();
    // The last run differs by one, so the key matches no record, and no file of that path exists
    // to load in its place.
    EXPECT_FALSE(mEngine->LoadCueFile(cJXString("cues/0B8D821A-FC45CAF7-00000012")))
        << "no such record or file";
}

TEST_F(CueFiles, RegisteringABlockAgainMovesItToTheFront)
{
    cJXAutoRefCount<cCueTrackDataBlock> a(new cCueTrackDataBlock), b(new cCueTrackDataBlock);
    // Entry points can be added to a block that has no data. Both blocks share entry 1, so the
    // offset names the one in front.
    a->AddEntryPoint(1, 10);
    b->AddEntryPoint(1, 20);
    EXPECT_FALSE(mEngine->RegisterTrackDataBlock(nullptr));
    ASSERT_TRUE(mEngine->RegisterTrackDataBlock(a));
    ASSERT_TRUE(mEngine->RegisterTrackDataBlock(b));
    EXPECT_EQ(OffsetOf(*mEngine, 1), 20u);
    // b was in front until now; registering a again has to move it rather than list it twice.
    ASSERT_TRUE(mEngine->RegisterTrackDataBlock(a));
    EXPECT_EQ(OffsetOf(*mEngine, 1), 10u);
    // One removal has to be enough: a second listing of a would still answer 10.
    EXPECT_TRUE(mEngine->RemoveTrackDataBlock(a));
    EXPECT_EQ(OffsetOf(*mEngine, 1), 20u) << "a was registered once";
}
