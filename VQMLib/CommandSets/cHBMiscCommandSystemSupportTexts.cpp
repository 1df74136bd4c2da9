/*
 * Carries out the commands that deal with script starts, texts, paths, folders, dates and figures,
 * and holds the two static helpers for argument lines and confined paths. ExecuteScript first
 * looks for a file in the test script folder and otherwise reads the same parameters as a resource
 * key; both routes pass the remaining parameters to the script server as one line. The other
 * commands turn their parameters into text or numbers and answer through the output set, with the
 * status telling of failure.
 */
#include "HBFrame/Halberd/cIHBCommandParameterSet.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXFile.h"
#include "HBFrame/Jaxell/Memory/JXHeap.h"
#include "HBFrame/Jaxell/Objects/cIHBVariant.h"
#include "HBFrame/Jaxell/Objects/cJXSysServPtr.h"
#include "HBFrame/Jaxell/Objects/cJXVariant.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "HBFrame/Persist/cIHBPersistDBSegment.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "HBFrame/Script/HBLua5/HBLua5ScriptLength.h"
#include "HBFrame/Script/HBLua5/cIHBLuaScriptServer.h"
#include "VQM000App/App/cIVQMApp.h"
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQMLib/CommandSets/cHBMiscCommandSystemSupport.h"
#include "VQMLib/Occupants/cVQMStringSpecificationOccupantFilter.h"
#include "VQMLib/Saving/VQMSaveGame.h"
#include "VQMLib/Utility/VQMUtility.h"
#include "VQMLib/Utility/cProcessMemInfo.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

namespace
{
constexpr uint32 kAnyTextParameter = cIHBCommandParameterSet::kAnyParameterID;

cJXString TextOf(cIHBCommandParameterSet& in, uint32 id)
{
    cJXString text;
    in[id].GetValString(text);
    return text;
}

bool IsQuoted(const std::string& text)
{
    // The length test keeps a lone quote mark, which is both first and last character, from
    // counting as a quoted text.
    return text.size() >= 2 && text.front() == '"' && text.back() == '"';
}

std::string DateText(const std::tm& now)
{
    char text[48];
    // std::tm counts months from 0 and years from 1900, hence the two additions. Month 0, day 5
    // and year 100 give "1/5/2000", with the month first and no leading zeros.
    std::snprintf(text, sizeof text, "%u/%u/%u", unsigned(now.tm_mon + 1), unsigned(now.tm_mday),
                  unsigned(now.tm_year + 1900));
    return text;
}

std::string TimeText(const std::tm& now)
{
    char text[48];
    // Minutes and seconds are padded to two digits but the hour is not: 9, 5 and 7 give "9:05:07".
    std::snprintf(text, sizeof text, "%u:%.2u:%.2u", unsigned(now.tm_hour), unsigned(now.tm_min),
                  unsigned(now.tm_sec));
    return text;
}

using tAppFolder = bool (*)(cIVQMApp&, cIHBString&);
struct cNamedFolder
{
    // The lambdas in the table capture nothing, so they convert to this plain function pointer.
    // They also give one shape to getters that differ in their arguments, such as those that take
    // an extra -1.
    const char* mName;
    tAppFolder mFolder;
};

// The folders a script may ask for by name, and how each is found; false
// for a name not among them.
bool FindNamedFolder(cIHBCommandParameterSet& in, cIHBString& out)
{
    static const cNamedFolder kFolders[] = {
        {"App", [](cIVQMApp& app, cIHBString& text) { return app.GetAppDirectory(text); }},
        {"CDApp", [](cIVQMApp& app, cIHBString& text) { return app.GetCDAppDirectory(text); }},
        {"Data", [](cIVQMApp& app, cIHBString& text) { return app.GetDataDirectory(text, -1); }},
        {"UserData", [](cIVQMApp& app, cIHBString& text) { return app.GetUserDataDirectory(text); }},
        {"CDData", [](cIVQMApp& app, cIHBString& text) { return app.GetCDDataDirectory(text, -1); }},
        {"Plugin", [](cIVQMApp& app, cIHBString& text) { return app.GetPluginDirectory(text); }},
        {"UserPlugin", [](cIVQMApp& app, cIHBString& text) { return app.GetUserPluginDirectory(text); }},
        {"CDPlugin", [](cIVQMApp& app, cIHBString& text) { return app.GetCDPluginDirectory(text); }},
        {"Region", [](cIVQMApp& app, cIHBString& text) { return app.GetRegionsDirectory(text); }},
        {"MyZell", [](cIVQMApp& app, cIHBString& text) { return app.GetMyZellDirectory(text); }},
        {"Album", [](cIVQMApp& app, cIHBString& text) { return app.GetAlbumDirectory(text); }},
        {"TestScripts", [](cIVQMApp& app, cIHBString& text) { return app.GetTestScriptDirectory(text); }},
        {"Temp", [](cIVQMApp& app, cIHBString& text) { return app.GetTempDirectory(text); }},
    };
    // The desktop folder does not come from the app, so it stands outside the table and is
    // answered even when there is no app.
    if (in.CompareParameterString(0, "Desktop", false))
    {
        VQMGetDesktopDirectory(out);
        return true;
    }
    for (const cNamedFolder& folder : kFolders)
    {
        if (!in.CompareParameterString(0, folder.mName, false))
            continue;
        // A known name counts as found even without an app or when the getter returns false. The
        // caller then gets true and must be ready for an empty folder.
        if (WL::spVQM)
            folder.mFolder(*WL::spVQM, out);
        return true;
    }
    return false;
}
} // namespace

