/*
 * Puts the region screen's resources into a package: the signpost layouts, the region panels, a
 * tuning exemplar, two pictures and the cloud textures. WriteRegionScreen drives the work and
 * stops at the first write that fails, with the reason in error. The signposts are composed as
 * layout text, and one running row number places their lines and then sets the window's height.
 * They name their background picture by group and instance, so the picture has to be written under
 * that same pair. The label font styles are separate text that WriteRegionScreen does not write.
 */
#include "Platform/StarterData/Region/GameDataRegionScreen.h"

#include "HBFrame/Jaxell/Objects/cJXVariant.h"
#include "Platform/StarterData/Folder/GameDataFolder.h"
#include "Platform/StarterData/Interface/GameDataDialogs.h"
#include "Platform/StarterData/Interface/GameDataLayoutText.h"
#include "Platform/StarterData/Interface/GameDataPanelLayouts.h"
#include "Platform/StarterData/Region/GameDataRegionPanels.h"
#include "VQM000App/Region/cVQMWinRegionScreen.h"
#include "VQM000App/Region/cVQMWinRegionView.h"
#include "VQMLib/Windows/cWLBuffer.h"
#include "VQMRes/Exemplars/cIKZResExemplar.h"
#include "VQMRes/Exemplars/cKZResExemplar.h"

