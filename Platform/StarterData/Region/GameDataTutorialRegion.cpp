/*
 * Makes the tutorial's region folder and a package with the city stored for it.
 * WriteTutorialRegion writes the folder first, then has TutorialCityFile save an unfounded city to
 * a scratch file, read the bytes back and delete the file. Those bytes go into the package as one
 * raw entry, beside the arrow's layout and its picture. The tutorial's number ties the parts
 * together: it is set in the city's summary and is also the instance of the package entry, so both
 * must change together.
 */
#include "Platform/StarterData/Region/GameDataTutorialRegion.h"

#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "Platform/StarterData/Advisors/GameDataTutorialScripts.h"
#include "Platform/StarterData/Folder/GameDataPackageWriter.h"
#include "Platform/StarterData/Interface/GameDataButtonFaces.h"
#include "Platform/StarterData/Interface/GameDataLayoutText.h"
#include "Platform/StarterData/Interface/GameDataPanelLayouts.h"
#include "Platform/StarterData/Region/GameDataRegion.h"
#include "VQM000App/Region/cVQMRegion.h"
#include "VQM000App/Region/cVQMRegionalCity.h"
#include "VQMLib/Saving/VQMSaveGame.h"
#include "VQMLib/Saving/cVQMDBSegment.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

namespace GameDataFolder
{
namespace
{
// The summary of the tutorial's city, unfounded, on its tile.
cJXAutoRefCount<cVQMRegionalCity> TutorialCitySummary()
{
    // The position and size come from the header's constants and have to match the medium tile in
    // TutorialRegionLayout: tile 0, 0 and two tiles a side.
    cJXAutoRefCount<cVQMRegionalCity> city(new cVQMRegionalCity);
    city->Init();
    city->SetCityName(cJXString(kTutorialCityName));
    city->SetPosition(kTutorialCityTileX, kTutorialCityTileZ, false);
    city->SetCitySize(kTutorialCityTiles, kTutorialCityTiles);
    city->SetEstablished(false);
    city->SetTutorialGUID(int32(kStarterTutorial));
    return city;
}

// The arrow's picture: a shaft and a head pointing down, outlined, on
// nothing; its window is taller, so that the arrow has room to bounce.
constexpr int32 kArrowSide = 32;
// Leaves 56 - 32 = 24 pixels below the picture for the bounce.
constexpr int32 kArrowWindowHeight = 56;
constexpr uint32 kArrowOutlineRGB = 0x5A3A00;
constexpr uint32 kArrowBouncingID = 0x4A630000;

// Inside the arrow, or inside it by inset pixels: a shaft of ten pixels down
// to the middle, then a head narrowing to its point.
bool InArrow(int32 x, int32 y, int32 inset)
{
    constexpr int32 kShaftHalf = 5;
    const int32 middle = kArrowSide / 2;
    // With no inset the shaft covers x 11 to 20, ten pixels; with an inset of 2 it covers 13 to 18
    // and starts at y 2.
    if (y < middle)
        return y >= inset && x >= middle - kShaftHalf + inset && x < middle + kShaftHalf - inset;
    // Twice the distance from the pixel's centre to the middle line is compared with twice the
    // half width, which keeps the test in whole numbers. Without an inset, row 16 has a half width
    // of 15 and covers x 1 to 30, row 30 covers 15 and 16, and row 31 covers nothing because the
    // doubled distance is odd and so at least 1.
    const int32 half = kArrowSide - 1 - y - inset;
    return half >= 0 && std::abs(2 * x + 1 - kArrowSide) <= 2 * half;
}

cJXAutoRefCount<cIHBBuffer> ArrowPicture()
{
    cJXAutoRefCount<cIHBBuffer> picture = BlankPicture(kArrowSide, kArrowSide);
    if (!picture)
        return {};
    // Each pixel of the arrow is filled as a rectangle of one by one. A pixel that is still inside
    // at an inset of 2 gets the arrow's colour, otherwise the outline's: at x 16, row 1 is outline
    // and row 10 is not. Pixels outside the arrow stay as BlankPicture left them.
    for (int32 y = 0; y < kArrowSide; ++y)
        for (int32 x = 0; x < kArrowSide; ++x)
            if (InArrow(x, y, 0))
                picture->Fill(0xFF000000 | (InArrow(x, y, 2) ? kTutorialArrowRegionRGB : kArrowOutlineRGB), x,
                              y, x + 1, y + 1, nullptr);
    return picture;
}

// Binary mode keeps the bytes unchanged on every platform. A file that cannot be opened gives
// false, but an empty one gives true with no bytes, so the caller has to test for that.
bool ReadWholeFile(const std::filesystem::path& path, std::string& bytes)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream whole;
    whole << in.rdbuf();
    bytes = whole.str();
    return in.good() || in.eof();
}
} // namespace

