// Arbitrary bytes run as a window layout through the UI script service under
// a root window, with plain windows and the family controls by class ID
// (text editors, line inputs, lists, combo boxes, folders, value controls,
// outlines and tickers among them, and the game's wrapping text, click-through
// window, knob and candidate list) and custom windows for every class that
// cannot be made. One image and one text load, so that the families' loaded
// paths run too. A run leaves a bystander window of the main window as it
// was; after each run every window it built is destroyed. File browsers
// always show one temporary folder, which no run may change; the record
// copies and name tables a grid or tree view keeps are read back as the
// layout writer would, and go with their windows. Every window a run built
// is written back as its tag, and that tag builds a window that writes the
// same text.
#include "HBFrame/Game/HBScript/cHBScriptCOMDirector.h"
#include "HBFrame/Game/HBUIScript/HBScriptFamilySteps.h"
#include "HBFrame/Game/HBUIScript/HBScriptOptionsWalk.h"
#include "HBFrame/Game/HBUIScript/HBScriptTreeViewTables.h"
#include "HBFrame/Game/HBUIScript/HBScriptUnscript.h"
#include "HBFrame/Game/HBUIScript/WinGridCellData.h"
#include "HBFrame/Game/HBUIScript/WinGridColData.h"
#include "HBFrame/Game/HBUIScript/WinGridRowData.h"
#include "HBFrame/Game/HBUIScript/cHBUIScriptCOMDirector.h"
#include "HBFrame/Game/HBUIScript/cHBUIScriptService.h"
#include "HBFrame/Game/HBUIScript/cIHBScriptableControlSet.h"
#include "HBFrame/Game/HBUIScript/cIHBUIScriptServiceResourceFactory.h"
#include "HBFrame/Graphic/HBDraw/cHBBuffer.h"
#include "HBFrame/Graphic/HBDraw/tests/TestGraphicSystem.h"
#include "HBFrame/HBWin/Controls/cHBWinBMP.h"
#include "HBFrame/HBWin/Controls/cHBWinBtn.h"
#include "HBFrame/HBWin/Controls/cHBWinCombo.h"
#include "HBFrame/HBWin/Controls/cHBWinFlatRect.h"
#include "HBFrame/HBWin/Controls/cHBWinListBox.h"
#include "HBFrame/HBWin/Controls/cHBWinOptGrp.h"
#include "HBFrame/HBWin/Controls/cHBWinOutline.h"
#include "HBFrame/HBWin/Controls/cHBWinScrollbar.h"
#include "HBFrame/HBWin/Controls/cHBWinSlider.h"
#include "HBFrame/HBWin/Controls/cHBWinSpinner.h"
#include "HBFrame/HBWin/Controls/cHBWinText.h"
#include "HBFrame/HBWin/Controls/cHBWinTextTicker.h"
#include "HBFrame/HBWin/Dialogs/cHBWinGen.h"
#include "HBFrame/HBWin/Files/cHBWinFileBrowser.h"
#include "HBFrame/HBWin/Files/cHBWinFolders.h"
#include "HBFrame/HBWin/Grid/cHBWinGrid.h"
#include "HBFrame/HBWin/TextEdit/cHBWinLineInput.h"
#include "HBFrame/HBWin/TextEdit/cHBWinTextEdit.h"
#include "HBFrame/HBWin/TreeView/cHBWinTreeView.h"
#include "HBFrame/HBWin/Window/cHBWin.h"
#include "HBFrame/HBWin/Window/cHBWinCtrlMgr.h"
#include "HBFrame/HBWin/Window/cHBWinMgrBase.h"
#include "HBFrame/HBWin/tests/FixedAdvanceFont.h"
#include "HBFrame/HBWin/tests/ManualTimers.h"
#include "HBFrame/Halberd/cHBFramework.h"
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Jaxell/Memory/cJXSparseMatrix.h"
#include "HBFrame/Jaxell/Objects/cJXCountedInterface.h"
#include "HBFrame/Persist/cHBPersistResourceManager.h"
#include "HBFrame/Persist/tests/MemorySegment.h"
#include "VQMUI/Windows/cHBWinKnob.h"
#include "VQMUI/Windows/cVQMWinGenTransparent.h"
#include "VQMUI/Windows/cVQMWinIMECandidateList.h"
#include "VQMUI/Windows/cVQMWinText.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzRequire.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace fuzz_layout
{
namespace
{
constexpr uint32 kFuzzPlainWinCLSID = 0xE2BA00EE;
constexpr uint32 kFuzzRootID = 0x7E57;
constexpr uint32 kFuzzBystanderID = 0x7E58;
const cHBPersistResourceKey kFuzzLayoutKey(0, cHBUIScriptService::kLayoutGroup, 1);
const cJXRect kFuzzBystanderArea{600, 400, 640, 480};

// A window manager without a platform: posted platform events are dropped
// and modal loops end at once.
class cFuzzLayoutWinMgr : public cHBWinMgrBase
{
public:
    bool HBWinMsgPost(uint32, uint64, uint64) override { return true; }
    bool SetMainWin(cIHBWin*) override { return false; }
    cIHBCanvas* GetCanvas() override { return nullptr; }
    uint64 ModalMessageLoop(cIHBWin*, cIHBFrameWork*, uint64 failed, uint64) override { return failed; }
};

template <class tWin> cIHBUnknown* MakeFuzzWin()
{
    return static_cast<cIHBWin*>(new tWin);
}
cIHBUnknown* MakeFuzzControl(cIHBWin* window)
{
    return window;
}

// The one folder file browsers show, made once with two files and removed
// at exit (the path outlives the static destructors for that).
const std::string& FuzzBrowserFolder()
{
    static const std::string* const sFolder = []
    {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/qm_fuzz_layout_XXXXXX";
        FuzzRequire(mkdtemp(pattern.data()) != nullptr);
        for (const char* name : {"/a.lua", "/b.txt"})
            if (FILE* file = std::fopen((pattern + name).c_str(), "w"))
                std::fclose(file);
        std::atexit(
            []
            {
                std::error_code ignored;
                std::filesystem::remove_all(FuzzBrowserFolder(), ignored);
            });
        return new std::string(pattern + "/");
    }();
    return *sFolder;
}

std::set<std::string> FuzzBrowserFolderEntries()
{
    std::set<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(FuzzBrowserFolder(), error))
        names.insert(entry.path().filename().string());
    return names;
}

// A file browser that shows the temporary folder whatever the layout names.
class cFuzzFileBrowser : public cHBWinFileBrowser
{
public:
    cFuzzFileBrowser() { cHBWinFileBrowser::SetCurrentDirectoryLocation(Folder()); }
    bool SetDefaultDirectoryLocation(const cIHBString&) override
    {
        return cHBWinFileBrowser::SetDefaultDirectoryLocation(Folder());
    }
    bool SetCurrentDirectoryLocation(const cIHBString&) override
    {
        return cHBWinFileBrowser::SetCurrentDirectoryLocation(Folder());
    }

private:
    static cJXString Folder() { return cJXString(FuzzBrowserFolder().c_str()); }
};

class cFuzzLayoutDirector : public cJXCOMDllDirector
{
public:
    cFuzzLayoutDirector()
    {
        AddCls(kFuzzPlainWinCLSID, &MakeFuzzWin<cHBWin>);
        AddCls(cHBWinText::kCLSID, &MakeFuzzWin<cHBWinText>);
        AddCls(cHBWinFlatRect::kCLSID, &MakeFuzzWin<cHBWinFlatRect>);
        AddCls(cHBWinBtn::kCLSID, &MakeFuzzWin<cHBWinBtn>);
        AddCls(cHBWinBMP::kCLSID, &MakeFuzzWin<cHBWinBMP>);
        AddCls(cHBWinGen::kCLSID, &MakeFuzzWin<cHBWinGen>);
        AddCls(cIHBWinOptGrp::kCLSID, &MakeFuzzWin<cHBWinOptGrp>);
        AddCls(cIHBWinGrid::kCLSID, &MakeFuzzWin<cHBWinGrid>);
        AddCls(cHBWinTreeView::kCLSID, &MakeFuzzWin<cHBWinTreeView>);
        AddCls(cIHBWinFileBrowser::kCLSID, &MakeFuzzWin<cFuzzFileBrowser>);
        AddCls(cIHBWinTextEdit::kCLSID, [] { return MakeFuzzControl(new cHBWinTextEdit); });
        AddCls(cHBWinLineInput::kCLSID, [] { return MakeFuzzControl(new cHBWinLineInput(true)); });
        AddCls(cHBWinListBox::kCLSID, [] { return MakeFuzzControl(new cHBWinListBox(false)); });
        AddCls(cHBWinCombo::kCLSID, [] { return MakeFuzzControl(new cHBWinCombo(true)); });
        AddCls(cHBWinFolders::kCLSID, &MakeFuzzWin<cHBWinFolders>);
        AddCls(cHBWinSlider::kCLSID, &MakeFuzzWin<cHBWinSlider>);
        AddCls(cHBWinScrollbar::kCLSID, &MakeFuzzWin<cHBWinScrollbar>);
        AddCls(cHBWinSpinner::kCLSID, &MakeFuzzWin<cHBWinSpinner>);
        AddCls(cHBWinOutline::kCLSID, &MakeFuzzWin<cHBWinOutline>);
        AddCls(cIHBWinTextTicker::kCLSID, &MakeFuzzWin<cHBWinTextTicker>);
        AddCls(cVQMWinText::kCLSID, &MakeFuzzWin<cVQMWinText>);
        AddCls(cVQMWinGenTransparent::kCLSID, &MakeFuzzWin<cVQMWinGenTransparent>);
        AddCls(cHBWinKnob::kCLSID, &MakeFuzzWin<cHBWinKnob>);
        AddCls(cIHBWinIMECandidateList::kCLSID, &MakeFuzzWin<cVQMWinIMECandidateList>);
    }
    uint32 GetDirectorID() const override { return 0x7E5B1A70; }
};

// The image {1,2} (8 x 8) and the text {10,20}; nothing else loads.
class cFuzzLayoutResources : public cJXCountedInterface<cIHBUIScriptServiceResourceFactory>
{
public:
    cFuzzLayoutResources() { mImage->Init(8, 8, {cHBBufferColorType::kColorType8888, 32}); }
    cIHBBuffer* HBUIScriptLoadBuffer(const cHBPersistResourceKey& key) override
    {
        if (key.group != 1 || key.instance != 2)
            return nullptr;
        mImage->AddRef();
        return mImage;
    }
    cIHBString* HBUIScriptLoadString(const cHBPersistResourceKey&) override { return nullptr; }
    bool HBUIScriptLoadString(const cHBPersistResourceKey& key, cIHBString& out) override
    {
        if (key.group != 0x10 || key.instance != 0x20)
            return false;
        out.FromChar("Loaded");
        return true;
    }

private:
    cJXAutoRefCount<cIHBBuffer> mImage{new cHBBuffer};
};

// The services a layout reaches, made once and kept for the process: the
// registry keeps using its directors and the windows their manager.
struct cFuzzLayoutBed
{
    cFuzzLayoutBed()
    {
        cHBFramework::sSetFrameWork(&mFramework);
        Start(new cTestGraphicSystem);
        Start(mWindows);
        Start(mControls);
        Start(mResources);
        static cJXAutoRefCount<cIHBFont> sFont(new cFixedAdvanceFont(8, 10));
        mControls->SetSystemFont(0x68963C4C, sFont);
        mControls->SetSystemFont(0x68963C54, sFont);
        // Tickers and line inputs without a numbered font take the one the
        // game maps to "main9".
        mControls->SetFontMapping(0x68963C4C, cJXAutoRefCount<cIHBString>(new cJXString("main9")));
        mResources->RegisterDBSegment(*mSegment);

        JXGetCOMDllDirector()->AddDirector(GetHBScriptCOMDirector());
        JXGetCOMDllDirector()->AddDirector(GetHBUIScriptCOMDllDirector());
        static cFuzzLayoutDirector sDirector;
        JXGetCOMDllDirector()->AddDirector(&sDirector);
        FuzzRequire(mFramework.GetCOMObject()->RealInit());
        cJXAutoRefCount<cIHBSystemService> service;
        FuzzRequire(mFramework.GetCOMObject()->GetClassObject(
            cHBUIScriptService::kCLSID, cIHBSystemService::kIID, service.AsPPVoidParam()));
        Start(service);
        FuzzRequire(service->QueryInterface(cIHBUIScriptService::kIID, reinterpret_cast<void**>(&mpService)));
        mpService->SetResourceFactory(cJXAutoRefCount<cFuzzLayoutResources>(new cFuzzLayoutResources));

        mpMain = mWindows->GetMainWindow();
        FuzzRequire(mpMain != nullptr);
        mpMain->SetArea(0, 0, 640, 480);
        mpRoot = AddToMain(kFuzzRootID, {0, 0, 400, 300});
        mpBystander = AddToMain(kFuzzBystanderID, kFuzzBystanderArea);
    }

    void Start(cIHBSystemService* service)
    {
        FuzzRequire(mFramework.AddSystemService(service));
        FuzzRequire(service->Init());
    }

    cIHBWin* AddToMain(uint32 id, const cJXRect& area)
    {
        auto* window = new cHBWin;
        window->SetID(id);
        window->SetArea(area);
        FuzzRequire(mpMain->ChildAdd(window));
        FuzzRequire(window->Init());
        return window;
    }

    // Windows a layout closed out of the root land on the main window: they
    // go too, leaving the root and the bystander.
    void DestroyRunWindows()
    {
        FuzzRequire(mpRoot->ChildDeleteAll());
        std::vector<cIHBWin*> strays;
        mpMain->EnumChildren(
            cIHBWin::kIID,
            [](cIHBWin*, uint32, void* child, void* data)
            {
                static_cast<std::vector<cIHBWin*>*>(data)->push_back(static_cast<cIHBWin*>(child));
                return true;
            },
            &strays);
        for (cIHBWin* stray : strays)
            if (stray != mpRoot && stray != mpBystander)
                FuzzRequire(mpMain->ChildDelete(stray));
        FuzzRequire(mpRoot->GetChildCount() == 0 && mpMain->GetChildCount() == 2);
    }

    // Controls' timers never run on their own here.
    ManualTimers mTimers;
    cHBFramework mFramework;
    cJXAutoRefCount<cFuzzLayoutWinMgr> mWindows{new cFuzzLayoutWinMgr};
    cJXAutoRefCount<cHBWinCtrlMgr> mControls{new cHBWinCtrlMgr};
    cJXAutoRefCount<cHBPersistResourceManager> mResources{new cHBPersistResourceManager};
    cJXAutoRefCount<cMemorySegment> mSegment{new cMemorySegment(1)};
    cIHBUIScriptService* mpService = nullptr;
    cIHBWin* mpMain = nullptr;
    cIHBWin* mpRoot = nullptr;
    cIHBWin* mpBystander = nullptr;
};

// A matrix of record copies walks every cell once, in row order.
template <class T> void WalkCopies(cIHBWin* window)
{
    cJXSparseMatrix<T>* copies = OwnedParam<cJXSparseMatrix<T>>(window, T::kParamID);
    if (!copies)
        return;
    int32 count = 0;
    int64 last = INT64_MIN;
    for (auto at = copies->begin(); !at.AtEnd(); ++at, ++count)
    {
        const int64 position = (int64(at.Row()) << 32) + (int64(at.Col()) - INT32_MIN);
        FuzzRequire(position > last);
        last = position;
    }
    FuzzRequire(count == copies->GetCellCount());
}

// The tree's tables agree with the tree: every node named is in it.
void CheckTreeTables(cIHBWin* window)
{
    cJXAutoRefCount<cIHBWinTreeView> tree;
    if (!window->QueryInterface(cIHBWinTreeView::kIID, tree.AsPPVoidParam()))
        return;
    auto* ids = OwnedParam<TreeViewTable::tNameToIndex>(window, TreeViewTable::kNodeIDByName);
    auto* names = OwnedParam<TreeViewTable::tIndexToName>(window, TreeViewTable::kNodeNameByID);
    FuzzRequire(ids && names && ids->size() <= names->size());
    // Of two nodes of one name, the first inserted keeps the name's entry.
    for (const auto& [id, name] : *names)
        FuzzRequire(tree->GetNodeParent(id) >= 0 && ids->count(name) == 1 && ids->at(name) <= id);
    for (const auto& [name, id] : *ids)
        FuzzRequire(names->count(id) == 1 && names->at(id) == name);
}

// What a run left on its windows for the layout writer, read back.
void ReadBackLayoutRecords(cIHBWin* window)
{
    WalkCopies<WinGridCellData>(window);
    WalkCopies<WinGridColData>(window);
    WalkCopies<WinGridRowData>(window);
    CheckTreeTables(window);
    window->EnumChildren(
        cIHBWin::kIID,
        [](cIHBWin*, uint32, void* child, void*)
        {
            ReadBackLayoutRecords(static_cast<cIHBWin*>(child));
            return true;
        },
        nullptr);
}

// The windows a run built: the root's whole tree and whatever it closed out
// onto the main window, in tree order.
void CollectRunWindows(cIHBWin* parent, std::vector<cIHBWin*>& windows)
{
    parent->EnumChildren(
        cIHBWin::kIID,
        [](cIHBWin*, uint32, void* child, void* data)
        {
            auto* found = static_cast<std::vector<cIHBWin*>*>(data);
            found->push_back(static_cast<cIHBWin*>(child));
            CollectRunWindows(static_cast<cIHBWin*>(child), *found);
            return true;
        },
        &windows);
}

bool Answers(cIHBWin* window, uint32 iid)
{
    cJXAutoRefCount<cIHBUnknown> answer;
    return window && window->QueryInterface(iid, answer.AsPPVoidParam());
}

// An option group's buttons are written as its "option" records: they stand
// in its tag, not in tags of their own.
bool IsOptionButton(cIHBWin* window)
{
    return Answers(window, cIHBWinBtn::kIID) && Answers(window->GetParentWin(), cIHBWinOptGrp::kIID);
}

// The windows of a run that the layout writer writes as tags.
std::vector<cIHBWin*> RunWindows(cFuzzLayoutBed& bed)
{
    std::vector<cIHBWin*> windows;
    CollectRunWindows(bed.mpMain, windows);
    std::erase_if(windows,
                  [&](cIHBWin* window)
                  {
                      return window == bed.mpRoot || window == bed.mpBystander ||
                             bed.mpBystander->IsWinInChildChain(window) || IsOptionButton(window);
                  });
    return windows;
}

std::string WrittenTag(cIHBWin* window)
{
    cJXString text;
    unscript_IHBWin(window, text);
    return std::string(text.Data(), text.Strlen());
}

// The tag without its "area": a control that sizes itself from its content
// (an autosized button, an option group held to its least size, a value
// control to its image strip) takes the written area and then its own, as
// the attributes come, so the first area written back may differ.
std::string WithoutArea(std::string tag)
{
    const size_t start = tag.find(" area=(");
    if (start != std::string::npos)
        tag.erase(start, tag.find(')', start) + 1 - start);
    return tag;
}

// Builds the tag in a run of its own; the one window it makes goes with
// that run's set.
std::string Rewritten(cFuzzLayoutBed& bed, const std::string& tag)
{
    cJXAutoRefCount<cIHBScriptableControlSet> set;
    *reinterpret_cast<cIHBScriptableControlSet**>(set.AsPPVoidParam()) =
        bed.mpService->ExecuteScriptString(cJXString(tag.c_str()));
    FuzzRequire(set && set->GetSize() == 1);
    cIHBWin* rebuilt = set->GetByIndexAsIHBWin(0);
    FuzzRequire(rebuilt != nullptr);
    return WrittenTag(rebuilt);
}

// The tag the writer gives a window builds a window that the writer gives
// the same tag, its area settled after one more trip.
void CheckRewrite(cFuzzLayoutBed& bed, cIHBWin* window)
{
    const std::string first = WrittenTag(window);
    const std::string second = Rewritten(bed, first);
    FuzzRequire(WithoutArea(second) == WithoutArea(first));
    FuzzRequire(second == first || Rewritten(bed, second) == second);
}

cFuzzLayoutBed& FuzzLayoutBed()
{
    static cFuzzLayoutBed* const sBed = new cFuzzLayoutBed;
    return *sBed;
}
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    cFuzzLayoutBed& bed = FuzzLayoutBed();
    bed.mSegment->Put(kFuzzLayoutKey, std::vector<uint8>(data, data + size));
    // The window a run answers stands in the tree, under the root or, when
    // the layout closed more brackets than it opened, the main window; or
    // nowhere, when its own start refused it (a ticker without width).
    if (cIHBWin* window = bed.mpService->CreateWindowFromScript(kFuzzLayoutKey, bed.mpRoot, 1))
    {
        FuzzRequire(window->GetParentWin() == nullptr ||
                    (bed.mpMain->IsWinInChildChain(window) && window != bed.mpBystander));
        // An option group's options are written back as the layout writer would.
        cJXAutoRefCount<cIHBWinOptGrp> group;
        if (window->QueryInterface(cIHBWinOptGrp::kIID, group.AsPPVoidParam()))
        {
            cJXString written;
            window->EnumChildren(cIHBWinBtn::kIID, &optionswalk, &written);
        }
        window->Release();
    }
    static const std::set<std::string> sFolderEntries = FuzzBrowserFolderEntries();
    FuzzRequire(FuzzBrowserFolderEntries() == sFolderEntries);

    ReadBackLayoutRecords(bed.mpMain);
    for (cIHBWin* window : RunWindows(bed))
        CheckRewrite(bed, window);
    FuzzRequire(bed.mpBystander->GetParentWin() == bed.mpMain && bed.mpBystander->GetChildCount() == 0);
    FuzzRequire(bed.mpBystander->GetArea() == kFuzzBystanderArea);
    bed.DestroyRunWindows();
    return 0;
}
} // namespace fuzz_layout

QM_FUZZ_ENTRY(layout)
