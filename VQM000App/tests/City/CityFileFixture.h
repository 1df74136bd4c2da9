#pragma once
#include "HBFrame/Halberd/HBMessageSubscriptions.h"
#include "HBFrame/Halberd/cHBCheatCodeManager.h"
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Halberd/cJXCOMDllDirector.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Jaxell/Objects/cJXVariant.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "HBFrame/Persist/cHBDBSegmentPackedFile.h"
#include "HBFrame/Persist/cHBPersistResourceKeyList.h"
#include "VQM000App/City/cIVQMNation.h"
#include "VQM000App/City/cIVQMRegion.h"
#include "VQM000App/City/cVQMCity.h"
#include "VQM000App/Region/cVQMRegionalCity.h"
#include "VQM000App/tests/App/AppSettingsFixture.h"
#include "VQM000App/tests/City/RecordingCityComponent.h"
#include "VQM000App/tests/CityView/FakeGameWindow.h"
#include "VQMLib/Saving/VQMSaveGame.h"
#include "VQMLib/Saving/cVQMDBSegment.h"
#include "VQMLib/Utility/VQMUtility.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/FakeMessageServer2.h"
#include "VQMLib/tests/Utility/FakeRegion.h"
#include "VQMLib/tests/Utility/ListingResourceManager.h"
#include "VQMLib/tests/Utility/TestRegionalCity.h"
#include "VQMUI/Dialogs/VQMDialogs.h"
#include "VQMUI/Dialogs/cIVQMDialogProvider.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

// Posted once a closed city's components are gone.
inline constexpr uint32 kCityShutDown = 0x26D31EC3;

// The application with the city life cycle's steps and its game window
// reachable.
class cCityFileApp : public cSettingsApp
{
public:
    using cVQMApp::DoCityObliteration;
    void SetGameWindow(cWinVQMApp* window) { mpWinVQMApp = window; }
    void SetTempDirectory(const std::string& folder) { mTempDirectory.FromChar(folder.c_str()); }
    // The city the holder holds now, as the region's tile hands it over.
    void SetRegionalCityHolder(cJXAutoRefCount<cIVQMRegionalCity>* holder)
    {
        // A null holder clears the application's tile; TearDown uses this to drop the tile before
        // the application is destroyed.
        mpRegionalCity = holder ? *holder : nullptr;
    }
};

// Answers every dialog as told and keeps what was shown.
class cScriptedDialogs : public cIVQMDialogProvider
{
public:
    void GenericNotificationDialog(const cIHBString& title, const cIHBString& text) override
    {
        // Title and text are joined by a bar so one comparison checks both: title "Save" with text
        // "Done" is kept as "Save|Done".
        mShown.push_back(std::string(title.ToChar()) + "|" + text.ToChar());
    }
    // Answers no unless the test sets mConfirm beforehand. The last two strings are neither used
    // nor recorded.
    bool GenericConfirmationDialog(const cIHBString& title, const cIHBString& text, const cIHBString*,
                                   const cIHBString*) override
    {
        mShown.push_back(std::string(title.ToChar()) + "|" + text.ToChar());
        return mConfirm;
    }
    uint32 DoScriptedModalDialog(uint32 layout, uint32) override
    {
        mScripted.push_back(layout);
        return mAnswer;
    }
    bool IsScriptedDialogShowing(uint32) override { return mShowing; }
    // Both output strings are filled whatever mBrowseResult says, so a test of a cancelled browse
    // can also check that its caller ignores them.
    uint32 BrowseForHeightField(const cIHBString& initialFolder, cIHBString& currentFolder,
                                cIHBString& selection) override
    {
        mBrowsedFrom = initialFolder.ToChar();
        currentFolder.FromChar(mBrowsedTo.c_str());
        selection.FromChar(mSelection.c_str());
        return mBrowseResult;
    }

    bool mConfirm = false;
    uint32 mAnswer = 0;
    bool mShowing = false;
    std::string mBrowsedFrom, mBrowsedTo, mSelection;
    uint32 mBrowseResult = 0;
    std::vector<std::string> mShown;
    std::vector<uint32> mScripted;
};

