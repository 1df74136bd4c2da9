/*
 * Tests a segment that serves the loose files of one folder as records, with keys derived from
 * file names and extensions. The fixture supplies a temporary folder and a segment over it; tests
 * change files directly, drive the segment and compare its answers with the disk. Files written
 * before opening are indexed by Open, while later outside changes show up after a rescan through
 * DoFileChangeCheck. Other tests cover path and registry setup, rewrites that take effect on
 * close, and shutdowns that cut into an opening.
 */
#include "HBFrame/Halberd/cHBRegistry.h"
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "HBFrame/Jaxell/JaxellUnix/cHBFileSystem.h"
#include "HBFrame/Jaxell/JaxellUnix/tests/SDLTimerSubsystem.h"
#include "HBFrame/Jaxell/JaxellUnix/tests/TempFolder.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXLanguageManager.h"
#include "HBFrame/Jaxell/Types/JXHash.h"
#include "HBFrame/Persist/cHBDBSDFRecord.h"
#include "HBFrame/Persist/cHBDBSegmentDirectoryFiles.h"
#include "HBFrame/Persist/cHBPersistResourceKeyList.h"
#include "HBFrame/Persist/cIHBPersistDBRecord.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

using Key = cHBPersistResourceKey;

namespace
{
using Segment = cJXAutoRefCount<cHBDBSegmentDirectoryFiles>;
constexpr uint32 kType = 0x7E570E47;
constexpr uint32 kGroup = 0x1234;
constexpr uint32 kRead = 1;
constexpr uint32 kRewrite = 3;

Key K(uint32 instance, uint32 group = kGroup)
{
    return {kType, group, instance};
}

// A registry that runs a step of the test while a segment reads it.
class cRegistryWithStep : public cHBRegistry
{
public:
    bool EnumCategory(const char* category, EnumCallback callback, void* context) override
    {
        // The step is cleared before it runs, so it happens once even if it causes the registry to
        // be read again.
        if (mWhileReading)
            std::exchange(mWhileReading, {})();
        return cHBRegistry::EnumCategory(category, callback, context);
    }

    std::function<void()> mWhileReading;
};

// A folder with a segment over it: group 0x1234, kType stored as "ext".
class LooseFolder : public TempFolder
{
protected:
    Segment MakeSegment(bool open = true)
    {
        Segment segment(new cHBDBSegmentDirectoryFiles());
        segment->Init();
        segment->SetDefaultGroupId(kGroup);
        // Must come before opening: a file whose extension has no type gets no key and stays out
        // of the index.
        segment->AddExtensionAssociation(kType, cJXString("ext"));
        segment->SetPath(JXPath(""));
        if (open)
        {
            EXPECT_TRUE(segment->Open(true, true));
        }
        return segment;
    }

    static std::string FileName(cHBDBSegmentDirectoryFiles& segment, const Key& key)
    {
        cJXString name("<none>");
        segment.GetFileNameFromKey(key, name);
        return name.ToChar();
    }

    // The key of a file name, or the zero key when it has none.
    static Key KeyOf(cHBDBSegmentDirectoryFiles& segment, const char* name, const char* extension)
    {
        Key key;
        if (!segment.GetKeyFromFileName(cJXString(name), cJXString(extension), key))
            return {};
        return key;
    }

    // Gives null when the open is refused. Otherwise the caller has to hand the record back
    // through CloseRecord or AbortRecord, since an open record blocks later opens and keeps its
    // index entry.
    static cIHBPersistDBRecord* Open(cHBDBSegmentDirectoryFiles& segment, const Key& key, uint32 mode)
    {
        cIHBPersistDBRecord* record = nullptr;
        return segment.OpenRecord(key, &record, mode) ? record : nullptr;
    }

    // Reads in two passes: without a buffer to learn the length, then with one of that length. If
    // the file changes length in between, the result counts as unreadable too.
    static std::string ReadAll(cHBDBSegmentDirectoryFiles& segment, const Key& key)
    {
        uint32 size = 0;
        const uint32 length = segment.ReadRecord(key, nullptr, size);
        if (length == 0xFFFFFFFF)
            return "<unreadable>";
        std::string bytes(length, '\0');
        // The size argument goes in as the room in the buffer, so it is set again after the first
        // pass.
        size = length;
        return segment.ReadRecord(key, bytes.data(), size) == length ? bytes : "<unreadable>";
    }

