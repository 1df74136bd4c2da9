/*
 * Holds the constant tables that describe the control panel's buttons and the columns of its
 * panels and menus, and hands them out as spans. The layout code walks these spans to write each
 * button's tag, face, caption and tip, so one row here feeds all of them. A button's ID is also
 * the instance of its texts and its face, which is why an ID has to be unique across all the
 * tables. The order of rows is the order on screen. ButtonTip alone computes something: it joins a
 * tip with the keys of the button's command.
 */
#include "Platform/StarterData/Interface/GameDataPanelButtons.h"

#include "Platform/StarterData/Disasters/GameDataDisasterMenu.h"
#include "Platform/StarterData/Folder/GameDataFolder.h"
#include "Platform/StarterData/Interface/GameDataKeys.h"
#include "Platform/StarterData/Interface/GameDataTints.h"
#include "Platform/StarterData/Terrain/GameDataTerrainBrushes.h"

namespace GameDataFolder
{
namespace
{
// Glyph colours that several tables share. The road, utility, commercial and industrial colours
// used further down are not defined here but come from an included header.
constexpr uint32 kZoneRGB = 0x1F7A3A;
constexpr uint32 kCivicRGB = 0x6A2A8A;
constexpr uint32 kToolRGB = 0x8A2A1A;
constexpr uint32 kViewRGB = 0x20303F;
constexpr uint32 kLandRGB = 0x5A4A2A;

// Tabs show a caption and no picture, so the glyph is kNone and the colour is never used. Keep it
// so: WriteFaces walks the tools and the columns but not the tabs, and a glyph here would make
// ButtonTag refer to a face that nobody writes.
constexpr sPanelButton kTabs[] = {
    {0x2988BC85, "Land", "Landscape tools", 0x6A935C34, eGlyph::kNone, 0},
    {0xC988BC79, "Mayor", "Found the city, then build and zone", 0x6A935CA4, eGlyph::kNone, 0},
    {0x4988BC6A, "People", "The city's residents", 0x6A935CA8, eGlyph::kNone, 0},
    {0x8988BC94, "Options", "Day and night, game, graphics and sound options", 0x6A935CAB, eGlyph::kNone, 0},
};

// These stand in one row, 28 pixels wide in steps of 32, so the fifteen reach 476 pixels from the
// first one's left edge. Their captions are not shown, which leaves the glyph and the tip to
// explain each button. The IDs of the pause and speed buttons are repeated in
// GameDataPanelLayouts.cpp, where they select the toggle style and the two-row faces; change both
// places together.
constexpr sPanelButton kTools[] = {
    {0xC998BB81, "Pause", "Pause or go on", 0x6A935CAD, eGlyph::kPause, kViewRGB},
    {0x6A4FBB31, "Slow", "Slow speed", 0x6A935CB0, eGlyph::kPlay, kViewRGB},
    {0x4A4FBB60, "Medium", "Medium speed", 0x6A935CB2, eGlyph::kPlayFaster, kViewRGB},
    {0x8998BBDF, "Fast", "Fast speed", 0x6A935CB5, eGlyph::kPlayFastest, kViewRGB},
    {0x4992046A, "Zoom in", "Zoom in", 0x6A935CB7, eGlyph::kZoomIn, kViewRGB},
    {0xE9920494, "Zoom out", "Zoom out", 0x6A935CBA, eGlyph::kZoomOut, kViewRGB},
    {0x2A4FBB08, "Rotate left", "Rotate the view left", 0x6A935CC9, eGlyph::kRotateLeft, kViewRGB},
    {0x8A4FBAEA, "Rotate right", "Rotate the view right", 0x6A935CCC, eGlyph::kRotateRight, kViewRGB},
    {0x99887766, "Query", "Query: what is this?", 0x6A935CF3, eGlyph::kQuery, kToolRGB},
    {0x8B96B73E, "Traffic", "Traffic query: who drives here?", 0x6A935CF4, eGlyph::kTraffic, kToolRGB},
    {68, "Hide", "Hide the panel", 0x6A935E3F, eGlyph::kHide, kViewRGB},
    {51, "Police", "Send the police", 0xCA935DBD, eGlyph::kPolice, kCivicRGB},
    {0x69A30679, "Firefighters", "Send the firefighters", 0x6A935D39, eGlyph::kFire, kToolRGB},
    {kFirePlaneDispatchButton, "Fire plane", "Send a fire plane", 0, eGlyph::kPlane, kToolRGB},
    {kPoliceHelicopterDispatchButton, "Helicopter", "Send a police helicopter", 0, eGlyph::kHeli, kCivicRGB},
};

// The landscape of the god panels: terrain operations on the whole map and
// the edges shared with the neighbours.
constexpr sPanelButton kGodPanel[] = {
    {54, "Terrain", "Raise, lower or erode the whole land", 0, eGlyph::kMenu, kLandRGB},
    {0x4A551A6B, "Match edges", "Match the land's edges to the neighbouring cities", 0, eGlyph::kEdges,
     kLandRGB},
};

// An established city's landscape: brushes that reshape the land under the
// pointer, each application paid from the treasury. The whole-map tools
// would tear the city down, so they stay with the city not yet founded.
constexpr sPanelButton kEstablishedGodPanel[] = {
    {kRaiseLandButton, "Raise land", "Raise the land under the pointer, paid by the stroke", 0,
     eGlyph::kRaise, kLandRGB},
    {kLowerLandButton, "Lower land", "Lower the land under the pointer, paid by the stroke", 0,
     eGlyph::kLower, kLandRGB},
    {kLevelLandButton, "Level land",
     "Level the land to the height where the stroke began, paid by the stroke", 0, eGlyph::kErode, kLandRGB},
    {kDisastersMenuButton, "Disasters", "Set the city on fire, and watch the firefighters", 0, eGlyph::kFire,
     kToolRGB},
};

// Eleven rows at 30 each make a column 330 high plus the inset. Bulldoze is the only row with a
// command, so only its tip can gain keys from ButtonTip.
constexpr sPanelButton kMayorPanel[] = {
    {0x6991EE42, "Transport", "Roads, rail, highways and ports", 0, eGlyph::kRoad, kRoadRGB},
    {0xE991EE2F, "Zones", "Residential, commercial and industrial zones", 0, eGlyph::kZone, kZoneRGB},
    {0xA994824D, "Utilities", "Power, water and garbage", 0, eGlyph::kPowerPlant, kUtilityRGB},
    {0x0991EE39, "Civic", "Police, fire, schools, health and parks", 0, eGlyph::kSchool, kCivicRGB},
    {0xE999C820, "Bulldoze", "Bulldozer", 0x6A935D36, eGlyph::kBulldozer, kToolRGB},
    {0xAB9537B7, "Signs", "Signs and labels", 0, eGlyph::kSign, kLandRGB},
    {65, "Budget", "Funds, taxes and the funding of departments", 0, eGlyph::kStar, kViewRGB},
    {0x49EDF9B7, "Advisors", "Your advisors and their advice", 0, eGlyph::kStar, kViewRGB},
    {0x99887755, "Map", "The city's map and its data views", 0, eGlyph::kQuery, kViewRGB},
    {0x15200002, "Graphs", "The city's history as graphs", 0, eGlyph::kStar, kViewRGB},
    {0xABC54125, "Styles", "The building styles the city grows in", 0, eGlyph::kZone, kZoneRGB},
};

// A single button still makes a full column. Its height, 30 plus the inset, is passed to
// PanelExtras with the window ID, and whatever height that returns is added below.
constexpr sPanelButton kResidentPanel[] = {
    {0xABB27A7A, "Vehicles", "The vehicles the city has earned", 0, eGlyph::kBus, kRoadRGB},
};

// Glyphs may repeat, as in the three stars here, because a face is stored under its button's ID
// and not under its glyph. The first row has command 0 and so a tip without keys.
constexpr sPanelButton kOptionsPanel[] = {
    {0xA9ED5617, "Day and night", "Day and night, day only or night only", 0, eGlyph::kSunAndMoon, kViewRGB},
    {0xCA58EBB7, "Game", "Game options", 0x6A935E2A, eGlyph::kMenu, kViewRGB},
    {0x098F4F6C, "Graphics", "Graphics options", 0x6A935E2D, eGlyph::kStar, kViewRGB},
    {0xA98F4F88, "Sound", "Sound and music options", 0x6A935E34, eGlyph::kPlay, kViewRGB},
    {0x26C10A3D, "Save", "Save the city", 0x6A935E36, eGlyph::kMenu, kViewRGB},
    {0x8A1DA655, "Snapshot", "Frame a snapshot", 0x6A935E4B, eGlyph::kStar, kViewRGB},
    {0xCA1DA670, "Album", "The snapshot album", 0x6A935E45, eGlyph::kStar, kIndustrialRGB},
    {0xC98F4F48, "Region", "Go to the region (asks whether to save)", 0x6A935E39, eGlyph::kEdges, kLandRGB},
    {0x26C10A3E, "Quit", "Quit the game (asks whether to save)", 0x6A935E3C, eGlyph::kHide, kToolRGB},
};

// Both erosion buttons carry the same glyph; the colour of the second sets the stronger one apart.
constexpr sPanelButton kTerrainMenu[] = {
    {0x0AA44504, "Raise all", "Raise the whole land", 0, eGlyph::kRaise, kLandRGB},
    {0x0AA44505, "Lower all", "Lower the whole land", 0, eGlyph::kLower, kLandRGB},
    {0x0AA44502, "Erode", "Wear the land down gently", 0, eGlyph::kErode, kLandRGB},
    {0x0AA44503, "Erode more", "Wear the land down hard", 0, eGlyph::kErode, kZoneRGB},
};

// Small numbers such as 49 and 41 live in the same ID space as the long ones. Using 49 again in
// another table would make two buttons write the same caption, tip and face resources.
constexpr sPanelButton kTransportMenu[] = {
    {0x2B730C5B, "Roads", "Roads, streets and avenues", 0, eGlyph::kRoad, kRoadRGB},
    {49, "Highways", "Highways", 0, eGlyph::kHighway, kRoadRGB},
    {41, "Rail", "Rail and stations", 0, eGlyph::kRail, kRoadRGB},
    {0x299237BF, "Subway", "Subway and stations", 0, eGlyph::kSubway, kRoadRGB},
    {0xE99237B4, "Bus stop", "Place a bus stop", 0x6A935DC9, eGlyph::kBus, kRoadRGB},
    {0xE99234B3, "Airports", "Airports", 0, eGlyph::kPlane, kRoadRGB},
    {0xA99234A6, "Ferries", "Ferry terminals", 0, eGlyph::kShip, kRoadRGB},
};

// Each zone button stands for three densities with a key of its own, which a single command cannot
// express. The tips therefore spell the keys out and the command is 0, so ButtonTip adds nothing;
// if those keys change, these texts must be edited by hand. The three share a glyph and differ in
// colour.
constexpr sPanelButton kZoneMenu[] = {
    {0x29920899, "Residential", "Residential zones: R low, Shift+R medium, Ctrl+R high", 0, eGlyph::kZone,
     kZoneRGB},
    {0xA998AF42, "Commercial", "Commercial zones: C low, Shift+C medium, Ctrl+C high", 0, eGlyph::kZone,
     kCommercialRGB},
    {0xC998AF00, "Industrial", "Industrial zones: I low, Shift+I medium, Ctrl+I high", 0, eGlyph::kZone,
     kIndustrialRGB},
    {48, "De-zone", "Take the zoning off", 0x6A935D2E, eGlyph::kDezone, kToolRGB},
};

// Pipes and Water share the water glyph and are told apart by colour and caption. Only the power
// lines and the pipes have a command whose keys can be shown.
constexpr sPanelButton kUtilitiesMenu[] = {
    {50, "Power lines", "Power lines", 0x6A935DEB, eGlyph::kPowerLine, kUtilityRGB},
    {57, "Power plants", "Power plants", 0, eGlyph::kPowerPlant, kUtilityRGB},
    {0x2992F72C, "Pipes", "Water pipes", 0x6A935DEE, eGlyph::kWater, kCommercialRGB},
    {53, "Water", "Pumps and water towers", 0, eGlyph::kWater, kUtilityRGB},
    {64, "Garbage", "Landfills and waste", 0, eGlyph::kGarbage, kUtilityRGB},
};

// The Police button here has ID 55 and the one that sends the police has 51; equal captions do no
// harm, since each text is stored under its own ID.
constexpr sPanelButton kCivicMenu[] = {
    {55, "Police", "Police stations and jails", 0, eGlyph::kPolice, kCivicRGB},
    {56, "Fire", "Fire stations", 0, eGlyph::kFire, kToolRGB},
    {66, "Schools", "Schools and colleges", 0, eGlyph::kSchool, kCivicRGB},
    {0x89DD5405, "Health", "Clinics and hospitals", 0, eGlyph::kHealth, kToolRGB},
    {3, "Parks", "Parks and plazas", 0, eGlyph::kPark, kZoneRGB},
    {0x09930709, "Landmarks", "Landmarks", 0, eGlyph::kStar, kCivicRGB},
    {52, "Rewards", "Buildings the city has earned", 0, eGlyph::kStar, kIndustrialRGB},
};

// IsMenuStateButton in GameDataPanelLayouts.cpp lists these three IDs so that they become toggle
// buttons. A further mode must be added there too, or its button gets the standard style and
// cannot show that it is on.
constexpr sPanelButton kDayNightMenu[] = {
    {0xCA35CB74, "Day and night", "Days and nights go by", 0x6A935E27, eGlyph::kSunAndMoon, kViewRGB},
    {0xCA35CB76, "Day only", "Always day", 0x6A935E1E, eGlyph::kSun, kIndustrialRGB},
    {0xCA35CB78, "Night only", "Always night", 0x6A935E21, eGlyph::kMoon, kCommercialRGB},
};

// Show is the one toggle in this menu, by its ID in IsMenuStateButton; the other three get the
// standard style.
constexpr sPanelButton kSignsMenu[] = {
    {0x0B954123, "Sign", "Put up a sign", 0x0B980581, eGlyph::kSign, kLandRGB},
    {0xCB95412C, "Label", "Write a label on the ground", 0x0B980587, eGlyph::kLabel, kLandRGB},
    {0xABA7ED0A, "Remove", "Remove signs and labels", 0xABCDEE11, eGlyph::kBulldozer, kToolRGB},
    {0xEB9541EB, "Show", "Show or hide signs and labels", 0x6B98058A, eGlyph::kQuery, kLandRGB},
};

// Missions and Cars have the same glyph and colour, so the caption beside the glyph is what
// distinguishes them.
constexpr sPanelButton kVehicleMenu[] = {
    {0xEBFAC720, "Missions", "Show or hide the mission signs over the vehicles", 0, eGlyph::kStar, kRoadRGB},
    {0xEBF9E342, "Ride along", "Ride along with a car, bus, train or walker", 0, eGlyph::kBus, kRoadRGB},
    {0xEBFAC717, "Cars", "Cars the city has earned", 0, eGlyph::kStar, kRoadRGB},
};

// Each row gives the layout's instance, the window's ID, whether it is a menu, and its buttons.
// The layout must be unique, but the window ID is not: the terrain menu and the day and night menu
// both use 0xCA35CBED, so a search by window ID cannot tell them apart. The flag decides
// placement, and a menu also gets the hidden marker child. Spans take their length from the
// arrays, so a row added to a table makes its column taller without a change here.
constexpr sButtonColumn kColumns[] = {
    {0x69E3D347, 0xC991EDA8, false, kGodPanel},
    {0x2BC90671, 0x69E40A1F, false, kMayorPanel},
    {0xAA1F1F57, 0xCA1F1D9C, false, kResidentPanel},
    {0x49889894, 0xC98F49F1, false, kOptionsPanel},
    {0xAA53E3EA, 0x0A78827A, false, kEstablishedGodPanel},
    {0xAAA44448, 0xCA35CBED, true, kTerrainMenu},
    {0x899302FC, 0x0992FD17, true, kTransportMenu},
    {0x4992F764, 0xE992F711, true, kZoneMenu},
    {0xE99237FF, 0xC99237A0, true, kUtilitiesMenu},
    {0xC9930681, 0x699306ED, true, kCivicMenu},
    {0xAA356502, 0xCA35CBED, true, kDayNightMenu},
    {0xCB95403E, 0xAB954023, true, kSignsMenu},
    {0x6BB27447, 0x8BB27C12, true, kVehicleMenu},
};
} // namespace

// The array has static storage, so a caller may keep the span for the whole run; the same holds
// for the two functions below.
std::span<const sPanelButton> ControlPanelTabs()
{
    return kTabs;
}

std::span<const sPanelButton> ControlPanelTools()
{
    return kTools;
}

std::span<const sButtonColumn> ButtonColumns()
{
    return kColumns;
}

std::string ButtonTip(const sPanelButton& button)
{
    // Without a command, or for a button marked as later, no keys are looked up and the string
    // stays empty.
    const std::string keys = button.command && !button.later ? ShownKeysOf(button.command) : std::string();
    // Empty keys give the plain tip, so no empty brackets appear. If the keys of the bulldozer's
    // command read "B", the tip "Bulldozer" becomes "Bulldozer (B)".
    return keys.empty() ? button.tip : std::string(button.tip) + " (" + keys + ")";
}
} // namespace GameDataFolder