// Message server 2 that also lets a test act while a message is sent.
class cCityFileServer : public cFakeMessageServer2
{
public:
    bool MessageSend(cIHBMessage2* message) override
    {
        // The base goes first, so whatever it records about the message is already there when
        // mOnSend looks.
        cFakeMessageServer2::MessageSend(message);
        // The file version lives only while the message is sent.
        if (message->GetType() == kFileReadMessage)
            mReadVersion = static_cast<cJXVariant*>(static_cast<cIHBMessage2Standard*>(message)->GetVoid3())
                               ->GetValUint32();
        // Calling an empty std::function throws, so the hook is tested first; most tests can leave
        // it unset.
        if (mOnSend)
            mOnSend(static_cast<cIHBMessage2Standard*>(message));
        return true;
    }
    // Keeps only the type and the raw target pointer, and neither delivers the message nor passes
    // it to the base. No reference is taken on the target, so compare the pointer but don't follow
    // it once the target may be gone.
    void GeneralMessagePostToTarget(cIHBMessage2* message, cIHBMessageTarget2* target) override
    {
        mTargeted.emplace_back(message->GetType(), target);
    }

    static constexpr uint32 kFileReadMessage = 0x26C63341;

    std::function<void(cIHBMessage2Standard*)> mOnSend;
    uint32 mReadVersion = 0;
    std::vector<std::pair<uint32, cIHBMessageTarget2*>> mTargeted;
};

// Cheat codes whose saved data is a plain byte string the test sets.
class cSavedDataCheats : public cHBCheatCodeManager
{
public:
    // size is the buffer's capacity on entry and the data's length on return. A null or short
    // buffer is left untouched and the call still succeeds: with three bytes in mData and a size
    // of 2, nothing is copied and size becomes 3, so a caller can ask for the length first.
    bool GetCheatCodeSaveData(char* buffer, uint32& size) override
    {
        if (buffer && size >= mData.size())
            std::copy(mData.begin(), mData.end(), buffer);
        size = uint32(mData.size());
        return true;
    }
    bool SetCheatCodeSaveData(const char* data, uint32 size) override
    {
        // Copied by length, so zero bytes inside the data survive; the previous data is replaced
        // as a whole.
        mData.assign(data, data + size);
        ++mSets;
        return true;
    }

    std::string mData;
    int mSets = 0;
};

// A region tile's summary at a place of the map, saved or not. Like the
// game's regional city, once initialised it answers the terrain's word that
// the edges are reconciled by saying the connections are ready, when its
// city is the one open.
class cTileCity : public cTestRegionalCity, public cIHBMessageTarget2
{
public:
    cTileCity(int x, int z, int size, std::string savePath = {})
        : mX(x), mZ(z), mSize(size), mSavePath(std::move(savePath))
    {
    }
    // The message target is a second base at its own address, so it needs its own cast; other
    // interfaces are left to the base class. The caller owns the reference taken here.
    bool QueryInterface(uint32 iid, void** out) override
    {
        if (iid != cIHBMessageTarget2::kIID)
            return cTestRegionalCity::QueryInterface(iid, out);
        *out = static_cast<cIHBMessageTarget2*>(this);
        AddRef();
        return true;
    }
    // Both interfaces share the regional city's count, so a reference held through either one
    // keeps the whole tile alive.
    uint32 AddRef() override { return cTestRegionalCity::AddRef(); }
    uint32 Release() override { return cTestRegionalCity::Release(); }
    bool Init() override
    {
        // Needs WL::spMS2 to be set already: Subscribe does nothing without a server, and the tile
        // would then never answer.
        Subscribe(true);
        return cTestRegionalCity::Init();
    }
    bool Shutdown() override
    {
        // Has to run while the server is still published, or the subscription stays behind with a
        // pointer to this tile.
        Subscribe(false);
        return cTestRegionalCity::Shutdown();
    }
    // Other tiles hear the same message and stay silent, so one answer is posted for the open
    // city. The result is true whether or not the tile answered.
    bool DoMessage(cIHBMessage2* message) override
    {
        if (message->GetType() == cVQMRegionalCity::kMsgEdgesReconciled && IsOpenCitysTile())
            VQMPostMessage2(cVQMRegionalCity::kMsgConnectionsRebuilt, 0, 0, 0, 0, nullptr);
        return true;
    }
    void GetPosition(int& x, int& z) override
    {
        x = mX;
        z = mZ;
    }
    void GetCitySize(int& width, int& height) override { width = height = mSize; }
    // Gives the city its size in metres when one is set.
    bool SetupCity(cIVQMCity* city) override { return mMetres > 0.0f && city->SetSize(mMetres, mMetres); }
    void GetCitySaveFilePath(cIHBString& out) override { out.FromChar(mSavePath.c_str()); }