    std::vector<std::string> Listing() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(Folder()))
            names.push_back(entry.path().filename().string());
        // A directory iterator promises no order, so the names are sorted to make listings
        // comparable.
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    // A segment that watches its folder rescans on SDL's timers.
    SDLTimerSubsystem mTimers;
};

TEST_F(LooseFolder, FileNamesGiveKeysByDigitPositionsAndTextAsKey)
{
    Segment segment = MakeSegment(false);
    // Eight hex digits give the instance and eight more the group. With fewer than eight further
    // digits the group falls back to the default: "000000ab0000567" has seven, so it yields group
    // 0x1234. With digits allowed at the end, "house000000ab00005678" is read from its last
    // sixteen characters. "000000a" is one digit short and has no key, unless text is allowed;
    // then the instance is the CRC24 of the name with 0xFF in the top byte.
    const struct
    {
        const char* name;
        const char* extension;
        bool atStart, atEnd, textAsKey;
        Key key;
    } cases[] = {
        {"000000AB", "ext", true, false, false, K(0xAB)},
        {"000000ab00005678", "ext", true, false, false, K(0xAB, 0x5678)},
        {"000000abzz", "ext", true, false, false, K(0xAB)},
        {"000000ab0000567", "ext", true, false, false, K(0xAB)},
        {"000000ab", "EXT", true, false, false, K(0xAB)},
        {"000000ab", ".Ext", true, false, false, K(0xAB)},
        {"000000ab", "txt", true, false, false, {}},
        {"000000a", "ext", true, true, false, {}},
        {"000000a", "ext", true, true, true, K(0xFF000000 | nJXHash::CRC24("000000a"))},
        {"house_000000ab", "ext", false, true, false, K(0xAB)},
        {"house000000ab00005678", "ext", false, true, false, K(0xAB, 0x5678)},
        {"house_000000ab", "ext", true, false, false, {}},
        {"house_1", "ext", false, true, false, {}},
    };
    for (const auto& c : cases)
    {
        // One segment serves all cases, so both settings are written each time to keep one case
        // from leaking into the next.
        segment->SetAllowedIDPositions(c.atStart, c.atEnd);
        segment->SetAllowTextAsKey(c.textAsKey);
        const Key key = KeyOf(*segment, c.name, c.extension);
        EXPECT_EQ(key, c.key) << c.name << "." << c.extension << " gave " << std::hex << key.type << " "
                              << key.group << " " << key.instance;
    }
}

TEST_F(LooseFolder, CreatedFilesAreNamedFromTheirKeys)
{
    Segment segment = MakeSegment();
    for (const Key& key : {K(0xAB), K(0xAB, 0x5678)})
    {
        cIHBPersistDBRecord* record = nullptr;
        ASSERT_TRUE(segment->CreateNewRecord(key, &record));
        ASSERT_TRUE(segment->CloseRecord(&record));
    }
    // The default group is left out of the name; any other group follows the instance as eight
    // more digits.
    EXPECT_EQ(FileName(*segment, K(0xAB)), "000000ab.ext");
    EXPECT_EQ(FileName(*segment, K(0xAB, 0x5678)), "000000ab00005678.ext");
    EXPECT_EQ(Listing(), (std::vector<std::string>{"000000ab.ext", "000000ab00005678.ext"}));

    cIHBPersistDBRecord* record = nullptr;
    EXPECT_FALSE(segment->CreateNewRecord({kType + 1, kGroup, 1}, &record)) << "a type without extension";
    EXPECT_FALSE(segment->CreateNewRecord(K(0xAB), &record)) << "the file exists";
}

