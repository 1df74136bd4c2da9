/*
 * Fills a game data folder with generated content: packages of keyed records, ini and rule texts,
 * and a font. Write hands WriteContents to WriteWholeFolder; WriteContents makes the subfolders,
 * copies the font and then runs one long chain of writers that ends at the first failure. Writers
 * of packages receive a cPackageWriter and add records under a key of type, group and instance,
 * while others receive the folder and work in it themselves. Success travels back as a bool and
 * the reason in the error string; some helpers return a bare false and leave the wording to their
 * caller. IDs named in one record's text and used as another record's key come from shared
 * constants, so the two must change together.
 */
#include "Platform/StarterData/Folder/GameDataFolder.h"
#include "Platform/StarterData/Advisors/GameDataAdvisors.h"
#include "Platform/StarterData/Advisors/GameDataDepartmentAdvices.h"
#include "Platform/StarterData/Audio/GameDataRadioStations.h"
#include "Platform/StarterData/Audio/GameDataSounds.h"
#include "Platform/StarterData/Audio/GameDataTracks.h"
#include "Platform/StarterData/Disasters/GameDataDisasterMenu.h"
#include "Platform/StarterData/Disasters/GameDataDisasters.h"
#include "Platform/StarterData/Disasters/GameDataRiots.h"
#include "Platform/StarterData/Folder/GameDataPackageWriter.h"
#include "Platform/StarterData/Interface/GameDataAudioOptions.h"
#include "Platform/StarterData/Interface/GameDataCityScroll.h"
#include "Platform/StarterData/Interface/GameDataControlPictures.h"
#include "Platform/StarterData/Interface/GameDataDataViews.h"
#include "Platform/StarterData/Interface/GameDataDataWindows.h"
#include "Platform/StarterData/Interface/GameDataDemandBars.h"
#include "Platform/StarterData/Interface/GameDataDialogs.h"
#include "Platform/StarterData/Interface/GameDataInterfaceTexts.h"
#include "Platform/StarterData/Interface/GameDataKeys.h"
#include "Platform/StarterData/Interface/GameDataLayoutText.h"
#include "Platform/StarterData/Interface/GameDataLotEditor.h"
#include "Platform/StarterData/Interface/GameDataPanelLayouts.h"
#include "Platform/StarterData/Interface/GameDataPreferences.h"
#include "Platform/StarterData/Interface/GameDataQueryDialog.h"
#include "Platform/StarterData/Interface/GameDataQueryTexts.h"
#include "Platform/StarterData/Interface/GameDataResourceCatalog.h"
#include "Platform/StarterData/Interface/GameDataScreens.h"
#include "Platform/StarterData/Interface/GameDataScriptDebugger.h"
#include "Platform/StarterData/Interface/GameDataWebPages.h"
#include "Platform/StarterData/Region/GameDataRegion.h"
#include "Platform/StarterData/Region/GameDataRegionScreen.h"
#include "Platform/StarterData/Residents/GameDataResidentDialogs.h"
#include "Platform/StarterData/Residents/GameDataResidentPool.h"
#include "Platform/StarterData/Residents/GameDataResidentTexts.h"
#include "Platform/StarterData/Residents/GameDataResidentTools.h"
#include "Platform/StarterData/Residents/GameDataStreetResident.h"
#include "Platform/StarterData/Simulation/GameDataBudget.h"
#include "Platform/StarterData/Terrain/GameDataHeightMap.h"
#include "Platform/StarterData/Terrain/GameDataTerrain.h"
#include "Platform/StarterData/Terrain/GameDataTerrainBrushes.h"
#include "Platform/StarterData/Terrain/GameDataTerrainPrompts.h"
#include "Platform/StarterData/Transport/GameDataAirport.h"
#include "Platform/StarterData/Transport/GameDataAutomata.h"
#include "Platform/StarterData/Transport/GameDataPathSets.h"
#include "Platform/StarterData/Transport/GameDataRoadStreetJunctions.h"

#include "Platform/StarterData/Interface/GameDataSprites.h"

