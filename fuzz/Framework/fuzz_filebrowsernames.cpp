// Arbitrary bytes as a run of file browser steps inside a temporary folder:
// files and folders with any names, filter patterns, new-folder names, folder
// moves and removals. The browser may move anywhere, but it creates and
// removes folders only while it stands inside the work folder, and then
// only directly inside its current folder: nothing next to the work folder
// (the guard folder) ever changes, and every folder it lists exists.
#include "HBFrame/HBWin/Files/cHBWinFileBrowser.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzRequire.h"
#include "fuzz/cFuzzByteReader.h"
#include "fuzz/cFuzzTempFolder.h"

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

namespace fuzz_filebrowsernames
{
namespace
{
constexpr uint32_t kFuzzBrowserSteps = 64;
constexpr size_t kFuzzMaxName = 300;

namespace fs = std::filesystem;

std::set<std::string> Entries(const std::string& folder)
{
    std::set<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error))
        names.insert(entry.path().filename().string());
    return names;
}

// The folder, resolved, lies inside work (or is it).
bool IsInside(const std::string& folder, const std::string& work)
{
    std::error_code error;
    const std::string resolved = fs::weakly_canonical(folder, error).string() + "/";
    return !error && resolved.compare(0, work.size(), work) == 0;
}

cJXString Bytes(cFuzzByteReader& reader)
{
    const auto [text, length] = reader.Take(reader.Next<uint8_t>() % kFuzzMaxName);
    cJXString made;
    made.FromChar(text, length);
    return made;
}

class cRun
{
public:
    cRun(const std::string& top, const std::string& work) : mTop(top), mWork(work)
    {
        mpBrowser = new cHBWinFileBrowser;
        mpBrowser->SetCurrentDirectoryLocation(cJXString(work.c_str()));
        mpBrowser->UpdatePath();
    }

    void Step(cFuzzByteReader& reader)
    {
        const uint8_t kind = reader.Next<uint8_t>() % 8;
        cJXString text = Bytes(reader);
        switch (kind)
        {
        case 0:
            MoveTo(text, true);
            break;
        case 1:
            MoveTo(text, false);
            break;
        case 2:
            mpBrowser->AddFilter(text, nullptr, 0, reader.Next<uint8_t>() % 3);
            break;
        case 3:
            mpBrowser->SetCurrentFilterSet(reader.Next<uint8_t>() % 3);
            break;
        case 4:
            MakeFile(text);
            break;
        case 5:
            CreateFolder(text);
            break;
        case 6:
            DeleteFolder(text);
            break;
        default:
            mpBrowser->GoToParentDirectory();
            break;
        }
        // What the next paint does.
        mpBrowser->Refresh();
        Check();
    }

private:
    std::string Current()
    {
        cJXString current;
        mpBrowser->GetCurrentDirectoryLocation(current);
        return std::string(current.Data(), current.Strlen());
    }
    void MoveTo(const cJXString& text, bool lazily)
    {
        const cJXString folder((mWork + std::string(text.Data(), text.Strlen())).c_str());
        if (lazily)
            mpBrowser->SetCurrentDirectoryLocation(folder);
        else
            mpBrowser->ChangeDirectory(folder);
    }
    // Files are made by the run, never by the browser; a name the file
    // system refuses makes nothing.
    void MakeFile(const cJXString& name)
    {
        const std::string current = Current();
        if (!IsInside(current, mWork) ||
            std::string(name.Data(), name.Strlen()).find('/') != std::string::npos)
            return;
        if (FILE* file = std::fopen((current + name.Data()).c_str(), "w"))
            std::fclose(file);
    }
    void CreateFolder(const cJXString& name)
    {
        const std::string current = Current();
        if (!IsInside(current, mWork))
            return;
        mpBrowser->SetNewDirectoryName(name);
        const std::set<std::string> before = Entries(current);
        if (mpBrowser->CreateNewDirectory())
        {
            const std::set<std::string> after = Entries(current);
            FuzzRequire(after.size() == before.size() + 1);
        }
    }
    void DeleteFolder(const cJXString& tail)
    {
        const std::string current = Current();
        if (!IsInside(current, mWork))
            return;
        const std::set<std::string> before = Entries(current);
        if (mpBrowser->DeleteDirectory(
                cJXString((current + std::string(tail.Data(), tail.Strlen())).c_str())))
            FuzzRequire(Entries(current).size() + 1 == before.size());
    }
    void Check()
    {
        FuzzRequire(Entries(mTop) == (std::set<std::string>{"guard", "work"}));
        FuzzRequire(Entries(mTop + "guard") == (std::set<std::string>{"kept"}));
        // Outside the run's own folder the listing is of folders that other
        // processes make and remove meanwhile.
        const std::string current = Current();
        if (!IsInside(current, mTop))
            return;
        for (const auto& entry : mpBrowser->GetFileListEntries())
            if (entry->mnType == cHBWinFileBrowser::kEntryDirectory)
                FuzzRequire(
                    fs::is_directory(current + std::string(entry->mName.Data(), entry->mName.Strlen())));
    }

    std::string mTop;
    std::string mWork;
    cJXAutoRefCount<cHBWinFileBrowser> mpBrowser;
};
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    static const cFuzzTempFolder folder;
    const std::string top = folder.Path() + "/";
    const std::string work = top + "work/";
    std::error_code ignored;
    fs::remove_all(work, ignored);
    fs::create_directories(work);
    fs::create_directories(top + "guard/kept");
    cFuzzByteReader reader(data, size);
    cRun run(top, work);
    for (uint32_t step = 0; step < kFuzzBrowserSteps && reader.Left() > 0; ++step)
        run.Step(reader);
    return 0;
}
} // namespace fuzz_filebrowsernames

QM_FUZZ_ENTRY(filebrowsernames)
