/*
 * Checks how a fire treats its target, counts and places its flames and drives their effects,
 * using the fakes that FireOccupantWorld puts behind the global accessors. Most tests build a
 * Target, pass it to Fire and call SetStage, which is the step that makes the flames and their
 * effects. Tests that need fixed flame numbers call FlameCounts before they create the fire. The
 * FirePoints tests need none of that world: they call VQMFirePoints directly with a seeded random
 * source.
 */
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMLib/Occupants/VQMFirePoints.h"
#include "VQMLib/Occupants/cVQMActiveFireOccupantFilter.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/tests/Occupants/FireWorld.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace
{
using Occupant = cIVQMOccupant;

bool OnFire(cIVQMOccupant& target)
{
    // Starts false so that the answer is defined even if the lookup writes nothing.
    bool burning = false;
    cKZPropertyHelp::GetPropertyValue(target.AsPropertyHolder(), cVQMFireOccupant::kOnFireProperty, burning);
    return burning;
}

// The test framework builds a new fixture for each test, so curves, recorded effects and
// controller events do not carry over from one to the next.
class FireOccupant : public FireOccupantWorld, public ::testing::Test
{
};
} // namespace

TEST_F(FireOccupant, TakesItsTopStageFromTheTargetAndTwoWithout)
{
    auto plain = Target(Occupant::kTypeBuilding);
    auto tall = Target(Occupant::kTypeBuilding);
    // Set before Fire is called, because Fire hands over the target and the top stage is taken
    // from this property.
    cKZPropertyHelp::SetPropertyValue(tall->AsPropertyHolder(), cVQMFireOccupant::kMaxStageProperty,
                                      uint32(4));
    EXPECT_EQ(Fire(plain)->GetMaxStage(), 2u);
    EXPECT_EQ(Fire(tall)->GetMaxStage(), 4u);
}

// The target is marked and locked while the fire burns it, and freed when
// it is shut down; only buildings get the fire's controllers.
TEST_F(FireOccupant, MarksItsTargetUnremovableWhileItBurns)
{
    auto house = Target(Occupant::kTypeBuilding);
    auto prop = Target(Occupant::kTypeProp);
    auto fire = Fire(house);
    auto propFire = Fire(prop);
    EXPECT_TRUE(OnFire(*house));
    EXPECT_FALSE(house->CanRemove(cVQMFireOccupant::kRemovalKindBurning));
    // Both fires exist by now, so a single event and a single occupant show that the prop's fire
    // added nothing.
    EXPECT_EQ(mControllers.mEvents, std::vector<std::string>{"group fire_occupant"});
    EXPECT_EQ(mControllers.mGroupOccupants, std::vector<cIVQMOccupant*>{house});

    cVQMActiveFireOccupantFilter* filter = new cVQMActiveFireOccupantFilter;
    // This reference is taken by hand and given back by the Release at the end of the test.
    filter->AddRef();
    EXPECT_TRUE(filter->IsOccupantIncluded(fire));

    fire->Shutdown();
    EXPECT_FALSE(OnFire(*house));
    EXPECT_TRUE(house->CanRemove(cVQMFireOccupant::kRemovalKindBurning));
    EXPECT_EQ(mControllers.mRemovedFor, std::vector<cIVQMOccupant*>{house});
    EXPECT_EQ(fire->GetTarget(), nullptr);
    EXPECT_FALSE(filter->IsOccupantIncluded(fire));
    filter->Release();
}

TEST_F(FireOccupant, MovingToAnotherTargetFreesTheFirst)
{
    auto first = Target(Occupant::kTypeProp);
    auto second = Target(Occupant::kTypeProp);
    auto fire = Fire(first);
    fire->SetTarget(second);
    EXPECT_TRUE(first->CanRemove(cVQMFireOccupant::kRemovalKindBurning));
    EXPECT_FALSE(OnFire(*first));
    EXPECT_FALSE(second->CanRemove(cVQMFireOccupant::kRemovalKindBurning));
    // Naming the same target again must not lock it twice: Shutdown takes off one lock, and a
    // second would keep CanRemove false.
    fire->SetTarget(second);
    fire->Shutdown();
    EXPECT_TRUE(second->CanRemove(cVQMFireOccupant::kRemovalKindBurning)) << "one lock per fire";
}

