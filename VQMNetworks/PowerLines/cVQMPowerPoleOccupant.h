#pragma once
#include "HBFrame/Graphic/KorGLHelp/sVF_V3F_C4UB_T2F.h"
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "Q3DLib/cQ3DModelInstanceBasic.h"
#include "Q3DLib/cQ3DTransform.h"
#include "Q3DLib/cQ3DVector3.h"
#include "VQMLib/Occupants/cVQMOccupant.h"
#include "VQMNetworks/PowerLines/cIVQMPowerPoleOccupant.h"
#include "VQMNetworks/PowerLines/cVQMPowerLineOccupant.h"

#include <array>
#include <map>
#include <vector>

class cIHBPersistResourceManager;
class cIKZPropertyHolder;
class cIKZResExemplar;
class cIQ3DTextureBindingFactory;
class cIVQMLightingManager;
class cIVQMNetworkDrawContext;
class cIVQMVisualEffect;
class cQ3DTextureBinding;

// A power pole: its own model on a square concrete foundation whose walls
// reach down to the ground, and one connection per neighbouring pole. Of the
// two poles of a connection the one earlier in cell order owns the four
// wires (cubic curves that sag between the attachment points) and the wire
// cells they cross.
class cVQMPowerPoleOccupant : public cIVQMPowerPoleOccupant,
                              public cIHBMessageTarget2,
                              public cVQMOccupant,
                              public cQ3DModelInstanceBasic
{
public:
    static constexpr uint32 kCLSID = 0x09C05C6A;
    static constexpr uint16 kRecordVersion = 5;
    static constexpr uint16 kOldestRecordVersion = 4;
    // Network pieces answer this identity too.
    static constexpr uint32 kNetworkIdentityIID = 0xA9764C8C;
    // Asked of the pole, answered by its loaded model.
    static constexpr uint32 kModelMeshIID = 0x26A68448;

    // The wire tuning's exemplar.
    static constexpr uint32 kTuningType = 0x6534284A;
    static constexpr uint32 kTuningGroup = 0xE7E2C2DB;
    static constexpr uint32 kTuningInstance = 0xC911E35B;

    static constexpr uint32 kPowerLineTexture = 0xAA9DA78E;
    static constexpr uint32 kPowerLineBuoyTexture = 0xC9AF0FCD;
    static constexpr uint32 kFoundationTopTexture = 0x0912220E;
    static constexpr uint32 kFoundationWallTexture = 0x08080004;

    static constexpr int kWiresPerConnection = 4;
    static constexpr int kZoomLevels = 5;
    // The zoom the shared textures are bound for before the first draw.
    static constexpr int32 kNoZoom = 5;
    // Until a city says otherwise.
    static constexpr float kDefaultCellWidth = 16.0f;
    // Bounds on what damaged tuning or loaded positions can ask for.
    static constexpr int kMaxWireSamples = 4096;
    static constexpr int kMaxWireCellSteps = 65536;

    using tPoints = std::vector<cQ3DVector3>;
    using tAttachmentTable = std::array<std::array<cQ3DVector3, kWiresPerConnection>, 4>;

    struct tConnection
    {
        cJXAutoRefCount<cVQMPowerPoleOccupant> pole;
        // Filled only on the drawing side.
        std::vector<cJXAutoRefCount<cVQMPowerLineOccupant>> wireCells;
        bool cellsInserted = false;
        bool draws = false;
        int32 otherCellX = 0;
        int32 otherCellZ = 0;
        std::vector<tPoints> wires;
        // Three points per wire, only over water.
        std::vector<tPoints> markerCurves;
    };

    // The wire tuning; the tuning exemplar overrides the defaults.
    struct tWireTuning
    {
        float maxHorizontalControlPointDistance = 16.0f;
        float horizontalControlPointPercent = 10.0f;
        float maxVerticalControlPointDistance = 10.0f;
        float verticalControlPointPercent = 0.15f;
        float curveDistanceBetweenPoints = 8.0f;
        uint32 minNumBezierPoints = 5;
        std::array<float, kZoomLevels> powerLineWidthFactors = {0.3f, 0.3f, 0.3f, 0.3f, 0.3f};
        int64 costOfDemolition = 0;
    };

    static const tAttachmentTable cardinalConnectionPoints;
    static const tAttachmentTable diagonalConnectionPoints;

    cVQMPowerPoleOccupant();

    // Counts by hand: its identity and count build on its base cVQMOccupant.
    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    // The pole's interface.
    cIVQMOccupant* AsOccupant() override;
    int GetNumberOfConnections() override;
    bool GetWireCells(int index, std::vector<VQMPoint<uint32>>& cells) override;
    void BreakAllConnectionsAtDestination(bool quiet) override;
    cIVQMOccupant* GetConnectionOccupant(int index) override;
    void GetCell(int& x, int& z) override;
    void InsertAllPowerLineOccupants() override;
    int64 GetCostOfDemolition() override;
    bool GetDistressed() override;
    void SetDistressed(bool distressed) override;
    bool IsPreview() override;
    void SetPreview(bool preview) override;
    void RemoveConnection(cIVQMPowerPoleOccupant* other, bool quiet) override;

    // Life cycle: Init() for a loaded pole, Init(exemplar, mask) for a new
    // one (which runs Init() itself).
    bool Init() override;
    bool Init(cIKZResExemplar* exemplar, int directionsMask);
    // Breaks every connection quietly and lets go of everything.
    bool Shutdown() override;

    // Versions 4 and 5 read; 5 written.
    bool Write(cIHBOStream& stream) const override;
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override;

    bool GetWireCells(cVQMPowerPoleOccupant* other, std::vector<VQMPoint<uint32>>& cells);
    // The pole itself, its translation brought up to date.
    bool GetModelInstances(int zoom, int rotation, cIQ3DModelInstance** out, int capacity, int& count);
    void GetPosition(float pos[3]) override;
    void SetPosition(const float pos[3]) override;
    // The pole's cell widened by the cells of the poles it draws wires to.
    void GetBoundingBox(float min[3], float max[3]) override;
    // Bit 0 of the draw attributes follows a non-zero index.
    void SetHighlight(int index, bool asChange) override;

    // The model instance.
    void GetBounds(cQ3DBoundingBox& out) override;
    void GetWorldBounds(cQ3DBoundingBox& out) override;
    void GetTransform(cQ3DTransform& out) const override;
    void SetTransform(const cQ3DTransform& transform) override;
    int32 Draw(cIQ3DModelRenderer* context, bool highlight) override;
    uint32 GetSortValue(uint32& out) const override;
    cIHBUnknown* GetOwner() const override;
    cIQ3DResModel* GetResModel() const override;
    bool Pick(cVQMPickContext* context) override;

    bool DoMessage(cIHBMessage2* message) override;
    // Reloads the model and attachment points and rebuilds the wires on
    // whichever side draws them.
    void SetDefaultExemplar(cIKZResExemplar* exemplar) override;
    // Rebinds the shared textures for a new zoom and rebuilds the model and
    // foundation for the context's view.
    void ChangeZoomLevel(cIQ3DModelRenderer* context);

    // Connections, used by the power line tool. The line infos go to the
    // drawing side and may be null.
    void AddConnection(cVQMPowerPoleOccupant* other,
                       const std::vector<cVQMPowerLineOccupant::tLineInfo>* lineInfos);
    void UpdateConnection(cVQMPowerPoleOccupant* other);
    // Empties one connection, which stays in the list.
    void RemoveConnection(tConnection& connection, bool quiet);
    // Drawing is given to this side only when its cell comes first.
    void DrawConnection(cVQMPowerPoleOccupant* other, bool draw);

    // Bit (1 << direction code) per wire direction; set by the tool.
    uint32 GetDirectionsMask() const { return mDirectionsMask; }
    void SetDirectionsMask(uint32 mask) { mDirectionsMask = mask; }
    const std::vector<tConnection>& GetConnections() const { return mConnections; }
    const tAttachmentTable& GetAttachmentTable() const { return *mpConnectionPoints; }
    const std::vector<sVF_V3F_C4UB_T2F>& GetFloorVertices() const { return mFloorVertices; }
    const std::vector<sVF_V3F_C4UB_T2F>& GetWallVertices(int wall) const
    {
        return wall == 0 ? mWall1Vertices : mWall2Vertices;
    }
    float GetBaseHeight() const { return mBaseHeight; }
    bool HasDistressEffect() const { return mpDistressEffect != nullptr; }

    // Samples count points of the cubic curve after p0, the last being p3,
    // in double precision.
    static tPoints Bezier3D4ControlsArray(const cQ3DVector3& p0, const cQ3DVector3& c1, const cQ3DVector3& c2,
                                          const cQ3DVector3& p3, int count);
    // The two control points of a sagging wire and its sample count.
    static void GetControlPoints(const cQ3DVector3& p0, const cQ3DVector3& p3, cQ3DVector3& c1,
                                 cQ3DVector3& c2, int& count);
    static const tWireTuning& GetWireTuning() { return sTuning; }
    // Replaces the tuning until the next StaticInit.
    static void SetWireTuning(const tWireTuning& tuning) { sTuning = tuning; }
    // The tuning's properties over what tuning holds.
    static void ReadWireTuning(const cIKZPropertyHolder* holder, tWireTuning& tuning);

    // Class-wide set-up, on first use; the application's shutdown callback
    // undoes it.
    static void StaticInit();
    static bool StaticShutdown(void*);

protected:
    ~cVQMPowerPoleOccupant() override;

private:
    static void InitPowerLineControlVariables();
    static void CurrentViewZoomAndRotation(int32& zoom, int32& rotation);

    bool IsOwnCell(int32 x, int32 z) const;
    tConnection* FindConnection(const cVQMPowerPoleOccupant* other);
    void BuildWires(tConnection& connection);
    void GetLineConnectionPoints(int direction, std::array<cQ3DVector3, kWiresPerConnection>& points) const;
    void UpdateLineOccupants(tConnection& connection,
                             const std::vector<cVQMPowerLineOccupant::tLineInfo>* lineInfos);
    void ComputeWireCells(const tConnection& connection, std::vector<VQMPoint<uint32>>& cells) const;
    void UpdateCellExtent();

    void InitConnectionPoints();
    void LoadModel();
    void SetModelPosition();
    void CreateFloor();
    void CreateWalls();
    void AddWallQuad(const sVF_V3F_C4UB_T2F& a, const sVF_V3F_C4UB_T2F& b,
                     std::vector<sVF_V3F_C4UB_T2F>& wall);
    void DrawFoundationPart(cIVQMNetworkDrawContext* drawer, cIQ3DModelRenderer* context,
                            cIVQMLightingManager* lighting, const std::vector<sVF_V3F_C4UB_T2F>& vertices,
                            uint32 texture, const cQ3DVector3& tint);
    void DrawPowerlines(cIQ3DModelRenderer* context);
    static cQ3DTextureBinding* BoundTexture(uint32 texture);
    static std::array<sVF_V3F_C4UB_T2F, 4> WireSegmentQuad(const cQ3DVector3& p0, const cQ3DVector3& p1,
                                                           float width);
    static std::array<sVF_V3F_C4UB_T2F, 4> MarkerQuad(const cQ3DVector3& p, float width);
    void StopDistressEffect(int transition);
    void Subscribe(bool on);

    void WriteConnection(cIHBOStream& stream, const tConnection& connection) const;
    bool ReadConnection(cIHBIStream& stream, tConnection& connection);

    float mPosition[3] = {};
    std::vector<tConnection> mConnections;
    uint32 mDirectionsMask = 0;
    cJXAutoRefCount<cIQ3DModelInstance> mpModelInstance;
    int32 mRotation = -1;
    int32 mZoom = -1;
    int32 mCellX = -1;
    int32 mCellZ = -1;
    bool mbBoundsDirty = true;
    int32 mCellExtent[4] = {};
    const tAttachmentTable* mpConnectionPoints = &cardinalConnectionPoints;
    std::vector<sVF_V3F_C4UB_T2F> mFloorVertices;
    std::vector<sVF_V3F_C4UB_T2F> mWall1Vertices;
    std::vector<sVF_V3F_C4UB_T2F> mWall2Vertices;
    float mBaseHeight = 0.0f;
    bool mbReserved = false;
    bool mbSubscribed = false;
    bool mbDistressed = false;
    cJXAutoRefCount<cIVQMVisualEffect> mpDistressEffect;
    bool mbPreview = false;
    cQ3DTransform mTransform;

    static bool sbInited;
    static tWireTuning sTuning;
    static float sCellWidthX;
    static float sCellWidthZ;
    static int32 sCurZoom;
    static cJXAutoRefCount<cIHBPersistResourceManager> spResourceManager;
    static cJXAutoRefCount<cIQ3DTextureBindingFactory> spTextureBindingFactory;
    static std::map<uint32, cJXAutoRefCount<cQ3DTextureBinding>> sTexResIdToInfoMap;
};

// The class registry's creator: a pole with no reference.
cIHBUnknown* ZADID_CreatecVQMPowerPoleOccupant();
