/*
 * Describes the audio options dialog in constant tables of IDs, areas and captions, and writes its
 * layout and click sound into an open package. The layout text and the lookup of a control's area
 * both read these tables, so moving a control there changes both together. The control IDs come
 * from cVQMAudioPreferencesWinProc, which ties the layout to the window procedure that uses the
 * same constants.
 */
#include "Platform/StarterData/Interface/GameDataAudioOptions.h"

#include "Platform/StarterData/Audio/GameDataSounds.h"
#include "Platform/StarterData/Interface/GameDataControlPictures.h"
#include "Platform/StarterData/Interface/GameDataLayoutText.h"
#include "Platform/StarterData/Interface/GameDataPanelLayouts.h"
#include "VQMAudio/Preferences/cVQMAudioPreferencesWinProc.h"

#include <span>
#include <string_view>
#include <vector>

namespace GameDataFolder
{
namespace
{
using P = cVQMAudioPreferencesWinProc;
// These centre the dialog on a 640 x 480 screen: (640 - 420) / 2 is 110 and (480 - 400) / 2 is 40.
constexpr int32 kLeft = 110;
constexpr int32 kTop = 40;
constexpr int32 kWidth = 420;
constexpr int32 kHeight = 400;
constexpr uint32 kWindowID = P::kWindowID;
// Both headings share this ID, so it cannot tell one from the other.
constexpr uint32 kLabelID = 0x0D47A0C1;

// The area counts from the dialog's top left corner, not the screen's: the OK button at x 196
// appears at x 306 when the dialog stands at 110.
struct sControl
{
    uint32 id;
    cJXRect area;
    const char* caption;
};

// The switches and their sliders, the song list and its two buttons, then
// OK and Cancel.
constexpr sControl kBoxes[] = {
    {P::kSoundOnBox, {16, 36, 200, 58}, "Sound effects"},
    {P::kMusicOnBox, {16, 70, 200, 92}, "Music"},
    {P::kSystemPlayerBox, {16, 104, 400, 126}, "Music from another player"},
};
// Each slider starts at x 210, just past the end of its switch at 200, and is centred on the same
// height. The captions stay empty because the slider tags carry none.
constexpr sControl kSliders[] = {
    {P::kSoundSlider, {210, 38, 400, 56}, ""},
    {P::kMusicSlider, {210, 72, 400, 90}, ""},
};
constexpr cJXRect kListArea{16, 160, 404, 320};
constexpr sControl kButtons[] = {
    {P::kPlayButton, {16, 326, 116, 350}, "Play"},
    {P::kStopButton, {124, 326, 224, 350}, "Stop"},
    {P::kOKButton, {196, 362, 296, 388}, "OK"},
    {P::kCancelButton, {304, 362, 404, 388}, "Cancel"},
};

std::string CaptionLabel(const cJXRect& area, const char* caption)
{
    return LegacyTag("HBWinText", kLabelID, area,
                     std::string(" caption=\"") + caption + "\" " + SeeThroughText());
}

std::string Children()
{
    std::string children =
        CaptionLabel({16, 8, 400, 30}, "Sound and music") + CaptionLabel({16, 136, 400, 156}, "Songs");
    for (const sControl& box : kBoxes)
        children +=
            LegacyTag("HBWinBtn", box.id, box.area,
                      " " + CheckBoxStyle() + " caption=\"" + box.caption + "\" showcaption=yes autosize=no");
    for (const sControl& slider : kSliders)
        children +=
            LegacyTag("HBWinSlider", slider.id, slider.area, " minmaxvalue=(0,1000) direction=horizontal");
    children += LegacyTag("HBWinGrid", P::kMusicListGrid, kListArea);
    for (const sControl& button : kButtons)
        children += StandardButton(button.id, button.area, button.caption);
    return children;
}
} // namespace

cJXRect AudioOptionsArea()
{
    return {kLeft, kTop, kLeft + kWidth, kTop + kHeight};
}

// Searches the three tables in turn and then tries the song list, which has no table. An unknown
// ID gives an empty rectangle, and so do the headings, since kLabelID is not looked up.
cJXRect AudioOptionsControlArea(uint32 id)
{
    for (const std::span<const sControl> controls :
         {std::span<const sControl>(kBoxes), std::span<const sControl>(kSliders),
          std::span<const sControl>(kButtons)})
        for (const sControl& control : controls)
            if (control.id == id)
                return control.area;
    return id == P::kMusicListGrid ? kListArea : cJXRect{};
}

std::string AudioOptionsLayoutText()
{
    return LegacyTag("HBWinGen", kWindowID, AudioOptionsArea(), " caption=\"Sound and music\" titlebar=no") +
           "<children>\n" + Children() + "</children>\n";
}

bool WriteAudioOptions(cPackageWriter& package, std::string& error)
{
    const std::vector<uint8> click = ToneWaveRecord(kAudioOptionsClickFrequency);
    // The click is written only after the layout has succeeded. The view does not own the sound's
    // bytes, so the vector must outlive the call.
    const bool written =
        package.Raw({0, kLayoutGroup, kAudioOptionsLayout}, AudioOptionsLayoutText()) &&
        package.Raw({kSoundRecordType, kSoundGroup, kAudioOptionsClickSound},
                    std::string_view(reinterpret_cast<const char*>(click.data()), click.size()));
    return written || (error = "cannot write the audio options", false);
}
} // namespace GameDataFolder