TEST_F(FireOccupant, HosesNeverCountBelowZero)
{
    struct Case
    {
        int32 start, delta, answer, after;
    };
    // The count afterwards is start plus delta, held at zero or above, while the answer is the
    // larger of the counts before and after: 3 and -1 answer 3 and leave 2, 3 and 2 answer 5 and
    // leave 5. INT_MIN is there because it has no positive counterpart in 32 bits, so negating the
    // delta would overflow.
    for (const Case& c : {Case{3, -5, 3, 0}, Case{3, -3, 3, 0}, Case{3, -1, 3, 2}, Case{3, 2, 5, 5},
                          Case{3, 0, 3, 3}, Case{3, INT_MIN, 3, 0}})
    {
        cJXAutoRefCount<cVQMFireOccupant> fire(new cVQMFireOccupant);
        fire->SetHosed(c.start);
        EXPECT_EQ(fire->SetHosed(c.delta), c.answer) << c.delta;
        EXPECT_EQ(fire->GetHosed(), c.after) << c.delta;
    }
}

TEST_F(FireOccupant, AnExtinguishDeadlineHoldsUntilItHasPassed)
{
    cJXAutoRefCount<cVQMFireOccupant> fire(new cVQMFireOccupant);
    // The first call sets the deadline to the number passed and later calls are compared with it.
    // 900 and 1000 are not past 1000, so they get the old deadline back; 1001 is past it, answers
    // 0 and clears the deadline.
    EXPECT_EQ(fire->Extinguish(1000), 1000u);
    EXPECT_EQ(fire->Extinguish(900), 1000u);
    EXPECT_EQ(fire->Extinguish(1000), 1000u);
    EXPECT_EQ(fire->Extinguish(1001), 0u);
    EXPECT_EQ(fire->GetExtinguishDeadline(), 0u);
}

// The areas of a 4 x 3 x 2 box (x, y, z): top 8, sides 2 (12 + 6) = 36;
// curves clamp what they give to whole counts from 0 to the bound.
TEST_F(FireOccupant, CountsFlamesFromTheCurvesWithinBounds)
{
    auto box = Target(Occupant::kTypeBuilding, {0, 0, 0}, {4, 3, 2});
    auto fire = Fire(box);
    EXPECT_EQ(fire->GetTopFlameCount(), 8u);
    EXPECT_EQ(fire->GetSideFlameCount(), 36u);

    struct Case
    {
        float output;
        uint32 count;
    };
    // Flat curves take the box's area out of the result. Values go to the nearest count, with 2.5
    // going up to 3, and 1e30 is held to the bound of 256. NaN gives 0; it compares false with
    // both bounds, so a plain range check would let it through.
    for (const Case& c :
         {Case{-3.0f, 0}, Case{0.4f, 0}, Case{0.6f, 1}, Case{2.5f, 3}, Case{1e30f, 256}, Case{NAN, 0}})
    {
        FlameCounts(c.output, c.output);
        auto sized = Fire(box);
        EXPECT_EQ(sized->GetTopFlameCount(), c.count) << c.output;
        EXPECT_EQ(sized->GetSideFlameCount(), c.count) << c.output;
    }
}

