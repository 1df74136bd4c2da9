#include "Platform/StarterData/Interface/GameDataPanelLayouts.h"

#include "Platform/StarterData/Folder/GameDataFolder.h"
#include "Platform/StarterData/Interface/GameDataDataViews.h"
#include "Platform/StarterData/Interface/GameDataDemandBars.h"
#include "Platform/StarterData/Interface/GameDataLayoutText.h"
#include "Platform/StarterData/Residents/GameDataResidentPanel.h"

#include <cstddef>
#include <cstdlib>
#include <iterator>

namespace GameDataFolder
{
namespace
{
constexpr uint32 kStatusFillRGB = 0xE6ECF2;
constexpr uint32 kPauseButtonID = 0xC998BB81;
constexpr int32 kInset = kPanelInset;
// The control panel's rows: tabs, status texts, the message line and small
// square buttons.
constexpr int32 kTabTop = 6;
constexpr int32 kTabWidth = 96;
constexpr int32 kTabHeight = 24;
constexpr int32 kStatusTop = 34;
constexpr int32 kStatusHeight = 22;
// Narrow enough to leave the demand block its room on the right.
constexpr int32 kStatusWidth = 148;
constexpr int32 kMessageTop = 62;
constexpr int32 kToolTop = 90;
constexpr int32 kToolSide = 28;
constexpr int32 kToolStep = 32;
// The columns of the panels and menus.
constexpr int32 kColumnWidth = kMenuBesideButton - kInset;
constexpr int32 kColumnButtonWidth = 132;
constexpr int32 kColumnButtonHeight = 26;
constexpr int32 kColumnStep = 30;
constexpr int32 kCaptionGutter = 24;
constexpr uint32 kColumnRGB = 0x3D6B96;

// The button that brings a minimised interface back, and the call-out boxes'
// backgrounds: the large one of expanded tips and cursor texts, the small
// one of plain tips, and the cost icon.
constexpr uint32 kRestoreButtonImage = 0x53244588;
constexpr int32 kRestoreButtonSide = 24;
constexpr uint32 kRestoreGlyphRGB = 0x20303F;
constexpr uint32 kLargeCalloutImage = 0x14416190;
constexpr uint32 kSmallCalloutImage = 0x14416192;
constexpr uint32 kCostIconImage = 0x14416160;
constexpr uint32 kCostIconRGB = 0xFFD700;
constexpr uint32 kRestoreTipGroup = 0x6A231EAA;
constexpr uint32 kRestoreTipInstance = 0x8A51545D;

} // namespace

std::string ButtonTag(const sPanelButton& button, const cJXRect& area, const char* style, bool showCaption)
{
    std::string tag = "<LEGACY clsid=HBWinBtn id=" + Hex(button.id) + " " + Area(area) + " style=" + style +
                      " captionres=\"" + ResourceRef(kButtonCaptionGroup, button.id) + "\" tipres=\"" +
                      ResourceRef(kButtonTipGroup, button.id) +
                      "\" tips=yes autosize=no showcaption=" + (showCaption ? "yes" : "no");
    if (button.later)
        tag += " winflag_enabled=no";
    if (button.glyph != eGlyph::kNone)
        tag += " image=\"" + ResourceRef(kButtonFaceGroup, button.id) + "\"";
    if (button.glyph != eGlyph::kNone && showCaption)
        tag += " gutters=\"(" + std::to_string(kCaptionGutter) + ",0,2,0)\" align=left";
    return tag + ">\n";
}

std::string FacedWindow(uint32 id, const cJXRect& area, uint32 rgb, const std::string& children)
{
    return "<LEGACY clsid=HBWinGen id=" + Hex(id) + " " + Area(area) +
           " titlebar=no>\n<children>\n<LEGACY clsid=HBWinText id=0x0D47A0C0 " +
           Area({0, 0, area.Width(), area.Height()}) + " caption=\"\" fillcolor=" + Colour(rgb) + ">\n" +
           children + "</children>\n";
}

namespace
{

std::string StatusText(uint32 id, const cJXRect& area)
{
    return "<LEGACY clsid=HBWinText id=" + Hex(id) + " " + Area(area) +
           " caption=\"\" fillcolor=" + Colour(kStatusFillRGB) + " gutters=(4,0)>\n";
}

std::string StatusTexts()
{
    std::string texts;
    for (size_t index = 0; index < std::size(kStatusTextIDs); ++index)
        texts += StatusText(kStatusTextIDs[index], StatusTextArea(index));
    return texts + StatusText(kPlayerMessageLineID, PlayerMessageLineArea());
}

} // namespace

bool WriteFace(cPackageWriter& package, const sPanelButton& button, int32 width, int32 height, bool twoRows)
{
    return button.glyph == eGlyph::kNone ||
           package.Picture({kImageType, kButtonFaceGroup, button.id},
                           ButtonFace(width, height, button.glyph, button.glyphRGB, twoRows));
}

namespace
{

// The speed buttons show a second, greyed look while the game is paused.
bool IsSpeedButton(uint32 id)
{
    return id == 0x6A4FBB31 || id == 0x4A4FBB60 || id == 0x8998BBDF;
}

// The day and night modes and the signs' visibility, which the view marks on
// its menus' buttons.
bool IsMenuStateButton(uint32 id)
{
    return id == 0xCA35CB74 || id == 0xCA35CB76 || id == 0xCA35CB78 || id == 0xEB9541EB;
}

// The pause and speed buttons show pressed while theirs is the game's state,
// and so do the menus' mode buttons: the view sets their "on" flag, which
// only a toggle button shows.
bool ShowsItsState(uint32 id)
{
    return id == kPauseButtonID || IsSpeedButton(id) || IsMenuStateButton(id);
}

bool WriteFaces(cPackageWriter& package)
{
    for (const sPanelButton& button : ControlPanelTools())
        if (!WriteFace(package, button, kToolSide, kToolSide, IsSpeedButton(button.id)))
            return false;
    for (const sButtonColumn& column : ButtonColumns())
        for (const sPanelButton& button : column.buttons)
            if (!WriteFace(package, button, kColumnButtonWidth, kColumnButtonHeight, false))
                return false;
    return true;
}

namespace
{
// The call-out box's atlas: 5 x 5 tiles of 12 pixels. The frame's corners,
// edges and two bands (title and body) take columns 0, 1 and 3 of rows 0 to
// 3, with a dark line along the outer edges; the four arrow pieces, each two
// tiles, sit in column 4 and row 4 on see-through magenta. Both bands have
// one fill: a box fills the top rows behind its text from the title band's
// tile even without a title, and the frame's top edge shows beside them, so
// a title band of its own colour would show as a patch.
constexpr int32 kCalloutTile = 12;
constexpr uint32 kCalloutEdgeRGB = 0x5A4A2A;
constexpr uint32 kCalloutSeeThroughRGB = 0xFF00FF;
constexpr uint32 kPictureOpaque = 0xFF000000;

void FillCallout(cIHBBuffer& atlas, int32 left, int32 top, int32 right, int32 bottom, uint32 rgb)
{
    atlas.Fill(kPictureOpaque | rgb, left, top, right, bottom, nullptr);
}

// An arrow piece: at each step from its tip to its base the piece is as wide
// as the step is far, light inside a dark rim; the base joins the box.
void DrawCalloutArrow(cIHBBuffer& atlas, const cJXRect& piece, bool vertical, bool tipFirst)
{
    const int32 length = vertical ? piece.Height() : piece.Width();
    const int32 across = vertical ? piece.Width() : piece.Height();
    for (int32 step = 0; step < length; ++step)
    {
        const int32 reach = (tipFirst ? step : length - 1 - step) * across / (2 * length);
        const int32 middle = across / 2;
        for (int32 offset = -reach; offset <= reach; ++offset)
        {
            const int32 along = middle + offset;
            const uint32 rgb = std::abs(offset) >= reach - 1 ? kCalloutEdgeRGB : kCalloutRGB;
            const int32 x = vertical ? piece.left + along : piece.left + step;
            const int32 y = vertical ? piece.top + step : piece.top + along;
            FillCallout(atlas, x, y, x + 1, y + 1, rgb);
        }
    }
}

cJXAutoRefCount<cIHBBuffer> CalloutAtlas()
{
    constexpr int32 t = kCalloutTile;
    cJXAutoRefCount<cIHBBuffer> atlas = BlankPicture(5 * t, 5 * t);
    if (!atlas)
        return {};
    FillCallout(*atlas, 0, 0, 5 * t, 5 * t, kCalloutSeeThroughRGB);
    FillCallout(*atlas, 0, 0, 4 * t, 4 * t, kCalloutRGB);
    FillCallout(*atlas, 0, 0, 4 * t, 2, kCalloutEdgeRGB);
    FillCallout(*atlas, 0, 4 * t - 2, 4 * t, 4 * t, kCalloutEdgeRGB);
    FillCallout(*atlas, 0, 0, 2, 4 * t, kCalloutEdgeRGB);
    FillCallout(*atlas, 4 * t - 2, 0, 4 * t, 4 * t, kCalloutEdgeRGB);
    DrawCalloutArrow(*atlas, {4 * t, 0, 5 * t, 2 * t}, true, true);
    DrawCalloutArrow(*atlas, {4 * t, 2 * t, 5 * t, 4 * t}, true, false);
    DrawCalloutArrow(*atlas, {0, 4 * t, 2 * t, 5 * t}, false, true);
    DrawCalloutArrow(*atlas, {2 * t, 4 * t, 4 * t, 5 * t}, false, false);
    return atlas;
}
} // namespace

bool WriteInterfacePictures(cPackageWriter& package)
{
    return package.Picture(
               {kImageType, kInterfaceImageGroup, kRestoreButtonImage},
               ButtonFace(kRestoreButtonSide, kRestoreButtonSide, eGlyph::kMenu, kRestoreGlyphRGB, false)) &&
           package.Picture({kImageType, kInterfaceImageGroup, kLargeCalloutImage}, CalloutAtlas()) &&
           package.Picture({kImageType, kInterfaceImageGroup, kSmallCalloutImage},
                           GlyphIcon(24, eGlyph::kNone, 0, kCalloutRGB)) &&
           package.Picture({kImageType, kInterfaceImageGroup, kCostIconImage},
                           GlyphIcon(kGlyphSide, eGlyph::kStar, kCostIconRGB, kCalloutRGB)) &&
           WriteResidentPanelPictures(package);
}

} // namespace

bool WriteButtonTexts(cPackageWriter& package, const sPanelButton& button)
{
    return package.Text({kVQMTextResourceType, kButtonCaptionGroup, button.id}, button.caption) &&
           package.Text({kVQMTextResourceType, kButtonTipGroup, button.id}, ButtonTip(button).c_str());
}

cJXRect ControlPanelTabArea(size_t index)
{
    const int32 left = kInset + int32(index) * (kTabWidth + kInset);
    return {left, kTabTop, left + kTabWidth, kTabTop + kTabHeight};
}

cJXRect ControlPanelToolArea(size_t index)
{
    const int32 left = kInset + int32(index) * kToolStep;
    return {left, kToolTop, left + kToolSide, kToolTop + kToolSide};
}

cJXRect StatusTextArea(size_t index)
{
    const int32 left = kInset + int32(index) * (kStatusWidth + kInset);
    return {left, kStatusTop, left + kStatusWidth, kStatusTop + kStatusHeight};
}

cJXRect PlayerMessageLineArea()
{
    return {kInset, kMessageTop, DemandBlockArea().left - kInset, kMessageTop + kStatusHeight};
}

int32 ColumnHeight(const sButtonColumn& column)
{
    return kInset + int32(column.buttons.size()) * kColumnStep;
}

cJXRect ColumnButtonArea(size_t index)
{
    const int32 top = kInset / 2 + int32(index) * kColumnStep;
    return {4, top, 4 + kColumnButtonWidth, top + kColumnButtonHeight};
}

// The tabs along the top, the date, funds and population below them, the
// message line, and a row of small buttons at the bottom, clear of the part
// of the panel that lies below the view's edge; the demand block on the
// right.
std::string ControlPanelLayoutText()
{
    std::string children;
    for (size_t index = 0; index < ControlPanelTabs().size(); ++index)
        children += ButtonTag(ControlPanelTabs()[index], ControlPanelTabArea(index), "togglebtn", true);
    children += StatusTexts();
    for (size_t index = 0; index < ControlPanelTools().size(); ++index)
    {
        const sPanelButton& button = ControlPanelTools()[index];
        children += ButtonTag(button, ControlPanelToolArea(index),
                              ShowsItsState(button.id) ? "togglebtn" : "standard", false);
    }
    children += DemandBarsLayoutText() + CompassLayoutText();
    return FacedWindow(0x0987B48F, {0, 0, kControlPanelWidth, kControlPanelHeight}, kControlPanelRGB,
                       children);
}

// A panel sits at the view's top left; a menu carries the marker that puts
// it beside its button, right of the panel's column.
std::string ButtonColumnLayoutText(const sButtonColumn& column)
{
    std::string children;
    for (size_t index = 0; index < column.buttons.size(); ++index)
        children += ButtonTag(column.buttons[index], ColumnButtonArea(index),
                              ShowsItsState(column.buttons[index].id) ? "togglebtn" : "standard", true);
    const sPanelExtras extras = PanelExtras(column.windowID, ColumnHeight(column));
    children += extras.children;
    const int32 height = ColumnHeight(column) + extras.height;
    if (column.menu)
        children += "<LEGACY clsid=HBWinGen id=" + Hex(kMenuMarkerID) + " " +
                    Area({-kMenuBesideButton, 0, -kMenuBesideButton + 1, 1}) +
                    " titlebar=no winflag_visible=no>\n";
    const cJXRect area = column.menu ? cJXRect{0, 0, kColumnWidth, height}
                                     : cJXRect{kInset, kPanelTop, kInset + kColumnWidth, kPanelTop + height};
    return FacedWindow(column.windowID, area, kColumnRGB, children) + extras.siblings;
}

bool WritePanelLayouts(cPackageWriter& package, std::string& error)
{
    if (!package.Raw({0, kLayoutGroup, kControlPanelLayoutInstance}, ControlPanelLayoutText()))
        return error = "cannot write the control panel's layout", false;
    for (const sButtonColumn& column : ButtonColumns())
        if (!package.Raw({0, kLayoutGroup, column.layout}, ButtonColumnLayoutText(column)))
            return error = "cannot write the layout " + Hex(column.layout), false;
    if (!WriteFaces(package))
        return error = "cannot write a button's face", false;
    return WriteInterfacePictures(package) || (error = "cannot write the interface's pictures", false);
}

bool WritePanelTexts(cPackageWriter& package, std::string& error)
{
    bool written =
        package.Text({kVQMTextResourceType, kRestoreTipGroup, kRestoreTipInstance}, "Show the panel");
    for (const auto& buttons : {ControlPanelTabs(), ControlPanelTools()})
        for (const sPanelButton& button : buttons)
            written = written && WriteButtonTexts(package, button);
    for (const sButtonColumn& column : ButtonColumns())
        for (const sPanelButton& button : column.buttons)
            written = written && WriteButtonTexts(package, button);
    return written || (error = "cannot write the panel's texts", false);
}
} // namespace GameDataFolder
