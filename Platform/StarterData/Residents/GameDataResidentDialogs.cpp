/*
 * Builds, as text, the layouts of the dialog for picking a resident and of the two for choosing a
 * car or a walker, and writes them and two gender captions to a package. Small helpers turn an ID
 * and a rectangle into one tag; larger ones join such strings into a dialog, whose children are
 * placed from its own top left corner. The PickResident functions give callers rectangles of the
 * pick dialog, and the layout takes its frame and its bottom buttons from the same functions, so
 * the two agree.
 */
#include "Platform/StarterData/Residents/GameDataResidentDialogs.h"

#include "Platform/StarterData/Folder/GameDataFolder.h"
#include "Platform/StarterData/Interface/GameDataLayoutText.h"
#include "Platform/StarterData/Interface/GameDataPanelLayouts.h"
#include "VQMLib/Utility/VQMLoadString.h"
#include "VQMUI/Residents/cVQMPickZellWinProc.h"
#include "VQMUI/Residents/tChooseTransportState.h"

namespace GameDataFolder
{
// Named rather than anonymous: the starter data builds in unity batches.
namespace ResidentDialogLayouts
{
using Pick = cVQMPickZellWinProc;
using tCT = tChooseTransportState;

constexpr uint32 kDialogRGB = 0xE4ECDC;
constexpr uint32 kPortraitRGB = 0xC8D0D8;
constexpr int32 kPickWidth = 560;
constexpr int32 kPickHeight = 420;
// Seven heads end at 10 + 6 * 44 + 36 = 310, short of the form at 330. The strip at 230 leaves
// room for three rows: the third ends at 158 + 41 + 18 = 217, and a fourth would begin at 222 and
// run into the strip. More than 21 heads therefore need other sizes.
constexpr int32 kHeadColumns = 7;
constexpr int32 kHeadWidth = 36;
constexpr int32 kHeadHeight = 41;
constexpr int32 kHeadStepX = 44;
constexpr int32 kHeadStepY = 64;
constexpr int32 kGridLeft = 10;
constexpr int32 kGridTop = 30;
constexpr int32 kFormLeft = 330;
constexpr int32 kStripTop = 230;
constexpr int32 kRowHeight = 22;

// The choose-transport dialogs.
constexpr int32 kModelColumns = 7;
constexpr int32 kModelSize = 48;

// Captions of a man and a woman.
constexpr uint32 kGenderGroup = Pick::kGenderTextGroup;
constexpr const char* kMaleCaption = "Man";
constexpr const char* kFemaleCaption = "Woman";

// The rest is appended straight after the area, so it has to bring its own leading space. The
// newline lets callers join controls by plain string addition.
std::string Control(const char* kind, uint32 id, const cJXRect& area, const std::string& rest = "")
{
    return "<LEGACY clsid=" + std::string(kind) + " id=" + Hex(id) + " " + Area(area) + rest + ">\n";
}

std::string Pressed(uint32 id, const cJXRect& area, const char* caption, const char* style = "standard")
{
    return Control("HBWinBtn", id, area,
                   " style=" + std::string(style) + " caption=\"" + caption + "\" autosize=no");
}

std::string Text(uint32 id, const cJXRect& area, const char* caption = "")
{
    return Control("HBWinText", id, area, " caption=\"" + std::string(caption) + "\" " + SeeThroughText());
}

std::string Picture(uint32 id, const cJXRect& area)
{
    return Control("HBWinBMP", id, area, " fillcolor=" + Colour(kPortraitRGB));
}

// The children must already be finished tags. Passing false for visible adds winflag_visible=no,
// which the import box alone uses here.
std::string Dialog(uint32 id, const cJXRect& area, const char* title, const std::string& children,
                   bool visible = true)
{
    return Control("HBWinGen", id, area,
                   " caption=\"" + std::string(title) + "\" fillcolor=" + Colour(kDialogRGB) +
                       (visible ? "" : " winflag_visible=no")) +
           "<children>\n" + children + "</children>\n";
}

// Rows are 22 high with a gap of 4, counted from 30. Row 2 thus runs from 82 to 104, below the
// form's portrait, which ends at 71.
cJXRect FormRow(int32 left, int32 row, int32 width)
{
    const int32 top = 30 + row * (kRowHeight + 4);
    return {left, top, left + width, top + kRowHeight};
}

// The remainder gives the column and the quotient the row. Head 8 falls in column 1 of row 1, so
// its portrait starts at 10 + 44 = 54 and 30 + 64 = 94.
cJXRect HeadArea(uint32 head)
{
    const int32 left = kGridLeft + int32(head) % kHeadColumns * kHeadStepX;
    const int32 top = kGridTop + int32(head) / kHeadColumns * kHeadStepY;
    return {left, top, left + kHeadWidth, top + kHeadHeight};
}

// A head's button lies under its portrait.
cJXRect HeadButtonArea(uint32 head)
{
    // Portrait, gap and button take 59 of the 64 in a row step. Beyond that step a button would
    // cover the next row's portrait.
    const cJXRect portrait = HeadArea(head);
    return {portrait.left, portrait.bottom + 2, portrait.right, portrait.bottom + 18};
}

std::string Heads()
{
    std::string heads;
    for (uint32 head = 0; head < Pick::kHeadCount; ++head)
        heads += Picture(Pick::kHeadBitmaps + head, HeadArea(head)) +
                 Pressed(Pick::kHeadButtons[head], HeadButtonArea(head), "Pick");
    return heads;
}

// Six page buttons with the marker of the current page in its button's place.
std::string PageStrip()
{
    std::string strip =
        Pressed(Pick::kStripLeft, {kGridLeft, kStripTop, kGridLeft + 24, kStripTop + 20}, "<");
    for (uint32 k = 0; k < Pick::kStripLength; ++k)
    {
        const int32 left = kGridLeft + 28 + int32(k) * 34;
        const cJXRect area{left, kStripTop, left + 30, kStripTop + 20};
        strip += Pressed(Pick::kPageButtons + k, area, "") + Text(Pick::kPageMarkers + k, area);
    }
    // The 6 repeats Pick::kStripLength as a number: the right arrow lands at 38 + 204 = 242, 4
    // past the last button. A change to the strip's length has to reach this line too.
    const int32 right = kGridLeft + 28 + 6 * 34;
    return strip + Pressed(Pick::kStripRight, {right, kStripTop, right + 24, kStripTop + 20}, ">");
}

std::string PickForm()
{
    const int32 left = kFormLeft;
    const int32 width = kPickWidth - kFormLeft - 10;
    return Picture(Pick::kLargePortrait, {left, 30, left + kHeadWidth, 30 + kHeadHeight}) +
           Text(Pick::kGenderCaption, {left + kHeadWidth + 8, 30, left + width, 50}) +
           Control("HBWinTextEdit", Pick::kNameEdit, FormRow(left, 2, width)) +
           Control("HBWinCombo", Pick::kSignCombo, FormRow(left, 3, width)) +
           Control("HBWinTextEdit", Pick::kBioEdit, {left, FormRow(left, 4, width).top, left + width, 260});
}

// The close button's rectangle is measured from the box, the box's from the dialog;
// PickResidentResultCloseArea adds the two.
constexpr cJXRect kResultBoxArea{130, 120, 430, 260};
constexpr cJXRect kResultCloseArea{200, 100, 290, 124};

cJXRect CommandArea(int32 left, int32 right)
{
    const int32 top = kPickHeight - 34;
    return {left, top, right, top + 24};
}

std::string PickCommands()
{
    return Pressed(Pick::kSortGender, {10, 270, 100, 292}, "By gender") +
           Pressed(Pick::kSortSign, {104, 270, 194, 292}, "By sign") +
           Pressed(Pick::kSortName, {198, 270, 288, 292}, "By name") +
           Pressed(Pick::kImportButton, PickResidentImportArea(), "Import") +
           Pressed(Pick::kCancel, PickResidentCancelArea(), "Cancel") +
           Pressed(Pick::kMoveInButton, PickResidentMoveInArea(), "Move in");
}

// The box covers part of the heads and of the form, so it starts hidden.
std::string ImportResultBox()
{
    return Dialog(Pick::kResultBox, kResultBoxArea, "Import",
                  Text(Pick::kImportedText, {10, 30, 290, 50}, "Characters imported: #") +
                      Text(Pick::kAddedText, {10, 56, 290, 76}, "New characters: #") +
                      Pressed(Pick::kResultClose, kResultCloseArea, "OK"),
                  false);
}

std::string PickLayoutText()
{
    return Dialog(Pick::kDialogID, PickResidentDialogArea(), "Choose a resident",
                  Heads() + PageStrip() + PickForm() + PickCommands() + ImportResultBox());
}

// Model buttons in rows of seven, each with its picture inside; cars have
// their three class buttons above.
std::string TransportLayoutText(bool cars)
{
    const int32 count = cars ? 28 : 14;
    const int32 gridTop = cars ? 60 : 34;
    std::string children = Text(tCT::kResidentName, {10, 4, 300, 24});
    static const char* const kClassCaptions[] = {"Low", "Middle", "High"};
    for (uint32 c = 0; cars && c < 3; ++c)
    {
        const int32 left = 10 + int32(c) * 60;
        children +=
            Pressed(tCT::kClassButtons + c, {left, 30, left + 56, 52}, kClassCaptions[c], "togglebtn");
    }
    // Model 8 of the cars falls in column 1 of row 1, at left 62 and top 112. Its picture, inset
    // by 6 on each side, leaves a rim of the button around it.
    for (int32 i = 0; i < count; ++i)
    {
        const int32 left = 10 + i % kModelColumns * (kModelSize + 4);
        const int32 top = gridTop + i / kModelColumns * (kModelSize + 4);
        const cJXRect area{left, top, left + kModelSize, top + kModelSize};
        children += Pressed(tCT::kFirstModelButton + uint32(i), area, "", "togglebtn") +
                    Picture(tCT::kModelPictures + uint32(i),
                            {left + 6, top + 6, left + kModelSize - 6, top + kModelSize - 6});
    }
    // The controls below the grid hang from this line, and the dialog grows with it: strip is 274
    // for cars and 144 for walkers, giving heights of 338 and 208. The count must fill whole rows,
    // as the division drops a part row.
    const int32 strip = gridTop + (count / kModelColumns) * (kModelSize + 4) + 6;
    children += Pressed(tCT::kPreviousPage, {10, strip, 34, strip + 20}, "<");
    for (uint32 k = 0; k < 6; ++k)
    {
        const int32 left = 38 + int32(k) * 34;
        children += Pressed(tCT::kPageButtons + k, {left, strip, left + 30, strip + 20}, "");
    }
    children += Pressed(tCT::kNextPage, {242, strip, 266, strip + 20}, ">") +
                Pressed(tCT::kCancels[0], {200, strip + 30, 280, strip + 54}, "Cancel") +
                Pressed(tCT::kAccept, {284, strip + 30, 364, strip + 54}, "OK") +
                Pressed(tCT::kCancels[1], {340, 4, 364, 24}, "x");
    // Both layouts carry the same dialog ID; the instance they are written under tells them apart.
    return Dialog(tCT::kDialogID, {200, 80, 580, 80 + strip + 64}, cars ? "Choose a car" : "Choose a walker",
                  children);
}
} // namespace ResidentDialogLayouts

cJXRect PickResidentDialogArea()
{
    namespace rd = ResidentDialogLayouts;
    return {40, 30, 40 + rd::kPickWidth, 30 + rd::kPickHeight};
}

cJXRect PickResidentHeadButtonArea(uint32 head)
{
    return ResidentDialogLayouts::HeadButtonArea(head);
}

cJXRect PickResidentNameArea()
{
    namespace rd = ResidentDialogLayouts;
    // Repeats the row and width that PickForm gives the name field, so the two have to change
    // together.
    return rd::FormRow(rd::kFormLeft, 2, rd::kPickWidth - rd::kFormLeft - 10);
}

cJXRect PickResidentMoveInArea()
{
    namespace rd = ResidentDialogLayouts;
    return rd::CommandArea(rd::kPickWidth - 100, rd::kPickWidth - 10);
}

cJXRect PickResidentImportArea()
{
    return ResidentDialogLayouts::CommandArea(10, 120);
}

cJXRect PickResidentCancelArea()
{
    namespace rd = ResidentDialogLayouts;
    return rd::CommandArea(rd::kPickWidth - 200, rd::kPickWidth - 110);
}

cJXRect PickResidentResultBoxArea()
{
    return ResidentDialogLayouts::kResultBoxArea;
}

cJXRect PickResidentResultCloseArea()
{
    namespace rd = ResidentDialogLayouts;
    const cJXRect& box = rd::kResultBoxArea;
    const cJXRect& close = rd::kResultCloseArea;
    return {box.left + close.left, box.top + close.top, box.left + close.right, box.top + close.bottom};
}

bool WriteResidentDialogLayouts(cPackageWriter& package, std::string& error)
{
    namespace rd = ResidentDialogLayouts;
    // The chain stops at the first layout that fails, when those before it have already been
    // handed to the package. On success error is left as it was.
    const bool written =
        package.Raw({0, kLayoutGroup, rd::Pick::kLayoutInstance}, rd::PickLayoutText()) &&
        package.Raw({0, kLayoutGroup, rd::tCT::kCarLayout}, rd::TransportLayoutText(true)) &&
        package.Raw({0, kLayoutGroup, rd::tCT::kPedestrianLayout}, rd::TransportLayoutText(false));
    return written || (error = "cannot write the residents' dialogs", false);
}

bool WriteResidentDialogTexts(cPackageWriter& package, std::string& error)
{
    namespace rd = ResidentDialogLayouts;
    const bool written =
        package.Text({kVQMTextResourceType, rd::kGenderGroup, rd::Pick::kMaleText}, rd::kMaleCaption) &&
        package.Text({kVQMTextResourceType, rd::kGenderGroup, rd::Pick::kFemaleText}, rd::kFemaleCaption);
    return written || (error = "cannot write the residents' dialog texts", false);
}
} // namespace GameDataFolder
