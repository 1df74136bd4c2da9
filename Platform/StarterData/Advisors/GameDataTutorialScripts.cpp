/*
 * Generates the Lua scripts of a tutorial with three tasks, together with its HTML pages, and
 * writes them all. The registry script gives the number of tasks and the tasks script inserts
 * them, so a new task means changing both. Tasks and pages meet through the text instances: the
 * scripts name the constants under which TutorialTexts lists the pages. WriteTutorialScripts
 * stores the registry, the tasks and then the pages, with one error message for all of them.
 */
#include "Platform/StarterData/Advisors/GameDataTutorialScripts.h"

#include "Platform/StarterData/Advisors/GameDataAdvisors.h"
#include "Platform/StarterData/Folder/GameDataPackageWriter.h"
#include "Platform/StarterData/Interface/GameDataLayoutText.h"
#include "Platform/StarterData/Region/GameDataRegion.h"
#include "Platform/StarterData/Region/GameDataTutorialRegion.h"
#include "VQMAdvisors/Tutorial/cTutorialString.h"
#include "VQMLib/Lua/KZLuaHelp.h"
#include "VQMLib/Utility/VQMLoadString.h"
#include "VQMLib/Utility/VQMUtility.h"

namespace GameDataFolder
{
namespace
{
// The text is an owned string because the pages are put together at run time.
struct sTutorialText
{
    uint32 instance;
    std::string text;
};

// The attributes sit inside an HTML comment, so they are not part of the page's visible text. Only
// the last page includes it, which keeps the button hidden on the earlier ones.
std::string NextLinkComment()
{
    return "<!-- legacy id=" + Hex(kTutorialNextLinkButton) +
           " winflag_visible=yes winflag_enabled=yes href=\"vqm://action/next_tutorial\" -->";
}

// The panel's page view reads a text that does not open with <HTML> as
// plain text, tags and all.
std::string Page(const std::string& body)
{
    return "<HTML><BODY>" + body + "</BODY></HTML>";
}

std::vector<sTutorialText> TutorialTexts()
{
    // The instance ties a page to its task, not its place in this list. The last entry belongs to
    // no task of its own: the zoning task names it as its try_again_msg.
    return {
        {kTutorialPageTexts[0],
         Page("<p>Welcome, Mayor. Every town starts with its plans: open the <b>Mayor</b> tab "
              "the arrow points at.</p>")},
        {kTutorialPageTexts[1],
         Page("<p>New residents need homes. Zone low-density homes over the marked cells.</p>")},
        {kTutorialPageTexts[2], Page("<p>Well done: the town is on its way.</p>" + NextLinkComment() +
                                     "<p>Press Next to end the lesson.</p>")},
        {kTutorialTryAgainText,
         Page("<p>Not quite: zone low-density homes over all of the marked cells.</p>")},
    };
}

std::string TextName(uint32 instance)
{
    return AdviceTextName(instance);
}

// The seven numbers every task gives, with the camera on the cells.
std::string TaskNumbers(int32 cameraX, int32 cameraZ)
{
    // Ends without a comma, so the caller has to put one before the next field.
    return "zoomLevel = 3, cameraX = " + std::to_string(cameraX) + ", cameraZ = " + std::to_string(cameraZ) +
           ", window_offsetX = 0, window_offsetY = 0, no_edge_scroll = 0, csi = 0";
}

std::string ZoneTask()
{
    // The camera goes to the middle of the rectangle, in whole cells: corners 30 and 33 give 63 /
    // 2 = 31, the half being dropped. The action takes its corners from the same rectangle, so
    // moving the cells moves the camera too.
    const VQMRect<int>& cells = kTutorialZoneCells;
    return "table.insert(tutorialtasks, { instruction_msg = " + TextName(kTutorialPageTexts[1]) +
           ", try_again_msg = " + TextName(kTutorialTryAgainText) + ",\n  " +
           TaskNumbers((cells.x1 + cells.x2) / 2, (cells.z1 + cells.z2) / 2) +
           ",\n  task_action = { function_index = 1, startX = " + std::to_string(cells.x1) +
           ", startZ = " + std::to_string(cells.z1) + ", endX = " + std::to_string(cells.x2) +
           ", endZ = " + std::to_string(cells.z2) + ", extraData = " + std::to_string(kTutorialZoneType) +
           " } })\n";
}
} // namespace

// The starter region stays the one a player starts in; the tutorial has a
// region of its own, where its city waits.
std::string TutorialRegistryScript()
{
    // Assigns the whole table, so any earlier registry is replaced. task_first = 1 and task_count
    // = 3 cover entries 1 to 3 of tutorialtasks. The explicit std::string turns the chain into
    // string concatenation, as two character pointers cannot be added.
    return "-- The tutorials of the starter data: one, in the tutorial's region.\n"
           "tutorial_registry = {\n"
           "  default_regions = { [0] = { region_dir = \"" +
           std::string(kStarterRegionName) +
           "\" } },\n"
           "  tutorials = {\n"
           "    [" +
           Hex(kStarterTutorial) + "] = { order = 1, task_first = 1, task_count = 3, region_dir = \"" +
           kTutorialRegionName + "\" },\n  },\n}\n";
}

std::string TutorialTasksScript()
{
    // The list is emptied first, so the three inserts land at 1, 2 and 3, where the registry
    // expects them. The first task points at a control and not at cells, hence -1 for each
    // coordinate; the last one gives only a function index.
    return "--#-package:2#\n"
           "-- The starter tutorial's tasks: the Mayor tab, homes, the last page.\n"
           "tutorialtasks = {}\n"
           "table.insert(tutorialtasks, { instruction_msg = " +
           TextName(kTutorialPageTexts[0]) + ",\n  " + TaskNumbers(0, 0) +
           ",\n  task_action = { function_index = 4, startX = -1, startZ = -1, endX = -1, endZ = -1, "
           "extraData = 1, target_guid = \"" +
           Hex(kTutorialMayorTab) + "\" } })\n" + ZoneTask() +
           "table.insert(tutorialtasks, { instruction_msg = " + TextName(kTutorialPageTexts[2]) + ",\n  " +
           TaskNumbers(0, 0) + ",\n  task_action = { function_index = 0 } })\n";
}

bool WriteTutorialScripts(cPackageWriter& package, std::string& error)
{
    const uint32 group = kAdvisorScriptGroup;
    // Both instances are derived from the script names, so a renamed script is stored under
    // another instance.
    bool written = package.Raw({KZLuaHelp::kScriptResourceType, group,
                                VQMGetResourceIDFromString(kTutorialRegistryScriptName)},
                               TutorialRegistryScript()) &&
                   package.Raw({KZLuaHelp::kScriptResourceType, group,
                                VQMGetResourceIDFromString(kTutorialTasksScriptName)},
                               TutorialTasksScript());
    // After a failure the loop runs on, but && keeps it from writing anything more. The temporary
    // list lives until the loop ends, so the reference and c_str() stay valid.
    for (const sTutorialText& text : TutorialTexts())
        written = written && package.Text({kVQMTextResourceType, cTutorialString::kTextGroup, text.instance},
                                          text.text.c_str());
    return written || (error = "cannot write the tutorial scripts and pages", false);
}
} // namespace GameDataFolder
