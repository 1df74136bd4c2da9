/*
 * Fills the persist resource manager with the game's segments and object factories. SetupResources
 * drives it: with debug functionality on, LoadRegistry copies the entries of "Resources.ini" into
 * the class registry, and enumerating that category makes CreateDBSegmentCallback open a segment
 * for each entry. The data folders, the SKU folder and the plug-in folders then follow, and the
 * factories come last. The group helpers share file-level state with the ini callbacks, so the
 * order of lines in the ini file matters. A segment that cannot be opened is logged and skipped,
 * and the set-up carries on.
 */
#include "VQM000App/App/cVQMApp.h"

#include "HBFrame/Halberd/cHBRegistry.h"
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Jaxell/Files/JXPath.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXDirectory.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXFile.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXIniFile.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/Objects/cJXSysServPtr.h"
#include "HBFrame/Jaxell/Text/JXNumber.h"
#include "HBFrame/Persist/cHBDBSegmentPackedFile.h"
#include "HBFrame/Persist/cHBPersistDBSegmentMultiPackedFiles.h"
#include "HBFrame/Persist/cIHBPersistDBSegmentDirectoryFiles.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "VQM000App/App/VQMAppSwitches.h"
#include "VQM000App/App/VQMLanguageFolderName.h"
#include "VQMLib/Utility/VQMAppLog.h"

#include <cstring>
#include <list>
#include <vector>

