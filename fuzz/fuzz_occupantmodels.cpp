// Occupant property sets from arbitrary bytes through the animation
// decision. Input: byte 0 the switches below; byte 1 the funding percentage
// of the occupant's budget item; byte 2 the number of model classes (low 3
// bits); then that many model classes and, after them, the funding list
// (purpose, minimum percentage, anything), each little-endian uint32. With
// QM_OCCUPANTMODELS_SEEDS set to a folder, the first input also writes seeds
// there.
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "HBFrame/Jaxell/cJXAutoRefCount.h"
#include "VQM000App/cVQMAnimatableOccupantFilter.h"
#include "VQM000App/cVQMAnimationCoordinator.h"
#include "VQM000App/cVQMAnimationTickManager.h"
#include "VQM000App/cVQMBuildingOccupant.h"
#include "VQM000App/cVQMModelMakerUtility.h"
#include "VQM000App/tests/AnimatedTestOccupant.h"
#include "VQMLib/VQMPreferences.h"
#include "VQMLib/WLAccessors.h"
#include "VQMLib/cKZPropertyHelp.h"
#include "VQMLib/tests/FakeCity.h"
#include "VQMLib/tests/NullVQMLot.h"
#include "VQMLib/tests/NullVQMLotManager.h"
#include "VQMSim/tests/NullVQMBudgetSimulator.h"
#include "VQMSim/tests/NullVQMPowerSimulator.h"
#include "fuzz/FuzzRequire.h"
#include "fuzz/FuzzWriteFile.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
using Coordinator = cVQMAnimationCoordinator;
using Values = std::vector<uint32>;

constexpr size_t kHeadSize = 3;
constexpr uint32 kFuzzPurpose = 0x1234;
// Bit 0x80 has no name here: it is the answer given to the last SetOccupantAnimation call of a
// run.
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

// The answer is a plain field, so a run can flip it between two messages without replacing the
// simulator.
class cFuzzPower : public cUncounted<cNullVQMPowerSimulator>
{
public:
    bool IsOccupantPowered(cIVQMOccupant*) override { return mbPowered; }
    bool mbPowered = false;
};

