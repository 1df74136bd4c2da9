#pragma once
#include "HBFrame/Jaxell/Types/cJXRect.h"
#include "Platform/StarterData/Folder/GameDataPackageWriter.h"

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

// The shades that tell the budget's code-built dialogs on screen: the
// departments' frame, the buildings' frame and the row button that leads
// from a department to its buildings.
constexpr uint32 kBudgetFrameLightRGB = 0xE8EEF4;
constexpr uint32 kBudgetBuildingsLightRGB = 0xE0F0E0;
constexpr uint32 kBudgetRowButtonRGB = 0xE07020;

// Where the layout puts the two sheets in the city view.
cJXRect BudgetCompactArea();
cJXRect BudgetExpandedArea();
// A row button of the expanded sheet, in the view.
cJXRect BudgetExpandedRowButtonArea(uint32 index);
// The amount of the row that the row button leads from, in the view.
cJXRect BudgetExpandedRowAmountArea(uint32 index);
// The expand button of the compact sheet, in the view.
cJXRect BudgetExpandButtonArea();
// A sheet's close button, in the view.
cJXRect BudgetCloseButtonArea(bool expanded);
cJXRect BudgetExpandedCloseButtonArea();
// How far below its top the buildings dialog's first row stands.
int32 BudgetBuildingsFirstRowTop();
// The funds amount of the compact and of the expanded sheet, in the view.
cJXRect BudgetCompactFundsArea();
cJXRect BudgetExpandedFundsArea();
// The compact sheet's income and expenses amounts, the income row's button
// (it opens the taxes dialog) and its Year toggle, in the view.
cJXRect BudgetCompactIncomeArea();
cJXRect BudgetCompactExpensesArea();
cJXRect BudgetCompactIncomeRowButtonArea();
cJXRect BudgetCompactYearButtonArea();
// The button of the compact or the expanded sheet that opens the income
// dialog, in the view.
cJXRect BudgetDetailsButtonArea(bool expanded);
// The taxes dialog, its income of a tax type and its Cancel button, in the
// view.
cJXRect BudgetTaxesDialogArea();
cJXRect BudgetTaxIncomeArea(uint32 type);
cJXRect BudgetTaxesCancelButtonArea();
// The loan dialog's size (it is centred in the view when it opens), and its
// take button, amount spinner and the amount it offers inside it.
cJXRect BudgetLoanDialogArea();
cJXRect BudgetLoanTakeButtonArea();
cJXRect BudgetLoanSpinnerArea();
cJXRect BudgetLoanAmountArea();

std::string BudgetLayoutText();
// The layout and the pictures.
bool WriteBudget(cPackageWriter& package, std::string& error);
bool WriteBudgetTexts(cPackageWriter& package, std::string& error);
} // namespace GameDataFolder
