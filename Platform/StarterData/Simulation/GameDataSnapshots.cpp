#include "Platform/StarterData/Simulation/GameDataSnapshots.h"

#include "Platform/StarterData/Folder/GameDataFolder.h"
#include "Platform/StarterData/Folder/GameDataPackageWriter.h"
#include "Platform/StarterData/Interface/GameDataLayoutText.h"
#include "Platform/StarterData/Interface/GameDataPanelLayouts.h"
#include "VQMUI/Snapshots/cVQMWinSnapshotAlbum.h"
#include "VQMUI/Snapshots/cVQMWinSnapshotTaker.h"

namespace GameDataFolder
{
namespace snapshot_data
{
using Album = cVQMWinSnapshotAlbum;

constexpr int32 kAlbumWidth = 640;
constexpr int32 kAlbumHeight = 480;
constexpr int32 kSmallWidth = 500;
constexpr int32 kSmallHeight = 340;
constexpr int32 kLargeWidth = 620;
constexpr int32 kLargeHeight = 460;
constexpr int32 kButtonTop = 300;
constexpr int32 kButtonWidth = 90;
constexpr int32 kButtonHeight = 26;
constexpr int32 kButtonStep = 96;
constexpr cJXRect kViewArea{12, 39, 304, 257};

struct sText
{
    uint32 instance;
    const char* text;
};

constexpr sText kTexts[] = {
    {cVQMWinSnapshotTaker::kInstructionTexts[0], "Move the frame over what you want to keep."},
    {cVQMWinSnapshotTaker::kInstructionTexts[1], "Click or press Return to take the picture."},
    {cVQMWinSnapshotTaker::kInstructionTexts[2], "Space: another size. Escape: no picture."},
    {Album::kCityFormatText, "City: %s"},
    {Album::kMayorFormatText, "Mayor: %s"},
    {Album::kDateFormatText, "Date: %s"},
    {Album::kPopulationFormatText, "Population: %s"},
    {Album::kFundsFormatText, "Funds: %s"},
    {Album::kDefaultDescriptionText, "Type a description of the picture here."},
    {Album::kDeleteFailedTitleText, "Snapshot album"},
    {Album::kDeleteFailedText, "The picture could not be deleted."},
};

struct sPicture
{
    uint32 group;
    uint32 instance;
    int32 width;
    int32 height;
    uint32 leftRGB;
    uint32 rightRGB;
};

constexpr sPicture kPictures[] = {
    {Album::kFrameImageGroup, Album::kFrameImage, 16, 16, 0x8090A0, 0x607080},
    {Album::kPictureImageGroup, Album::kLargeFrameImage, 16, 16, 0x8090A0, 0x607080},
    {Album::kPictureImageGroup, Album::kNoPictureImage, 64, 48, 0x404040, 0x202020},
};

cJXRect ButtonArea(int32 index)
{
    const int32 left = 12 + index * kButtonStep;
    return {left, kButtonTop, left + kButtonWidth, kButtonTop + kButtonHeight};
}

cJXRect Centred(int32 width, int32 height)
{
    const int32 left = (kAlbumWidth - width) / 2;
    const int32 top = (kAlbumHeight - height) / 2;
    return {left, top, left + width, top + height};
}

std::string SmallFrame()
{
    const std::string children =
        LegacyTag("HBWinGen", Album::kSmallPlaceholderID, kViewArea, " titlebar=no outline=no paint=no") +
        LegacyTag("HBWinListBox", Album::kAlbumListID, {316, 39, 488, 110}) +
        LegacyTag("HBWinTextEdit", Album::kInformationTextID, {316, 116, 488, 196}, " editable=no") +
        LegacyTag("HBWinTextEdit", Album::kDescriptionTextID, {316, 202, 488, 257}, " editable=yes") +
        LegacyTag("HBWinText", Album::kCounterTextID, {12, 264, 150, 284},
                  " caption=\"\" " + SeeThroughText()) +
        StandardButton(Album::kPreviousButtonID, ButtonArea(0), "Previous") +
        StandardButton(Album::kNextButtonID, ButtonArea(1), "Next") +
        StandardButton(Album::kDeleteButtonID, ButtonArea(2), "Delete") +
        StandardButton(Album::kLargeFrameButtonIDs[0], ButtonArea(3), "Larger") +
        StandardButton(Album::kCloseButtonID, ButtonArea(4), "Close");
    return LegacyTag("HBWinGen", Album::kSmallFrameID, SnapshotAlbumSmallFrameArea(), " titlebar=no") +
           "<children>\n" + children + "</children>\n";
}

std::string LargeFrame()
{
    const std::string children =
        LegacyTag("HBWinGen", Album::kLargePlaceholderID, {10, 10, kLargeWidth - 10, kLargeHeight - 46},
                  " titlebar=no outline=no paint=no") +
        StandardButton(Album::kSmallFrameButtonID,
                       {10, kLargeHeight - 36, 10 + kButtonWidth, kLargeHeight - 10}, "Smaller");
    return LegacyTag("HBWinGen", Album::kLargeFrameID, Centred(kLargeWidth, kLargeHeight),
                     " titlebar=no winflag_visible=no") +
           "<children>\n" + children + "</children>\n";
}

bool WriteSnapshotPackage(cPackageWriter& package, std::string& error)
{
    if (!package.Raw({0, kLayoutGroup, Album::kLayoutInstance}, SnapshotAlbumLayoutText()))
        return error = "cannot write the snapshot album's layout", false;
    for (const sPicture& picture : kPictures)
        if (!package.Picture(
                {Album::kImageType, picture.group, picture.instance},
                TwoColourPicture(picture.width, picture.height, picture.leftRGB, picture.rightRGB)))
            return error = "cannot write a snapshot album picture", false;
    for (const sText& text : kTexts)
        if (!package.Text({kVQMTextResourceType, Album::kTextGroup, text.instance}, text.text))
            return error = "cannot write a snapshot text", false;
    return true;
}
} // namespace snapshot_data

cJXRect SnapshotAlbumSmallFrameArea()
{
    return snapshot_data::Centred(snapshot_data::kSmallWidth, snapshot_data::kSmallHeight);
}

cJXRect SnapshotAlbumCloseButtonArea()
{
    return snapshot_data::ButtonArea(4);
}

std::string SnapshotAlbumLayoutText()
{
    using snapshot_data::Album;
    return "<LEGACY clsid=HBWinGen id=" + Hex(Album::kAlbumWindowID) + " caption=\"Snapshot album\" " +
           Area({0, 0, snapshot_data::kAlbumWidth, snapshot_data::kAlbumHeight}) +
           " titlebar=no outline=no paint=no>\n<children>\n" + snapshot_data::LargeFrame() +
           snapshot_data::SmallFrame() + "</children>\n";
}

bool WriteSnapshots(const std::filesystem::path& folder, std::string& error)
{
    return WritePackage(folder / kSnapshotPackage, error, snapshot_data::WriteSnapshotPackage);
}
} // namespace GameDataFolder
