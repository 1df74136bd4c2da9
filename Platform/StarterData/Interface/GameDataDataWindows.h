#pragma once
#include "HBFrame/Jaxell/Types/cJXRect.h"
#include "Platform/StarterData/Folder/GameDataPackageWriter.h"

#include <string>

// The city's data windows: the graphs sub-panel with its two graphs, the
// news strip and its pane, the small clock, and the income and expense
// dialogs.
namespace GameDataFolder
{
constexpr uint32 kGraphsLayout = 0x6BC9065A;
constexpr uint32 kTickerLayout = 0x2A2AED99;
// The lines of graph 1: funds, monthly income and monthly expense.
constexpr uint32 kGraphLineRGB[3] = {0x00A000, 0x0000DC, 0xC80000};
constexpr uint32 kGraphsFrameRGB = 0xDAE0E5;
// Graph 14, the demand: the history of the active demand of low-wealth
// homes, low shops and dirty industry, in the colours of the demand bars.
constexpr uint32 kDemandGraph = 14;
constexpr uint32 kDemandGraphHistory[3] = {0x2A67A399, 0x0A67A3A9, 0x0A67A3C4};
constexpr uint32 kDemandGraphRGB[3] = {0x00C800, 0x0000C8, 0xC8C800};
constexpr uint32 kTickerStripRGB = 0xE6EEF4;
constexpr uint32 kClockRGB = 0xF0E6C8;

// Where the graphs' frame and the placeholder the graph takes lie in the
// view, and the news strip.
cJXRect GraphsFrameArea();
cJXRect GraphsPlotArea();
cJXRect TickerStripArea();
cJXRect ClockArea();
// The monthly income of the income dialog's tax row (0 homes, 1 shops, 2
// industry), in the view.
cJXRect IncomeDialogRowAmountArea(uint32 row);
// The income dialog and its Close button, in the view.
cJXRect IncomeDialogArea();
cJXRect IncomeDialogCloseButtonArea();

bool WriteDataWindows(cPackageWriter& package, std::string& error);
bool WriteDataWindowTexts(cPackageWriter& package, std::string& error);
} // namespace GameDataFolder