#include "HBFrame/Graphic/HBDraw/JXBufferConversion.h"
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Jaxell/Objects/cJXVariant.h"
#include "HBFrame/Jaxell/System/CursorFileBuilder.h"
#include "HBFrame/Package/Pictavo/codex/cmn/ShapeFileBuilder.h"
#include "HBFrame/Package/Pictavo/pictavo/SHPIWriter.h"
#include "HBFrame/Persist/cHBDBSegmentPackedFile.h"
#include "HBFrame/Persist/cHBPersistResourceManager.h"
#include "HBFrame/Persist/cJXStringResource.h"
#include "HBFrame/Persist/cJXStringResourceFactory.h"
#include "HBFrame/Pictavo/cHBPictavoFactory.h"
#include "Platform/StarterData/Advisors/GameDataRewards.h"
#include "Platform/StarterData/Advisors/GameDataTutorialWindow.h"
#include "Platform/StarterData/Buildings/GameDataBuildings.h"
#include "Platform/StarterData/Buildings/GameDataLandmarks.h"
#include "Platform/StarterData/Buildings/GameDataLots.h"
#include "Platform/StarterData/Buildings/GameDataProps.h"
#include "Platform/StarterData/Buildings/GameDataZotProps.h"
#include "Platform/StarterData/Civic/GameDataCivic.h"
#include "Platform/StarterData/Civic/GameDataEmergency.h"
#include "Platform/StarterData/Civic/GameDataLandfill.h"
#include "Platform/StarterData/Civic/GameDataParks.h"
#include "Platform/StarterData/Civic/GameDataPowerLines.h"
#include "Platform/StarterData/Civic/GameDataSchools.h"
#include "Platform/StarterData/Civic/GameDataUtilities.h"
#include "Platform/StarterData/Effects/GameDataEffects.h"
#include "Platform/StarterData/Effects/GameDataPackedEffects.h"
#include "Platform/StarterData/Folder/GameDataWholeFolder.h"
#include "Platform/StarterData/Interface/GameDataCatalogItems.h"
#include "Platform/StarterData/Interface/GameDataTipOfTheDay.h"
#include "Platform/StarterData/Region/GameDataNeighbors.h"
#include "Platform/StarterData/Region/GameDataTutorialRegion.h"
#include "Platform/StarterData/Simulation/GameDataSimulators.h"
#include "Platform/StarterData/Simulation/GameDataSnapshots.h"
#include "Platform/StarterData/Simulation/GameDataTuning.h"
#include "Platform/StarterData/Terrain/GameDataFlora.h"
#include "Platform/StarterData/Terrain/GameDataTerrainWater.h"
#include "Platform/StarterData/Terrain/GameDataWeather.h"
#include "Platform/StarterData/Transport/GameDataFerry.h"
#include "Platform/StarterData/Transport/GameDataNetworkLots.h"
#include "Platform/StarterData/Transport/GameDataNetworkPlacement.h"
#include "Platform/StarterData/Transport/GameDataTraffic.h"
#include "Platform/StarterData/Transport/GameDataTransit.h"
#include "Platform/StarterData/Transport/GameDataUndergroundNetworks.h"
#include "Platform/StarterData/Transport/GameDataWideNetworks.h"
#include "Q3DLib/ModelRecordBuilder.h"
#include "VQMLib/Occupants/cVQMSignpostOccupant.h"
#include "VQMLib/Occupants/cVQMTextDecalOccupant.h"
#include "VQMLib/Utility/VQMLoadString.h"
#include "VQMLib/Windows/cWLCursor.h"
#include "VQMRes/Exemplars/cKZResExemplar.h"
#include "VQMRes/Exemplars/cKZResExemplarFactory.h"
#include "VQMUI/Screens/cVQMProgressScreen.h"
#include "VQMUI/Snapshots/cVQMWinSnapshotTaker.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

