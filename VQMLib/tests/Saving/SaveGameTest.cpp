/*
 * Checks the helper functions that open saved cities and keep their version, texts, binary data
 * and regional summary, and those that name save files and number cities. The fixture builds small
 * saves with a chosen version record and summary, closing each one so that the function under test
 * can open it by path. Later checks build on those files: the version decides whether a save may
 * be opened, the summary tells whose save it is, and its serial number decides whether a file name
 * can be used again.
 */
#include "HBFrame/Jaxell/Text/JXCharMeasure.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Persist/cHBPersistResourceManager.h"
#include "Platform/Tools/tests/ScopedEnvironment.h"
#include "VQMLib/Saving/VQMSaveGame.h"
#include "VQMLib/tests/Saving/SaveTest.h"

#include <ctime>
#include <filesystem>
#include <fstream>

namespace
{
class SaveGame : public SaveTest
{
protected:
    // A saved city holding a version record of the given bytes (none when
    // empty) and, with a serial given, a regional-city summary.
    void MakeSave(const std::string& name, const std::string& version, const uint32* serial = nullptr)
    {
        // Opened without the version check so that saves of refused versions can be built too. The
        // segment must be closed before a test opens the same file by its name.
        cIHBPersistDBSegment* segment = VQMOpenSaveGame(JXPath(name), true, false);
        ASSERT_NE(segment, nullptr);
        if (!version.empty())
        {
            ASSERT_TRUE(segment->WriteRecord(kVQMSaveVersionKey, const_cast<char*>(version.data()),
                                             uint32(version.size())));
        }
        if (serial)
        {
            cJXAutoRefCount<cTestRegionalCity> city(new cTestRegionalCity);
            city->mSerial = *serial;
            ASSERT_TRUE(VQMWriteRegionalCity(segment, city));
        }
        ASSERT_TRUE(VQMCloseSaveGame(segment));
    }

