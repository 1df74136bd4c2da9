/*
 * Writes what the residents' tools use: a layout with two hidden portrait frames, a cursor image,
 * callout pictures with a wealth meter, and six short texts. WriteResidentTools goes through
 * layout, cursors and pictures in turn and stops at the first failure, leaving in error which of
 * the three it was; the texts have a writer of their own. The pictures and the cursor are drawn in
 * code, from the colours and sizes set here.
 */
#include "Platform/StarterData/Residents/GameDataResidentTools.h"

#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Jaxell/System/CursorFileBuilder.h"
#include "Platform/StarterData/Folder/GameDataFolder.h"
#include "Platform/StarterData/Interface/GameDataLayoutText.h"
#include "Platform/StarterData/Interface/GameDataPanelLayouts.h"
#include "VQMLib/Utility/VQMLoadString.h"
#include "VQMLib/Windows/cWLCursor.h"

namespace GameDataFolder
{
namespace nResidentTools
{
constexpr uint32 kTextGroup = 0xEA231E96;
constexpr std::pair<uint32, const char*> kTexts[] = {
    {0xEA5B8C90, "Health care is poor here."},  {0xEA5B8C91, "Health care is fair here."},
    {0xEA5B8C92, "Health care is good here."},  {0xEA5B8C93, "The schools are poor here."},
    {0xEA5B8C94, "The schools are fair here."}, {0xEA5B8C95, "The schools are good here."},
};
// The image resource type (kImageType), named apart from the file-local
// constants of the same name beside it in a unity build.
constexpr uint32 kPictureType = 0x856DDBAC;
constexpr uint32 kFaceID = 0x0D4A7001;
constexpr int32 kPortraitSide = 48;
constexpr int32 kMarkSide = 10;
constexpr uint32 kPictureRGB = 0x3C8C3C;
constexpr uint32 kRefusalRGB = 0xB43232;
constexpr uint32 kMarkRGB = 0xE8C040;
constexpr uint32 kCalloutLightRGB = 0xF4ECD0;
constexpr uint32 kCalloutDarkRGB = 0xD8C890;
constexpr int32 kMeterSide = 16;
constexpr int32 kBackgroundSide = 60;

std::string Block(uint32 id, const cJXRect& area, uint32 rgb)
{
    return LegacyTag("HBWinText", id, area, " caption=\"\" fillcolor=" + Colour(rgb));
}

// A hidden frame of one colour around the portrait, with the marks given.
std::string PortraitFrame(uint32 id, uint32 portraitID, uint32 rgb, const std::string& marks)
{
    // The face fills the whole frame with its colour, and the portrait, inset by 2, leaves a rim
    // of it showing. The area is 52 wide and 64 high: the portrait ends at 50, and marks of 10 fit
    // from 52 to 62.
    const cJXRect area{0, 0, kPortraitSide + 4, kPortraitSide + 6 + kMarkSide};
    return LegacyTag("HBWinGen", id, area, " titlebar=no outline=no winflag_visible=no") + "<children>\n" +
           Block(kFaceID, area, rgb) +
           LegacyTag("HBWinBMP", portraitID, {2, 2, 2 + kPortraitSide, 2 + kPortraitSide}, "") + marks +
           "</children>\n";
}

// The picture window shows the resident's wealth as marks below the portrait.
std::string LayoutText()
{
    std::string marks;
    int32 left = 2;
    // Marks start at 2, 14, 26 and so on. Four end at 48, inside the frame's 52; a fifth would end
    // at 60 and stick out.
    for (const uint32 mark : kResidentToolWealthMarkIDs)
    {
        marks +=
            Block(mark, {left, kPortraitSide + 4, left + kMarkSide, kPortraitSide + 4 + kMarkSide}, kMarkRGB);
        left += kMarkSide + 2;
    }
    // Only the picture frame gets marks; the refusal frame has its own colour and IDs and leaves
    // that strip bare.
    return PortraitFrame(kResidentToolPictureID, kResidentToolPortraitIDs[0], kPictureRGB, marks) +
           PortraitFrame(kResidentToolRefusalID, kResidentToolPortraitIDs[1], kRefusalRGB, "");
}

bool WriteCursors(cPackageWriter& package)
{
    // Draws both diagonals of a 32 by 32 square, the second being x + y == 31. The pixel (3, 28)
    // gives 0 and false, while (3, 5) gives 15 and true.
    const std::vector<uint8> cross = BuildCursorFile(
        {}, [](uint32 x, uint32 y) { return x == y || x + y == 31 ? 0u : 15u; },
        [](uint32 x, uint32 y) { return x != y && x + y != 31; });
    // The view only points into cross, which has to outlive the loop below.
    const std::string_view file(reinterpret_cast<const char*>(cross.data()), cross.size());
    for (const uint32 group : kCursorGroups)
        for (const uint32 cursor : kResidentToolCursors)
            if (!package.Raw({cWLCursor::kResourceType, group, cursor}, file))
                return false;
    return true;
}

bool WritePictures(cPackageWriter& package)
{
    const cJXAutoRefCount<cIHBBuffer> background =
        TwoColourPicture(kBackgroundSide, kBackgroundSide, kCalloutLightRGB, kCalloutDarkRGB);
    for (const uint32 instance : kResidentToolCalloutPictures)
        if (!package.Picture({kPictureType, kResidentToolCalloutGroup, instance}, background))
            return false;
    const cJXAutoRefCount<cIHBBuffer> meter =
        TwoColourPicture(kMeterSide, kMeterSide, kMarkRGB, kCalloutDarkRGB);
    return package.Picture({kPictureType, kResidentToolCalloutGroup, kResidentToolWealthMeter}, meter);
}
} // namespace nResidentTools

bool WriteResidentTools(cPackageWriter& package, std::string& error)
{
    using namespace nResidentTools;
    if (!package.Raw({0, kLayoutGroup, kResidentToolLayout}, LayoutText()))
        return error = "cannot write the residents' tools' layout", false;
    if (!WriteCursors(package))
        return error = "cannot write a resident tool's cursor", false;
    // The comma sets the message and then makes the result false.
    return WritePictures(package) || (error = "cannot write a resident tool's picture", false);
}

bool WriteResidentToolTexts(cPackageWriter& package, std::string& error)
{
    for (const auto& [instance, text] : nResidentTools::kTexts)
        if (!package.Text({kVQMTextResourceType, nResidentTools::kTextGroup, instance}, text))
            return error = "cannot write a resident tool's text", false;
    return true;
}
} // namespace GameDataFolder
