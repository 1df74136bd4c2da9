/*
 * Creates, loads, saves and closes the one open city, held in mpCity. A load opens the city's file
 * as a segment, registers it through mpCityDBSegment, reads the city and its regional summary, and
 * then announces the city through StartCity, which NewCity shares. A save writes a temporary file
 * and puts it in place of the old one only once it is complete. PartialCloseCity takes the city
 * down but keeps its region tile in mpRegionalCity; CloseCity gives up the tile too and refreshes
 * the region around it.
 */
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXFile.h"
#include "HBFrame/Jaxell/Objects/cJXVariant.h"
#include "HBFrame/Jaxell/Objects/cJXVersion.h"
#include "HBFrame/Jaxell/System/cJXAutoCursor.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "VQM000App/App/cVQMApp.h"
#include "VQM000App/App/cWinVQMApp.h"
#include "VQM000App/City/cIVQMRegion.h"
#include "VQM000App/City/cIVQMRegionalCity.h"
#include "VQM000App/City/cVQMCity.h"
#include "VQMLib/Commands/cVQMAutoFlushInputMessageQueue.h"
#include "VQMLib/Saving/VQMFileReplacement.h"
#include "VQMLib/Saving/VQMSaveGame.h"
#include "VQMLib/Saving/VQMSerializableReferences.h"
#include "VQMLib/Saving/cVQMAutoLoadStream.h"
#include "VQMLib/Saving/cVQMAutoSaveStream.h"
#include "VQMLib/Saving/cVQMDBSegment.h"
#include "VQMLib/Utility/VQMAppLog.h"
#include "VQMLib/Windows/VQMGamePause.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/Windows/cVQMAutoDisableAppSwitching.h"
#include "VQMLib/Windows/cVQMAutoGamePause.h"
#include "VQMSim/Neighbors/cIVQMNeighborsSimulator.h"

#include <string>
#include <utility>
#include <vector>

namespace
{
// The stages of a city's life, as the rest of the game follows them.
constexpr uint32 kMsgCityCreated = 0x26D31EC0;
constexpr uint32 kMsgCityInitDone = 0x2B96B3EA;
constexpr uint32 kMsgCityInitializedKind = 0x26D31EC1;
constexpr uint32 kMsgCityInitAfter = 0xAB96B05F;
constexpr uint32 kMsgCityStarted = 0xEA8AE29A;
constexpr uint32 kMsgCityShuttingDown = 0x26D31EC2;
constexpr uint32 kMsgCityShutDown = 0x26D31EC3;

// A city file's stages.
constexpr uint32 kMsgFileOpened = 0x26C63340;
constexpr uint32 kMsgFileRead = 0x26C63341;
constexpr uint32 kMsgFileReadAfter = 0x26C63342;
constexpr uint32 kMsgSaveStarting = 0x26C63343;
constexpr uint32 kMsgSaveStartingAfter = 0x26C63346;
constexpr uint32 kMsgAppRecordWritten = 0x26C63344;
constexpr uint32 kMsgAppRecordWrittenAfter = 0x26C63345;

// The records the application writes itself.
constexpr cHBPersistResourceKey kBuildVersionKey{0x0B7D45E0, 0x0B7D45E1, 0x0B7D45E2};
constexpr uint16 kBuildVersionRecordVersion = 3;
constexpr cHBPersistResourceKey kAppRecordKey{0x49DD6F4C, 0x49DD6F4E, 1};
constexpr uint16 kAppRecordStreamVersion = 1;
// Write puts this number first inside the record and Read checks it, whereas
// kAppRecordStreamVersion goes to the save stream around it. Both checks want an exact match, so
// raising either number alone makes files already saved unreadable.
constexpr uint16 kAppRecordVersion = 2;

constexpr uint32 kInputHoldMilliseconds = 1000;
// One region tile.
constexpr float kSmallCityMetres = 1024.0f;

cIHBPersistResourceManager* ResourceManager()
{
    return WL::spRM;
}

void CollectGarbage()
{
    if (cIHBPersistResourceManager* manager = ResourceManager())
        manager->ForceGarbageCollection();
}

// A new game save segment on path, open as asked; null when it does not open.
cJXAutoRefCount<cVQMDBSegment> OpenCitySegment(const cJXString& path, bool read, bool write)
{
    cJXAutoRefCount<cVQMDBSegment> segment(new cVQMDBSegment);
    if (segment->Init() && segment->SetPath(path) && segment->Open(read, write))
        return segment;
    segment->Shutdown();
    return nullptr;
}

bool WriteBuildVersion(cIHBPersistDBSegment* segment)
{
    cVQMAutoSaveStream record(segment, kBuildVersionKey.type, kBuildVersionKey.group,
                              kBuildVersionKey.instance, kBuildVersionRecordVersion);
    if (!record.IsOpen())
        return false;
    cJXVersion version;
    for (uint32 part = 0; part < 4; ++part)
        record.mpStream->SetUint32(version.GetModuleVersion(part));
    return !record.mpStream->GetError() && record.Close();
}

// The file the city is saved in: named after the city in the region's
// folder, where the file it was asked to be saved as stays its own even
// without a summary to recognise it by. Without a region the city has no
// tile, so it stays in the file it was asked to be saved as.
void FinalSavePath(cIVQMCity& city, const cJXString& requestedPath, cJXString& out)
{
    cJXString name;
    city.GetCityName(name);
    VQMCreateSavePathForCity(name, city.GetCitySerialNumber(), out, &requestedPath);
    if (out.Strlen() == 0)
        out = requestedPath;
}
} // namespace