namespace
{
using ResourceManagerPtr = cJXSysServPtr<cIHBPersistResourceManager, cIHBPersistResourceManager::kIID,
                                         cIHBPersistResourceManager::kServiceID>;
using RegistryPtr = cJXSysServPtr<cIHBRegistry, cIHBRegistry::kIID, cHBRegistry::kServiceID>;

constexpr const char* kPackageFilter = "*.dat";
// Must stay in step with the filter above: one picks files when a folder is listed, the other
// sorts them inside a plug-in tree.
constexpr const char* kPackageExtension = ".dat";
constexpr const char* kSegmentCategory = "CN_PDBS";
constexpr const char* kDirectoryFilesCategory = "CN_DBSDF";
constexpr const char* kDataDirectoryToken = "%DataDirectory%";
constexpr const char* kLanguageToken = "%Language%";

struct FactoryBinding
{
    // The class the resource manager creates for resources of the type below. One class may serve
    // several types by appearing once for each, as cQ3DFSHTextureFactory does.
    uint32 classID;
    uint32 type;
    // Used only in the log when the registration fails.
    const char* name;
};

// Bound by class ID: the resource manager makes each factory through the
// class registry.
constexpr FactoryBinding kStandardFactories[] = {
    {0x0A63DF8C, 0xCA63E2A3, "cHBPersistBinaryResourceFactory"},
    {0x00436EB4, 0x2026960B, "cJXStringResourceFactory"},
    {0xC8696797, 0x686AA4B0, "cJXCursorResourceFactory"},
    {0xA2FFB5D3, 0x856DDBAC, "cHBPictavoFactory"},
    {0x3AB50E2A, 0x7AB50E44, "cQ3DFSHTextureFactory"},
    {0x3AB50E2A, 0x7AB50E45, "cQ3DFSHTextureFactory"},
    {0x69B6F01C, 0x29A5D1EC, "cQ3DResSpriteAnimFactory"},
    {0x69B6F01C, 0x09ADCD75, "cQ3DResSpriteAnimFactory"},
    {0xFAD0F0B6, 0x5AD0E817, "cQ3DResModelFactory"},
    {0x453429B3, 0x6534284A, "cKZResExemplarFactory"},
    {0x053429C8, 0x05342861, "cKZResExemplarCohortFactory"},
    {0xA83479EA, 0xA83479D3, "cVQMPropPlacementPropertiesFactory"},
    {0x496678FE, 0x296678F7, "cVQMPathInfoFactory"},
    {0xEA5118B5, 0xEA5118B0, "cVQMEffectsResourceFactory"},
    {0x42E411C2, 0xA2E3D533, "cHBWinKeyAcceleratorResFactory"},
};

// The condition groups of "Resources.ini", in bit order. The open groups
// stay open across files for the whole process.
constexpr const char* kGroupTags[] = {"PACKED_EXEMPLARS", "NON_PACKED_EXEMPLARS", "PACKED_TEXTURES",
                                      "NON_PACKED_TEXTURES"};
// One bit for each open group, by its index in kGroupTags: the second tag has index 1 and so the
// value 2. GroupConditionsHold tests these values as plain numbers, so reordering the tags means
// changing it too.
uint32 sGroupFlags = 0;
// The names of the open groups, in the order they were opened. CloseGroup looks at it to tell
// whether anything is open.
std::vector<cJXString> sGroupList;

// Gives the flag of a group: "PACKED_TEXTURES" is at index 2, so the result is 1 << 2, or 4. An
// unknown name gives 0, so such a group can be opened and closed without putting any condition on
// its entries.
uint32 GroupBit(const cJXString& name)
{
    for (uint32 bit = 0; bit < std::size(kGroupTags); ++bit)
    {
        if (name.IsEqual(kGroupTags[bit], uint32(std::strlen(kGroupTags[bit])), true))
            return 1u << bit;
    }
    return 0;
}

// Each open group can only veto, so with no group open the result is true. With flags 9 (bits 1
// and 8), entries count only while exemplars are packed and textures are not. With both groups of
// a pair open, such as 1 and 2, no setting can satisfy the test.
bool GroupConditionsHold()
{
    const bool exemplars = cVQMApp::sbUsingPackedExemplars;
    const bool textures = cVQMApp::sbUsingPackedTextures;
    return !((sGroupFlags & 1) && !exemplars) && !((sGroupFlags & 2) && exemplars) &&
           !((sGroupFlags & 4) && !textures) && !((sGroupFlags & 8) && textures);
}

void OpenGroup(const cJXString& name)
{
    sGroupList.push_back(name);
    sGroupFlags |= GroupBit(name);
}

void CloseGroup(const cJXString& name)
{
    // Closing with nothing open is a mistake in the file; ignoring it keeps
    // every later entry.
    if (sGroupList.empty())
        return;
    sGroupFlags &= ~GroupBit(name);
    sGroupList.pop_back();
}

// The registry itself joins category, key and value into the one text it stores. Without a
// registry, or when the text cannot be made, the entry is dropped without a log note.
void RegisterEntry(const char* category, const cJXString& key, const cJXString& value)
{
    RegistryPtr registry;
    cJXString text;
    if (registry && registry->MakeRegistryName(category, key, value, text))
        registry->Register(text);
}

// "-name:on" or "-name:off" sets the flag; anything else leaves it.
void ApplyPackedSwitch(const char* name, bool& flag)
{
    cJXString value;
    if (!VQMLoweredSwitchValue({name}, value))
        return;
    if (value.IsEqual("off", 3, true))
        flag = false;
    else if (value.IsEqual("on", 2, true))
        flag = true;
}

// The result is null when there is no class registry or it cannot make the class, so callers test
// it before use.
cJXAutoRefCount<cIHBPersistDBSegment> CreateSegment(uint32 classID)
{
    cJXAutoRefCount<cIHBPersistDBSegment> segment;
    if (cIHBCOM* registry = ZADID())
        registry->GetClassObject(classID, cIHBPersistDBSegment::kIID, segment.AsPPVoidParam());
    return segment;
}

// No separator is put between the two, so the folder must already end with one: "Data/" and
// "a.dat" give "Data/a.dat".
cJXString Joined(const cJXString& folder, const cJXString& name)
{
    cJXString joined(folder);
    joined.Append(name);
    return joined;
}

// The name's own extension, not a dot in one of its folders.
bool HasPackageExtension(const cJXString& path)
{
    cJXString extension;
    Splitpath(path, nullptr, nullptr, nullptr, &extension);
    // The length of 4 counts the dot as well as the three letters.
    return extension.IsEqual(kPackageExtension, 4, false);
}

// Opens one segment and hands it to the manager. With multiPackage the path is a folder served by
// a single segment, otherwise it is one package file. With onlyIfPackage the file is probed first,
// which suits folders where files of any kind may lie. Failures are logged and not reported to the
// caller.
void SetupPackedFileSegment(const cJXString& path, bool multiPackage, bool onlyIfPackage)
{
    if (onlyIfPackage && cHBDBSegmentPackedFile::IsDatabaseFile(path, true) == -1)
    {
        VQMAppLogNote("Not a resource package, skipped", path);
        return;
    }
    ResourceManagerPtr manager;
    cJXAutoRefCount<cIHBPersistDBSegment> segment = CreateSegment(
        multiPackage ? cHBPersistDBSegmentMultiPackedFiles::kCLSID : cHBDBSegmentPackedFile::kCLSID);
    if (!manager || !segment)
    {
        VQMAppLogNote("No resource segment could be made for", path);
        return;
    }
    // The steps run left to right and stop at the first failure, so a segment is registered only
    // once it is open. Whatever step failed, the segment is then shut down below.
    if (segment->Init() && segment->SetPath(path) && segment->Open(true, false) &&
        manager->RegisterDBSegment(*segment))
        return;
    segment->Shutdown();
    VQMAppLogNote("No resources could be read, skipped", path);
}

// Only the packages directly in the folder, in name order.
void SetupFolderPackages(const cJXString& folder)
{
    if (!cJXDirectory::DoesDirectoryExist(folder))
    {
        VQMAppLogNote("Resource folder not found", folder);
        return;
    }
    cJXDirectory listing(folder);
    listing.SetNewDirectoryEntryFilter(cJXString(kPackageFilter), false);
    std::list<cJXString> names;
    listing.ReadDirectoryFileEntriesIntoStringList(names);
    // The listing gives bare names, so the folder is put in front of each.
    for (const cJXString& name : names)
        SetupPackedFileSegment(Joined(folder, name), false, false);
}

// Every package under the folder that is not named "*.dat" on its own, then
// the "*.dat" files of the whole tree as one segment in front of them.
void SetupPluginFolder(const cJXString& folder)
{
    // An empty path means there is no such folder, and is passed over without a note. A folder
    // that is missing is created, so only a failure to create it is logged.
    if (folder.Strlen() == 0)
        return;
    if (!cJXDirectory::DoesDirectoryExist(folder) && !cJXDirectory::CreateDirectoryA(folder))
    {
        VQMAppLogNote("Plug-in folder could not be created", folder);
        return;
    }
    cJXDirectory listing(folder);
    std::list<cJXString> files;
    listing.ReadDirectoryFileEntriesIntoStringListRecursive(folder, files, true);
    for (const cJXString& file : files)
    {
        // The "*.dat" files are left out here because the folder segment below covers them;
        // otherwise they would be opened twice. The rest may be anything a player put there, so
        // each is probed before a segment is made. Unlike the flat listing, these entries are used
        // as paths without joining the folder.
        if (!HasPackageExtension(file))
            SetupPackedFileSegment(file, false, true);
    }
    SetupPackedFileSegment(folder, true, false);
}

void RegisterStandardFactories(cIHBPersistResourceManager& manager)
{
    for (const FactoryBinding& factory : kStandardFactories)
    {
        // A factory that cannot be registered costs only its own resource type: its name is logged
        // and the loop goes on.
        if (manager.RegisterObjectFactory(factory.classID, factory.type, nullptr))
            continue;
        VQMAppLogAbsent(kClassesAbsent, factory.name);
    }
}

// The text before the first token, then the replacement, then the rest.
void ReplaceFirst(cJXString& text, const char* token, const cJXString& replacement)
{
    const uint64 at = text.Find(token, 0, true);
    if (at == cIHBString::kNotFound)
        return;
    // With "a/%Language%/b" and "English", the token is found at 2, so Left gives "a/" and Mid
    // from 2 + 10 gives "/b", which makes "a/English/b". A second token in the text would stay as
    // it is.
    cJXString replaced = text.Left(at);
    replaced.Append(replacement);
    replaced.Append(text.Mid(at + std::strlen(token), cIHBString::kNotFound));
    text = replaced;
}
} // namespace