TEST_F(LooseFolder, OneKeyIndexesTheFirstFileInByteOrderKeepingItsCase)
{
    WriteBytes("000000ab00001234.ext", "long");
    WriteBytes("000000ab.ext", "short");
    WriteBytes("000000CD.EXT", "upper");
    WriteBytes("notes.txt", "not a record");
    Segment segment = MakeSegment();
    // Four files give two records: both "ab" names mean instance 0xAB in group 0x1234, and "txt"
    // has no type here.
    EXPECT_EQ(segment->GetRecordCount(nullptr), 2u);
    // The names first differ at the ninth character, where '.' (0x2E) sorts before '0' (0x30), so
    // the short name wins.
    EXPECT_EQ(FileName(*segment, K(0xAB)), "000000ab.ext");
    EXPECT_EQ(FileName(*segment, K(0xCD)), "000000CD.EXT");
    EXPECT_EQ(ReadAll(*segment, K(0xCD)), "upper") << "opened by its real name";

    cHBPersistResourceKeyList keys;
    EXPECT_EQ(segment->GetResourceKeyList(&keys, nullptr), 2u);
    EXPECT_EQ(keys.GetKey(0), K(0xAB));
}

TEST_F(LooseFolder, SetPathNormalisesAndIsRefusedWhileOpen)
{
    Segment segment(new cHBDBSegmentDirectoryFiles());
    segment->Init();
    ASSERT_TRUE(segment->SetPath(cJXString("C:\\data\\loose")));
    // Backslashes become slashes and a closing slash is added, so file names can be appended
    // directly.
    EXPECT_STREQ(segment->Path().ToChar(), "C:/data/loose/");
    ASSERT_TRUE(segment->SetPath(JXPath("")));
    ASSERT_TRUE(segment->Open(true, false));
    EXPECT_FALSE(segment->SetPath(cJXString("/elsewhere")));
    EXPECT_EQ(segment->Path().ToChar(), Folder());
}

TEST_F(LooseFolder, RegistryEntriesOfTheGroupAddExtensionsAndTextKeys)
{
    TestFramework framework;
    auto* registry = new cHBRegistry();
    ASSERT_TRUE(framework.Start(registry));
    registry->Register(cJXString("CN_DBSDF://1234/6534284a:xyz, 2026960b:TXT:filenameasinstanceid"));
    registry->Register(cJXString("CN_DBSDF://5678/11111111:other"));
    WriteBytes("readme.txt", "text");
    WriteBytes("000000ab.xyz", "exemplar");

    Segment segment(new cHBDBSegmentDirectoryFiles());
    const cJXString folder = JXPath("");
    ASSERT_TRUE(segment->Init(kGroup, &folder, false));
    // The entry for group 5678 is passed over by a segment of group 1234, leaving the two
    // extensions of the first entry.
    EXPECT_EQ(segment->ExtensionMap().Size(), 2u);
    EXPECT_EQ(FileName(*segment, {0x6534284A, kGroup, 0xAB}), "000000ab.xyz");
    Key text;
    ASSERT_TRUE(segment->GetKeyFromFileName(cJXString("readme"), cJXString("txt"), text));
    // A hashed instance cannot be turned back into text, so the segment must have kept the name
    // "readme".
    EXPECT_EQ(FileName(*segment, text), "readme.txt");
    EXPECT_EQ(text.type, 0x2026960Bu);
}

TEST_F(LooseFolder, PathsFillInTheDataFolderAndTheLanguage)
{
    TestFramework framework;
    auto* fileSystem = new cHBFileSystem();
    auto* languages = new cJXLanguageManager();
    // Both subsystems must be running before the segment's Init, which asks them for the values of
    // the placeholders.
    ASSERT_TRUE(framework.Start(fileSystem) && framework.Start(languages));
    ASSERT_TRUE(fileSystem->SetDataDirectory(JXPath("")));
    cJXString language;
    ASSERT_TRUE(languages->GetLanguageDirectoryName(language, languages->GetCurrentLanguage()));
    const std::string loose = "Loose/" + std::string(language.ToChar());
    std::filesystem::create_directories(Path(loose));

    Segment segment(new cHBDBSegmentDirectoryFiles());
    // What stands before %DataDirectory% is dropped, because the data folder is a full path. That
    // folder brings its own closing slash, as none is written before "Loose".
    const cJXString placeholders("ignored/%DataDirectory%Loose/%Language%");
    ASSERT_TRUE(segment->Init(kGroup, &placeholders, false));
    EXPECT_EQ(segment->Path().ToChar(), Path(loose) + "/");
}