void cVQMApp::DrainMessageServers()
{
    RunMessageServerPump(100, 500, 5000);
    RunMessageServer2Pump(100, 500, 5000);
}

// When loading, path is the city's file and extra is null or the file's version; when saving, path
// is the temporary file and extra the final path. Both point at objects the caller owns, in
// FinishLoadedCity even a local variant, so a receiver must not hold on to them.
void cVQMApp::SendFileMessage(uint32 type, cIHBPersistDBSegment* segment, const cJXString* path, void* extra,
                              uint32 data4)
{
    cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
    message->SetType(type);
    message->SetVoid1(segment);
    message->SetVoid2(const_cast<cJXString*>(path));
    message->SetVoid3(extra);
    message->SetData4(data4);
    Deliver(message, false);
}

// mpCity must be set, and sized or read, before this runs. Init sits between the first two
// messages, so kMsgCityCreated announces a city that is not initialized yet. A new city travels as
// kind 1 and a loaded one as 0.
void cVQMApp::StartCity(bool isNew)
{
    const uint32 kind = isNew ? 1 : 0;
    PostCityMessage(mpCity, kMsgCityCreated, kind, 0, false);
    mpCity->Init();
    PostCityMessage(mpCity, kMsgCityInitDone, 0, 0, true);
    PostCityMessage(mpCity, kMsgCityInitializedKind, kind, 0, true);
    PostCityMessage(mpCity, kMsgCityInitAfter, 0, 0, true);
    PostCityMessage(mpCity, kMsgCityStarted, 0, 0, true);
}

bool cVQMApp::NewCity()
{
    // An open city is refused here, not closed: DoCityObliteration closes it beforehand, while
    // LoadCity does so itself.
    if (mpCity)
        return false;
    cJXAutoCursor busy(kBusyCursor);
    cVQMAutoFlushInputMessageQueue holdInput(kInputHoldMilliseconds);
    if (mpWinVQMApp)
    {
        mpWinVQMApp->DestroyCurrentScreen();
        mpWinVQMApp->CreateCityScreen();
    }
    cVQMCity* city = new cVQMCity;
    // mpCity is a plain pointer that owns one reference; this is the one ReleaseCity gives back.
    city->AddRef();
    mpCity = city;
    if (mpRegionalCity)
        mpRegionalCity->SetupCity(mpCity);
    else
        // Without a region tile to size it the city would have no ground.
        mpCity->SetSize(kSmallCityMetres, kSmallCityMetres);
    StartCity(true);
    DrainMessageServers();
    CollectGarbage();
    return true;
}

