/*
 * Keeps the list of the player's regions in line with the folders on disk and runs the active one.
 * Init settles the regions folder, fills the list from its subfolders, from copied game data or
 * with a starter region, then picks and starts the active region. Regions are addressed by their
 * index in the list, so a deletion also has to correct the active index. The two folder names are
 * static: all nations share them, and they outlast Shutdown.
 */
#include "VQM000App/Region/cVQMNation.h"

#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "VQM000App/App/cIVQMApp.h"
#include "VQM000App/Region/VQMRegionFiles.h"
#include "VQM000App/Region/cVQMRegion.h"
#include "VQMLib/Utility/VQMPreferences.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <cstring>
#include <string>

cJXString cVQMNation::sRegionsFolder;
cJXString cVQMNation::sDownloadFolder;

bool cVQMNation::QueryInterface(uint32 iid, void** out)
{
    switch (iid)
    {
    // Each base has its own place in the object, so the pointer is cast to the interface asked for
    // before it becomes a void pointer. An unknown id leaves out and the count untouched.
    case cIHBUnknown::kIID:
    case cIVQMNation::kIID:
        *out = static_cast<cIVQMNation*>(this);
        break;
    case cIHBMessageTarget2::kIID:
        *out = static_cast<cIHBMessageTarget2*>(this);
        break;
    case cIHBSerializable::kIID:
        *out = static_cast<cIHBSerializable*>(this);
        break;
    default:
        return false;
    }
    AddRef();
    return true;
}

uint32 cVQMNation::AddRef()
{
    return ++mRefCount;
}

uint32 cVQMNation::Release()
{
    // The count is still 1 while Shutdown runs, so a reference taken and dropped during it goes 1,
    // 2, 1 and does not delete the nation a second time.
    if (mRefCount > 1)
        return --mRefCount;
    Shutdown();
    delete this;
    return 0;
}

void cVQMNation::SetRegionsFolder(const cIHBString& folder)
{
    sRegionsFolder.Copy(folder);
    if (sRegionsFolder.Strlen() > 0 && !sRegionsFolder.EndsWith("/", 1))
        sRegionsFolder.Append("/", 1);
    // "Games/Regions" gives "Games/Regions/" and "Games/Regions/Downloads/". With an empty name
    // nothing is created on disk.
    sDownloadFolder = sRegionsFolder;
    sDownloadFolder.Append(cJXString("Downloads/"));
    if (sRegionsFolder.Strlen() == 0)
        return;
    VQMCreateFolder(sRegionsFolder.ToChar());
    VQMCreateFolder(sDownloadFolder.ToChar());
}

void cVQMNation::StaticInit()
{
    // A folder named earlier stands; the application is asked only while there is none.
    if (sRegionsFolder.Strlen() > 0 || !WL::spVQM)
        return;
    cJXString folder;
    WL::spVQM->GetRegionsDirectory(folder);
    SetRegionsFolder(folder);
}

bool cVQMNation::Init()
{
    if (mbInitialized)
        return true;
    // Set first, so that a call to Init from within the steps below returns at once.
    mbInitialized = true;
    StaticInit();
    ReadSimulatorTunableValues();
    // LoadRegions only appends, so the list has to start empty.
    ReleaseRegions();
    // The copy is tried only when no region folder was found, the starter region only when the
    // copy yields none either. The list takes its own reference, so Release gives back the one
    // that came with the new region.
    if (!LoadRegions() && !CopyNewUserRegions())
        mRegions.emplace_back(cVQMRegion::CreateStarterRegion())->Release();
    ChooseActiveRegion();
    cIVQMRegion* active = GetActiveRegion();
    const bool resetNeeded = !active || !active->Init();
    Subscribe(true);
    // A first run restores the tutorial region when the player has none.
    const bool firstRun = WL::spVQM && WL::spVQM->IsRunFirstTimeAfterInstall() &&
                          FindTutorialRegion(DefaultTutorialDirName()) < 0;
    if (resetNeeded || firstRun)
        ResetTutorialCities();
    return true;
}

void cVQMNation::ChooseActiveRegion()
{
    mActiveIndex = -1;
    int32 index = 0;
    if (GetIndexOfCurrentRegionSettingInPreferences(index))
    {
        mActiveIndex = index;
        return;
    }
    if (mRegions.empty())
        return;
    // The first region, unless the default tutorial region holds a
    // tutorial city to play.
    mActiveIndex = 0;
    const std::string wanted = DefaultTutorialDirName();
    for (int32 i = 0; i < GetRegionCount(); ++i)
    {
        cIVQMRegion* region = mRegions[size_t(i)];
        if (VQMLowered(region->GetDirectoryName().ToChar()) == wanted && HoldsTutorialCity(region))
        {
            mActiveIndex = i;
            return;
        }
    }
}

bool cVQMNation::Shutdown()
{
    if (!mbInitialized)
        return true;
    mbInitialized = false;
    Subscribe(false);
    // The active region is shut down while the list and the index still lead to it; ReleaseRegions
    // clears both.
    if (cIVQMRegion* active = GetActiveRegion())
        active->Shutdown();
    ReleaseRegions();
    mEconomyCurves.clear();
    return true;
}

