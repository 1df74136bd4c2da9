/*
 * Builds the layout text of the fire station's query dialog and writes it with its meter picture,
 * calling on two other writers for the building dialogs and the traffic legend. The area functions
 * give the places of the dialog, meter, slider, money text and OK button, and the layout text uses
 * those same functions. Areas of controls count from the dialog's corner, while the dialog's own
 * area counts from the view's.
 */
#include "Platform/StarterData/Interface/GameDataQueryDialog.h"

#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "Platform/StarterData/Folder/GameDataFolder.h"
#include "Platform/StarterData/Interface/GameDataBuildingQueryDialogs.h"
#include "Platform/StarterData/Interface/GameDataLayoutText.h"
#include "Platform/StarterData/Interface/GameDataPanelLayouts.h"
#include "Platform/StarterData/Interface/GameDataTrafficLegend.h"

namespace GameDataFolder
{
namespace
{
// Right of the middle of an 800 x 600 view, clear of the control panel.
constexpr int32 kQueryDialogLeft = 430;
constexpr int32 kQueryDialogTop = 40;
constexpr int32 kQueryDialogWidth = 350;
constexpr int32 kQueryDialogHeight = 260;
// The labels end 4 pixels before this column, at 126, and the values begin in it.
constexpr int32 kValueLeft = 130;
constexpr int32 kRowHeight = 24;
constexpr uint32 kNameFieldRGB = 0xFFFFFF;
// Sets the top eight bits of a colour, which a plain RGB value leaves at zero, so that the meter's
// fills are opaque.
constexpr uint32 kOpaqueAlpha = 0xFF000000;

cJXRect Row(int32 left, int32 top, int32 right)
{
    return {left, top, right, top + kRowHeight};
}
} // namespace

std::string QueryDialogText(uint32 id, const cJXRect& area, const char* caption)
{
    // Filled with the dialog's own ground colour, so the text's box does not stand out from it.
    return "<LEGACY clsid=HBWinText id=" + Hex(id) + " " + Area(area) + " caption=\"" + caption +
           "\" fillcolor=" + Colour(kQueryDialogRGB) + ">\n";
}

std::string QueryDialogButton(uint32 id, const cJXRect& area, const char* caption)
{
    return "<LEGACY clsid=HBWinBtn id=" + Hex(id) + " " + Area(area) + " style=standard caption=\"" +
           caption + "\" autosize=no>\n";
}

cJXRect QueryDialogArea()
{
    // Reaches from 430,40 to 780,300, which leaves 20 pixels to the right edge of a view 800 wide.
    return {kQueryDialogLeft, kQueryDialogTop, kQueryDialogLeft + kQueryDialogWidth,
            kQueryDialogTop + kQueryDialogHeight};
}

cJXRect QueryMeterArea()
{
    // The area has exactly the picture's width and height, so a change of the meter's size reaches
    // both through the same two constants.
    return {kValueLeft, 70, kValueLeft + kQueryMeterWidth, 70 + kQueryMeterHeight};
}

cJXRect QuerySliderArea()
{
    return Row(kValueLeft, 104, kValueLeft + 120);
}

cJXRect QuerySliderMoneyArea()
{
    // Starts at 260, 10 pixels after the slider's end at 250, and stops 10 before the dialog's
    // right edge.
    return Row(kValueLeft + 130, 104, kQueryDialogWidth - 10);
}

cJXRect QueryOKButtonArea()
{
    return {60, kQueryDialogHeight - 40, 160, kQueryDialogHeight - 14};
}

std::string QueryDialogNameEditor(const cJXRect& area)
{
    return "<LEGACY clsid=HBWinTextEdit id=" + Hex(kQueryNameEditorID) + " " + Area(area) +
           " fillcolor=" + Colour(kNameFieldRGB) + ">\n";
}

std::string QueryDialogMeter(uint32 id, const cJXRect& area)
{
    return "<LEGACY clsid=HBWinBMP id=" + Hex(id) + " " + Area(area) + " image=\"" +
           ResourceRef(kQueryMeterGroup, kQueryMeterInstance) + "\">\n";
}

std::string QueryDialogLayoutText()
{
    // The rows' heights are written out here and again in the meter's and slider's area functions,
    // so a row that moves must be changed in both. The texts for the money, the engines and the
    // upkeep start empty, and their ids are what they can be found by.
    const std::string children =
        QueryDialogNameEditor(Row(20, 34, kQueryDialogWidth - 20)) +
        QueryDialogText(0x0D48A110, Row(20, 68, kValueLeft - 4), "Working") +
        QueryDialogMeter(kQueryMeterID, QueryMeterArea()) +
        QueryDialogText(0x0D48A111, Row(20, 104, kValueLeft - 4), "Funding") +
        "<LEGACY clsid=HBWinSlider id=" + Hex(kQuerySliderID) + " " + Area(QuerySliderArea()) +
        " minmaxvalue=(0,200) direction=horizontal>\n" +
        QueryDialogText(kQuerySliderMoneyID, QuerySliderMoneyArea(), "") +
        QueryDialogText(0x0D48A112, Row(20, 140, kValueLeft - 4), "Engines") +
        QueryDialogText(kQueryEngineCountID, Row(kValueLeft, 140, kQueryDialogWidth - 20), "") +
        QueryDialogText(0x0D48A113, Row(20, 172, kValueLeft - 4), "Upkeep") +
        QueryDialogText(kQueryUpkeepID, Row(kValueLeft, 172, kQueryDialogWidth - 20), "") +
        QueryDialogButton(kQueryOKButtonID, QueryOKButtonArea(), "OK") +
        QueryDialogButton(kQueryCancelButtonID, {190, kQueryDialogHeight - 40, 290, kQueryDialogHeight - 14},
                          "Cancel");
    return "<LEGACY clsid=HBWinGen id=" + Hex(kQueryDialogWindowID) + " caption=\"Fire station\" " +
           Area(QueryDialogArea()) + " fillcolor=" + Colour(kQueryDialogRGB) + ">\n<children>\n" + children +
           "</children>\n";
}

cJXAutoRefCount<cIHBBuffer> QueryMeterPicture()
{
    // The colours passed here do not matter, as the two fills below paint over the whole picture.
    cJXAutoRefCount<cIHBBuffer> picture = TwoColourPicture(kQueryMeterWidth, kQueryMeterHeight, 0, 0);
    if (!picture)
        return {};
    // The upper half shows the filled colour and the lower half the empty one. With an odd height
    // the division rounds down and the lower half gets the extra row.
    const int32 band = kQueryMeterHeight / 2;
    picture->Fill(kOpaqueAlpha | kQueryMeterFilledRGB, 0, 0, kQueryMeterWidth, band, nullptr);
    picture->Fill(kOpaqueAlpha | kQueryMeterEmptyRGB, 0, band, kQueryMeterWidth, kQueryMeterHeight, nullptr);
    return picture;
}

bool WriteQueryDialog(cPackageWriter& package, std::string& error)
{
    if (!package.Raw({0, kLayoutGroup, kQueryDialogLayout}, QueryDialogLayoutText()))
        return error = "cannot write the query dialog's layout", false;
    // Both writers receive the error text themselves, so it is passed on as they leave it. The
    // second is not called when the first fails.
    if (!WriteBuildingQueryDialogs(package, error) || !WriteTrafficLegend(package, error))
        return false;
    return package.Picture({kImageType, kQueryMeterGroup, kQueryMeterInstance}, QueryMeterPicture()) ||
           (error = "cannot write the query meter's picture", false);
}
} // namespace GameDataFolder
