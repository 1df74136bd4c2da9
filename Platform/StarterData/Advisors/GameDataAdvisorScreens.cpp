#include "Platform/StarterData/Advisors/GameDataAdvisorScreens.h"
#include "Platform/StarterData/Advisors/GameDataAdvisors.h"

#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "Platform/StarterData/Advisors/GameDataAdvisorHeads.h"
#include "Platform/StarterData/Folder/GameDataFolder.h"
#include "Platform/StarterData/Folder/GameDataPackageWriter.h"
#include "Platform/StarterData/Interface/GameDataLayoutText.h"
#include "Platform/StarterData/Interface/GameDataPanelLayouts.h"

#include <iterator>

namespace GameDataFolder
{
namespace
{
constexpr uint32 kAdviceListClass = 0xCA1492AC;
constexpr uint32 kHTMLViewClass = 0xAA12E5F5;
constexpr uint32 kPopupLayouts[] = {0x4A5A89D4, 0x4A5A89D5};
constexpr uint32 kAdviceListPictures = 0x14416250;
constexpr uint32 kAdviceListBackground = 0x14416264;
constexpr uint32 kBorderPictures[] = {0x14315E60, 0x14315E61, 0x14315E62};
constexpr uint32 kMagentaRGB = 0xFF00FF;
constexpr int32 kBorderSide = 48;
constexpr int32 kAdvisorPanelLeft = 330;
constexpr int32 kAdvisorPanelTop = 40;
constexpr int32 kHeadSide = 56;
constexpr int32 kHeadStep = 64;
// The all-advisors window's head windows and buttons, by the panel's row.
constexpr uint32 kHeadWindows[] = {0x0A15C7A1, 0x6A15C7B5, 0x4A15C7C6, 0x0A15C7D8,
                                   0x6A15C7EA, 0xEA15C7FA, 0x8A15C80C};
constexpr uint32 kAdvisorButtons[] = {0xAA15C795, 0x6A15C7AA, 0x6A15C7BE, 0xCA15C7CF,
                                      0xAA15C7E2, 0x2A15C7F1, 0x8A15C802};
constexpr const char* kAdvisorCaptions[] = {"Safety",  "Planner",   "Utilities", "Health",
                                            "Finance", "Transport", "Planning"};
struct sDepartment
{
    int32 panelID;
    uint32 classID;
    const char* caption;
    const char* name;
    int32 adviceType;
};
// Each department's advices are of its own type, after the planner's 1.
constexpr sDepartment kDepartments[] = {
    {25, 0xEA19E825, "Safety", "Sam", kSafetyAdviceType},
    {kUtilitiesAdvisorPanelID, 0xCA2C2A2F, "Utilities", "Uma", kUtilitiesAdviceType},
    {23, 0x6A5F8755, "Health and education", "Hal", kHealthAdviceType},
    {24, 0xAA5292D7, "Finance", "Fay", kFinanceAdviceType},
    {26, 0x4A3AD3E1, "Transportation", "Tom", kTransportationAdviceType},
    {kCityPlanningPanelID, 0x2A5F877D, "City planning", "Pia", kCityPlanningAdviceType}};

// A head window shows only its head: no title bar, which would size the
// window to the bar, and no outline.
constexpr const char* kHeadWindowLook = " titlebar=no outline=no";

std::string Panel(uint32 id, const cJXRect& area, const char* caption, const std::string& children,
                  const std::string& look = "")
{
    return LegacyTag("HBWinGen", id, area,
                     " caption=\"" + std::string(caption) + "\" fillcolor=" + Colour(kAdvisorPanelRGB) +
                         look) +
           "<children>\n" + children + "</children>\n";
}

// One advisor's window: caption, head, list, and its back and hide
// buttons. The panel gives the window the advisor's title as it gives the
// caption window: a title bar would draw it a second time, a pixel off the
// caption window's.
std::string SingleAdvisorWindow(uint32 id, const cJXRect& area, uint32 caption, uint32 head, uint32 list,
                                uint32 back, uint32 hide)
{
    const int32 width = area.Width(), height = area.Height();
    const std::string children =
        LegacyTag("HBWinText", caption, {10, 6, width - 10, 24}, " caption=\"\" " + SeeThroughText()) +
        LegacyTag("HBWinGen", head, {10, 30, 10 + kHeadSide, 30 + kHeadSide}, kHeadWindowLook) +
        LegacyTag(Hex(kAdviceListClass).c_str(), list, {80, 30, width - 10, height - 40}) +
        StandardButton(back, {10, height - 34, 110, height - 10}, "Back") +
        StandardButton(hide, {width - 110, height - 34, width - 10, height - 10}, "Close");
    return Panel(id, area, "", children, " titlebar=no");
}

cJXRect LargeAdvisorWindowArea()
{
    return {kAdvisorPanelLeft, kAdvisorPanelTop, kAdvisorPanelLeft + 560, kAdvisorPanelTop + 400};
}

cJXAutoRefCount<cIHBBuffer> BorderPicture()
{
    cJXAutoRefCount<cIHBBuffer> picture = TwoColourPicture(kBorderSide, kBorderSide, kBorderRGB, kBorderRGB);
    if (picture)
        picture->Fill(0xFF000000u | kMagentaRGB, kBorderSide / 3, kBorderSide / 3, 2 * kBorderSide / 3,
                      2 * kBorderSide / 3, nullptr);
    return picture;
}

bool WritePictures(cPackageWriter& package)
{
    const cJXAutoRefCount<cIHBBuffer> mark = TwoColourPicture(12, 12, 0x3F4967, 0x8E9499);
    for (uint32 instance = kAdviceListPictures; instance < kAdviceListPictures + 16; ++instance)
        if (!package.Picture({kImageType, kInterfaceImageGroup, instance}, mark))
            return false;
    if (!package.Picture({kImageType, kInterfaceImageGroup, kAdviceListBackground},
                         TwoColourPicture(64, 64, kAdvisorPanelRGB, kAdvisorPanelRGB)))
        return false;
    const cJXAutoRefCount<cIHBBuffer> border = BorderPicture();
    for (uint32 instance : kBorderPictures)
        if (!package.Picture({kImageType, kInterfaceImageGroup, instance}, border))
            return false;
    return true;
}

} // namespace

cJXRect AllAdvisorsWindowArea()
{
    return {kAdvisorPanelLeft, kAdvisorPanelTop, kAdvisorPanelLeft + 20 + 7 * kHeadStep,
            kAdvisorPanelTop + 140};
}

cJXRect HeadWindowArea(size_t index)
{
    const int32 left = 14 + int32(index) * kHeadStep;
    return {left, 30, left + kHeadSide, 30 + kHeadSide};
}

cJXRect AdvisorButtonArea(size_t index)
{
    const int32 left = 12 + int32(index) * kHeadStep;
    return {left, 94, left + kHeadStep - 4, 118};
}

cJXRect SmallAdvisorWindowArea()
{
    return {kAdvisorPanelLeft, kAdvisorPanelTop, kAdvisorPanelLeft + 460, kAdvisorPanelTop + 260};
}

cJXRect SmallAdviceListArea()
{
    const cJXRect area = SmallAdvisorWindowArea();
    return {80, 30, area.Width() - 10, area.Height() - 40};
}

// Three windows side by side in the view; the panel shows one at a time.
std::string AdvisorPanelLayoutText()
{
    std::string heads;
    for (size_t index = 0; index < std::size(kHeadWindows); ++index)
        heads += LegacyTag("HBWinGen", kHeadWindows[index], HeadWindowArea(index), kHeadWindowLook) +
                 StandardButton(kAdvisorButtons[index], AdvisorButtonArea(index), kAdvisorCaptions[index]);
    heads += StandardButton(
        0x6A19D8F2, {AllAdvisorsWindowArea().Width() - 90, 6, AllAdvisorsWindowArea().Width() - 10, 26},
        "Close");
    return Panel(kAllAdvisorsWindowID, AllAdvisorsWindowArea(), "Advisors", heads) +
           SingleAdvisorWindow(kSmallAdvisorWindowID, SmallAdvisorWindowArea(), 0x2A15F5E8, 0xEA15EFC7,
                               kSmallAdviceListID, 0x0A15EFBC, 0xAA19DC53) +
           SingleAdvisorWindow(kLargeAdvisorWindowID, LargeAdvisorWindowArea(), 0xEA1D980D, 0xAA1D97DF,
                               0x00100101, 0x2A1D973E, 0x0A1D96CC);
}

// The text in its HTML view (child 2), the head (4) and the button (5) that
// moves down when the text needs more room.
std::string AdvicePopupLayoutText()
{
    const std::string children = LegacyTag(Hex(kHTMLViewClass).c_str(), 2, {90, 20, 390, 140}) +
                                 LegacyTag("HBWinGen", 4, {10, 20, 80, 90}, kHeadWindowLook) +
                                 StandardButton(5, AdvicePopupButtonArea(), "OK");
    return Panel(0x4A9DB60C, AdvicePopupArea(), "Advice", children);
}

cJXRect AdvicePopupArea()
{
    return {0, 0, 400, 190};
}

cJXRect AdvicePopupButtonArea()
{
    return {150, 150, 250, 176};
}

std::string DepartmentAdvisorsScript()
{
    std::string script;
    for (const sDepartment& department : kDepartments)
        script += "table.insert(advisors, { id = " + std::to_string(department.panelID) +
                  ", class_id = " + Hex(department.classID) +
                  ", advice_type = " + std::to_string(department.adviceType) + ", caption = \"" +
                  department.caption + "\", name = \"" + department.name + "\" })\n";
    // The figures the departments publish, read into the advice's text; it
    // stays in the advisor's list while the town keeps its buildings, and
    // out of the news, which it is not.
    script += "table.insert(advices, { type = " + std::to_string(kCityPlanningAdviceType) +
              ", guid = " + Hex(kAdvisorFiguresAdviceGUID) +
              ", class_id = 0x8A09F5F4, priority = 10, mood = 3, timeout = 5, no_timeout = 1,"
              " advisor_only = 1, frequency = 1,\n"
              "  trigger = \"game.g_num_buildings ~= nil and game.g_num_buildings >= 3\",\n"
              "  title = " +
              AdviceTextName(kAdvisorFiguresTitleText) +
              ", message = " + AdviceTextName(kAdvisorFiguresMessageText) + " })\n";
    return script;
}

bool WriteAdvisorScreens(cPackageWriter& package, std::string& error)
{
    bool written = package.Raw({0, kLayoutGroup, kAdvisorPanelLayout}, AdvisorPanelLayoutText());
    for (uint32 layout : kPopupLayouts)
        written = written && package.Raw({0, kLayoutGroup, layout}, AdvicePopupLayoutText());
    return ((written && WritePictures(package)) || (error = "cannot write the advisors' windows", false)) &&
           WriteAdvisorHeads(package, error);
}
} // namespace GameDataFolder