bool cVQMApp::LoadCity(const cJXString& path, cJXAutoRefCount<cIVQMRegionalCity>* regionalCity)
{
    if (mpCity)
        CloseCity();
    // Set after CloseCity, which takes the old tile out of mpRegionalCity. AdoptLoadedRegionalCity
    // may still replace it with the summary read from the file.
    mpRegionalCity = regionalCity ? *regionalCity : nullptr;
    cJXAutoCursor busy(kBusyCursor);
    cVQMAutoFlushInputMessageQueue holdInput(kInputHoldMilliseconds);
    const bool loaded = LoadCityFile(path, regionalCity);
    // Without a city open there is no tile's city either.
    if (!loaded)
    {
        mpRegionalCity = nullptr;
        VQMAppLogError(("The city could not be opened: " + mLoadCityFailure).c_str(), path);
    }
    DrainMessageServers();
    CollectGarbage();
    return loaded;
}

// Each way to fail leaves its reason in mLoadCityFailure. A file that does not open or has a
// version out of range is turned away before anything is registered; only unreadable records need
// the clean-up at the end.
bool cVQMApp::LoadCityFile(const cJXString& path, cJXAutoRefCount<cIVQMRegionalCity>* regionalCity)
{
    mLoadCityFailure.clear();
    cJXAutoRefCount<cVQMDBSegment> segment = OpenCitySegment(path, true, false);
    if (!segment)
    {
        mLoadCityFailure =
            cJXFile::FileExists(path) ? "the file does not open as a saved city" : "the file is not there";
        return false;
    }
    const uint32 version = VQMReadAppLoadSaveVersion(segment);
    if (version < kVQMAppLoadSaveVersionOldest || version > kVQMAppLoadSaveVersion)
    {
        mLoadCityFailure =
            "the file was saved in version " + std::to_string(version) + ", which this game does not read";
        segment->Shutdown();
        return false;
    }
    SendFileMessage(kMsgFileOpened, segment, &path, nullptr, 0);
    // Registered before the records are read, so that lookups through the resource manager can
    // reach this file meanwhile. The member keeps the segment after this method returns.
    mpCityDBSegment = segment.operator cVQMDBSegment*();
    if (cIHBPersistResourceManager* manager = ResourceManager())
        manager->RegisterDBSegmentBack(*mpCityDBSegment);
    const bool loaded = ReadCityFile(segment, version);
    // Needed after a failure too: Read may have stored a summary before closing the record failed,
    // and it is shut down here. After a success it must precede FinishLoadedCity, which takes the
    // serial number from mpRegionalCity.
    AdoptLoadedRegionalCity(loaded, regionalCity);
    if (loaded)
        FinishLoadedCity(segment, path, version);
    else
    {
        mLoadCityFailure = "the city's records in the file do not read";
        ReleaseCity();
        // A file that did not load leaves no segment behind.
        UnregisterCityDBSegment();
    }
    return loaded;
}

void cVQMApp::GetLoadCityFailure(cIHBString& reason)
{
    reason.FromChar(mLoadCityFailure.c_str());
}

bool cVQMApp::ReadCityFile(cIHBPersistDBSegment* segment, uint32 version)
{
    cJXAutoRefCount<cIVQMDBSegment> gameSegment;
    if (!segment || !segment->QueryInterface(cIVQMDBSegment::kIID, gameSegment.AsPPVoidParam()) ||
        !gameSegment->LoadClassObjects(version))
        return false;
    cVQMAutoLoadStream record(segment, kAppRecordKey.type, kAppRecordKey.group, kAppRecordKey.instance);
    if (!record.IsOpen() || record.mVersion != kAppRecordStreamVersion)
        return false;
    // The file's version rides along as the stream's user data, where objects reading themselves
    // from the stream can find it.
    cJXAutoRefCount<cIHBVariant> fileVersion(new cJXVariant(version));
    record.mpStream->SetUserData(fileVersion);
    return Read(*record.mpStream, segment) && record.Close();
}

