#include "Platform/StarterData/Interface/GameDataDataViews.h"

#include "Platform/StarterData/Folder/GameDataFolder.h"
#include "Platform/StarterData/Interface/GameDataLayoutText.h"
#include "Platform/StarterData/Interface/GameDataPanelLayouts.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMRes/Exemplars/cIKZResExemplar.h"

#include <algorithm>
#include <span>
#include <utility>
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
constexpr uint32 kTrafficPanelID = 0xAA32BCD5;
constexpr uint32 kLegendID = 0x8A2871C3;
constexpr uint32 kLegendTitleID = 0x8A909D6A;
constexpr uint32 kLegendTextID = 0x8A909E00;
constexpr uint32 kLegendSwatchID = 0x8A909E10;
constexpr uint32 kLegendRows = 9;
constexpr uint32 kSwatchColumnID = 0x0D47A0D1;
constexpr uint32 kDataViewGroup = 0x690F693F;
constexpr uint32 kDataViewBase = 0x4A0B6800;
constexpr uint32 kMiniMapTuningInstance = 0x8A356F2C;
constexpr uint32 kLegendTextGroup = 0x6A231EAA;
// The legend's title without a data view.
constexpr uint32 kNoViewTitleText = 0x2A5E854F;
// Data view properties.
constexpr uint32 kPropSource = 0x4A0B47E5;
constexpr uint32 kPropRamp = 0x4A0B47E4;
constexpr uint32 kPropHighlightKind = 0x4A0B47E9;
constexpr uint32 kPropValueRange = 0x4A0B47EC;
constexpr uint32 kPropRingColor = 0x4A0B47EE;
constexpr uint32 kPropFootprintColor = 0x4A0B47EF;
constexpr uint32 kPropLegendColors = 0x4A0B47F2;
constexpr uint32 kPropLegendTexts = 0x4A0B47F3;
constexpr uint32 kPropLegendTitle = 0x4A0B47F4;
constexpr uint32 kPropMiniMapZones = 0x4A0B47F5;
// The view the region-view pictures' second pass draws the city with: its
// networks and ground, without buildings.
constexpr uint32 kRegionMapView = 243;
constexpr uint32 kPropTypes = 0x4A0B47E0;
constexpr uint32 kNetworkOccupantType = 0xC772BF98;
// The mini map's ramps: heights from low green to high brown, water from
// shallow to deep blue. Dry ground has a depth of 0, where the water's
// colour must not cover it.
constexpr uint32 kPropHeightRamp = 0xEA3573AF;
constexpr uint32 kPropWaterRamp = 0x6B733233;
const std::vector<uint32> kHeightRamp = {0, 0xFF3C7830, 128, 0xFF8CA050, 255, 0xFFB09070};
const std::vector<uint32> kWaterRamp = {0, 0x005080C0, 1, 0xC05080C0, 255, 0xFF1C3070};

// The panel right of the mayor's column, below the view's top: the mini map,
// then either the small layout's columns of buttons or the large layout's
// column and legend.
constexpr int32 kPanelLeft = kMenuBesideButton + 16;
constexpr int32 kPanelWidth = 660;
constexpr int32 kPanelHeight = 180;
constexpr int32 kMapSide = 128;
constexpr int32 kInset = 8;
constexpr int32 kButtonWidth = 112;
constexpr int32 kButtonHeight = 24;
constexpr int32 kButtonRows = 5;
constexpr int32 kButtonColumns = 3;
// The manager sets each row's text at (278, 24 + y) and its swatch at
// (371, 61 + y) in their parents; the swatches' column lies this much
// higher, so that a swatch stands beside the middle of its text.
constexpr cJXRect kTextInLegend{278, 24, 368, 42};
constexpr cJXRect kSwatchInColumn{371, 61, 381, 71};
constexpr int32 kSwatchColumnLift = 33;
constexpr uint32 kViewGlyphRGB = 0x20303F;

constexpr sPanelButton kNoViewButton{kNoDataViewButton, "None",       "No data view: the plain map", 0,
                                     eGlyph::kDezone,   kViewGlyphRGB};