TEST_F(FireOccupant, WithoutCountsABoxGetsOneTopFlameBelowItsTop)
{
    FlameCounts(0, 0);
    auto box = Target(Occupant::kTypeBuilding, {10, 0, 20}, {14, 6, 28});
    auto fire = Fire(box);
    fire->SetStage(0);
    // A box gets one flame more than the curves ask for, so zero counts still leave one.
    ASSERT_EQ(fire->GetFlames().size(), 1u);
    const cVQMFlame& flame = *fire->GetFlames()[0];
    EXPECT_FALSE(flame.IsSide());
    // The middle of the box in x and z, (10 + 14) / 2 = 12 and (20 + 28) / 2 = 24, and one unit
    // below its top of 6.
    EXPECT_EQ(flame.GetPosition(), (cQ3DVector3{12, 5, 24}));
    EXPECT_FALSE(fire->IsPlacedOnModel());
    // Effect names count stages from one, so stage 0 shows "fire_1".
    EXPECT_EQ(EffectNames(), std::vector<std::string>{"fire_1"});
    EXPECT_TRUE(mEffects.mMade[0]->mStarted);
    EXPECT_EQ(mEffects.mMade[0]->mEffectTransform.translation, (cQ3DVector3{12, 5, 24}));
}

TEST_F(FireOccupant, FloraFlamesAllStandAtTheFootOfTheTree)
{
    FlameCounts(2, 3);
    auto tree = Target(Occupant::kTypeFlora, {0, 1, 0}, {2, 9, 4});
    auto fire = Fire(tree);
    fire->SetStage(1);
    // Two top flames, three side flames and the one extra make six. On a tree none of them is a
    // side flame, so the "wfire" effects do not appear.
    ASSERT_EQ(fire->GetFlames().size(), 6u);
    for (const auto& flame : fire->GetFlames())
    {
        EXPECT_FALSE(flame->IsSide());
        // The tree's box runs from (0, 1, 0) to (2, 9, 4): its middle in x and z is 1 and 2, and
        // its lowest y is 1.
        EXPECT_EQ(flame->GetPosition(), (cQ3DVector3{1, 1, 2}));
    }
    EXPECT_EQ(EffectNames(), std::vector<std::string>(6, "fire_2"));
}

// Side flames stand on the face their quarter turn names; top flames
// within the box's top.
TEST_F(FireOccupant, BoxSideFlamesStandOnTheFaceTheyTurnTo)
{
    FlameCounts(3, 40);
    auto box = Target(Occupant::kTypeProp, {0, 0, 0}, {4, 6, 8});
    auto fire = Fire(box);
    fire->SetStage(0);
    // 3 + 40 from the curves and one extra; the extra one stands on a side, which makes the 41
    // side flames counted below.
    ASSERT_EQ(fire->GetFlames().size(), 44u);
    int sides = 0;
    for (const auto& flame : fire->GetFlames())
    {
        const cQ3DVector3& at = flame->GetPosition();
        EXPECT_TRUE(at.x >= 0 && at.x <= 4 && at.z >= 0 && at.z <= 8) << at.x << " " << at.z;
        if (!flame->IsSide())
        {
            EXPECT_EQ(at.y, 5.0f);
            continue;
        }
        ++sides;
        EXPECT_TRUE(at.y >= 0 && at.y < 6);
        // Entry n is the distance from the face that orientation n names: 0 is x = 4, 1 is z = 0,
        // 2 is x = 0 and 3 is z = 8. The orientation is used as an index, so it has to stay below
        // four.
        const float face[4] = {at.x - 4, at.z, at.x, at.z - 8};
        EXPECT_EQ(face[flame->GetOrientation()], 0.0f) << flame->GetOrientation();
    }
    EXPECT_EQ(sides, 41);
    const std::vector<std::string> names = EffectNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), "wfire_1"), 41);
}

