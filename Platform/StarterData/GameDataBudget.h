#pragma once
#include "HBFrame/Jaxell/cJXRect.h"
#include "Platform/StarterData/GameDataPackageWriter.h"

#include <string>

// The mayor's budget panel: its layout with the compact and the expanded
// sheet, the taxes dialog and the loan dialog's window; the pictures the
// code-built sub-budget dialogs are assembled from; and the budget texts.
namespace GameDataFolder
{
constexpr uint32 kBudgetLayout = 0xCBC3C2B9;
constexpr uint32 kBudgetCompactPanel = 0xAA3AC000;
constexpr uint32 kBudgetExpandedPanel = 0xAA3AC001;
constexpr uint32 kBudgetTaxesDialog = 0xAA3AC002;
constexpr uint32 kBudgetExpandButton = 0x4A8879CB;
// The expanded panel's row buttons: index i is this plus i.
constexpr uint32 kBudgetExpandedRowButtons = 0xAA3AC500;

// Where the layout puts the two sheets in the city view.
cJXRect BudgetCompactArea();
cJXRect BudgetExpandedArea();
// A row button of the expanded sheet, in the view.
cJXRect BudgetExpandedRowButtonArea(uint32 index);
// The expand button of the compact sheet, in the view.
cJXRect BudgetExpandButtonArea();
// The compact sheet's funds amount, in the view.
cJXRect BudgetCompactFundsArea();

std::string BudgetLayoutText();
// The layout and the pictures.
bool WriteBudget(cPackageWriter& package, std::string& error);
bool WriteBudgetTexts(cPackageWriter& package, std::string& error);
} // namespace GameDataFolder
