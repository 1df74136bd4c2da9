#pragma once
#include "HBFrame/Jaxell/Objects/cJXAddedFaces.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMLib/Occupants/cIVQMLotRetainingWallModel.h"
#include "VQMLib/Occupants/cIVQMLotRetainingWallOccupant.h"
#include "VQMLib/Occupants/cVQMOccupant.h"
#include "VQMLib/Utility/VQMRect.h"

#include <cstddef>

class cIVQM3DPlaceableObject;
class cIVQMLot;
class cJXRandom;

// A levelled lot's retaining wall: which edges are walled, a hash per edge of
// what lies beyond it, the wall type and the lot's place and size. The
// static operations decide where walls go; the lot developer and the model
// maker call them.
class cVQMLotRetainingWallOccupant
    : public cJXAddedFaces<cVQMLotRetainingWallOccupant, cVQMOccupant, cIVQMLotRetainingWallOccupant>
{
public:
    static constexpr uint32 kCLSID = 0x49C05C9F;
    static constexpr uint16 kRecordVersion = 2;
    static constexpr int kEdgeCount = 4;
    static constexpr int kZoomLevels = cIVQMLotRetainingWallModel::kZoomLevels;

    // uint32 list: the wall's texture IDs for zoom indices 0 to 4.
    static constexpr uint32 kWallTextureProperty = 0x295961F2;
    // Where the wall textures come from when the wall's own exemplar has none.
    static constexpr uint32 kDefaultWallExemplarType = 0x6534284A;
    static constexpr uint32 kDefaultWallExemplarGroup = 0x88CD66E9;
    static constexpr uint32 kDefaultWallExemplarInstance = 0x00000001;
    // Stand-in texture of zoom index 0; the others follow it.
    static constexpr uint32 kFallbackTextureID = 0x695C00C6;
    // The wall hangs this far below the lot and reaches as far above the
    // ground; a wall is never lower than the margin.
    static constexpr float kWallSkirt = 0.2f;
    static constexpr float kHeightMargin = 0.1f;
    static constexpr float kCellSize = 16.0f;
    static constexpr uint32 kRandomSalt = 0x0C09C347;

    cVQMLotRetainingWallOccupant();

    static void* operator new(std::size_t size);
    static void operator delete(void* memory);

    cIVQMOccupant* AsOccupant() override;
    void SetSize(const float size[3]) override;
    cIVQMLot* GetLot() override;
    void SetLot(cIVQMLot* lot) override;
    int GetEdgeFlags() override;
    void SetEdgeFlags(int flags) override;
    void GetEdgeHashArray(int hashes[4]) override;
    void SetEdgeHashArray(const int hashes[4]) override;
    uint32 GetRetainingWallType() override;
    void SetRetainingWallType(uint32 type) override;

    // Lets go of the lot when initialized.
    bool Shutdown() override;
    // Version 2, the occupant record, then the wall's own fields and lot.
    bool Write(cIHBOStream& stream) const override;
    // Edges with a non-zero hash get their flag back.
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override;
    void GetPosition(float pos[3]) override;
    void SetPosition(const float pos[3]) override;
    // From the lot's altitude down by the wall height.
    void GetBoundingBox(float min[3], float max[3]) override;

    // The hash of every edge of the rectangle, 0 where the edge needs no
    // wall, and the highest terrain along the walled edges (never below the
    // altitude plus the margin); true when any edge needs a wall. The lot is
    // not used.
    static bool GetLotWallEdgeFlags(cIVQMLot* lot, float altitude, const VQMRect<int>& rect, int hashes[4],
                                    float& maxHeight);
    // One of the lot configuration's wall IDs, drawn at random; 0 for none.
    static uint32 GetRetainingWallType(cIVQMLot* lot);
    // Adds (always answering false) or removes (true when a wall went) the
    // lot's wall; either way lot flag 0x04 follows.
    static bool AddRetainingWallOccupant(cIVQMLot* lot, bool add);
    // Rebuilds the models of the edges whose hash changed, or adds a wall to
    // a levelled lot that has none.
    static void UpdateRetainingWalls(cIVQMLot* lot);
    static void UpdateSurroundingRetainingWalls(cIVQMLot* lot);
    // Makes the models of every flagged edge, or drops all the occupant's
    // models. Always true.
    static bool AddRetainingWallModels(cIVQMOccupant* occupant, bool add, bool insert);
    static bool AddRetainingWallModel(cIVQMOccupant* occupant, cIVQMLotRetainingWallOccupant* wall, int edge,
                                      bool add, bool insert);
    // The first of the placeable object's first 16 models that is the wall
    // of the edge, with a reference added.
    static bool FindRetainingWallModel(cIVQM3DPlaceableObject* placeable, int edge,
                                       cIVQMLotRetainingWallModel*& out);
    // The five texture IDs a new model of the occupant takes.
    static void GetWallTextures(cIKZPropertyHolder* holder, uint32 textures[kZoomLevels]);

    // v to the nearest integer, ties to even; saturating, NaN gives 0.
    static int32 NearestInt(float v);

    // The class's generator; tests seed it.
    static cJXRandom& Random();

protected:
    ~cVQMLotRetainingWallOccupant() override;

private:
    static cIVQMLotRetainingWallOccupant* FindWall(cIVQMLot* lot, cJXAutoRefCount<cIVQMOccupant>& occupant);
    static bool AddWall(cIVQMLot* lot);
    static bool RemoveWall(cIVQMLot* lot);
    static void AddModel(cIVQMOccupant* occupant, cIVQMLotRetainingWallOccupant* wall, int edge, bool insert);
    static void RemoveModel(cIVQMOccupant* occupant, int edge);
    void SetEdgeFlagsFromHashes();
    // Bit e for every edge e with a non-zero hash.
    static int EdgeFlagsOf(const int hashes[4]);

    uint32 mWallType = 0;
    cJXAutoRefCount<cIVQMLot> mpLot;
    int32 mEdgeFlags = 0;
    int32 mEdgeHashes[kEdgeCount] = {};
    float mPosition[3] = {};
    float mSize[3] = {};
};

cIHBUnknown* ZADID_CreatecVQMLotRetainingWallOccupant();