// Fails at once without a resource manager. Otherwise every source is tried whatever happened to
// the ones before, and the result depends only on the final count: three segments are enough, two
// are not.
bool cVQMApp::SetupResources()
{
    ResourceManagerPtr manager;
    if (!manager)
        return false;
    if (GetDebugFunctionalityEnabled())
    {
        // Has to come before the enumeration, since it puts in the registry the entries that
        // EnumCategory then passes to CreateDBSegmentCallback. The application travels along as
        // the context, which the callback casts back.
        LoadRegistry();
        RegistryPtr registry;
        if (registry)
            registry->EnumCategory(kSegmentCategory, &CreateDBSegmentCallback, this);
    }
    cJXString folder;
    if (mDataDirectory.Strlen() != 0)
    {
        GetDataDirectory(folder, -1);
        SetupFolderPackages(folder);
        GetDataDirectory(folder, 0);
        SetupFolderPackages(folder);
    }
    GetSkuSpecificDirectory(folder);
    if (folder.Strlen() != 0)
        SetupPackedFileSegment(folder, true, false);
    // The shared plug-ins are registered after the game's own data, and the user's after those.
    GetPluginDirectory(folder);
    SetupPluginFolder(folder);
    // Without a user folder the user plug-in folder would be relative.
    if (mUserDataDirectory.Strlen() != 0)
    {
        GetUserPluginDirectory(folder);
        SetupPluginFolder(folder);
    }
    RegisterStandardFactories(*manager);
    return manager->GetSegmentCount() > 2;
}

// Each path returns true: a missing application folder or ini file just means there are no extra
// entries.
bool cVQMApp::LoadRegistry()
{
    cJXString path;
    if (!JX::DDir(path))
        return true;
    path.Append(cJXString("Sys/Resources.ini"));
    if (!cJXFile::FileExists(path))
        return true;
    // Both switches must be applied before the entries are read, because GroupConditionsHold
    // consults the flags while the enumeration runs.
    ApplyPackedSwitch("packedexemplars", sbUsingPackedExemplars);
    ApplyPackedSwitch("packedtextures", sbUsingPackedTextures);
    cJXIniFile settings(path);
    settings.EnumEntries(cJXString("DBSegments"), &RegisterDBSegmentCallback, this);
    settings.EnumEntries(cJXString("DBSegmentDirectoryFiles"), &RegisterDBSegmentDirectoryFilesCallback,
                         this);
    return true;
}

