/*
 * Keeps the application's folder paths in members and copies them out on request.
 * FixFoldersFromModulePath works from the running program's own path, while
 * FixFoldersFromFileSystem takes the file system service's answers and derives the plugin and SKU
 * folders from them. Folders below the user data folder are built at their first request and then
 * kept, so the user data folder has to be settled before that. Paths are joined by plain
 * appending, so every folder is expected to end with '/'.
 */
#include "VQM000App/App/cVQMApp.h"

#include "HBFrame/Jaxell/Files/JXPath.h"
#include "HBFrame/Jaxell/Files/cIHBFileSystem.h"
#include "HBFrame/Jaxell/JaxellUnix/cHBFileSystem.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXFile.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/Objects/cJXVersion.h"
#include "VQM000App/App/VQMLanguageFolderName.h"
#include "VQMLib/Utility/VQMAppLog.h"
#include "VQMLib/Utility/VQMUtility.h"

namespace
{
constexpr const char* kDefaultAppName = "Quellmark 4";
constexpr const char* kExceptionReportUploader = "Exception Report Uploader.exe";

// Inserts nothing between the parts: "A/" and "B" give "A/B", while "A" and "B" would give "AB".
cJXString Joined(const cJXString& folder, const char* rest)
{
    cJXString joined(folder);
    joined.Append(cJXString(rest));
    return joined;
}

// The current language's folder name and '/'.
void AppendLanguageFolder(cIHBString& out)
{
    out.Append(VQMLanguageFolderName());
    out.Append("/", 1);
}

// A folder derived from another one only when that one is known: a folder
// part alone would name a folder relative to wherever the process runs.
void FillIfEmpty(cJXString& folder, const cJXString& base, const char* rest)
{
    if (folder.Strlen() == 0 && base.Strlen() != 0)
        folder = Joined(base, rest);
}

// The extension brings its own dot. The name "Game" with ".ini" gives "Game.ini", and an empty
// name gives "Quellmark 4.ini".
cJXString SettingsFileName(const cJXString& appName, const char* extension)
{
    return Joined(appName.Strlen() != 0 ? appName : cJXString(kDefaultAppName), extension);
}
} // namespace

void cVQMApp::FixFoldersFromModulePath()
{
    cJXString modulePath;
    cJXVersion().GetModulePath(modulePath);
    // The file name is kept as well as the folder, because the settings files are named after it.
    Splitpath(modulePath, nullptr, &mAppDirectory, &mAppName, nullptr);
    // The game data sit in their folder beside the application, where the
    // file system service finds them.
    mDataDirectory.FromChar(cHBFileSystem().DataDirectory());
    VQMGetUserDataDirectory(mUserDataDirectory, true);
}

void cVQMApp::FixFoldersFromFileSystem()
{
    cIHBFileSystem* fileSystem = JX::FS();
    // Without the service the members keep the values they had.
    if (!fileSystem)
        return;
    mAppDirectory.FromChar(fileSystem->AppDirectory());
    mCDAppDirectory.FromChar(fileSystem->CDAppDirectory());
    mDataDirectory.FromChar(fileSystem->DataDirectory());
    mCDDataDirectory.FromChar(fileSystem->CDDataDirectory());
    // These must follow the assignments above, since they build on the data folders. A data folder
    // "/G/Data/" gives "/G/Data/Plugins/", while a plugin folder that is already set is left
    // alone.
    FillIfEmpty(mPluginDirectory, mDataDirectory, "Plugins/");
    FillIfEmpty(mCDPluginDirectory, mCDDataDirectory, "Plugins/");
    FillIfEmpty(mSkuDirectory, mDataDirectory, "Sku_Data/");
    if (mUserDataDirectory.Strlen() == 0)
        VQMGetUserDataDirectory(mUserDataDirectory, true);
}

bool cVQMApp::GetAppDirectory(cIHBString& out)
{
    out.Copy(mAppDirectory);
    return true;
}

bool cVQMApp::GetCDAppDirectory(cIHBString& out)
{
    out.Copy(mCDAppDirectory);
    return true;
}

// The language number acts only as a yes or no: 0 and 5 both append the current language's folder,
// and -1 gives the plain data folder. The language part is appended even to an empty data folder,
// so a caller that must avoid a relative path has to test the folder itself.
bool cVQMApp::GetDataDirectory(cIHBString& out, int language)
{
    out.Copy(mDataDirectory);
    if (language >= 0)
        AppendLanguageFolder(out);
    return true;
}

bool cVQMApp::GetCDDataDirectory(cIHBString& out, int language)
{
    out.Copy(mCDDataDirectory);
    if (language >= 0)
        AppendLanguageFolder(out);
    return true;
}

bool cVQMApp::GetPluginDirectory(cIHBString& out)
{
    out.Copy(mPluginDirectory);
    return true;
}

bool cVQMApp::GetCDPluginDirectory(cIHBString& out)
{
    out.Copy(mCDPluginDirectory);
    return true;
}

bool cVQMApp::GetSkuSpecificDirectory(cIHBString& out)
{
    out.Copy(mSkuDirectory);
    return true;
}