// The serial number, path and name flag are settled first, then the screen is rebuilt, and only
// then do the file messages and StartCity tell others about the city.
void cVQMApp::FinishLoadedCity(cIHBPersistDBSegment* segment, const cJXString& path, uint32 version)
{
    // Without a region tile the city keeps the serial number it was saved
    // with, which also names its file.
    if (mpRegionalCity)
        mpCity->SetCitySerialNumber(mpRegionalCity->GetCitySerialNumber());
    mpCity->SetCitySaveFilePath(path);
    mpCity->SetCityNameChanged(false);
    if (mpWinVQMApp)
    {
        mpWinVQMApp->DestroyCurrentScreen();
        mpWinVQMApp->CreateCityScreen();
    }
    cJXVariant fileVersion(version);
    SendFileMessage(kMsgFileRead, segment, &path, &fileVersion, 0);
    SendFileMessage(kMsgFileReadAfter, segment, &path, nullptr, 0);
    StartCity(false);
}

// mpCity is already null when Release runs, so code reached while the city goes away finds no open
// city. With no city this does nothing, so callers need not check.
void cVQMApp::ReleaseCity()
{
    if (cIVQMCity* city = std::exchange(mpCity, nullptr))
        city->Release();
}

// Read relies on this order: the version, then the city. The regional summary goes to the segment,
// not into this stream, and is left out for a city without a tile, which is why Read accepts a
// file that has none.
bool cVQMApp::Write(cIHBOStream& stream, cIHBPersistDBSegment* segment)
{
    stream.SetUint16(kAppRecordVersion);
    if (!VQMWriteHBSerializable(stream, mpCity) || stream.GetError())
        return false;
    if (mpRegionalCity)
        return VQMWriteRegionalCity(segment, mpRegionalCity);
    return true;
}

bool cVQMApp::Read(cIHBIStream& stream, cIHBPersistDBSegment* segment)
{
    uint16 version = 0;
    if (!stream.GetUint16(version) || version != kAppRecordVersion)
        return false;
    cIVQMCity* city = nullptr;
    if (!VQMReadHBSerializable(stream, cIVQMCity::kIID, reinterpret_cast<void**>(&city)))
        return false;
    // A file without its city has nothing to open.
    if (!city)
        return false;
    // The old city is given up only now that another has been read; an earlier failure leaves
    // mpCity as it was. mpCity takes over the reference that came with the new city, so there is
    // no AddRef.
    ReleaseCity();
    mpCity = city;
    cIVQMRegionalCity* summary = nullptr;
    if (!VQMReadRegionalCity(segment, summary))
        return true;
    if (mpLoadedRegionalCity)
        mpLoadedRegionalCity->Shutdown();
    mpLoadedRegionalCity = summary;
    summary->Release();
    return true;
}

// Settles what becomes of the summary Read left in mpLoadedRegionalCity. After a good load with a
// holder, it replaces both the caller's entry and mpRegionalCity, so the two share one object.
// Otherwise it is shut down. When the file had no summary, both stay as they were.
void cVQMApp::AdoptLoadedRegionalCity(bool adopt, cJXAutoRefCount<cIVQMRegionalCity>* holder)
{
    cJXAutoRefCount<cIVQMRegionalCity> summary = std::move(mpLoadedRegionalCity);
    if (!summary)
        return;
    if (!adopt || !holder)
    {
        summary->Shutdown();
        return;
    }
    if (*holder)
        (*holder)->Shutdown();
    *holder = summary;
    mpRegionalCity = summary;
}

// Saves under the path the city already has. With an empty path this returns false, so a first
// save has to name one through the other overload.
bool cVQMApp::SaveCity(bool keepThumbnails)
{
    if (!mpCity)
        return false;
    cJXString path;
    mpCity->GetCitySaveFilePath(path);
    return path.Strlen() > 0 && SaveCity(path, keepThumbnails);
}

