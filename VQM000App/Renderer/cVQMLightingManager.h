#pragma once
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "Q3DLib/cQ3DVector3.h"
#include "VQM000App/App/cImageARGB8.h"
#include "VQM000App/Renderer/VQMLightingTuning.h"
#include "VQM000App/Renderer/cIVQMLightingManager.h"
#include "VQM000App/Terrain/VQMHillShadowGrid.h"
#include "VQM000App/Terrain/cITRNTerrain.h"
#include "VQM000App/Terrain/cITRNTerrainMap.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"

#include <optional>
#include <vector>

class cIHBMessage2Standard;

// Lights the city view by the hour and the month: one global light colour,
// a haze that grows with distance, day and night announcements, and colours
// by surface normal from an environment map or two fixed lights. The light
// is fixed relative to the viewer, so every direction is held for the
// current rotation. Made and owned by the renderer; main thread only.
class cVQMLightingManager final : public cIVQMLightingManager, public cIHBMessageTarget2
{
public:
    static constexpr uint32 kTuningGroup = 0xA9189CF0;
    static constexpr uint32 kTuningInstance = 1;
    static constexpr uint32 kColorMapGroup = 0xA9179251;
    static constexpr uint32 kEnvironmentMapA = 0x0917660C;
    static constexpr uint32 kEnvironmentMapB = 0x0917660D;
    static constexpr uint32 kLightMap = 0x0917660E;
    static constexpr uint32 kScatterMap = 0x0917660F;

    static constexpr uint32 kNightEndedMessage = 0xC9DA96E8;
    static constexpr uint32 kNightBeganMessage = 0xC9DA96E9;
    // Data 1 and 2: the daylight and the night factor, as the bits of floats.
    static constexpr uint32 kLightFactorsMessage = 0xC9DA96EA;

    static constexpr uint32 kExemplarChangedMessage = 0xC53D10AA;
    static constexpr uint32 kRenderPropertiesChangedMessage = 0xC9F775BB;
    static constexpr uint32 kView3DServicesReadyMessage = 0x2B96B3EA;
    // Void 2 points at the new zoom and rotation, two int32.
    static constexpr uint32 kViewZoomOrRotationMessage = 0xA6B79601;
    static constexpr uint32 kLongTerrainOperationBeganMessage = 0xEA3B0AF1;
    static constexpr uint32 kLongTerrainOperationEndedMessage = 0x6A3B0AFD;
    // Data 1: first x x 65536 + last x; data 2 likewise in z.
    static constexpr uint32 kTerrainChangedMessage = 0x278E6003;

    cVQMLightingManager();
    ~cVQMLightingManager() override;

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    bool Init() override;
    bool Shutdown() override;

    float GetTimeOfDay() const override { return mTimeOfDay; }
    bool SetTimeOfDay(float hours) override;
    void SetLightingTint(const cQ3DVector3& color, float weight) override;
    void ResetLightingTint() override;
    bool IsNight() const override { return mbNight; }

    void GetGlobalLight(cQ3DVector3* out) override;
    bool GetModelLight(cIQ3DModelInstance* instance, cQ3DVector3* out) override;
    void GetTerrainLighting(const cQ3DVector3& position, uint8& r, uint8& g, uint8& b) override;

    cQ3DVector3 GetShadowDirection() override { return mShadowDirection; }
    void GetShadowParams(float* strength, float* threshold, cQ3DVector3* color) override;
    float GetShadowStrengthFromLocation(const cQ3DVector2& xz) override;
    void GetDecalShadowParams(cIKZPropertyHolder* holder, uint32* textureID, float* strength,
                              float* threshold, float* size, cQ3DVector2* offset,
                              cQ3DVector3* color) override;
    bool CalcShadowProjection(int count, const cQ3DVector3* points, const cQ3DVector2* uvs,
                              const cQ3DTransform& transform, cQ3DMatrix4* out) override;
    void CalcShadowTerrainRect(int count, const cQ3DVector3* points, const cQ3DBoundingBox& box,
                               cJXRect* out) override;

    cQ3DVector3 GetColor() override;
    cQ3DVector3 GetColor(const cQ3DVector3& normal) override;
    cQ3DVector3 GetColor(const cQ3DVector3& normal, const cQ3DVector3& position) override;
    void GetColor(uint8& r, uint8& g, uint8& b) override;
    void GetColor(const cQ3DVector3& normal, uint8& r, uint8& g, uint8& b) override;
    void GetColor(const cQ3DVector3& position, const cQ3DVector3& normal, uint8& r, uint8& g,
                  uint8& b) override;
    void GetTerrainColor(const cQ3DVector3& position, const cQ3DVector3& normal, uint8& r, uint8& g,
                         uint8& b) override;
    void GetTerrainColorFloor(const cQ3DVector3& position, const cQ3DVector3& normal, uint8& r, uint8& g,
                              uint8& b) override;
    void GetVertexColors(int count, const cQ3DVector3* normals, int normalStride, cQ3DColorARGB8* out,
                         int outStride, const cQ3DMatrix3& rotation) override;
    void GetTerrainVertexColors(int z, int x, int count, const float* firstNormal, int normalStride,
                                uint8* firstColor, int colorStride) override;

    bool DoMessage(cIHBMessage2* message) override;

    // The view turned or zoomed: directions, haze and the hill-shadow grid
    // follow the rotation.
    void DoZoomAndRotationChange(int zoom, int rotation);
    // The colour of a normal for models: environment map B when both maps
    // are there.
    cQ3DVector3 GetModelColor(const cQ3DVector3& normal);

