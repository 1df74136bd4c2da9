// Arbitrary bytes read as a saved treasury: the budget's record and the
// class records of its departments and line items, loaded through the game
// save segment and its class serializer as a saved city is. The input is the
// budget record, its length first, then the departments' class record, its
// length first, then the line items' class record; the harness fills in the
// index and each entry's CRC, so that mutations reach the objects' bodies.
// A budget that reads its record books a month and answers its queries; one
// that refuses it is left as it was made. A loaded budget then opens, with
// no screen, the budget panel's dialog of every group and the buildings'
// dialog of every department, monthly and yearly, scrolled and closed: each
// close gives back the simulation's pause.
#include "HBFrame/Graphic/HBDraw/tests/TestGraphicSystem.h"
#include "HBFrame/HBWin/Window/cHBWinCOMDirector.h"
#include "HBFrame/HBWin/Window/cHBWinCtrlMgr.h"
#include "HBFrame/HBWin/Window/cHBWinMgrBase.h"
#include "HBFrame/HBWin/tests/FixedAdvanceFont.h"
#include "HBFrame/HBWin/tests/ManualTimers.h"
#include "HBFrame/Halberd/cHBFramework.h"
#include "HBFrame/Halberd/cJXCOMDllDirector.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Jaxell/Files/cJXMemOStream.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Jaxell/Types/JXHash.h"
#include "VQMLib/Saving/cIVQMDBSegmentIStream.h"
#include "VQMLib/Saving/cVQMCOMSerializer.h"
#include "VQMLib/Saving/cVQMDBSegment.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/FakeCity.h"
#include "VQMLib/tests/Utility/FakeSimulator.h"
#include "VQMSim/Budget/cIVQMDepartmentBudget.h"
#include "VQMSim/Budget/cVQMBudgetSimulator.h"
#include "VQMSim/Budget/cVQMDepartmentBudget.h"
#include "VQMSim/Budget/cVQMLineItem.h"
#include "VQMUI/Budget/cVQMSubBudgetWindow.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzRequire.h"
#include "fuzz/cFuzzTempFolder.h"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace fuzz_budget
{
namespace
{
const cHBPersistResourceKey kBudgetKey{cVQMBudgetSimulator::kCLSID, 0, 1};
constexpr uint32 kEntryHeaderBytes = 8;
constexpr uint32 kIDBytes = 8;

// Every department made while loading, so that the departments and line
// items that refer to each other can be parted once the input is done.
std::vector<cJXAutoRefCount<cVQMDepartmentBudget>> sMadeDepartments;

// A window manager without a platform: posted events are dropped and modal
// runs end at once.
class cFuzzBudgetWinMgr : public cHBWinMgrBase
{
public:
    bool HBWinMsgPost(uint32, uint64, uint64) override { return true; }
    bool SetMainWin(cIHBWin*) override { return false; }
    cIHBCanvas* GetCanvas() override { return nullptr; }
    uint64 ModalMessageLoop(cIHBWin*, cIHBFrameWork*, uint64 failed, uint64) override { return failed; }
};

// The window services the budget dialogs build with, the city that hands
// them the loaded budget and the simulation they pause; made once, with the
// framework, and kept for the process.
struct cFuzzBudgetScreen
{
    explicit cFuzzBudgetScreen(cHBFramework& framework)
    {
        for (cIHBSystemService* service :
             std::initializer_list<cIHBSystemService*>{mGraphics, mWindows, mControls})
            FuzzRequire(framework.AddSystemService(service) && service->Init());
        static cJXAutoRefCount<cIHBFont> sFont(new cFixedAdvanceFont(8, 10));
        mControls->SetSystemFont(0x68963C4C, sFont);
        mControls->SetSystemFont(0x68963C54, sFont);
        mpMain = mWindows->GetMainWindow();
        FuzzRequire(mpMain != nullptr);
        mpMain->SetArea(0, 0, 800, 600);
        JXGetCOMDllDirector()->AddDirector(GetHBWinCOMDllDirector());
        WL::spCity = &mCity;
        WL::spSimulator = &mSimulator;
    }

    ManualTimers mTimers;
    cJXAutoRefCount<cIHBSystemService> mGraphics{new cTestGraphicSystem};
    cJXAutoRefCount<cFuzzBudgetWinMgr> mWindows{new cFuzzBudgetWinMgr};
    cJXAutoRefCount<cHBWinCtrlMgr> mControls{new cHBWinCtrlMgr};
    cFakeCity mCity;
    cFakeSimulator mSimulator;
    cIHBWin* mpMain = nullptr;
};

cFuzzBudgetScreen* sScreen = nullptr;

void StartFramework()
{
    static cHBFramework framework;
    cHBFramework::sSetFrameWork(&framework);
    framework.GetCOMObject()->RealInit();
    class cFuzzBudgetDirector : public cJXCOMDllDirector
    {
    public:
        cFuzzBudgetDirector()
        {
            AddCls(cVQMDepartmentBudget::kCLSID,
                   []() -> cIHBUnknown*
                   {
                       auto* department = new cVQMDepartmentBudget();
                       sMadeDepartments.emplace_back(department);
                       return static_cast<cIVQMDepartmentBudget*>(department);
                   });
            AddCls(cVQMLineItem::kCLSID,
                   []() -> cIHBUnknown* { return static_cast<cIVQMLineItem*>(new cVQMLineItem()); });
        }
        uint32 GetDirectorID() const override { return 0x7E5B0D6F; }
    };
    // Kept for the process, as the registry keeps using it.
    static cFuzzBudgetDirector* sDirector = new cFuzzBudgetDirector();
    JXGetCOMDllDirector()->AddDirector(sDirector);
    sScreen = new cFuzzBudgetScreen(framework);
}

uint32 Le32(const uint8_t* bytes)
{
    return uint32(bytes[0]) | uint32(bytes[1]) << 8 | uint32(bytes[2]) << 16 | uint32(bytes[3]) << 24;
}

void PutLe32(uint8_t* bytes, uint32 value)
{
    for (int i = 0; i < 4; ++i)
        bytes[i] = uint8_t(value >> (8 * i));
}

// The next part of the input: a length, then that many bytes (or what is left).
std::vector<uint8_t> TakePart(const uint8_t*& data, size_t& size)
{
    if (size < 4)
    {
        std::vector<uint8_t> rest(data, data + size);
        data += size;
        size = 0;
        return rest;
    }
    const size_t length = std::min<size_t>(Le32(data), size - 4);
    std::vector<uint8_t> part(data + 4, data + 4 + length);
    data += 4 + length;
    size -= 4 + length;
    return part;
}

// Gives each whole entry of a class record the CRC of its bytes after the
// header; answers the number of entries.
uint32 SealEntries(std::vector<uint8_t>& record)
{
    uint32 entries = 0;
    size_t position = 0;
    while (record.size() - position >= kEntryHeaderBytes + kIDBytes)
    {
        const uint32 size = Le32(&record[position]);
        if (size < kEntryHeaderBytes + kIDBytes || size > record.size() - position)
            break;
        const uint32 length = std::min(size - kEntryHeaderBytes, cVQMCOMSerializer::kMaxCRCLength);
        PutLe32(&record[position + 4], nJXHash::CRC32(&record[position + kEntryHeaderBytes], length));
        position += size;
        ++entries;
    }
    return entries;
}

// The serializer's index, listing each class that has entries.
std::vector<uint8_t> IndexRecord(uint32 departments, uint32 lines)
{
    std::vector<std::pair<uint32, uint32>> classes;
    if (lines > 0)
        classes.emplace_back(cVQMLineItem::kCLSID, lines);
    if (departments > 0)
        classes.emplace_back(cVQMDepartmentBudget::kCLSID, departments);
    std::vector<uint8_t> index(12 + 8 * classes.size());
    PutLe32(&index[0], cVQMCOMSerializer::kIndexVersion);
    PutLe32(&index[4], uint32(classes.size()));
    PutLe32(&index[8], departments + lines);
    for (size_t i = 0; i < classes.size(); ++i)
    {
        PutLe32(&index[12 + 8 * i], classes[i].first);
        PutLe32(&index[16 + 8 * i], classes[i].second);
    }
    return index;
}

bool Put(cVQMDBSegment& segment, const cHBPersistResourceKey& key, std::vector<uint8_t>& bytes)
{
    return segment.WriteRecord(key, bytes.data(), uint32(bytes.size()));
}

// What a loaded budget is asked in play.
void Exercise(cVQMBudgetSimulator& budget)
{
    budget.DoMonthlySimulation();
    std::vector<cIVQMBudgetSimulator::LoanInfo> loans;
    budget.GetAllLoans(loans);
    std::vector<cIVQMBudgetSimulator::BudgetGroupInfo> groups;
    budget.GetAllGroups(groups);
    for (const auto& group : groups)
    {
        std::vector<cIVQMDepartmentBudget*> departments;
        budget.GetDepartmentBudgetsInGroup(group.groupID, departments);
        for (cIVQMDepartmentBudget* department : departments)
        {
            FuzzRequire(department != nullptr);
            department->Release();
        }
    }
    volatile int64 income = budget.GetEstIncome(), expenses = budget.GetEstExpenses();
    (void)income;
    (void)expenses;
    budget.GetDepartmentBudget(cJXString(""));
    budget.IssueBond(5000);
    cJXMemOStream out;
    FuzzRequire(budget.Write(out));
}

// One dialog of the kind, period and department, built, scrolled down and
// up in both sections, then closed and taken off the screen.
void OpenAndClose(uint32 kind, uint32 period, uint32 departmentID)
{
    cJXAutoRefCount<cVQMSubBudgetWindow> dialog(new cVQMSubBudgetWindow);
    cIHBWin* made = nullptr;
    if (!dialog->CreateSubBudgetWindow(made, kind, period, departmentID))
        return;
    cJXAutoRefCount<cIHBWin> window(made);
    made->Release();
    FuzzRequire(sScreen->mpMain->ChildAdd(window));
    FuzzRequire(sScreen->mSimulator.mPauses == 1);
    for (uint32 button : {cVQMSubBudgetWindow::kFirstDown, cVQMSubBudgetWindow::kSecondDown,
                          cVQMSubBudgetWindow::kFirstUp, cVQMSubBudgetWindow::kSecondUp})
        dialog->DoWinMsg(window, cHBMessage::Command, cHBMessage::kStandardNotification, button, 0);
    dialog->DestroySubBudgetWindow();
    if (cIHBWin* owner = window->GetParentWin())
        owner->ChildRemove(window);
    window->Shutdown();
    FuzzRequire(sScreen->mSimulator.mPauses == 0);
}

// Every group's departments and every department's buildings, as the
// panel's rows and the dialogs' row buttons open them.
void OpenBudgetDialogs(cVQMBudgetSimulator& budget)
{
    sScreen->mCity.mpBudgetSimulator = &budget;
    std::vector<cIVQMBudgetSimulator::BudgetGroupInfo> groups;
    budget.GetAllGroups(groups);
    for (const auto& group : groups)
    {
        std::vector<cIVQMDepartmentBudget*> departments;
        budget.GetDepartmentBudgetsInGroup(group.groupID, departments);
        std::vector<uint32> ids;
        for (cIVQMDepartmentBudget* department : departments)
        {
            ids.push_back(department->GetDepartmentID());
            department->Release();
        }
        for (uint32 period : {0u, 1u})
        {
            OpenAndClose(group.groupID, period, 0);
            for (uint32 id : ids)
                OpenAndClose(0, period, id);
        }
    }
    sScreen->mCity.mpBudgetSimulator = nullptr;
}

void ReadTreasury(cVQMDBSegment& segment)
{
    segment.LoadClassObjects(cVQMCOMSerializer::kCurrentSaveVersion);
    cIVQMDBSegmentIStream* in = nullptr;
    if (!segment.OpenIStream(kBudgetKey, &in))
        return;
    auto* budget = new cVQMBudgetSimulator();
    budget->AddRef();
    cJXMemOStream fresh, after;
    budget->Write(fresh);
    if (budget->Read(*in))
    {
        Exercise(*budget);
        OpenBudgetDialogs(*budget);
    }
    else
    {
        budget->Write(after);
        FuzzRequire(after.GetBytes() == fresh.GetBytes());
    }
    segment.CloseIStream(in);
    in->Release();
    static_cast<cIVQMBudgetSimulator*>(budget)->Release();
}
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    static const bool started = (StartFramework(), true);
    static cFuzzTempFolder folder;
    (void)started;
    const bool compressed = size % 8 == 1;
    std::vector<uint8_t> budget = TakePart(data, size);
    std::vector<uint8_t> departments = TakePart(data, size);
    std::vector<uint8_t> lines(data, data + size);
    std::vector<uint8_t> index = IndexRecord(SealEntries(departments), SealEntries(lines));

    const std::string path = folder.Path() + "/treasury.vqm";
    std::filesystem::remove(path);
    cJXAutoRefCount<cVQMDBSegment> segment(new cVQMDBSegment());
    segment->Init();
    segment->SetPath(cJXString(path.c_str()));
    FuzzRequire(segment->Open(true, true));
    // Compressing the records took most of an input's time: one input in
    // eight is stored compressed, enough to read both kinds of record.
    segment->EnableCompressionForAllRecords(compressed);
    FuzzRequire(Put(*segment, kBudgetKey, budget) && Put(*segment, cVQMCOMSerializer::kIndexKey, index) &&
                Put(*segment, cVQMCOMSerializer::ClassKey(cVQMDepartmentBudget::kCLSID), departments) &&
                Put(*segment, cVQMCOMSerializer::ClassKey(cVQMLineItem::kCLSID), lines));
    ReadTreasury(*segment);
    segment->Close();
    segment = nullptr;
    // Departments and the line items that name them hold each other; parting
    // them lets every object go.
    for (const auto& department : sMadeDepartments)
        department->Shutdown();
    sMadeDepartments.clear();
    return 0;
}
} // namespace fuzz_budget

QM_FUZZ_ENTRY(budget)
