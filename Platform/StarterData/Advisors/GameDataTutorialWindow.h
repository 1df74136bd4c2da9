#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "HBFrame/Jaxell/Types/cJXRect.h"

#include <string>

// What the player sees of a running tutorial: the panel with its page view
// and exit button, the two arrows that point at the control to use, and
// the dialog that asks how to leave the tutorial.
namespace GameDataFolder
{
class cPackageWriter;

constexpr const char* kTutorialWindowPackage = "TutorialWindow.dat";
constexpr uint32 kTutorialPanelLayout = 0x0A2DD355;
constexpr uint32 kTutorialPanelID = 0x4A35B0F2;
constexpr uint32 kTutorialPagePlaceholderID = 0x0A35F767;
constexpr uint32 kTutorialExitButtonID = 0x4A383DA6;
// A panel button that no page uses until a page makes it a link.
constexpr uint32 kTutorialSpareButtonID = 0x7A0D0191;
constexpr uint32 kTutorialArrowLayouts[] = {0x0A41BE3E, 0x0A41BE3F};
constexpr uint32 kTutorialArrowIDs[] = {0x0A41C7B2, 0x0A41C7B3};
constexpr uint32 kTutorialArrowButtonIDs[] = {0xEA496354, 0xEA496355};
constexpr uint32 kTutorialExitDialogLayout = 0xEAAEEC1B;
constexpr uint32 kTutorialExitDialogID = 0x6AAEEC4A;
// The panel's and the arrows' colours, as a screenshot finds them.
constexpr uint32 kTutorialPanelRGB = 0xF0E6C8;
constexpr uint32 kTutorialArrowRGB = 0xE03020;

cJXRect TutorialPanelArea();
cJXRect TutorialPageArea();
cJXRect TutorialSpareButtonArea();
std::string TutorialPanelLayoutText();
std::string TutorialArrowLayoutText(size_t which);
std::string TutorialExitDialogLayoutText();
bool WriteTutorialWindow(cPackageWriter& package, std::string& error);
} // namespace GameDataFolder
