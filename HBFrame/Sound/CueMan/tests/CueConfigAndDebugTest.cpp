/*
 * Checks the engine's configuration file and the debug text that maps byte code offsets to source
 * lines. The configuration tests write an ini file and cue files into a temporary folder, apply
 * them to a started engine and ask it what was loaded. The debug tests need no engine: they feed
 * text straight to cCueDebugInfo together with a small data array whose addresses serve as the
 * byte code.
 */
#include "HBFrame/Jaxell/JaxellUnix/tests/TempFolder.h"
#include "HBFrame/Sound/CueMan/cCueDebugInfo.h"
#include "HBFrame/Sound/CueMan/cCueIniFile.h"
#include "HBFrame/Sound/CueMan/tests/CueTrackFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace
{
void WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// A cue file of one entry at offset 0.
std::string CueFileOf(uint32 entry)
{
    // The hex escape ends at the underscore, which is no hex digit; a letter from A to F there
    // would be taken into it.
    std::string bytes = "\x0C___ENTP";
    // Entry and offset follow as 32-bit words, low byte first: 0xB becomes 0B 00 00 00.
    for (uint32 word : {entry, 0u})
        for (int shift = 0; shift < 32; shift += 8)
            bytes += char((word >> shift) & 0xFF);
    return bytes + "EENT";
}
} // namespace

class CueConfig : public TempFolder
{
protected:
    void SetUp() override
    {
        TempFolder::SetUp();
        mFramework.Start(mResources);
        mFramework.Start(mSounds);
        mFramework.Start(mEngine);
    }

    cJXAutoRefCount<cCueIniFile> Configuration(const std::string& text)
    {
        WriteFile(Path("engine.ini"), text);
        cJXAutoRefCount<cCueIniFile> ini(new cCueIniFile);
        ini->SetFilename(cJXString(Path("engine.ini").c_str()));
        return ini;
    }

    // Declared first and so destroyed last, after the references to the objects started in it.
    TestFramework mFramework;
    cJXAutoRefCount<cHBPersistResourceManager> mResources{new cHBPersistResourceManager};
    cJXAutoRefCount<cTrackSndSys> mSounds{new cTrackSndSys};
    cJXAutoRefCount<cCueMan> mEngine{new cCueMan};
};

TEST_F(CueConfig, OnlyExactlyTrueAllowsTextAsKeys)
{
    for (const auto& [value, allowed] :
         {std::pair{"true", true}, std::pair{"True", false}, std::pair{"1", false}})
    {
        cJXAutoRefCount<cCueIniFile> ini =
            Configuration(std::string("[Config]\nAllowTextAsKey=") + value + "\n");
        // This call alone has to pick up the flag; EnumDefaultEntries is not run here.
        ini->InitDBSegments();
        EXPECT_EQ(ini->AllowTextAsKey(), allowed) << value;
    }
}

TEST_F(CueConfig, OfTwoTrackDataLinesOfOneNumberTheLaterLoads)
{
    WriteFile(Path("a.cue"), CueFileOf(0xA));
    WriteFile(Path("b.cue"), CueFileOf(0xB));
    cJXAutoRefCount<cCueIniFile> ini =
        Configuration("[TrackDataBlocks]\n2=" + Path("a.cue") + "\n2=" + Path("b.cue") +
                      "\n[CueManTypeGroups]\n0x7B1ACFCD=1,2,3\n");
    EXPECT_TRUE(ini->EnumDefaultEntries());
    // Both files load well on their own, so the missing entry 0xA shows that the second line
    // replaced the first.
    uint32 offset = 0;
    EXPECT_TRUE(mEngine->GetTrackDataBlockAndOffset(0xB, nullptr, offset));
    EXPECT_FALSE(mEngine->GetTrackDataBlockAndOffset(0xA, nullptr, offset));
}

TEST_F(CueConfig, APackageSegmentWhoseFileIsMissingSkipsNothing)
{
    cJXAutoRefCount<cCueIniFile> ini =
        Configuration("[PackedDbSegments]\n7=0x1234;Listed;%DataDirectory%missing.dat\n[Listed]\n9=x\n");
    ini->EnumDefaultEntries();
    EXPECT_TRUE(ini->SkippedSegments().empty());
}

TEST(CueDebugInfo, PairsMapOffsetsToLinesWithinTheirSource)
{
    cCueDebugInfo info;
    // 24 bytes make 23 the last valid offset, so the pair {13,24} lies just past the end.
    const uint8 data[24] = {};
    info.ReadDebugText("{1,2}\nSOURCEFILE music.trk  {line,offset}\n{10,0}\n{11,8}\n{12,20}\n{13,24}\n"
                       "SOURCEFILE other.trk\n{11,4}\n",
                       "/data/", data, 24);
    ASSERT_EQ(info.Records().size(), 2u);
    // The source read first is at the back: newer records go in front.
    const cSourceFileDebugInfo& music = info.Records().back();
    EXPECT_STREQ(music.Path().ToChar(), "/data/music.trk");
    ASSERT_EQ(music.Pairs().size(), 3u)
        << "the pair before any source and the one past the block are dropped";
    EXPECT_EQ(music.LineNumFromOffset(8), 11);
    // Offset 9 lies between the pairs at 8 and 20 and takes the line of the later one. No pair
    // lies at or after 25, which gives 0.
    EXPECT_EQ(music.LineNumFromOffset(9), 12);
    EXPECT_EQ(music.LineNumFromOffset(25), 0);

    const uint8* address = nullptr;
    EXPECT_TRUE(info.GetDataAddressFromFilenameAndLineNum(cJXString("/data/music.trk"), 11, &address));
    EXPECT_EQ(address, data + 8);
    EXPECT_TRUE(info.GetDataAddressFromFilenameAndLineNum(cJXString("/data/other.trk"), 11, &address));
    EXPECT_EQ(address, data + 4) << "each source answers for its own lines";
    EXPECT_FALSE(info.GetDataAddressFromFilenameAndLineNum(cJXString("/data/music.trk"), 10, &address))
        << "offset 0 is never an address";
    cJXString path;
    int32 line = 0;
    EXPECT_TRUE(info.GetFilenameAndLineNumFromDataAddress(data + 4, path, line));
    EXPECT_STREQ(path.ToChar(), "/data/other.trk");
    EXPECT_EQ(line, 11);
}

TEST(CueDebugInfo, NamesAreBoundedByTheirLineAndTheFileSitsBesideTheData)
{
    // The dot in the folder name must not count as the start of an extension.
    EXPECT_EQ(cCueDebugInfo::DebugPathOf("/x/y.z/TRACKS.CUE"), "/x/y.z/TRACKS.CDB");
    EXPECT_EQ(cCueDebugInfo::DebugPathOf("/x/y.z/TRACKS"), "/x/y.z/TRACKS.CDB");
    cCueDebugInfo info;
    const uint8 data[4] = {};
    info.ReadDebugText("SOURCEFILE " + std::string(2000, 'n') + "\nSOURCEFILE\n", "", data, 4);
    ASSERT_EQ(info.Records().size(), 1u);
    // The line is cut at kMaxLine and "SOURCEFILE " takes 11 characters of it. The second line has
    // no name and adds no record.
    EXPECT_EQ(info.Records().front().Path().Strlen(), cCueDebugInfo::kMaxLine - 11);
}