    int mX, mZ, mSize;
    std::string mSavePath;
    // At zero SetupCity returns false without touching the city; at 1024 it asks for a city of
    // 1024 by 1024 metres and returns what SetSize says.
    float mMetres = 0.0f;

private:
    void Subscribe(bool on)
    {
        if (cIHBMessageServer2* server = WL::spMS2)
            HBSetNotifications(*server, static_cast<cIHBMessageTarget2*>(this),
                               {cVQMRegionalCity::kMsgEdgesReconciled}, on);
    }
    bool IsOpenCitysTile()
    {
        cIVQMApp* app = WL::spVQM;
        if (!app || !app->GetCity())
            return false;
        // The pointer is written straight into the slot, which adds no reference, yet the holder
        // releases one at the end of the scope. That balances only because GetRegionalCity hands
        // its caller a reference; a plain assignment would leak it.
        cJXAutoRefCount<cIVQMRegionalCity> current;
        *reinterpret_cast<cIVQMRegionalCity**>(current.AsPPVoidParam()) = app->GetRegionalCity();
        // Both sides are cast to the same interface, so this compares object identity and not
        // positions or serial numbers.
        return current == static_cast<cIVQMRegionalCity*>(this);
    }
};

// Makes the city by its class ID, as loading a file does.
class cCityClassDirector : public cJXCOMDllDirector
{
public:
    uint32 GetDirectorID() const override { return 0x7E5C17D2; }
    void EnumClassObjects(void (*)(uint32, uint32, void*), void*) override {}

    static cCityClassDirector* Get()
    {
        // One director serves the whole process, so its classes are added once, while the
        // fixture's joined directors come and go with each test.
        static cCityClassDirector sDirector;
        return &sDirector;
    }

private:
    cCityClassDirector()
    {
        // The cast goes through the city interface to settle which base supplies the unknown
        // pointer when a class inherits several interfaces.
        AddCls(cVQMCity::kCLSID,
               [] { return static_cast<cIHBUnknown*>(static_cast<cIVQMCity*>(new cVQMCity)); });
        // The position, size and empty path are only starting values for a tile made by class ID.
        AddCls(cIVQMRegionalCity::kCLSID,
               [] {
                   return static_cast<cIHBUnknown*>(static_cast<cIVQMRegionalCity*>(new cTileCity(0, 0, 1)));
               });
    }
};

using tRecords = std::map<cHBPersistResourceKey, std::vector<uint8>>;