TEST_F(LooseFolder, FileChangeDetectionKeepsAtLeastFifteenSeconds)
{
    Segment segment = MakeSegment();
    EXPECT_EQ(segment->GetFileChangeCheckInterval(), 120u);
    ASSERT_TRUE(segment->SetFileChangeDetection(true, 5));
    EXPECT_TRUE(segment->GetFileChangeDetection());
    // Shorter intervals are raised to 15, so 5 becomes 15. The 40 below is stored as given, even
    // with detection switched off.
    EXPECT_EQ(segment->GetFileChangeCheckInterval(), 15u);
    ASSERT_TRUE(segment->SetFileChangeDetection(false, 40));
    EXPECT_EQ(segment->GetFileChangeCheckInterval(), 40u);
}

TEST_F(LooseFolder, RewritesReplaceTheFileOnlyWhenClosed)
{
    WriteBytes("000000ab.ext", "old content");
    Segment segment = MakeSegment();

    cIHBPersistDBRecord* record = Open(*segment, K(0xAB), kRewrite);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(ReadAll(*segment, K(0xAB)), "<unreadable>") << "its only record rewrites it";
    ASSERT_TRUE(record->SetFieldVoid("new", 3));
    // The size already follows the rewrite: 3 bytes, although the file on disk still holds the 11
    // of "old content".
    EXPECT_EQ(segment->GetRecordSize(K(0xAB)), 3u);
    EXPECT_EQ(ReadBytes("000000ab.ext"), "old content");
    EXPECT_EQ(Open(*segment, K(0xAB), kRead), nullptr) << "no reader beside a rewrite";
    ASSERT_TRUE(segment->AbortRecord(&record));
    EXPECT_EQ(ReadBytes("000000ab.ext"), "old content");
    // An abort also has to remove whatever the rewrite kept its bytes in, so the folder lists the
    // one file again.
    EXPECT_EQ(Listing(), std::vector<std::string>{"000000ab.ext"});

    record = Open(*segment, K(0xAB), kRewrite);
    ASSERT_NE(record, nullptr);
    ASSERT_TRUE(record->SetFieldVoid("new", 3));
    ASSERT_TRUE(segment->CloseRecord(&record));
    EXPECT_EQ(ReadBytes("000000ab.ext"), "new");
    EXPECT_EQ(ReadAll(*segment, K(0xAB)), "new");
    EXPECT_EQ(Listing(), std::vector<std::string>{"000000ab.ext"});
}

TEST_F(LooseFolder, ReadersShareAFileAndSeekWithinIt)
{
    WriteBytes("000000ab.ext", "0123456789");
    Segment segment = MakeSegment();
    cIHBPersistDBRecord* first = Open(*segment, K(0xAB), kRead);
    cIHBPersistDBRecord* second = Open(*segment, K(0xAB), kRead);
    ASSERT_TRUE(first && second);
    // Open readers shut out a rewrite, just as a rewrite shuts out readers. ReadRecord still works
    // beside them.
    EXPECT_EQ(Open(*segment, K(0xAB), kRewrite), nullptr);
    EXPECT_EQ(ReadAll(*segment, K(0xAB)), "0123456789");

    cJXAutoRefCount<cIHBPersistDBSDFRecord> loose;
    ASSERT_TRUE(first->QueryInterface(cIHBPersistDBSDFRecord::kIID, loose.AsPPVoidParam()));
    // The file has ten bytes: position 10, its end, is a valid target and 11 is not.
    EXPECT_FALSE(loose->Seek(11, cIHBPersistDBSDFRecord::kSeekStart));
    EXPECT_TRUE(loose->Seek(10, cIHBPersistDBSDFRecord::kSeekStart));
    // Both interfaces share one position, so the seek through first moves loose as well. From 7, a
    // read of 5 finds only 3 bytes, which is why tail needs no more room.
    EXPECT_TRUE(first->SeekAbsolute(7));
    char tail[3];
    EXPECT_EQ(loose->Read(tail, 5), 3u);
    EXPECT_EQ(std::string(tail, 3), "789");
    EXPECT_FALSE(first->SetFieldVoid("x", 1)) << "a reader does not write";
    ASSERT_TRUE(segment->CloseRecord(&first));
    ASSERT_TRUE(segment->CloseRecord(&second));

    cIHBPersistDBRecord* writer = Open(*segment, K(0xAB), kRewrite);
    ASSERT_NE(writer, nullptr);
    EXPECT_FALSE(writer->SeekAbsolute(0)) << "a rewrite does not seek";
    ASSERT_TRUE(segment->AbortRecord(&writer));
}

