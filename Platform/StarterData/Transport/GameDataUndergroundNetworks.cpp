/*
 * Writes what the underground pipes and subway need: textures, models, tile rules, data views and,
 * for the subway alone, path sets. WriteUndergroundNetworks runs WriteKind on each row of kKinds,
 * then writes the trench textures and the subway's paths once. Both kinds use kUndergroundPieces,
 * and so the same piece IDs and rules text; the model offset in each row is there to keep their
 * models apart. The first failed write ends the work with false, and no reason is passed back.
 */
#include "Platform/StarterData/Transport/GameDataUndergroundNetworks.h"

#include "Platform/StarterData/Folder/GameDataFolder.h"
#include "Platform/StarterData/Folder/GameDataPackageWriter.h"
#include "Platform/StarterData/Interface/GameDataBoxModel.h"
#include "VQM000App/DataViews/cVQMDataViewDefinition.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"

#include <string_view>
#include <vector>

namespace GameDataFolder
{
namespace
{
constexpr uint32 kTrenchTextureGroup = 0x891B0E1A;
constexpr uint32 kTrenchTextures[] = {0x095A8D70, 0xE95A8D8D};

// Properties of a data-view exemplar.
constexpr uint32 kViewLevelProperty = 0x4A0B47E3;
constexpr uint32 kCustomViewProperty = 0x4A0B47EB;
constexpr int32 kPipeViewLevel = 1;
constexpr int32 kSubwayViewLevel = 2;
constexpr uint32 kPipeCustomView = 0x6A19BDD8;
constexpr uint32 kSubwayCustomView = 0x4A19BDE3;

// ruleInstances is a reference, so it must bind to an array of exactly two entries that outlives
// the table. bodyTextures must not be empty, because WriteModels puts its first entry on the
// models.
struct tUndergroundKind
{
    const char* name;
    const uint32 (&ruleInstances)[2];
    // The body textures the pieces look up, straight and bent, whole,
    // distressed and burst.
    std::vector<uint32> bodyTextures;
    uint32 bodyBGRA;
    uint32 modelOffset;
    // Half the width and the height of a model's arms.
    float armHalfWidth;
    float armHeight;
    uint32 toolView;
    int32 viewLevel;
    uint32 customView;
};

const tUndergroundKind kKinds[] = {
    {"pipes",
     kPipeTileRuleInstances,
     {0x8A1B1D4A, 0xEA38125B, 0xEA1B27F1, 0x0A3813E1},
     kPipeBodyBGRA,
     kPipeModelOffset,
     1.2f,
     1.1f,
     kPipeToolView,
     kPipeViewLevel,
     kPipeCustomView},
    {"subway",
     kSubwayTileRuleInstances,
     {0xE953F219, 0x8A11CE6F, 0xAA1B0446, 0x6A1B0358, 0xA961018A},
     kSubwayBodyBGRA,
     kSubwayModelOffset,
     3.0f,
     3.0f,
     kSubwayToolView,
     kSubwayViewLevel,
     kSubwayCustomView},
};

// The arms of a piece, from its middle to each edge it joins, in the
// body's frame: x across, z along, edge 0 towards -x and edge 1 towards -z.
std::vector<ModelBox> ArmBoxes(uint8 edges, float halfWidth, float height)
{
    constexpr float kHalfCell = 8.0f;
    const float w = halfWidth;
    // Each arm runs from its edge through the middle to the far side of the crossing arm, so that
    // arms overlap there and a bend has no notch. For the pipes, with w = 1.2, a mask of 0b0011
    // gives one box with x from -8 to 1.2 and one with z from -8 to 1.2, both covering the middle
    // square of 2.4 m. A mask of 0 gives no boxes.
    const ModelBox arms[4] = {{{-kHalfCell, 0, -w}, {w, height, w}},
                              {{-w, 0, -kHalfCell}, {w, height, w}},
                              {{-w, 0, -w}, {kHalfCell, height, w}},
                              {{-w, 0, -w}, {w, height, kHalfCell}}};
    std::vector<ModelBox> boxes;
    for (int edge = 0; edge < 4; ++edge)
        if (edges >> edge & 1)
            boxes.push_back(arms[edge]);
    return boxes;
}

bool WriteModels(cPackageWriter& package, const tUndergroundKind& kind)
{
    // The pieces to skip are picked by position, first and fifth, so reordering kUndergroundPieces
    // changes which ones get a model here.
    for (const tRoadPiece& piece : kUndergroundPieces)
    {
        // The straight and the dead end build their own bodies.
        if (piece.mId == kUndergroundPieces[0].mId || piece.mId == kUndergroundPieces[4].mId)
            continue;
        const std::vector<uint8> model =
            BoxesModelBytes(ArmBoxes(piece.mEdges, kind.armHalfWidth, kind.armHeight), kind.bodyTextures[0]);
        // Offset and piece ID are joined by OR, so the offset has to leave clear the bits in which
        // the IDs differ, or two pieces would share a key.
        if (!package.Raw({kModelType, kUndergroundModelGroup, kind.modelOffset | piece.mId},
                         std::string_view(reinterpret_cast<const char*>(model.data()), model.size())))
            return false;
    }
    return true;
}

void FillView(cKZResExemplar& record, const tUndergroundKind& kind)
{
    record.AddProperty(kExemplarNameProperty, cJXString(kind.name), false);
    cIKZPropertyHolder* holder = record.AsIKZPropertyHolder();
    cKZPropertyHelp::SetPropertyValue(holder, kViewLevelProperty, kind.viewLevel);
    cKZPropertyHelp::SetPropertyValue(holder, kCustomViewProperty, kind.customView);
}

bool WriteKind(cPackageWriter& package, const tUndergroundKind& kind)
{
    bool written =
        WritePlainTextures(package, kind.bodyTextures, kind.bodyBGRA) && WriteModels(package, kind);
    // A failed write leaves written false for good, and the && then skips the remaining rules and
    // the view.
    for (const uint32 instance : kind.ruleInstances)
        written = written &&
                  package.Raw({kTileRuleType, kTileRuleGroup, instance}, TileRulesText(kUndergroundPieces));
    return written && package.Exemplar({cIKZResExemplar::kType, cVQMDataViewDefinition::kExemplarGroup,
                                        cVQMDataViewDefinition::InstanceOf(kind.toolView)},
                                       [&kind](cKZResExemplar& record) { FillView(record, kind); });
}

// One track through the middle of each edge carries the trains both ways.
bool WriteSubwayPaths(cPackageWriter& package)
{
    // No piece is skipped here, unlike in WriteModels: the straight and the dead end get their
    // tracks too.
    for (const tRoadPiece& piece : kUndergroundPieces)
        if (!package.Raw({kPathSetType, kSubwayPathGroup, kSubwayPathOffset | piece.mId},
                         PathSetText(piece.mEdges, kSubwayPathType, 0)))
            return false;
    return true;
}
} // namespace

bool WriteUndergroundNetworks(cPackageWriter& package)
{
    for (const tUndergroundKind& kind : kKinds)
        if (!WriteKind(package, kind))
            return false;
    return WritePlainTextures(package, kTrenchTextureGroup, kTrenchTextures, kTrenchBGRA) &&
           WriteSubwayPaths(package);
}
} // namespace GameDataFolder
