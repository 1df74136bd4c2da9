/*
 * Drives the application through the life of a city file: new, save, load, rename, close, quit and
 * obliterate, with failures forced at chosen moments. A fake message server records what is sent
 * and posted, and its mOnSend hook lets a test step into the middle of a save. Other fakes answer
 * dialogs, hold text resources and list the region's tiles. Files are checked on disk, either
 * record by record or as raw bytes, and ChangeFile edits them while no city is open.
 * CityRecordTest leaves files out and feeds hand-written bytes to cVQMCity::Read.
 */
#include "HBFrame/Graphic/HBDraw/cHBBuffer.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/Files/cJXMemIStream.h"
#include "HBFrame/Jaxell/Files/cJXMemOStream.h"
#include "HBFrame/Persist/cHBPersistBufferResource.h"
#include "HBFrame/Persist/cIHBPersistDBRecord.h"
#include "HBFrame/Pictavo/cHBPictavoFactory.h"
#include "HBFrame/Pictavo/tests/ScopedImageCodecs.h"
#include "VQM000App/City/cVQMObliterateCity.h"
#include "VQM000App/Terrain/cTRNTerrain.h"
#include "VQM000App/tests/City/CityFileFixture.h"
#include "VQMLib/Saving/VQMRegionViewThumbnails.h"
#include "VQMLib/Saving/cVQMAutoLoadStream.h"
#include "VQMSim/Flora/cVQMFloraSimulator.h"
#include "VQMSim/tests/Simulator/RecordPackage.h"

#include <algorithm>
#include <optional>