// Works through the section line by line, with the group lines changing what happens to those
// after them. After BEGIN_GROUP with the value PACKED_TEXTURES, entries are dropped while
// sbUsingPackedTextures is false, until the matching END_GROUP clears the bit.
void cVQMApp::RegisterDBSegmentCallback(const cJXString& key, const cJXString& value, void*)
{
    if (key.IsEqual("BEGIN_GROUP", 11, true))
        OpenGroup(value);
    else if (key.IsEqual("END_GROUP", 9, true))
        CloseGroup(value);
    else if (GroupConditionsHold())
        RegisterEntry(kSegmentCategory, key, value);
}

void cVQMApp::RegisterDBSegmentDirectoryFilesCallback(const cJXString& key, const cJXString& value, void*)
{
    // Groups are not consulted for this section, so its entries are registered whatever groups are
    // open.
    RegisterEntry(kDirectoryFilesCategory, key, value);
}

// Turns one registry entry into an open segment. The key is the segment ID in hexadecimal, and the
// value is a hexadecimal class ID, a semicolon and a path. For "1A2B;%DataDirectory%x.dat" the
// split is at 4, so the class text is "1A2B" and the path starts at 5. Without a semicolon the
// path stays empty.
void cVQMApp::CreateDBSegmentCallback(const cIHBString& key, const cIHBString& value, void* context)
{
    auto* app = static_cast<cVQMApp*>(context);
    const cJXString entry(value);
    const uint64 split = entry.Find(";", 0, true);
    const cJXString classText = entry.Left(split);
    cJXString path =
        split == cIHBString::kNotFound ? cJXString() : entry.Mid(split + 1, cIHBString::kNotFound);
    VQMAdjustPathSeparatorsForPlatform(path, path);

    cJXAutoRefCount<cIHBPersistDBSegment> segment = CreateSegment(JXAtoUint32HexA(classText.ToChar()));
    if (!segment || !segment->Init())
    {
        VQMAppLogNote("No resource segment could be made for", entry);
        return;
    }
    segment->SetSegmentID(JXAtoUint32HexA(key.ToChar()));
    cJXAutoRefCount<cIHBPersistDBSegmentDirectoryFiles> looseFiles;
    // Whether the segment offers this interface tells a folder of loose files from a package. The
    // answer decides how the path is checked for existence and whether the segment opens for
    // writing.
    const bool isFolder =
        segment->QueryInterface(cIHBPersistDBSegmentDirectoryFiles::kIID, looseFiles.AsPPVoidParam());
    if (isFolder)
        looseFiles->SetAllowedIDPositions(true, true);
    const cJXString chosen = app->ResolveSegmentPath(path, isFolder);
    ResourceManagerPtr manager;
    // A folder of loose files is where the game's own editors save (the lot
    // editor writes its exemplars into the folder that holds them), so it
    // opens for writing too; packages stay read only.
    if (manager && segment->SetPath(chosen) && segment->Open(true, isFolder))
    {
        manager->RegisterDBSegment(*segment);
        return;
    }
    if (segment->IsOpen())
        segment->Close();
    segment->Shutdown();
    VQMAppLogNote("No resources could be read, skipped", chosen);
}

// Works out two places for a path, under the data directory and under the CD data directory, and
// picks the first if it exists. The second is returned unchecked, so when neither is there the
// failure shows up in the caller's SetPath or Open. Without the data token both candidates are the
// same.
cJXString cVQMApp::ResolveSegmentPath(const cJXString& path, bool isFolder)
{
    cJXString candidates[2] = {path, path};
    const uint64 token = path.Find(kDataDirectoryToken, 0, true);
    if (token != cIHBString::kNotFound)
    {
        // The token is 15 characters long, so "%DataDirectory%Maps/a.dat" leaves "Maps/a.dat".
        // Text in front of the token is not kept.
        const cJXString rest = path.Mid(token + std::strlen(kDataDirectoryToken), cIHBString::kNotFound);
        GetDataDirectory(candidates[0], -1);
        GetCDDataDirectory(candidates[1], -1);
        candidates[0].Append(rest);
        candidates[1].Append(rest);
    }
    const cJXString language = VQMLanguageFolderName();
    // Done after the directories are joined, so a language token in the rest of the path is
    // replaced in both candidates.
    for (cJXString& candidate : candidates)
        ReplaceFirst(candidate, kLanguageToken, language);
    const bool firstExists =
        isFolder ? cJXDirectory::DoesDirectoryExist(candidates[0]) : cJXFile::FileExists(candidates[0]);
    return firstExists ? candidates[0] : candidates[1];
}
