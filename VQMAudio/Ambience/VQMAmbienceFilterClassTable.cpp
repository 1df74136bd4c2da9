/*
 * Binds each ambience filter class ID to a creator that makes the filter around one fixed test.
 * The tests come from three namespaces, for game state, for an occupant and for a cell, and the
 * templates State, Occupant and Cell wrap them in the matching filter class. Because the test is a
 * template argument, each row gets its own creator function that needs no parameters. Thresholds,
 * groups and masks are likewise template arguments, so a row alone fixes what its filter accepts.
 * Callers see the table only through the span returned at the end.
 */
#include "VQMAudio/Ambience/VQMAmbienceFilterClassTable.h"

#include "VQMAudio/Ambience/VQMAmbienceCellTests.h"
#include "VQMAudio/Ambience/VQMAmbienceOccupantTests.h"
#include "VQMAudio/Ambience/VQMAmbienceStateTests.h"
#include "VQMAudio/Ambience/cVQMAmbienceCellTestFilter.h"
#include "VQMAudio/Ambience/cVQMAmbienceOccupantTestFilter.h"
#include "VQMAudio/Ambience/cVQMAmbienceStateFilter.h"

namespace
{
using namespace nVQMAmbienceState;
using namespace nVQMAmbienceOccupant;
using namespace nVQMAmbienceCell;

constexpr uint32 kSubsystem = 37;

// One creator per test: a new filter with no reference.
template <cVQMAmbienceStateFilter::Test tTest> cIHBUnknown* State()
{
    // The cast names cIVQMAmbienceFilter as the step on the way to cIHBUnknown, which settles the
    // base the returned pointer refers to. The caller receives the object without a reference and
    // has to take one before anything releases it.
    return static_cast<cIVQMAmbienceFilter*>(new cVQMAmbienceStateFilter(tTest));
}
// Takes tests that receive an occupant pointer. The parameter type keeps state and cell tests out:
// passing one of those does not compile.
template <cVQMAmbienceOccupantTestFilter::Test tTest> cIHBUnknown* Occupant()
{
    return static_cast<cIVQMAmbienceFilter*>(new cVQMAmbienceOccupantTestFilter(tTest));
}
// Takes tests that receive the x and z of a cell. HasBuildingPurpose and HasLotWealth exist for
// occupants and for cells alike; the rows reach them through wrappers with different names,
// HasPurpose and HasWealth for occupants, IsPurpose and IsWealth for cells.
template <cVQMAmbienceCellTestFilter::Test tTest> cIHBUnknown* Cell()
{
    return static_cast<cIVQMAmbienceFilter*>(new cVQMAmbienceCellTestFilter(tTest));
}

// Occupant groups.
constexpr uint32 kVehicle = 0x4002;
// The traffic test leaves this group out through its own constant of the same value, kGroupTrain,
// so the two must change together. The plain vehicle row checks kVehicle alone and does not
// exclude trains.
constexpr uint32 kTrain = 0x4005;
constexpr uint32 kBus = 0x4200;
// The bus row lists this beside kBus, and membership in either group is enough.
constexpr uint32 kBusAlternate = 0x420F;
// The emergency row accepts this group and the two below; an occupant in just one of them passes.
constexpr uint32 kEmergency = 0x4202;
constexpr uint32 kEmergencyAlternate = 0x4228;
constexpr uint32 kEmergencyThird = 0x4211;
constexpr uint32 kGarbageTruck = 0x4205;
constexpr uint32 kMovingVan = 0x4206;
constexpr uint32 kMyZell = 0x4209;
constexpr uint32 kSoccerMom = 0x420A;
constexpr uint32 kCivilian = 0x420B;
constexpr uint32 kTaxi = 0x420C;
constexpr uint32 kRich = 0x420D;
constexpr uint32 kCheap = 0x420E;
constexpr uint32 kTvReporter = 0x4218;
constexpr uint32 kFarmVehicle = 0x4219;
constexpr uint32 kConstruction = 0x4224;
// Paired with kConstruction in a single row, where one match suffices.
constexpr uint32 kConstructionAlternate = 0x4225;
// An occupant type and not a group: it is compared with GetType for equality, so it belongs in
// IsType and would be tested against the wrong property in IsInGroup.
constexpr uint32 kTypeLandfill = 0x6A11BD2B;

// Building purposes and network masks.
constexpr int32 kResidential = 1;
constexpr int32 kCommercial = 2;
// The cell test for agriculture does not use this constant but its own kPurposeAgriculture, also
// 5. Changing one without the other would make the occupant and cell filters disagree.
constexpr int32 kAgriculture = 5;
constexpr int32 kDirtyIndustry = 6;
// Purposes 6 and 7 both count as dirty, in the occupant row and in the cell row; purpose 8 alone
// counts as clean.
constexpr int32 kDirtierIndustry = 7;
constexpr int32 kCleanIndustry = 8;
// The network values are bit masks handed unchanged to ExistsNetworkOfType, unlike the purposes
// above, which are compared as whole numbers.
constexpr uint32 kRoad = 0x01;
constexpr uint32 kRail = 0x02;
constexpr uint32 kHighway = 0x04;
constexpr uint32 kPipe = 0x10;
// Two bits in one mask, 0x40 and 0x08, so that a single row asks about both networks.
constexpr uint32 kStreetOrAvenue = 0x48;
constexpr uint32 kSubway = 0x80;

// Zoom names count from 1 but the tests from 0, so IsZoom5 asks for level 4. Zone rows take
// inclusive ranges: 1 to 3 residential, 4 to 6 commercial, 7 to 9 industrial. The crime bands 0 to
// 119, 120 to 199 and 200 to 255 meet without gap or overlap, so a byte value falls in exactly
// one; land value is split the same way at 140 and 200. When moving a threshold, change both
// neighbouring rows. In the cell rows, condition 4 is abandoned and deliberately absent from the
// distressed list 2, 3, 5, 6.
const VQMClassTableEntry kFilterClasses[] = {
    {0xCA426982, "cAmbienceFilterIsDay", kSubsystem, &State<&IsDay>},
    {0x8A401E0F, "cAmbienceFilterIsNight", kSubsystem, &State<&IsNight>},
    {0x2A426986, "cAmbienceFilterIsZoom5", kSubsystem, &State<&IsZoom<4>>},
    {0x8A42698A, "cAmbienceFilterIsZoom4", kSubsystem, &State<&IsZoom<3>>},
    {0x6A42698E, "cAmbienceFilterIsZoom3", kSubsystem, &State<&IsZoom<2>>},
    {0x0A426991, "cAmbienceFilterIsZoom2", kSubsystem, &State<&IsZoom<1>>},
    {0x6A426995, "cAmbienceFilterIsZoom1", kSubsystem, &State<&IsZoom<0>>},
    {0x0A426998, "cAmbienceFilterIsAlways", kSubsystem, &State<&IsAlways>},
    {0xAA54E710, "cAmbienceFilterIsPipeView", kSubsystem, &State<&IsView<3>>},
    {0xAA54E715, "cAmbienceFilterIsSubwayView", kSubsystem, &State<&IsView<2>>},
    {0x0A54E719, "cAmbienceFilterIsSurfaceView", kSubsystem, &State<&IsView<1>>},
    {0x0B817C41, "cAmbienceFilterIsSimSpeedPaused", kSubsystem, &State<&IsSimulationPaused>},
    {0xAB817C0B, "cAmbienceFilterIsSimSpeedSlow", kSubsystem, &State<&IsSpeed<0>>},
    {0xCB817C1B, "cAmbienceFilterIsSimSpeedMedium", kSubsystem, &State<&IsSpeed<1>>},
    {0x2B817C27, "cAmbienceFilterIsSimSpeedFast", kSubsystem, &State<&IsSpeed<2>>},
    {0x8B817C32, "cAmbienceFilterIsDrivingMode", kSubsystem, &State<&IsDrivingMode>},

    {0x0A401BA0, "cAmbienceOccupantFilterIsDistressed", kSubsystem, &Occupant<&IsDistressed>},
    {0x4A401BA7, "cAmbienceOccupantFilterIsIndustrialDirty", kSubsystem,
     &Occupant<&HasPurpose<kDirtyIndustry, kDirtierIndustry>>},
    {0xCA401BAE, "cAmbienceOccupantFilterIsIndustrialClean", kSubsystem,
     &Occupant<&HasPurpose<kCleanIndustry>>},
    {0x6A401BB3, "cAmbienceOccupantFilterIsNature", kSubsystem, &Occupant<&IsFlora>},
    {0x6A401BBA, "cAmbienceOccupantFilterIsTraffic", kSubsystem, &Occupant<&IsTraffic>},
    {0x0A42B520, "cAmbienceOccupantFilterIsLandfill", kSubsystem, &Occupant<&IsType<kTypeLandfill>>},
    {0x6A43C75D, "cAmbienceOccupantFilterIsBuilding", kSubsystem, &Occupant<&IsBuilding>},
    {0xCA5A6A5F, "cAmbienceOccupantFilterIsVehicle", kSubsystem, &Occupant<&IsInGroup<kVehicle>>},
    {0x0A5A6A64, "cAmbienceOccupantFilterIsEmergencyVehicle", kSubsystem,
     &Occupant<&IsInGroup<kEmergency, kEmergencyAlternate, kEmergencyThird>>},
    {0x2A5A6A68, "cAmbienceOccupantFilterIsFarmVehicle", kSubsystem, &Occupant<&IsInGroup<kFarmVehicle>>},
    {0x6A5A6A6B, "cAmbienceOccupantFilterIsCivillianVehicle", kSubsystem, &Occupant<&IsInGroup<kCivilian>>},
    {0x4A5A6A6F, "cAmbienceOccupantFilterIsTaxi", kSubsystem, &Occupant<&IsInGroup<kTaxi>>},
    {0x0A5A6A72, "cAmbienceOccupantFilterIsRichVehicle", kSubsystem, &Occupant<&IsInGroup<kRich>>},
    {0x0A5A6A76, "cAmbienceOccupantFilterIsCheapVehicle", kSubsystem, &Occupant<&IsInGroup<kCheap>>},
    {0xAA5A6A7A, "cAmbienceOccupantFilterIsSoccerMom", kSubsystem, &Occupant<&IsInGroup<kSoccerMom>>},
    {0xAA5A6A7D, "cAmbienceOccupantFilterIsTvReporter", kSubsystem, &Occupant<&IsInGroup<kTvReporter>>},
    {0xCA5A6A81, "cAmbienceOccupantFilterIsTrain", kSubsystem, &Occupant<&IsInGroup<kTrain>>},
    {0x2A5A6A84, "cAmbienceOccupantFilterIsBus", kSubsystem, &Occupant<&IsInGroup<kBus, kBusAlternate>>},
    {0x4A5A6A88, "cAmbienceOccupantFilterIsMovingVan", kSubsystem, &Occupant<&IsInGroup<kMovingVan>>},
    {0xEA5A6A8B, "cAmbienceOccupantFilterIsGarbageTruck", kSubsystem, &Occupant<&IsInGroup<kGarbageTruck>>},
    {0x6A5A6A8F, "cAmbienceOccupantFilterIsMyZell", kSubsystem, &Occupant<&IsInGroup<kMyZell>>},
    {0x4A5D0EB0, "cAmbienceOccupantFilterIsResidential", kSubsystem, &Occupant<&HasPurpose<kResidential>>},
    {0xAA5D0EB5, "cAmbienceOccupantFilterIsCommercial", kSubsystem, &Occupant<&HasPurpose<kCommercial>>},
    {0xEA5F4954, "cAmbienceOccupantFilterIsAgriculture", kSubsystem, &Occupant<&HasPurpose<kAgriculture>>},
    {0x8A5F603E, "cAmbienceOccupantFilterIsOnFire", kSubsystem, &Occupant<&IsOnFire>},
    {0x8A60F033, "cAmbienceOccupantFilterIsAbandoned", kSubsystem, &Occupant<&IsAbandoned>},
    {0x2A872395, "cAmbienceOccupantFilterIsConstructionVehicle", kSubsystem,
     &Occupant<&IsInGroup<kConstruction, kConstructionAlternate>>},
    {0xCA9D68A1, "cAmbienceOccupantFilterIsLowWealth", kSubsystem, &Occupant<&HasWealth<1>>},
    {0xCA9D68A5, "cAmbienceOccupantFilterIsMediumWealth", kSubsystem, &Occupant<&HasWealth<2>>},
    {0xAA9D68A9, "cAmbienceOccupantFilterIsHighWealth", kSubsystem, &Occupant<&HasWealth<3>>},
    {0x2AA17957, "cAmbienceOccupantFilterIsPowered", kSubsystem, &Occupant<&IsPowered>},

    {0x8A427F7C, "cAmbienceCellFilterIsEmpty", kSubsystem, &Cell<&IsEmpty>},
    {0xEA4298FC, "cAmbienceCellFilterIsRoad", kSubsystem, &Cell<&IsNetwork<kRoad>>},
    {0x2A429900, "cAmbienceCellFilterIsRail", kSubsystem, &Cell<&IsNetwork<kRail>>},
    {0x4A429903, "cAmbienceCellFilterIsSubway", kSubsystem, &Cell<&IsNetwork<kSubway>>},
    {0x2A429907, "cAmbienceCellFilterIsPipe", kSubsystem, &Cell<&IsNetwork<kPipe>>},
    {0xCA42990A, "cAmbienceCellFilterIsWater", kSubsystem, &Cell<&IsWater>},
    {0x8A53E23E, "cAmbienceCellFilterIsResidential", kSubsystem, &Cell<&IsZone<1, 3>>},
    {0xCA53E243, "cAmbienceCellFilterIsCommercial", kSubsystem, &Cell<&IsZone<4, 6>>},
    {0x0A53E247, "cAmbienceCellFilterIsIndustrial", kSubsystem, &Cell<&IsZone<7, 9>>},
    {0x4A53E24B, "cAmbienceCellFilterIsAirport", kSubsystem, &Cell<&IsZone<11, 11>>},
    {0x2A53E24F, "cAmbienceCellFilterIsSeaport", kSubsystem, &Cell<&IsZone<12, 12>>},
    {0xCA53E252, "cAmbienceCellFilterIsSpaceport", kSubsystem, &Cell<&IsZone<13, 13>>},
    {0x0A53E290, "cAmbienceCellFilterIsLandfill", kSubsystem, &Cell<&IsZone<14, 14>>},
    {0x2A53F0C3, "cAmbienceCellFilterIsContruction", kSubsystem, &Cell<&IsUnderConstruction>},
    {0x8A53F0E4, "cAmbienceCellFilterIsLowGrowthStage", kSubsystem, &Cell<&IsLowGrowthStage>},
    {0x4A53F0E8, "cAmbienceCellFilterIsMediumGrowthStage", kSubsystem, &Cell<&IsMediumGrowthStage>},
    {0x8A53F584, "cAmbienceCellFilterIsHighGrowthStage", kSubsystem, &Cell<&IsHighGrowthStage>},
    {0xEA5A6FCE, "cAmbienceCellFilterIsHighCrime", kSubsystem, &Cell<&IsCrime<200, 255>>},
    {0x8A5A6FD1, "cAmbienceCellFilterIsMediumCrime", kSubsystem, &Cell<&IsCrime<120, 199>>},
    {0xEA5A6FD4, "cAmbienceCellFilterIsLowCrime", kSubsystem, &Cell<&IsCrime<0, 119>>},
    {0x6A5D0682, "cAmbienceCellFilterIsLowDesirability", kSubsystem, &Cell<&IsLandValue<0, 139>>},
    {0x0A5D068D, "cAmbienceCellFilterIsMediumDesirability", kSubsystem, &Cell<&IsLandValue<140, 199>>},
    {0x2A5D0691, "cAmbienceCellFilterIsHighDesirability", kSubsystem, &Cell<&IsLandValue<200, 255>>},
    {0xEA5F495C, "cAmbienceCellFilterIsUnzoned", kSubsystem, &Cell<&IsZone<0, 0>>},
    {0x4A60D870, "cAmbienceCellFilterIsStreet", kSubsystem, &Cell<&IsNetwork<kStreetOrAvenue>>},
    {0x8A60D873, "cAmbienceCellFilterIsHighway", kSubsystem, &Cell<&IsNetwork<kHighway>>},
    {0x6A60F166, "cAmbienceCellFilterIsAgriculture", kSubsystem, &Cell<&IsAgriculture>},
    {0xEA80835E, "cAmbienceCellFilterIsDistressed", kSubsystem, &Cell<&IsCondition<2, 3, 5, 6>>},
    {0x0A808367, "cAmbienceCellFilterIsIndustrialDirty", kSubsystem,
     &Cell<&IsPurpose<kDirtyIndustry, kDirtierIndustry>>},
    {0xCA80836C, "cAmbienceCellFilterIsIndustrialClean", kSubsystem, &Cell<&IsPurpose<kCleanIndustry>>},
    {0x2A808371, "cAmbienceCellFilterIsBuilding", kSubsystem, &Cell<&HasBuilding>},
    {0x4A808375, "cAmbienceCellFilterIsAbandoned", kSubsystem, &Cell<&IsCondition<4>>},
    {0x4A8084F4, "cAmbienceCellFilterIsZoo", kSubsystem, &Cell<&IsZoo>},
    {0x2A9D6690, "cAmbienceCellFilterIsLowWealth", kSubsystem, &Cell<&IsWealth<1>>},
    {0xAA9D6694, "cAmbienceCellFilterIsMediumWealth", kSubsystem, &Cell<&IsWealth<2>>},
    {0x2A9D6697, "cAmbienceCellFilterIsHighWealth", kSubsystem, &Cell<&IsWealth<3>>},
};
} // namespace

// The span points straight at the static array, so it owns nothing and stays valid while the
// program runs. Its length comes from the array, and a new row needs no count to be updated.
std::span<const VQMClassTableEntry> VQMAmbienceFilterClassTable()
{
    return kFilterClasses;
}
