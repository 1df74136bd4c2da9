#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "HBFrame/Jaxell/Types/cJXRect.h"
#include "Platform/Tools/StarterDataManifest.h"

#include <filesystem>
#include <string>

class cIHBBuffer;

// A small game data folder of the shape start-up looks for beside the
// executable ("Quellmark 4 Data/"), written by the game's own writers: a
// package with a layout, its picture, the system bitmaps, a cursor and
// shape-file textures; a package with an exemplar; a package of shape-file
// textures in the texture group; a package with a model; an English package with the default texts; an
// English "FontStyle.ini"; and a DejaVu font in "Fonts/". Everything the tests look
// for is named here, so that a test and the folder agree.
namespace GameDataFolder
{
constexpr const char* kFolderName = StarterDataManifest::kDataFolderName;

// The layout: a button, a text, a list box and a picture, in a window of
// this size at the main window's top left.
constexpr uint32 kLayoutInstance = 0x0D47A001;
constexpr uint32 kLayoutWindowID = 0x0D47A000;
constexpr int32 kLayoutWidth = 400;
constexpr int32 kLayoutHeight = 300;

// The button and the text, side by side below the layout's title bar. The
// button keeps its area and shows the face of the system bitmaps' normal
// frame, which lies in their light half; the text is filled with its own
// colour, so that the default black text shows on it.
constexpr cJXRect kButtonArea{10, 40, 90, 64};
constexpr cJXRect kTextArea{100, 40, 260, 64};
constexpr uint32 kSystemBitmapLightRGB = 0xC0C0C0;
constexpr uint32 kSystemBitmapDarkRGB = 0x808080;
// General windows show one plain colour behind their controls, lighter
// than the buttons' faces so that the buttons stand out, and dark texts
// read on it.
constexpr uint32 kWindowBackgroundRGB = 0xE0E0E0;
constexpr uint32 kTextFillRGB = 0xFFFFFF;
// General dialogs (the cheat box among them) frame themselves with a
// picture of 3 x 3 cells of 24 pixels: a dark edge around a light field on
// which dark text reads.
constexpr uint32 kDialogFieldRGB = 0xF0F0E0;
constexpr uint32 kDialogEdgeRGB = 0x404850;

// The picture the layout shows, and where it shows it within the layout.
constexpr uint32 kPictureGroup = 0x0D47A010;
constexpr uint32 kPictureInstance = 0x0D47A011;
constexpr int32 kPictureLeft = 200;
constexpr int32 kPictureTop = 150;
constexpr int32 kPictureWidth = 64;
constexpr int32 kPictureHeight = 48;
// Two halves, left and right, so that a picture drawn mirrored or shifted
// is told apart from the right one.
constexpr uint32 kPictureLeftRGB = 0xFF8000;
constexpr uint32 kPictureRightRGB = 0x0080FF;

// The city view's control panel (GameDataPanelLayouts.h): a panel of one
// colour with the four tab buttons along its top, the date, funds and
// population below them, the line of messages to the player and a row of
// small buttons, which the view sets at
// its bottom edge, 5 pixels in from the left on a view up to three times as
// wide as high.
constexpr uint32 kControlPanelLayoutInstance = 0xC973B411;
constexpr int32 kControlPanelWidth = 600;
constexpr int32 kControlPanelHeight = 130;
constexpr uint32 kControlPanelRGB = 0x2A5D8F;
// The buttons of the panel's row that start the dispatch tools of the fire
// planes and of the police helicopters.
constexpr uint32 kFirePlaneDispatchButton = 0x6BFC8C55;
constexpr uint32 kPoliceHelicopterDispatchButton = 0x4BFC8C2F;

// Shape-file textures in the user-interface package, one "SHPI" file per
// record, one entry each: DXT1, DXT3, DXT5, 8-bit with a palette and 24-bit.
// Each is kTextureSide square, the left half one colour and the right half
// another, both exact in every entry type.

constexpr uint32 kTextureType = 0x7AB50E44;
constexpr uint32 kTextureGroup = 0x0D47A050;
constexpr uint32 kTextureInstances[] = {0x0D47A051, 0x0D47A052, 0x0D47A053, 0x0D47A054, 0x0D47A055};
constexpr int32 kTextureSide = 16;
constexpr uint32 kTextureLeftRGB = 0xF80000;
constexpr uint32 kTextureRightRGB = 0x0000F8;

// The cursor groups of the five cursor types; each cursor is written in all.
constexpr uint32 kCursorGroups[] = {0x0, 0x1, 0x4, 0x8, 0x20};

// The style "Title" of FontStyle.ini and the ID it maps to.
constexpr uint32 kTitleStyleID = 0x0D47A020;

// Mipmapped shape-file textures in "Textures.dat", in the group the texture
// binding factory finds by texture ID: an 8 × 4 DXT1 one with a mipmap, and a
// 64 × 64 32-bit one with two.
constexpr const char* kMipmappedTexturePackage = "Textures.dat";
constexpr uint32 kBindingTextureGroup = 0x1ABE787D;
constexpr uint32 kDXT1TextureInstance = 0x0D47A050;
constexpr uint32 kMipmappedTextureInstance = 0x0D47A051;
// The road pieces' texture, plain asphalt grey, at the first piece's ID plus
// each view zoom (1 to 5) and at the other pieces' IDs, which name no zoom.
constexpr uint32 kRoadTextureInstances[] = {0x5D00, 0x5D01, 0x5D02, 0x5D03, 0x5D04, 0x5D05};
constexpr uint32 kRoadTextureBGRA = 0xFF505050;

// A textured square model of version 1.5 in "Models.dat", drawn with the
// DXT1 texture above, which the model finds by its texture ID.
constexpr const char* kModelPackage = "Models.dat";
constexpr uint32 kModelType = 0x5AD0E817;
constexpr uint32 kModelGroup = 0x0D47A060;
constexpr uint32 kModelInstance = 0x0D47A061;
constexpr float kModelSide = 16.0f;

// The network data in "Networks.dat": the network, multi-type and override
// ini files, the road's tile rules and bridge specializations, and the
// road's placement, bridge and support exemplars, and the road pieces'
// network lots (GameDataNetworkLots.h). Road takes over rail cells and rail
// road cells, and road and street each other's cells, so that either can be
// drawn along the other.
constexpr const char* kNetworkPackage = "Networks.dat";
constexpr uint32 kRoadBridgeID = 0x0D47A070;
constexpr const char* kRoadBridgeName = "Generated arch";
constexpr uint32 kRoadBridgeSpecializedSpan = 4;
constexpr uint32 kRoadCostPerCell = 12;
constexpr uint32 kRoadSupportID = 0x0D47A071;
constexpr uint32 kRoadRailPiece = 0x0D47A072;
constexpr uint32 kOverriddenPiece = 0x0D47A073;
constexpr uint32 kVerifiedPiece = 0x0D47A074;
// The road's complex and simple tile-rule resources.
constexpr uint32 kRoadTileRuleInstances[] = {8, 7};
// The streets the zone developer lays between a zone's lots: the road's
// pieces, by the street's own tile-rule resources and placement exemplar.
constexpr uint32 kStreetTileRuleInstances[] = {10, 9};
constexpr uint32 kStreetPlacementID = 0x492A03A3;
constexpr uint32 kStreetCostPerCell = 6;

// "Graphics Rules.kgr": a rule for every machine that sets the shadow
// quality, so that the configuration log shows the rules were read, and
// recommends each option group that the first start takes into the
// preferences the preferences' own default. Among them the highest graphic
// detail (lots keep only the props and textures of a detail level below
// it, and at 0 their buildings alone) and the highest texture quality,
// without which the closest zoom is not offered.
constexpr const char* kGraphicsRulesFile = "Graphics Rules.kgr";
constexpr int32 kGraphicsRulesShadowQuality = 1;
constexpr uint32 kGraphicDetailOptionGroup = 9;
constexpr uint32 kGraphicsRulesGraphicDetail = 3;
struct RecommendedOption
{
    uint32 group;
    uint32 setting;
};
// Visual effects, cars and pedestrians, shadows, texture quality,
// atmospheric and water effects, the hardware driver, the cursor, the
// translucent interface, graphic detail, varied automata speeds and
// building load speed.
constexpr RecommendedOption kGraphicsRulesOptions[] = {
    {0, 3},  {1, 3}, {2, 3}, {3, 3}, {4, 1},
    {5, 1},  {6, 1}, {7, 1}, {8, 1}, {kGraphicDetailOptionGroup, kGraphicsRulesGraphicDetail},
    {10, 1}, {15, 3}};

// A sprite animation in "Sprites.dat" with its table and its sheet, a 64 ×
// 64 32-bit shape-file texture: one facing, kSpriteFrameCount frames along
// the sheet's first row, each cell in its own colour, standing on its bottom
// middle; the rest of the sheet is transparent.
constexpr const char* kSpritePackage = "Sprites.dat";
constexpr uint32 kSpriteAnimType = 0x29A5D1EC;
constexpr uint32 kSpriteTableType = 0x09ADCD75;
constexpr uint32 kSpriteGroup = 0x0D47A080;
constexpr uint32 kSpriteInstance = 0x0D47A081;
constexpr uint32 kSpriteSheetInstance = 0x0D47A082;
constexpr int32 kSpriteSheetExponent = 6;
constexpr int32 kSpriteSheetSide = 1 << kSpriteSheetExponent;
constexpr int32 kSpriteCellWidth = 16;
constexpr int32 kSpriteCellHeight = 24;
constexpr uint32 kSpriteFrameCount = 4;
constexpr uint32 kSpriteFrameRGB[kSpriteFrameCount] = {0xE03020, 0x20E030, 0x3020E0, 0xE0E020};

// Writes the folder under parent (parent/kFolderName/...), whole or not at
// all; false, with the reason in error, when a part could not be written.
bool Write(const std::string& parent, std::string& error);
// Writes the folder's files into folder, which exists; false, with the
// reason in error, when a part could not be written.
bool WriteContents(const std::filesystem::path& folder, std::string& error);
// A 32-bit picture: the left half one colour, the right half another.
cJXAutoRefCount<cIHBBuffer> TwoColourPicture(int32 width, int32 height, uint32 leftRGB, uint32 rightRGB);
} // namespace GameDataFolder
