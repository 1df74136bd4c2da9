#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "HBFrame/Jaxell/Types/cJXRect.h"

#include <string>

// What the player sees of the advisors: the advisor panel's layout (the
// row of heads with their buttons, and the small and large windows of one
// advisor with its advice list), the advice pop-ups' layouts, the advice
// list's pictures and the frames along the view's edges; the heads are
// GameDataAdvisorHeads.h's.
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
// The advisors' windows and their advice lists' ground.
constexpr uint32 kAdvisorPanelRGB = 0xDEE8E3;
// The utilities advisor's place in the panel's row.
constexpr int32 kUtilitiesAdvisorPanelID = 22;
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
// The six department advisors, which give the scripts the city's figures,
// and the city planning advisor's advice that shows some of those figures
// once the town has three buildings.
constexpr int32 kCityPlanningPanelID = 27;
constexpr size_t kCityPlanningPanelIndex = 6;
// The departments' advices are of their own types; the city planning
// advisor's are of the last.
constexpr int32 kSafetyAdviceType = 2;
constexpr int32 kUtilitiesAdviceType = 3;
constexpr int32 kHealthAdviceType = 4;
constexpr int32 kFinanceAdviceType = 5;
constexpr int32 kTransportationAdviceType = 6;
constexpr int32 kCityPlanningAdviceType = 7;
constexpr uint32 kAdvisorFiguresAdviceGUID = 0x7A0D0105;
std::string DepartmentAdvisorsScript();
bool WriteAdvisorScreens(cPackageWriter& package, std::string& error);
} // namespace GameDataFolder