void cHBMiscCommandSystemSupport::ConvertCommandParametersToArgumentString(cIHBCommandParameterSet& in,
                                                                           uint32 first, cIHBString& out)
{
    std::string line;
    for (uint32 id = in.GetFirstParameterID(); id != cIHBCommandParameterSet::kNoParameterID;
         id = in.GetNextParameterID(id))
    {
        // The status parameter belongs to the command call and is not an argument. Skipping IDs
        // below first leaves out what the caller has already used, such as a path or a resource
        // key.
        if (id < first || id == cIHBCommandParameterSet::kStatusParameterID)
            continue;
        const std::string text = TextOf(in, id).ToChar();
        if (text.empty())
            continue;
        if (!line.empty())
            line += ' ';
        // The texts one, an empty text, and two words become one "two words" on the line. Without
        // the quotes the last text would look like two arguments.
        const bool needsQuotes = text.find_first_of(" \t") != std::string::npos && !IsQuoted(text);
        line += needsQuotes ? "\"" + text + "\"" : text;
    }
    out.FromChar(line.c_str());
}

bool cHBMiscCommandSystemSupport::ResolvePathInFolder(const cJXString& path, const cJXString& folder,
                                                      cJXString& out)
{
    const std::string relative = path.ToChar();
    std::string base = folder.ToChar();
    // An absolute path is refused with either kind of slash. An empty folder is refused too, since
    // the result would otherwise start at the root. On each refusal out is left as it was.
    if (relative.empty() || base.empty() || relative.front() == '/' || relative.front() == '\\')
        return false;
    // Every part is checked, whichever separator the script used.
    std::string::size_type start = 0;
    while (start <= relative.size())
    {
        // Without a further separator the search yields npos, which min turns into the length. The
        // part then reaches to the end, and start moves past the length, which ends the loop.
        const std::string::size_type end = std::min(relative.find_first_of("/\\", start), relative.size());
        // Only a whole part equal to ".." is refused: "a/../b" fails at its second part, while
        // "a..b" is an ordinary name and passes.
        if (relative.compare(start, end - start, "..") == 0)
            return false;
        start = end + 1;
    }
    // The separator is added only if it is missing, so the folders "/t" and "/t/" both turn
    // "x/y.lua" into "/t/x/y.lua".
    if (base.back() != '/')
        base += '/';
    out = cJXString((base + relative).c_str());
    return true;
}

