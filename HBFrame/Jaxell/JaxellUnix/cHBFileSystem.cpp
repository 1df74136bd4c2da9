/*
 * Works out the program's folders when they are first asked for and keeps them in members.
 * GetAndSplitApplicationPath splits the executable's path, DataDirectory builds on the folder it
 * finds, and PlugInDirectory builds on DataDirectory. The disc getters call CDAppDrive while no
 * disc is known, which prepares the local folders and then asks FindCDDrive. ValidateCDPath fills
 * in the disc folders by one of three ways: an ini file, an expected path or a search.
 */
#include "HBFrame/Jaxell/JaxellUnix/cHBFileSystem.h"

#include "HBFrame/Jaxell/Files/JXPath.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXDirectory.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXFile.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXIniFile.h"
#include "HBFrame/Jaxell/System/JXAppEnvironment.h"

#include <list>

namespace
{
constexpr const char* kDataDirectoryName = "Quellmark 4 Data/";
constexpr const char* kPluginSubdirectory = "Plugins/";
constexpr const char* kCDIniFileName = "Brindle.ini";

// Puts no slash between the parts, so folder has to end in one: "/data/" and "Plugins/" give
// "/data/Plugins/".
cJXString Joined(const cJXString& folder, const cIHBString& rest)
{
    cJXString joined(folder);
    joined.Append(rest);
    return joined;
}

cJXString FolderOf(const cJXString& path)
{
    cJXString drive, folder;
    // The drive is split off and dropped; only the folder part is returned.
    Splitpath(path, &drive, &folder, nullptr, nullptr);
    return folder;
}
} // namespace

cHBFileSystem::cHBFileSystem() : cJXSystemService(kServiceID, kServicePriority) {}

bool cHBFileSystem::QueryInterface(uint32 iid, void** out)
{
    if (iid == cIHBFileSystem::kIID)
    {
        *out = static_cast<cIHBFileSystem*>(this);
        AddRef();
        return true;
    }
    return cJXSystemService::QueryInterface(iid, out);
}

uint32 cHBFileSystem::AddRef()
{
    return cJXSystemService::AddRef();
}

uint32 cHBFileSystem::Release()
{
    return cJXSystemService::Release();
}

const char* cHBFileSystem::AppDrive()
{
    return ApplicationPart(mAppDrive);
}

const char* cHBFileSystem::AppDirectory()
{
    return ApplicationPart(mAppDirectory);
}

const char* cHBFileSystem::AppName()
{
    return ApplicationPart(mAppName);
}

const char* cHBFileSystem::AppExtension()
{
    return ApplicationPart(mAppExtension);
}

const char* cHBFileSystem::DataDirectory()
{
    // There is no application bundle here to hold a game data folder, so the
    // data sit beside the executable.
    if (!mDataDirectoryKnown)
    {
        // When the application path was not found, the folder part is empty and this becomes a
        // relative path.
        mDataDirectory = Joined(AppDirectory(), cJXString(kDataDirectoryName));
        mDataDirectoryKnown = true;
    }
    return mDataDirectory.ToChar();
}

const char* cHBFileSystem::PlugInDirectory()
{
    if (!mPluginDirectoryKnown)
    {
        // Built once from the data folder of that moment; a later SetDataDirectory does not move
        // it.
        mPluginDirectory = Joined(DataDirectory(), cJXString(kPluginSubdirectory));
        mPluginDirectoryKnown = true;
    }
    return mPluginDirectory.ToChar();
}

const char* cHBFileSystem::CDAppDrive()
{
    if (!mCDFound)
    {
        MakeLocalFoldersKnown();
        FindCDDrive();
    }
    return mCDDrive.ToChar();
}

const char* cHBFileSystem::CDAppDirectory()
{
    return CDFolder(mCDAppDirectory);
}

const char* cHBFileSystem::CDDataDirectory()
{
    return CDFolder(mCDDataDirectory);
}

const char* cHBFileSystem::CDPlugInDirectory()
{
    return CDFolder(mCDPluginDirectory);
}

bool cHBFileSystem::FindCDDrive()
{
    // The game is never installed from a disc on this platform.
    return false;
}

bool cHBFileSystem::SetDataDirectory(const cIHBString& path)
{
    // The path is stored even when no such folder exists, but the flag is then false. The next
    // DataDirectory call replaces it with the default.
    mDataDirectoryKnown = StoreFolder(mDataDirectory, path);
    return mDataDirectoryKnown;
}

bool cHBFileSystem::SetPluginDirectory(const cIHBString& path)
{
    // A missing folder is handled as in SetDataDirectory: the next PlugInDirectory call goes back
    // to the default.
    mPluginDirectoryKnown = StoreFolder(mPluginDirectory, path);
    return mPluginDirectoryKnown;
}

