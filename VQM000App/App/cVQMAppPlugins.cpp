/*
 * Finds plug-in libraries and language folders on disk and reports them to the class registry and
 * the language manager. AddCodePlugins scans whole folders, while the AddDynamicLibrary methods
 * take one library by name or path; both routes end in HandToRegistry. What is already known is
 * not stored here: KnownLibraries asks the registry afresh. Folder and file name are joined
 * without a separator, so a folder passed in must end in a slash.
 */
#include "VQM000App/App/VQMClassRegistry.h"
#include "VQM000App/App/cVQMApp.h"

#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cIHBCOMLibrary.h"
#include "HBFrame/Halberd/cIHBFrameWork.h"
#include "HBFrame/Jaxell/Files/JXPath.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXDirectory.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXFile.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXIniFile.h"
#include "HBFrame/Jaxell/Objects/JXFramework.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/Text/cIHBLanguageManager.h"
#include "VQMLib/Utility/VQMAppLog.h"

#include <list>
#include <set>
#include <string>

namespace
{
constexpr const char* kLibraryExtension = ".so";

// The paths of every library the class registry knows.
std::set<std::string> KnownLibraries(cIHBCOM& registry)
{
    uint32 count = 0;
    // The first call, without an array, only asks for the count; the second fills an array of that
    // size.
    registry.EnumerateLibraries(nullptr, count);
    std::vector<cIHBCOMLibrary*> libraries(count);
    registry.EnumerateLibraries(libraries.data(), count);
    std::set<std::string> paths;
    for (uint32 i = 0; i < count; ++i)
    {
        cJXString path;
        if (libraries[i]->GetPath(path))
            paths.emplace(path.Data(), path.Strlen());
        // The reference is given back also when GetPath failed and the path was left out.
        libraries[i]->Release();
    }
    return paths;
}

// The class registry takes a library by its path but never loads native
// code here; every class comes from the program's own directors. Each
// library is noted once, when the registry first hears of it.
bool HandToRegistry(cIHBCOM& registry, const cJXString& path, bool known)
{
    if (!known)
        VQMAppLogNote("Plug-in code is not loaded on this platform", path);
    return registry.AddLibrary(path);
}

// A library's settings file ("Admin", "Enabled" of false or 0) switches it
// off; a missing or unreadable one leaves it on.
bool IsLibraryDisabled(const cJXString& path)
{
    cJXString folder;
    cJXString name;
    // The extension is dropped, so for "/p/tool.so" the file looked for is "/p/tool.ini".
    Splitpath(path, nullptr, &folder, &name, nullptr);
    folder.Append(name);
    folder.Append(cJXString(".ini"));
    if (!cJXFile::FileExists(folder))
        return false;
    cJXIniFile settings(folder);
    cJXString enabled;
    return settings.ReadEntry(cJXString("Admin"), cJXString("Enabled"), enabled) &&
           (enabled.IsEqual("false", 5, false) || enabled.IsEqual("0", 1, true));
}

bool ContainsAnyMatch(const cJXString& folder, const char* pattern)
{
    cJXString path(folder);
    path.Append(cJXString(pattern));
    return cJXDirectory::DoesAnyEntryExistThatMatchesPattern(path);
}
} // namespace

bool cVQMApp::AddDynamicLibraryByName(const cIHBString& name, cJXString* folder, bool force)
{
    cJXString path;
    if (folder)
        path = *folder;
    else
        JX::ADir(path);
    path.Append(name);
    cJXString lowered(name);
    lowered.MakeLower();
    // Testing the lowered copy keeps "Tool.SO" from getting a second extension, while the path
    // keeps the spelling given; "Tool" becomes "Tool.so".
    if (!lowered.EndsWith(kLibraryExtension, 3))
        path.Append(cJXString(kLibraryExtension));
    return AddDynamicLibraryByPath(path, force);
}

bool cVQMApp::AddDynamicLibraryByPath(const cIHBString& path, bool force)
{
    cIHBCOM* registry = VQMClassRegistry();
    const cJXString library(path);
    if (!registry || !cJXFile::FileExists(library))
        return false;
    if (!force && IsLibraryDisabled(library))
        return false;
    // Being known only spares the log note; the path goes to AddLibrary either way. With force
    // set, the settings file is ignored, but the library must still exist.
    return HandToRegistry(*registry, library, KnownLibraries(*registry).contains(library.ToChar()));
}

uint32 cVQMApp::AddCodePlugins(const cJXString& folder)
{
    // An empty folder stands for both standard plug-in folders. The recursion ends after one
    // level, as only non-empty paths are passed on.
    if (folder.Strlen() == 0)
    {
        cJXString userPlugins;
        GetUserPluginDirectory(userPlugins);
        uint32 added = 0;
        for (const cJXString* each : {&mPluginDirectory, &userPlugins})
        {
            if (each->Strlen() != 0)
                added += AddCodePlugins(*each);
        }
        return added;
    }
    cIHBCOM* registry = VQMClassRegistry();
    if (!registry || !cJXDirectory::DoesDirectoryExist(folder))
        return 0;
    return AddCodePluginsFrom(*registry, folder);
}

uint32 cVQMApp::AddCodePluginsFrom(cIHBCOM& registry, const cJXString& folder)
{
    const std::set<std::string> known = KnownLibraries(registry);
    cJXDirectory listing(folder);
    listing.SetNewDirectoryEntryFilter(cJXString("*.so"), false);
    std::list<cJXString> names;
    listing.ReadDirectoryFileEntriesIntoStringList(names);
    uint32 handed = 0;
    for (const cJXString& name : names)
    {
        cJXString path(folder);
        path.Append(name);
        // Unlike in AddDynamicLibraryByPath, a known library is neither handed over again nor
        // counted. The match is on the exact path text.
        if (known.contains(path.ToChar()) || IsLibraryDisabled(path))
            continue;
        // Counted whether or not the registry can load it.
        HandToRegistry(registry, path, false);
        ++handed;
    }
    return handed;
}

void cVQMApp::FindAndRegisterAllAvailableLanguages()
{
    cIHBLanguageManager* languages = JX::LM();
    if (!languages)
        return;
    // A language is offered only when its folder holds a file matching either pattern.
    // PreFrameWorkInit runs this before DoPreferencesChanged(true), which chooses the language.
    for (uint32 language = 1; language <= cIHBLanguageManager::kLanguageCount; ++language)
    {
        cJXString name;
        if (!languages->GetLanguageDirectoryName(name, language) || name.Strlen() == 0)
            continue;
        cJXString folder(mDataDirectory);
        folder.Append(name);
        folder.Append("/", 1);
        if (ContainsAnyMatch(folder, "*.str*") || ContainsAnyMatch(folder, "*.dat"))
            languages->AddAvailableLanguage(language);
    }
}