void cHBMiscCommandSystemSupport::ExecuteScriptCommand(tParameters& in, tParameters& out)
{
    // Failure is the answer unless a script really starts, which also covers the missing server.
    out.SetStatusParameterValue(kStatusFailed);
    cJXSysServPtr<cIHBLuaScriptServer, cIHBLuaScriptServer::kIID, cIHBLuaScriptServer::kServiceID> server;
    if (!server)
        return;
    cJXString folder;
    if (WL::spVQM)
        WL::spVQM->GetTestScriptDirectory(folder);
    cJXString path;
    // Without an app the folder stays empty and the path is refused. A refused path or a missing
    // file is no error yet; it only means that parameters 0 to 2 are tried as a resource key.
    const bool isFile = ResolvePathInFolder(TextOf(in, 0), folder, path) && cJXFile::FileExists(path);
    // Started scripts have positive IDs; the server answers 0 for a file it
    // could not read and kNoScript for one that did not start.
    if ((isFile ? RunScriptFile(*server, in, path) : RunResourceScript(*server, in)) > 0)
        out.SetStatusParameterValue(kStatusDone);
}

int cHBMiscCommandSystemSupport::RunScriptFile(cIHBLuaScriptServer& server, tParameters& in,
                                               const cJXString& path)
{
    cJXString arguments;
    // Parameter 0 was the path, so the script's own arguments begin at 1.
    ConvertCommandParametersToArgumentString(in, 1, arguments);
    return server.RunScriptFile(path, arguments);
}

int cHBMiscCommandSystemSupport::RunResourceScript(cIHBLuaScriptServer& server, tParameters& in)
{
    const cHBPersistResourceKey key(in[0].GetValUint32(), in[1].GetValUint32(), in[2].GetValUint32());
    cJXAutoRefCount<cIHBPersistDBSegment> segment;
    std::vector<uint8> bytes;
    // Each step needs the one before it: the resource manager, then the segment that holds the
    // key, then its bytes within the size limit for scripts. An empty record counts as no script.
    if (!WL::spRM ||
        !WL::spRM->FindDBSegment(key, reinterpret_cast<cIHBPersistDBSegment**>(segment.AsPPVoidParam())) ||
        !VQMReadBinaryRecord(segment, key, bytes, kHBLua5MaxScriptBytes) || bytes.empty())
        return kNoScript;
    cJXString source;
    // The length is given explicitly because the record's bytes need not end in a null character.
    source.FromChar(reinterpret_cast<const char*>(bytes.data()), uint32(bytes.size()));
    char name[40];
    // Resource scripts are named after their key. Three numbers of ten characters, two blanks and
    // the closing null make 33, which fits the 40 characters of name.
    std::snprintf(name, sizeof name, "0x%08x 0x%08x 0x%08x", key.type, key.group, key.instance);
    cJXString arguments;
    // The key took parameters 0 to 2, so the arguments begin at 3.
    ConvertCommandParametersToArgumentString(in, 3, arguments);
    return server.RunScriptString(source, cJXString(name), arguments);
}

void cHBMiscCommandSystemSupport::SetScriptAutoYieldCommand(tParameters& in, tParameters&)
{
    cJXSysServPtr<cIHBLuaScriptServer, cIHBLuaScriptServer::kIID, cIHBLuaScriptServer::kServiceID> server;
    if (!server)
        return;
    int id = in[0].GetValSint32();
    // A script may pass -1 to mean itself. The server can answer -1 as well when asked for the
    // running script, so the ID is tested again before it is used.
    if (id == kNoScript)
        id = server->GetCurrentRunningScriptID();
    if (id != kNoScript)
        server->SetScriptAutoYieldEnabled(id, in[1].GetValBool());
}

void cHBMiscCommandSystemSupport::GetDateAndTimeCommand(tParameters& in, tParameters& out)
{
    const bool date = in.CompareParameterString(kAnyTextParameter, "date", false);
    const bool time = in.CompareParameterString(kAnyTextParameter, "time", false);
    const std::time_t clock = std::time(nullptr);
    std::tm now{};
    // localtime_r fills the caller's own structure, so the result does not depend on the shared
    // buffer that localtime uses.
    localtime_r(&clock, &now);
    std::string text;
    // Naming both words or neither gives both parts, as in "1/5/2000 9:05:07". A single word gives
    // only its own part.
    if (date || !time)
        text = DateText(now);
    // The blank is added only when a date already stands in front.
    if (time || !date)
        text += (text.empty() ? "" : " ") + TimeText(now);
    out.SetParameter(0, cJXVariant(cJXString(text.c_str())));
}

