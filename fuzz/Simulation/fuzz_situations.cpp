// Arbitrary bytes as the city situation manager's record through the game
// save stream (a record that loads saves and loads again to the same bytes,
// see FuzzSavedRecord.h), and as the keys of a mission advice's script
// table: the bytes choose keys of the mission and values for them (numbers
// of any bits, NaN and infinities among them, texts with '%', nested, empty
// and wrong-typed tables, booleans), the situations advisor loads the
// advice, its fields are read again, and every getter and text is asked.
// The mission is then started on a car of a 64-cell city whose ground, lot,
// cars and occupants the following bytes place (cFuzzSituationBed.h) and
// judged over ten ticks as the car drives about: whatever its coverage
// type, rectangle, cells, radii, distances and sequence, no cell outside
// the city is kept or marked, and nothing hangs. Last, the mission's
// dialog is composed for each outcome into one whole page.
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQMAdvisors/Situations/cVQMCitySituationAdvice.h"
#include "VQMAdvisors/Situations/cVQMCitySituationManager.h"
#include "VQMAdvisors/System/cIVQMAdvisor.h"
#include "VQMAdvisors/System/cVQMAdvisorSystem.h"
#include "VQMAdvisors/UI/VQMAdviceDialogPage.h"
#include "VQMAdvisors/tests/AdvisorClasses.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzRequire.h"
#include "fuzz/FuzzSavedRecord.h"
#include "fuzz/FuzzWriteFile.h"
#include "fuzz/cFuzzAdvisorScripting.h"
#include "fuzz/cFuzzByteReader.h"
#include "fuzz/cFuzzSituationBed.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace fuzz_situations
{
namespace
{
constexpr const char* kKeys[] = {
    "condition",
    "time_limit",
    "success_distance",
    "min_target_distance",
    "max_target_distance",
    "success_timeout",
    "delay_after_disabled",
    "active_radius",
    "automata_list",
    "target_list",
    "target_sequence",
    "create_target",
    "always_create_target",
    "training_mission",
    "service_mission",
    "use_lot_boundary",
    "myzell_mission",
    "pursuit_mission",
    "evade_list",
    "evade_distance",
    "evade_timeout",
    "coverage_type",
    "coverage_zone",
    "coverage_lot",
    "coverage_network",
    "coverage_rect",
    "coverage_cells",
    "coverage_cells_min",
    "coverage_cells_max",
    "coverage_success_count",
    "coverage_success_pct",
    "evil_twin",
    "reward_guid",
    "success_aura_radius",
    "success_aura_magnitude",
    "success_effect",
    "success_money",
    "failure_aura_radius",
    "failure_aura_magnitude",
    "failure_effect",
    "failure_money",
    "success_text",
    "failure_text",
    "progress_text",
    "reward_progress_text",
    "reward_unlocked_text",
    "message",
    "title",
    "image",
    "success_image",
    "failure_image",
    "reward_unlocked_image",
    "success_mood",
    "failure_mood",
};

std::string Number(cFuzzByteReader& bytes)
{
    const double value = bytes.Next<double>();
    if (std::isnan(value))
        return "(0/0)";
    if (std::isinf(value))
        return value > 0 ? "(1/0)" : "(-1/0)";
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

std::string Value(cFuzzByteReader& bytes, int depth)
{
    switch (bytes.Next<uint8_t>() % 8)
    {
    case 0:
        return Number(bytes);
    case 1:
        return "'%s%d%n%%'";
    case 2:
        return "{}";
    case 3:
        return bytes.Next<uint8_t>() % 2 ? "true" : "false";
    case 4:
    {
        if (depth > 2)
            return "{}";
        std::string table = "{";
        for (int entries = bytes.Next<uint8_t>() % 4; entries > 0; --entries)
            table += Value(bytes, depth + 1) + ",";
        return table + "}";
    }
    case 5:
        return "{ x = " + Number(bytes) + " }";
    case 6:
        return std::to_string(bytes.Next<uint32_t>());
    default:
        return "'text@" + std::to_string(bytes.Next<uint16_t>()) + "'";
    }
}

std::string MissionScript(cFuzzByteReader& bytes)
{
    std::string keys;
    for (int count = bytes.Next<uint8_t>() % 24; count > 0 && bytes.Left() > 0; --count)
    {
        // The key's byte comes before its value's, whichever way the
        // compiler orders the operands of a sum.
        const char* key = kKeys[bytes.Next<uint8_t>() % std::size(kKeys)];
        keys += std::string(key) + " = " + Value(bytes, 0) + ", ";
    }
    return "advisors = { { id = 29, class_id = 0xEAC937B4, advice_type = 9 } }\n"
           "advices = { { type = 9, guid = 0x701, class_id = 0x8BE3753B, " +
           keys + "} }\n";
}

void AskEverything(cIVQMCitySituationAdvice& mission)
{
    mission.UpdateSituationFields();
    cJXString text;
    mission.GetSuccessConditionText(text);
    float radius = 0.0f;
    float magnitude = 0.0f;
    int64 money = 0;
    cJXString name;
    mission.GetSuccessAura(radius, magnitude);
    mission.GetFailureAura(radius, magnitude);
    mission.GetSuccessMoney(money);
    mission.GetFailureMoney(money);
    mission.GetSuccessEffectName(name);
    mission.GetFailureEffectName(name);
    FuzzRequire(mission.HasTargetSequence() || mission.GetTargetSequence().empty());
    for (uint32 entry : mission.GetTargetSequence())
        FuzzRequire(entry != 0);
    (void)mission.GetMaxTargetDistance();
    (void)mission.GetCoverageSuccessPct();
    (void)mission.GetCellCoverageList();
    (void)mission.GetCoverageRect();
    (void)mission.IsGroupRelevant(mission.GetAutomataGroups());
    for (uint16 n : {0, 1, 2, 7})
        (void)mission.GetProgressText(n);
    (void)mission.GetSuccessText();
    (void)mission.GetFailureText();
    (void)mission.GetRewardProgressText();
    (void)mission.GetRewardUnlockedText();
    (void)mission.AsAdvice()->GetTextMessage();
    (void)mission.AsAdvice()->GetTextTitle();
    (void)mission.GetSituationImageId();
    (void)mission.GetSuccessImageId();
    (void)mission.GetFailureImageId();
    (void)mission.GetRewardUnlockedImageId();
    (void)mission.GetSuccessMood();
    (void)mission.GetFailureMood();
}

// The mission's dialog in every outcome, its texts whatever the script
// gave, and the HTML size of any point size: the page stays one whole page.
void ComposeDialogs(cFuzzByteReader& bytes, cRunningSituations& manager, cIVQMCitySituationAdvice& mission)
{
    using tResult = cIVQMCitySituationManager::eSuccessResult;
    for (const tResult status :
         {cIVQMCitySituationManager::kResultSuccess, cIVQMCitySituationManager::kResultFailure,
          cIVQMCitySituationManager::kResultInProgress, cIVQMCitySituationManager::kResultFreeDrive})
    {
        manager.mStatus = status;
        const auto text = manager.compose_dialog_text(&mission);
        const std::string page = VQMAdviceDialogPage::Document(
            {bytes.Next<uint32_t>(), bytes.Next<uint32_t>(), bytes.Next<uint32_t>()}, text.title, text.body);
        FuzzRequire(page.rfind("<HTML>", 0) == 0 && page.size() >= 7 && page.ends_with("</HTML>"));
        FuzzRequire(page.find(text.body) != std::string::npos);
    }
    FuzzRequire(VQMAdviceDialogPage::HTMLFontSize(bytes.Next<uint32_t>()) >= 0);
}

void RunMission(cFuzzByteReader& bytes, cIVQMCitySituationAdvice& mission)
{
    cFuzzSituationBed bed(bytes, mission);
    const bool started = bed.mManager->InitiateSituation(&mission, &bed.Player(), true);
    bed.CheckCellsInCity();
    if (!started)
        return;
    bed.mManager->Run(&mission, &bed.Player());
    for (int tick = 0; tick < 10; ++tick)
    {
        bed.DrivePlayer();
        bed.mManager->CheckForSuccess(float(bytes.Next<uint8_t>()) * 10.0f);
        bed.CheckCellsInCity();
    }
    ComposeDialogs(bytes, *bed.mManager, mission);
}

void TryMission(const uint8_t* data, size_t size)
{
    cFuzzByteReader bytes(data, size);
    const std::string script = MissionScript(bytes);
    cFuzzAdvisorScripting scripting;
    cJXAutoRefCount<cVQMAdvisorSystem> system(new cVQMAdvisorSystem);
    scripting.Lua().DoString(script.c_str());
    scripting.Lua().SetTop(0);
    FuzzRequire(system->Init());
    cIVQMAdvisor* advisor = system->GetAdvisor(29);
    cIVQMAdvice* advice = advisor ? advisor->GetAdviceByGUID(0x701) : nullptr;
    cJXAutoRefCount<cIVQMCitySituationAdvice> mission;
    if (advice && advice->QueryInterface(cIVQMCitySituationAdvice::kIID, mission.AsPPVoidParam()) && mission)
    {
        AskEverything(*mission);
        RunMission(bytes, *mission);
    }
    mission = nullptr;
    FuzzRequire(system->Shutdown());
}

void CheckManager(const cVQMCitySituationManager& loaded)
{
    FuzzRequire(loaded.WasLoadedFromSave());
}

// With QM_SITUATION_SEEDS naming a folder, the first run writes there the
// records the tests read: two GUIDs with the indicators hidden, a GUID
// twice, and the record of versions 1 and 3.
void WriteSeeds(const char* folder)
{
    cJXAutoRefCount<cVQMCitySituationManager> manager(new cVQMCitySituationManager);
    manager->SetCSIVisible(false);
    std::string bytes = nFuzzSavedRecord::SavedBytes(*manager);
    const auto write = [folder](const char* name, const std::string& record)
    {
        FuzzWriteFile(std::string(folder) + "/" + name, reinterpret_cast<const uint8_t*>(record.data()),
                      record.size());
    };
    // Version, a count of two and its entries, then the visibility byte.
    const std::string twoGuids("\x02\0\x02\0\0\0\x11\0\0\0\x03\0\x22\0\0\0\xFF\xFF\0", 19);
    write("two-guids", twoGuids);
    write("one-guid-twice", std::string("\x02\0\x02\0\0\0\x11\0\0\0\x03\0\x11\0\0\0\x09\0\x01", 19));
    write("version-1", std::string("\x01\0\x01\0\0\0\x11\0\0\0\x03\0", 12));
    write("version-3", std::string("\x03\0\0\0\0\0\x01", 7));
    write("empty", bytes);
    write("mission", std::string("\x18\x00\x00\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0A\x0B\x0C\x0D", 16));
}

const nFuzzSavedRecord::Loader kSituationRecords[] = {
    {"city situation manager", &nFuzzSavedRecord::LoadSaveLoad<cVQMCitySituationManager, &CheckManager>},
};
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    static const bool started = []
    {
        nFuzzSavedRecord::StartFramework();
        RegisterAdvisorClasses();
        if (const char* folder = std::getenv("QM_SITUATION_SEEDS"))
            WriteSeeds(folder);
        return true;
    }();
    (void)started;
    WL::spLua = nullptr;
    WL::spMS2 = nullptr;
    WL::spCity = nullptr;
    WL::spVQM = nullptr;
    nFuzzSavedRecord::WithFuzzedRecord(data, size, kSituationRecords);
    TryMission(data, size);
    return 0;
}
} // namespace fuzz_situations

QM_FUZZ_ENTRY(situations)
