// Arbitrary bytes as the tutorial scripts and pages. The bytes run under an
// instruction and memory budget as "tutorial_registry.lua" would, and the
// registry reads what they left over finished-tutorial slots taken from the
// bytes too; then every task of the "tutorialtasks" they left is read,
// started and ended, and its grid job walked; last the bytes are a page
// whose instruction comments act on a small panel.
#include "HBFrame/HBWin/Window/cHBWin.h"
#include "KZLua/cKZLua.h"
#include "VQMAdvisors/Tutorial/cVQMTutorialRegistry.h"
#include "VQMAdvisors/Tutorial/cVQMTutorialTask.h"
#include "VQMAdvisors/UI/VQMTutorialPageMarkup.h"
#include "VQMLib/Utility/VQMPreferences.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/NullVQMApp.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzLuaBudget.h"
#include "fuzz/FuzzRequire.h"
#include "fuzz/cFuzzControlBed.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

namespace fuzz_tutorialscripts
{
namespace
{
constexpr int kInstructionBudget = 20000;
// Tasks read per input: a script's table can claim any length.
constexpr int32 kMostTasks = 64;
constexpr uint32 kPanelButton = 0x4A383DA6;

class cSlotsApp : public cNullVQMApp
{
public:
    VQMPreferences* GetPreferences() override { return &mPreferences; }
    bool SavePreferences() override { return true; }

    VQMPreferences mPreferences;
};

// The slots repeat the bytes, so that small inputs name small numbers too.
void FillSlots(const std::string& bytes, VQMPreferences& preferences)
{
    if (bytes.empty())
        return;
    uint8* slots = reinterpret_cast<uint8*>(preferences.mTutorial.mFinishedTutorials);
    for (size_t at = 0; at < sizeof preferences.mTutorial.mFinishedTutorials; ++at)
        slots[at] = uint8(bytes[at % bytes.size()]);
}

void ReadRegistry(cKZLua& lua)
{
    cVQMTutorialRegistry registry;
    const int top = lua.GetTop();
    registry.SetLua(&lua);
    FuzzRequire(lua.GetTop() == top);
    std::list<cVQMTutorialRegistry::cItem> items;
    FuzzRequire(registry.GetItems(items, nullptr));
    for (const cVQMTutorialRegistry::cItem& item : items)
    {
        FuzzRequire(registry.GetItem(item.mNumber) != nullptr);
        registry.SetActive(item.mNumber, !item.mbActive);
        registry.GetTutorialRegionDefaultDirName(item.mNumber);
    }
    registry.Shutdown();
}

void RunTask(cKZLua& lua, int32 index)
{
    cJXAutoRefCount<cVQMTutorialTask> task(new cVQMTutorialTask);
    const int top = lua.GetTop();
    FuzzRequire(task->Init(&lua, index));
    FuzzRequire(lua.GetTop() == top);
    const VQMRect<int> area = task->GetRegion();
    task->ExecuteTask();
    for (int32 step = 0; step < 3; ++step)
        task->checkGridDataJobFinished(area.x1 + step, area.z1 + step);
    size_t cells = 0;
    for (const auto& row : task->GetGridJob())
        cells += row.size();
    FuzzRequire(cells <= 256u * 256u);
    task->EndTask();
}

void RunTasks(cKZLua& lua)
{
    for (int32 index = 0; index <= kMostTasks; ++index)
        RunTask(lua, index);
}

void ApplyPage(const std::string& bytes)
{
    cFuzzControlBed& bed = cFuzzControlBed::Get();
    cJXAutoRefCount<cHBWin> panel(new cHBWin);
    FuzzRequire(bed.mpMain->ChildAdd(panel));
    auto* button = new cHBWin;
    button->SetID(kPanelButton);
    FuzzRequire(panel->ChildAdd(button));
    cJXString page;
    page.FromChar(bytes.data(), uint32(bytes.size()));
    nsVQMTutorialPageMarkup::DoSpecialDocumentProcessing(panel, page);
    bed.mpMain->ChildDelete(panel);
}
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    cSlotsApp app;
    FillSlots(bytes, app.mPreferences);
    WL::spVQM = &app;
    cJXAutoRefCount<cKZLua> lua(new cKZLua);
    lua->SetErrorReporter(nullptr, false);
    FuzzRequire(lua->Open(cIHBLua5::kOpenDebug | cIHBLua5::kOpenString | cIHBLua5::kOpenTable));
    FuzzRequire(lua->DoString(FuzzLuaBudgetPrelude(kInstructionBudget).c_str()) == 0);
    lua->DoBuffer(bytes.data(), bytes.size(), "=tutorial_registry");
    lua->SetTop(0);
    ReadRegistry(*lua);
    RunTasks(*lua);
    lua->Close();
    WL::spVQM = nullptr;
    ApplyPage(bytes);
    return 0;
}
} // namespace fuzz_tutorialscripts

QM_FUZZ_ENTRY(tutorialscripts)