bool cHBFileSystem::GetPluginDirectoryName(cIHBString& out)
{
    out.Copy(mPluginDirectoryName);
    return true;
}

bool cHBFileSystem::GetAndSplitApplicationPath()
{
    if (mAppPathSplit)
        return true;
    // Set before the lookup, so a lookup that fails is not repeated.
    mAppPathSplit = true;
    // An application path that cannot be found leaves every part empty.
    cJXString path;
    if (JXGetCurrentAppPath(path) == 0)
        return false;
    Splitpath(path, &mAppDrive, &mAppDirectory, &mAppName, &mAppExtension);
    return true;
}

bool cHBFileSystem::ValidateCDPath()
{
    // Without a disc the drive text is empty, which would search from the root.
    if (!mCDFound)
        return false;
    // The first way that applies decides alone: when the ini file names no folder, neither the
    // expected path nor the search is tried.
    if (mUseCDIniFile)
        return ReadCDFoldersFromIniFile();
    if (!mAllowRecursiveCDSearch)
        return false;
    // Either value is enough to choose the check over the search.
    if (mExpectedCDName.Strlen() != 0 || mExpectedCDAppPath.Strlen() != 0)
        return CheckExpectedCDAppPath();
    return SearchCDForApplication();
}

const char* cHBFileSystem::ApplicationPart(const cJXString& part)
{
    // part refers to a member that this call may fill, so its text is read only afterwards.
    GetAndSplitApplicationPath();
    return part.ToChar();
}

const char* cHBFileSystem::CDFolder(const cJXString& folder)
{
    // Called for its search, not its answer; folder refers to a member and is read after it.
    if (!mCDFound)
        CDAppDrive();
    return folder.ToChar();
}

bool cHBFileSystem::StoreFolder(cJXString& field, const cIHBString& path)
{
    field = path;
    // "/data" becomes "/data/", as Joined needs it. An empty path stays empty, because a slash
    // alone would name the root.
    if (field.Strlen() != 0 && !field.EndsWith("/", 1))
        field.Append("/", 1);
    return cJXDirectory::DoesDirectoryExist(field);
}

void cHBFileSystem::MakeLocalFoldersKnown()
{
    GetAndSplitApplicationPath();
    // Called to fill the members, since SearchCDForApplication copies mDataDirectory and
    // mPluginDirectory directly.
    DataDirectory();
    PlugInDirectory();
}

bool cHBFileSystem::ReadCDFoldersFromIniFile()
{
    cJXIniFile ini(Joined(mCDDrive, cJXString(kCDIniFileName)));
    // The section carries the application's name, so one ini file can serve several programs.
    const cJXString section(AppName());
    const std::pair<const char*, cJXString*> folders[] = {
        {"App", &mCDAppDirectory}, {"Data", &mCDDataDirectory}, {"PlugIn", &mCDPluginDirectory}};
    bool found = false;
    for (const auto& [key, folder] : folders)
    {
        cJXString value;
        // A key that is not there leaves its folder as it was, and one key found is enough for
        // true.
        if (ini.ReadEntry(section, cJXString(key), value))
        {
            *folder = Joined(mCDDrive, value);
            found = true;
        }
    }
    return found;
}

bool cHBFileSystem::CheckExpectedCDAppPath()
{
    cJXString volumeName;
    cJXFile::GetVolumeName(mCDDrive, volumeName);
    const cJXString appPath = Joined(mCDDrive, mExpectedCDAppPath);
    // Both have to hold: the volume carries the expected name, and the path exists on it as a file
    // or as a folder.
    if (!volumeName.IsEqual(mExpectedCDName, false) ||
        !(cJXFile::FileExists(appPath) || cJXDirectory::DoesDirectoryExist(appPath)))
        return false;
    // All three disc folders become the one that contains the expected path.
    mCDAppDirectory = FolderOf(appPath);
    mCDDataDirectory = mCDAppDirectory;
    mCDPluginDirectory = mCDAppDirectory;
    return true;
}

bool cHBFileSystem::SearchCDForApplication()
{
    cJXDirectory disc(mCDDrive);
    // Limits the listing to the executable's own name and extension.
    disc.SetNewDirectoryEntryFilter(Joined(AppName(), cJXString(AppExtension())), false);
    std::list<cJXString> matches;
    disc.ReadDirectoryFileEntriesIntoStringListRecursive(mCDDrive, matches, true);
    if (matches.empty())
        return false;
    // Only the first match counts. The disc supplies just the application folder, while data and
    // plugins stay with the local ones.
    mCDAppDirectory = FolderOf(matches.front());
    mCDDataDirectory = mDataDirectory;
    mCDPluginDirectory = mPluginDirectory;
    return true;
}
