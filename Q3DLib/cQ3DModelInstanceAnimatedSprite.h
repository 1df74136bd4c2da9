#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "Q3DLib/cAnimatedSpriteTableData.h"
#include "Q3DLib/cAnimatedSpriteTextureData.h"
#include "Q3DLib/cIQ3DModelInstanceAnimated.h"
#include "Q3DLib/cQ3DBoundingBox.h"
#include "Q3DLib/cQ3DFrameStepper.h"
#include "Q3DLib/cQ3DModelInstanceBasic.h"
#include "Q3DLib/cQ3DSpriteAnimData.h"
#include "Q3DLib/cQ3DSpriteVertex.h"
#include "Q3DLib/cQ3DTextureBinding.h"
#include "Q3DLib/cQ3DTransform.h"

class cIQ3DResSpriteAnim;
struct cAnimatedSpriteTextureResourceData;
struct cHBPersistResourceKey;

// An animated instance drawn as one camera-facing quad cut from a sprite
// sheet: one sheet texel covers one screen pixel, times the zoom's scale and
// the camera's magnification. The cell shown follows the frame, the zoom, the
// view rotation and the way the instance faces. Usable only once a sprite
// animation has been taken over.
class cQ3DModelInstanceAnimatedSprite : public cIQ3DModelInstanceAnimated, public cQ3DModelInstanceBasic
{
public:
    cQ3DModelInstanceAnimatedSprite();

    // Counts by hand: its identity and count build on its base cQ3DModelInstanceBasic.
    bool QueryInterface(uint32 iid, void** out) override;

    void GetBounds(cQ3DBoundingBox& out) override { out = mLocalBounds; }
    void GetWorldBounds(cQ3DBoundingBox& out) override;
    void GetTransform(cQ3DTransform& out) const override { out = mTransform; }
    void SetTransform(const cQ3DTransform& transform) override { mTransform = transform; }
    bool Pick(cVQMPickContext* context) override;
    int32 Draw(cIQ3DModelRenderer* context, bool highlight) override;
    // The driver texture of the current cell's image; 0 without one.
    uint32 GetSortValue(uint32& out) const override;
    cIQ3DResModel* GetResModel() const override { return nullptr; }

    cIQ3DModelInstance* AsModelInstance() override { return this; }
    bool SetPosition(const cQ3DVector3& position) override;
    void SetOrientation(const cQ3DVector3& angles) override;
    // Faces along the line from point to the instance's position.
    bool SetOrientation(const cQ3DVector3& point, const cQ3DVector3& up) override;
    void ModelPointToWorldPoint(cQ3DVector3& point) override;
    void ModelPointToWorldPoint(float& x, float& y, float& z) override;
    void ModelVectorToWorldVector(cQ3DVector3& vector) override;
    void ModelVectorToWorldVector(float& x, float& y, float& z) override;
    bool SetZoomAndRotation(int zoom, int rotation) override;
    bool SetFrameset(int) override { return false; }
    // Not compared with the frame count.
    bool SetFrame(int frame) override;
    int GetFrame() override { return mCurrentFrame; }
    int GetFrameCount() override { return int(mFrameCount); }
    int IncrementFrame() override;
    // Stored as given: a sprite has no rate of its own to stand for.
    void SetAutoFrameRate(float rate) override { mStepper.mRate = rate; }
    int DoAutoFrameUpdate(float elapsed) override;
    void SetPlayMode(int mode) override { mStepper.mPlayMode = uint8(mode); }
    const cQ3DAnimInfo* GetAnimInfo() override { return nullptr; }
    bool SetOpacity(bool enable, float opacity) override;
    bool SetHighlight(int highlight) override;
    bool SetSelfIlluminated(bool selfIlluminated) override;

    // The animation of the key, through the resource manager.
    virtual bool LoadSpriteResource(const cHBPersistResourceKey& key);
    // Takes the animation's tables and sheet; false, holding no tables, when
    // any of them is missing.
    virtual bool LoadSpriteResource(cIQ3DResSpriteAnim* animation);

    float GetAutoFrameRate() const { return mStepper.mRate; }
    float GetFrameAccumulator() const { return mStepper.mAccumulator; }
    const cQ3DSpriteVertex* GetVertices() const { return mVertices; }
    const cAnimatedSpriteTextureData& GetCurrentCell() const { return mCell; }

protected:
    ~cQ3DModelInstanceAnimatedSprite() override = default;

private:
    static constexpr int kZooms = cQ3DSpriteAnimData::kZoomCount;
    static constexpr uint8 kNoView = 255;

    bool TakeTables(const cQ3DSpriteAnimData& data);
    void ReleaseTables();
    // Chooses the table entry and the frame's cell for the view; true when the
    // entry differs from the last one.
    bool LookUpCell(int zoom, int rotation);
    void LocateFrame(int zoom, int frame, const cAnimatedSpriteTextureResourceData& entry);
    // The quad's corners about the position, for the view being drawn.
    void UpdateView(cIQ3DModelRenderer* context);
    void PlaceVertices();
    bool HasDrawableCell() const;

    cQ3DTransform mTransform;
    cQ3DBoundingBox mLocalBounds{{0, 0, 0}, {1, 1, 1}};
    uint8 mZoom = kNoView;
    uint8 mRotation = kNoView;
    cAnimatedSpriteTextureData mCell;
    const uint8* mpLastEntry = nullptr;
    bool mbFrameChanged = true;
    bool mbViewChanged = true;
    uint8 mTransformCounterSeen = 255;
    uint8 mCurrentFrame = 0;
    cQ3DFrameStepper mStepper;
    uint32 mFrameCount = 0;
    float mScales[kZooms] = {};
    cJXAutoRefCount<cQ3DTextureBinding> mpSheet;
    cAnimatedSpriteTableData mTables[kZooms];
    cQ3DSpriteVertex mVertices[4];
    cQ3DVector3 mCorners[4];
};

// A new sprite instance playing the animation of the key, with one
// reference; false, with out null, when it cannot be loaded.
bool GetSpriteAnimFromResourceKey(const cHBPersistResourceKey& key, cIQ3DModelInstanceAnimated** out);