class cFuzzBudget : public cUncounted<cNullVQMBudgetSimulator>
{
public:
    // Only kFuzzPurpose has a budget item; another purpose or a null holder fails and leaves the
    // item as it was. The percentage is the raw input byte, so funding can reach 255 percent.
    bool GetBudgetItemForPurpose(cIKZPropertyHolder* holder, uint32 purpose, BudgetItem& item) override
    {
        if (!holder || purpose != kFuzzPurpose)
            return false;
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
    // Null stands for an occupant on no lot. The pointer is set anew for each input.
    cIVQMLot* GetOccupantLot(cIVQMOccupant*) override { return mpLot; }
    cIVQMLot* mpLot = nullptr;
};

// The services the coordinator reads, made once: the tick manager registers
// itself with the framework.
struct cFuzzWorld
{
    // The global accessors point into this object, so it must outlive every run. The power
    // simulator is not set here because each input chooses whether there is one.
    cFuzzWorld()
    {
        mTickManager->Init();
        WL::spCity = &mCity;
        WL::spPreferences = &mPreferences;
        WL::spBudgetSim = &mBudget;
        WL::spLotManager = &mLots;
    }
    // Declared before the tick manager because members are built in this order, and the tick
    // manager needs the framework to register with.
    TestFramework mFramework;
    cJXAutoRefCount<cVQMAnimationTickManager> mTickManager{new cVQMAnimationTickManager};
    cFuzzCity mCity;
    VQMPreferences mPreferences;
    cFuzzPower mPower;
    cFuzzBudget mBudget;
    cFuzzLots mLots;
    cFuzzLot mLot;
};

// The caller must have 4 * count bytes at data. Shifting single bytes makes the result independent
// of alignment and of the machine's byte order: 34 12 00 00 reads as 0x1234.
Values ArrayOf(const uint8_t* data, size_t count)
{
    Values values(count);
    for (size_t i = 0; i < count; ++i)
        values[i] = uint32(data[4 * i]) | uint32(data[4 * i + 1]) << 8 | uint32(data[4 * i + 2]) << 16 |
                    uint32(data[4 * i + 3]) << 24;
    return values;
}

// Values go to the data fields in order, and a short list leaves the later fields as the message
// made them. Values after the fourth are ignored.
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

// The tick manager's list and the occupant's animated flag must agree, whichever way the decision
// went. Which decision is right is not checked.
bool RegisteredConsistently(cFuzzWorld& world, cAnimatedTestOccupant* occupant)
{
    const bool ticked = world.mTickManager->FindTickableObject(occupant, Coordinator::kTickPriority);
    return ticked == occupant->IsFlagSet(cIVQMOccupant::kFlagAnimated);
}

// Writes the layout the entry point reads back. There may be at most seven classes, since the
// reader keeps three bits of the count, and a larger count would shift the funding list's start.
std::string Input(uint8_t switches, uint8_t percent, const Values& classes, const Values& funding)
{
    std::string bytes{char(switches), char(percent), char(classes.size())};
    for (const Values* values : {&classes, &funding})
        for (uint32 value : *values)
            for (int shift = 0; shift < 32; shift += 8)
                bytes.push_back(char(value >> shift));
    return bytes;
}

// The two funded seeds sit on either side of a minimum: 60 percent meets it and 59 falls just
// short. The long list carries three words after its purpose and minimum, with funding above 100
// percent.
void WriteSeeds(const std::string& folder)
{
    const Values animated{cVQMAnimatableOccupantFilter::kAnimatedModelClass};
    const std::pair<const char*, std::string> seeds[] = {
        {"plain", Input(kAnswersAsTarget, 0, animated, {})},
        {"powered", Input(kAnswersAsTarget | kNeedsPower | kPowered, 0, animated, {})},
        {"funded60", Input(kAnswersAsTarget | kOnBuildingLot, 60, animated, {kFuzzPurpose, 60})},
        {"funded59", Input(kAnswersAsTarget | kOnBuildingLot, 59, animated, {kFuzzPurpose, 60})},
        {"longfunding",
         Input(kAnswersAsTarget | kOnBuildingLot, 200, animated, {kFuzzPurpose, 150, 1, 2, 3})},
        {"propclasses", Input(kAnswersAsTarget | kAnimatedProp, 0, {1, 0xEA123BE1, 2, 0xAA123BF9}, {})},
        {"lowdetail", Input(kAnswersAsTarget | kLowDetail, 0, animated, {})},
    };
    for (const auto& [name, bytes] : seeds)
        FuzzWriteFile(folder + "/" + name, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static cFuzzWorld world;
    // Runs before the size check, so that even an empty first input writes the seeds.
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
    // One to three bytes left after the last whole word are dropped. An input of 16 bytes has 13
    // after the head, so 3 words; with a class count of 2, two are classes and one is funding.
    const size_t words = (size - kHeadSize) / 4;
    // Limiting the count to the words present keeps both reads inside the input and the
    // subtraction below from wrapping.
    const size_t classCount = std::min<size_t>(data[2] & 7, words);
    const Values classes = ArrayOf(data + kHeadSize, classCount);
    const Values funding = ArrayOf(data + kHeadSize + 4 * classCount, words - classCount);

    // Every switch is set again for each input, because the world is shared and the previous run
    // left its power and detail flipped.
    world.mPreferences.mVideo.mGraphicDetail = (switches & kLowDetail) ? 1 : 3;
    world.mPower.mbPowered = (switches & kPowered) != 0;
    world.mBudget.mPercent = data[1];
    world.mLots.mpLot = (switches & kOnBuildingLot) ? &world.mLot : nullptr;
    WL::spPowerSim = (switches & kNoPowerSimulator) ? nullptr : &world.mPower;

    cJXAutoRefCount<cAnimatedTestOccupant> occupant(
        new cAnimatedTestOccupant(100, 100, (switches & kAnswersAsTarget) != 0));
    cIKZPropertyHolder* holder = occupant->AsPropertyHolder();
    cKZPropertyHelp::SetPropertyValue(holder, cVQMModelMakerUtility::kModelClassProperty, classes);
    // An empty list leaves the property off altogether, while the model classes are set even when
    // there are none.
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
    // Flipped after the first decision, so the messages below meet a different power answer from
    // the one it could see. Without a power simulator the flip changes nothing.
    world.mPower.mbPowered = !world.mPower.mbPowered;
    // The first and last values come from the input, or are zero when their list is empty.
    Send(coordinator, Coordinator::kMsgPoweredLotsChanged, nullptr,
         {funding.empty() ? 0 : funding[0], 0, 0xFFFFFFFF, classes.empty() ? 0 : classes[0]});
    Send(coordinator, Coordinator::kMsgOccupantFundingChanged, static_cast<cIVQMOccupant*>(occupant), {});
    // Swaps the two detail settings: 1 becomes 3 and 3 becomes 1.
    world.mPreferences.mVideo.mGraphicDetail ^= 2;
    Send(coordinator, Coordinator::kMsgPreferencesChanged, nullptr, {});
    FuzzRequire(RegisteredConsistently(world, occupant));

    coordinator->SetOccupantAnimation(occupant, (switches & 0x80) != 0);
    coordinator->Shutdown();
    // Shutdown must undo the animation even if the call before it asked for it. With the flag
    // clear, the consistency check also proves that the occupant has left the shared tick manager,
    // before it is released and the next input begins.
    FuzzRequire(!occupant->IsFlagSet(cIVQMOccupant::kFlagAnimated) &&
                RegisteredConsistently(world, occupant));
    FuzzRequire(coordinator->GetTrackedCount() == 0);
    return 0;
}
