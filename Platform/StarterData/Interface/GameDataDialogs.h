#pragma once
#include "HBFrame/HBWin/Dialogs/cIHBWinGen.h"
#include "HBFrame/Jaxell/Types/cJXRect.h"
#include "Platform/StarterData/Folder/GameDataPackageWriter.h"

#include <string>

// The dialogs the city view and the application open from layouts: the
// founding of the city, a label's text, the question before a city is left
// unsaved, and the notice that the city went bankrupt.
namespace GameDataFolder
{
constexpr uint32 kEstablishCityLayout = 0x2A41436B;
constexpr uint32 kEstablishCityWindowID = 0x6A414973;
constexpr uint32 kCityNameEditorID = 0xAA4149BF;
constexpr uint32 kMayorNameEditorID = 0xAA4149D2;
constexpr uint32 kEstablishOKButtonID = 0x2A4144BE;
constexpr uint32 kEstablishCancelButtonID = 0x42B7C353;
// The difficulty buttons: easy, medium, hard.
constexpr uint32 kDifficultyButtonIDs[] = {0x2AB6C373, 0x2AB6C374, 0x2AB6C375};
// The window system's editable one-line field.
constexpr uint32 kLineInputClass = 0x21335C5A;

// The label tool's dialog: the label's text in the window system's text
// editor, given by its class number, and OK or Cancel. The tool opens it
// where its layout puts it in the city view.
constexpr uint32 kLabelDialogLayout = 0x6B704690;
constexpr uint32 kLabelDialogWindowID = 0x8A8DFCF5;
constexpr uint32 kLabelEditorID = 0xAA4149BF;
constexpr uint32 kLabelOKButtonID = 0x8A8DFD4E;
constexpr uint32 kLabelCancelButtonID = 0x8A8DFD4A;

// Leaving a city: before quitting and before going to the region. The
// dialogs answer with the ID of the button pressed.
constexpr uint32 kQuitDialogLayout = 0x0A55161D;
constexpr uint32 kGoToRegionDialogLayout = 0x6A553AA4;
constexpr uint32 kLeaveDialogWindowID = 0xAA921F4F;
constexpr uint32 kLeaveSaveButtonID = 0x8A921F5B;
constexpr uint32 kLeaveDontSaveButtonID = 0x8A921F65;
constexpr uint32 kLeaveCancelButtonID = 0x8A921F70;
// Quitting from the region, where no city waits to be saved: Quit in the
// place of Don't save, and Cancel.
constexpr uint32 kQuitFromRegionDialogLayout = 0x4A551B4C;
// Leaving a city that cannot be saved now (a disaster holds it): Leave in
// the place of Don't save, which goes on unsaved, and Cancel.
constexpr uint32 kSaveDisabledDialogLayout = 0x4A89B3F2;
constexpr uint32 kSaveDisabledDialogWindowID = 0x2A96ED21;
constexpr uint32 kSaveDisabledGoOnButtonID = 0xEA57DA59;

// The game's standard dialogs: a notice with one button, and a question
// answered yes or no. The game writes their title and text.
constexpr uint32 kNotificationLayout = 0xCA8CBF0F;
constexpr uint32 kNotificationWindowID = 0xAA8DEF97;
constexpr uint32 kNotificationTitleID = 0xCA8CC4B6;
constexpr uint32 kNotificationTextID = 0x4A8CC4A9;
constexpr uint32 kNotificationOKButtonID = 0x8A8DFD4E;
constexpr uint32 kConfirmationLayout = 0xEA8CC3C6;
constexpr uint32 kConfirmationWindowID = 0x8A8DFCF5;
constexpr uint32 kConfirmationTitleID = 0x8A91E4FD;
constexpr uint32 kConfirmationTextID = 0x6A8CC495;
constexpr uint32 kConfirmationYesButtonID = 0x8A8DFD4E;
constexpr uint32 kConfirmationNoButtonID = 0x8A8DFD4A;

// The notice that the city ran out of money, before the view closes it and
// the region comes back. The view runs it where its layout puts it, with no
// procedure of its own: its one button carries the general window's accept
// ID, which closes it.
constexpr uint32 kBudgetFailureLayout = 0x0A5CF71D;
constexpr uint32 kBudgetFailureWindowID = 0x2A5CFB2C;
constexpr uint32 kBudgetFailureTitleID = 0x2A5CFB2D;
constexpr uint32 kBudgetFailureTextID = 0x2A5CFB2E;
constexpr uint32 kBudgetFailureOKButtonID = cIHBWinGen::kAcceptButtonID;
constexpr const char* kBudgetFailureTitle = "The city is bankrupt";
constexpr const char* kBudgetFailureText =
    "The city ran out of money and is being closed. You return to the region.";

// The dialogs open centred across the window, a third of the way down.
constexpr int32 kDialogWidth = 380;
constexpr int32 kEstablishDialogHeight = 230;
constexpr int32 kLeaveDialogHeight = 130;
constexpr int32 kLabelDialogHeight = 130;
constexpr int32 kBudgetFailureDialogHeight = 150;
// Where the fields and buttons lie in their dialog; the leaving dialogs'
// buttons by index: Save, Don't save, Cancel.
cJXRect CityNameFieldArea();
cJXRect MayorNameFieldArea();
cJXRect EstablishOKButtonArea();
cJXRect LeaveDialogButtonArea(size_t index);
// The bankruptcy notice in the city view, and its title, text and OK
// button in it.
cJXRect BudgetFailureDialogArea();
cJXRect BudgetFailureTitleArea();
cJXRect BudgetFailureTextArea();
cJXRect BudgetFailureOKButtonArea();
// The label dialog in the city view, and its field and OK button in it.
cJXRect LabelDialogArea();
cJXRect LabelFieldArea();
cJXRect LabelOKButtonArea();

// Pieces of a dialog's layout: a captioned button of a style, a text, and
// the dialog's window around its children.
std::string DialogButton(uint32 id, const cJXRect& area, const char* caption, const char* style = "standard");
std::string Label(const cJXRect& area, const char* caption, uint32 id = 0x0D47A0C1);
std::string Dialog(uint32 id, const cJXRect& area, const char* title, const std::string& children);

std::string EstablishCityLayoutText();
std::string LeaveCityLayoutText(const char* title, const char* question);
std::string QuitFromRegionLayoutText();
std::string SaveDisabledLayoutText();
std::string LabelDialogLayoutText();
std::string NotificationLayoutText();
std::string ConfirmationLayoutText();
std::string BudgetFailureLayoutText();
bool WriteDialogLayouts(cPackageWriter& package, std::string& error);
} // namespace GameDataFolder
