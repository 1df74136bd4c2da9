/*
 * Builds the data view panel, with its mini map, buttons and legend, as well as the compass, and
 * writes the exemplars and texts behind the views. The layouts are plain text put together from
 * the inside out: Window gives one element and Children wraps the elements that belong to the one
 * before it. The public Area functions hold the geometry, so the layout text and other callers
 * work from the same rectangles. WriteDataViews writes the panel's layout and the data; the
 * compass text is only returned to the caller.
 */
#include "Platform/StarterData/GameDataDataViews.h"

#include "HBFrame/Jaxell/cJXVariant.h"
#include "Platform/StarterData/GameDataFolder.h"
#include "Platform/StarterData/GameDataLayoutText.h"
#include "Platform/StarterData/GameDataPanelLayouts.h"
#include "VQMRes/cIKZResExemplar.h"

#include <vector>

namespace GameDataFolder
{
namespace
{
constexpr uint32 kMapViewCLSID = 0x28C5A41F;
constexpr uint32 kMiniMapCLSID = 0xCA318388;
constexpr uint32 kMapViewID = 0x4200;
constexpr uint32 kMiniMapID = 0x4203;
constexpr uint32 kMapFrameID = 0x8A2871B2;
constexpr uint32 kSmallFrameID = 0x8A2871B1;
constexpr uint32 kViewModePanelID = 0xAA32BCD4;
constexpr uint32 kLegendID = 0x8A2871C3;
constexpr uint32 kLegendTitleID = 0x8A909D6A;
constexpr uint32 kLegendTextID = 0x8A909E00;
constexpr uint32 kLegendSwatchID = 0x8A909E10;
constexpr uint32 kDataViewGroup = 0x690F693F;
constexpr uint32 kDataViewBase = 0x4A0B6800;
constexpr uint32 kMiniMapTuningInstance = 0x8A356F2C;
constexpr uint32 kLegendTextGroup = 0x6A231EAA;
constexpr uint32 kLandValueTitleText = 0x8A0B4802;
constexpr uint32 kLandValueLegendText = 0x8A0B4812;
// Data view properties.
constexpr uint32 kPropSource = 0x4A0B47E5;
constexpr uint32 kPropRamp = 0x4A0B47E4;
constexpr uint32 kPropLegendColors = 0x4A0B47F2;
constexpr uint32 kPropLegendTexts = 0x4A0B47F3;
constexpr uint32 kPropLegendTitle = 0x4A0B47F4;
constexpr uint32 kLandValueSource = 2;
// The view the region-view pictures' second pass draws the city with: its
// networks and ground, without buildings.
constexpr uint32 kRegionMapView = 243;
constexpr uint32 kPropTypes = 0x4A0B47E0;
constexpr uint32 kNetworkOccupantType = 0xC772BF98;
// The mini map's ramps: heights from low green to high brown, water from
// shallow to deep blue.
constexpr uint32 kPropHeightRamp = 0xEA3573AF;
constexpr uint32 kPropWaterRamp = 0x6B733233;
// Both ramps are pairs of a position from 0 to 255 and an ARGB colour, in rising order: the
// heights pass through 0xFF8CA050 at 128.
const std::vector<uint32> kHeightRamp = {0, 0xFF3C7830, 128, 0xFF8CA050, 255, 0xFFB09070};
const std::vector<uint32> kWaterRamp = {0, 0xFF5080C0, 255, 0xFF1C3070};

// The panel right of the mayor's column, below the view's top.
constexpr int32 kPanelLeft = kMenuBesideButton + 16;
constexpr int32 kPanelWidth = 660;
constexpr int32 kPanelHeight = 180;
constexpr int32 kMapSide = 128;
constexpr int32 kInset = 8;
constexpr int32 kButtonWidth = 96;
constexpr int32 kButtonHeight = 24;

// Only the opening element; a window with content must be followed directly by its Children text.
// The attributes are put in as they are, so callers supply their own quotes.
std::string Window(const char* clsid, uint32 id, const cJXRect& area, const std::string& attributes)
{
    return std::string("<LEGACY clsid=") + clsid + " id=" + Hex(id) + " " + Area(area) + " " + attributes +
           ">\n";
}

std::string Children(const std::string& children)
{
    return "<children>\n" + children + "</children>\n";
}

// The place comes from the ID alone, so a new button also needs a row in DataViewButtonArea, or it
// lands in the top one.
std::string Button(uint32 id, const char* caption, const char* style = "togglebtn")
{
    return Window("HBWinBtn", id, DataViewButtonArea(id),
                  std::string("style=") + style + " autosize=no showcaption=yes caption=\"" + caption + "\"");
}

std::string MapFrame()
{
    // Positions count from the parent's corner: the frame starts at 0, 0 in the panel and the map
    // lies 8 pixels inside it. The frame is 128 + 2 * 8 = 144 wide, which is where the small frame
    // begins.
    const cJXRect map = MiniMapArea();
    return Window("HBWinGen", kMapFrameID, {0, 0, kMapSide + 2 * kInset, kPanelHeight}, "titlebar=no") +
           Children(Window(Hex(kMiniMapCLSID).c_str(), kMiniMapID, map, "titlebar=no"));
}

std::string SmallFrame()
{
    return Window("HBWinGen", kSmallFrameID, SmallFrameArea(), "titlebar=no") +
           Children(Button(kNoDataViewButton, "No view") + Button(kLandValueViewButton, "Land value") +
                    Button(kLargerMapButton, "Larger map", "standard"));
}

// Where the large map shows its legend: a frame in the small one's place
// whose button goes back to it.
std::string ViewModePanel()
{
    // Starts hidden because it covers the same area as the small frame, which is visible at first.
    return Window("HBWinGen", kViewModePanelID, SmallFrameArea(), "titlebar=no winflag_visible=no") +
           Children(Button(kSmallerMapButton, "Smaller map", "standard"));
}

// The title across the top, one text and one swatch row under it, where
// the manager places its rows (texts at x 278, swatches at x 371). The text
// is not opaque, so the legend's background shows around its words.
std::string Legend()
{
    // The text and the swatch start hidden, while the title is visible but empty.
    const std::string rows =
        Window("HBWinText", kLegendTitleID, LegendTitleArea(),
               "caption=\"\" opaque=yes fillcolor=" + Colour(kLegendTitleRGB)) +
        Window("HBWinText", kLegendTextID, LegendTextArea(),
               "caption=\"\" " + SeeThroughText() + " winflag_visible=no") +
        Window("HBWinFlatRect", kLegendSwatchID, LegendSwatchArea(), "winflag_visible=no");
    return Window("HBWinGen", kLegendID, LegendArea(), "titlebar=no") + Children(rows);
}

void AddUint32s(cKZResExemplar& exemplar, uint32 id, const std::vector<uint32>& values)
{
    // The variant is given the list's own pointer and length, and the cast is needed because it
    // takes a pointer to non-const values. Callers may pass a temporary list, as it lives until
    // this function returns.
    cJXVariant value;
    value.RefUint32(const_cast<uint32*>(values.data()), uint32(values.size()));
    exemplar.AddProperty(id, &value, false);
}

void FillLandValueView(cKZResExemplar& exemplar)
{
    exemplar.AddProperty(kPropSource, kLandValueSource, false);
    // Both ends of the ramp have the same colour, so the view is drawn in one flat colour and a
    // single legend entry is enough to explain it.
    AddUint32s(exemplar, kPropRamp, {0, kLandValueARGB, 255, kLandValueARGB});
    AddUint32s(exemplar, kPropLegendColors, {kLandValueARGB});
    // Colours and texts are separate lists, so they have to stay equally long and in the same
    // order.
    AddUint32s(exemplar, kPropLegendTexts, {kLandValueLegendText});
    exemplar.AddProperty(kPropLegendTitle, kLandValueTitleText, false);
}

void FillRegionMapView(cKZResExemplar& exemplar)
{
    // Networks are the one occupant type listed, which is what keeps buildings out of this view.
    AddUint32s(exemplar, kPropTypes, {kNetworkOccupantType});
}

void FillMiniMapTuning(cKZResExemplar& exemplar)
{
    AddUint32s(exemplar, kPropHeightRamp, kHeightRamp);
    AddUint32s(exemplar, kPropWaterRamp, kWaterRamp);
}
} // namespace

cJXRect DataViewsArea()
{
    return {kPanelLeft, kPanelTop, kPanelLeft + kPanelWidth, kPanelTop + kPanelHeight};
}

cJXRect MiniMapArea()
{
    return {kInset, kInset, kInset + kMapSide, kInset + kMapSide};
}

cJXRect SmallFrameArea()
{
    // Begins where the map frame ends, at 144, and is 96 + 2 * 8 = 112 wide, so its right edge is
    // at 256.
    const int32 left = kMapSide + 2 * kInset;
    return {left, 0, left + kButtonWidth + 2 * kInset, kPanelHeight};
}

cJXRect LegendArea()
{
    // Takes the rest of the panel, from 256 to 660. The 404 pixels leave room for the swatch,
    // whose right edge is at 381.
    return {SmallFrameArea().right, 0, kPanelWidth, kPanelHeight};
}

cJXRect DataViewButtonArea(uint32 id)
{
    // IDs not named here get row 0. The no-view and smaller-map buttons share it without meeting,
    // as they sit in different frames.
    const int32 row = id == kLandValueViewButton ? 1 : id == kLargerMapButton ? 2 : 0;
    // Rows are 24 + 8 = 32 apart, so the larger-map button in row 2 runs from 72 to 96.
    const int32 top = kInset + row * (kButtonHeight + kInset);
    return {kInset, top, kInset + kButtonWidth, top + kButtonHeight};
}

cJXRect LegendTitleArea()
{
    return {0, 0, 200, 20};
}

cJXRect LegendTextArea()
{
    return {278, 24, 368, 42};
}

cJXRect LegendSwatchArea()
{
    return {371, 61, 381, 71};
}

cJXRect CompassArea()
{
    // Measured from the control panel's right edge, so it moves along if the panel's width
    // changes; it is 36 by 24 pixels.
    return {kControlPanelWidth - 44, 6, kControlPanelWidth - 8, 30};
}

std::string DataViewsLayoutText()
{
    // The manager is a general window of the game's own class: the
    // interface names the family that reads its words, "titlebar" among them.
    return Window(Hex(kMapViewCLSID).c_str(), kMapViewID, DataViewsArea(), "iid=IHBWinGen titlebar=no") +
           Children(MapFrame() + SmallFrame() + ViewModePanel() + Legend());
}

// Four faces, one a rotation; the compass's procedure shows the one of the
// view's rotation.
std::string CompassLayoutText()
{
    const cJXRect area = CompassArea();
    static const char* const kFaces[] = {"N", "E", "S", "W"};
    std::string faces;
    // Counts from 1 because kCompassID itself is the parent window; the faces are the four IDs
    // after it. They lie on top of each other, and only north starts visible.
    for (uint32 k = 1; k <= 4; ++k)
        faces += Window("HBWinText", kCompassID + k, {0, 0, area.Width(), area.Height()},
                        std::string("caption=\"") + kFaces[k - 1] + "\" fillcolor=" +
                            Colour(kCompassFaceRGB[k - 1]) + (k == 1 ? "" : " winflag_visible=no"));
    return Window("HBWinGen", kCompassID, area, "titlebar=no") + Children(faces);
}

bool WriteDataViews(cPackageWriter& package, std::string& error)
{
    // The chain stops at the first failure, and one message stands for all the parts. A view's
    // exemplar instance is the base plus its number, so the region map view, 243, is at
    // 0x4A0B68F3. The two texts use the IDs that FillLandValueView puts into its exemplar.
    const bool written =
        package.Raw({0, kLayoutGroup, kDataViewsLayoutInstance}, DataViewsLayoutText()) &&
        package.Exemplar({cIKZResExemplar::kType, kDataViewGroup, kDataViewBase + kLandValueView},
                         FillLandValueView) &&
        package.Exemplar({cIKZResExemplar::kType, kDataViewGroup, kDataViewBase + kRegionMapView},
                         FillRegionMapView) &&
        package.Exemplar({cIKZResExemplar::kType, kDataViewGroup, kMiniMapTuningInstance},
                         FillMiniMapTuning) &&
        package.Text({kVQMTextResourceType, kLegendTextGroup, kLandValueTitleText}, kLandValueTitle) &&
        package.Text({kVQMTextResourceType, kLegendTextGroup, kLandValueLegendText}, "Dearer land");
    return written || (error = "cannot write the data views", false);
}
} // namespace GameDataFolder
