/*
 * Composes the splash window and the video settings dialog as layout text, then draws the plain
 * two-colour pictures that go with them. WriteScreens is where it all reaches the package: first
 * both layouts, then the pictures, ending at the first failure. The dialog holds two panels over
 * the same rectangle, one with the settings and one with a notice. Their buttons are placed by row
 * and column through SettingCell, so the grid constants move both panels' buttons together.
 */
#include "Platform/StarterData/Interface/GameDataScreens.h"

#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "Platform/StarterData/Folder/GameDataFolder.h"
#include "Platform/StarterData/Interface/GameDataControlPictures.h"
#include "Platform/StarterData/Interface/GameDataLayoutText.h"
#include "Platform/StarterData/Interface/GameDataPanelLayouts.h"
#include "Platform/StarterData/Region/GameDataRegionTiles.h"

#include <iterator>

namespace GameDataFolder
{
namespace
{
// The marker at the anchor of a right-button drag over the region.
constexpr uint32 kRegionScrollAnchorImage = 0x094AC89A;
constexpr int32 kRegionScrollAnchorSide = 12;

struct sControl
{
    uint32 id;
    const char* caption;
    // Passed through PicturedButtonStyle before it reaches the tag, so it is a style name and not
    // the tag's final text.
    const char* style;
};

// The settings by row: the three levels of each quality setting, then the
// driver, the resolutions, the hidden depths and the switches.
constexpr sControl kLevelRows[][3] = {
    {{0x6A57DA49, "Effects low", "radiobtn"},
     {0x6A57DA4A, "medium", "radiobtn"},
     {0x6A57DA4B, "high", "radiobtn"}},
    {{0x6A57DA4C, "Traffic low", "radiobtn"},
     {0x6A57DA4D, "medium", "radiobtn"},
     {0x6A57DA4E, "high", "radiobtn"}},
    {{0x6A57DA4F, "Shadows low", "radiobtn"},
     {0x6A57DA50, "medium", "radiobtn"},
     {0x6A57DA51, "high", "radiobtn"}},
    {{0x0B85CF92, "Textures low", "radiobtn"},
     {0x2B85CF9F, "medium", "radiobtn"},
     {0x2B85CFAA, "high", "radiobtn"}},
    {{0x2AB6C373, "Detail low", "radiobtn"},
     {0x2AB6C374, "medium", "radiobtn"},
     {0x2AB6C375, "high", "radiobtn"}},
    {{0xAB81DED5, "Loading slow", "radiobtn"},
     {0xAB81DED6, "medium", "radiobtn"},
     {0xAB81DED7, "fast", "radiobtn"}},
};
// Laid out three to a row in this order, after the level rows. Thirteen entries take five rows,
// and inserting one shifts everything behind it by a cell.
constexpr sControl kOtherControls[] = {
    {0x6A57DA57, "Hardware", "radiobtn"},       {0x6A57DA58, "Software", "radiobtn"},
    {0x6A57DA5A, "Size 1", "radiobtn"},         {0x6A57DA5B, "Size 2", "radiobtn"},
    {0x6A57DA5C, "Size 3", "radiobtn"},         {0x6A57DA5D, "Size 4", "radiobtn"},
    {0x2AB6C376, "16 bits", "radiobtn"},        {0x2AB6C377, "32 bits", "radiobtn"},
    {0x6A57DA54, "Atmosphere", "checkbox"},     {0x6A57DA55, "Water", "checkbox"},
    {0x6A57DA56, "Translucent", "checkbox"},    {0x6A57DA60, "Cursor", "checkbox"},
    {0x0A8B7E00, "Variable speed", "checkbox"},
};
// The panels' window IDs under the dialog. They are told apart by ID only, since position and size
// are equal.
constexpr uint32 kSettingsPanel = 0x2A57CB84;
constexpr uint32 kNoticePanel = 0x2A57CB83;
constexpr int32 kVideoDialogWidth = 480;
constexpr int32 kVideoDialogHeight = 420;
constexpr int32 kSettingRowHeight = 26;
constexpr int32 kSettingColumnWidth = 150;

std::string SettingButton(const sControl& control, const cJXRect& area)
{
    return "<LEGACY clsid=HBWinBtn id=" + Hex(control.id) + " " + Area(area) + " " +
           PicturedButtonStyle(control.style) + " caption=\"" + control.caption + "\" autosize=no>\n";
}

// The cell is smaller than its step by 10 across and 4 down, which leaves the gaps between
// neighbours. Row 2, column 1 gives left 160, top 62, right 300 and bottom 84.
cJXRect SettingCell(size_t row, size_t column)
{
    const int32 left = 10 + int32(column) * kSettingColumnWidth;
    const int32 top = 10 + int32(row) * kSettingRowHeight;
    return {left, top, left + kSettingColumnWidth - 10, top + kSettingRowHeight - 4};
}

// Wraps finished child tags in a panel that starts 24 below the dialog's top and reaches its other
// edges. The children must already be complete tags, each ending in a line break.
std::string SettingsPanel(uint32 id, const std::string& children)
{
    return "<LEGACY clsid=HBWinGen id=" + Hex(id) + " " +
           Area({0, 24, kVideoDialogWidth, kVideoDialogHeight}) + " titlebar=no outline=no>\n<children>\n" +
           children + "</children>\n";
}

std::string SettingsPanelText()
{
    std::string children;
    // Declared outside the loop because its final value, 6, is the first free row for the controls
    // that follow.
    size_t row = 0;
    for (; row < std::size(kLevelRows); ++row)
        for (size_t column = 0; column < 3; ++column)
            children += SettingButton(kLevelRows[row][column], SettingCell(row, column));
    for (size_t i = 0; i < std::size(kOtherControls); ++i)
        children += SettingButton(kOtherControls[i], SettingCell(row + i / 3, i % 3));
    // Adding 2 before dividing by 3 rounds up, so a part-filled row still counts. With 13 controls
    // it is 6 + 15 / 3 = 11, and the three closing buttons stand on row 11, from 296 to 318 in the
    // panel.
    const size_t last = row + (std::size(kOtherControls) + 2) / 3;
    children += SettingButton({0xEA57DA59, "Accept", "standard"}, SettingCell(last, 0)) +
                SettingButton({0xEA5E99D9, "Automatic", "standard"}, SettingCell(last, 1)) +
                SettingButton({0x6A57DA48, "Close", "standard"}, SettingCell(last, 2));
    return SettingsPanel(kSettingsPanel, children);
}

// The text ends at 32 and the button borrows the settings grid's row 2, which starts at 62, so the
// two do not touch. A smaller row height would bring them closer.
std::string NoticePanelText()
{
    const std::string children =
        "<LEGACY clsid=HBWinText id=0x0D47A0C1 " + Area({10, 10, kVideoDialogWidth - 10, 32}) +
        " caption=\"Some changes take effect when the game starts again.\" " + SeeThroughText() + ">\n" +
        SettingButton({0xEA57DA6F, "Accept", "standard"}, SettingCell(2, 1));
    return SettingsPanel(kNoticePanel, children);
}

// Passing one colour twice gives a plain picture, as the loading background does.
bool WritePicture(cPackageWriter& package, uint32 group, uint32 instance, int32 width, int32 height,
                  uint32 leftRGB, uint32 rightRGB)
{
    return package.Picture({kImageType, group, instance}, TwoColourPicture(width, height, leftRGB, rightRGB));
}
} // namespace

// The picture fills the window, which the splash screen centres.
std::string SplashLayoutText()
{
    // The area has the picture's own width and height, so the tiled image fits exactly once. Both
    // use the same two constants; changing only one side would repeat or cut the picture.
    return "<LEGACY clsid=HBWinGen id=0xAAA9C9D9 " + Area({0, 0, kSplashWidth, kSplashHeight}) + " image=\"" +
           ResourceRef(kSplashPictureGroup, kSplashPictureInstance) +
           "\" blttype=tiled titlebar=no outline=no>\n";
}

std::string VideoDialogLayoutText()
{
    return "<LEGACY clsid=HBWinGen id=0x2A57CB82 caption=\"Graphics settings\" " +
           Area({0, 0, kVideoDialogWidth, kVideoDialogHeight}) + ">\n<children>\n" + SettingsPanelText() +
           NoticePanelText() + "</children>\n";
}

bool WriteScreens(cPackageWriter& package, std::string& error)
{
    // The second layout is not tried when the first fails, and no picture is written without both.
    if (!package.Raw({0, kLayoutGroup, kSplashLayout}, SplashLayoutText()) ||
        !package.Raw({0, kLayoutGroup, kVideoDialogLayout}, VideoDialogLayoutText()))
        return error = "cannot write the screens' layouts", false;
    bool written = WritePicture(package, kSplashPictureGroup, kSplashPictureInstance, kSplashWidth,
                                kSplashHeight, kSplashLeftRGB, kSplashRightRGB) &&
                   WritePicture(package, kLoadingImageGroup, kLoadingBackgroundInstance, 32, 32,
                                kLoadingBackgroundRGB, kLoadingBackgroundRGB);
    // Each step is guarded by the one before, so after a failure the rest are skipped. The stock
    // tiles share the loading background's group and must not reuse its instance.
    written = written && WriteStockTiles(package, kLoadingImageGroup, error);
    written = written && WritePicture(package, kInterfaceImageGroup, kRegionScrollAnchorImage,
                                      kRegionScrollAnchorSide, kRegionScrollAnchorSide, 0xFFFFFF, 0xC0C0C0);
    // Whichever picture failed, the caller gets this one message, even if WriteStockTiles had set
    // its own.
    return written || (error = "cannot write the screens' pictures", false);
}
} // namespace GameDataFolder
