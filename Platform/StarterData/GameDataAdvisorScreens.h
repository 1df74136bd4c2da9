#pragma once
#include "HBFrame/Jaxell/JXTypes.h"
#include "HBFrame/Jaxell/cJXRect.h"

#include <string>

// What the player sees of the advisors: the advisor panel's layout (the
// row of heads with their buttons, and the small and large windows of one
// advisor with its advice list), the advice pop-ups' layouts, the advice
// list's pictures, the frames along the view's edges, and the starter
// advisor's head models: boxes of one colour.
namespace GameDataFolder
{
class cPackageWriter;

constexpr uint32 kAdvisorPanelLayout = 0xCBC905CD;
constexpr uint32 kAllAdvisorsWindowID = 0x6A15C767;
constexpr uint32 kSmallAdvisorWindowID = 0xAA15EF06;
constexpr uint32 kLargeAdvisorWindowID = 0x2A1D96B1;
// The starter planner's place in the panel's row: its head window and its
// button.
constexpr int32 kStarterAdvisorPanelID = 21;
constexpr uint32 kStarterHeadWindowID = 0x6A15C7B5;
constexpr uint32 kStarterAdvisorButtonID = 0x6A15C7AA;
constexpr uint32 kSmallAdviceListID = 0x00100100;
// The head's colour as the screen shows it, self-lit (BGRA).
constexpr uint32 kHeadBGRA = 0xFF30A0E0;
constexpr uint32 kBorderRGB = 0xE0C020;

// The panel's windows in an 800 x 600 view, and the places in them.
cJXRect AllAdvisorsWindowArea();
cJXRect HeadWindowArea(size_t index);
cJXRect AdvisorButtonArea(size_t index);
cJXRect SmallAdvisorWindowArea();
cJXRect SmallAdviceListArea();

std::string AdvisorPanelLayoutText();
std::string AdvicePopupLayoutText();
// The advice pop-up's dialog and its button as the layout gives them; the
// game centres the dialog in the view.
cJXRect AdvicePopupArea();
cJXRect AdvicePopupButtonArea();
// The starter advisor's entry of the advisor heads' table.
std::string AdvisorHeadsScript();
// The six department advisors, which give the scripts the city's figures,
// and the city planning advisor's advice that shows some of those figures
// once the town has three buildings.
constexpr int32 kCityPlanningPanelID = 27;
constexpr size_t kCityPlanningPanelIndex = 6;
// The city planning advisor's advices are of this type.
constexpr int32 kCityPlanningAdviceType = 7;
constexpr uint32 kAdvisorFiguresAdviceGUID = 0x7A0D0105;
std::string DepartmentAdvisorsScript();
bool WriteAdvisorScreens(cPackageWriter& package, std::string& error);
} // namespace GameDataFolder