namespace
{
// The tests expect kCityCreated and kCityShuttingDown to be sent, so that listeners run at once,
// and the other stages of opening to be posted for later delivery.
constexpr uint32 kCityCreated = 0x26D31EC0;
constexpr uint32 kCityInitDone = 0x2B96B3EA;
constexpr uint32 kCityInitialized = 0x26D31EC1;
constexpr uint32 kCityInitAfter = 0xAB96B05F;
constexpr uint32 kCityStarted = 0xEA8AE29A;
constexpr uint32 kCityShuttingDown = 0x26D31EC2;
// A load sends the opened and read types; a save sends the four below them, with each "After" type
// following its partner.
constexpr uint32 kFileOpened = 0x26C63340;
constexpr uint32 kFileRead = 0x26C63341;
constexpr uint32 kFileReadAfter = 0x26C63342;
constexpr uint32 kSaveStarting = 0x26C63343;
constexpr uint32 kSaveStartingAfter = 0x26C63346;
constexpr uint32 kAppRecordWritten = 0x26C63344;
constexpr uint32 kAppRecordWrittenAfter = 0x26C63345;

// A key is type, group and instance, in that order.
constexpr cHBPersistResourceKey kBuildKey{0x0B7D45E0, 0x0B7D45E1, 0x0B7D45E2};
constexpr cHBPersistResourceKey kAppKey{0x49DD6F4C, 0x49DD6F4E, 1};
constexpr cHBPersistResourceKey kCityClassKey{cVQMCity::kCLSID, 0x299B2D1B, 0};
constexpr cHBPersistResourceKey kDefaultNameKey{0x2026960B, 0x6A231EAA, 0xAA738C4E};

// A new city and a loaded one post the same four messages in this order.
const std::vector<uint32> kOpeningPosts = {kCityInitDone, kCityInitialized, kCityInitAfter, kCityStarted};

void WriteVersion(cIHBPersistDBSegment& file, uint32 version)
{
    // The version is stored as four bytes, lowest first, whatever the machine's own byte order: 66
    // becomes 66, 0, 0, 0.
    const uint8 bytes[4] = {uint8(version), uint8(version >> 8), uint8(version >> 16), uint8(version >> 24)};
    file.WriteRecord(kVQMSaveVersionKey, const_cast<uint8*>(bytes), 4);
}

std::string CityName(cIVQMCity* city)
{
    // The text is copied into a std::string because the local cJXString is gone once the function
    // returns.
    cJXString name;
    city->GetCityName(name);
    return name.ToChar();
}

TEST_F(CityFileTest, NewCityAnnouncesItsStagesInOrder)
{
    cFakeGameWindow window;
    mFileApp->SetGameWindow(&window);
    ASSERT_TRUE(mApp->NewCity());
    ASSERT_NE(City(), nullptr);
    EXPECT_EQ(SentTypes(), std::vector<uint32>{kCityCreated});
    // The second data field tells the two ways of opening apart: 1 for a new city, 0 for one read
    // from a file.
    EXPECT_EQ(Sent(kCityCreated)->GetData2(), 1u);
    EXPECT_EQ(Sent(kCityCreated)->GetVoid1(), City());
    EXPECT_EQ(PostedTypes(), kOpeningPosts);
    // Index 1 is kCityInitialized, the second entry of kOpeningPosts, and it carries the same mark
    // for a new city.
    EXPECT_EQ(mServer.mPosted[1]->GetData2(), 1u);
    EXPECT_EQ(window.mScreens, (std::vector<std::string>{"destroy", "city"}));
    EXPECT_GT(mResources.mCollections, 0);
    // One city at a time.
    EXPECT_FALSE(mApp->NewCity());

    ClearMessages();
    ASSERT_TRUE(mApp->CloseCity());
    EXPECT_EQ(City(), nullptr);
    EXPECT_EQ(SentTypes(), std::vector<uint32>{kCityShuttingDown});
    EXPECT_EQ(PostedTypes(), std::vector<uint32>{kCityShutDown});
    EXPECT_FALSE(mApp->CloseCity());
    // The window is a local object, so the application has to let go of it before the test
    // returns.
    mFileApp->SetGameWindow(nullptr);
}

TEST_F(CityFileTest, ANewCityWithoutARegionTileHasASmallTilesGround)
{
    ASSERT_TRUE(mApp->NewCity());
    EXPECT_EQ(City()->CellCountX(), 64);
    EXPECT_EQ(City()->CellCountZ(), 64);
    ASSERT_TRUE(mApp->CloseCity());
    // A tile 2048 wide divided into cells of 16 gives 128 cells a side, twice the count a city
    // gets without a tile.
    ASSERT_TRUE(NewCityOnTile(2048.0f));
    EXPECT_EQ(City()->CellCountX(), 128) << "a tile's own size holds";
}

TEST_F(CityFileTest, SaveWritesTheFileInPlaceAndLoadBringsEveryRecordBack)
{
    ASSERT_TRUE(NewCityOnTile());
    City()->SetCityName(cJXString("Riverton"));
    City()->SetMayorName(cJXString("Ada"));
    City()->SetEstablished(true);
    City()->SetDifficultyLevel(cIVQMCity::DifficultyLevel(1));
    const uint32 serial = City()->GetCitySerialNumber();
    mCheats->mData = "cheats";
    ClearMessages();
    const std::string path = CityPath("Riverton");
    std::string tempPath, finalPath;
    // The save-starting message carries the temporary path in its second pointer and the final
    // path in its third. Both are copied during the send, as the strings belong to the sender.
    mServer.mOnSend = [&](cIHBMessage2Standard* message)
    {
        if (message->GetType() != kSaveStarting)
            return;
        tempPath = static_cast<cJXString*>(message->GetVoid2())->ToChar();
        finalPath = static_cast<cJXString*>(message->GetVoid3())->ToChar();
    };
    ASSERT_TRUE(mApp->SaveCity(cJXString(path.c_str()), false));
    // The hook refers to local variables of this test, so it is taken away as soon as the save is
    // over.
    mServer.mOnSend = nullptr;
    EXPECT_EQ(SentTypes(), (std::vector<uint32>{kSaveStarting, kSaveStartingAfter, kAppRecordWritten,
                                                kAppRecordWrittenAfter}));
    EXPECT_EQ(finalPath, path);
    // Comparing the start of the temporary path with the region folder shows that both files lie
    // in the same folder, so putting the new one in place is a rename there.
    EXPECT_EQ(tempPath.substr(0, mRegionFolder.size()), mRegionFolder) << "written beside the final file";
    // The earlier message, kAppRecordWritten, still carries the open file segment in this field;
    // by now it is null, so a listener can no longer write records.
    EXPECT_EQ(Sent(kAppRecordWrittenAfter)->GetVoid1(), nullptr);
    EXPECT_EQ(FilesInFolder(), std::set<std::string>{"City - Riverton.vqm"});
    EXPECT_EQ(SavePath(), path);

    // The records are kept for the end of the test, where a save of the loaded city has to
    // reproduce them all.
    const tRecords saved = ReadRecords(path);
    ASSERT_TRUE(saved.contains(kVQMSaveVersionKey));
    EXPECT_EQ(saved.at(kVQMSaveVersionKey), (std::vector<uint8>{66, 0, 0, 0}));
    EXPECT_EQ(saved.at(kBuildKey), (std::vector<uint8>{3, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                                       0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_TRUE(saved.contains(kAppKey));
    EXPECT_TRUE(saved.contains(kCityClassKey));
    EXPECT_TRUE(saved.contains(cVQMCity::kCheatCodeRecordKey));

    // Emptying the fake's cheat data means that the text found after the load can only have come
    // from the file.
    mCheats->mData.clear();
    ASSERT_TRUE(mApp->CloseCity());
    ClearMessages();
    ASSERT_TRUE(mApp->LoadCity(cJXString(path.c_str()), &mTile));
    ASSERT_NE(City(), nullptr);
    // The file messages come before kCityCreated: listeners hear that the file has been read
    // before they hear of the city.
    EXPECT_EQ(SentTypes(), (std::vector<uint32>{kFileOpened, kFileRead, kFileReadAfter, kCityCreated}));
    EXPECT_EQ(Sent(kCityCreated)->GetData2(), 0u);
    EXPECT_EQ(mServer.mReadVersion, 66u);
    EXPECT_EQ(PostedTypes(), kOpeningPosts);
    EXPECT_EQ(CityName(City()), "Riverton");
    EXPECT_TRUE(City()->GetEstablished());
    EXPECT_EQ(City()->GetDifficultyLevel(), cIVQMCity::DifficultyLevel(1));
    EXPECT_EQ(City()->GetCitySerialNumber(), serial) << "the tile's serial number";
    EXPECT_EQ(SavePath(), path);
    EXPECT_EQ(mCheats->mData, "cheats");

    // Saved again, the loaded city writes the same records.
    ASSERT_TRUE(mApp->SaveCity(cJXString(path.c_str()), false));
    EXPECT_EQ(ReadRecords(path), saved);
}

TEST_F(CityFileTest, RetainedRecordsComeBackByteForByteUnlessTooLarge)
{
    SaveNewCity("Kept");
    const uint32 serial = City()->GetCitySerialNumber();
    const std::string path = CityPath("Kept");
    const cHBPersistResourceKey small{0x12345678, cVQMCity::kRetainedRecordGroup, 1};
    const cHBPersistResourceKey large{0x12345678, cVQMCity::kRetainedRecordGroup, 2};
    const cHBPersistResourceKey other{0x12345678, 0x0BADF00D, 3};
    std::vector<uint8> smallBytes{1, 2, 3, 0, 255};
    // One byte beyond the limit is the smallest record that has to be dropped.
    std::vector<uint8> largeBytes(cVQMCity::kLargestRetainedRecord + 1, 7);
    ASSERT_TRUE(mApp->CloseCity());
    // The records go in while the city is closed, so the load has to find them and the next save
    // has to carry them over.
    ChangeFile(path,
               [&](cIHBPersistDBSegment& file)
               {
                   file.WriteRecord(small, smallBytes.data(), uint32(smallBytes.size()));
                   file.WriteRecord(large, largeBytes.data(), uint32(largeBytes.size()));
                   file.WriteRecord(other, smallBytes.data(), uint32(smallBytes.size()));
               });
    // Without a tile holder there is no region tile to take a serial number from, so the number in
    // the file has to stand.
    ASSERT_TRUE(mApp->LoadCity(cJXString(path.c_str()), nullptr));
    EXPECT_EQ(City()->GetCitySerialNumber(), serial)
        << "without a region tile the file's serial number stays";
    ASSERT_TRUE(mApp->SaveCity(cJXString(path.c_str()), false));
    const tRecords records = ReadRecords(path);
    ASSERT_TRUE(records.contains(small));
    EXPECT_EQ(records.at(small), smallBytes);
    EXPECT_FALSE(records.contains(large));
    EXPECT_FALSE(records.contains(other)) << "only the retained group survives a save";
}

TEST_F(CityFileTest, ASaveWhoseCheatOrRetainedRecordFailsIsNoSave)
{
    SaveNewCity("Held");
    const std::string path = CityPath("Held");
    const cHBPersistResourceKey retained{0x12345678, cVQMCity::kRetainedRecordGroup, 1};
    ASSERT_TRUE(mApp->CloseCity());
    ChangeFile(path,
               [&](cIHBPersistDBSegment& file) { file.WriteRecord(retained, const_cast<char*>("abc"), 3); });
    ASSERT_TRUE(mApp->LoadCity(cJXString(path.c_str()), nullptr));
    // The whole file is kept as bytes, so that a failed save which touched it at all is noticed.
    const std::vector<uint8> before = RecordPackageBytes(path);
    for (const cHBPersistResourceKey& key : {cVQMCity::kCheatCodeRecordKey, retained})
    {
        // A record held open under the key keeps the city from writing it.
        cJXAutoRefCount<cIHBPersistDBRecord> held;
        // The hook acts on kAppRecordWritten because the segment is open at that point and the
        // city still has its cheat and retained records to write.
        mServer.mOnSend = [&](cIHBMessage2Standard* message)
        {
            if (message->GetType() == kAppRecordWritten)
                static_cast<cIHBPersistDBSegment*>(message->GetVoid1())
                    ->CreateNewRecord(key, reinterpret_cast<cIHBPersistDBRecord**>(held.AsPPVoidParam()));
        };
        EXPECT_FALSE(mApp->SaveCity(cJXString(path.c_str()), false)) << std::hex << key.type;
        mServer.mOnSend = nullptr;
        // This proves that the hook really got its record; without it the save could have failed
        // for another reason.
        EXPECT_TRUE(held) << std::hex << key.type;
        EXPECT_EQ(RecordPackageBytes(path), before) << "the previous file stays";
    }
    // With nothing held open the same city saves again, so the two failures left it in working
    // order.
    EXPECT_TRUE(mApp->SaveCity(cJXString(path.c_str()), false));
    EXPECT_EQ(ReadRecords(path).at(retained), (std::vector<uint8>{'a', 'b', 'c'}));
}

TEST_F(CityFileTest, OnlyVersions62To66Load)
{
    SaveNewCity("Versions");
    const std::string path = CityPath("Versions");
    ASSERT_TRUE(mApp->CloseCity());
    struct Case
    {
        uint32 version;
        bool loads;
    };
    // 61 and 67 lie just outside the accepted range. Zero is not written as a version but means
    // that the version record is deleted, and such a file is read as version 66.
    for (const Case& c : {Case{61, false}, Case{67, false}, Case{0, true}})
    {
        SCOPED_TRACE(c.version);
        // The changes build on one another in the same file; the last case removes the record that
        // the case before it wrote.
        ChangeFile(path,
                   [&](cIHBPersistDBSegment& file)
                   {
                       if (c.version == 0)
                           file.DeleteRecord(kVQMSaveVersionKey);
                       else
                           WriteVersion(file, c.version);
                   });
        ClearMessages();
        EXPECT_EQ(mApp->LoadCity(cJXString(path.c_str()), nullptr), c.loads);
        EXPECT_EQ(City() != nullptr, c.loads);
        if (!c.loads)
        {
            EXPECT_TRUE(SentTypes().empty()) << "no opening message";
        }
        else if (c.version == 0)
        {
            EXPECT_EQ(mServer.mReadVersion, 66u);
        }
        // The result is ignored, since the refused versions leave no city to close.
        mApp->CloseCity();
    }
}

TEST_F(CityFileTest, ADamagedFileLoadsNothingAndLeavesNothingOpen)
{
    SaveNewCity("Damaged");
    const std::string path = CityPath("Damaged");
    ASSERT_TRUE(mApp->CloseCity());
    // The undamaged records are read once and serve both as material for the damaged ones and for
    // the repair after each case.
    const tRecords records = ReadRecords(path);
    struct Case
    {
        const char* what;
        std::function<void(cIHBPersistDBSegment&)> change;
    };
    const Case cases[] = {
        {"no application record", [](cIHBPersistDBSegment& file) { file.DeleteRecord(kAppKey); }},
        {"a cut city record",
         [&](cIHBPersistDBSegment& file)
         {
             std::vector<uint8> cut = records.at(kCityClassKey);
             // Half of the record is cut away, so reading begins normally and runs out of bytes
             // part of the way through.
             cut.resize(cut.size() / 2);
             file.WriteRecord(kCityClassKey, cut.data(), uint32(cut.size()));
         }},
        {"an application record of another version",
         [&](cIHBPersistDBSegment& file)
         {
             std::vector<uint8> bytes = records.at(kAppKey);
             bytes[2] = 3;
             file.WriteRecord(kAppKey, bytes.data(), uint32(bytes.size()));
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ChangeFile(path, [&](cIHBPersistDBSegment& file) { c.change(file); });
        EXPECT_FALSE(mApp->LoadCity(cJXString(path.c_str()), nullptr));
        EXPECT_EQ(City(), nullptr);
        // The global pointer is checked as well as the application's own, because a load that
        // stops halfway could leave either one set.
        EXPECT_EQ(WL::spCity, nullptr) << "the half-loaded city is gone";
        EXPECT_EQ(mResources.GetSegmentCount(), 0u) << "the file's segment was taken back";
        // Writing every record back replaces the damaged one and restores the deleted one, so each
        // case starts from a whole file.
        ChangeFile(path,
                   [&](cIHBPersistDBSegment& file)
                   {
                       for (const auto& [key, bytes] : records)
                           file.WriteRecord(key, const_cast<uint8*>(bytes.data()), uint32(bytes.size()));
                   });
    }
    // This final load shows that the refusals came from the damage and not from the way the file
    // was edited.
    EXPECT_TRUE(mApp->LoadCity(cJXString(path.c_str()), nullptr)) << "the repaired file loads";
    EXPECT_EQ(mResources.GetSegmentCount(), 1u);
}

TEST_F(CityFileTest, TheHeldTileIsReplacedOnlyByAWholeLoad)
{
    SaveNewCity("Tiled");
    const std::string path = CityPath("Tiled");
    ASSERT_TRUE(mApp->CloseCity());
    // A plain pointer is enough, as it is used just to compare identity.
    cIVQMRegionalCity* const before = mTile;
    {
        // The application record read alone, as by a load that fails after it.
        cJXAutoRefCount<cVQMDBSegment> segment(new cVQMDBSegment);
        // The segment has to be open and its class objects loaded before the application record is
        // read, because the steps here are done by hand instead of by LoadCity.
        ASSERT_TRUE(segment->Init() && segment->SetPath(cJXString(path.c_str())) &&
                    segment->Open(true, false));
        ASSERT_TRUE(segment->LoadClassObjects(66));
        cVQMAutoLoadStream record(segment, kAppKey.type, kAppKey.group, kAppKey.instance);
        ASSERT_TRUE(record.IsOpen());
        // Reading the record succeeds, yet the holder keeps its old tile: the exchange belongs to
        // the end of a complete load.
        EXPECT_TRUE(mApp->Read(*record.mpStream, segment));
        // The stream reads from the segment, so it is closed first.
        record.Close();
        segment->Close();
        segment->Shutdown();
    }
    EXPECT_EQ(static_cast<cIVQMRegionalCity*>(mTile), before);
    ASSERT_TRUE(mApp->LoadCity(cJXString(path.c_str()), &mTile));
    EXPECT_NE(static_cast<cIVQMRegionalCity*>(mTile), before) << "a whole load hands the file's summary over";
}

TEST_F(CityFileTest, AFailedSaveKeepsThePreviousFileAndLeavesNothingBehind)
{
    SaveNewCity("Safe");
    const std::string path = CityPath("Safe");
    const std::vector<uint8> before = RecordPackageBytes(path);
    // Something takes the temporary file's place while the save writes it,
    // so that it cannot be completed.
    std::string blocker;
    // By this message the temporary file is on disk. It is replaced by a folder of the same name,
    // and the subfolder keeps that folder from being empty, so that a plain file removal cannot
    // clear it away.
    mServer.mOnSend = [&](cIHBMessage2Standard* message)
    {
        if (message->GetType() != kAppRecordWrittenAfter)
            return;
        blocker = static_cast<cJXString*>(message->GetVoid2())->ToChar();
        std::filesystem::remove(blocker);
        std::filesystem::create_directories(blocker + "/inside");
    };
    // With another mayor the new file would differ from the old one, so equal bytes prove that the
    // old file was left alone.
    City()->SetMayorName(cJXString("Someone Else"));
    EXPECT_FALSE(mApp->SaveCity(cJXString(path.c_str()), false));
    mServer.mOnSend = nullptr;
    EXPECT_EQ(RecordPackageBytes(path), before);
    // The obstacle belongs to the test, so it is cleared before the folder is searched for
    // leftovers.
    std::filesystem::remove_all(blocker);
    EXPECT_EQ(FilesInFolder(), std::set<std::string>{"City - Safe.vqm"});
    EXPECT_EQ(SavePath(), path);

    // A renamed city whose new file cannot take the old one's place: the
    // city keeps its old file and path.
    mServer.mOnSend = [&](cIHBMessage2Standard* message)
    {
        if (message->GetType() == kAppRecordWrittenAfter)
            std::filesystem::create_directories(CityPath("Moved") + "/inside");
    };
    City()->SetCityName(cJXString("Moved"));
    EXPECT_FALSE(mApp->SaveCity(cJXString(path.c_str()), false));
    mServer.mOnSend = nullptr;
    EXPECT_EQ(RecordPackageBytes(path), before);
    // The folder listing includes the obstructing directory, which is why two names are expected
    // although a single city file exists.
    EXPECT_EQ(FilesInFolder(), (std::set<std::string>{"City - Safe.vqm", "City - Moved.vqm"}));
    EXPECT_TRUE(std::filesystem::is_directory(CityPath("Moved")));
    EXPECT_EQ(SavePath(), path);
}

TEST_F(CityFileTest, ARenamedCityMovesToItsNewName)
{
    SaveNewCity("Old Town");
    City()->SetCityName(cJXString("New Town"));
    // No path is passed here: the application derives the file name from the city's new name, and
    // the file under the old name has to disappear.
    ASSERT_TRUE(mApp->RequestSaveCity(false, false));
    EXPECT_EQ(FilesInFolder(), std::set<std::string>{"City - New Town.vqm"});
    EXPECT_EQ(SavePath(), CityPath("New Town"));
    EXPECT_FALSE(City()->GetCityNameChanged());
    EXPECT_TRUE(mDialogs.mShown.empty()) << "nothing reported unless asked";
}

TEST_F(CityFileTest, SavesKeepTheThumbnailsTheFileHad)
{
    SaveNewCity("Pictured");
    const std::string path = CityPath("Pictured");
    ASSERT_TRUE(mApp->CloseCity());
    // The bytes need not be real pictures, because they are carried over and compared without
    // being decoded.
    const std::pair<cHBPersistResourceKey, std::vector<uint8>> thumbnails[] = {
        {{0x8A2482B9, 0x4A2482BB, 0}, {1, 2, 3}},
        {{0x2026960B, 0x4A2482BB, 3}, {4, 5}},
    };
    ChangeFile(path,
               [&](cIHBPersistDBSegment& file)
               {
                   for (const auto& [key, bytes] : thumbnails)
                       file.WriteRecord(key, const_cast<uint8*>(bytes.data()), uint32(bytes.size()));
               });
    // An assertion that fails in here leaves the lambda alone, so the path is added to its message
    // to tell which save was at fault.
    const auto expectThumbnails = [&](const std::string& saved)
    {
        const tRecords records = ReadRecords(saved);
        for (const auto& [key, bytes] : thumbnails)
        {
            ASSERT_TRUE(records.contains(key)) << saved << " " << key.instance;
            EXPECT_EQ(records.at(key), bytes);
        }
    };
    ASSERT_TRUE(mApp->LoadCity(cJXString(path.c_str()), nullptr));
    // The city hears that a save starts, as its subscription lets it.
    mServer.mOnSend = [&](cIHBMessage2Standard* message)
    {
        if (message->GetType() == kSaveStarting)
            static_cast<cVQMCity*>(City())->DoMessage(message);
    };
    ASSERT_TRUE(mApp->SaveCity(cJXString(path.c_str()), false));
    expectThumbnails(path);
    // A new name sends the save to another file, so the pictures have to be brought over from the
    // old file and cannot simply stay where they are.
    City()->SetCityName(cJXString("Renamed"));
    ASSERT_TRUE(mApp->RequestSaveCity(false, false));
    expectThumbnails(CityPath("Renamed"));
}

namespace
{
// Neighbours that list the given regional cities as adjacent.
class cListedNeighbours : public cNullVQMNeighborsSimulator
{
public:
    void GetAdjacentCities(std::list<cJXAutoRefCount<cIVQMRegionalCity>>& cities, bool all) override
    {
        // The flag is noted for the test, and the caller's list is replaced rather than added to.
        mAskedForAll = all;
        cities.assign(mCities.begin(), mCities.end());
    }
    // The object lives on the test's stack, so its reference count is fixed and releasing it does
    // not delete it.
    uint32 AddRef() override { return 1; }
    uint32 Release() override { return 1; }
    bool QueryInterface(uint32, void**) override { return false; }
    bool Init() override { return true; }
    bool Shutdown() override { return true; }

    std::vector<cJXAutoRefCount<cIVQMRegionalCity>> mCities;
    bool mAskedForAll = false;
};
} // namespace

TEST_F(CityFileTest, ASavedCityBringsItsNeighboursFilesUpToDate)
{
    ASSERT_TRUE(NewCityOnTile());
    City()->SetCityName(cJXString("Riverton"));
    cJXAutoRefCount<cTestRegionalCity> saved(new cTestRegionalCity), unsaved(new cTestRegionalCity);
    // One neighbour has a serial number and a save path; the other keeps its defaults and has no
    // file to be brought up to date.
    saved->mSerial = 0x5EED;
    saved->mSavePath = CityPath("Hilltop");
    cListedNeighbours neighbours;
    neighbours.mCities = {cJXAutoRefCount<cIVQMRegionalCity>(saved),
                          cJXAutoRefCount<cIVQMRegionalCity>(unsaved)};
    cIVQMNeighborsSimulator* const cityNeighbours = WL::spNeighborsSim;
    WL::spNeighborsSim = &neighbours;
    // The result is kept and asserted later, so that the global pointer is put back even when the
    // save fails; otherwise it would point at a local object after the test.
    const bool savedCity = mApp->SaveCity(cJXString(CityPath("Riverton").c_str()), false);
    WL::spNeighborsSim = cityNeighbours;
    ASSERT_TRUE(savedCity);
    EXPECT_TRUE(neighbours.mAskedForAll) << "unestablished neighbours too";

    cIVQMRegionalCity* readBack = nullptr;
    ASSERT_TRUE(VQMReadRegionalCity(cJXString(CityPath("Hilltop").c_str()), readBack));
    // The file did not exist before, so finding this serial number in it shows that the summary
    // was written during the save of Riverton.
    EXPECT_EQ(readBack->GetCitySerialNumber(), 0x5EEDu);
    // The call hands over a reference along with the pointer, and the test gives it back.
    readBack->Release();
    // Two files and no third: nothing was written for the neighbour without a path.
    EXPECT_EQ(FilesInFolder(), (std::set<std::string>{"City - Hilltop.vqm", "City - Riverton.vqm"}));
}

TEST_F(CityFileTest, SaveRequestsReportAndRefuse)
{
    // These texts are looked up by key for the dialogs. The first is the title in "Save|Saved
    // (City - Told.vqm)" and the second the message, to which the file name is added.
    mResources.mTexts[{0x2026960B, 0x6A231EAA, 0x2A56CDA8}] = "Save";
    mResources.mTexts[{0x2026960B, 0x6A231EAA, 0x2A56CE36}] = "Saved";
    mResources.mTexts[{0x2026960B, 0x6A231EAA, 0xAA666AFD}] = "Busy";
    EXPECT_FALSE(mApp->RequestSaveCity(true, false)) << "no city";
    ASSERT_TRUE(NewCityOnTile());
    EXPECT_FALSE(mApp->RequestSaveCity(true, false)) << "never saved: no path";
    // Neither refusal above shows a dialog, although both requests asked for a report.
    EXPECT_TRUE(mDialogs.mShown.empty());

    City()->SetCityName(cJXString("Told"));
    ASSERT_TRUE(mApp->SaveCity(cJXString(CityPath("Told").c_str()), false));
    EXPECT_TRUE(mApp->RequestSaveCity(true, false));
    EXPECT_EQ(mDialogs.mShown, std::vector<std::string>{"Save|Saved (City - Told.vqm)"});

    mDialogs.mShown.clear();
    City()->DisableSave();
    EXPECT_FALSE(mApp->RequestSaveCity(true, false));
    ASSERT_EQ(mDialogs.mShown.size(), 1u);
    // Only the title and the separator are compared, five characters in all, as the test supplies
    // no text for the message.
    EXPECT_EQ(mDialogs.mShown[0].substr(0, 5), "Busy|");
}

TEST_F(CityFileTest, ClosingOnRequestSavesOnlyWhenAskedAndStaysOpenWhenTheSaveFails)
{
    SaveNewCity("Asked");
    // Yes, but the save fails: the city stays.
    mDialogs.mConfirm = true;
    // std::filesystem::remove deletes a folder only when it is empty, so the file goes first.
    // After that the save has no folder to write to.
    std::filesystem::remove(CityPath("Asked"));
    std::filesystem::remove(mRegionFolder);
    EXPECT_FALSE(mApp->RequestCloseCity(true));
    EXPECT_NE(City(), nullptr);

    // No: closed without saving.
    std::filesystem::create_directories(mRegionFolder);
    mDialogs.mConfirm = false;
    EXPECT_TRUE(mApp->RequestCloseCity(true));
    EXPECT_EQ(City(), nullptr);
    // The folder was made again just above, so its being empty shows that the refused save wrote
    // nothing.
    EXPECT_TRUE(FilesInFolder().empty());

    // Yes, and the save works.
    SaveNewCity("Asked");
    // The change is made after the last save, so reading it back below proves that closing saved
    // once more.
    City()->SetMayorName(cJXString("Changed"));
    mDialogs.mConfirm = true;
    EXPECT_TRUE(mApp->RequestCloseCity(true));
    EXPECT_EQ(City(), nullptr);
    ASSERT_TRUE(mApp->LoadCity(cJXString(CityPath("Asked").c_str()), nullptr));
    cJXString mayor;
    City()->GetMayorName(mayor);
    EXPECT_STREQ(mayor.ToChar(), "Changed");
}

TEST_F(CityFileTest, ClosingReloadsTheTouchingTilesOfASavedCityAndDropsANewOne)
{
    struct Tile
    {
        int x, z, size;
        bool touches;
    };
    // The centre is the one-tile city at 2,2, and a shared corner counts as touching. The large
    // tile at 0,0 covers 0 to 1 both ways and meets that corner; the one at 2,4 begins at row 4,
    // leaving row 3 between them, and 4,2 is likewise one column too far.
    const Tile tiles[] = {{1, 1, 1, true},  {3, 3, 1, true}, {2, 3, 1, true}, {4, 2, 1, false},
                          {0, 2, 1, false}, {0, 0, 2, true}, {2, 4, 2, false}};
    std::vector<std::string> touching;
    for (const Tile& tile : tiles)
    {
        mNation.mRegion.mCities.emplace_back(new cTileCity(tile.x, tile.z, tile.size));
        if (tile.touches)
            touching.push_back(std::to_string(tile.x) + "," + std::to_string(tile.z));
    }
    SaveNewCity("Centre");
    mNation.mRegion.mCities.push_back(mTile);
    // A save path marks the tile as a saved city, which is what makes closing reload it instead of
    // removing it.
    static_cast<cTileCity*>(static_cast<cIVQMRegionalCity*>(mTile))->mSavePath = CityPath("Centre");
    // The closed city's own tile is expected to be reloaded along with its neighbours.
    touching.push_back("2,2");
    ASSERT_TRUE(mApp->CloseCity());
    // Both lists are sorted, so the test does not depend on the order of reloading.
    std::sort(touching.begin(), touching.end());
    std::vector<std::string> reloaded = mNation.mRegion.mReloaded;
    std::sort(reloaded.begin(), reloaded.end());
    EXPECT_EQ(reloaded, touching);
    EXPECT_TRUE(mNation.mRegion.mRemoved.empty());

    ASSERT_TRUE(NewCityOnTile());
    // The new city's summary takes the tile, as the region screen puts it.
    mNation.mRegion.mCities.back() = mTile;
    // The list is cleared so that the empty check at the end speaks for the second closing alone.
    mNation.mRegion.mReloaded.clear();
    ASSERT_TRUE(mApp->CloseCity());
    EXPECT_EQ(mNation.mRegion.mRemoved, std::vector<std::string>{"2,2"}) << "never saved: the tile goes";
    EXPECT_TRUE(mNation.mRegion.mReloaded.empty());
}

TEST_F(CityFileTest, QuitRequestsFollowTheChoiceMade)
{
    // Quitting shows as a message addressed to one target, so the number of such messages is
    // compared before and after each request.
    const auto quits = [&] { return mServer.mTargeted.size(); };
    struct Case
    {
        bool ask;
        bool save;
        uint32 answer;
        bool quits;
    };
    // Without asking, the answer does not matter and the request goes through. When asking, of the
    // answers tried here only 0x8A921F65 leads to quitting; zero and an unrelated number both
    // count as no.
    for (const Case& c :
         {Case{false, false, 0, true}, Case{false, true, 0, true}, Case{true, false, 0x8A921F65, true},
          Case{true, false, 0, false}, Case{true, true, 0x12345678, false}})
    {
        mDialogs.mAnswer = c.answer;
        const size_t before = quits();
        EXPECT_EQ(mApp->RequestQuit(c.ask, c.save), c.quits);
        EXPECT_EQ(quits() - before, c.quits ? 1u : 0u);
    }
    ASSERT_FALSE(mServer.mTargeted.empty());
    EXPECT_EQ(mServer.mTargeted.back().first, 0x29A89B05u);
    // The quit message is addressed to the application itself, so a request does not close
    // anything on the spot.
    EXPECT_EQ(mServer.mTargeted.back().second, static_cast<cIHBMessageTarget2*>(mApp.get()));

    // A city that may not be saved needs the other dialog's consent.
    ASSERT_TRUE(mApp->NewCity());
    City()->DisableSave();
    mDialogs.mScripted.clear();
    mDialogs.mAnswer = 0x8A921F65;
    // The answer that was enough in the cases above is refused here, because a different dialog is
    // shown and expects its own value.
    EXPECT_FALSE(mApp->RequestQuit(true, false));
    mDialogs.mAnswer = 0xEA57DA59;
    EXPECT_TRUE(mApp->RequestQuit(true, false));
    EXPECT_EQ(mDialogs.mScripted, (std::vector<uint32>{0x4A89B3F2, 0x4A89B3F2}));

    // While a dialog is showing the request is turned down before the answer is looked at.
    mDialogs.mShowing = true;
    EXPECT_FALSE(mApp->RequestQuitFromRegion(true));
    mDialogs.mShowing = false;
    mDialogs.mAnswer = 0x8A921F70;
    EXPECT_FALSE(mApp->RequestQuitFromRegion(true));
    // The answer is still the one just refused, so it passes only because nothing is asked.
    EXPECT_TRUE(mApp->RequestQuitFromRegion(false));

    // Quit closes the open city as well; a second call finds the work done and returns false.
    EXPECT_TRUE(mApp->Quit());
    EXPECT_EQ(City(), nullptr);
    EXPECT_FALSE(mApp->Quit());
}

TEST_F(CityFileTest, AnUnfoundedCityLoadsWithTheDefaultName)
{
    mResources.mTexts[kDefaultNameKey] = "New City";
    // The second argument leaves the city unfounded, and for such a city the load prefers the
    // default name to the stored "Hopeful".
    SaveNewCity("Hopeful", false);
    ASSERT_TRUE(mApp->CloseCity());
    ASSERT_TRUE(mApp->LoadCity(cJXString(CityPath("Hopeful").c_str()), nullptr));
    EXPECT_EQ(CityName(City()), "New City");
}

TEST_F(CityFileTest, ObliterationKeepsTheCityWhenTheSurvivorsCannotBeWritten)
{
    SaveNewCity("Doomed");
    const std::vector<uint8> before = RecordPackageBytes(CityPath("Doomed"));
    cIVQMCity* const city = City();
    // The city's folder cannot take the survivors' file.
    City()->SetCitySaveFilePath(cJXString(Path("gone/City - Doomed.vqm").c_str()));
    mFileApp->DoCityObliteration();
    // The same pointer shows that the open city was kept, not closed and replaced by an equal one.
    EXPECT_EQ(City(), city);
    EXPECT_EQ(RecordPackageBytes(CityPath("Doomed")), before);
}

TEST_F(CityFileTest, TheWholeSequenceKeepsTheCityWhenTheSurvivorsCannotBeWritten)
{
    SaveNewCity("Doomed");
    const std::vector<uint8> before = RecordPackageBytes(CityPath("Doomed"));
    cIVQMCity* const city = City();
    City()->SetCitySaveFilePath(cJXString(Path("gone/City - Doomed.vqm").c_str()));
    cJXAutoRefCount<cVQMObliterateCity> sequence(new cVQMObliterateCity);
    ASSERT_TRUE(sequence->Init());
    // The sequence blocks saving from its start; the end of the test checks that the block is
    // lifted again after the failure.
    EXPECT_TRUE(City()->IsSaveDisabled());
    // The limit of ten ticks turns a sequence that gets stuck into a failed check instead of an
    // endless loop.
    for (int tick = 0; tick < 10 && sequence->GetState() != cVQMObliterateCity::kStateEnd; ++tick)
    {
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
        message->SetType(cVQMObliterateCity::kMsgAnimationTick);
        message->SetData2(cVQMObliterateCity::kMaxCleanUpMicroseconds);
        sequence->DoMessage(message);
    }
    ASSERT_EQ(sequence->GetState(), cVQMObliterateCity::kStateEnd);
    // Without a city view nothing takes the control down for it.
    sequence->Shutdown();
    // The fake server just records posts, so the test has to find the closing message and hand it
    // to the application itself.
    const auto ends = mServer.Posted(cVQMObliterateCity::kMsgCityObliterated);
    ASSERT_EQ(ends.size(), 1u);
    static_cast<cIHBMessageTarget2*>(mApp.get())->DoMessage(ends[0]);
    EXPECT_EQ(City(), city);
    EXPECT_FALSE(City()->IsSaveDisabled());
    EXPECT_EQ(RecordPackageBytes(CityPath("Doomed")), before);
}

TEST_F(CityFileTest, ObliterationRebuildsTheCityIntoItsOwnFile)
{
    cFakeGameWindow window;
    // Zoom and rotation get values that can be recognised after the rebuild, when the view has to
    // stand as it did before.
    window.mView.mZoom = 3;
    window.mView.mRotation = 2;
    mFileApp->SetGameWindow(&window);
    SaveNewCity("Doomed");
    City()->SetEstablished(true);
    // The event list is static and still holds what saving and opening produced, so it is cleared
    // just before the obliteration.
    cRecordingCityComponent::sEvents.clear();
    mFileApp->DoCityObliteration();
    ASSERT_NE(City(), nullptr);
    EXPECT_FALSE(City()->GetEstablished());
    const auto& events = cRecordingCityComponent::sEvents;
    // The two checks ask whether the components were told, not in which order.
    EXPECT_NE(std::find(events.begin(), events.end(), "obliterated cTRNTerrain"), events.end());
    EXPECT_NE(std::find(events.begin(), events.end(), "obliterated cVQMFloraSimulator"), events.end());
    EXPECT_EQ(FilesInFolder().size(), 1u) << "the rebuilt city replaced the file; nothing else is left";
    EXPECT_EQ(window.mView.mZoom, 3);
    EXPECT_EQ(window.mView.mRotation, 2);
    mFileApp->SetGameWindow(nullptr);
}

TEST_F(CityFileTest, TheHeightFieldBrowserChoosesTheNextCitysTerrain)
{
    struct cBrowserWindow : cHBWin
    {
    } window;
    window.SetID(0x27DF05BE);
    // A click on a control is imitated by a command message; the application also looks at the ID
    // of the window it came from.
    const auto browse = [&](uint32 control) -> bool
    {
        cHBMessage message{cHBMessage::Command, cHBMessage::kStandardNotification, control};
        return mApp->DoMessage(&window, message);
    };
    mDialogs.mBrowseResult = 1;
    mDialogs.mBrowsedTo = "/terrains";
    // The selected path of 600 characters has to come back as exactly 511, cut off and still ended
    // by a null character, since the comparison reads up to that null.
    mDialogs.mSelection = std::string(600, 'h');
    EXPECT_TRUE(browse(0x30));
    EXPECT_EQ(std::string(mApp->GetNewCitySpecification()->mHeightFieldPath), std::string(511, 'h'));
    mDialogs.mSelection = "/terrains/hills.png";
    EXPECT_TRUE(browse(0x30));
    // The second browse starts in the folder where the first one ended.
    EXPECT_EQ(mDialogs.mBrowsedFrom, "/terrains") << "the folder is remembered in the settings";
    EXPECT_STREQ(mApp->GetNewCitySpecification()->mHeightFieldPath, "/terrains/hills.png");
    // Cancelled, the terrain stays, but the folder the player ended in is
    // where the next browse starts.
    mDialogs.mBrowseResult = 0;
    mDialogs.mBrowsedTo = "/elsewhere";
    mDialogs.mSelection = "/elsewhere/flat.png";
    EXPECT_TRUE(browse(0x30));
    EXPECT_STREQ(mApp->GetNewCitySpecification()->mHeightFieldPath, "/terrains/hills.png");
    // This further browse is needed to see the effect, because the starting folder is recorded
    // when a browse begins.
    EXPECT_TRUE(browse(0x30));
    EXPECT_EQ(mDialogs.mBrowsedFrom, "/elsewhere");

    // A key press is left to others, and so is the same command once the window has a different
    // ID.
    cHBMessage other{cHBMessage::KeyDown, 0x41};
    EXPECT_FALSE(mApp->DoMessage(&window, other));
    window.SetID(0x1234);
    EXPECT_FALSE(browse(0x30));
}

// City records written by hand, as older versions of the game wrote them.
class CityRecordTest : public CityFileTest
{
protected:
    // Builds the bytes of a city record field by field; the order of the calls is the format. The
    // difficulty byte is written from version 10 on, so the argument has no effect for older
    // versions. The sizes and counts agree with each other: 1024 by 2048 in cells of 16 makes 64
    // by 128, and 0.0625 is one sixteenth.
    static std::vector<uint8> Record(uint16 version, bool established, uint8 difficulty = 1)
    {
        cJXMemOStream out;
        out.SetUint16(version);
        cKZPropertyHolder().Write(out);
        for (uint32 value : {0x1234u, 7u, 0u, 0u, 0u, 0u, 731000u})
            out.SetUint32(value);
        out.SetUint8(established ? 1 : 0);
        if (version >= 10)
            out.SetUint8(difficulty);
        for (const char* text : {"Stored", "", "Mayor", "", "", ""})
            out.SetHBStr(cJXString(text));
        for (float value : {1.0f, 2.0f, 3.0f})
            out.SetFloat32(value);
        out.SetUint32(0);
        for (float value : {1024.0f, 2048.0f, 16.0f, 16.0f, 0.0625f, 0.0625f})
            out.SetFloat32(value);
        out.SetSint32(64);
        out.SetSint32(128);
        out.SetUint8(1);
        return out.GetBytes();
    }
    static bool Read(cVQMCity& city, const std::vector<uint8>& bytes)
    {
        // The stream reads directly from the caller's bytes, so no file or application takes part.
        cJXMemIStream in(bytes.data(), bytes.size());
        return city.Read(in);
    }
};

TEST_F(CityRecordTest, OlderRecordsTakeTheDifficultyFromTheFounding)
{
    mResources.mTexts[kDefaultNameKey] = "New City";
    struct Case
    {
        uint16 version;
        bool established;
        bool reads;
        uint32 difficulty;
        const char* name;
    };
    // Version 9 has no difficulty of its own: a founded city gets 2 and an unfounded one 0, along
    // with the default name. Version 12 returns the stored 1. Versions 7 and 13 lie outside what
    // is accepted, so their last two columns are not looked at.
    for (const Case& c : {Case{9, true, true, 2, "Stored"}, Case{9, false, true, 0, "New City"},
                          Case{12, true, true, 1, "Stored"}, Case{8, true, true, 2, "Stored"},
                          Case{7, true, false, 0, ""}, Case{13, true, false, 0, ""}})
    {
        SCOPED_TRACE(c.version);
        cJXAutoRefCount<cVQMCity> city(new cVQMCity);
        ASSERT_EQ(Read(*city, Record(c.version, c.established)), c.reads);
        if (!c.reads)
            continue;
        EXPECT_EQ(city->GetDifficultyLevel(), cIVQMCity::DifficultyLevel(c.difficulty));
        EXPECT_EQ(CityName(city), c.name);
        EXPECT_EQ(city->GetCitySerialNumber(), 0x1234u);
        EXPECT_EQ(city->CellCountX(), 64);
        EXPECT_EQ(city->CellCountZ(), 128);
    }
}

TEST_F(CityRecordTest, AnUnknownDifficultyIsTakenAsAnOlderRecordsAndNeverSet)
{
    // Stored values 0 and 2 are taken as they are. From 3 upwards the value is unknown, and since
    // the record is of a founded city it becomes 2, as for an older record.
    const std::pair<uint8, uint32> cases[] = {{0, 0}, {2, 2}, {3, 2}, {255, 2}};
    for (const auto& [stored, level] : cases)
    {
        cJXAutoRefCount<cVQMCity> city(new cVQMCity);
        ASSERT_TRUE(Read(*city, Record(12, true, stored))) << int(stored);
        EXPECT_EQ(city->GetDifficultyLevel(), cIVQMCity::DifficultyLevel(level)) << int(stored);
        // Setting the unknown level 3 is ignored, so the level read from the record stays; for the
        // first case that is still 0.
        city->SetDifficultyLevel(cIVQMCity::DifficultyLevel(3));
        EXPECT_EQ(city->GetDifficultyLevel(), cIVQMCity::DifficultyLevel(level));
    }
}

TEST_F(CityRecordTest, WithoutTheDefaultNameTheStoredOneStays)
{
    cJXAutoRefCount<cVQMCity> city(new cVQMCity);
    // No default name is registered in this test, so the unfounded city keeps the name from its
    // record instead of ending up with an empty one.
    ASSERT_TRUE(Read(*city, Record(12, false)));
    EXPECT_EQ(CityName(city), "Stored");
}

TEST_F(CityRecordTest, CellCountsThatDoNotMatchTheSizeAreRefused)
{
    // The record ends with two four-byte counts and one single byte. Changing the lowest byte of
    // the first count turns 64 into 127, while a width of 1024 in cells of 16 still calls for 64.
    std::vector<uint8> bytes = Record(12, true);
    // The cell count x is the ninth byte from the end.
    bytes[bytes.size() - 9] = 0x7F;
    cJXAutoRefCount<cVQMCity> city(new cVQMCity);
    EXPECT_FALSE(Read(*city, bytes));
}

TEST_F(CityFileTest, ACheatRecordClaimingMoreThanItHoldsIsSkipped)
{
    mCheats->mData = "abc";
    SaveNewCity("Cheater");
    ASSERT_TRUE(mApp->CloseCity());
    const cHBPersistResourceKey key = cVQMCity::kCheatCodeRecordKey;
    const std::string path = CityPath("Cheater");
    std::vector<uint8> record = ReadRecords(path).at(key);
    // Two bytes, then a four-byte count, then the three characters of "abc": this check pins the
    // layout on which the next line depends.
    ASSERT_EQ(record.size(), 2u + 4u + 3u);
    // The lowest byte of the count now claims 200 characters where three follow.
    record[2] = 200;
    ChangeFile(path, [&](cIHBPersistDBSegment& file)
               { file.WriteRecord(key, record.data(), uint32(record.size())); });
    mCheats->mSets = 0;
    // The load as a whole still succeeds; just the cheat data is passed over, so the count of sets
    // stays at zero.
    ASSERT_TRUE(mApp->LoadCity(cJXString(path.c_str()), nullptr));
    EXPECT_EQ(mCheats->mSets, 0);
}
} // namespace

// Without a city view to draw the city, a save stores the stock picture and
// mask of the city's size as its region-view pictures.
TEST_F(CityFileTest, ASaveThatCannotDrawTheCityStoresTheStockPictureOfItsSize)
{
    constexpr uint32 kStockPairs[3][2] = {
        {0x6A231946, 0x6A231947}, {0xEA23195D, 0xEA23195E}, {0x0A2312D9, 0x0A2312D8}};
    ASSERT_TRUE(NewCityOnTile());
    City()->SetCityName(cJXString("Stock"));
    const uint32 size = City()->GetCitySizeType();
    // The size type is used as an index into the three pairs, so it is checked first.
    ASSERT_LT(size, 3u);
    std::vector<cJXAutoRefCount<cHBPersistBufferResource>> stock;
    for (const uint32 instance : kStockPairs[size])
    {
        cJXAutoRefCount<cIHBBuffer> picture(new cHBBuffer);
        ASSERT_TRUE(picture->Init(6, 4, {cHBBufferColorType::kColorType8888, 32}));
        picture->Fill(0xFF336699, nullptr);
        auto& resource =
            stock.emplace_back(new cHBPersistBufferResource({cHBBufferColorType::kColorType8888, 32}));
        resource->SetBuffer(picture);
        // The resource is registered under the key by which the save looks for the stock picture;
        // the list above holds a reference to it until the test ends.
        mResources.mObjects[{cHBPersistBufferResource::kResourceType, kVQMStockThumbnailGroup, instance}] =
            static_cast<cIHBPersistBufferResource*>(resource);
    }
    // The pictures are written by the picture codec, whose writers are made
    // through the class registry.
    std::optional<cScopedImageCodecs> codecs(std::in_place);
    cJXAutoRefCount<cHBPictavoFactory> pictures(new cHBPictavoFactory);
    WL::spGF = pictures;
    WL::spCity = City();
    // The city hears that a save starts, as its subscription lets it.
    mServer.mOnSend = [&](cIHBMessage2Standard* message)
    {
        if (message->GetType() == kSaveStarting)
            static_cast<cVQMCity*>(City())->DoMessage(message);
    };
    // The result is kept until the codecs and the global pointers are put back, so that a failed
    // save does not leave them set for the next test.
    const bool saved = mApp->SaveCity(cJXString(CityPath("Stock").c_str()), false);
    codecs.reset();
    WL::spGF = nullptr;
    WL::spCity = nullptr;
    mResources.mObjects.clear();
    ASSERT_TRUE(saved);
    const tRecords records = ReadRecords(CityPath("Stock"));
    // Pictures lie at even instances, each with a text record at the following odd one: 0 with 1,
    // and 2 with 3.
    for (const uint32 instance : {0u, 2u})
    {
        const auto picture = records.find({kVQMThumbnailImageType, kVQMThumbnailGroup, instance});
        ASSERT_NE(picture, records.end()) << instance;
        // A PNG file starts with an eight-byte signature whose second and third bytes are P and N,
        // so the record has to be longer than eight bytes to hold a picture.
        EXPECT_TRUE(picture->second.size() > 8 && picture->second[1] == 'P' && picture->second[2] == 'N')
            << "a PNG picture at " << instance;
        EXPECT_TRUE(records.contains({kVQMStringRecordType, kVQMThumbnailGroup, instance + 1}));
    }
    for (const uint32 instance : {4u, 6u})
        EXPECT_FALSE(records.contains({kVQMThumbnailImageType, kVQMThumbnailGroup, instance})) << instance;
}

// The open city's tile summary is the application's own to hold: the tile's
// holder may let it go while the city runs, and once the city closes, or a
// load fails, no summary is current, whatever the holder holds later.
TEST_F(CityFileTest, TheTilesSummaryIsHeldWhileItsCityIsOpenAndForgottenAfter)
{
    const auto current = [this]
    {
        // The returned pointer is stored straight into the smart pointer's slot instead of being
        // assigned, so no further reference is added and the one handed out is released with it.
        cJXAutoRefCount<cIVQMRegionalCity> city;
        *reinterpret_cast<cIVQMRegionalCity**>(city.AsPPVoidParam()) = mApp->GetRegionalCity();
        return city;
    };
    ASSERT_TRUE(NewCityOnTile());
    // This reference keeps the tile alive after the holder drops it, both for the comparison below
    // and for the Shutdown call at the end.
    const cJXAutoRefCount<cIVQMRegionalCity> tile = mTile;
    mTile = nullptr;
    EXPECT_EQ(current(), tile) << "the holder let it go";
    ASSERT_TRUE(mApp->SaveCity(cJXString(CityPath("Held").c_str()), false));
    ASSERT_TRUE(mApp->CloseCity());
    EXPECT_EQ(current(), nullptr);

    // The holder gets a different tile before the failing load, so a summary taken over from the
    // holder would show up as current.
    mTile = new cTileCity(0, 0, 1);
    mTile->Init();
    EXPECT_FALSE(mApp->LoadCity(cJXString(Path("missing.vqm").c_str()), &mTile));
    EXPECT_EQ(current(), nullptr) << "a failed load leaves no tile current";
    EXPECT_NE(LogText().find("the file is not there"), std::string::npos) << LogText();
    tile->Shutdown();
}
