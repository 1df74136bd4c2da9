#include "HBFrame/Graphic/GDTypes.h"
#include "Q3DLib/Q3DPick.h"
#include "Q3DLib/cAnimatedSpriteTextureResourceData.h"
#include "Q3DLib/cIQ3DModelRenderer.h"
#include "Q3DLib/cQ3DCamera.h"
#include "Q3DLib/cQ3DModelInstanceAnimatedSprite.h"

#include <cmath>
#include <cstdlib>

namespace
{
// The nearest zoom at which sprites are too small to draw.
constexpr int kLastHiddenSpriteZoom = 1;
// Scales this close to 1 leave the cell as it is on the sheet.
constexpr float kUnscaledTolerance = 0.0001f;
// Beyond this a sheet would be no texture the driver could hold.
constexpr int kLargestSheetExponent = 16;

// Where a frame's cell lies on a sheet of S texels square whose cells are w
// wide and h high: cells run along rows, the first row starting at the
// entry's x, later rows at 0, and an image full of rows goes on to the next
// image.
struct SpriteSheetWalk
{
    int sheet;
    int width;
    int height;
    int x = 0;
    int y = 0;
    int image = 0;

    void NextRow()
    {
        y += height;
        if (y > sheet - height)
        {
            ++image;
            y = 0;
        }
    }
    void Walk(int frame, int firstX)
    {
        x = firstX;
        if (frame == 0)
            return;
        int along = frame * width;
        if (firstX + along <= sheet - width)
        {
            x = firstX + along;
            return;
        }
        along -= (sheet - firstX) - ((sheet - firstX) % width);
        NextRow();
        const int rowLength = sheet - sheet % width;
        while (along > sheet - width)
        {
            along -= rowLength;
            NextRow();
        }
        x = along;
    }
};

// A cell that fits its sheet at least once; other entries are not drawn.
bool FitsSheet(const cAnimatedSpriteTextureResourceData& entry)
{
    if (entry.mSheetSizeExponent > kLargestSheetExponent || entry.mWidth == 0 || entry.mHeight == 0)
        return false;
    const int sheet = 1 << entry.mSheetSizeExponent;
    return std::abs(entry.mWidth) <= sheet && std::abs(entry.mHeight) <= sheet;
}
} // namespace

int32 cQ3DModelInstanceAnimatedSprite::Draw(cIQ3DModelRenderer* context, bool highlight)
{
    const int zoom = context ? int(context->GetZoom()) : 0;
    if (highlight || zoom <= kLastHiddenSpriteZoom)
        return kDrawDone;
    const int rotation = int(context->GetRotation());
    if (zoom != mZoom || rotation != mRotation)
        mbViewChanged = true;
    if (mbViewChanged || mbFrameChanged)
    {
        LookUpCell(zoom, rotation);
        if (mbViewChanged)
            UpdateView(context);
        mbFrameChanged = false;
    }
    if (mbViewChanged || mTransform.changeCounter != mTransformCounterSeen)
        PlaceVertices();
    if (HasDrawableCell())
        context->RenderSprite(this, mDrawAttributes, mpSheet->GetTextureID(uint32(mCell.mImage)), mVertices);
    return kDrawDone;
}

bool cQ3DModelInstanceAnimatedSprite::LookUpCell(int zoom, int rotation)
{
    mZoom = uint8(zoom);
    mRotation = uint8(rotation);
    mCell.mImage = -1;
    const cQ3DMatrix3& turn = mTransform.rotation;
    const float pitch = std::asin(turn[1][2]);
    const float heading = std::atan2(turn[2][2], turn[0][2]);
    const uint8* entry = zoom < kZooms ? mTables[zoom].GetEntry(pitch, heading, rotation) : nullptr;
    if (!entry)
        return false;
    const cAnimatedSpriteTextureResourceData cell = cAnimatedSpriteTextureResourceData::FromBytes(entry);
    if (FitsSheet(cell))
        LocateFrame(zoom, mCurrentFrame, cell);
    const bool changed = entry != mpLastEntry;
    mpLastEntry = entry;
    return changed;
}