// A region folder with the application ready to open, save and load cities
// made of recording components.
class CityFileTest : public AppSettingsTest
{
protected:
    void SetUp() override
    {
        AppSettingsTest::SetUp();
        // mFileApp and mApp are the same object: mApp owns it, and mFileApp only keeps the derived
        // type within reach.
        mFileApp = new cCityFileApp;
        mApp.reset(mFileApp);
        mApp->SetFolders(Path("app/"), Path("data/"), Path("user/"));
        mFileApp->SetTempDirectory(Path("user/"));
        ASSERT_TRUE(mFramework->GetCOMObject()->RealInit());
        // Joined once the framework is initialised and before any city is made, since loading a
        // file creates its objects by class ID through these directors.
        mStandIns.emplace(cRecordingCityDirector::Get());
        mCityClass.emplace(cCityClassDirector::Get());
        // The list is static and would otherwise still hold the previous test's events.
        cRecordingCityComponent::sEvents.clear();
        mRegionFolder = Path("Documents/region");
        std::filesystem::create_directories(mRegionFolder);
        // The nation is given the parent folder, and the region is the "region" folder inside it.
        mNation.mRegions.FromChar(Path("Documents/").c_str());
        mFileApp->SetNation(&mNation);
        WL::spVQM = mApp.get();
        WL::spMS2 = &mServer;
        WL::spRM = &mResources;
        WL::spCCM = mCheats;
        nVQMUI::SetDialogProvider(&mDialogs);
    }
    void TearDown() override
    {
        // Closing the city can still send messages, and the hook may refer to locals of a test
        // body that has already returned.
        mServer.mOnSend = nullptr;
        // The city closes while the server, resources and cheats are still published, because its
        // components may reach for them on the way out.
        mApp->PartialCloseCity();
        // Comes before WL::spMS2 is cleared, since the tile unsubscribes through it.
        if (mTile)
            mTile->Shutdown();
        cRecordingCityComponent::sMissing.clear();
        mFileApp->SetRegionalCityHolder(nullptr);
        mFileApp->SetNation(nullptr);
        nVQMUI::SetDialogProvider(nullptr);
        WL::spCCM = nullptr;
        WL::spRM = nullptr;
        WL::spMS2 = nullptr;
        WL::spVQM = nullptr;
        // From here mFileApp dangles. The directors leave next, before the framework they joined
        // shuts down.
        mApp.reset();
        mCityClass.reset();
        mStandIns.reset();
        mFramework->GetCOMObject()->RealShutdown();
        AppSettingsTest::TearDown();
    }

    cIVQMCity* City() { return mApp->GetCity(); }
    // CityPath("Hills") gives the file "City - Hills.vqm" in the region folder.
    std::string CityPath(const std::string& name) const { return mRegionFolder + "/City - " + name + ".vqm"; }
    // The path the city itself reports, to be compared with CityPath. The cast is needed because
    // GetCity is reached here from a const method.
    std::string SavePath() const
    {
        cJXString path;
        const_cast<CityFileTest*>(this)->mApp->GetCity()->GetCitySaveFilePath(path);
        return path.ToChar();
    }

    // A new city of that name on its region tile, saved into the region's
    // folder; its tile's summary in the file tells the file is its own.
    void SaveNewCity(const std::string& name, bool established = true)
    {
        // A failed ASSERT leaves only this helper, not the test that called it, so the test goes
        // on without a saved file.
        ASSERT_TRUE(NewCityOnTile());
        City()->SetEstablished(established);
        City()->SetCityName(cJXString(name.c_str()));
        ASSERT_TRUE(mApp->SaveCity(cJXString(CityPath(name).c_str()), false));
    }

    bool NewCityOnTile(float metres = 0.0f)
    {
        auto* tile = new cTileCity(2, 2, 1);
        tile->mMetres = metres;
        mTile = tile;
        // As the region does with the summaries it holds.
        tile->Init();
        // Handed over before NewCity, so the application already has its tile while the city is
        // being made.
        mFileApp->SetRegionalCityHolder(&mTile);
        if (!mApp->NewCity())
            return false;
        // Copied afterwards because the number exists only once the city does. The downcast holds
        // because mTile was set to a cTileCity just above.
        static_cast<cTileCity*>(static_cast<cIVQMRegionalCity*>(mTile))->mSerial =
            City()->GetCitySerialNumber();
        return true;
    }