TEST_F(FireOccupant, StagesPastTheLastEffectShowTheLast)
{
    FlameCounts(0, 0);
    auto fire = Fire(Target(Occupant::kTypeBuilding));
    fire->SetStage(4);
    fire->SetStage(4);
    fire->SetStage(7);
    // Three calls make just two effects, both with the last name. Only the name is held to the
    // last effect; the fire keeps the stage number 7 it was given.
    EXPECT_EQ(EffectNames(), (std::vector<std::string>{"fire_5", "fire_5"}));
    EXPECT_FALSE(mEffects.mMade[0]->mStarted) << "replaced";
    EXPECT_EQ(fire->GetStage(), 7u);
}

TEST_F(FireOccupant, FlamesBelowGroundStayHiddenUntilShown)
{
    FlameCounts(0, 0);
    mView.mLevel = 3;
    auto fire = Fire(Target(Occupant::kTypeBuilding));
    fire->SetStage(0);
    // The effect is made at SetStage even while it is hidden, but not started; SetVisible then
    // starts and stops that same effect.
    ASSERT_EQ(mEffects.mMade.size(), 1u);
    EXPECT_FALSE(mEffects.mMade[0]->mStarted);
    fire->SetVisible(true);
    EXPECT_TRUE(mEffects.mMade[0]->mStarted);
    fire->SetVisible(false);
    EXPECT_FALSE(mEffects.mMade[0]->mStarted);
}

TEST_F(FireOccupant, ShutdownStopsEveryFlame)
{
    FlameCounts(1, 1);
    auto fire = Fire(Target(Occupant::kTypeBuilding, {0, 0, 0}, {2, 2, 2}));
    fire->SetStage(0);
    // One top flame, one side flame and the extra one of a box.
    ASSERT_EQ(mEffects.mMade.size(), 3u);
    fire->Shutdown();
    EXPECT_TRUE(fire->GetFlames().empty());
    for (const auto& effect : mEffects.mMade)
    {
        EXPECT_FALSE(effect->mStarted);
        // mMade still owns the memory, so the count can be read at zero, which shows that the fire
        // gave back the reference it got from the manager.
        EXPECT_EQ(effect->mRefCount, 0u) << "released";
    }
}

// One up-facing triangle (normal +z) at a translated instance: every flame
// is one unit out of the face, inside the triangle, facing, turned 3.
TEST_F(FireOccupant, ModelFlamesStandOneUnitOutOfTheirFaces)
{
    FlameCounts(2, 3);
    auto house = Target(Occupant::kTypeBuilding, {0, 0, 0}, {1, 1, 1});
    house->SetPlaceableObject(new cVQM3DPlaceableObject);
    house->GetPlaceableObject()->AddModel(
        MeshModel({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 2}, {10, 20, 30}));
    auto fire = Fire(house);
    fire->SetStage(0);
    ASSERT_TRUE(fire->IsPlacedOnModel());
    ASSERT_EQ(fire->GetFlames().size(), 5u) << "no extra flame on a model";
    for (const auto& flame : fire->GetFlames())
    {
        // Taking off the instance's translation brings the flame back to the mesh's own space,
        // where the triangle lies at z = 0 and x + y = 1 is its slanted edge. The small tolerances
        // allow for float rounding.
        const cQ3DVector3 at = flame->GetPosition() - cQ3DVector3{10, 20, 30};
        EXPECT_NEAR(at.z, 1.0f, 1e-5f);
        EXPECT_TRUE(at.x >= -1e-5f && at.y >= -1e-5f && at.x + at.y <= 1.0f + 1e-5f) << at.x << " " << at.y;
        // This holds for all five, though the top curve asked for two of them: on a model the face
        // decides the kind of flame, not the curve.
        EXPECT_TRUE(flame->IsSide());
        EXPECT_EQ(flame->GetOrientation(), 3u);
    }
    // A copy, because the comparison needs the position from before ViewUpdate.
    const cQ3DVector3 before = fire->GetFlames()[0]->GetPosition();
    fire->ViewUpdate();
    EXPECT_NE(fire->GetFlames()[0]->GetPosition(), before) << "placed anew";
    house->SetPlaceableObject(nullptr);
}