bool cVQMApp::GetUserDataDirectory(cIHBString& out)
{
    out.Copy(mUserDataDirectory);
    return true;
}

// Builds the path once in the member it is given and returns that same member. A later change of
// the user data folder does not reach a subfolder already built.
const cJXString& cVQMApp::UserSubfolder(cJXString& folder, const char* name)
{
    if (folder.Strlen() == 0)
        folder = Joined(mUserDataDirectory, name);
    return folder;
}

bool cVQMApp::GetUserPluginDirectory(cIHBString& out)
{
    out.Copy(UserSubfolder(mUserPluginDirectory, "Plugins/"));
    return true;
}

bool cVQMApp::GetRegionsDirectory(cIHBString& out)
{
    out.Copy(UserSubfolder(mRegionsDirectory, "Regions/"));
    return true;
}

bool cVQMApp::GetMyZellDirectory(cIHBString& out)
{
    out.Copy(UserSubfolder(mMyZellDirectory, "MyZell/"));
    return true;
}

bool cVQMApp::GetAlbumDirectory(cIHBString& out)
{
    out.Copy(UserSubfolder(mAlbumDirectory, "Albums/"));
    return true;
}

bool cVQMApp::GetHTTPCacheDirectory(cIHBString& out)
{
    out.Copy(UserSubfolder(mHTTPCacheDirectory, "HTTPCache/"));
    return true;
}

bool cVQMApp::GetTempDirectory(cIHBString& out)
{
    out.Copy(UserSubfolder(mTempDirectory, "Temp/"));
    return true;
}

bool cVQMApp::GetExceptionReportsDirectory(cIHBString& out)
{
    out.Copy(UserSubfolder(mExceptionReportsDirectory, "Exception Reports/"));
    return true;
}

// Lies below the data folder and not the user's, without the language part, and is kept after the
// first call.
bool cVQMApp::GetTestScriptDirectory(cIHBString& out)
{
    if (mTestScriptDirectory.Strlen() == 0)
    {
        GetDataDirectory(mTestScriptDirectory, -1);
        mTestScriptDirectory.Append(cJXString("Scripts/TestScripts/"));
    }
    out.Copy(mTestScriptDirectory);
    return true;
}

bool cVQMApp::GetAppIniFileName(cIHBString& out)
{
    out.Copy(SettingsFileName(mAppName, ".ini"));
    return true;
}

bool cVQMApp::GetAppIniFilePath(cIHBString& out)
{
    // One beside the application wins over the player's own.
    const cJXString name = SettingsFileName(mAppName, ".ini");
    const cJXString beside = Joined(mAppDirectory, name.ToChar());
    // When neither file exists the answer is still the path in the user data folder, so a returned
    // path does not mean that there is a file.
    out.Copy(cJXFile::FileExists(beside) ? beside : Joined(mUserDataDirectory, name.ToChar()));
    return true;
}

bool cVQMApp::GetAppPreferencesFileName(cIHBString& out)
{
    out.Copy(SettingsFileName(mAppName, ".cfg"));
    return true;
}

// Unlike the INI file, this one is looked for in the user data folder only.
bool cVQMApp::GetAppPreferencesFilePath(cIHBString& out)
{
    out.Copy(Joined(mUserDataDirectory, SettingsFileName(mAppName, ".cfg").ToChar()));
    return true;
}

// The path is both input and result. It is tried as given, then in the test script folder, then in
// the folder above that. On failure it holds the last place tried, not the text passed in.
bool cVQMApp::FindTestScript(cJXString& path)
{
    if (cJXFile::FileExists(path))
        return true;
    // Kept because the path is overwritten by each candidate.
    const cJXString given(path);
    cJXString folder;
    GetTestScriptDirectory(folder);
    path = Joined(folder, given.ToChar());
    if (cJXFile::FileExists(path))
        return true;
    // The folder above, whole: the last folder is the first piece.
    char pieces[2][kJXPathPartSize];
    // Goes in as the number of pieces wanted and is checked afterwards. Fewer than two means there
    // is no folder above to try. For "/G/Scripts/TestScripts/" the second piece is the part that
    // leads to "TestScripts".
    int count = 2;
    if (!SplitDirectory(folder.ToChar(), pieces, count) || count < 2)
        return false;
    path = Joined(cJXString(pieces[1]), given.ToChar());
    return cJXFile::FileExists(path);
}

void cVQMApp::LaunchExceptionReportUploader()
{
    cJXString userPlugins;
    GetUserPluginDirectory(userPlugins);
    // The user's own plugin folder comes first and the application folder last. The first match is
    // noted and ends the search, and nothing is logged when there is no match.
    for (const cJXString* folder : {&userPlugins, &mPluginDirectory, &mAppDirectory})
    {
        const cJXString uploader = Joined(*folder, kExceptionReportUploader);
        if (cJXFile::FileExists(uploader))
        {
            // A program of another platform: it is never run here.
            VQMAppLogNote("The exception report uploader is not available on this platform", uploader);
            return;
        }
    }
}