    // Saved under the name, closed, loaded and saved again: the records of
    // both saves.
    std::pair<tRecords, tRecords> SaveLoadSave(const std::string& name)
    {
        // Uses EXPECT throughout because gtest's ASSERT macros can't be used in a function that
        // returns a value.
        const std::string path = CityPath(name);
        std::pair<tRecords, tRecords> saves;
        EXPECT_TRUE(mApp->SaveCity(cJXString(path.c_str()), false));
        // Read now, because the second save goes to the same path.
        saves.first = ReadRecords(path);
        // Destroys the city, so component pointers taken before this call must be fetched again
        // afterwards.
        EXPECT_TRUE(mApp->CloseCity());
        EXPECT_TRUE(mApp->LoadCity(cJXString(path.c_str()), &mTile)) << LogText();
        EXPECT_TRUE(mApp->SaveCity(cJXString(path.c_str()), false));
        saves.second = ReadRecords(path);
        return saves;
    }

    std::set<std::string> FilesInFolder() const
    {
        // Directory order is unspecified; the set makes the result comparable. Subfolders are
        // listed as well.
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(mRegionFolder))
            names.insert(entry.path().filename().string());
        return names;
    }

    // The types of the messages sent, then posted, since the last clear.
    // The segment's progress messages are left out.
    std::vector<uint32> SentTypes() const { return Types(mServer.mSent); }
    std::vector<uint32> PostedTypes() const { return Types(mServer.mPosted); }
    // The first message of that type sent; null when none was.
    cIHBMessage2Standard* Sent(uint32 type) const
    {
        for (const auto& message : mServer.mSent)
        {
            if (message->GetType() == type)
                return message;
        }
        // A message that is found belongs to the server's list, so the pointer is good only until
        // ClearMessages.
        return nullptr;
    }
    void ClearMessages()
    {
        mServer.mSent.clear();
        mServer.mPosted.clear();
    }

    // A file that can't be opened gives an empty map and no failure, so check for a known key as
    // well as comparing two maps.
    static tRecords ReadRecords(const std::string& path)
    {
        tRecords records;
        cJXAutoRefCount<cHBDBSegmentPackedFile> file(new cHBDBSegmentPackedFile);
        file->Init();
        file->SetPath(cJXString(path.c_str()));
        if (!file->Open(true, false))
            return records;
        cJXAutoRefCount<cHBPersistResourceKeyList> keys(new cHBPersistResourceKeyList());
        file->GetResourceKeyList(keys, nullptr);
        // Indexing the map creates the entry, so a key with an empty record still counts in a
        // comparison.
        for (uint32 i = 0; i < keys->Size(); ++i)
            VQMReadBinaryRecord(file, keys->GetKey(i), records[keys->GetKey(i)], 0xFFFFFFFF);
        file->Close();
        file->Shutdown();
        return records;
    }
    // Lets change alter the package at path as a plain package.
    static void ChangeFile(const std::string& path, const std::function<void(cIHBPersistDBSegment&)>& change)
    {
        cJXAutoRefCount<cHBDBSegmentPackedFile> file(new cHBDBSegmentPackedFile);
        file->Init();
        file->SetPath(cJXString(path.c_str()));
        // If the file won't open, change is never run. The package is closed again before the
        // helper returns, so a test can load the altered file straight away.
        ASSERT_TRUE(file->Open(true, true));
        change(*file);
        ASSERT_TRUE(file->Close());
        file->Shutdown();
    }

    std::string mRegionFolder;
    // Optional so that joining waits for the framework's start in SetUp and leaving happens before
    // its shutdown in TearDown, not in the fixture's destructor.
    std::optional<cJoinedDirector> mStandIns;
    std::optional<cJoinedDirector> mCityClass;
    cFakeNation mNation;
    cJXAutoRefCount<cIVQMRegionalCity> mTile;
    cCityFileApp* mFileApp = nullptr;
    cCityFileServer mServer;
    cListingResourceManager mResources;
    cJXAutoRefCount<cSavedDataCheats> mCheats{new cSavedDataCheats};
    cScriptedDialogs mDialogs;

private:
    static std::vector<uint32> Types(const std::vector<cJXAutoRefCount<cIHBMessage2Standard>>& messages)
    {
        std::vector<uint32> types;
        for (const auto& message : messages)
        {
            if (message->GetType() != cVQMDBSegment::kCompletionMessage)
                types.push_back(message->GetType());
        }
        return types;
    }
};