// Triangles whose numbers run past the vertices, or of no area, are left
// out: with nothing else the flames go on the box.
TEST_F(FireOccupant, SpoiltTrianglesLeaveTheFlamesOnTheBox)
{
    FlameCounts(0, 2);
    auto house = Target(Occupant::kTypeBuilding, {0, 0, 0}, {2, 2, 2});
    house->SetPlaceableObject(new cVQM3DPlaceableObject);
    // Numbers 0, 1, 2 name three corners on one line, which have no area; 0, 1, 7 runs past the
    // three vertices; the last two numbers do not make up a triangle.
    house->GetPlaceableObject()->AddModel(
        MeshModel({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, {0, 1, 2, 0, 1, 7, 0, 0}));
    auto fire = Fire(house);
    fire->SetStage(0);
    EXPECT_FALSE(fire->IsPlacedOnModel());
    // Two side flames and the extra one that only a box gets.
    EXPECT_EQ(fire->GetFlames().size(), 3u);
    fire->ViewUpdate();
    house->SetPlaceableObject(nullptr);
}

// Normals along each axis turn flames: up faces are top flames.
TEST(FirePoints, FacesTurnFlamesByTheirNormals)
{
    struct Case
    {
        std::vector<cQ3DVector3> corners;
        bool facing;
        uint32 orientation;
    };
    // The order of the corners sets the normal by the right-hand rule: edges along x then y give
    // +z, and swapping them gives -z. Of these five normals only +z sets side.
    const Case cases[] = {
        {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, true, 3},  // +z
        {{{0, 0, 0}, {0, 1, 0}, {1, 0, 0}}, false, 1}, // -z
        {{{0, 0, 0}, {0, 1, 0}, {0, 0, 1}}, false, 0}, // +x
        {{{0, 0, 0}, {0, 0, 1}, {0, 1, 0}}, false, 2}, // -x
        {{{0, 0, 0}, {0, 0, 1}, {1, 0, 0}}, false, 0}, // +y
    };
    for (const Case& c : cases)
    {
        auto model = MeshModel(c.corners, {0, 1, 2});
        // The array holds bare pointers; model keeps the instance alive until the end of the loop
        // body.
        cIQ3DModelInstance* models[] = {model};
        cJXRandom random(7);
        std::vector<FirePoint> points;
        ASSERT_TRUE(VQMFirePoints::GetPointsOnModels(4, models, 1, random, points));
        ASSERT_EQ(points.size(), 4u);
        EXPECT_EQ(points[0].side, c.facing) << c.orientation;
        EXPECT_EQ(points[0].orientation, c.orientation);
    }
}

// A triangle of two hundred times the area of the other gets nearly every
// point.
TEST(FirePoints, PointsFallOnTrianglesByTheirArea)
{
    // The first triangle has area 0.5 and the second 10 x 19.8 / 2 = 99, so about 1000 x 0.5 /
    // 99.5, or 5, of the points should fall on the small one. The limit of 40 leaves ample room
    // for chance.
    auto model = MeshModel({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 10}, {0, 0, 0}, {0, 19.8f, 10}},
                           {0, 1, 2, 3, 4, 5});
    cIQ3DModelInstance* models[] = {model};
    cJXRandom random(11);
    std::vector<FirePoint> points;
    ASSERT_TRUE(VQMFirePoints::GetPointsOnModels(1000, models, 1, random, points));
    // The small triangle faces +z and the large one +x, so side tells which of them a point came
    // from.
    const auto onSmall =
        std::count_if(points.begin(), points.end(), [](const FirePoint& p) { return p.side; });
    EXPECT_GT(onSmall, 0);
    EXPECT_LT(onSmall, 40);
    // Asking for no points succeeds, and it empties the vector still filled by the call before.
    EXPECT_TRUE(VQMFirePoints::GetPointsOnModels(0, models, 1, random, points));
    EXPECT_TRUE(points.empty());
}