// The large layout's own way to the plain map, which the manager takes as
// the small layout's.
constexpr sPanelButton kLargeNoViewButton{
    kNoDataViewButton + 0x100, "None", "No data view: the plain map", 0, eGlyph::kDezone, kViewGlyphRGB};
constexpr sPanelButton kLargerMap{kLargerMapButton, "Larger map", "The larger map with its legend", 0,
                                  eGlyph::kZoomIn,  kViewGlyphRGB};
constexpr sPanelButton kSmallerMap{
    kSmallerMapButton, "Smaller map", "Back to the small map and its buttons", 0,
    eGlyph::kZoomOut,  kViewGlyphRGB};
constexpr sPanelButton kTrafficSmallerMap{
    kTrafficSmallerMapButton, "Smaller map", "Back to the small map and its buttons", 0,
    eGlyph::kZoomOut,         kViewGlyphRGB};
constexpr sPanelButton kCongestion{kCongestionButton, "Congestion", "Where the traffic jams", 0,
                                   eGlyph::kTraffic,  0x404850};
// The buttons of the large layout's column and of the traffic panel, from
// the top.
constexpr sPanelButton kViewModeColumn[] = {kLargeNoViewButton, kSmallerMap};
constexpr sPanelButton kTrafficColumn[] = {kCongestion, kTrafficSmallerMap};
constexpr std::span<const sPanelButton> kLargeColumns[] = {kViewModeColumn, kTrafficColumn};

// The small layout's buttons, column by column: none, each data view, and
// the larger map.
std::vector<sPanelButton> SmallFrameButtons()
{
    std::vector<sPanelButton> buttons{kNoViewButton};
    for (const sDataView& view : DataViews())
        buttons.push_back(view.button);
    buttons.push_back(kLargerMap);
    return buttons;
}

// Every button of the panel, each once.
std::vector<sPanelButton> PanelButtons()
{
    std::vector<sPanelButton> buttons = SmallFrameButtons();
    buttons.insert(buttons.end(), std::begin(kViewModeColumn), std::end(kViewModeColumn));
    buttons.insert(buttons.end(), std::begin(kTrafficColumn), std::end(kTrafficColumn));
    return buttons;
}

cJXRect ButtonInSlot(int32 column, int32 row)
{
    const int32 left = kInset + column * (kButtonWidth + kInset);
    const int32 top = kInset + row * (kButtonHeight + kInset);
    return {left, top, left + kButtonWidth, top + kButtonHeight};
}

std::string Window(const char* clsid, uint32 id, const cJXRect& area, const std::string& attributes)
{
    return std::string("<LEGACY clsid=") + clsid + " id=" + Hex(id) + " " + Area(area) + " " + attributes +
           ">\n";
}

std::string Children(const std::string& children)
{
    return "<children>\n" + children + "</children>\n";
}

// The data views and the large map's buttons stay pressed while theirs is
// the view or the layout shown.
std::string Button(const sPanelButton& button)
{
    const bool plain = button.id == kLargerMapButton || button.id == kSmallerMapButton ||
                       button.id == kTrafficSmallerMapButton;
    return ButtonTag(button, DataViewButtonArea(button.id), plain ? "standard" : "togglebtn", true);
}

std::string Buttons(std::span<const sPanelButton> buttons)
{
    std::string tags;
    for (const sPanelButton& button : buttons)
        tags += Button(button);
    return tags;
}

std::string MapFrame()
{
    const cJXRect map = MiniMapArea();
    return Window("HBWinGen", kMapFrameID, {0, 0, kMapSide + 2 * kInset, kPanelHeight}, "titlebar=no") +
           Children(Window(Hex(kMiniMapCLSID).c_str(), kMiniMapID, map, "titlebar=no"));
}

std::string SmallFrame()
{
    return Window("HBWinGen", kSmallFrameID, SmallFrameArea(), "titlebar=no") +
           Children(Buttons(SmallFrameButtons()));
}

// The large map's column in the small frame's place, shown with the legend:
// the way back, or the traffic panel.
std::string LargeColumn(uint32 id, std::span<const sPanelButton> buttons)
{
    return Window("HBWinGen", id, LargeColumnArea(), "titlebar=no winflag_visible=no") +
           Children(Buttons(buttons));
}