namespace GameDataFolder
{
namespace
{
// WriteContents copies this file into the Fonts directory. Where the machine lacks it the copy
// fails, and with it the whole run, before the first package is written; the error then names this
// path. FontStyleText uses the family name DejaVu Sans throughout, so another font here needs
// other names there.
constexpr const char* kSystemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// The system bitmaps of the control manager: group and instances. Its
// check box, radio button and spinner are drawn by the controls' writer
// (GameDataControlPictures.cpp).
constexpr uint32 kSystemBitmapGroup = 0x46A006B0;
// WriteUserInterface stores one shared 16 x 16 picture under each of these. The dialogs' and the
// windows' backgrounds lie in the same group but have pictures of their own, so their instances
// stay out of this list; adding one would write two records under the same key.
constexpr uint32 kSystemBitmaps[] = {
    0x46A006A2, 0x62B99D31, 0x42E55FD4, 0xE78FFC90, 0xC2B66DAA,
    0x46A006A6, 0x46A006A7, 0x46A006A8, 0x46A006A5, 0x62B19CE9,
};
// The general dialogs' background, and its edge's width.
constexpr uint32 kDialogBackgroundBitmap = 0x46A006A4;
// Side in pixels of one cell of the 3 x 3 grid, which makes the whole background 3 * 24 = 72
// pixels square.
constexpr int32 kDialogCellSide = 24;
// Has to stay below 36, half the background's side, or DialogBackground has no light field left to
// fill.
constexpr int32 kDialogEdgeWidth = 2;
// The one general windows tile behind their controls when their layout
// gives them no picture of their own.
constexpr uint32 kWindowBackgroundBitmap = 0xE2B14588;

// The control manager's default texts: group and instances, with the
// message-box button each one captions (the application's table pairs
// them: Yes, No, OK, Cancel, Abort, Retry, Ignore). The budget's restore
// button shares the Cancel text.
constexpr uint32 kDefaultTextGroup = 0x6A231EAA;
// Instance first, text second, the order in which WriteTexts unpacks a pair. The records share
// type and group, so an instance may appear here just once.
constexpr std::pair<uint32, const char*> kDefaultTexts[] = {
    {0x0A56B09E, "Yes"},   {0x8A56B0AF, "No"},    {0x4A56B0B4, "OK"},     {0x6A56B0BB, "Cancel"},
    {0x2A56B0BE, "Abort"}, {0xAA56B0C3, "Retry"}, {0xCA56B0C8, "Ignore"},
};

// The arrow, in each of the cursor groups.
constexpr uint32 kArrowCursorInstance = 0x0D47A040;

// An exemplar with a type and a name, as game data carry them.
constexpr uint32 kExemplarGroup = 0x0D47A030;
// Stands apart from the key of the resident pool's exemplar, which WriteExemplars puts into the
// same package through its own writer.
constexpr uint32 kExemplarInstance = 0x0D47A031;

// The picture's window shows nothing but the picture: a general window's
// title bar and frame would cover it and widen it to the title bar's size.
// A button sizes itself to its caption unless told not to, and a text fills
// its area with the window's default black unless given a colour.
std::string LayoutText()
{
    // The reference must name the key under which WriteUserInterface stores the picture, so both
    // build it from the same two header constants.
    const std::string picture = "image=\"" + ResourceRef(kPictureGroup, kPictureInstance) + "\"";
    // Areas run left, top, right, bottom within the window. The picture's corner is turned into
    // such an area by adding its size: 200 + 64 and 150 + 48 give {200, 150, 264, 198}. The text's
    // font is the ID that FontStyleText assigns to the style Title, so the caption depends on that
    // line being there. The child IDs 0x10 to 0x40 must stay distinct for a control to be found by
    // its ID.
    return "<LEGACY clsid=HBWinGen id=" + Hex(kLayoutWindowID) + " caption=\"Generated layout\" " +
           Area({0, 0, kLayoutWidth, kLayoutHeight}) +
           ">\n<children>\n"
           "<LEGACY clsid=HBWinBtn id=0x10 " +
           Area(kButtonArea) +
           " caption=\"OK\" autosize=no>\n"
           "<LEGACY clsid=HBWinText id=0x20 " +
           Area(kTextArea) + " caption=\"Quellmark 4\" fillcolor=" + Colour(kTextFillRGB) +
           " font=" + Hex(kTitleStyleID) +
           ">\n"
           "<LEGACY clsid=0x598 id=0x30 " +
           Area({10, 80, 160, 200}) +
           ">\n"
           "<LEGACY clsid=HBWinGen id=0x40 " +
           Area({kPictureLeft, kPictureTop, kPictureLeft + kPictureWidth, kPictureTop + kPictureHeight}) +
           " " + picture + " blttype=tiled titlebar=no outline=no>\n</children>\n";
}

// Labels and signs on the ground draw their text in the fonts their
// occupants name, and the loading screen in its two: without those styles
// they stay blank.
std::string FontStyleText()
{
    // Each style is a line of name, family, size, weight and ID, and the ID is what the users of a
    // style ask for. Where a class declares the ID, the line prints that constant and so follows a
    // change to it; the IDs written out as digits have to be kept in step by hand. Body takes the
    // number after Title's, 0x0D47A021, which no other style may use. The region's label styles
    // come last, after a line break, and so continue the Font Styles section.
    return "[Font Aliases]\nGame Sans = DejaVu Sans\n[Font Styles]\nTitle = DejaVu Sans, 14, bold, " +
           Hex(kTitleStyleID) + "\nBody = DejaVu Sans, 10, normal, " + Hex(kTitleStyleID + 1) +
           "\nLabel = DejaVu Sans, 32, bold, " + Hex(cVQMTextDecalOccupant::kFontID) +
           "\nSign = DejaVu Sans, 16, bold, " + Hex(cVQMSignpostOccupant::kSignFontID) +
           "\nLoading = DejaVu Sans, 18, bold, " + Hex(cVQMProgressScreen::kMainFontID) +
           "\nLoading Tip = DejaVu Sans, 12, normal, " + Hex(cVQMProgressScreen::kTipFontID) +
           "\nGraph Title = DejaVu Sans, 12, bold, 0xE9C86B5F\nGraph Axis = DejaVu Sans, 9, normal, "
           "0xE9C86B6E"
           "\nGraph Legend = DejaVu Sans, 9, normal, 0xE9C86B5E\nNews = DejaVu Sans, 12, normal, "
           "0xAA0F4AB4"
           "\nSnapshot = DejaVu Sans, 14, normal, " +
           Hex(uint32(cVQMWinSnapshotTaker::kFontID)) + "\n" + RegionLabelFontStyleText();
}

// The shape-file entry of each kind for the two-colour texture.
std::vector<sSHPIEntry> TextureEntries()
{
    // The same picture is kept in two forms, row by row from the top: full colours for the entries
    // made from pixels, and palette indices for the 8-bit entry. Both are filled in one loop so
    // that they cannot drift apart. With a side of 16 each holds 256 values.
    std::vector<uint32> pixels;
    std::vector<uint8> indices;
    for (int32 y = 0; y < kTextureSide; ++y)
        for (int32 x = 0; x < kTextureSide; ++x)
        {
            // The halves meet at x = 8, a multiple of 4. DXT formats code blocks of 4 x 4 pixels,
            // so no block holds both colours and the border stays sharp. A side that is not a
            // multiple of 8 would lose that.
            const bool left = x < kTextureSide / 2;
            // The top byte makes the pixel opaque: the left half becomes 0xFFF80000, the right
            // half 0xFF0000F8.
            pixels.push_back(0xFF000000u | (left ? kTextureLeftRGB : kTextureRightRGB));
            // 0 and 1 are positions in the palette given to SHPIIndexedEntry below, left colour
            // first; swapping either order alone would mirror the colours.
            indices.push_back(left ? 0 : 1);
        }
    const uint16 side = uint16(kTextureSide);
    // The order matters: WriteTextures pairs the entries with kTextureInstances by position, and
    // the header describes them in this order. There are five of each, and a sixth entry would
    // need a sixth instance, as the loop there counts the entries.
    std::vector<sSHPIEntry> entries;
    for (uint8 code : {0x60, 0x61, 0x62})
        entries.push_back(SHPIEntryFromPixels(code, side, side, "tex", pixels.data()));
    entries.push_back(SHPIIndexedEntry(side, side, "tex", indices, {kTextureLeftRGB, kTextureRightRGB}));
    entries.push_back(SHPIEntryFromPixels(0x7F, side, side, "tex", pixels.data()));
    return entries;
}

// Leaves no reason behind on failure; WriteUserInterface adds the message.
bool WriteTextures(cPackageWriter& package)
{
    const std::vector<sSHPIEntry> entries = TextureEntries();
    for (size_t i = 0; i < entries.size(); ++i)
    {
        // Each entry gets a shape file to itself, so that a reader of one instance finds one entry
        // type in it. The bytes live until the end of this pass of the loop, and the view handed
        // to Raw merely points at them.
        const std::vector<uint8> file = SHPIWriteFile({entries[i]});
        if (!package.Raw({kTextureType, kTextureGroup, kTextureInstances[i]},
                         std::string_view(reinterpret_cast<const char*>(file.data()), file.size())))
            return false;
    }
    return true;
}

// The light field inside a dark edge around the 3 x 3 cells.
cJXAutoRefCount<cIHBBuffer> DialogBackground()
{
    // Paints the whole 72 x 72 square in the edge colour first and then lays the light field over
    // it from 2 to 70 both ways, which leaves an edge 2 pixels wide on every side. The outer cells
    // thus carry the edge and the middle cell is plain field.
    constexpr int32 side = 3 * kDialogCellSide;
    constexpr int32 edge = kDialogEdgeWidth;
    cJXAutoRefCount<cIHBBuffer> picture = TwoColourPicture(side, side, kDialogEdgeRGB, kDialogEdgeRGB);
    // TwoColourPicture returns null when it cannot make its buffer, and that null is handed on to
    // the caller.
    if (picture)
        picture->Fill(0xFF000000 | kDialogFieldRGB, edge, edge, side - edge, side - edge, nullptr);
    return picture;
}

// One of the functions WritePackage takes: it adds records to an open package and reports through
// error. The returns of the form error = "...", false use the comma operator, which stores the
// message first and then yields false.
bool WriteUserInterface(cPackageWriter& package, std::string& error)
{
    // These writers set error themselves, so a failure is passed up without a new message. The ||
    // stops at the first that fails, and nothing after it is written.
    if (!WritePanelLayouts(package, error) || !WriteDemandBars(package, error) ||
        !WriteDialogLayouts(package, error) || !WriteBudget(package, error) ||
        !WriteScreens(package, error) || !WriteQueryDialog(package, error) ||
        !WriteRegionScreen(package, error) || !WriteDataViews(package, error) ||
        !WriteDataWindows(package, error) || !WritePreferenceScreens(package, error) ||
        !WriteControlPictures(package, error) || !WriteResidentPoolPortrait(package, error) ||
        !WriteStreetResident(package, error) || !WriteResidentDialogLayouts(package, error) ||
        !WriteLotEditorLayouts(package, error) || !WriteResourceCatalogLayout(package, error) ||
        !WriteScriptDebuggerLayouts(package, error))
        return false;
    if (!package.Raw({0, kLayoutGroup, kLayoutInstance}, LayoutText()))
        return error = "cannot write the layout", false;
    // Left and right differ in colour, 32 pixels each, under the key that the layout's image
    // attribute refers to.
    const cJXAutoRefCount<cIHBBuffer> picture =
        TwoColourPicture(kPictureWidth, kPictureHeight, kPictureLeftRGB, kPictureRightRGB);
    if (!package.Picture({kImageType, kPictureGroup, kPictureInstance}, picture))
        return error = "cannot write the layout's picture", false;
    // One picture serves the whole list of system bitmaps. Its light half covers x from 0 to 8 and
    // its dark half the rest; buttons take their normal face from the light half, so the colours
    // must not change sides.
    const cJXAutoRefCount<cIHBBuffer> bitmap =
        TwoColourPicture(16, 16, kSystemBitmapLightRGB, kSystemBitmapDarkRGB);
    for (const uint32 instance : kSystemBitmaps)
        if (!package.Picture({kImageType, kSystemBitmapGroup, instance}, bitmap))
            return error = "cannot write a system bitmap", false;
    if (!package.Picture({kImageType, kSystemBitmapGroup, kDialogBackgroundBitmap}, DialogBackground()))
        return error = "cannot write the dialogs' background", false;
    if (!package.Picture({kImageType, kSystemBitmapGroup, kWindowBackgroundBitmap},
                         TwoColourPicture(16, 16, kWindowBackgroundRGB, kWindowBackgroundRGB)))
        return error = "cannot write the windows' background", false;
    // Both functions cut the square along its diagonal and have to agree on the cut. At x = 2, y =
    // 5 they give 0 and false, below the diagonal and part of the arrow; at x = 5, y = 2 they give
    // 15 and true. The diagonal itself, x = y, belongs to the arrow.
    const std::vector<uint8> arrow = BuildCursorFile(
        {}, [](uint32 x, uint32 y) { return x <= y ? 0u : 15u; }, [](uint32 x, uint32 y) { return x > y; });
    // The arrow also stands in for the two street tool cursors. Five groups with three instances
    // each make 15 records, all with the same bytes.
    for (const uint32 group : kCursorGroups)
        for (const uint32 instance : {kArrowCursorInstance, kStreetToolCursors[0], kStreetToolCursors[1]})
            if (!package.Raw({cWLCursor::kResourceType, group, instance},
                             std::string_view(reinterpret_cast<const char*>(arrow.data()), arrow.size())))
                return error = "cannot write a cursor", false;
    if (!package.Raw({kKeyAcceleratorType, kDefaultTextGroup, kViewKeyAcceleratorInstance},
                     KeyAcceleratorText()))
        return error = "cannot write the view's key accelerators", false;
    if (!WriteResidentTools(package, error))
        return false;
    // The right side of || runs only when the textures failed; it stores the message and yields
    // false.
    return WriteTextures(package) || (error = "cannot write a texture", false);
}

bool WriteExemplars(cPackageWriter& package, std::string& error)
{
    // The function given to Exemplar fills in the record's properties. Its result is kept so that
    // the message below is set only on failure.
    const bool exemplar =
        package.Exemplar({cIKZResExemplar::kType, kExemplarGroup, kExemplarInstance},
                         [](cKZResExemplar& record)
                         {
                             record.AddProperty(kExemplarTypeProperty, uint32(1), false);
                             record.AddProperty(kExemplarNameProperty, cJXString("Generated"), false);
                         });
    // The && keeps the resident pool's exemplar from being tried after a failure here, so the
    // first message is not overwritten.
    return (exemplar || (error = "cannot write the exemplar", false)) &&
           WriteResidentPoolExemplar(package, error);
}

bool WriteTexts(cPackageWriter& package, std::string& error)
{
    // These records share the type and group, and only the loop's own failure needs a message; the
    // writers that follow set theirs.
    for (const auto& [instance, text] : kDefaultTexts)
        if (!package.Text({kVQMTextResourceType, kDefaultTextGroup, instance}, text))
            return error = "cannot write a default text", false;
    return WritePanelTexts(package, error) && WriteInterfaceTexts(package, error) &&
           WriteDepartmentAdviceTexts(package, error) && WriteBudgetTexts(package, error) &&
           WriteDataWindowTexts(package, error) && WriteDataViewTexts(package, error) &&
           WriteResidentLifeTexts(package, error) && WriteResidentPoolTexts(package, error) &&
           WriteResidentDialogTexts(package, error) && WriteResidentToolTexts(package, error) &&
           WriteQueryTexts(package, error) && WriteRadioTexts(package, error);
}

bool WriteRoadTextures(cPackageWriter& package, std::string& error)
{
    // All six instances get the same plain colour, so the road looks alike at each zoom and on
    // each piece.
    return WritePlainTextures(package, kRoadTextureInstances, kRoadTextureBGRA) ||
           (error = "cannot write a road texture", false);
}

bool WriteMipmappedTextures(cPackageWriter& package, std::string& error)
{
    using namespace nShapeFileBuilder;
    // The byte count covers the picture and its mipmaps. DXT1 takes 8 bytes for a block of 4 x 4
    // pixels: 8 x 4 is two blocks, 16 bytes, and the one mipmap of 4 x 2 still takes a whole
    // block, 8 bytes. A change of size or of the mipmap count has to change this sum.
    const std::vector<uint8> dxt1 = Build({{0x64787431, Texels(0x60, 8, 4, 16 + 8, 1), {}}});
    // Four bytes a pixel: 64 x 64 takes 16384, 32 x 32 takes 4096 and 16 x 16 takes 1024, together
    // 21504 bytes for the picture and its two mipmaps.
    const std::vector<uint8> mipmapped =
        Build({{0x6D6D3030, Texels(0x7D, 64, 64, 16384 + 4096 + 1024, 2), {}}});
    // The first element spells out std::pair because the list's type is deduced from it; the
    // second can then be a plain brace. The pairs hold pointers, which spares a copy of the bytes.
    // The two instances are also numbers used in the user-interface package with the same resource
    // type, so it is the group that keeps these keys apart from those.
    for (const auto& [instance, file] :
         {std::pair{kDXT1TextureInstance, &dxt1}, {kMipmappedTextureInstance, &mipmapped}})
        if (!package.Raw({kTextureType, kBindingTextureGroup, instance},
                         std::string_view(reinterpret_cast<const char*>(file->data()), file->size())))
            return error = "cannot write a texture", false;
    return WriteRoadTextures(package, error);
}

bool WriteModels(cPackageWriter& package, std::string& error)
{
    // The square names the DXT1 texture by its instance alone, without a group, so that texture
    // must stay in the group where bindings look textures up by ID, as WriteMipmappedTextures
    // stores it.
    const std::vector<uint8> model = nModelRecordBuilder::Build(
        nModelRecordBuilder::TexturedSquare(cQ3DModelVersion{1, 5}, kDXT1TextureInstance, kModelSide));
    return package.Raw({kModelType, kModelGroup, kModelInstance},
                       std::string_view(reinterpret_cast<const char*>(model.data()), model.size())) ||
           (error = "cannot write the model", false);
}

bool WriteSprites(cPackageWriter& package, std::string& error)
{
    // The records arrive with their keys already set, so the animation, its table and its sheet
    // agree on one another's keys before they get here.
    for (const cRecord& record : SpriteRecords())
        if (!package.Raw(record.mKey, std::string_view(reinterpret_cast<const char*>(record.mBytes.data()),
                                                       record.mBytes.size())))
            return error = "cannot write a sprite record", false;
    return true;
}

// Network data: the resource keys the network tools read it from.
constexpr uint32 kRuleType = 0x0A5BCF4B;
// WriteNetworks puts its multi-type, override, tile-rule and bridge texts under this one type and
// group, so the instance alone tells them apart: 7 to 10 for the tile rules, 0x1000 for the
// bridge, 0x10000001 and 0x10000002 for the others. A further text needs an instance not yet
// taken.
constexpr uint32 kRuleGroup = 0xAA5BCF57;
// Printed in the bridge's line of the network ini and used as the group of the bridge's exemplar;
// the line leads to the record only while both use it.
constexpr uint32 kBridgeExemplarGroup = 0x0D47A075;

// The bridge's line reads 0x0D47A070 = 0x6534284A, 0x0D47A075, 0x0D47A070, Generated arch: the
// bridge's ID, then numbers that end in the exemplar's group and instance. The verifier's line
// prints its IDs without prefix or leading zero, as D47A074 = 7, D47A072, 0, 0.
std::string NetworkIniText()
{
    // snprintf cuts a longer text short without an error, so the size has to grow with the lines.
    // The power poles' text is added afterwards as a string and does not count towards it.
    char text[512];
    std::snprintf(text, sizeof text,
                  "; Generated network data\n"
                  "[RoadBridgeExemplars]\n"
                  "0x%08X = 0x6534284A, 0x%08X, 0x%08X, %s\n"
                  "[TileVerifiers]\n"
                  "%X = 7, %X, 0, 0\n",
                  kRoadBridgeID, kBridgeExemplarGroup, kRoadBridgeID, kRoadBridgeName, kVerifiedPiece,
                  kRoadRailPiece);
    return text + PowerPolesIniText();
}

// Lets a road cross rail by naming kRoadRailPiece as the solution, and lists which networks may
// take over each other's cells. The two belong together: a pair under AllowedOverrides permits the
// drawing, and the solutions give the piece for the crossing. Road and street get theirs from the
// text appended at the end.
std::string MultiTypeIniText()
{
    char text[256];
    std::snprintf(text, sizeof text,
                  "[RoadRailIntersectionSolutions]\n"
                  "1 = 0x02000200, 0x00020002, 0x%08X, 1, 0\n"
                  "[AllowedOverrides]\n"
                  "1 = Road, Rail\n"
                  "2 = Road, Street\n",
                  kRoadRailPiece);
    return text + RoadStreetIntersectionSolutionsText();
}

// Yields one rule, 0x0D47A073, 0, 0, 0x0D47A072, 2, 0 = 0, 0, 0, 0, 0, 0, which ties the
// overridden piece to the road and rail piece. Heading and rule come to about 70 characters,
// within the 128 of the buffer.
std::string OverrideIniText()
{
    char text[128];
    std::snprintf(text, sizeof text, "[RuleOverrides]\n0x%08X, 0, 0, 0x%08X, 2, 0 = 0, 0, 0, 0, 0, 0\n",
                  kOverriddenPiece, kRoadRailPiece);
    return text;
}

// A three-step bridge of the span the text specialises, and a level part.
constexpr const char* kRoadBridgeSpecializations = "bridge 0x0D47A070\n"
                                                   "length 4\n"
                                                   "piece 4*<0x5D10,0,1.0>\n"
                                                   "end\n"
                                                   "end\n";

// The road's bridge and the support under its raised pieces.
bool WriteNetworkExemplars(cPackageWriter& package)
{
    // The key repeats the group and instance printed in the network ini's bridge line. A failure
    // here skips the support's exemplar, and the message is left to WriteNetworks.
    return package.Exemplar({cIKZResExemplar::kType, kBridgeExemplarGroup, kRoadBridgeID},
                            [](cKZResExemplar& record)
                            {
                                record.AddProperty(0x482CB442, uint32(1), false);
                                AddFloats(record, 0x482CB44E, {1, 0, 2, 0, 2, 1, 1, 1});
                            }) &&
           package.Exemplar({cIKZResExemplar::kType, 0x8974F80F, kRoadSupportID},
                            [](cKZResExemplar& record)
                            {
                                // The support's ID is both the record's instance and the value of
                                // this property, so the two stay equal when the constant changes.
                                record.AddProperty(0xE974EAA1, kRoadSupportID, false);
                                AddFloats(record, 0xE974EAA3, {-8, -8, -8, 8, 8, 8, 8, -8});
                            });
}

bool WriteNetworks(cPackageWriter& package, std::string& error)
{
    // NetworkIniText goes under a key of its own with type 0, apart from the rule texts. The &&
    // chain stops at the first record that cannot be written.
    const bool texts = package.Raw({0, 0x8A5971C5, 0x8A5993B9}, NetworkIniText()) &&
                       package.Raw({kRuleType, kRuleGroup, 0x10000001}, MultiTypeIniText()) &&
                       package.Raw({kRuleType, kRuleGroup, 0x10000002}, OverrideIniText()) &&
                       package.Raw({kRuleType, kRuleGroup, 0x1000}, kRoadBridgeSpecializations);
    // Once a write fails this stays false, and the && in the loop then skips the remaining writes
    // while the loops run out.
    bool rules = true;
    // Road and street use the same pieces, so the four resources get the same text under different
    // instances. The list needs both spans to be of one type, and a span made from an array
    // carries its length in its type: the two arrays must have equally many elements, now two, for
    // this to compile.
    for (const auto& instances : {std::span(kRoadTileRuleInstances), std::span(kStreetTileRuleInstances)})
        for (const uint32 instance : instances)
            rules = rules && package.Raw({kRuleType, kRuleGroup, instance}, TileRulesText(kRoadPieces));
    // These helpers take no error string, so one message covers the texts, the tile rules and the
    // four network writers alike.
    if (!texts || !rules || !WriteRoadPathSets(package) || !WriteWideNetworks(package) ||
        !WriteUndergroundNetworks(package) || !WritePowerLines(package))
        return error = "cannot write the network data files", false;
    // The exemplars and lots have a message of their own, which tells a failure here from one in
    // the texts above.
    return (WriteNetworkPlacement(package) && WriteNetworkExemplars(package) && WriteNetworkLots(package)) ||
           (error = "cannot write the network exemplars", false);
}

std::string GraphicsRulesText()
{
    // The rule's name and lines must come before the closing end, which the return adds after the
    // options.
    std::string text = "# Every machine draws with the generated data's shadow quality and\n"
                       "# is recommended the preferences' default of each option.\n"
                       "rule \"generated data\"\n"
                       "  property ShadowQuality " +
                       std::to_string(kGraphicsRulesShadowQuality) + "\n";
    // One line for each entry in the header's table, in its order: the first reads option 0 3, the
    // last option 15 3. A new option needs only a new entry in that table.
    for (const RecommendedOption& option : kGraphicsRulesOptions)
        text += "  option " + std::to_string(option.group) + " " + std::to_string(option.setting) + "\n";
    return text + "end\n";
}

bool WriteTextFile(const std::filesystem::path& path, const std::string& text, std::string& error)
{
    // Binary mode keeps the line ends as the texts have them, on every platform. When the file
    // cannot be opened the stream is already in a failed state, the output does nothing and good()
    // is false. The directory must exist, as a stream does not create one.
    std::ofstream out(path, std::ios::binary);
    out << text;
    return out.good() || (error = "cannot write " + path.string(), false);
}
} // namespace

cJXAutoRefCount<cIHBBuffer> TwoColourPicture(int32 width, int32 height, uint32 leftRGB, uint32 rightRGB)
{
    // The buffer has to be initialised before it is filled; when either making or initialising it
    // fails, the caller gets null and has to allow for that.
    cJXAutoRefCount<cIHBBuffer> picture = CreateMemoryBuffer();
    if (!picture || !picture->Init(uint32(width), uint32(height),
                                   cHBBufferColorType(cHBBufferColorType::kColorType8888, 32)))
        return {};
    // The top byte makes the colours opaque. Halving is a whole-number division, so with an odd
    // width the right half is the wider: at 5 the left covers 0 to 2 and the right 2 to 5. Both
    // fills use the same border, which leaves no gap and no overlap.
    picture->Fill(0xFF000000 | leftRGB, 0, 0, width / 2, height, nullptr);
    picture->Fill(0xFF000000 | rightRGB, width / 2, 0, width, height, nullptr);
    return picture;
}

// The directories and the font come first, as later steps write into English. Then each link of
// the chain runs only if all before it succeeded, so error holds the message of the step that
// failed. Files written before a failure stay in the folder; a caller that needs all or nothing
// goes through Write. A new package joins the chain as a WritePackage call with a file name no
// other step uses.
bool WriteContents(const std::filesystem::path& folder, std::string& error)
{
    std::error_code failure;
    std::filesystem::create_directories(folder / "English", failure);
    std::filesystem::create_directories(folder / "Fonts", failure);
    if (failure)
        return error = "cannot make " + folder.string() + ": " + failure.message(), false;
    // Without an overwrite option copy_file reports an error when the target exists, so the folder
    // must not hold this font yet; a second run into the same folder stops here.
    std::filesystem::copy_file(kSystemFont, folder / "Fonts" / "DejaVuSans.ttf", failure);
    if (failure)
        return error = std::string("cannot copy ") + kSystemFont + ": " + failure.message(), false;
    // Three packages at least: start-up counts fewer as no game data.
    return WritePackage(folder / "UserInterface.dat", error, WriteUserInterface) &&
           WritePackage(folder / kAudioOptionsPackage, error, WriteAudioOptions) &&
           WritePackage(folder / "Exemplars.dat", error, WriteExemplars) &&
           WritePackage(folder / kMipmappedTexturePackage, error, WriteMipmappedTextures) &&
           WritePackage(folder / kModelPackage, error, WriteModels) &&
           WritePackage(folder / kAutomataPackage, error, WriteAutomata) &&
           WritePackage(folder / kSpritePackage, error, WriteSprites) &&
           WritePackage(folder / kNetworkPackage, error, WriteNetworks) && WriteTerrainWater(folder, error) &&
           WritePackage(folder / kCityScrollPackage, error, WriteCityScroll) &&
           WritePackage(folder / kWebPagePackage, error, WriteWebPages) &&
           WritePackage(folder / kBuildingPackage, error, WriteBuildings) &&
           WritePackage(folder / kLotPackage, error, WriteLots) &&
           WritePackage(folder / kTransitPackage, error, WriteTransit) &&
           WritePackage(folder / kEmergencyPackage, error, WriteEmergency) &&
           WritePackage(folder / kFerryPackage, error, WriteFerry) &&
           WritePackage(folder / kTrafficPackage, error, WriteTraffic) &&
           WritePackage(folder / kCivicPackage, error, WriteCivic) &&
           WritePackage(folder / kSchoolPackage, error, WriteSchools) &&
           WritePackage(folder / kParkPackage, error, WriteParks) &&
           WritePackage(folder / kLandmarkPackage, error, WriteLandmarks) &&
           WritePackage(folder / kRewardPackage, error, WriteRewards) &&
           WritePackage(folder / kCatalogPackage, error, WriteCatalogItems) &&
           WritePackage(folder / kDisasterPackage, error, WriteDisasters) &&
           WritePackage(folder / kRiotPackage, error, WriteRiots) &&
           WritePackage(folder / kAirportPackage, error, WriteAirport) &&
           WritePackage(folder / kLandfillPackage, error, WriteLandfill) &&
           WritePackage(folder / kUtilitiesPackage, error, WriteUtilities) &&
           WritePackage(folder / kSimulatorPackage, error, WriteSimulators) && WriteWeather(folder, error) &&
           WritePackage(folder / kFloraPackage, error, WriteFlora) &&
           WritePackage(folder / kTerrainBrushPackage, error, WriteTerrainBrushes) &&
           WritePackage(folder / kAdvisorPackage, error, WriteAdvisors) &&
           WritePackage(folder / kSoundPackage, error, WriteSounds) && WriteTrackCode(folder, error) &&
           WriteRadioStations(folder, error) &&
           WritePackage(folder / kEffectsPackage, error, WriteEffectsPackage) &&
           WritePackage(folder / kTutorialWindowPackage, error, WriteTutorialWindow) &&
           WriteAdvisorFolder(folder, error) &&
           WritePackage(folder / "English" / "Texts.dat", error, WriteTexts) &&
           WriteTextFile(folder / "English" / "FontStyle.ini", FontStyleText(), error) &&
           WriteTextFile(folder / kGraphicsRulesFile, GraphicsRulesText(), error) &&
           WriteFamilyNames(folder, error) && WriteLotEditorFolders(folder, error) &&
           WriteTestScripts(folder, error) && WriteIngredients(folder, error) &&
           WriteTerrainGroundImages(folder.string(), error) &&
           WriteTerrainTextureInfos(folder.string(), error) && WriteTuning(folder, error) &&
           WriteHeightMap(folder, error) && WriteTerrainPromptLayouts(folder.string(), error) &&
           WriteProps(folder, error) && WritePackage(folder / kPropModelPackage, error, WritePropModels) &&
           WritePackage(folder / kZotPackage, error, WriteZotProps) && WriteNeighbors(folder, error) &&
           WriteRegion(folder, error) && WriteTutorialRegion(folder, error) &&
           WriteTipsOfTheDay(folder, error) && WriteSnapshots(folder, error) &&
           WriteMainEffects(folder, error);
}

bool Write(const std::string& parent, std::string& error)
{
    // WriteContents is passed as a function, so WriteWholeFolder decides which directory it fills
    // on the way to parent/kFolderName.
    return WriteWholeFolder(std::filesystem::path(parent) / kFolderName, WriteContents, error);
}
} // namespace GameDataFolder