    // 0..1 to a byte, 1.0 giving 255 and 0.5 giving 128; values outside are
    // held to the range.
    static uint8 ColorToByte(float value);

private:
    static constexpr cQ3DVector3 kUp{0.0f, 1.0f, 0.0f};

    void ReadProperties();
    void LoadColorMaps();
    void MakeTestEnvironmentMaps();
    void Subscribe(bool on);
    void UpdateTimeDependentValues();
    void AnnounceLightChange();
    void SendLightFactors();
    void ForceFullRedraw();
    bool RenderSnapshot() const;
    bool ReadHighQualityShadows() const;

    void AttachTerrain();
    void OnRenderPropertiesChanged();
    void OnViewZoomOrRotation(const cIHBMessage2Standard& message);
    void OnLongTerrainOperationEnded();
    void OnTerrainChanged(const cIHBMessage2Standard& message);
    // Re-reads the heights of a vertex rectangle and relights what the new
    // hill shadows changed; redisplays it too when asked.
    void UpdateHillShadows(const VQMRect<int>& vertices, bool redisplay);
    void ReadAllHeightsAndShadows();
    void ComputeAxisColors();
    void RotateForView(cQ3DVector3& v) const;

    // Looks a normal up in a map by its direction in the view.
    cQ3DVector3 MapColor(const cImageARGB8& map, const cQ3DVector3& normal) const;
    cQ3DVector3 TwoLightColor(const cQ3DVector3& normal) const;
    // The normal leaned towards light A by the hill-shadow depth over
    // referenceHeight at the vertex below position.
    cQ3DVector3 TiltForHillShadow(const cQ3DVector3& normal, float x, float z, float referenceHeight) const;
    cQ3DVector3 TiltByDepth(const cQ3DVector3& normal, float depth) const;
    // The grid vertex below a position, nearest on the grid.
    int VertexX(float x) const;
    int VertexZ(float z) const;
    float Haze(const cQ3DVector3& position) const;
    cQ3DVector3 TerrainNormal(float x, float z);
    bool IsOnMap(float x, float z) const;
    // The light of a model instance's owner and world bounds.
    cQ3DVector3 ModelLight(cIHBUnknown* owner, const cQ3DBoundingBox& box);
    float ModelShadowAmount(cIHBUnknown* owner, bool& networkPiece) const;
    cQ3DVector3 ModelNormal(const cQ3DBoundingBox& box);
    cQ3DVector3 Shade(const cQ3DVector3& color, float amount) const;
    // Channel by channel.
    static cQ3DVector3 Modulate(const cQ3DVector3& a, const cQ3DVector3& b);
    // The lowest ground along a vertex line across the cells, for the reach
    // of a shadow.
    float LowestHeightAlongZ(int x, const cJXRect& cells) const;
    float LowestHeightAlongX(int z, const cJXRect& cells) const;

    uint32 mRefCount = 0;
    bool mbInitialised = false;
    bool mbReady = false;
    VQMLightingTuning mTuning;
    cJXAutoRefCount<cIKZPropertyHolder> mpTuningHolder;
    cJXAutoRefCount<cITRNTerrain> mpTerrain;
    cJXAutoRefCount<cITRNTerrainMap> mpTerrainMap;

    float mTimeOfDay = 12.0f;
    int mMonth = 0;
    bool mbNight = false;
    int mZoom = 0;
    int mRotation = 0;

    std::vector<cQ3DVector3> mLightRamp;
    std::vector<float> mScatterStrengthRamp;
    std::vector<cQ3DVector3> mScatterColorRamp;

    cQ3DVector3 mLightA;
    cQ3DVector3 mLightB;
    cQ3DVector3 mSunDirection;
    cQ3DVector3 mShadowDirection;
    float mCosRotation = 1.0f;
    float mSinRotation = 0.0f;

    cQ3DVector3 mGlobalLight{1.0f, 1.0f, 1.0f};
    cQ3DVector3 mTimeLight{1.0f, 1.0f, 1.0f};
    cQ3DVector3 mPublishedLight{1.0f, 1.0f, 1.0f};
    cQ3DVector3 mPublishedTimeLight{1.0f, 1.0f, 1.0f};
    cQ3DVector3 mTextureFloor;
    float mDaylightFactor = 1.0f;
    float mNightFactor = 0.0f;
    float mNightFactorFloor = 0.0f;
    cQ3DVector3 mAxisColors[6];

    cQ3DVector3 mHazeOrigin;
    cQ3DVector3 mHazeGradient;

    std::optional<cImageARGB8> mEnvironmentMapA;
    std::optional<cImageARGB8> mEnvironmentMapB;
    std::optional<cImageARGB8> mLightMap;
    std::optional<cImageARGB8> mScatterMap;

    float mCellSize = 16.0f;
    int mCellCountX = 0;
    int mCellCountZ = 0;
    float mMapSizeX = 0.0f;
    float mMapSizeZ = 0.0f;
    VQMHillShadowGrid mHillShadows;
    bool mbLongTerrainOperation = false;
    VQMRect<int> mPendingTerrain;

    bool mbHighQualityShadows = false;
    bool mbTint = false;
    cQ3DVector3 mTintColor;
    float mTintWeight = 0.0f;
    cQ3DVector3 mScatterColor;
    float mScatterStrength = 0.0f;
};