// The title across the top, then the rows the manager fills: the texts are
// not opaque, so the legend's background shows around their words.
std::string Legend()
{
    std::string swatches;
    std::string texts;
    for (uint32 row = 0; row < kLegendRows; ++row)
    {
        swatches += Window("HBWinFlatRect", kLegendSwatchID + row, kSwatchInColumn, "winflag_visible=no");
        texts += Window("HBWinText", kLegendTextID + row, kTextInLegend,
                        "caption=\"\" " + SeeThroughText() + " winflag_visible=no");
    }
    const cJXRect legend = LegendArea();
    const std::string column =
        Window("HBWinGen", kSwatchColumnID, {0, -kSwatchColumnLift, legend.Width(), kPanelHeight},
               "titlebar=no outline=no paint=no") +
        Children(swatches);
    const std::string title = Window("HBWinText", kLegendTitleID, LegendTitleArea(),
                                     "caption=\"\" opaque=yes fillcolor=" + Colour(kLegendTitleRGB));
    return Window("HBWinGen", kLegendID, legend, "titlebar=no winflag_visible=no") +
           Children(column + title + texts);
}

void FillDataView(cKZResExemplar& exemplar, const sDataView& view)
{
    cIKZPropertyHolder* holder = exemplar.AsIKZPropertyHolder();
    cKZPropertyHelp::SetPropertyValue(holder, kPropSource, view.painting.source);
    if (!view.painting.ramp.empty())
        cKZPropertyHelp::SetPropertyValue(
            holder, kPropRamp, std::vector<uint32>(view.painting.ramp.begin(), view.painting.ramp.end()));
    const std::pair<uint32, uint32> unlessZero[] = {{kPropValueRange, view.painting.valueRange},
                                                    {kPropHighlightKind, view.highlights.kind},
                                                    {kPropFootprintColor, view.highlights.footprintARGB},
                                                    {kPropRingColor, view.highlights.ringARGB}};
    for (const auto& [id, value] : unlessZero)
        if (value != 0)
            cKZPropertyHelp::SetPropertyValue(holder, id, value);
    if (view.miniMapZones)
        cKZPropertyHelp::SetPropertyValue(holder, kPropMiniMapZones, true);
    std::vector<uint32> colors;
    std::vector<uint32> texts;
    for (size_t row = 0; row < view.legend.size(); ++row)
    {
        colors.push_back(view.legend[row].rgb);
        texts.push_back(LegendRowText(view.view, row));
    }
    cKZPropertyHelp::SetPropertyValue(holder, kPropLegendColors, colors);
    cKZPropertyHelp::SetPropertyValue(holder, kPropLegendTexts, texts);
    cKZPropertyHelp::SetPropertyValue(holder, kPropLegendTitle, LegendTitleText(view.view));
}

void FillRegionMapView(cKZResExemplar& exemplar)
{
    cKZPropertyHelp::SetPropertyValue(exemplar.AsIKZPropertyHolder(), kPropTypes,
                                      std::vector<uint32>{kNetworkOccupantType});
}

void FillMiniMapTuning(cKZResExemplar& exemplar)
{
    cKZPropertyHelp::SetPropertyValue(exemplar.AsIKZPropertyHolder(), kPropHeightRamp, kHeightRamp);
    cKZPropertyHelp::SetPropertyValue(exemplar.AsIKZPropertyHolder(), kPropWaterRamp, kWaterRamp);
}

bool WriteLegendTexts(cPackageWriter& package, const sDataView& view)
{
    bool written =
        package.Text({kVQMTextResourceType, kLegendTextGroup, LegendTitleText(view.view)}, view.title);
    for (size_t row = 0; row < view.legend.size(); ++row)
        written =
            written && package.Text({kVQMTextResourceType, kLegendTextGroup, LegendRowText(view.view, row)},
                                    view.legend[row].text);
    return written;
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
    const int32 left = kMapSide + 2 * kInset;
    return {left, 0, left + kButtonColumns * (kButtonWidth + kInset) + kInset, kPanelHeight};
}

cJXRect LargeColumnArea()
{
    const int32 left = kMapSide + 2 * kInset;
    return {left, 0, left + kButtonWidth + 2 * kInset, kPanelHeight};
}