namespace GameDataFolder
{
namespace
{
constexpr uint32 kMarginProperties[] = {0xCA383CA5, 0xCA383CA6};
constexpr int32 kMargin = 150;
constexpr uint32 kCloudOpacityProperty = 0xCA383CB1;
constexpr uint8 kCloudOpacity[] = {32, 64};
constexpr uint32 kGaugeImageInstance = 0x14416327;
constexpr uint32 kSignpostPictureInstance = 0x0A551C5F;
constexpr uint32 kCloudTextures[] = {0x4A624656, 0x4A624657, 0x4A624658, 0x4A624659};
// Half-transparent white, as blue, green, red and alpha bytes.
constexpr uint32 kCloudBGRA = 0x60FFFFFF;
constexpr uint32 kGaugeAuraBarClass = 0xAA5D16A9;
constexpr int32 kSignpostWidth = 200;

struct sSignpostText
{
    uint32 id;
    const char* caption;
};
// Listed in the order they stand on the signpost, from top to bottom, which is not the order of
// the ids: 0x4A552002 comes sixth. The empty tile's signpost uses that same id for its only line.
constexpr sSignpostText kEstablishedTexts[] = {
    {0x4A552000, "City"}, {0x4A552001, "Mayor"}, {0x4A552003, "0"}, {0x4A552004, "0"},
    {0x4A552005, "0"},    {0x4A552002, "0"},     {0x4A552006, "0"},
};

// Rows are 18 pixels apart and each text is 16 high, which leaves a gap of two: row 1 spans 24 to
// 40 and row 2 starts at 42. The caption goes between the quotes as it is, so it must not contain
// a quote itself.
std::string SignpostText(uint32 id, const char* caption, int32 row)
{
    return "<LEGACY clsid=HBWinText id=" + Hex(id) + " " +
           Area({8, 6 + row * 18, kSignpostWidth - 8, 22 + row * 18}) + " caption=\"" + caption + "\" " +
           SeeThroughText() + " align=center>\n";
}

void FillRegionScreenTuning(cKZResExemplar& exemplar)
{
    cJXVariant value;
    for (uint32 property : kMarginProperties)
    {
        value.SetValSint32(kMargin);
        exemplar.AddProperty(property, &value, false);
    }
    // The local array stays in scope until AddProperty has returned, since the variant is given a
    // pointer to it and a count of two.
    uint8 opacity[] = {kCloudOpacity[0], kCloudOpacity[1]};
    value.RefUint8(opacity, 2);
    exemplar.AddProperty(kCloudOpacityProperty, &value, false);
}
} // namespace

// A panel of the city's figures with its rating gauge, or of the founding
// cost of an empty tile, over the selected tile.
std::string SignpostLayoutText(bool established)
{
    // The children come first because the window's height depends on how many rows they used. A
    // city takes nine: the button, seven texts and the gauge at 150 to 162, so the window is 12 +
    // 9 * 18 = 174 high. An empty tile takes one row and is 30 high.
    std::string children;
    int32 row = 0;
    if (established)
    {
        // The button brings its own area, 4 to 22, instead of one worked out from the row. The
        // increment after it keeps row 0 free, so the first text starts at 24, just below the
        // button.
        children += DialogButton(kSignpostPlayButtonID, SignpostPlayButtonArea(), "Play");
        ++row;
        for (const sSignpostText& text : kEstablishedTexts)
            children += SignpostText(text.id, text.caption, row++);
        children += "<LEGACY clsid=" + Hex(kGaugeAuraBarClass) + " id=0x4A553000 " +
                    Area({8, 6 + row * 18, kSignpostWidth - 8, 18 + row * 18}) + ">\n";
        ++row;
    }
    else
        children += SignpostText(0x4A552002, "0", row++);
    // The empty tile's signpost has no buttons and lets the pointer through
    // to the tile under it; the city's takes it for its play button.
    return "<LEGACY clsid=HBWinGen id=" + Hex(kSignpostWindowID) + " " +
           Area({0, 0, kSignpostWidth, 12 + row * 18}) + " image=\"" +
           ResourceRef(kInterfaceImageGroup, kSignpostPictureInstance) +
           "\" blttype=tiled titlebar=no outline=no winflag_ignoremouse=" + (established ? "no" : "yes") +
           ">\n<children>\n" + children + "</children>\n";
}

// Centred in the signpost's width of 200: 60 to 140 across. A change to its height must keep it
// above the first text at 24.
cJXRect SignpostPlayButtonArea()
{
    return {kSignpostWidth / 2 - 40, 4, kSignpostWidth / 2 + 40, 22};
}

// Each step in size adds two points and takes two from the font's ID. Size 0 gives names 11 points
// and mayors 9 under the base IDs; size 2 gives 15 and 13 under the base IDs less 4.
std::string RegionLabelFontStyleText()
{
    std::string text;
    for (uint32 size = 0; size < 3; ++size)
        text += "Region Name " + std::to_string(size) + " = DejaVu Sans, " + std::to_string(11 + 2 * size) +
                ", bold, " + Hex(cVQMWinRegionView::kLabelNameFont - 2 * size) + "\nRegion Mayor " +
                std::to_string(size) + " = DejaVu Sans, " + std::to_string(9 + 2 * size) + ", normal, " +
                Hex(cVQMWinRegionView::kLabelMayorFont - 2 * size) + "\n";
    return text;
}

bool WriteRegionScreen(cPackageWriter& package, std::string& error)
{
    if (!package.Raw({0, kLayoutGroup, kEstablishedSignpostLayout}, SignpostLayoutText(true)) ||
        !package.Raw({0, kLayoutGroup, kEmptySignpostLayout}, SignpostLayoutText(false)))
        return error = "cannot write the region signposts", false;
    // The panels' writer is handed the same error string, so its message is passed on and not
    // replaced here.
    if (!WriteRegionPanels(package, error))
        return false;
    if (!package.Exemplar(
            {cIKZResExemplar::kType, cVQMWinRegionScreen::kTuningGroup, cVQMWinRegionScreen::kTuningInstance},
            FillRegionScreenTuning))
        return error = "cannot write the region screen's tuning", false;
    // The gauge's rows run from a poor rating at the top to a good one below.
    if (!package.Picture({cWLBuffer::kImageResourceType, kInterfaceImageGroup, kGaugeImageInstance},
                         TwoColourPicture(64, 16, 0xC03020, 0x30C040)) ||
        !package.Picture({cWLBuffer::kImageResourceType, kInterfaceImageGroup, kSignpostPictureInstance},
                         TwoColourPicture(8, 8, kSignpostRGB, kSignpostRGB)))
        return error = "cannot write the rating gauge", false;
    // The message is assigned only when the textures fail; the comma then makes the whole
    // expression false.
    return WritePlainTextures(package, kCloudTextures, kCloudBGRA) ||
           (error = "cannot write the cloud textures", false);
}
} // namespace GameDataFolder
