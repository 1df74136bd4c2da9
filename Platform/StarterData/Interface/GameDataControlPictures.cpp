#include "Platform/StarterData/Interface/GameDataControlPictures.h"

#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "Platform/StarterData/Folder/GameDataFolder.h"
#include "Platform/StarterData/Interface/GameDataButtonFaces.h"
#include "Platform/StarterData/Interface/GameDataLayoutText.h"
#include "Platform/StarterData/Interface/GameDataPanelLayouts.h"

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace GameDataFolder
{
namespace
{
constexpr int32 kBoxSide = 16;
constexpr int32 kSpinnerCellWidth = 16;
constexpr int32 kSpinnerCellHeight = 10;
constexpr uint32 kOpaquePixel = 0xFF000000;

// Dark ink on white, so that the controls show on the dialogs' grey.
struct sLook
{
    uint32 inkRGB;
    uint32 fillRGB;
};
constexpr sLook kNormalLook{0x3F4967, 0xFFFFFF};
constexpr sLook kHighlightedLook{0x1F6FC0, 0xFFFFFF};
constexpr sLook kPressedLook{0x3F4967, 0xD0D8E0};
constexpr sLook kDisabledLook{0x9098A0, 0xFFFFFF};
// The check box's and radio button's looks in their strips' order.
constexpr std::array<sLook, 4> kBoxLooks = {kNormalLook, kHighlightedLook, kPressedLook, kDisabledLook};
// The spinner's looks in its columns' order.
constexpr std::array<sLook, 4> kSpinnerLooks = {kDisabledLook, kNormalLook, kPressedLook, kHighlightedLook};

// Pictures as rows of cells: '#' ink, 'o' fill, '*' ink when checked and
// fill when not, '.' the windows' ground. A button copies its picture
// into its window, clear pixels and all, so the corners beside a round
// shape are the ground the controls stand on.
using tArt = std::span<const std::string_view>;

// clang-format off
constexpr std::string_view kCheckBoxArt[kBoxSide] = {
    "################", "################", "##oooooooooooo##", "##oooooooooooo##",
    "##oooooooooooo##", "##ooo******ooo##", "##ooo******ooo##", "##ooo******ooo##",
    "##ooo******ooo##", "##ooo******ooo##", "##ooo******ooo##", "##oooooooooooo##",
    "##oooooooooooo##", "##oooooooooooo##", "################", "################"};
constexpr std::string_view kRadioButtonArt[kBoxSide] = {
    ".....######.....", "...##########...", "..###oooooo###..", ".##oooooooooo##.",
    ".##oooooooooo##.", "##oooo****oooo##", "##ooo******ooo##", "##ooo******ooo##",
    "##ooo******ooo##", "##ooo******ooo##", "##oooo****oooo##", ".##oooooooooo##.",
    ".##oooooooooo##.", "..###oooooo###..", "...##########...", ".....######....."};
// The arrow up; the arrow down is the same cell upside down.
constexpr std::string_view kSpinnerArrowArt[kSpinnerCellHeight] = {
    "################", "#oooooooooooooo#", "#oooooooooooooo#", "#oooooo##oooooo#",
    "#ooooo####ooooo#", "#oooo######oooo#", "#ooo########ooo#", "#oooooooooooooo#",
    "#oooooooooooooo#", "################"};
// clang-format on

uint32 CellARGB(char cell, const sLook& look, bool checked)
{
    switch (cell)
    {
    case '#':
        return kOpaquePixel | look.inkRGB;
    case '*':
        return kOpaquePixel | (checked ? look.inkRGB : look.fillRGB);
    case 'o':
        return kOpaquePixel | look.fillRGB;
    default:
        return kOpaquePixel | kWindowBackgroundRGB;
    }
}

// The art with its top left corner at (left, top), its rows from the
// bottom up when flipped.
void Paint(cIHBBuffer& picture, int32 left, int32 top, tArt art, const sLook& look, bool checked,
           bool flipped = false)
{
    const int32 rows = int32(art.size());
    for (int32 row = 0; row < rows; ++row)
    {
        const std::string_view cells = art[size_t(flipped ? rows - 1 - row : row)];
        for (int32 column = 0; column < int32(cells.size()); ++column)
            picture.Fill(CellARGB(cells[size_t(column)], look, checked), left + column, top + row,
                         left + column + 1, top + row + 1, nullptr);
    }
}

// Each look checked, then empty, side by side.
cJXAutoRefCount<cIHBBuffer> BoxStrip(tArt art)
{
    cJXAutoRefCount<cIHBBuffer> strip = BlankPicture(2 * int32(kBoxLooks.size()) * kBoxSide, kBoxSide);
    if (!strip)
        return {};
    for (int32 frame = 0; frame < 2 * int32(kBoxLooks.size()); ++frame)
        Paint(*strip, frame * kBoxSide, 0, art, kBoxLooks[size_t(frame / 2)], frame % 2 == 0);
    return strip;
}

cJXAutoRefCount<cIHBBuffer> SpinnerArrows()
{
    cJXAutoRefCount<cIHBBuffer> arrows =
        BlankPicture(int32(kSpinnerLooks.size()) * kSpinnerCellWidth, 2 * kSpinnerCellHeight);
    if (!arrows)
        return {};
    for (int32 column = 0; column < int32(kSpinnerLooks.size()); ++column)
        for (const bool down : {false, true})
            Paint(*arrows, column * kSpinnerCellWidth, down ? kSpinnerCellHeight : 0, kSpinnerArrowArt,
                  kSpinnerLooks[size_t(column)], false, down);
    return arrows;
}

std::string ButtonStyle(const char* style, uint32 picture)
{
    return std::string("style=") + style + " image=\"" + ResourceRef(kInterfaceImageGroup, picture) + "\"";
}
} // namespace

std::string CheckBoxStyle()
{
    return ButtonStyle("checkbox", kCheckBoxPicture);
}

std::string RadioButtonStyle()
{
    return ButtonStyle("radiobtn", kRadioButtonPicture);
}

std::string PicturedButtonStyle(const char* style)
{
    const std::string_view name = style;
    if (name == "checkbox")
        return CheckBoxStyle();
    if (name == "radiobtn")
        return RadioButtonStyle();
    return std::string("style=") + style;
}

bool WriteControlPictures(cPackageWriter& package, std::string& error)
{
    const std::pair<uint32, cJXAutoRefCount<cIHBBuffer>> pictures[] = {
        {kCheckBoxPicture, BoxStrip(kCheckBoxArt)},
        {kSongBoxPicture, BoxStrip(kCheckBoxArt)},
        {kRadioButtonPicture, BoxStrip(kRadioButtonArt)},
        {kSpinnerPicture, SpinnerArrows()}};
    for (const auto& [instance, picture] : pictures)
        if (!package.Picture({kImageType, kInterfaceImageGroup, instance}, picture))
            return error = "cannot write a control's picture", false;
    return true;
}
} // namespace GameDataFolder