// The city is written to a temporary file, the old segment is closed, the temporary file is synced
// and takes the final name, and the result is registered again. A failure before the replacement
// leaves the previous file in place and gives the city its earlier path back.
bool cVQMApp::SaveCity(const cJXString& path, bool keepThumbnails)
{
    cJXAutoCursor busy(kBusyCursor);
    cVQMAutoFlushInputMessageQueue holdInput(kInputHoldMilliseconds);
    cVQMAutoGamePause pause(false, true, true, true);
    [[maybe_unused]] cVQMAutoDisableAppSwitching noSwitching;
    if (!mpCity)
        return false;
    cJXString finalPath;
    FinalSavePath(*mpCity, path, finalPath);
    // A renamed city leaves its file under the old name behind.
    const bool renamed = !finalPath.IsEqual(path, true);
    cJXString previousPath;
    mpCity->GetCitySaveFilePath(previousPath);
    mpCity->SetCitySaveFilePath(finalPath);

    cJXString tempPath;
    bool saved = finalPath.Strlen() > 0 && VQMMakeTempFileBeside(finalPath, tempPath) &&
                 WriteCityFile(tempPath, finalPath, keepThumbnails);
    // The old file stays registered while the city is written, but its segment has to be closed
    // before that file is replaced. This also runs after a failed write, so the registration below
    // starts with none held.
    UnregisterCityDBSegment();
    saved = saved && VQMSyncFile(tempPath) && VQMReplaceFile(tempPath, finalPath);
    if (!saved && tempPath.Strlen() > 0)
        cJXFile::Remove(tempPath);
    if (saved)
    {
        mpCity->SetCityNameChanged(false);
        // For a city asked to be saved as A but now named B, finalPath is B, and A goes only after
        // B is in place. Two different paths can still lead to one file; removing path would then
        // delete the city just saved.
        if (renamed && cJXFile::FileExists(path) && !VQMIsSameFile(path, finalPath))
            cJXFile::Remove(path);
    }
    const cJXString& currentPath = saved ? finalPath : previousPath;
    mpCity->SetCitySaveFilePath(currentPath);
    // The old segment was closed above, so a file is opened again even after a failed save, then
    // from the previous path.
    if (currentPath.Strlen() > 0)
        RegisterCityDBSegment(currentPath);
    if (saved)
        WriteAdjacentCitySummaries();
    return saved;
}

// The neighbours' own files carry this city's summary in their region
// view, so they are brought up to date with it.
void cVQMApp::WriteAdjacentCitySummaries()
{
    if (!WL::spNeighborsSim)
        return;
    std::list<cJXAutoRefCount<cIVQMRegionalCity>> neighbours;
    WL::spNeighborsSim->GetAdjacentCities(neighbours, true);
    for (const auto& neighbour : neighbours)
    {
        cJXString neighbourPath;
        neighbour->GetCitySaveFilePath(neighbourPath);
        if (neighbourPath.Strlen() > 0 && !VQMWriteRegionalCity(neighbourPath, neighbour))
            VQMAppLogNote("Could not write this city's summary into", neighbourPath);
    }
}

// Only tempPath is written; finalPath is just passed on to the messages' receivers. Each step runs
// only if the ones before it worked, but once the segment is open, Close and Shutdown run in any
// case.
bool cVQMApp::WriteCityFile(const cJXString& tempPath, const cJXString& finalPath, bool keepThumbnails)
{
    cJXAutoRefCount<cVQMDBSegment> segment = OpenCitySegment(tempPath, false, true);
    if (!segment)
        return false;
    const uint32 keep = keepThumbnails ? 1 : 0;
    auto* finalPathText = const_cast<cJXString*>(&finalPath);
    SendFileMessage(kMsgSaveStarting, segment, &tempPath, finalPathText, keep);
    SendFileMessage(kMsgSaveStartingAfter, segment, &tempPath, finalPathText, keep);
    bool written = VQMWriteAppLoadSaveVersion(segment) && WriteBuildVersion(segment);
    if (written)
    {
        cVQMAutoSaveStream record(segment, kAppRecordKey.type, kAppRecordKey.group, kAppRecordKey.instance,
                                  kAppRecordStreamVersion);
        written = record.IsOpen() && Write(*record.mpStream, segment) && record.Close();
    }
    if (written)
    {
        SendFileMessage(kMsgAppRecordWritten, segment, &tempPath, finalPathText, keep);
        // Unlike the other file messages, this one carries no segment, so its receivers must
        // expect null there.
        SendFileMessage(kMsgAppRecordWrittenAfter, nullptr, &tempPath, finalPathText, keep);
        written = segment->SaveClassObjects();
    }
    // Closing writes the package's index: only then is the file whole.
    written = segment->Close() && written;
    segment->Shutdown();
    return written;
}