void cHBMiscCommandSystemSupport::GetPathDirectoryCommand(tParameters& in, tParameters& out)
{
    const cJXString path = TextOf(in, 0);
    cJXString folder;
    // An empty path fails without setting a value, so a script has to look at the status first.
    if (path.Strlen() == 0)
        return out.SetStatusParameterValue(kStatusFailed);
    cJXFile::GetPathDirectory(path, folder);
    out.SetParameter(0, cJXVariant(folder));
}

void cHBMiscCommandSystemSupport::GetPathFileNameCommand(tParameters& in, tParameters& out)
{
    const cJXString path = TextOf(in, 0);
    cJXString name;
    if (path.Strlen() == 0)
        return out.SetStatusParameterValue(kStatusFailed);
    // The script's second parameter is inverted on its way to GetPathName.
    cJXFile::GetPathName(path, name, !in[1].GetValBool());
    out.SetParameter(0, cJXVariant(name));
}

void cHBMiscCommandSystemSupport::GetDirectoryCommand(tParameters& in, tParameters& out)
{
    cJXString folder;
    // An unknown name is reported as kStatusNotYet, not as kStatusFailed as in the path commands.
    // Parameter 0 is set in either case, to an empty text for an unknown name.
    if (!FindNamedFolder(in, folder))
        out.SetStatusParameterValue(kStatusNotYet);
    out.SetParameter(0, cJXVariant(folder));
}

void cHBMiscCommandSystemSupport::GetOccupantCountCommand(tParameters& in, tParameters& out)
{
    // The zero is set first, so a script that reads the count without a city still finds a number.
    out.SetParameter(0, cJXVariant(uint32(0)));
    if (!WL::spCity || !WL::spOccupantManager)
        return out.SetStatusParameterValue(kStatusFailed);
    std::vector<cJXString> tokens;
    for (uint32 id = in.GetFirstParameterID(); id != cIHBCommandParameterSet::kNoParameterID;
         id = in.GetNextParameterID(id))
    {
        // Every parameter except the status becomes a token of the filter, in the order in which
        // the set lists them.
        if (id != cIHBCommandParameterSet::kStatusParameterID)
            tokens.push_back(TextOf(in, id));
    }
    cJXAutoRefCount<cVQMStringSpecificationOccupantFilter> filter(
        new cVQMStringSpecificationOccupantFilter(tokens));
    ilist<cIVQMOccupant*> occupants;
    filter->GetOccupantsByBBox(occupants, 0xFFFFFFFF);
    // The size is read before the list is handed back to the occupant manager.
    out.SetParameter(0, cJXVariant(uint32(occupants.size())));
    WL::spOccupantManager->ReleaseOccupantList(occupants);
}

void cHBMiscCommandSystemSupport::GetMemInfoCommand(tParameters& in, tParameters& out)
{
    std::string name = TextOf(in, 0).ToChar();
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    cProcessMemInfo info;
    GetProcessMemInfo(&info);
    // The order must match kNames below, because a name's index picks its figure. The heap size is
    // divided by 1024, so 1048576 is given as 1024.
    const uint32 figures[] = {uint32(JXGetHeapAllocatedSize() / 1024),
                              uint32(info.mRAM),
                              uint32(info.mDisk),
                              uint32(info.mPageFaults),
                              uint32(info.mMaxRAM),
                              uint32(info.mMaxDisk)};
    static const char* const kNames[] = {"malloc", "ram", "disk", "faults", "ram_max", "disk_max"};
    // Without a name all six figures are returned, as parameters 0 to 5 in the order of the table.
    if (name.empty())
    {
        for (uint32 id = 0; id < std::size(figures); ++id)
            out.SetParameter(id, cJXVariant(figures[id]));
        return;
    }
    // A single figure is returned as parameter 0 wherever it stands in the table: "disk" has index
    // 2 but is still answered in 0. An unknown name sets no value and leaves the status alone.
    for (uint32 id = 0; id < std::size(kNames); ++id)
    {
        if (name == kNames[id])
            out.SetParameter(0, cJXVariant(figures[id]));
    }
}
