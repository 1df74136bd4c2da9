#pragma once
#include "VQM000App/Terrain/cITRNTerrainMap.h"
#include "VQMLib/Utility/VQMPoint.h"

class cIHBPersistDBSegment;
class cITRNTerrainView;

// The city's editable terrain. Operations that take a vertex or cell
// position without saying otherwise ignore positions off the grid.
class cITRNTerrain : public cITRNTerrainMap
{
public:
    static constexpr uint32 kIID = 0xC70BD37E;

    // The colours of cell highlights.
    enum eHilightColorType
    {
        kHilightRed = 0,
        kHilightGreen = 1,
        kHilightBlue = 2,
        kHilightYellow = 3,
        kHilightBlack = 4,
    };

    // After the city's initialisation: the view, normals and cliffs. Once.
    virtual void DoPostCityInit() = 0;
    // Always true; a new type is announced and redraws the ground.
    virtual bool SetTerrainType(int type) = 0;
    virtual int TerrainType() const = 0;
    // Whole-map shaping of the landscape tools; whether anything changed.
    // Levels large, gently varying land at middle altitude into terraces.
    virtual bool CreateFlatAreas(bool redisplay) = 0;
    // Turns long, high stretches of shore into cliffs rising from the sea.
    virtual bool CreateShoreCliffs(bool redisplay) = 0;

    // False, and nothing changes, outside the allowed sea levels.
    virtual bool SetSeaLevel(float level) = 0;
    virtual bool ChangeSeaLevel(bool raise) = 0;
    virtual float GetDefaultTerrainRaiseLowerAmount() const = 0;
    // Raises or lowers every vertex, clamped to the allowed heights.
    virtual void ChangeTerrainLevel(bool raise, float amount) = 0;
    // Unclamped; a water surface stays where it was. Locked vertices stay.
    virtual void SetAltitude(int index, float altitude) = 0;
    // Clamped to the allowed heights; locked vertices stay.
    virtual void SetAltitudeAtVertex(int x, int z, float altitude) = 0;
    virtual void SetAltitude(VQMRect<int>& r, float altitude, bool redisplay, uint32 tag) = 0;
    virtual void LockAltitude(VQMRect<int>& r, bool lock) = 0;
    virtual int NumberOfWaterVertices() const = 0;
    virtual int NumberOfWaterVertices(const VQMRect<int>& r) = 0;
    virtual float GetSedimentValue(float x, float z) = 0;
    // Pours water on a block that runs downhill over the next animation
    // ticks; the water is then put back as it was.
    virtual void StartFlood() = 0;
    // Places wave producers along long shores while the terrain holds a
    // wave object with room for more.
    virtual void UpdateWaveProducers() = 0;
    // Whether a wave's lane from (x, z) towards orientation runs over open
    // sea onto a shore, all inside the city.
    virtual bool IsGoodWaveProducerLocation(float x, float z, float orientation) const = 0;

    // The default brushes of the landscape tools.
    enum eBrushTypes
    {
        kBrushType0 = 0,
        kBrushType1 = 1,
        kBrushType2 = 2,
        kBrushType3 = 3,
        kBrushType4 = 4,
        kBrushType5 = 5,
        kBrushType6 = 6,
        kBrushTypeNone = 7,
    };
    struct tBrushParameters;
    struct tUIElementsForBrush;

    // False for a brush without a description.
    virtual bool ApplyBrush(uint32 brushID, tBrushParameters& parameters) = 0;
    virtual bool GetBrushExemplarID(eBrushTypes type, uint32& brushID) = 0;
    // A scrub is one stroke of the tool: a long terrain operation with the
    // brush's sounds. The mode goes on to the surface water.
    virtual void BeginBrushScrub(uint32 brushID, uint32 mode) = 0;
    virtual void EndBrushScrub(uint32 brushID, uint32 mode) = 0;
    // At the current zoom; 32 for a brush without a description.
    virtual float BrushRadius(uint32 brushID) const = 0;
    virtual int GetCostPerBrushApplication(uint32 brushID) const = 0;
    virtual bool GetUIElementsForBrush(uint32 brushID, tUIElementsForBrush& elements) const = 0;