void cQ3DModelInstanceAnimatedSprite::LocateFrame(int zoom, int frame,
                                                  const cAnimatedSpriteTextureResourceData& entry)
{
    const int sheet = 1 << entry.mSheetSizeExponent;
    SpriteSheetWalk walk{sheet, std::abs(entry.mWidth), std::abs(entry.mHeight)};
    walk.y = entry.mY;
    walk.image = entry.mImage;
    walk.Walk(frame, entry.mX);

    const float size = float(sheet);
    float left = float(walk.x) / size;
    float right = float(walk.x + walk.width) / size;
    float top = float(walk.y) / size;
    float bottom = float(walk.y + walk.height) / size;
    if (entry.mWidth < 0)
        std::swap(left, right);
    if (entry.mHeight < 0)
        std::swap(top, bottom);
    const float coordinates[4][2] = {{left, top}, {left, bottom}, {right, bottom}, {right, top}};
    for (int corner = 0; corner < 4; ++corner)
    {
        mVertices[corner].u = coordinates[corner][0];
        mVertices[corner].v = coordinates[corner][1];
    }

    const float scale = std::fabs(mScales[zoom] - 1.0f) <= kUnscaledTolerance ? 1.0f : mScales[zoom];
    mCell = {walk.image, float(walk.width) * scale, float(walk.height) * scale, float(entry.mAnchorX) * scale,
             float(entry.mAnchorY) * scale};
}

void cQ3DModelInstanceAnimatedSprite::UpdateView(cIQ3DModelRenderer* context)
{
    cQ3DCamera* camera = context->GetCamera();
    if (!camera)
        return;
    const cQ3DMatrix3& view = camera->LocalXform().rotation;
    const float pixel = context->GetPixelWorldSize();
    const float k = pixel / view[1][1];
    const cQ3DVector3 right = view.GetColumn(0) * pixel;
    const float below = mCell.mHeight - mCell.mAnchorY;
    // Moved towards the viewer along the view direction, which leaves the quad
    // where it is on screen, until its bottom edge is level with the position;
    // a camera looking level cannot lift it so.
    const bool lift = below >= 0 && view[1][2] != 0;
    const cQ3DVector3 toward = lift ? view.GetColumn(2) * (below * k / view[1][2]) : cQ3DVector3{};
    const float top = mCell.mAnchorY * k + toward.y;
    const float bottom = toward.y - below * k;
    const cQ3DVector3 topCentre{toward.x, top, toward.z};
    const cQ3DVector3 bottomCentre{toward.x, bottom, toward.z};
    const cQ3DVector3 leftward = right * mCell.mAnchorX;
    const cQ3DVector3 rightward = right * (mCell.mWidth - mCell.mAnchorX);
    mCorners[0] = topCentre - leftward;
    mCorners[1] = bottomCentre - leftward;
    mCorners[2] = bottomCentre + rightward;
    mCorners[3] = topCentre + rightward;

    mLocalBounds = {{0, 0, 0}, {0, 0, 0}};
    mLocalBounds.Extend(mCorners[0]);
    mLocalBounds.Extend(mCorners[3]);
    const cQ3DVector3 far = mLocalBounds.maximum;
    mLocalBounds.Extend({-far.x, far.y, -far.z});
}

void cQ3DModelInstanceAnimatedSprite::PlaceVertices()
{
    for (int corner = 0; corner < 4; ++corner)
    {
        const cQ3DVector3 at = mTransform.translation + mCorners[corner];
        mVertices[corner].x = at.x;
        mVertices[corner].y = at.y;
        mVertices[corner].z = at.z;
    }
    mTransformCounterSeen = mTransform.changeCounter;
    mbViewChanged = false;
}

bool cQ3DModelInstanceAnimatedSprite::HasDrawableCell() const
{
    return mpSheet && mCell.mImage >= 0 && uint32(mCell.mImage) < mpSheet->GetImageCount();
}

uint32 cQ3DModelInstanceAnimatedSprite::GetSortValue(uint32& out) const
{
    out = HasDrawableCell() ? mpSheet->GetTextureID(uint32(mCell.mImage)) : 0;
    return out;
}

bool cQ3DModelInstanceAnimatedSprite::Pick(cVQMPickContext* context)
{
    float corner[4][3];
    for (int c = 0; c < 4; ++c)
    {
        corner[c][0] = mVertices[c].x;
        corner[c][1] = mVertices[c].y;
        corner[c][2] = mVertices[c].z;
    }
    return nQ3D::TrianglePick(context, corner[0], corner[1], corner[2]) ||
           nQ3D::TrianglePick(context, corner[2], corner[3], corner[0]);
}
