/*
 * Checks the lighting manager through its public calls and messages: light by hour and month,
 * night announcements, shadows, shading by normal, terrain colours and model light. A test first
 * sets tuning values, colour maps or terrain heights in the LightingWorld fixture, then calls
 * Start, which initialises the manager and tells it the view is ready. After that it compares
 * returned values, or what the fake server, renderer and terrain recorded. The manager keeps its
 * time, tint and rotation between calls, so the order of steps within a test matters.
 */
#include "Q3DLib/cQ3DBoundingBox.h"
#include "Q3DLib/cQ3DColorARGB8.h"
#include "Q3DLib/cQ3DMatrix3.h"
#include "Q3DLib/cQ3DMatrix4.h"
#include "Q3DLib/cQ3DModelInstanceBasic.h"
#include "Q3DLib/cQ3DTransform.h"
#include "VQM000App/tests/Renderer/LightingWorld.h"
#include "VQMLib/tests/Occupants/FakeOccupant.h"
#include "VQMLib/tests/Occupants/NullVQMNetworkOccupant.h"
#include "VQMNetworks/Pieces/cIVQMNetworkOccupant.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>

namespace
{
constexpr uint32 kDaytimeLight = 0x29189BF0;
constexpr uint32 kNighttimeLight = 0x09B6D6AE;
// Set on an occupant's own properties in the tests below; the other three property ids go on the
// tuning exemplar.
constexpr uint32 kShadowOffset = 0x085489C9;
constexpr uint32 kShadowColor = 0x085489CB;
constexpr uint32 kUseEnvironmentMap = 0x29189BEC;
constexpr uint32 kNightBegan = cVQMLightingManager::kNightBeganMessage;
constexpr uint32 kNightEnded = cVQMLightingManager::kNightEndedMessage;
constexpr uint32 kFactors = cVQMLightingManager::kLightFactorsMessage;

void ExpectNear(const cQ3DVector3& actual, const cQ3DVector3& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// An occupant, a network piece when it has network flags.
class cLitOccupant : public cFakeOccupant, public cNullVQMNetworkOccupant
{
public:
    // Hands out the network face only while mNetworkFlag is not zero, so one class plays both
    // plain occupants and network pieces. The casts matter: the two bases lie at different
    // addresses within the object.
    bool QueryInterface(uint32 iid, void** out) override
    {
        if (iid == cIVQMOccupant::kIID)
            *out = static_cast<cIVQMOccupant*>(this);
        else if (iid == cIVQMNetworkOccupant::kIID && mNetworkFlag != 0)
            *out = static_cast<cIVQMNetworkOccupant*>(this);
        else
            return false;
        return true;
    }
    // Not counted: the tests keep these objects on the stack, and one override serves both bases.
    uint32 AddRef() override { return 1; }
    uint32 Release() override { return 1; }
};

class cLitInstance : public cQ3DModelInstanceBasic
{
public:
    void GetWorldBounds(cQ3DBoundingBox& out) override { out = mBox; }
    // Sets the sort value to 0 and returns that same 0, as false.
    uint32 GetSortValue(uint32& out) const override { return out = 0; }
    cIQ3DResModel* GetResModel() const override { return nullptr; }

    // The centre on the ground is x = 20, z = 30, which the terrain normal test expects to see
    // asked.
    cQ3DBoundingBox mBox{{10.0f, 0.0f, 20.0f}, {30.0f, 12.0f, 40.0f}};
};

class LightingManager : public LightingWorld
{
protected:
    // Moves the manager's clock and then reads the light, so successive calls act as time passing,
    // with any messages that brings.
    cQ3DVector3 LightAt(float hours)
    {
        mManager.SetTimeOfDay(hours);
        cQ3DVector3 light;
        mManager.GetGlobalLight(&light);
        return light;
    }
    float ShadowStrengthWithWall(float wallHeight)
    {
        // Raises all nine vertices of column 0, before Start so that the first shadow pass sees
        // them. x = 17 is nearest to column 1, one cell from the wall, where the shadow has
        // dropped by 11.2 m: a wall of 71.2 m leaves that ground 60 m deep in shadow, one of 36.2
        // m leaves it 25 m deep.
        for (int z = 0; z <= 8; ++z)
            mTerrain.Height(0, z) = wallHeight;
        Start();
        // The default sun shines along +x, its shadow falling 11.2 m a cell.
        return mManager.GetShadowStrengthFromLocation({17.0f, 40.0f});
    }
};

TEST_F(LightingManager, DefaultRampsNeverChangeTheLight)
{
    Start();
    // Two days in half-hour steps; fmod takes 24 back to 0, so the loop also crosses midnight.
    for (float hours = 0.0f; hours < 48.0f; hours += 0.5f)
        EXPECT_FALSE(mManager.SetTimeOfDay(std::fmod(hours, 24.0f))) << hours;
    EXPECT_TRUE(mServer.mPosted.empty());
    EXPECT_TRUE(mServer.mSent.empty());
    EXPECT_FALSE(mManager.IsNight());
}

TEST_F(LightingManager, RampsBlendBetweenNightAndDay)
{
    SetTuning(kNighttimeLight, {0.2f, 0.2f, 0.4f});
    Start();
    // Eight entries: night, night, day x 4, night, night.
    ExpectNear(LightAt(0.0f), {0.2f, 0.2f, 0.4f});
    // The eight entries span 24 hours with seven gaps, so 6 h lies at 6 / 24 * 7 = 1.75, three
    // quarters of the way from night (entry 1) to day (entry 2): red 0.2 + 0.75 * 0.8 = 0.8, blue
    // 0.4 + 0.75 * 0.6 = 0.85.
    ExpectNear(LightAt(6.0f), {0.8f, 0.8f, 0.85f});
    ExpectNear(LightAt(12.0f), {1.0f, 1.0f, 1.0f});
    // Hour 24 is a valid input and lands exactly on the last entry, 7.
    ExpectNear(LightAt(24.0f), {0.2f, 0.2f, 0.4f});
}

TEST_F(LightingManager, NightIsAnnouncedOnceEachWay)
{
    SetTuning(kNighttimeLight, {0.0f, 0.0f, 0.0f});
    Start();
    EXPECT_TRUE(mManager.SetTimeOfDay(22.0f));
    EXPECT_TRUE(mManager.IsNight());
    // 22 h and 23 h both lie between the last two night entries, so the light is the same and
    // nothing new is announced.
    EXPECT_FALSE(mManager.SetTimeOfDay(23.0f));
    EXPECT_TRUE(mManager.SetTimeOfDay(12.0f));
    EXPECT_FALSE(mManager.IsNight());
    ASSERT_EQ(mServer.mPosted.size(), 2u);
    EXPECT_EQ(mServer.mPosted[0]->GetType(), kNightBegan);
    EXPECT_EQ(mServer.mPosted[1]->GetType(), kNightEnded);
    // Night messages are posted, while the light factors are sent, once per change of light. The
    // factors travel as the bits of a float in the low 32 bits of each data word, daylight in the
    // first and night in the second, hence the bit_cast.
    ASSERT_EQ(SentTypes(), (std::vector<uint32>{kFactors, kFactors}));
    // Black night without a light map: no daylight, full night.
    EXPECT_EQ(std::bit_cast<float>(uint32(mServer.mSent[0]->GetData1())), 0.0f);
    EXPECT_EQ(std::bit_cast<float>(uint32(mServer.mSent[0]->GetData2())), 1.0f);
    EXPECT_EQ(std::bit_cast<float>(uint32(mServer.mSent[1]->GetData1())), 1.0f);
    EXPECT_EQ(std::bit_cast<float>(uint32(mServer.mSent[1]->GetData2())), 0.0f);
}

TEST_F(LightingManager, LightMapFollowsHourAndTheMonthOfANewDay)
{
    // Two months of two hours each: red rises along the day, green by month.
    AddColorMap(cVQMLightingManager::kLightMap, 2, 2, {0xFF000000, 0xFFFF0000, 0xFF00FF00, 0xFFFFFF00});
    Start();
    // Two columns over 24 hours put 6 h at 6 / 24 * 2 = 0.5, halfway from black to red in the
    // first row.
    ExpectNear(LightAt(6.0f), {0.5f, 0.0f, 0.0f});
    // The last column blends with itself, not with the next row.
    ExpectNear(LightAt(23.9f), {1.0f, 0.0f, 0.0f});
    // The month changes while the clock stands at 23.9. Going back to 6 h begins a new day, and
    // the light now comes from the second row, which adds full green.
    mWeather.mMonth = 12;
    ExpectNear(LightAt(6.0f), {0.5f, 1.0f, 0.0f});
}

TEST_F(LightingManager, TintBlendsTheLightAndRedraws)
{
    Start();
    mManager.SetLightingTint({0.0f, 0.0f, 1.0f}, 0.25f);
    cQ3DVector3 light;
    mManager.GetGlobalLight(&light);
    // A quarter of the tint and three quarters of the white light: red 0.75 * 1 + 0.25 * 0 = 0.75,
    // blue stays 1. Setting and resetting the tint each cost one full redraw.
    ExpectNear(light, {0.75f, 0.75f, 1.0f});
    EXPECT_EQ(mRenderer.mFullRedraws, 1);
    mManager.ResetLightingTint();
    mManager.GetGlobalLight(&light);
    ExpectNear(light, {1.0f, 1.0f, 1.0f});
    EXPECT_EQ(mRenderer.mFullRedraws, 2);
}

TEST_F(LightingManager, ColorBytesRoundAndStayInRange)
{
    const struct
    {
        float value;
        // Rounds to nearest and clamps: 0.5 * 255 = 127.5 gives 128, 0.25 * 255 = 63.75 gives 64,
        // while 1.5 and -0.5 stop at the ends.
        uint8 byte;
    } cases[] = {{1.0f, 255}, {0.5f, 128}, {0.0f, 0}, {0.25f, 64}, {1.5f, 255}, {-0.5f, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(cVQMLightingManager::ColorToByte(c.value), c.byte) << c.value;
}

TEST_F(LightingManager, WrongLengthTuningVectorsAreIgnored)
{
    // Two values where a colour needs three: the default white stays. The shadow colour below has
    // three and is taken.
    SetTuning(kDaytimeLight, {0.5f, 0.5f});
    SetTuning(kShadowColor, {0.1f, 0.2f, 0.3f});
    Start();
    cQ3DVector3 light;
    mManager.GetGlobalLight(&light);
    ExpectNear(light, {1.0f, 1.0f, 1.0f});

    cKZPropertyHolder occupant;
    // The holder lives on the stack, so it is given a reference that balanced calls in the manager
    // cannot use up.
    occupant.AddRef();
    // Three values where an offset needs two, so this one is ignored, while the occupant's own
    // size of 3 is used.
    cKZPropertyHelp::SetPropertyValue(&occupant, kShadowOffset, std::vector<float>{1.0f, 2.0f, 3.0f});
    cKZPropertyHelp::SetPropertyValue(&occupant, 0x085489CA, 3.0f);
    uint32 texture = 0;
    float strength = 0, threshold = 0, size = 0;
    // Starts away from zero, so the check below shows that the call writes the default offset and
    // does not just leave the argument alone.
    cQ3DVector2 offset{9.0f, 9.0f};
    cQ3DVector3 color;
    mManager.GetDecalShadowParams(&occupant, &texture, &strength, &threshold, &size, &offset, &color);
    EXPECT_EQ(texture, 0x0917660Eu);
    EXPECT_EQ(strength, 0.5f);
    EXPECT_EQ(size, 3.0f);
    EXPECT_EQ(offset, (cQ3DVector2{0.0f, 0.0f}));
    ExpectNear(color, {0.1f, 0.2f, 0.3f});
}

TEST_F(LightingManager, ShadowStrengthFadesWithHillShadowDepth)
{
    // 60 m deep: beyond the 50 m fade.
    EXPECT_EQ(ShadowStrengthWithWall(71.2f), 0.0f);
}

TEST_F(LightingManager, ShadowStrengthHalvesHalfwayDownTheFade)
{
    // 25 m deep in a fade of 50 m leaves half the strength.
    EXPECT_NEAR(ShadowStrengthWithWall(36.2f), 0.5f, 1e-4f);
    // Off the grid the nearest vertex answers: the wall itself, in the open.
    EXPECT_EQ(mManager.GetShadowStrengthFromLocation({-500.0f, 9000.0f}), 1.0f);
}

TEST_F(LightingManager, EnvironmentMapIsReadByNormalInTheViewsFrame)
{
    // Alpha on top, then red, green and blue; each pixel one pure colour.
    AddColorMap(cVQMLightingManager::kEnvironmentMapA, 2, 2,
                {0xFF000000, 0xFFFF0000, 0xFF00FF00, 0xFF0000FF});
    Start();
    const cQ3DVector3 east{1.0f, 0.0f, 0.0f};
    ExpectNear(mManager.GetColor(east), {0.0f, 0.0f, 1.0f});
    // The same world normal now meets another pixel, since the lookup turns with the view: from
    // blue at column 1, row 1 to red at column 1, row 0.
    Rotate(1);
    ExpectNear(mManager.GetColor(east), {1.0f, 0.0f, 0.0f});
    uint8 r = 0, g = 0, b = 0;
    mManager.GetColor(east, r, g, b);
    EXPECT_EQ((std::vector<int>{r, g, b}), (std::vector<int>{255, 0, 0}));
}

TEST_F(LightingManager, TwoLightsWithoutAMap)
{
    SetTuning(kUseEnvironmentMap, {});
    cKZPropertyHelp::SetPropertyValue(&mTuning.mProperties, kUseEnvironmentMap, false);
    Start();
    // Light B from above gives red and green alike; light A adds to green
    // and blue only; a normal facing away from both keeps the ambient.
    const cQ3DVector3 up = mManager.GetColor();
    // 0.57735026 is one over the square root of three and 0.05 is the ambient. Red comes to about
    // 0.627, green to 0.661 and blue to 0.679.
    EXPECT_NEAR(up.x, 0.57735026f + 0.05f, 1e-5f);
    EXPECT_NEAR(up.y, up.x + 0.1f * 0.33333334f, 1e-5f);
    EXPECT_NEAR(up.z, 0.8f * 0.57735026f + 0.05f + 0.5f * 0.33333334f, 1e-5f);
    ExpectNear(mManager.GetColor({0.0f, -1.0f, 0.0f}), {0.05f, 0.05f, 0.05f});
}

TEST_F(LightingManager, VertexColorsAddTheAxisColoursByNormal)
{
    AddColorMap(cVQMLightingManager::kEnvironmentMapA, 2, 2,
                {0xFF000000, 0xFF400000, 0xFF004000, 0xFF000040});
    Start();
    struct
    {
        cQ3DVector3 normal;
        // Makes the step between normals larger than a normal, so a manager that ignored the given
        // stride would read the wrong second one.
        float pad = 0.0f;
    } normals[2] = {{{1.0f, 0.0f, 0.0f}}, {{0.0f, 0.0f, -1.0f}}};
    cQ3DColorARGB8 out[4];
    // The output step is two colours, so results land in out[0] and out[2]; out[1] must keep its
    // default, which the last check confirms.
    mManager.GetVertexColors(2, &normals[0].normal, int(sizeof(normals[0])), out, 2 * int(sizeof(out[0])),
                             cQ3DMatrix3::Identity());
    uint8 r = 0, g = 0, b = 0;
    mManager.GetColor({1.0f, 0.0f, 0.0f}, r, g, b);
    EXPECT_EQ(out[0], (cQ3DColorARGB8{r, g, b, 255}));
    mManager.GetColor({0.0f, 0.0f, -1.0f}, r, g, b);
    EXPECT_EQ(out[2], (cQ3DColorARGB8{r, g, b, 255}));
    EXPECT_EQ(out[1], cQ3DColorARGB8{});
}

TEST_F(LightingManager, TerrainVertexColorsWithoutHillShadowsAreTheColourAndItsFloor)
{
    // Replaces the high quality set by the fixture, before Start, so that hill shadows play no
    // part.
    mProperties.mInts[cIVQMRenderProperties::kShadowQuality] = 1;
    AddColorMap(cVQMLightingManager::kEnvironmentMapA, 1, 1, {0xFFFF00FF});
    Start();
    const float normals[2][4] = {{0.0f, 1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f, 0.0f}};
    uint8 colors[2][8] = {};
    mManager.GetTerrainVertexColors(3, 7, 2, normals[0], int(sizeof(normals[0])), colors[0], 8);
    // Each vertex gets the map colour in three bytes and then its floor, a tenth of it: 0.1 * 255
    // = 25.5 rounds to 26. The last two of the eight bytes are outside the output and stay 0.
    for (const auto& color : colors)
        EXPECT_EQ((std::vector<int>(color, color + 8)), (std::vector<int>{255, 0, 255, 26, 0, 26, 0, 0}));
}

TEST_F(LightingManager, HazeDarkensTerrainTowardsTheFarEdge)
{
    AddColorMap(cVQMLightingManager::kEnvironmentMapA, 1, 1, {0xFFFFFFFF});
    Start();
    // The scatter strength depends on the hour, so the time is fixed before any colour is asked.
    mManager.SetTimeOfDay(12.0f);
    const float normal[3] = {0.0f, 1.0f, 0.0f};
    uint8 near[6] = {}, far[6] = {};
    // Rotation 0 looks towards -z: the haze is 0 at the far edge z = 128 and
    // the scatter strength (noon: 0.5) at z = 0; the floor takes the scatter
    // colour (0, 0.5, 1) by its square.
    mManager.GetTerrainVertexColors(8, 0, 1, normal, 12, near, 6);
    // The first argument is the row along z: 8 means z = 128 m and 0 means z = 0.
    mManager.GetTerrainVertexColors(0, 0, 1, normal, 12, far, 6);
    EXPECT_EQ((std::vector<int>(near, near + 6)), (std::vector<int>{255, 255, 255, 26, 26, 26}));
    // With h = 0.5 the square is 0.25: the colour drops to 0.75, or 191, and the floor becomes
    // 0.1, 0.225 and 0.35, or 26, 57 and 89.
    const float h = 0.5f;
    EXPECT_EQ(far[0], cVQMLightingManager::ColorToByte(1.0f - h * h));
    EXPECT_EQ(far[3], cVQMLightingManager::ColorToByte(0.1f));
    EXPECT_EQ(far[4], cVQMLightingManager::ColorToByte(0.1f + 0.5f * h * h));
    EXPECT_EQ(far[5], cVQMLightingManager::ColorToByte(0.1f + h * h));
}

TEST_F(LightingManager, TerrainChangesRelightWhatTheirShadowsChanged)
{
    Start();
    mTerrain.Height(2, 3) = 30.0f;
    // Each data word packs the two ends of a range into its upper and lower 16 bits, x in the
    // first word and z in the second. Equal ends mean a single vertex.
    Send(cVQMLightingManager::kTerrainChangedMessage, 2 * 65536 + 2, 3 * 65536 + 3);
    // 30 m falling 11.2 m a cell along +x reaches two cells beyond.
    ASSERT_EQ(mTerrain.mLit.size(), 1u);
    EXPECT_EQ(mTerrain.mLit[0], (VQMRect<int>{2, 3, 4, 3}));
    EXPECT_TRUE(mTerrain.mRedisplayed.empty());

    // From here until the end message, changes are gathered instead of being relit one by one.
    Send(cVQMLightingManager::kLongTerrainOperationBeganMessage);
    mTerrain.Height(5, 1) = 20.0f;
    Send(cVQMLightingManager::kTerrainChangedMessage, 5 * 65536 + 5, 1 * 65536 + 1);
    mTerrain.Height(6, 6) = 20.0f;
    Send(cVQMLightingManager::kTerrainChangedMessage, 6 * 65536 + 6, 6 * 65536 + 6);
    EXPECT_EQ(mTerrain.mLit.size(), 1u);
    Send(cVQMLightingManager::kLongTerrainOperationEndedMessage);
    ASSERT_EQ(mTerrain.mLit.size(), 2u);
    // A height of 20 m shades one cell further, as 20 - 11.2 is above zero and 20 - 22.4 is not.
    // The changes cover x 5 to 6 at z = 1 and x 6 to 7 at z = 6; one rectangle around both is
    // relit and, unlike after a single change, redisplayed.
    EXPECT_EQ(mTerrain.mLit[1], (VQMRect<int>{5, 1, 7, 6}));
    EXPECT_EQ(mTerrain.mRedisplayed, (std::vector<VQMRect<int>>{{5, 1, 7, 6}}));
}

TEST_F(LightingManager, ShadowProjectionFitsTheTextureCoordinates)
{
    Start();
    cQ3DTransform transform;
    transform.Rotate({0.0f, 1.0f, 0.0f}, 0.5f);
    transform.translation = {100.0f, 5.0f, 40.0f};
    transform.scale = 2.0f;
    // The mask names the parts of the transform that are in use, so it must list the three set
    // above.
    transform.partMask = cQ3DTransform::kRotation | cQ3DTransform::kTranslation | cQ3DTransform::kScale;
    // A flat square on the ground, its texture laid straight over it.
    const cQ3DVector3 points[4] = {{0, 0, 0}, {4, 0, 0}, {0, 0, 4}, {4, 0, 4}};
    const cQ3DVector2 uvs[4] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    cQ3DMatrix4 projection;
    ASSERT_TRUE(mManager.CalcShadowProjection(4, points, uvs, transform, &projection));
    cQ3DVector3 world[4];
    // The projection works on world positions, so the check moves the model's points through the
    // same transform first.
    transform.TransformPoints(points, world, 4);
    for (int i = 0; i < 4; ++i)
    {
        const cQ3DVector3& w = world[i];
        const float* m[4] = {projection.m[0], projection.m[1], projection.m[2], projection.m[3]};
        // Points are row vectors here, with the translation in row 3. Each world corner must come
        // back as its own texture coordinate.
        EXPECT_NEAR(m[0][0] * w.x + m[1][0] * w.y + m[2][0] * w.z + m[3][0], uvs[i].x, 1e-3f) << i;
        EXPECT_NEAR(m[0][1] * w.x + m[1][1] * w.y + m[2][1] * w.z + m[3][1], uvs[i].y, 1e-3f) << i;
    }
    EXPECT_EQ(projection.m[2][2], 1.0f);
    EXPECT_EQ(projection.m[3][3], 1.0f);
}

TEST_F(LightingManager, CollinearPointsGiveNoShadowProjection)
{
    Start();
    // Points on one line span no area, so they cannot fix how a texture lies on a surface.
    const cQ3DVector3 points[3] = {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}};
    const cQ3DVector2 uvs[3] = {{0, 0}, {0.5f, 0.5f}, {1, 1}};
    cQ3DMatrix4 projection;
    // A marker value: after the refusal it must still be there, which shows that the output was
    // not touched.
    projection.m[1][2] = 7.0f;
    EXPECT_FALSE(mManager.CalcShadowProjection(3, points, uvs, cQ3DTransform(), &projection));
    EXPECT_EQ(projection.m[1][2], 7.0f);
}

TEST_F(LightingManager, ModelLightTakesTheShadowAmountOfItsOwnersKind)
{
    // Three different amounts, so the resulting light tells which property was used.
    cKZPropertyHelp::SetPropertyValue(&mTuning.mProperties, 0x29189BF1, 0.25f);
    cKZPropertyHelp::SetPropertyValue(&mTuning.mProperties, 0x29189BF2, 0.5f);
    cKZPropertyHelp::SetPropertyValue(&mTuning.mProperties, 0x29189BF3, 0.75f);
    AddColorMap(cVQMLightingManager::kEnvironmentMapA, 1, 1, {0xFF000000});
    AddColorMap(cVQMLightingManager::kEnvironmentMapB, 1, 1, {0xFF000000});
    Start();
    const struct
    {
        uint32 type;
        uint32 group;
        uint32 networkFlags;
        // The last three rows show the order of the choice: flag 0x40000 gives 0.5 even to a type
        // that otherwise gets 0.25, while flag 0x00001 alone changes nothing.
        float amount;
    } cases[] = {
        {0x12345678, 0, 0, 0.5f},       {0x74758926, 0, 0, 0.25f},       {0x12345678, 0x5004, 0, 0.25f},
        {0x897F7EC2, 0, 0, 0.75f},      {0xC7CC75F1, 0, 0, 0.75f},       {0x12345678, 0, 0x40000, 0.5f},
        {0x74758926, 0, 0x40001, 0.5f}, {0x74758926, 0, 0x00001, 0.25f},
    };
    for (const auto& c : cases)
    {
        cLitOccupant owner;
        owner.mType = c.type;
        owner.AddOccupantGroup(c.group);
        owner.mNetworkFlag = c.networkFlags;
        cLitInstance instance;
        // The occupant has two bases, so the cast picks the face to pass as the owner.
        instance.SetOwner(static_cast<cIVQMOccupant*>(&owner));
        cQ3DVector3 light;
        EXPECT_TRUE(mManager.GetModelLight(&instance, &light));
        // A black map colour leaves only the unshadowed share.
        const float expected = 1.0f - c.amount;
        ExpectNear(light, {expected, expected, expected});
        // Lets go of the owner while both objects still exist; they leave scope at the end of this
        // round.
        instance.SetOwner(nullptr);
    }
}

TEST_F(LightingManager, ModelNormalsComeFromTheTerrainUnderTheModel)
{
    mProperties.mInts[cIVQMRenderProperties::kShadowQuality] = 1;
    Start();
    cLitInstance instance;
    cQ3DVector3 light;
    mManager.GetModelLight(&instance, &light);
    // Reaches past the terrain on two sides. The corners are clamped to 0 and to just under 128 m,
    // the far edge of eight cells of 16 m.
    instance.mBox = {{-20.0f, 0.0f, 60.0f}, {40.0f, 5.0f, 200.0f}};
    mManager.GetModelLight(&instance, &light);
    const float edge = 128.0f - 0.001f;
    // The small box asks once, at its centre; the large one asks at its four corners, x changing
    // fastest. The list compares in order.
    const std::vector<cQ3DVector3> expected = {{20.0f, 0.0f, 30.0f},
                                               {0.0f, 0.0f, 60.0f},
                                               {40.0f, 0.0f, 60.0f},
                                               {0.0f, 0.0f, edge},
                                               {40.0f, 0.0f, edge}};
    EXPECT_EQ(mTerrain.mNormalsAsked, expected);
}

TEST_F(LightingManager, LifecycleRefusesRepeats)
{
    // Shutting down before Init, and each repeat of Init or Shutdown, returns false.
    EXPECT_FALSE(mManager.Shutdown());
    EXPECT_TRUE(mManager.Init());
    EXPECT_FALSE(mManager.Init());
    EXPECT_TRUE(mManager.Shutdown());
    EXPECT_FALSE(mManager.Shutdown());
    void* face = nullptr;
    // Interfaces are still answered after Shutdown, and an unknown id is refused.
    EXPECT_TRUE(mManager.QueryInterface(cIHBMessageTarget2::kIID, &face));
    EXPECT_EQ(face, static_cast<cIHBMessageTarget2*>(&mManager));
    EXPECT_TRUE(mManager.QueryInterface(1, &face));
    EXPECT_EQ(face, static_cast<cIVQMLightingManager*>(&mManager));
    EXPECT_FALSE(mManager.QueryInterface(0x12345678, &face));
}
} // namespace
