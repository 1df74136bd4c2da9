/*
 * Paints button strips and icons in memory from 8 by 8 character pictures. ButtonFace and
 * GlyphIcon both take a cleared buffer from BlankPicture and end in DrawGlyph, which looks the art
 * up with ArtOf and fills one square per drawn cell; ButtonFace goes through DrawFace first, for
 * the frame and the ground. Colours travel as plain RGB and get their alpha only at the fill. No
 * state is kept between calls, and an empty reference comes back when the buffer cannot be made.
 */
#include "Platform/StarterData/Interface/GameDataButtonFaces.h"

#include "HBFrame/Graphic/HBDraw/JXBufferConversion.h"

#include <array>
#include <string_view>

namespace GameDataFolder
{
namespace
{
constexpr int32 kCells = 8;
// Whole division, so kGlyphSide has to stay a multiple of kCells: 16 / 8 gives squares of 2
// pixels, while a side of 20 would still give 2 and fill only 16 of its pixels.
constexpr int32 kCellSize = kGlyphSide / kCells;
constexpr int32 kLooks = 4;
// The RGB constants carry no alpha; a fill without this added would leave pixels with alpha zero,
// like those of a blank picture.
constexpr uint32 kOpaque = 0xFF000000;
constexpr uint32 kFrameRGB = 0x2B3A4A;
constexpr uint32 kDisabledGlyphRGB = 0x8A9099;
// Disabled, normal, pressed and under the pointer.
constexpr std::array<uint32, kLooks> kFaceRGB = {0xB8BEC6, 0xDCE4EC, 0x9FB8D0, 0xF2F6FA};
constexpr uint32 kPausedFaceRGB = 0xC8B070;

// Entries are found by their glyph and not by their position, so they may stand in any order.
struct sGlyphArt
{
    eGlyph glyph;
    // The adjacent literals join into one string of 64 characters with nothing between the rows,
    // so a row one character short would shift every cell after it.
    std::string_view rows; // kCells rows of kCells cells, '#' drawn
};

// clang-format off
constexpr sGlyphArt kGlyphArt[] = {
    {eGlyph::kRoad,        "........" "########" "........" "##.##.##" "........" "########" "........" "........"},
    {eGlyph::kRail,        ".#....#." "########" ".#....#." ".#....#." "########" ".#....#." ".#....#." "########"},
    {eGlyph::kHighway,     "########" "........" "#.#.#.#." "........" "########" "........" "#.#.#.#." "########"},
    {eGlyph::kSubway,      "..####.." ".#....#." "#.#..#.#" "#......#" "########" "#.#..#.#" ".######." "#......#"},
    {eGlyph::kBus,         "########" "#..#...#" "#..#...#" "########" "########" "########" ".##..##." "........"},
    {eGlyph::kPlane,       "...##..." "...##..." "########" "########" "...##..." "...##..." "..####.." "........"},
    {eGlyph::kShip,        "...#...." "...##..." "...###.." "...#...." "########" ".######." "..####.." "........"},
    {eGlyph::kZone,        "########" "#......#" "#.####.#" "#.#..#.#" "#.#..#.#" "#.####.#" "#......#" "########"},
    {eGlyph::kDezone,      "#......#" ".#....#." "..#..#.." "...##..." "...##..." "..#..#.." ".#....#." "#......#"},
    {eGlyph::kPowerLine,   "#.#..#.#" "########" "#.#..#.#" "...##..." "...##..." "...##..." "...##..." "..####.."},
    {eGlyph::kPowerPlant,  "....#..." "...##..." "..##...." ".######." "....##.." "...##..." "..##...." ".#......"},
    {eGlyph::kWater,       "...#...." "...#...." "..###..." "..###..." ".#####.." ".#####.." "..###..." "........"},
    {eGlyph::kGarbage,     "..####.." "########" ".#.#.##." ".#.#.##." ".#.#.##." ".#.#.##." ".######." "........"},
    {eGlyph::kPolice,      "...##..." ".######." "##.##.##" ".######." ".##..##." ".######." "..####.." "...##..."},
    {eGlyph::kFire,        "...#...." "..##...." "..###.#." ".#####.." ".######." "########" ".######." "..####.."},
    {eGlyph::kSchool,      "...##..." "..####.." ".######." "########" ".#.##.#." ".#.##.#." ".######." "........"},
    {eGlyph::kHealth,      "...##..." "...##..." "...##..." "########" "########" "...##..." "...##..." "...##..."},
    {eGlyph::kPark,        "...##..." "..####.." ".######." "########" ".######." "...##..." "...##..." "..####.."},
    {eGlyph::kStar,        "...##..." "...##..." "########" ".######." "..####.." ".##..##." "##....##" "........"},
    {eGlyph::kBulldozer,   "..####.." "..#..#.." "######.." "######.#" "######.#" "........" "#######." ".#.#.#.."},
    {eGlyph::kQuery,       "..####.." ".##..##." ".....##." "....##.." "...##..." "...##..." "........" "...##..."},
    {eGlyph::kTraffic,     "..####.." "..#..#.." "..####.." "..#..#.." "..####.." "..#..#.." "..####.." "...##..."},
    {eGlyph::kPause,       "........" ".##..##." ".##..##." ".##..##." ".##..##." ".##..##." ".##..##." "........"},
    {eGlyph::kPlay,        ".#......" ".##....." ".###...." ".####..." ".###...." ".##....." ".#......" "........"},
    {eGlyph::kPlayFaster,  "#...#..." "##..##.." "###.###." "##..##.." "#...#..." "........" "........" "........"},
    {eGlyph::kPlayFastest, "#..#..#." "##.##.##" "#..#..#." "........" "#..#..#." "##.##.##" "#..#..#." "........"},
    {eGlyph::kZoomIn,      "...##..." "...##..." "...##..." "########" "########" "...##..." "...##..." "...##..."},
    {eGlyph::kZoomOut,     "........" "........" "........" "########" "########" "........" "........" "........"},
    {eGlyph::kRotateLeft,  "..####.." ".#....#." "#......#" "#......#" "#......." "###....." "##......" "#......."},
    {eGlyph::kRotateRight, "..####.." ".#....#." "#......#" "#......#" ".......#" ".....###" "......##" ".......#"},
    {eGlyph::kHide,        "........" "........" "........" "........" "........" "........" "########" "########"},
    {eGlyph::kRaise,       "...##..." "..####.." ".######." "########" "...##..." "...##..." "...##..." "########"},
    {eGlyph::kLower,       "########" "...##..." "...##..." "...##..." "########" ".######." "..####.." "...##..."},
    {eGlyph::kErode,       "........" "#......." "##....#." "###..###" "####.###" "########" "########" "########"},
    {eGlyph::kEdges,       "#......#" "#......#" "#.####.#" "#.#..#.#" "#.#..#.#" "#.####.#" "#......#" "#......#"},
    {eGlyph::kSign,        "########" "#......#" "#.####.#" "#......#" "########" "...##..." "...##..." "...##..."},
    {eGlyph::kLabel,       "########" "...##..." "...##..." "...##..." "...##..." "...##..." "...##..." "..####.."},
    {eGlyph::kSun,         "#..#..#." ".#.#.#.." "..###..." "#######." "..###..." ".#.#.#.." "#..#..#." "........"},
    {eGlyph::kMoon,        "..###..." ".##....." "##......" "##......" "##......" ".##....." "..###..." "........"},
    {eGlyph::kSunAndMoon,  "###....." "#......." "###..#.." "......##" ".....###" "......##" ".....#.." "........"},
    {eGlyph::kMenu,        "........" "########" "........" "########" "........" "########" "........" "........"},
    {eGlyph::kHeli,        "########" "...##..." ".#####.." "##..###." ".######." "..####.." ".#....#." "########"},
    {eGlyph::kStreet,      "........" "........" "########" "........" "........" "########" "........" "........"},
    {eGlyph::kAvenue,      "########" "........" "##.##.##" "########" "########" "##.##.##" "........" "########"},
    {eGlyph::kFarm,        "........" "...##..." "..#..#.." "...##..." "#.#.#.#." ".#.#.#.#" "#.#.#.#." "########"},
    {eGlyph::kFactory,     "......#." "......#." "#..#..#." "##.##.#." "########" "#.#.#.##" "########" "########"},
    {eGlyph::kCoin,        "...##..." ".######." "##.##..." ".#####.." "..#####." "...##.##" ".######." "...##..."},
    {eGlyph::kMask,        "........" "..####.." "########" "#..##..#" "#..##..#" "########" ".##..##." "........"},
};
// clang-format on

std::string_view ArtOf(eGlyph glyph)
{
    for (const sGlyphArt& art : kGlyphArt)
        if (art.glyph == glyph)
            return art.rows;
    // kNone has no entry and ends here; the empty view gives DrawGlyph no cells to walk, so the
    // face stays without a picture.
    return {};
}

// Paints only the '#' cells and leaves the ground already in the buffer around them, so the ground
// has to be filled first.
void DrawGlyph(cIHBBuffer& picture, int32 left, int32 top, eGlyph glyph, uint32 rgb)
{
    const std::string_view art = ArtOf(glyph);
    for (int32 cell = 0; cell < int32(art.size()); ++cell)
        if (art[size_t(cell)] == '#')
        {
            // The index runs along the rows: cell 10 is column 2 of row 1 and lands at left + 4,
            // top + 2.
            const int32 x = left + cell % kCells * kCellSize;
            const int32 y = top + cell / kCells * kCellSize;
            picture.Fill(kOpaque | rgb, x, y, x + kCellSize, y + kCellSize, nullptr);
        }
}

void DrawFace(cIHBBuffer& picture, const cJXRect& face, uint32 faceRGB, eGlyph glyph, uint32 glyphRGB)
{
    // The whole face takes the frame colour, then the inner fill covers all but its outermost
    // pixels, which leaves a frame one pixel wide. In the other order the frame would hide the
    // face.
    picture.Fill(kOpaque | kFrameRGB, face, nullptr);
    picture.Fill(kOpaque | faceRGB, face.left + 1, face.top + 1, face.right - 1, face.bottom - 1, nullptr);
    // On a face of 44 by 44 the picture starts 14 pixels in from the left and the top; on one of
    // 100 by 24 it starts 4 pixels in from both.
    const int32 height = face.bottom - face.top;
    const int32 width = face.right - face.left;
    // Alone on a square face the picture sits in its middle; beside a
    // caption it keeps to the left.
    const int32 left = face.left + (width == height ? (width - kGlyphSide) / 2 : 4);
    DrawGlyph(picture, left, face.top + (height - kGlyphSide) / 2, glyph, glyphRGB);
}

} // namespace

// Gives an empty reference when the buffer cannot be created or initialised, so callers test the
// result before they draw on it.
cJXAutoRefCount<cIHBBuffer> BlankPicture(int32 width, int32 height)
{
    cJXAutoRefCount<cIHBBuffer> picture = CreateMemoryBuffer();
    if (!picture || !picture->Init(uint32(width), uint32(height),
                                   cHBBufferColorType(cHBBufferColorType::kColorType8888, 32)))
        return {};
    // Clears alpha along with colour, so whatever a caller never paints stays see-through, as
    // around the pointer of a menu frame.
    picture->Fill(0, nullptr);
    return picture;
}

// Width and height are those of a single face: 44 by 44 makes a strip of 176 by 44, or 176 by 88
// with twoRows.
cJXAutoRefCount<cIHBBuffer> ButtonFace(int32 width, int32 height, eGlyph glyph, uint32 glyphRGB, bool twoRows)
{
    cJXAutoRefCount<cIHBBuffer> picture = BlankPicture(width * kLooks, twoRows ? height * 2 : height);
    if (!picture)
        return {};
    for (int32 row = 0; row < (twoRows ? 2 : 1); ++row)
        for (int32 look = 0; look < kLooks; ++look)
        {
            const cJXRect face{look * width, row * height, (look + 1) * width, (row + 1) * height};
            // In the second row the disabled look keeps its usual face, while the other three
            // share the paused colour and so come out alike.
            const uint32 faceRGB = row == 1 && look != 0 ? kPausedFaceRGB : kFaceRGB[size_t(look)];
            DrawFace(*picture, face, faceRGB, glyph, look == 0 ? kDisabledGlyphRGB : glyphRGB);
        }
    return picture;
}

cJXAutoRefCount<cIHBBuffer> GlyphIcon(int32 side, eGlyph glyph, uint32 glyphRGB, uint32 backgroundRGB)
{
    cJXAutoRefCount<cIHBBuffer> picture = BlankPicture(side, side);
    if (!picture)
        return {};
    // Covers every cleared pixel, so the icon is opaque to its edges and has no frame.
    picture->Fill(kOpaque | backgroundRGB, nullptr);
    // Centred on both axes, 14 pixels in for a side of 44. A side below kGlyphSide would make the
    // offset negative, so the icon has to be at least that large.
    DrawGlyph(*picture, (side - kGlyphSide) / 2, (side - kGlyphSide) / 2, glyph, glyphRGB);
    return picture;
}
} // namespace GameDataFolder
