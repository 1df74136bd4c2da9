#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQM000App/RegionDialogs/cVQMDialogWinProcBase.h"

#include <memory>
#include <vector>

class cIHBWinTreeView;
class cIVQMRegionalCity;

// Offers the cities that fit the selected tile: a group for every region of
// the nation and one for the downloads folder, each listing its cities of
// exactly the tile's size. OK on a city ends with 1 and fills the answer,
// anything else ends with 0.
class cVQMImportCityDialog : public cVQMDialogWinProcBase
{
public:
    static constexpr uint32 kLayout = 0x8A5AB1CD;
    static constexpr uint32 kWindowID = 0x0A5BA192;
    static constexpr uint32 kCityTree = 0x1000;
    // The lines shown for a tile 1, 2 and 4 tiles wide.
    static constexpr uint32 kSizeLines[] = {0x2000, 0x2001, 0x2002};
    static constexpr uint32 kTextGroup = 0x6A231EAA;
    static constexpr uint32 kDownloadsTextInstance = 0x2A8F9A7D;
    static constexpr uint32 kImageGroup = 0x46A006B0;
    static constexpr uint32 kRegionImages[] = {0x1441624A, 0x1441624B};
    static constexpr uint32 kCityImage = 0x1441624C;

    // A city offered: its region (-1 for the downloads folder), its tile
    // there and, from the downloads folder, its file.
    struct CityEntry
    {
        int32 mRegionIndex = -1;
        int32 mX = 0;
        int32 mY = 0;
        cJXString mPath;
    };

    cVQMImportCityDialog(int32 width, int32 height);

    void HBOnAttach() override;
    void HBOnDetach() override;
    void HBOnCancel() override;
    void HBOnOK() override;

    // Adds a group of that text in sorted place, and under it the cities of
    // the tile's size in their order.
    void AddCitiesToList(cIHBWinTreeView& view, const std::vector<cJXAutoRefCount<cIVQMRegionalCity>>& cities,
                         const cJXString& groupText, int32 regionIndex, bool fromDownloads);

    // The answer, filled by OK on a city.
    int32 GetRegionIndex() const { return mChosenRegion; }
    int32 GetX() const { return mChosenX; }
    int32 GetY() const { return mChosenY; }
    const cJXString& GetPath() const { return mChosenPath; }

private:
    ~cVQMImportCityDialog() override = default;
    cJXAutoRefCount<cIHBWinTreeView> TreeView();
    void LoadImages(cIHBWinTreeView& view);
    void AddRegions(cIHBWinTreeView& view);
    void AddDownloads(cIHBWinTreeView& view);

    int32 mTileWidth;
    int32 mTileHeight;
    std::vector<std::unique_ptr<CityEntry>> mEntries;
    int32 mChosenRegion = 0;
    int32 mChosenX = 0;
    int32 mChosenY = 0;
    cJXString mChosenPath;
    // Region images for the four icon states, then city images.
    int32 mImageIndices[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
};