cJXRect LegendArea()
{
    return {LargeColumnArea().right, 0, kPanelWidth, kPanelHeight};
}

cJXRect DataViewButtonArea(uint32 id)
{
    for (std::span<const sPanelButton> column : kLargeColumns)
        for (size_t row = 0; row < column.size(); ++row)
            if (column[row].id == id)
                return ButtonInSlot(0, int32(row));
    const std::vector<sPanelButton> buttons = SmallFrameButtons();
    const auto found = std::find_if(buttons.begin(), buttons.end(),
                                    [id](const sPanelButton& button) { return button.id == id; });
    const int32 index = found == buttons.end() ? 0 : int32(found - buttons.begin());
    return ButtonInSlot(index / kButtonRows, index % kButtonRows);
}

cJXRect LegendTitleArea()
{
    return {0, 0, 200, 20};
}

cJXRect LegendTextArea()
{
    return kTextInLegend;
}

cJXRect LegendSwatchArea()
{
    return {kSwatchInColumn.left, kSwatchInColumn.top - kSwatchColumnLift, kSwatchInColumn.right,
            kSwatchInColumn.bottom - kSwatchColumnLift};
}

cJXRect CompassArea()
{
    return {kControlPanelWidth - 44, 6, kControlPanelWidth - 8, 30};
}

std::string DataViewsLayoutText()
{
    // The manager is a general window of the game's own class: the
    // interface names the family that reads its words, "titlebar" among them.
    // It paints nothing of its own, so the city shows beside the small layout.
    return Window(Hex(kMapViewCLSID).c_str(), kMapViewID, DataViewsArea(),
                  "iid=IHBWinGen titlebar=no outline=no paint=no") +
           Children(MapFrame() + SmallFrame() + LargeColumn(kViewModePanelID, kViewModeColumn) +
                    LargeColumn(kTrafficPanelID, kTrafficColumn) + Legend());
}

// Four faces, one a rotation; the compass's procedure shows the one of the
// view's rotation, and a press on it turns the view back to north.
std::string CompassLayoutText()
{
    const cJXRect area = CompassArea();
    static const char* const kFaces[] = {"N", "E", "S", "W"};
    std::string faces;
    for (uint32 k = 1; k <= 4; ++k)
        faces += Window("HBWinBtn", kCompassID + k, {0, 0, area.Width(), area.Height()},
                        std::string("style=standard autosize=no caption=\"") + kFaces[k - 1] +
                            "\" fillcolor=" + Colour(kCompassFaceRGB[k - 1]) + " tips=yes tiptext=\"" +
                            kCompassTip + "\"" + (k == 1 ? "" : " winflag_visible=no"));
    return Window("HBWinGen", kCompassID, area, "titlebar=no") + Children(faces);
}

bool WriteDataViews(cPackageWriter& package, std::string& error)
{
    bool written = package.Raw({0, kLayoutGroup, kDataViewsLayoutInstance}, DataViewsLayoutText());
    for (const sDataView& view : DataViews())
        written =
            written && package.Exemplar({cIKZResExemplar::kType, kDataViewGroup, kDataViewBase + view.view},
                                        [&view](cKZResExemplar& exemplar) { FillDataView(exemplar, view); });
    for (const sPanelButton& button : PanelButtons())
        written = written && WriteFace(package, button, kButtonWidth, kButtonHeight, false);
    written =
        written &&
        package.Exemplar({cIKZResExemplar::kType, kDataViewGroup, kDataViewBase + kRegionMapView},
                         FillRegionMapView) &&
        package.Exemplar({cIKZResExemplar::kType, kDataViewGroup, kMiniMapTuningInstance}, FillMiniMapTuning);
    return written || (error = "cannot write the data views", false);
}

bool WriteDataViewTexts(cPackageWriter& package, std::string& error)
{
    bool written = package.Text({kVQMTextResourceType, kLegendTextGroup, kNoViewTitleText}, "City map");
    for (const sDataView& view : DataViews())
        written = written && WriteLegendTexts(package, view);
    for (const sPanelButton& button : PanelButtons())
        written = written && WriteButtonTexts(package, button);
    return written || (error = "cannot write the data views' texts", false);
}
} // namespace GameDataFolder
