/*
 * Builds the layout text of the game's dialogs and puts it into the package. The functions ending
 * in LayoutText join labels, fields and buttons into one string of children and wrap it in a
 * window tag with Dialog; WriteDialogLayouts then stores the results, one instance of the layout
 * group for each dialog. The public area functions hand out the same rectangles the text is built
 * from, so a caller that looks for a control agrees with the layout. Control areas count from the
 * dialog's own corner, not from the view's.
 */
#include "Platform/StarterData/Interface/GameDataDialogs.h"

#include "Platform/StarterData/Interface/GameDataControlPictures.h"
#include "Platform/StarterData/Interface/GameDataLayoutText.h"
#include "Platform/StarterData/Interface/GameDataPanelLayouts.h"

#include <iterator>

namespace GameDataFolder
{
namespace
{
// AnswerArea gives this size to the answer buttons, so a caller chooses only the left and top
// edge.
constexpr int32 kDialogsButtonWidth = 100;
constexpr int32 kDialogsButtonHeight = 26;
// The rows of the founding dialog: names at 44 to 68 and 80 to 104, difficulty at 124 to 148,
// answers at 180 to 206, within a height of 230.
constexpr int32 kCityNameTop = 44;
constexpr int32 kMayorNameTop = 80;
constexpr int32 kEstablishAnswerTop = 180;
// Answer rows hang from the bottom edge with 14 pixels free below them: 130 - 26 - 14 = 90 here. A
// dialog that is made taller takes its buttons down with it.
constexpr int32 kLeaveAnswerTop = kLeaveDialogHeight - kDialogsButtonHeight - 14;
constexpr int32 kLabelAnswerTop = kLabelDialogHeight - kDialogsButtonHeight - 14;
// 150 - 26 - 14 = 110, which leaves 10 pixels below the notice's text, whose area ends at 100.
constexpr int32 kBudgetFailureAnswerTop = kBudgetFailureDialogHeight - kDialogsButtonHeight - 14;
// Clear of the control panel at the bottom of an 800 x 600 view.
constexpr int32 kLabelDialogLeft = 210;
constexpr int32 kLabelDialogTop = 120;
// Where the game's dialogs open in an 800 x 600 view.
constexpr int32 kBudgetFailureDialogLeft = (800 - kDialogWidth) / 2;
// (600 - 150) / 3 = 150, and the left edge is (800 - 380) / 2 = 210, so the notice covers 210 to
// 590 across and 150 to 300 down.
constexpr int32 kBudgetFailureDialogTop = (600 - kBudgetFailureDialogHeight) / 3;
constexpr uint32 kFieldRGB = 0xFFFFFF;
// A dialog's title line under its title bar, and the text below it.
constexpr cJXRect kTitleArea{20, 34, kDialogWidth - 20, 56};
constexpr int32 kTextTop = 60;
// Runs parallel to kDifficultyButtonIDs: the same index gives a button's ID and its caption. The
// loop that reads it is bounded by the IDs, so a new ID needs a caption here too.
constexpr const char* kDifficultyCaptions[] = {"Easy", "Medium", "Hard"};
} // namespace

std::string DialogButton(uint32 id, const cJXRect& area, const char* caption, const char* style)
{
    // The caption goes between the quotes as it stands, so it must not hold a double quote itself.
    // With autosize=no the button keeps the given area whatever the caption's length.
    return "<LEGACY clsid=HBWinBtn id=" + Hex(id) + " " + Area(area) + " " + PicturedButtonStyle(style) +
           " caption=\"" + caption + "\" autosize=no>\n";
}

std::string Label(const cJXRect& area, const char* caption, uint32 id)
{
    // Labels that no code has to find can share the default ID; one whose text is set at run time
    // needs an ID of its own.
    return "<LEGACY clsid=HBWinText id=" + Hex(id) + " " + Area(area) + " caption=\"" + caption + "\" " +
           SeeThroughText() + ">\n";
}

std::string Dialog(uint32 id, const cJXRect& area, const char* title, const std::string& children)
{
    // The children follow the window's tag in a block of their own. They must be finished tags
    // that end in a line break, as the helpers here return them.
    return "<LEGACY clsid=HBWinGen id=" + Hex(id) + " caption=\"" + title + "\" " + Area(area) +
           ">\n<children>\n" + children + "</children>\n";
}

namespace
{
// A title and a text line the game fills, under the title bar.
std::string TitleAndText(uint32 titleID, uint32 textID)
{
    // The text takes one row, 60 to 86, and so ends just above the answers at 90. That lets the
    // notice and the question use the leaving dialogs' height of 130.
    return Label(kTitleArea, "", titleID) +
           Label({20, kTextTop, kDialogWidth - 20, kTextTop + 26}, "", textID);
}

cJXRect NameFieldArea(int32 top)
{
    // Fields start at 120, 4 pixels after the captions that end at 116, and stop 20 pixels short
    // of the dialog's right edge.
    return {120, top, 360, top + 24};
}

std::string NameField(uint32 id, int32 top)
{
    return "<LEGACY clsid=" + Hex(kLineInputClass) + " id=" + Hex(id) + " " + Area(NameFieldArea(top)) +
           " fillcolor=" + Colour(kFieldRGB) + ">\n";
}

cJXRect AnswerArea(int32 left, int32 top)
{
    return {left, top, left + kDialogsButtonWidth, top + kDialogsButtonHeight};
}

std::string Dialog(uint32 id, int32 height, const char* title, const std::string& children)
{
    // The qualified name is needed: inside this unnamed namespace the plain name finds this
    // overload first and hides the one that takes a rectangle. The area starts at 0, 0, so the
    // layout fixes only the size and leaves the place to whoever opens the dialog.
    return GameDataFolder::Dialog(id, cJXRect{0, 0, kDialogWidth, height}, title, children);
}
} // namespace

cJXRect CityNameFieldArea()
{
    return NameFieldArea(kCityNameTop);
}

cJXRect MayorNameFieldArea()
{
    return NameFieldArea(kMayorNameTop);
}

cJXRect EstablishOKButtonArea()
{
    return AnswerArea(150, kEstablishAnswerTop);
}

cJXRect LeaveDialogButtonArea(size_t index)
{
    // Three slots, 120 pixels apart: index 0 gives 20 to 120, 1 gives 140 to 240, 2 gives 260 to
    // 360. An index of 3 would start at 380, the dialog's right edge, so callers stay within 0 to
    // 2.
    return AnswerArea(20 + int32(index) * 120, kLeaveAnswerTop);
}

cJXRect LabelDialogArea()
{
    // This dialog has a real place in its layout, 210 to 590 across and 120 to 250 down, because
    // it opens where the layout puts it.
    return {kLabelDialogLeft, kLabelDialogTop, kLabelDialogLeft + kDialogWidth,
            kLabelDialogTop + kLabelDialogHeight};
}

cJXRect LabelFieldArea()
{
    return {20, 44, kDialogWidth - 20, 68};
}

cJXRect LabelOKButtonArea()
{
    // OK covers 60 to 160 and Cancel 220 to 320, which leaves the same 60 pixels on either side of
    // the pair.
    return AnswerArea(60, kLabelAnswerTop);
}

cJXRect BudgetFailureDialogArea()
{
    return {kBudgetFailureDialogLeft, kBudgetFailureDialogTop, kBudgetFailureDialogLeft + kDialogWidth,
            kBudgetFailureDialogTop + kBudgetFailureDialogHeight};
}

cJXRect BudgetFailureTitleArea()
{
    return kTitleArea;
}

// Room for the text's two lines.
cJXRect BudgetFailureTextArea()
{
    return {20, kTextTop, kDialogWidth - 20, kTextTop + 40};
}

cJXRect BudgetFailureOKButtonArea()
{
    return AnswerArea((kDialogWidth - kDialogsButtonWidth) / 2, kBudgetFailureAnswerTop);
}

// The two names, the difficulty and the answer, below the title bar.
std::string EstablishCityLayoutText()
{
    std::string children = Label({20, kCityNameTop, 116, kCityNameTop + 24}, "City") +
                           NameField(kCityNameEditorID, kCityNameTop) +
                           Label({20, kMayorNameTop, 116, kMayorNameTop + 24}, "Mayor") +
                           NameField(kMayorNameEditorID, kMayorNameTop);
    for (size_t level = 0; level < std::size(kDifficultyButtonIDs); ++level)
    {
        // The buttons start at 20, 136 and 252 and are 108 wide, so the third ends at 360, in line
        // with the name fields' right edge.
        const int32 left = 20 + int32(level) * 116;
        children += DialogButton(kDifficultyButtonIDs[level], {left, 124, left + 108, 148},
                                 kDifficultyCaptions[level], "radiobtn");
    }
    children += DialogButton(kEstablishOKButtonID, EstablishOKButtonArea(), "OK") +
                DialogButton(kEstablishCancelButtonID, AnswerArea(260, kEstablishAnswerTop), "Cancel");
    return Dialog(kEstablishCityWindowID, kEstablishDialogHeight, "Found the city", children);
}

// Serves both quitting and going to the region. The two layouts differ in title and question but
// share the window and button IDs, so one piece of code can read either answer.
std::string LeaveCityLayoutText(const char* title, const char* question)
{
    const std::string children =
        Label({20, 40, kDialogWidth - 20, 70}, question) +
        DialogButton(kLeaveSaveButtonID, LeaveDialogButtonArea(0), "Save") +
        DialogButton(kLeaveDontSaveButtonID, LeaveDialogButtonArea(1), "Don't save") +
        DialogButton(kLeaveCancelButtonID, LeaveDialogButtonArea(2), "Cancel");
    return Dialog(kLeaveDialogWindowID, kLeaveDialogHeight, title, children);
}

std::string QuitFromRegionLayoutText()
{
    // Slot 0 stays empty, as there is nothing to save. Quit carries the ID of Don't save, so the
    // answer reads the same as leaving a city unsaved.
    const std::string children = Label({20, 40, kDialogWidth - 20, 70}, "Quit the game?") +
                                 DialogButton(kLeaveDontSaveButtonID, LeaveDialogButtonArea(1), "Quit") +
                                 DialogButton(kLeaveCancelButtonID, LeaveDialogButtonArea(2), "Cancel");
    return Dialog(kLeaveDialogWindowID, kLeaveDialogHeight, "Quit", children);
}

std::string SaveDisabledLayoutText()
{
    // Window and go-on button have their own IDs here, which tells this answer from a plain Don't
    // save; Cancel keeps the shared ID.
    const std::string children =
        Label({20, 40, kDialogWidth - 20, 70}, "The city cannot be saved now. Leave it unsaved?") +
        DialogButton(kSaveDisabledGoOnButtonID, LeaveDialogButtonArea(1), "Leave") +
        DialogButton(kLeaveCancelButtonID, LeaveDialogButtonArea(2), "Cancel");
    return Dialog(kSaveDisabledDialogWindowID, kLeaveDialogHeight, "Saving is off", children);
}

std::string LabelDialogLayoutText()
{
    const std::string children =
        "<LEGACY clsid=HBWinTextEdit id=" + Hex(kLabelEditorID) + " " + Area(LabelFieldArea()) + ">\n" +
        DialogButton(kLabelOKButtonID, LabelOKButtonArea(), "OK") +
        DialogButton(kLabelCancelButtonID, AnswerArea(220, kLabelAnswerTop), "Cancel");
    return Dialog(kLabelDialogWindowID, LabelDialogArea(), "Label", children);
}

std::string NotificationLayoutText()
{
    // The middle slot, 140 to 240, centres the single button in the width of 380. Title and text
    // start empty and are found by their IDs.
    const std::string children = TitleAndText(kNotificationTitleID, kNotificationTextID) +
                                 DialogButton(kNotificationOKButtonID, LeaveDialogButtonArea(1), "OK");
    return Dialog(kNotificationWindowID, kLeaveDialogHeight, "", children);
}

std::string ConfirmationLayoutText()
{
    // Yes and No take the outer slots, and the gap between them keeps the two answers well apart.
    const std::string children = TitleAndText(kConfirmationTitleID, kConfirmationTextID) +
                                 DialogButton(kConfirmationYesButtonID, LeaveDialogButtonArea(0), "Yes") +
                                 DialogButton(kConfirmationNoButtonID, LeaveDialogButtonArea(2), "No");
    return Dialog(kConfirmationWindowID, kLeaveDialogHeight, "", children);
}

// Written in full, since no procedure fills it in.
std::string BudgetFailureLayoutText()
{
    const std::string children = Label(BudgetFailureTitleArea(), kBudgetFailureTitle, kBudgetFailureTitleID) +
                                 Label(BudgetFailureTextArea(), kBudgetFailureText, kBudgetFailureTextID) +
                                 DialogButton(kBudgetFailureOKButtonID, BudgetFailureOKButtonArea(), "OK");
    return GameDataFolder::Dialog(kBudgetFailureWindowID, BudgetFailureDialogArea(), "Out of money",
                                  children);
}

bool WriteDialogLayouts(cPackageWriter& package, std::string& error)
{
    // The chain stops at the first entry that fails; entries before it have already been handed to
    // the package. Only then does the comma expression set the error and yield false, so after a
    // success the caller's error is unchanged.
    return (package.Raw({0, kLayoutGroup, kEstablishCityLayout}, EstablishCityLayoutText()) &&
            package.Raw({0, kLayoutGroup, kNotificationLayout}, NotificationLayoutText()) &&
            package.Raw({0, kLayoutGroup, kConfirmationLayout}, ConfirmationLayoutText()) &&
            package.Raw({0, kLayoutGroup, kBudgetFailureLayout}, BudgetFailureLayoutText()) &&
            package.Raw({0, kLayoutGroup, kLabelDialogLayout}, LabelDialogLayoutText()) &&
            package.Raw({0, kLayoutGroup, kQuitDialogLayout},
                        LeaveCityLayoutText("Quit", "Save the city before quitting?")) &&
            package.Raw({0, kLayoutGroup, kQuitFromRegionDialogLayout}, QuitFromRegionLayoutText()) &&
            package.Raw({0, kLayoutGroup, kSaveDisabledDialogLayout}, SaveDisabledLayoutText()) &&
            package.Raw({0, kLayoutGroup, kGoToRegionDialogLayout},
                        LeaveCityLayoutText("Leave the city", "Save the city before leaving it?"))) ||
           (error = "cannot write the dialogs' layouts", false);
}
} // namespace GameDataFolder
