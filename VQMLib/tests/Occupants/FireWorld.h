/*
 * Builds the surroundings a fire needs in a test: targets to burn, models to put flames on, and
 * fakes for the city, the effects manager and the view. Constructing FireOccupantWorld points the
 * global accessors and the fire class's static curve pointers at its own members, and destroying
 * it sets them to null. So only one world can be in use at a time, and fires must be made and used
 * while it lives. Tests act through Target and Fire, then read what the fakes recorded.
 */
#pragma once
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "Q3DLib/cQ3DIndexArray.h"
#include "Q3DLib/cQ3DMesh.h"
#include "Q3DLib/cQ3DModelInstance.h"
#include "Q3DLib/cQ3DTransform.h"
#include "Q3DLib/cQ3DVertexArray.h"
#include "VQMLib/Occupants/cVQM3DPlaceableObject.h"
#include "VQMLib/Occupants/cVQMFireOccupant.h"
#include "VQMLib/Occupants/cVQMOccupant.h"
#include "VQMLib/Utility/cVQMResponseCurve.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Occupants/FakeAutomataControllers.h"
#include "VQMLib/tests/Occupants/FakeVisualEffects.h"
#include "VQMLib/tests/Utility/FakeCity.h"
#include "VQMLib/tests/Utility/NullView3DWin.h"

#include <algorithm>
#include <string>
#include <vector>

// What a fire burns: an occupant of a type with a box, whose property
// holder and removal locks are the real ones.
class cBurnableOccupant : public cVQMOccupant
{
public:
    cBurnableOccupant(uint32 type, const cQ3DVector3& min, const cQ3DVector3& max)
        : cVQMOccupant(type), mMin(min), mMax(max)
    {
    }
    void GetBoundingBox(float min[3], float max[3]) override
    {
        // Copies three floats from the address of x, which relies on x, y and z lying next to each
        // other in cQ3DVector3.
        std::copy_n(&mMin.x, 3, min);
        std::copy_n(&mMax.x, 3, max);
    }
    // The middle of the box in x and z, at its lowest y: a box from (0, 1, 0) to (2, 9, 4) stands
    // at (1, 1, 2).
    void GetPosition(float pos[3]) override
    {
        pos[0] = (mMin.x + mMax.x) / 2;
        pos[1] = mMin.y;
        pos[2] = (mMin.z + mMax.z) / 2;
    }

    cQ3DVector3 mMin;
    cQ3DVector3 mMax;
};

// A model instance of one mesh over the given corners and vertex numbers.
inline cJXAutoRefCount<cQ3DModelInstance> MeshModel(const std::vector<cQ3DVector3>& corners,
                                                    const std::vector<uint16>& indices,
                                                    const cQ3DVector3& translation = {})
{
    cJXAutoRefCount<cQ3DVertexArray> vertices(new cQ3DVertexArray);
    // The count is cut to 16 bits, so a mesh can have at most 65535 corners.
    vertices->SetCount(uint16(corners.size()));
    for (uint32 i = 0; i < corners.size(); ++i)
        vertices->SetPosition(i, corners[i]);
    cJXAutoRefCount<cQ3DIndexArray> list(new cQ3DIndexArray);
    // Taken over unchecked, so a test can pass numbers past the corners or a list that does not
    // divide into triangles.
    list->mIndices = indices;
    cJXAutoRefCount<cQ3DModelInstance> model(new cQ3DModelInstance);
    model->GetModelData().mMeshes.push_back({vertices, list, {}});
    cQ3DTransform transform;
    transform.translation = translation;
    // Marks translation as the one part this transform carries.
    transform.partMask = cQ3DTransform::kTranslation;
    model->SetTransform(transform);
    return model;
}

// A controller manager that also notes whose controllers were removed.
class cRemovingControllerManager : public cFakeAutomataControllerManager
{
public:
    // Does not call the base class, so mRemovedFor is the only record of a removal.
    bool RemoveControllers(cIVQMOccupant* occupant) override
    {
        mRemovedFor.push_back(occupant);
        return true;
    }
    std::vector<cIVQMOccupant*> mRemovedFor;
};

// A view whose level is a plain field read at each call, so a test can change it at any time.
class cLevelView3DWin : public cUncounted<cNullView3DWin>
{
public:
    uint32 GetCurrentViewLevel() override { return mLevel; }
    uint32 mLevel = 1;
};

// The services a fire occupant reaches, with flame curves that give as
// many flames as the area (until a test sets its own points).
class FireOccupantWorld
{
protected:
    FireOccupantWorld()
    {
        mCity.mpAutomataControllerManager = &mControllers;
        WL::spCity = &mCity;
        WL::spEffectsManager = &mEffects;
        WL::spView3D = &mView;
        mTopCurve.SetResponseCurveData({{0.0f, 0.0f}, {1000.0f, 1000.0f}});
        mSideCurve.SetResponseCurveData({{0.0f, 0.0f}, {1000.0f, 1000.0f}});
        cVQMFireOccupant::mpTopFireCurve = &mTopCurve;
        cVQMFireOccupant::mpSideFireCurve = &mSideCurve;
    }
    // The body runs before the members are destroyed, so no accessor or curve pointer is left
    // aimed at one that is gone.
    ~FireOccupantWorld()
    {
        cVQMFireOccupant::mpTopFireCurve = nullptr;
        cVQMFireOccupant::mpSideFireCurve = nullptr;
        WL::spView3D = nullptr;
        WL::spEffectsManager = nullptr;
        WL::spCity = nullptr;
    }

    // The default box is a single point with no area, for tests in which the size does not matter.
    cJXAutoRefCount<cBurnableOccupant> Target(uint32 type, const cQ3DVector3& min = {0, 0, 0},
                                              const cQ3DVector3& max = {0, 0, 0})
    {
        return cJXAutoRefCount<cBurnableOccupant>(new cBurnableOccupant(type, min, max));
    }
    // An initialised fire burning the target.
    cJXAutoRefCount<cVQMFireOccupant> Fire(cIVQMOccupant* target)
    {
        cJXAutoRefCount<cVQMFireOccupant> fire(new cVQMFireOccupant);
        fire->Init();
        // Comes after Init, so the target is marked and locked by a fire that is already
        // initialised. Passing null gives a fire without a target.
        fire->SetTarget(target);
        return fire;
    }
    // Curves that answer one count whatever the area.
    void FlameCounts(float top, float side)
    {
        // Two points of equal height make the curve flat, and areas past its last point, such as
        // 8, still get that value.
        mTopCurve.SetResponseCurveData({{0.0f, top}, {1.0f, top}});
        mSideCurve.SetResponseCurveData({{0.0f, side}, {1.0f, side}});
    }
    // Names stand in the order the effects were made, and stopped or released ones stay listed
    // because mMade drops nothing.
    std::vector<std::string> EffectNames() const
    {
        std::vector<std::string> names;
        for (const auto& effect : mEffects.mMade)
            names.push_back(effect->mName);
        return names;
    }

    cFakeCity mCity;
    cRemovingControllerManager mControllers;
    cFakeEffectsManager mEffects;
    cLevelView3DWin mView;
    cVQMResponseCurve mTopCurve;
    cVQMResponseCurve mSideCurve;
};
