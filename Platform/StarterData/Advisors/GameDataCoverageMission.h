#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <string>

// The town's second mission, which only a script or a cheat starts: a car
// of the vehicle group covers a square of cells by the town's road, which
// the mission marks in yellow. Its check counts it won as soon as it is
// judged, once the start's countdown has run out; the win pays into the
// funds, and its script prints a report of it.
namespace GameDataFolder
{
class cPackageWriter;

constexpr uint32 kCoverageMissionGUID = 0x0D47CA02;
constexpr uint32 kCoverageTitleText = 0x0D47CA25;
constexpr uint32 kCoverageMessageText = 0x0D47CA26;
constexpr uint32 kCoverageSuccessText = 0x0D47CA27;
// The mission's cells, corners included: the middle of the 64-cell town,
// where its road is laid.
constexpr uint16 kCoverageRect[4] = {31, 31, 33, 33};
constexpr int64 kCoverageMissionMoney = 1000;
constexpr const char* kCoverageMissionWonReport = "report mission won";

// The advice's entry, for the advisors' script.
std::string CoverageMissionScript();
// Writes the mission's texts into the open package; false when one could
// not be written.
bool WriteCoverageMissionTexts(cPackageWriter& package);
} // namespace GameDataFolder
