#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "VQMLib/Utility/VQMRect.h"

#include <string>

// The starter tutorial: "tutorial_registry.lua", which puts one tutorial in
// the tutorial's region (GameDataTutorialRegion.h) and keeps the starter
// region the default one, and its three tasks in "tutorialtasks", a package
// script beside the advisors' (the tasks run in the advisors' interpreter),
// with their pages as text resources. The first task points at the Mayor
// tab, the second asks for homes zoned over a rectangle, the third is the
// last page, whose hidden panel button becomes the link to the end.
namespace GameDataFolder
{
class cPackageWriter;

constexpr uint32 kStarterTutorial = 0x7A0D1910;
constexpr const char* kTutorialRegistryScriptName = "tutorial_registry";
constexpr const char* kTutorialTasksScriptName = "tutorialtasks";
// The Mayor tab the first task points at, with an arrow.
constexpr uint32 kTutorialMayorTab = 0xC988BC79;
// The cells the second task asks the player to zone, and their zone type
// (low-density homes).
constexpr VQMRect<int> kTutorialZoneCells{30, 30, 33, 32};
constexpr int32 kTutorialZoneType = 1;
// The panel button that the last page turns into the link to the end.
constexpr uint32 kTutorialNextLinkButton = 0x7A0D0191;
// The pages, in the order of the tasks.
constexpr uint32 kTutorialPageTexts[] = {0x7A0D1921, 0x7A0D1922, 0x7A0D1923};
constexpr uint32 kTutorialTryAgainText = 0x7A0D1924;

std::string TutorialRegistryScript();
std::string TutorialTasksScript();
// Writes both scripts and the pages; false, with the reason in error, when
// something could not be written.
bool WriteTutorialScripts(cPackageWriter& package, std::string& error);
} // namespace GameDataFolder