// The zeros are the other three cells under the medium tile, whose own value stands in its first
// cell. The table is static, so the returned reference stays valid.
const std::vector<std::vector<uint32>>& TutorialRegionLayout()
{
    // The lesson's medium tile with four small ones beside it.
    static const std::vector<std::vector<uint32>> kRows = {
        {kMediumTile, 0, kSmallTile, kSmallTile},
        {0, 0, kSmallTile, kSmallTile},
    };
    return kRows;
}

std::string TutorialArrowLayoutText()
{
    // The outer window draws no fill and only gives the picture room to move. The picture is a
    // child with its own id, placed at the top.
    const std::string look = " titlebar=no outline=no fill=no winflag_ignoremouse=yes";
    return "<LEGACY clsid=HBWinGen id=" + Hex(kTutorialArrowWindowID) + " " +
           Area({0, 0, kArrowSide, kArrowWindowHeight}) + look +
           ">\n<children>\n<LEGACY clsid=HBWinGen id=" + Hex(kArrowBouncingID) + " " +
           Area({0, 0, kArrowSide, kArrowSide}) + " image=\"" +
           ResourceRef(kInterfaceImageGroup, kTutorialArrowPicture) +
           "\" blttype=tiled titlebar=no outline=no winflag_ignoremouse=yes>\n</children>\n";
}

bool TutorialCityFile(const std::filesystem::path& scratch, std::string& bytes, std::string& error)
{
    // A leftover scratch file is removed first so that the city starts from a new one. The error
    // code keeps a failed removal from throwing, and its value does not matter.
    std::error_code ignored;
    std::filesystem::remove(scratch, ignored);
    // A saved city's file as the game writes one, but of the starter
    // packages' fixed time, so that every write gives the same bytes.
    const cJXAutoRefCount<cVQMDBSegment> game(new cVQMDBSegment);
    game->SetFixedTime(cPackageWriter::kPackageTime);
    // This pointer belongs to game, which must therefore outlive the last call through it.
    cIHBPersistDBSegment* segment = game->AsIHBPersistDBSegment();
    if (!segment->Init() || !segment->SetPath(cJXString(scratch.c_str())) || !segment->Open(false, true))
    {
        segment->Shutdown();
        return error = "cannot make the tutorial's city", false;
    }
    const cJXAutoRefCount<cVQMRegionalCity> summary = TutorialCitySummary();
    const bool written = VQMWriteAppLoadSaveVersion(segment) && VQMWriteRegionalCity(segment, summary);
    summary->Shutdown();
    // The segment is closed even when writing failed, and before the file is read, so that the
    // bytes read are those of a finished file.
    const bool closed = segment->Close();
    segment->Shutdown();
    const bool read = written && closed && ReadWholeFile(scratch, bytes);
    std::filesystem::remove(scratch, ignored);
    // An empty file counts as a failure too, although reading it succeeded.
    return (read && !bytes.empty()) || (error = "cannot write the tutorial's city", false);
}

bool WriteTutorialRegion(const std::filesystem::path& folder, std::string& error)
{
    std::string city;
    if (!WriteRegionFolder(folder, kTutorialRegionName, TutorialRegionLayout(), error) ||
        !TutorialCityFile(folder / "tutorial-city.tmp", city, error))
        return false;
    // The lambda holds city by reference, so the string has to live until WritePackage returns.
    return WritePackage(
        folder / kTutorialPackage, error,
        [&city](cPackageWriter& package, std::string& failure)
        {
            return (package.Raw(
                        {cVQMRegion::kTutorialCityType, cVQMRegion::kTutorialCityGroup, kStarterTutorial},
                        city) &&
                    package.Raw({0, kLayoutGroup, kTutorialArrowLayout}, TutorialArrowLayoutText()) &&
                    package.Picture({kImageType, kInterfaceImageGroup, kTutorialArrowPicture},
                                    ArrowPicture())) ||
                   (failure = "cannot write the tutorial's stored city and its arrow", false);
        });
}
} // namespace GameDataFolder