    static std::string Content(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

TEST_F(SaveGame, OpeningChecksTheSaveVersionOnlyWhenAsked)
{
    // Versions 62 to 66 open with the check on. A save with no version record counts as 66, but a
    // record of the wrong size counts as 0 and is refused: the three bytes start with 0x42, which
    // is 66, yet do not make up a whole word.
    const struct
    {
        const char* name;
        std::string record;
        uint32 version;
        bool opensChecked;
    } cases[] = {
        {"no record", "", 66, true},         {"current", Words({66}), 66, true},
        {"oldest", Words({62}), 62, true},   {"too old", Words({61}), 61, false},
        {"too new", Words({67}), 67, false}, {"short record", std::string("\x42\x00\x00", 3), 0, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        MakeSave("v.vqm", c.record);
        cIHBPersistDBSegment* unchecked = VQMOpenSaveGame(JXPath("v.vqm"), false, false);
        ASSERT_NE(unchecked, nullptr);
        EXPECT_EQ(VQMReadAppLoadSaveVersion(unchecked), c.version);
        EXPECT_TRUE(VQMCloseSaveGame(unchecked));
        cIHBPersistDBSegment* checked = VQMOpenSaveGame(JXPath("v.vqm"), false, true);
        EXPECT_EQ(checked != nullptr, c.opensChecked);
        if (checked)
            VQMCloseSaveGame(checked);
        // The next case starts without a file, so no version record is carried over.
        std::filesystem::remove(Path("v.vqm"));
    }
    EXPECT_EQ(VQMOpenSaveGame(JXPath("absent.vqm"), false, false), nullptr);

    // A new file has no version record and passes the check as version 66, so it can be opened
    // checked before its version is written.
    cIHBPersistDBSegment* segment = VQMOpenSaveGame(JXPath("w.vqm"), true, true);
    ASSERT_NE(segment, nullptr);
    EXPECT_TRUE(VQMWriteAppLoadSaveVersion(segment));
    ASSERT_TRUE(VQMCloseSaveGame(segment));
    EXPECT_EQ(Records("w.vqm").at(kVQMSaveVersionKey), Words({66}));
}

TEST_F(SaveGame, ABinaryRecordLargerThanTheLimitLeavesTheBufferAlone)
{
    const Key key{1, 2, 3};
    Segment segment = Open("b.vqm", false, true);
    ASSERT_TRUE(Put(*segment, key, Bytes(101, false)));
    // The single 7 shows whether a refused read touched the buffer. The limit is inclusive: 101
    // bytes fail with a limit of 100 and are read with 101.
    std::vector<uint8> buffer{7};
    EXPECT_FALSE(VQMReadBinaryRecord(segment, key, buffer, 100));
    EXPECT_FALSE(VQMReadBinaryRecord(segment, {1, 2, 4}, buffer, 100));
    EXPECT_EQ(buffer, std::vector<uint8>{7});
    EXPECT_TRUE(VQMReadBinaryRecord(segment, key, buffer, 101));
    EXPECT_EQ(std::string(buffer.begin(), buffer.end()), Bytes(101, false));
    segment->Close();
}

TEST_F(SaveGame, ARecordCopiedToAFileReplacesItOnlyWhenComplete)
{
    const Key key{1, 2, 3};
    Segment segment = Open("b.vqm", false, true);
    ASSERT_TRUE(Put(*segment, key, "record"));
    // The old content is longer than the record, so writing over it in place would leave a tail
    // behind the six new bytes. The answer is the number of bytes written, or -1 on failure.
    WriteBytes("old.bin", "the old content, longer than the record");
    EXPECT_EQ(VQMReadBinaryRecord(segment, key, JXPath("old.bin")), 6);
    EXPECT_EQ(Content(Path("old.bin")), "record");

    // A missing record, or a folder that cannot be written, changes nothing
    // and leaves nothing behind.
    WriteBytes("kept.bin", "kept");
    EXPECT_EQ(VQMReadBinaryRecord(segment, {9, 9, 9}, JXPath("kept.bin")), -1);
    EXPECT_EQ(Content(Path("kept.bin")), "kept");
    EXPECT_EQ(VQMReadBinaryRecord(segment, {9, 9, 9}, JXPath("new.bin")), -1);
    EXPECT_EQ(VQMReadBinaryRecord(segment, key, JXPath("missing/new.bin")), -1);
    EXPECT_FALSE(std::filesystem::exists(Path("new.bin")));
    segment->Close();
    // The three files are the package, old.bin and kept.bin. A fourth would be a temporary file or
    // a target created for a record that could not be read.
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(Path("")))
        files += entry.is_regular_file();
    EXPECT_EQ(files, 3u) << "no temporary file is left";

    // The key alone: from the segment of the resource manager that holds it.
    EXPECT_EQ(VQMReadBinaryRecord(key, JXPath("rm.bin")), -1) << "no resource manager";
    cJXAutoRefCount<cHBPersistResourceManager> manager(new cHBPersistResourceManager);
    WL::spRM = manager;
    // The segment was closed above and is opened again for reading before it is registered,
    // because the manager has to find the record in it.
    ASSERT_TRUE(segment->Open(true, false));
    manager->RegisterDBSegment(*segment);
    EXPECT_EQ(VQMReadBinaryRecord(key, JXPath("rm.bin")), 6);
    EXPECT_EQ(VQMReadBinaryRecord({9, 9, 9}, JXPath("rm2.bin")), -1);
    // Undone in reverse order: the segment leaves the manager while both exist, and the global
    // pointer is cleared before the manager is released at the end of the test.
    manager->UnregisterDBSegment(*segment);
    WL::spRM = nullptr;
    segment->Close();
}

TEST_F(SaveGame, StringRecordsRoundTrip)
{
    Segment segment = Open("s.vqm", false, true);
    cJXString text;
    EXPECT_FALSE(VQMReadStringRecord(segment, 5, 6, text));
    // The values go from long to empty to short under one key, so a record or string that kept
    // part of its earlier content would fail the comparison. The first also holds two-byte UTF-8
    // characters.
    for (const char* value : {"Springfield \xC3\xA9t\xC3\xA9", "", "short"})
    {
        ASSERT_TRUE(VQMWriteStringRecord(segment, 5, 6, cJXString(value)));
        ASSERT_TRUE(VQMReadStringRecord(segment, 5, 6, text));
        EXPECT_STREQ(text.ToChar(), value);
    }
    segment->Close();
    // Reading again after closing shows that the last value reached the file and not just the open
    // segment.
    ASSERT_TRUE(segment->Open(true, false));
    EXPECT_TRUE(VQMReadStringRecord(segment, 5, 6, text));
    EXPECT_STREQ(text.ToChar(), "short");
    segment->Close();
}

TEST_F(SaveGame, TheRegionalCitySummaryRoundTripsThroughTheClassRegistry)
{
    const uint32 serial = 0xABCD;
    MakeSave("r.vqm", Words({66}), &serial);
    // The record starts with the 16-bit words 1 and 13, low byte first. The patch further down
    // changes the third byte, and so the 13 to 12, to get a summary that is refused.
    EXPECT_EQ(Records("r.vqm").at(kVQMRegionalCityKey).substr(0, 4), std::string("\x01\x00\x0D\x00", 4));
    cIVQMRegionalCity* city = nullptr;
    ASSERT_TRUE(VQMReadRegionalCity(JXPath("r.vqm"), city));
    EXPECT_EQ(city->GetCitySerialNumber(), serial);
    // The object comes from the class registry, so the cast relies on the test classes registered
    // by SaveTest. It must have been initialized exactly once.
    EXPECT_EQ(static_cast<cTestRegionalCity*>(city)->mInits, 1);
    // The reader hands the caller a reference. After the release the pointer is set to null so
    // that the check at the end can show that failed reads did not fill it.
    city->Release();
    city = nullptr;

    // Rewritten in a saved city of an accepted version only.
    cJXAutoRefCount<cTestRegionalCity> other(new cTestRegionalCity);
    other->mSerial = 7;
    EXPECT_TRUE(VQMWriteRegionalCity(JXPath("r.vqm"), other));
    MakeSave("old.vqm", Words({61}));
    EXPECT_FALSE(VQMWriteRegionalCity(JXPath("old.vqm"), other));
    EXPECT_FALSE(VQMReadRegionalCity(JXPath("old.vqm"), city));

    // A summary the city refuses, and none at all.
    ASSERT_TRUE(Patch("r.vqm", kVQMRegionalCityKey, [](std::string& bytes) { bytes[2] = 12; }));
    EXPECT_FALSE(VQMReadRegionalCity(JXPath("r.vqm"), city));
    MakeSave("none.vqm", "");
    EXPECT_FALSE(VQMReadRegionalCity(JXPath("none.vqm"), city));
    EXPECT_EQ(city, nullptr);
}

// A file of a tile's summary alone, its version beside it or not, is a city
// not founded yet; one with any other record, or of an old version, is not.
TEST_F(SaveGame, AFileOfASummaryAloneIsACityNotFoundedYet)
{
    const uint32 serial = 5;
    MakeSave("summary.vqm", Words({66}), &serial);
    MakeSave("bare.vqm", "", &serial);
    MakeSave("city.vqm", Words({66}), &serial);
    // Adds one record of another kind to a save that otherwise equals summary.vqm, and that alone
    // must make it a founded city.
    cIHBPersistDBSegment* segment = VQMOpenSaveGame(JXPath("city.vqm"), true, true);
    ASSERT_NE(segment, nullptr);
    char byte = 1;
    ASSERT_TRUE(segment->WriteRecord({0x49DD6F4C, 0x49DD6F4E, 1}, &byte, 1));
    ASSERT_TRUE(VQMCloseSaveGame(segment));
    MakeSave("old.vqm", Words({61}), &serial);
    MakeSave("version.vqm", Words({66}));

    EXPECT_TRUE(VQMIsCitySummaryFile(JXPath("summary.vqm")));
    EXPECT_TRUE(VQMIsCitySummaryFile(JXPath("bare.vqm")));
    // Each name fails for a different reason: a further record, version 61, no summary, and no
    // file at all.
    for (const char* name : {"city.vqm", "old.vqm", "version.vqm", "absent.vqm"})
        EXPECT_FALSE(VQMIsCitySummaryFile(JXPath(name))) << name;
}

TEST_F(SaveGame, ASaveNameTakenByAnotherCityGetsANumber)
{
    const uint32 other = 0x9999, mine = 0x1234;
    const std::string plain = "City - Town.vqm";
    // With serial 0x1234 the plain name belongs to 0x9999, but number 2 carries 0x1234 and is used
    // again. Serial 0 stands for no city, so it matches neither file and moves on to number 3. A
    // null pointer makes a save without a summary, which cannot be recognized as the city's own.
    const struct
    {
        const char* name;
        uint32 serial;
        std::vector<std::pair<std::string, const uint32*>> existing;
        std::string expected;
    } cases[] = {
        {"free", mine, {}, plain},
        {"mine after another's",
         mine,
         {{plain, &other}, {"City - Town (2).vqm", &mine}},
         "City - Town (2).vqm"},
        {"no serial moves past every file",
         0,
         {{plain, &mine}, {"City - Town (2).vqm", &mine}},
         "City - Town (3).vqm"},
        {"a file without a summary is another's", mine, {{plain, nullptr}}, "City - Town (2).vqm"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case has a folder of its own, so files of one case cannot take names in another.
        std::filesystem::create_directories(Path(c.name));
        for (const auto& [file, serial] : c.existing)
            MakeSave(std::string(c.name) + "/" + file, Words({66}), serial);
        cJXString path;
        VQMCreateSavePathForCity(JXPath(c.name), cJXString("Town"), c.serial, path);
        EXPECT_EQ(std::string(path.ToChar()), Path(c.name) + "/" + c.expected);
    }
}

// Player text never leads out of the folder or past the longest file name,
// whatever number is added.
TEST_F(SaveGame, ASaveNameStaysOneShortEntryOfItsFolder)
{
    // 150 characters of two bytes each make 300 bytes. A cut that counted bytes alone could split
    // a character, which the UTF-8 check at the end would catch.
    std::string accented;
    for (int i = 0; i < 150; ++i)
        accented += "\xC3\xA9";
    for (const std::string& city : {std::string("../../etc/passwd"), std::string(".."), std::string("a/b"),
                                    std::string(300, 'x'), accented})
    {
        SCOPED_TRACE(city);
        cJXString path;
        // The folder is given with a trailing slash, which must not change the parent. It was not
        // created, so no name in it is taken and no number is added.
        VQMCreateSavePathForCity(JXPath("saves/"), cJXString(city.c_str()), 0, path);
        const std::filesystem::path made(path.ToChar());
        EXPECT_EQ(made.parent_path(), std::filesystem::path(Path("saves")));
        const std::string name = made.filename().string();
        EXPECT_EQ(name.substr(0, 7), "City - ");
        EXPECT_EQ(name.substr(name.size() - 4), ".vqm");
        // The longest number suffix takes 13 bytes, so the name without one may have at most 242
        // of the 255 bytes.
        EXPECT_LE(name.size() + std::string(" (4294967295)").size(), 255u);
        EXPECT_TRUE(UTF8IsStringValid(reinterpret_cast<const uint8*>(name.data()), uint32(name.size())));
    }
}

// The start is taken as local time with daylight saving on, which a zone
// without it may count as an hour earlier.
TEST_F(SaveGame, TheSerialNumberCountsSecondsFromTheEndOfJanuary2000)
{
    ScopedEnvironment environment;
    environment.Set("TZ", "UTC");
    // Makes the C library take up the new TZ value, so that local time is UTC and the start can be
    // given as a fixed number.
    tzset();
    const int64 endOfJanuary2000 = 949276800;
    // The clock is read before and after the call, so the serial's seconds lie between the two
    // bounds even if a second passes meanwhile.
    const int64 before = int64(std::time(nullptr)) - endOfJanuary2000;
    const uint32 serial = VQMCreateCitySerialNumber();
    const int64 after = int64(std::time(nullptr)) - endOfJanuary2000;
    // The seconds sit above the lowest four bits of the serial, so only their low 28 bits are
    // kept. Shifting the bound up, cutting it to 32 bits and shifting it back drops the same bits:
    // 0x10000005 becomes 5.
    EXPECT_GE(int64(serial >> 4), uint32(before << 4) >> 4);
    // A start counted an hour earlier makes the number of seconds up to 3600 larger, so only the
    // upper bound is widened.
    EXPECT_LE(int64(serial >> 4), uint32((after + 3600) << 4) >> 4);
}
} // namespace