TEST_F(LooseFolder, FailedDeletesAndRewritesAreReportedAndKeepTheEntry)
{
    WriteBytes("000000ab.ext", "a");
    WriteBytes("000000cd.ext", "c");
    Segment segment = MakeSegment();
    // Opened before the file is swapped for a folder, so the failure surfaces at closing and not
    // at opening.
    cIHBPersistDBRecord* record = Open(*segment, K(0xCD), kRewrite);
    ASSERT_NE(record, nullptr);
    record->SetFieldVoid("new", 3);
    // A folder standing where the file was can be neither deleted nor replaced.
    for (const char* name : {"000000ab.ext", "000000cd.ext"})
    {
        std::filesystem::remove(Path(name));
        // The inner folder keeps the outer one from being empty, as a plain remove would succeed
        // on an empty folder.
        std::filesystem::create_directories(Path(name) + "/inside");
    }
    EXPECT_FALSE(segment->DeleteRecord(K(0xAB)));
    EXPECT_TRUE(segment->TestForRecord(K(0xAB)));
    // This form takes the record itself and leaves the caller's reference in place, hence the
    // Release after it. The form taking &record needs none.
    EXPECT_FALSE(segment->CloseRecord(record));
    record->Release();
    EXPECT_TRUE(segment->TestForRecord(K(0xCD)));
    EXPECT_EQ(Listing(), (std::vector<std::string>{"000000ab.ext", "000000cd.ext"})) << "nothing left beside";

    std::filesystem::remove_all(Path("000000ab.ext"));
    EXPECT_TRUE(segment->DeleteRecord(K(0xAB))) << "a file already gone";
    EXPECT_FALSE(segment->TestForRecord(K(0xAB)));
}

TEST_F(LooseFolder, RescansFollowTheFolderEvenWhenEmptyOrEmptied)
{
    Segment segment = MakeSegment();
    // The result tells whether the rescan changed the index, so an empty folder that stays empty
    // gives false.
    EXPECT_FALSE(segment->DoFileChangeCheck());
    WriteBytes("000000ab.ext", "a");
    WriteBytes("000000cd.ext", "c");
    EXPECT_TRUE(segment->DoFileChangeCheck());
    EXPECT_EQ(segment->GetRecordCount(nullptr), 2u);

    cIHBPersistDBRecord* reading = Open(*segment, K(0xCD), kRead);
    // Only the case changes, so the key stays 0xAB, but the index must take over the new name
    // because files are opened by their real names.
    std::filesystem::rename(Path("000000ab.ext"), Path("000000AB.ext"));
    std::filesystem::remove(Path("000000cd.ext"));
    EXPECT_TRUE(segment->DoFileChangeCheck());
    EXPECT_EQ(FileName(*segment, K(0xAB)), "000000AB.ext");
    EXPECT_TRUE(segment->TestForRecord(K(0xCD))) << "its record is still open";
    ASSERT_TRUE(segment->CloseRecord(&reading));

    std::filesystem::remove(Path("000000AB.ext"));
    EXPECT_TRUE(segment->DoFileChangeCheck());
    // With the reader closed, this rescan also drops 0xCD, whose file went before the previous
    // one.
    EXPECT_EQ(segment->GetRecordCount(nullptr), 0u);
    EXPECT_FALSE(segment->DoFileChangeCheck());
}

