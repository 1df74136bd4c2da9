/*
 * Writes the build menus' entries from one table and draws the pictures that go with them.
 * WriteCatalogItems walks kItems and gives each entry an exemplar, filled by FillItem, and an icon
 * strip from CatalogIcon, both under the same instance number; then it writes the menu frame under
 * each of its image IDs and hands over to WriteBuildingMenuIcons. MenuFramePicture builds a frame
 * from a pointer, two rows of caps and a middle, for the tertiary menus here and, through
 * SecondaryMenuFramePicture, for callers elsewhere.
 */
#include "Platform/StarterData/Interface/GameDataCatalogItems.h"

#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "Platform/StarterData/Folder/GameDataPackageWriter.h"
#include "Platform/StarterData/Interface/GameDataBuildingMenuItems.h"
#include "Platform/StarterData/Interface/GameDataPanelLayouts.h"
#include "Platform/StarterData/Interface/GameDataTints.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMSim/Landfill/cVQMLandfillZone.h"
#include "VQMUI/Catalog/VQMCatalogExemplars.h"

#include <vector>

namespace GameDataFolder
{
namespace
{
using nVQMUI::kCatalogDescriptionProperty;
using nVQMUI::kCatalogIconProperty;
using nVQMUI::kCatalogItemIDProperty;
using nVQMUI::kCatalogNameProperty;
using nVQMUI::kCatalogSortProperty;

constexpr uint32 kRailRGB = 0x6A3A1A;
constexpr uint32 kWaterRGB = 0x1F4FA0;
constexpr uint32 kResidentialRGB = 0x1F7A3A;
constexpr uint32 kDezoneRGB = 0x8A2A1A;
constexpr uint32 kGarbageRGB = 0x6A5A2A;

// The items hold spans over these lists and not copies, so the lists have to be named constants
// that live as long as kItems.
constexpr uint32 kRoads[] = {kRoadsMenu};
constexpr uint32 kRail[] = {kRailMenu};
constexpr uint32 kSubway[] = {kSubwayMenu};
constexpr uint32 kWater[] = {kWaterMenu};
constexpr uint32 kPower[] = {kPowerMenu};
constexpr uint32 kHighways[] = {kHighwaysMenu};
constexpr uint32 kResidential[] = {kResidentialMenu};
constexpr uint32 kCommercial[] = {kCommercialMenu};
constexpr uint32 kIndustrial[] = {kIndustrialMenu};
// De-zone is one item listed in three menus: FillItem sets one property for each ID here, so a
// single exemplar serves them all.
constexpr uint32 kEveryZone[] = {kResidentialMenu, kCommercialMenu, kIndustrialMenu};
constexpr uint32 kGarbage[] = {kGarbageMenu};

// Network items by the IDs the view starts its network tools by, zones by
// their zone types.
constexpr sCatalogItem kItems[] = {
    {"Road", "A two-lane road for cars, buses and trucks", 0x8C329937, 1, kRoads, eGlyph::kRoad, kRoadRGB},
    {"Street", "A quiet street for homes and shops; slow traffic", 0xEA6E379D, 2, kRoads, eGlyph::kStreet,
     kRoadRGB},
    {"Avenue", "A wide four-lane road for heavy traffic", 0x2B730C5B, 3, kRoads, eGlyph::kAvenue, kRoadRGB},
    {"Highway", "A four-lane highway for fast traffic between the city's far ends", 49, 1, kHighways,
     eGlyph::kHighway, kRoadRGB},
    {"Rail", "Railway track for freight and passenger trains", 41, 1, kRail, eGlyph::kRail, kRailRGB},
    {"Subway", "Subway track below the streets", 0x299237BF, 1, kSubway, eGlyph::kSubway, kRailRGB},
    {"Water pipes", "Pipes that carry water under the ground", 0x2992F72C, 1, kWater, eGlyph::kWater,
     kWaterRGB},
    {"Power lines", "Lines that carry power to the zones", 50, 1, kPower, eGlyph::kPowerLine, kUtilityRGB},
    {"Low density residential", "Houses: R", 1, 1, kResidential, eGlyph::kZone, kResidentialRGB, 1},
    {"Medium density residential", "Town houses and small flats: Shift+R", 2, 2, kResidential, eGlyph::kZone,
     kResidentialRGB, 2},
    {"High density residential", "Apartment towers: Ctrl+R", 3, 3, kResidential, eGlyph::kZone,
     kResidentialRGB, 3},
    {"Low density commercial", "Corner shops and offices: C", 4, 1, kCommercial, eGlyph::kZone,
     kCommercialRGB, 1},
    {"Medium density commercial", "Stores and office blocks: Shift+C", 5, 2, kCommercial, eGlyph::kZone,
     kCommercialRGB, 2},
    {"High density commercial", "Office towers: Ctrl+C", 6, 3, kCommercial, eGlyph::kZone, kCommercialRGB, 3},
    {"Agriculture", "Farms on cheap land: I", 7, 1, kIndustrial, eGlyph::kFarm, kIndustrialRGB},
    {"Light industry", "Workshops and light manufacturing: Shift+I", 8, 2, kIndustrial, eGlyph::kFactory,
     kIndustrialRGB},
    {"Heavy industry", "Factories and plants, with their pollution: Ctrl+I", 9, 3, kIndustrial,
     eGlyph::kFactory, kDezoneRGB},
    {"De-zone", "Take the zoning off the land", 0, 9, kEveryZone, eGlyph::kDezone, kDezoneRGB},
    {"Landfill", "A landfill zone: the city's garbage trucks bring its garbage here",
     cVQMLandfillZone::kLandfillZone, 1, kGarbage, eGlyph::kGarbage, kGarbageRGB},
};

// The frames' atlas: the pointer, then the arrow caps in their four states
// above and below the strip's middle, cut as the view's tertiary menus cut
// it.
constexpr uint32 kMenuFrames[] = {0x14215ED0, 0x14215ED1, 0x14215ED2, 0x14215ED3, 0x14215ED4, 0x14215EDD};
// With a cap of 25 pixels above and below, the frame comes to 80 pixels in height.
constexpr int32 kMiddleHeight = 30;
// The pointer's width, and where its tip lies in it: the opening button's
// middle. A secondary menu's pointer is longer and its tip lower.
struct sPointerCut
{
    int32 width;
    int32 tipX;
    int32 tipY;
};
// The tip given here is the left edge of the button's middle; DrawPointer adds half an icon side
// to tipX, so this wedge starts at column 49 and the secondary one at column 62.
constexpr sPointerCut kTertiaryPointer{80, 27, 29};
constexpr sPointerCut kSecondaryPointer{94, 40, 34};
// CatalogIcon also steps through ButtonFace's strip by this count, so it has to match the number
// of looks drawn there.
constexpr int32 kStates = 4;
constexpr uint32 kMenuOpaque = 0xFF000000;
// The same colour as the disabled cap, so a cap that cannot scroll blends into the strip.
constexpr uint32 kStripRGB = 0x3D6B96;
// Disabled, normal, pressed and under the mouse.
constexpr uint32 kCapRGB[kStates] = {0x3D6B96, 0x4D7BA6, 0x2D5B86, 0x6D9BC6};
// In the order of kCapRGB, since DrawCap indexes both with the same state.
constexpr uint32 kArrowRGB[kStates] = {0x6A8AAA, 0xF2F6FA, 0xF2F6FA, 0xFFFFFF};

void FillRect(cIHBBuffer& picture, int32 left, int32 top, int32 right, int32 bottom, uint32 rgb)
{
    picture.Fill(kMenuOpaque | rgb, left, top, right, bottom, nullptr);
}

// A triangle pointing up or down, its base 15 pixels wide.
void DrawArrow(cIHBBuffer& picture, int32 centreX, int32 centreY, bool up, uint32 rgb)
{
    constexpr int32 kHalfBase = 7;
    for (int32 row = 0; row <= kHalfBase; ++row)
    {
        // Row 0 is the tip, one pixel wide, and row 7 the base. Pointing up, the rows run from
        // centreY - 3 down to centreY + 4; pointing down, the same rows are filled in reverse.
        const int32 y = centreY - kHalfBase / 2 + (up ? row : kHalfBase - row);
        FillRect(picture, centreX - row, y, centreX + row + 1, y + 1, rgb);
    }
}

void DrawCap(cIHBBuffer& picture, const sPointerCut& pointer, int32 state, int32 top, bool up)
{
    // The states stand side by side to the right of the pointer: with a pointer 80 wide, state 2
    // starts at column 186.
    const int32 left = pointer.width + state * kMenuStripWidth;
    FillRect(picture, left, top, left + kMenuStripWidth, top + kMenuCapHeight, kMenuFrameRGB);
    // The inner fill leaves the border on three sides only. An upper cap stays open at its bottom
    // and a lower one at its top, so no line divides them from the middle.
    FillRect(picture, left + 1, top + (up ? 1 : 0), left + kMenuStripWidth - 1,
             top + kMenuCapHeight - (up ? 0 : 1), kCapRGB[state]);
    DrawArrow(picture, left + kMenuStripWidth / 2, top + kMenuCapHeight / 2, up, kArrowRGB[state]);
}

// A wedge from the strip's left edge to a tip beside the opening button.
void DrawPointer(cIHBBuffer& picture, const sPointerCut& pointer)
{
    constexpr int32 kHalfHeight = 12;
    const int32 tipX = pointer.tipX + kCatalogIconSide / 2;
    for (int32 x = tipX; x < pointer.width; ++x)
    {
        // Grows from 0 at the tip to 11 at the strip: for the tertiary pointer the last column,
        // 79, gives 30 * 12 / 31. The divisor cannot be zero, as the loop runs only while the tip
        // lies left of the width.
        const int32 half = (x - tipX) * kHalfHeight / (pointer.width - tipX);
        // One pixel more above and below than the fill that follows, which leaves the wedge a
        // border along both slopes.
        FillRect(picture, x, pointer.tipY - half - 1, x + 1, pointer.tipY + half + 2, kMenuFrameRGB);
        FillRect(picture, x, pointer.tipY - half, x + 1, pointer.tipY + half + 1, kStripRGB);
    }
}

// The tertiary frame measures 292 by 80 pixels and the secondary one 306 by 80. An empty reference
// means that the buffer could not be made.
cJXAutoRefCount<cIHBBuffer> MenuFramePicture(const sPointerCut& pointer)
{
    const int32 height = 2 * kMenuCapHeight + kMiddleHeight;
    cJXAutoRefCount<cIHBBuffer> picture = BlankPicture(pointer.width + kStates * kMenuStripWidth, height);
    if (!picture)
        return {};
    DrawPointer(*picture, pointer);
    for (int32 state = 0; state < kStates; ++state)
    {
        DrawCap(*picture, pointer, state, 0, true);
        DrawCap(*picture, pointer, state, kMenuCapHeight + kMiddleHeight, false);
    }
    // Only the first state's column gets a middle; between the caps of the other three the picture
    // stays see-through.
    FillRect(*picture, pointer.width, kMenuCapHeight, pointer.width + kMenuStripWidth,
             kMenuCapHeight + kMiddleHeight, kMenuFrameRGB);
    FillRect(*picture, pointer.width + 1, kMenuCapHeight, pointer.width + kMenuStripWidth - 1,
             kMenuCapHeight + kMiddleHeight, kStripRGB);
    return picture;
}

void FillItem(cKZResExemplar& record, const sCatalogItem& item, uint32 instance)
{
    cIKZPropertyHolder* holder = record.AsIKZPropertyHolder();
    record.AddProperty(kExemplarNameProperty, cJXString(item.name), false);
    record.AddProperty(kCatalogNameProperty, cJXString(item.name), false);
    record.AddProperty(kCatalogDescriptionProperty, cJXString(item.description), false);
    // The icon is named by its instance alone, which works because WriteCatalogItems stores the
    // picture under the exemplar's own number.
    cKZPropertyHelp::SetPropertyValue(holder, kCatalogIconProperty, instance);
    cKZPropertyHelp::SetPropertyValue(holder, kCatalogItemIDProperty, item.itemID);
    cKZPropertyHelp::SetPropertyValue(holder, kCatalogSortProperty, item.sortKey);
    // The menu's ID is itself the property; an item with an empty list would carry no menu's
    // property.
    for (const uint32 menu : item.menus)
        cKZPropertyHelp::SetPropertyValue(holder, menu, uint32(1));
}
} // namespace

cJXAutoRefCount<cIHBBuffer> CatalogIcon(eGlyph glyph, uint32 rgb, int32 dots)
{
    constexpr int32 kDot = 4;
    constexpr int32 kMargin = 4;
    cJXAutoRefCount<cIHBBuffer> icon = ButtonFace(kCatalogIconSide, kCatalogIconSide, glyph, rgb, false);
    for (int32 look = 0; icon && look < kStates; ++look)
        for (int32 dot = 0; dot < dots; ++dot)
        {
            // Dots run leftwards from the corner with 2 pixels between them: in the first look,
            // dot 0 covers columns 36 to 39 and dot 1 columns 30 to 33. With no dots the strip
            // stays as ButtonFace drew it.
            const int32 right = (look + 1) * kCatalogIconSide - kMargin - dot * (kDot + 2);
            const int32 bottom = kCatalogIconSide - kMargin;
            FillRect(*icon, right - kDot, bottom - kDot, right, bottom, rgb);
        }
    return icon;
}

cJXAutoRefCount<cIHBBuffer> SecondaryMenuFramePicture()
{
    return MenuFramePicture(kSecondaryPointer);
}

std::span<const sCatalogItem> CatalogItems()
{
    return kItems;
}

bool WriteCatalogItems(cPackageWriter& package, std::string& error)
{
    // Numbers follow the table's order, from 0x0D47B400 for Road to 0x0D47B412 for Landfill, so an
    // entry put in the middle renumbers all those after it.
    uint32 instance = kCatalogFirstInstance;
    for (const sCatalogItem& item : kItems)
    {
        if (!package.Exemplar({cIKZResExemplar::kType, kCatalogItemGroup, instance},
                              [&](cKZResExemplar& record) { FillItem(record, item, instance); }) ||
            !package.Picture({kImageType, kCatalogIconGroup, instance},
                             CatalogIcon(item.glyph, item.glyphRGB, item.dots)))
            return error = std::string("cannot write the catalog item ") + item.name, false;
        // Advanced only after both records are written, so that exemplar and icon share a number.
        ++instance;
    }
    // Drawn once and written under all six image IDs, since these menus share one look.
    const cJXAutoRefCount<cIHBBuffer> frame = MenuFramePicture(kTertiaryPointer);
    for (const uint32 frameImage : kMenuFrames)
        if (!package.Picture({kImageType, kInterfaceImageGroup, frameImage}, frame))
            return error = "cannot write a menu frame", false;
    return WriteBuildingMenuIcons(package, error);
}
} // namespace GameDataFolder