    // Null before the view exists; no reference added.
    virtual cITRNTerrainView* GetView() = 0;
    // Asks the lighting manager for the lit colours of r's vertices.
    virtual void DoLighting(const VQMRect<int>& r) = 0;
    // Announces changed ground or water in cells; silent until the view exists.
    virtual void RedisplayTerrain(bool heightsChanged, bool waterChanged, const VQMPoint<int>& p1,
                                  const VQMPoint<int>& p2, uint32 tag) = 0;
    virtual void RedisplayTerrain(bool heightsChanged, bool waterChanged, const VQMRect<int>& r,
                                  uint32 tag) = 0;

    // Cell flags exchanged with other subsystems.
    static constexpr uint32 kCellEvenHidden = 1;
    static constexpr uint32 kCellOddHidden = 2;
    static constexpr uint32 kCellReversed = 4;
    static constexpr uint32 kCellExternalFlip = 8;

    // While accumulating, redisplays only collect the cells whose surface
    // textures the stop assigns at once.
    virtual void StartAccumulatingTextureUpdates() = 0;
    virtual void StopAccumulatingTextureUpdates() = 0;
    virtual bool IsAccumulatingTextureUpdates() = 0;

    virtual bool IsTriangulationFlipped(uint32 x, uint32 z) const = 0;
    virtual void HideTerrainCell(uint32 x, uint32 z, bool hide) = 0;
    virtual void HideEvenTriangle(uint32 x, uint32 z, bool hide) = 0;
    virtual void HideOddTriangle(uint32 x, uint32 z, bool hide) = 0;
    virtual bool IsEvenTriangleHidden(uint32 x, uint32 z) const = 0;
    virtual bool IsOddTriangleHidden(uint32 x, uint32 z) const = 0;
    virtual bool IsWholeCellHidden(uint32 x, uint32 z) const = 0;
    virtual bool IsPointHidden(float x, float z) const = 0;
    // Whether the cell's flags changed.
    virtual bool SetTerrainCellFlags(uint32 x, uint32 z, uint32 flags) = 0;
    virtual uint32 GetTerrainCellFlags(uint32 x, uint32 z) const = 0;

    virtual bool GetWaterSurfaceDisplayState() = 0;
    virtual void SetWaterSurfaceDisplayState(bool shown) = 0;
    virtual bool GetPlumbingInfoDisplayState() = 0;
    virtual void SetPlumbingInfoDisplayState(bool shown) = 0;
    // Bracket many altitude changes so that subscribers react once.
    virtual void BeginLongTerrainOperation() = 0;
    virtual void EndLongTerrainOperation() = 0;

    // Writes the height field that survives an obliteration.
    virtual bool SaveObliterated(cIHBPersistDBSegment* segment) = 0;

    // Meets the saved borders of the neighbouring cities; interactive asks
    // the player first, informNoMismatch says when nothing differs.
    virtual void ReconcileEdgesWithNeighboringCities(bool informNoMismatch, bool interactive,
                                                     bool assumeDefaultHeight) = 0;

    // One application of a brush, filled by the caller; the brush acts at
    // the end point of the stroke.
    struct tBrushParameters
    {
        float startX = 0.0f;
        float startZ = 0.0f;
        float endX = 0.0f;
        float endZ = 0.0f;
        // Negative: the view's current zoom level.
        int32 zoom = -1;
        bool redisplay = true;
        float strengthMultiplier = 1.0f;
        float sizeMultiplier = 1.0f;
        uint32 redisplayTag = 0;
        // The cells the application changed, filled by the terrain.
        VQMRect<int> affectedCells{};
        float referenceAltitude = 0.0f;
    };

    // What the scrubber tool shows of a brush: effects as (group, instance).
    struct tUIElementsForBrush
    {
        uint32 activeEchoEffect[2] = {0xEA3169E6, 2};
        uint32 idleEchoEffect[2] = {0xEA3169E6, 1};
        uint32 activeMarkerEffect[2] = {0xEA3169E6, 4};
        uint32 idleMarkerEffect[2] = {0xEA3169E6, 3};
        uint32 activeCursor = 0x071E5700;
        uint32 idleCursor = 0x071E5705;
    };
};