void cVQMNation::ReleaseRegions()
{
    mRegions.clear();
    mActiveIndex = -1;
}

void cVQMNation::Subscribe(bool on)
{
    cIHBMessageServer2* server = WL::spMS2;
    if (!server)
        return;
    for (const uint32 type : {kMsgPostCityInit, kMsgPreCityShutdown, kMsgResetTutorials})
    {
        if (on)
            server->AddNotification(this, type);
        else
            server->RemoveNotification(this, type);
    }
}

bool cVQMNation::LoadRegions()
{
    bool found = false;
    for (const std::string& name : VQMListSubfolders(sRegionsFolder.ToChar()))
    {
        if (VQMLowered(name) == "downloads")
            continue;
        cJXAutoRefCount<cIVQMRegion> region(new cVQMRegion);
        region->SetName(cJXString(name.c_str()));
        region->SetDirectoryName(cJXString(name.c_str()));
        region->LoadConfig();
        mRegions.push_back(region);
        found = true;
    }
    return found;
}

bool cVQMNation::CopyNewUserRegions()
{
    if (sRegionsFolder.Strlen() == 0 || !VQMIsFolder(sRegionsFolder.ToChar()) || !WL::spVQM)
        return false;
    cJXString data, language;
    WL::spVQM->GetDataDirectory(data, -1);
    WL::spVQM->GetDataDirectory(language, 0);
    VQMCopyRegionFiles(sRegionsFolder.ToChar(), std::string(data.ToChar()) + "Regions/");
    // The language's own regions replace files of the same name.
    if (!language.IsEqual(data, true))
        VQMCopyRegionFiles(sRegionsFolder.ToChar(), std::string(language.ToChar()) + "Regions/");
    return LoadRegions();
}

cIVQMRegion* cVQMNation::GetRegion(int32 index)
{
    return index >= 0 && index < GetRegionCount() ? static_cast<cIVQMRegion*>(mRegions[size_t(index)])
                                                  : nullptr;
}

void cVQMNation::SetActiveRegion(int32 index)
{
    if (index == mActiveIndex)
        return;
    if (cIVQMRegion* active = GetActiveRegion())
        active->Shutdown();
    // An index without a region, such as -1, leaves none active. The old region has been shut down
    // by then, before the new one starts.
    mActiveIndex = GetRegion(index) ? index : -1;
    if (cIVQMRegion* active = GetActiveRegion())
        active->Init();
}

bool cVQMNation::GetIndexOfCurrentRegionSettingInPreferences(int32& index)
{
    index = 0;
    const VQMPreferences* preferences = WL::spVQM ? WL::spVQM->GetPreferences() : nullptr;
    if (!preferences)
        return false;
    // The stored name may fill all 64 bytes with no terminator, hence strnlen. Region names are
    // cut to the same length: one of 70 bytes is found by its first 64, and where two agree that
    // far the first wins.
    const char* stored = reinterpret_cast<const char*>(preferences->mRegionViewSettings);
    const std::string wanted(stored, strnlen(stored, kRegionNameSize));
    for (index = 0; index < GetRegionCount(); ++index)
        if (std::string(mRegions[size_t(index)]->GetName().ToChar()).substr(0, kRegionNameSize) == wanted)
            return true;
    index = 0;
    return false;
}

void cVQMNation::DeleteRegion(int32 index)
{
    // This reference keeps the region alive after its entry is erased from the list.
    const cJXAutoRefCount<cIVQMRegion> region = GetRegion(index);
    if (!region)
        return;
    SetActiveRegion(index);
    region->Delete();
    const std::string folder = std::string(sRegionsFolder.ToChar()) + region->GetDirectoryName().ToChar();
    // The last region hands over to the one before it, any other to the next;
    // the only one leaves none active.
    SetActiveRegion(index == GetRegionCount() - 1 ? index - 1 : index + 1);
    VQMRemovePath(folder);
    // With three regions and index 1, region 2 was made active above; the erase moves it to 1, so
    // the active index follows. Deleting region 2 makes 1 active, which keeps its place.
    mRegions.erase(mRegions.begin() + index);
    if (index < mActiveIndex)
        --mActiveIndex;
}

int32 cVQMNation::AddNewRegion(const cIHBString& name)
{
    // The new region goes to the end, so existing indices stay valid, and it is not made active.
    mRegions.emplace_back(cVQMRegion::CreateRegion(name))->Release();
    return GetRegionCount() - 1;
}

bool cVQMNation::DoMessage(cIHBMessage2* message)
{
    if (message && message->GetType() == kMsgResetTutorials)
        ResetTutorialCities();
    return true;
}

bool cVQMNation::Write(cIHBOStream& stream) const
{
    // The version is the whole record: the regions themselves come from the folders at Init.
    stream.SetUint16(kRecordVersion);
    return !stream.GetError();
}

bool cVQMNation::Read(cIHBIStream& stream)
{
    uint16 version = 0;
    return stream.GetUint16(version) && version == kRecordVersion && !stream.GetError();
}