TEST_F(LooseFolder, NewKeysSkipIndexedInstances)
{
    WriteBytes("00000001.ext", "");
    WriteBytes("00000003.ext", "");
    Segment segment = MakeSegment();
    Key key;
    std::vector<uint32> instances;
    for (int i = 0; i < 3; ++i)
        if (segment->GenerateNewKey(kType, key))
            instances.push_back(key.instance);
    // With 1 and 3 indexed, the calls give 2, 4 and 5. A key once handed out is not given again,
    // even though no record was created for it.
    EXPECT_EQ(instances, (std::vector<uint32>{2, 4, 5}));
}

TEST_F(LooseFolder, RescansOnAnotherThreadNeverShowAHalfBuiltIndex)
{
    Segment segment = MakeSegment();
    std::thread rescanner(
        [&]
        {
            for (int round = 0; round < 40; ++round)
            {
                // The names are built in decimal but read as hex, so 10000000 becomes instance
                // 0x10000000. Three names take turns, hence the limit of 3 below.
                WriteBytes(std::to_string(10000000 + round % 3) + ".ext", "x");
                if (round % 4 == 3)
                    std::filesystem::remove(Path(std::to_string(10000000 + round % 3) + ".ext"));
                segment->DoFileChangeCheck();
            }
        });
    for (int round = 0; round < 200; ++round)
    {
        cHBPersistResourceKeyList keys;
        const uint32 listed = segment->GetResourceKeyList(&keys, nullptr);
        EXPECT_LE(listed, 3u);
        // Count and list come from one call and must agree; an index seen in the middle of a
        // rebuild could make them differ.
        EXPECT_EQ(keys.Size(), listed);
        segment->GetRecordCount(nullptr);
        // The rescanner may have removed the file or not yet written it, so a failed open is fine
        // here.
        if (cIHBPersistDBRecord* record = Open(*segment, K(0x10000000), kRead))
            segment->CloseRecord(&record);
    }
    rescanner.join();
}

TEST_F(LooseFolder, AShutdownWhileOpeningLeavesTheSegmentClosed)
{
    TestFramework framework;
    auto* registry = new cRegistryWithStep();
    ASSERT_TRUE(framework.Start(registry));
    Segment segment = MakeSegment(false);
    // Opening reads the registry, so this shuts the segment down from inside its own Open, on the
    // same thread. Open must then notice and fail instead of finishing.
    registry->mWhileReading = [&] { segment->Shutdown(); };
    EXPECT_FALSE(segment->Open(true, true));
    EXPECT_FALSE(segment->IsOpen());

    // Opened from another thread, shut down meanwhile: closed either way.
    for (int round = 0; round < 50; ++round)
    {
        Segment raced = MakeSegment(false);
        raced->SetFileChangeDetection(true, 15);
        std::thread opener([&] { raced->Open(true, round % 2 == 0); });
        raced->Shutdown();
        // Joined within the round, because the thread uses raced and round by reference. Whichever
        // call comes first, the segment must end closed: a late Shutdown closes it and a late Open
        // is refused.
        opener.join();
        EXPECT_FALSE(raced->IsOpen()) << round;
    }
}

TEST_F(LooseFolder, AnOpenRecordRefusesAnotherInitAndKeepsItsMode)
{
    WriteBytes("00000001.ext", "kept");
    cJXAutoRefCount<cHBDBSDFRecord> record(new cHBDBSDFRecord(nullptr));
    ASSERT_TRUE(record->Init(K(1), JXPath("00000001.ext"), cHBDBSDFRecord::kModeRead));
    // The refused call must leave the running read alone: mode, access flags and file content are
    // all checked afterwards.
    EXPECT_FALSE(record->Init(K(1), JXPath("00000001.ext"), cHBDBSDFRecord::kModeWrite));
    EXPECT_EQ(record->GetMode(), cHBDBSDFRecord::kModeRead);
    EXPECT_EQ(record->GetAccessFlags(), cHBPersistDBRecord::kAccessRead);
    char bytes[4] = {};
    EXPECT_EQ(record->Read(bytes, 4), 4u);
    EXPECT_EQ(std::string(bytes, 4), "kept");
    // The record was made without a segment, so it is closed directly and not through CloseRecord.
    EXPECT_TRUE(record->CloseInternal());
    EXPECT_EQ(ReadBytes("00000001.ext"), "kept");
}
} // namespace
