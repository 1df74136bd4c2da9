// Occupant property sets from arbitrary bytes through the animation
// decision, then through the model maker's models and view reloads. Input:
// byte 0 the switches below; byte 1 the funding percentage of the occupant's
// budget item; byte 2 the number of model classes (low 3 bits) and the model
// key kind (the rest); then that many model classes and, after them, the
// funding list (purpose, minimum percentage, anything), each little-endian
// uint32. The models take the type chosen by byte 1, the classes as their
// model class and second foundation textures, the funding list as their
// model key and first foundation textures, and the view from byte 0. With
// QM_OCCUPANTMODELS_SEEDS set to a folder, the first input also writes seeds
// there.
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Persist/cHBPersistResourceManager.h"
#include "Q3DLib/cQ3DVector3.h"
#include "VQM000App/Models/cVQMAnimatableOccupantFilter.h"
#include "VQM000App/Models/cVQMAnimationCoordinator.h"
#include "VQM000App/Models/cVQMAnimationTickManager.h"
#include "VQM000App/Models/cVQMModelMaker.h"
#include "VQM000App/Models/cVQMModelMakerUtility.h"
#include "VQM000App/Occupants/cVQMBuildingOccupant.h"
#include "VQM000App/Occupants/cVQMOccupantManager.h"
#include "VQM000App/tests/Models/AnimatedTestOccupant.h"
#include "VQM000App/tests/Models/BoxResModel.h"
#include "VQMLib/Occupants/cIVQM3DPlaceableObject.h"
#include "VQMLib/Occupants/cVQMOccupant.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Utility/VQMPreferences.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/FakeCity.h"
#include "VQMLib/tests/Utility/FakeMessageServer2.h"
#include "VQMLib/tests/Utility/NullTRNTerrain.h"
#include "VQMLib/tests/Utility/NullVQMBudgetSimulator.h"
#include "VQMLib/tests/Utility/NullVQMLot.h"
#include "VQMLib/tests/Utility/NullVQMLotManager.h"
#include "VQMSim/tests/Simulator/NullVQMPowerSimulator.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzRequire.h"
#include "fuzz/FuzzWriteFile.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace fuzz_occupantmodels
{
namespace
{
using Coordinator = cVQMAnimationCoordinator;
using Values = std::vector<uint32>;

// An input shorter than these three bytes runs neither stage.
constexpr size_t kHeadSize = 3;
// The one purpose the fake budget answers for. A funding list has to start with this value to get
// a funding percentage at all.
constexpr uint32 kFuzzPurpose = 0x1234;
// Byte 0 is read several ways. The animation stage uses these names, SetModelProperties lets some
// of the same bits switch on other properties, and MakeModels also derives the zoom and rotation
// from the whole byte. Bit 0x80 has no name here but is used at the end of TestOneInput, so giving
// it a new meaning would change that step.
enum : uint8_t
{
    kNeedsPower = 0x01,
    kPowered = 0x02,
    kAnswersAsTarget = 0x04,
    kOnBuildingLot = 0x08,
    kAnimatedProp = 0x10,
    kLowDetail = 0x20,
    kNoPowerSimulator = 0x40,
};

class cFuzzCity : public cFakeCity
{
public:
    int32 CellCountX() const override { return 256; }
};

class cFuzzPower : public cUncounted<cNullVQMPowerSimulator>
{
public:
    // The occupant is ignored: power is one state for the whole world, set from byte 0 and flipped
    // halfway through the animation stage.
    bool IsOccupantPowered(cIVQMOccupant*) override { return mbPowered; }
    bool mbPowered = false;
};

class cFuzzBudget : public cUncounted<cNullVQMBudgetSimulator>
{
public:
    // The item is filled only when the result is true. A null holder or another purpose leaves it
    // untouched.
    bool GetBudgetItemForPurpose(cIKZPropertyHolder* holder, uint32 purpose, BudgetItem& item) override
    {
        if (!holder || purpose != kFuzzPurpose)
            return false;
        // The byte is not clamped, so percentages up to 255 reach the code under test; the seed
        // "longfunding" relies on that with 200 against a minimum of 150.
        item.localFunding = VQMPercentage::FromPercent(float(mPercent));
        return true;
    }
    uint8_t mPercent = 0;
};

class cFuzzLot : public cUncounted<cNullVQMLot>
{
public:
    cIVQMBuildingOccupant* GetBuilding() const override { return mBuilding; }
    void GetBoundingRect(VQMRect<int>& cells) const override { cells = {0, 0, 3, 3}; }
    cJXAutoRefCount<cVQMBuildingOccupant> mBuilding{new cVQMBuildingOccupant};
};

class cFuzzLots : public cUncounted<cNullVQMLotManager>
{
public:
    // Every occupant gets the same answer, either the one shared lot or null, as byte 0 chose for
    // this input.
    cIVQMLot* GetOccupantLot(cIVQMOccupant*) override { return mpLot; }
    cIVQMLot* mpLot = nullptr;
};

// Byte 1 picks an entry modulo the table's 11 entries, so 1 gives a foundation, 4 a prop and 200 a
// retaining wall. The order matters: the seeds "buildingmodel", "foundationtextures" and
// "propstates" choose their type by index, and moving an entry would change what they exercise.
constexpr uint32 kFuzzModelTypes[] = {
    cIVQMOccupant::kTypeBuilding,
    cIVQMOccupant::kTypeFoundation,
    cIVQMOccupant::kTypeLotRetainingWall,
    cIVQMOccupant::kTypeFlora,
    cIVQMOccupant::kTypeProp,
    cIVQMOccupant::kTypeLotBaseTexture,
    cIVQMOccupant::kTypeNetwork,
    cIVQMOccupant::kTypePowerPole,
    cIVQMOccupant::kTypePipeToBuildingConnection,
    cIVQMOccupant::kTypeSubwayToStationConnection,
    cIVQMOccupant::kTypeLandfill,
};
constexpr uint32 kFuzzWorldModelProperty = 0xE83A081D;
constexpr uint32 kFuzzRebuildOnRotationProperty = 0x4835C6A6;
constexpr uint32 kFuzzPlayModeProperty = 0x6A9EDD07;
constexpr uint32 kFuzzLeanProperty = 0x69F14D33;
constexpr uint32 kFuzzFoundationTexturesProperty = 0x68FCFF37;
constexpr uint32 kFuzzFoundationSecondTexturesProperty = 0x68FCFF38;
constexpr uint32 kFuzzAlternateKeysFlag = 0x80;

// An occupant of any model type over cells 1 and 2.
class cFuzzModelOccupant : public cVQMOccupant
{
public:
    explicit cFuzzModelOccupant(uint32 type) : cVQMOccupant(type) {}
    void GetPosition(float pos[3]) override
    {
        pos[0] = pos[2] = 32.0f;
        pos[1] = 0.0f;
    }
    // With cells 16 units wide, 17 to 47 stays strictly inside 16 to 48, so the box never touches
    // cell 0 or cell 3. The position, 32, is the border between the two cells.
    void GetBoundingBox(float min[3], float max[3]) override
    {
        min[0] = min[2] = 17.0f;
        max[0] = max[2] = 47.0f;
        min[1] = 0.0f;
        max[1] = 10.0f;
    }
};

// Every model the makers ask for, except those whose instance is odd.
class cFuzzModelResources : public cHBPersistResourceManager
{
public:
    // Only the instance decides: 0x500 is served and 0x501 is refused with the output untouched.
    // This lets the fuzzed keys reach the path where a model is missing. Every served key shares
    // the single member model, which therefore has to live as long as the manager.
    bool GetResource(const cHBPersistResourceKey& key, uint32 iid, void** out, uint32, cIHBUnknown*) override
    {
        return (key.instance & 1) == 0 && mModel.QueryInterface(iid, out);
    }
    cBoxResModel mModel{{{-4, 0, -4}, {4, 12, 4}}, 2};
};

class cFuzzGround : public cUncounted<cNullTRNTerrain>
{
public:
    // 64 cells of 16 units make 1024, the city size the occupant manager is given in cFuzzWorld.
    uint32 CellCountX() override { return 64; }
    uint32 CellCountZ() override { return 64; }
};

// A model maker over a view of cells 0 to 4, with no loader and no
// coordinator behind it.
class cFuzzModelMaker : public cVQMModelMaker
{
public:
    // The coordinator of the same input is already shut down when the maker runs, so requests to
    // animate end here.
    void SetOccupantAnimation(cIVQMOccupant*, bool) override {}
    void StartBackgroundLoad(int, int, VQMRect<int>&, VQMPoint<int>&) override {}
    void RefocusBackgroundLoad(VQMRect<int>&, VQMPoint<int>&) override {}

protected:
    // The area is the same for every zoom and rotation. The occupant's box, 17 to 47, lies within
    // 0 to 64, so changing the view never moves it out of sight.
    bool QueryViewArea(cQ3DVector3& areaMin, cQ3DVector3& areaMax, cQ3DVector3& focus) override
    {
        areaMin = {0.0f, 0.0f, 0.0f};
        areaMax = {64.0f, 0.0f, 64.0f};
        focus = {8.0f, 0.0f, 8.0f};
        return true;
    }
};

// The services the coordinator reads, made once: the tick manager registers
// itself with the framework.
struct cFuzzWorld
{
    // The globals set here point into this object and are not cleared by it, so the object has to
    // outlive every use of them; TestOneInput keeps it as a static. The power simulator is set for
    // each input instead, and four more services only while MakeModels runs.
    cFuzzWorld()
    {
        mTickManager->Init();
        mOccupants->SetCitySize(1024.0f, 1024.0f);
        mOccupants->Init();
        WL::spCity = &mCity;
        WL::spPreferences = &mPreferences;
        WL::spBudgetSim = &mBudget;
        WL::spLotManager = &mLots;
    }
    // Declared first because members are built in declaration order: the framework exists before
    // the tick manager and is destroyed after it.
    TestFramework mFramework;
    cJXAutoRefCount<cVQMAnimationTickManager> mTickManager{new cVQMAnimationTickManager};
    cFuzzCity mCity;
    VQMPreferences mPreferences;
    cFuzzPower mPower;
    cFuzzBudget mBudget;
    cFuzzLots mLots;
    cFuzzLot mLot;
    cFakeMessageServer2 mMessages;
    cFuzzGround mGround;
    cJXAutoRefCount<cFuzzModelResources> mResources{new cFuzzModelResources};
    cJXAutoRefCount<cVQMOccupantManager> mOccupants{new cVQMOccupantManager};
};

// The caller must make sure that 4 * count bytes are there, as nothing is checked here. Bytes 34
// 12 00 00 give 0x1234. Each byte is widened before its shift, so a high byte of 0x80 or more does
// not overflow a signed int.
Values ArrayOf(const uint8_t* data, size_t count)
{
    Values values(count);
    for (size_t i = 0; i < count; ++i)
        values[i] = uint32(data[4 * i]) | uint32(data[4 * i + 1]) << 8 | uint32(data[4 * i + 2]) << 16 |
                    uint32(data[4 * i + 3]) << 24;
    return values;
}

// The values fill the data fields in order. Fields without a value keep what a new message holds,
// and values after the fourth are ignored.
void Send(Coordinator* coordinator, uint32 type, cIHBUnknown* object, std::initializer_list<uint64> data)
{
    cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
    message->SetType(type);
    message->SetIHBUnknown(object);
    auto value = data.begin();
    if (value != data.end())
        message->SetData1(*value++);
    if (value != data.end())
        message->SetData2(*value++);
    if (value != data.end())
        message->SetData3(*value++);
    if (value != data.end())
        message->SetData4(*value++);
    coordinator->DoMessage(message);
}

// The flag on the occupant and its entry in the tick manager must agree, both present or both
// absent. Neither state alone is an error, since the fuzzed properties decide whether the occupant
// is animated.
bool RegisteredConsistently(cFuzzWorld& world, cAnimatedTestOccupant* occupant)
{
    const bool ticked = world.mTickManager->FindTickableObject(occupant, Coordinator::kTickPriority);
    return ticked == occupant->IsFlagSet(cIVQMOccupant::kFlagAnimated);
}

void SetModelProperties(cIKZPropertyHolder* holder, uint8_t switches, uint8_t percent, uint8_t keyKind,
                        const Values& classes, const Values& funding)
{
    // The powered switch moves the key into a second block 0x100 further on. Key kind 8 with power
    // gives kModelKeyInstance + 0x102, as 8 % 6 is 2.
    const uint32 keySet = (switches & kPowered) ? 0x100 : 0;
    cKZPropertyHelp::SetPropertyValue(holder, cVQMModelMakerUtility::kModelKeyInstance + keySet + keyKind % 6,
                                      funding);
    cKZPropertyHelp::SetPropertyValue(holder, kFuzzFoundationTexturesProperty, funding);
    cKZPropertyHelp::SetPropertyValue(holder, kFuzzFoundationSecondTexturesProperty, classes);
    cKZPropertyHelp::SetPropertyValue(holder, cVQMModelMakerUtility::kModelClassProperty, classes);
    if (switches & kNeedsPower)
        cKZPropertyHelp::SetPropertyValue(holder, kFuzzPlayModeProperty, percent);
    if (switches & kAnimatedProp)
        cKZPropertyHelp::SetPropertyValue(holder, kFuzzWorldModelProperty, true);
    if (switches & kLowDetail)
        cKZPropertyHelp::SetPropertyValue(holder, kFuzzLeanProperty, true);
    if (switches & kAnswersAsTarget)
        cKZPropertyHelp::SetPropertyValue(holder, kFuzzRebuildOnRotationProperty, true);
}

// The occupant's models for one view, reloaded for two others and removed:
// no model is left behind.
void MakeModels(cFuzzWorld& world, const uint8_t* data, const Values& classes, const Values& funding)
{
    // These four are set only for this stage and cleared at its end, so the next input's
    // coordinator does not find them.
    WL::spMS2 = &world.mMessages;
    WL::spRM = world.mResources;
    WL::spTerrain = &world.mGround;
    WL::spOccupantManager = world.mOccupants;
    const uint32 type = kFuzzModelTypes[data[1] % std::size(kFuzzModelTypes)];
    cJXAutoRefCount<cFuzzModelOccupant> occupant(new cFuzzModelOccupant(type));
    occupant->SetFlag(cIVQMOccupant::kFlagVisible | ((data[0] & kAnimatedProp) ? kFuzzAlternateKeysFlag : 0));
    SetModelProperties(occupant->AsPropertyHolder(), data[0], data[1], uint8_t(data[2] >> 3), classes,
                       funding);

    cJXAutoRefCount<cFuzzModelMaker> maker(new cFuzzModelMaker);
    maker->Init();
    maker->DoPostCityInit();
    // Byte 0 of 0x13 gives zoom 19 % 5 = 4 and rotation 2. The first reload then changes only the
    // rotation, to 3; the second keeps that and wraps the zoom to 0.
    const int zoom = data[0] % 5, rotation = (data[0] >> 3) % 4;
    maker->DoZoomAndRotationChange(-1, -1, zoom, rotation);
    maker->AddModels(occupant, zoom, rotation, type, true);
    maker->LoadOccupantModelsForZoomAndRotation(occupant, zoom, (rotation + 1) % 4);
    maker->LoadOccupantModelsForZoomAndRotation(occupant, (zoom + 1) % 5, (rotation + 1) % 4);
    maker->DoBuildingCompletionChanged(occupant);
    maker->RemoveModels(occupant, type);
    cIVQM3DPlaceableObject* link = occupant->GetPlaceableObject();
    // Checked before Shutdown, so RemoveModels alone must have emptied the link. An occupant with
    // no link at all also passes.
    FuzzRequire(!link || link->GetModelCount() == 0);
    maker->Shutdown();
    // Cleared after Shutdown, which can still use them. The maker and occupant references are
    // dropped later, when the function returns, and by then these are null.
    WL::spOccupantManager = nullptr;
    WL::spTerrain = nullptr;
    WL::spRM = nullptr;
    WL::spMS2 = nullptr;
}

// The inverse of the parsing in TestOneInput. The class count fills byte 2 by itself, so the key
// kind is 0, and at most 7 classes fit: 8 would read back as no classes and key kind 1.
std::string Input(uint8_t switches, uint8_t percent, const Values& classes, const Values& funding)
{
    std::string bytes{char(switches), char(percent), char(classes.size())};
    for (const Values* values : {&classes, &funding})
        for (uint32 value : *values)
            for (int shift = 0; shift < 32; shift += 8)
                bytes.push_back(char(value >> shift));
    return bytes;
}

void WriteSeeds(const std::string& folder)
{
    const Values animated{cVQMAnimatableOccupantFilter::kAnimatedModelClass};
    // "funded60" and "funded59" lie on either side of the minimum of 60 percent. Byte 1 also
    // selects the model type, so changing a percentage here changes the second stage too.
    const std::pair<const char*, std::string> seeds[] = {
        {"plain", Input(kAnswersAsTarget, 0, animated, {})},
        {"powered", Input(kAnswersAsTarget | kNeedsPower | kPowered, 0, animated, {})},
        {"funded60", Input(kAnswersAsTarget | kOnBuildingLot, 60, animated, {kFuzzPurpose, 60})},
        {"funded59", Input(kAnswersAsTarget | kOnBuildingLot, 59, animated, {kFuzzPurpose, 60})},
        {"longfunding",
         Input(kAnswersAsTarget | kOnBuildingLot, 200, animated, {kFuzzPurpose, 150, 1, 2, 3})},
        {"propclasses", Input(kAnswersAsTarget | kAnimatedProp, 0, {1, 0xEA123BE1, 2, 0xAA123BF9}, {})},
        {"lowdetail", Input(kAnswersAsTarget | kLowDetail, 0, animated, {})},
        {"buildingmodel", Input(0x12, 0, {}, {cIQ3DResModel::kType, 0x1234, 0x500})},
        {"foundationtextures", Input(0x0B, 1, {1, 2, 3}, {4, 5})},
        {"propstates",
         Input(0x13, 4, {1, 0xEA123BE1, 2, 0xAA123BF9}, {0x5AD0E817, 7, 2, 0, 0, 0, 0x27812820, 1, 2, 3})},
    };
    for (const auto& [name, bytes] : seeds)
        FuzzWriteFile(folder + "/" + name, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    static cFuzzWorld world;
    // This comes before the size check, so even an empty first input writes the seeds.
    static const bool seeded = []
    {
        if (const char* folder = std::getenv("QM_OCCUPANTMODELS_SEEDS"))
            WriteSeeds(folder);
        return true;
    }();
    (void)seeded;
    if (size < kHeadSize)
        return 0;
    const uint8_t switches = data[0];
    // One to three leftover bytes are dropped. A 17-byte input has three words: a class count of 2
    // leaves one for funding, while a count of 5 is cut to 3 and leaves the funding list empty.
    const size_t words = (size - kHeadSize) / 4;
    const size_t classCount = std::min<size_t>(data[2] & 7, words);
    const Values classes = ArrayOf(data + kHeadSize, classCount);
    const Values funding = ArrayOf(data + kHeadSize + 4 * classCount, words - classCount);

    // The world outlives each input, so everything an input changes has to be set again here. The
    // two levels, 1 and 3, differ in just the bit that is flipped below.
    world.mPreferences.mVideo.mGraphicDetail = (switches & kLowDetail) ? 1 : 3;
    world.mPower.mbPowered = (switches & kPowered) != 0;
    world.mBudget.mPercent = data[1];
    world.mLots.mpLot = (switches & kOnBuildingLot) ? &world.mLot : nullptr;
    WL::spPowerSim = (switches & kNoPowerSimulator) ? nullptr : &world.mPower;

    cJXAutoRefCount<cAnimatedTestOccupant> occupant(
        new cAnimatedTestOccupant(100, 100, (switches & kAnswersAsTarget) != 0));
    cIKZPropertyHolder* holder = occupant->AsPropertyHolder();
    cKZPropertyHelp::SetPropertyValue(holder, cVQMModelMakerUtility::kModelClassProperty, classes);
    // Without funding words the property is left absent, which is a different case from an empty
    // list. The model classes are set even when there are none.
    if (!funding.empty())
        cKZPropertyHelp::SetPropertyValue(holder, Coordinator::kFundingToAnimateProperty, funding);
    if (switches & kNeedsPower)
        cKZPropertyHelp::SetPropertyValue(holder, Coordinator::kNeedsPowerToAnimateProperty, uint32(1));
    if (switches & kAnimatedProp)
        cKZPropertyHelp::SetPropertyValue(holder, cVQMModelMakerUtility::kAnimatedPropProperty, true);

    cJXAutoRefCount<Coordinator> coordinator(new Coordinator);
    coordinator->Init();
    coordinator->SetOccupantAnimation(occupant, true);
    FuzzRequire(RegisteredConsistently(world, occupant));
    // Flipped before the message, so that the coordinator's second look at the occupant can differ
    // from its first. It is not flipped back: MakeModels runs with the opposite of the power
    // switch, and likewise with the other detail level.
    world.mPower.mbPowered = !world.mPower.mbPowered;
    Send(coordinator, Coordinator::kMsgPoweredLotsChanged, nullptr,
         {funding.empty() ? 0 : funding[0], 0, 0xFFFFFFFF, classes.empty() ? 0 : classes[0]});
    Send(coordinator, Coordinator::kMsgOccupantFundingChanged, static_cast<cIVQMOccupant*>(occupant), {});
    world.mPreferences.mVideo.mGraphicDetail ^= 2;
    Send(coordinator, Coordinator::kMsgPreferencesChanged, nullptr, {});
    FuzzRequire(RegisteredConsistently(world, occupant));

    // Covers both ways to end: with bit 0x80 clear the animation is switched off first, with it
    // set the occupant is still requested as animated and Shutdown has to undo that.
    coordinator->SetOccupantAnimation(occupant, (switches & 0x80) != 0);
    coordinator->Shutdown();
    // With the flag gone, the consistency check can only pass if the tick manager has let go of
    // the occupant as well.
    FuzzRequire(!occupant->IsFlagSet(cIVQMOccupant::kFlagAnimated) &&
                RegisteredConsistently(world, occupant));
    FuzzRequire(coordinator->GetTrackedCount() == 0);
    MakeModels(world, data, classes, funding);
    return 0;
}
} // namespace fuzz_occupantmodels

QM_FUZZ_ENTRY(occupantmodels)