void cVQMApp::RegisterCityDBSegment(const cJXString& path)
{
    cJXAutoRefCount<cVQMDBSegment> segment = OpenCitySegment(path, true, false);
    if (!segment)
        return;
    mpCityDBSegment = segment.operator cVQMDBSegment*();
    if (cIHBPersistResourceManager* manager = ResourceManager())
        manager->RegisterDBSegmentBack(*mpCityDBSegment);
}

// The member is emptied first, so a repeated call finds nothing to do. The manager lets go of the
// segment before it closes, so no lookup meets a closed one.
void cVQMApp::UnregisterCityDBSegment()
{
    cJXAutoRefCount<cIHBPersistDBSegment> segment = std::move(mpCityDBSegment);
    if (!segment)
        return;
    if (cIHBPersistResourceManager* manager = ResourceManager())
        manager->UnregisterDBSegment(*segment);
    segment->Close();
    segment->Shutdown();
}

// Leaves mpRegionalCity alone, so a NewCity that follows lands on the same tile. Queued messages
// get a turn while the city still exists, and the city is released before the segment it came from
// is closed.
bool cVQMApp::PartialCloseCity()
{
    if (!mpCity)
    {
        CollectGarbage();
        return false;
    }
    VQMGamePause(true, false, true, true, true);
    DrainMessageServers();
    PostCityMessage(mpCity, kMsgCityShuttingDown, 0, 0, false);
    mpCity->Shutdown();
    PostCityMessage(mpCity, kMsgCityShutDown, 0, 0, true);
    ReleaseCity();
    UnregisterCityDBSegment();
    CollectGarbage();
    return true;
}

bool cVQMApp::CloseCity()
{
    const bool closed = PartialCloseCity();
    // No city is open any more, so none stands on a tile.
    cJXAutoRefCount<cIVQMRegionalCity> tile = std::move(mpRegionalCity);
    // tile holds its own reference, so the summary stays valid while the region's entry for it is
    // reloaded or removed.
    if (closed && tile)
        ReloadRegionTiles(tile);
    CollectGarbage();
    return closed;
}

// The closed city's tile and its neighbours' are read again from their
// files, which the city's saves changed.
void cVQMApp::ReloadRegionTiles(cIVQMRegionalCity* closed)
{
    cIVQMRegion* region = GetRegion();
    if (!region)
        return;
    int x0 = 0, z0 = 0, width0 = 0, height0 = 0;
    closed->GetPosition(x0, z0);
    closed->GetCitySize(width0, height0);
    cJXString savePath;
    closed->GetCitySaveFilePath(savePath);
    // A city never saved has no file to come back from: its tile is empty.
    if (savePath.Strlen() == 0)
    {
        if (cIVQMRegion::tCityHolder* holder = region->GetCity(x0, z0); holder && *holder == closed)
            region->RemoveCity(*holder);
        return;
    }
    // The loop walks a list collected beforehand, while ReloadCity gets the region's own holder,
    // looked up again by position.
    std::vector<cIVQMRegion::tCityHolder> cities;
    region->GetAllCities(cities);
    for (cIVQMRegion::tCityHolder& city : cities)
    {
        int x = 0, z = 0, width = 0, height = 0;
        city->GetPosition(x, z);
        // With x0 = 4 and width0 = 2, a neighbour of width 1 qualifies from x = 3 (4 - 1) to x = 6
        // (4 + 2), where it just shares an edge; x = 2 or x = 7 leaves a gap. The same must hold
        // for z.
        city->GetCitySize(width, height);
        // The city itself and every city sharing an edge or a corner with it.
        const bool touches = x0 - width <= x && x <= x0 + width0 && z0 - height <= z && z <= z0 + height0;
        if (!touches)
            continue;
        if (cIVQMRegion::tCityHolder* holder = region->GetCity(x, z); holder && *holder)
            region->ReloadCity(*holder);
    }
}
