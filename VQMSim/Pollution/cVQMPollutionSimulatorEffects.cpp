// The pollution shown in the 3D city, one effect of each kind per 8 x 8-cell
// block, the worst blocks, and the garbage props asked of the prop developer.
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Time/JXProcessorClock.h"
#include "Q3DLib/cQ3DTransform.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/Terrain/cITRNTerrainMap.h"
#include "VQMEffects/Manager/cIVQMEffectsManager.h"
#include "VQMEffects/Manager/cIVQMVisualEffect.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Pollution/cVQMPollutionSimulator.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
// The rows of the table below are looked up by EffectKind, so their order must follow that
// enumeration.
struct tEffectKind
{
    cVQMPollutionSimulator::GridIndex grid;
    cVQMPollutionSimulator::Curve curve;
    uint32 effect;    // the instance under the effects' group
    uint32 parameter; // the float parameter the alpha goes to
    // When set, the effect shows only while mbAtEffectsViewLevel is true; the water row leaves it
    // off and depends on its alpha alone.
    bool onlyAtEffectsLevel;
    float height; // above the terrain
};
// Water, air, radiation, garbage.
constexpr std::array<tEffectKind, 4> kEffectKinds = {{
    {cVQMPollutionSimulator::kWaterGrid, cVQMPollutionSimulator::kWaterEffectAlphaCurve, 1, 3, false, 0.0f},
    {cVQMPollutionSimulator::kAirGrid, cVQMPollutionSimulator::kAirEffectAlphaCurve, 2, 2, true, 0.0f},
    {cVQMPollutionSimulator::kRadiationGrid, cVQMPollutionSimulator::kRadiationEffectAlphaCurve, 3, 2, true,
     3.0f},
    {cVQMPollutionSimulator::kGarbageGrid, cVQMPollutionSimulator::kGarbageEffectAlphaCurve, 4, 2, true,
     0.0f},
}};
// The largest int16 value. Averages are divided by it to give the alpha curves a fraction.
constexpr float kMaxPollution = 32767.0f;
} // namespace

uint32 cVQMPollutionSimulator::EffectSeed()
{
    constexpr std::time_t kSecondsPerDay = 86400;
    // Set on the first call and kept, so later calls return the same seed even when the day
    // changes meanwhile.
    static const auto seed = uint32(JXSeedTime() / kSecondsPerDay);
    return seed;
}

// The old effects are released first, because refilling the tables with null would drop their
// pointers without a Release.
void cVQMPollutionSimulator::PrepareEffects()
{
    ReleaseEffects();
    const cIVQMCity* city = WL::spCity;
    // Whole blocks only: a side of 100 cells gives 12 blocks, and its last 4 cells belong to none.
    mnBlocksX = city ? std::max(city->CellCountX(), 0) / kBlockCells : 0;
    mnBlocksZ = city ? std::max(city->CellCountZ(), 0) / kBlockCells : 0;
    for (auto& table : mEffects)
        table.assign(size_t(mnBlocksX) * size_t(mnBlocksZ), nullptr);
    mBlockIterator.SetStrideMode(true);
    mBlockIterator.SetRect({0, 0, std::max(mnBlocksX - 1, 0), std::max(mnBlocksZ - 1, 0)});
}

// The effects must be hidden before the tables are cleared, since the tables hold the only
// pointers through which this class releases them.
void cVQMPollutionSimulator::ReleaseEffects()
{
    for (size_t kind = 0; kind < kEffectKindCount; ++kind)
        for (size_t slot = 0; slot < mEffects[kind].size(); ++slot)
            HideEffect(EffectKind(kind), slot);
    for (auto& table : mEffects)
        table.clear();
}

// Surveys the city block by block, finding the worst blocks and refreshing the effects.
// PrepareEffects must have sized the tables before. Only the worst averages are reset, so an
// earlier position stays when no block rises above 0.
void cVQMPollutionSimulator::UpdatePollutionVisualEffect()
{
    for (tWorstBlock& worst : mWorstBlocks)
        worst.average = 0;
    // A city side of fewer than eight cells holds no block.
    if (mnBlocksX == 0 || mnBlocksZ == 0)
        return;
    mBlockIterator.Reset(true);
    int32 blockX = 0, blockZ = 0;
    while (mBlockIterator.Next(blockX, blockZ))
        SurveyBlock(blockX, blockZ);
}

// Averages the four kinds of pollution over the block's cells, then uses the averages twice: for
// the worst blocks and for the strength of each effect.
void cVQMPollutionSimulator::SurveyBlock(int32 blockX, int32 blockZ)
{
    std::array<int64, kEffectKindCount> sums{};
    for (int32 x = blockX * kBlockCells; x < (blockX + 1) * kBlockCells; ++x)
        for (int32 z = blockZ * kBlockCells; z < (blockZ + 1) * kBlockCells; ++z)
            for (size_t kind = 0; kind < kEffectKindCount; ++kind)
            {
                const int16 value = CellValue(kEffectKinds[kind].grid, x, z);
                // A garbage cell is read as unsigned and without its landfill flag, which would
                // otherwise be summed as garbage; the other grids hold plain signed values.
                sums[kind] += kind == kGarbageEffect ? (uint16(value) & ~kActiveLandfillBit) : value;
            }
    std::array<uint32, kEffectKindCount> averages{};
    // The shift divides by the block's 64 cells, so a sum of 6400 gives 100. It is tied to 8 x 8
    // blocks and has to change with kBlockCells.
    for (size_t kind = 0; kind < kEffectKindCount; ++kind)
        averages[kind] = uint32(sums[kind]) >> 6;
    // The block's centre in cells: block 3 gives 3 * 8 + 4 = 28.
    const auto centreX = uint16(blockX * kBlockCells + kBlockCells / 2);
    const auto centreZ = uint16(blockZ * kBlockCells + kBlockCells / 2);
    // The first numbers are the places that the GetWorst methods read, so both sides must agree.
    // The strict comparison keeps the first block surveyed among equals and never takes an average
    // of 0. Radiation has no worst block.
    for (auto [worst, kind] :
         {std::pair{0, kAirEffect}, std::pair{1, kWaterEffect}, std::pair{2, kGarbageEffect}})
        if (averages[kind] > mWorstBlocks[size_t(worst)].average)
            mWorstBlocks[size_t(worst)] = {centreX, centreZ, averages[kind]};
    // Slots run row by row along x: with 16 blocks across, block (5, 2) has slot 2 * 16 + 5 = 37.
    const size_t slot = size_t(blockZ) * size_t(mnBlocksX) + size_t(blockX);
    for (size_t kind = 0; kind < kEffectKindCount; ++kind)
    {
        const float alpha =
            mCurves[kEffectKinds[kind].curve].GetOutputValue(float(averages[kind]) / kMaxPollution);
        const bool shown =
            alpha > kEffectAlphaThreshold && (!kEffectKinds[kind].onlyAtEffectsLevel || mbAtEffectsViewLevel);
        if (shown)
            ShowEffect(EffectKind(kind), slot, alpha, blockX, blockZ);
        else
            HideEffect(EffectKind(kind), slot);
    }
}

// An effect that already exists gets only the new alpha. Its position is chosen once, at creation,
// so a water effect does not jump to another random place at each survey.
void cVQMPollutionSimulator::ShowEffect(EffectKind kind, size_t slot, float alpha, int32 blockX, int32 blockZ)
{
    cIVQMVisualEffect*& effect = mEffects[kind][slot];
    if (effect)
    {
        effect->SetFloatParams(kEffectKinds[kind].parameter, &alpha, 1);
        return;
    }
    // A slot whose effect cannot be made stays empty until the next survey.
    cIVQMEffectsManager* effects = WL::spEffectsManager;
    if (!effects || !effects->CreateVisualEffect(kEffectGroup, kEffectKinds[kind].effect, &effect) || !effect)
    {
        effect = nullptr;
        return;
    }
    float position[3] = {};
    EffectPosition(kind, blockX, blockZ, position);
    cQ3DTransform transform;
    transform.translation.SetValues(position[0], position[1], position[2]);
    transform.partMask |= cQ3DTransform::kTranslation;
    effect->SetSourceTransform(transform);
    // The alpha is set before the start so that the effect begins at the block's own strength.
    effect->SetFloatParams(kEffectKinds[kind].parameter, &alpha, 1);
    effect->Start(cIVQMVisualEffect::kTransitionSoft);
}

// Stops a running effect, gives up the table's reference and empties the slot; the null is what
// makes ShowEffect create a new one later.
void cVQMPollutionSimulator::HideEffect(EffectKind kind, size_t slot)
{
    cIVQMVisualEffect*& effect = mEffects[kind][slot];
    if (!effect)
        return;
    if (effect->IsStarted())
        effect->Stop(cIVQMVisualEffect::kTransitionSoft);
    effect->Release();
    effect = nullptr;
}

// Gives the world position for a block's effect. With cells 16 wide, block 2 has its corner at 256
// and a size of 128, so most kinds stand at 320 on the terrain, raised by the kind's height.
void cVQMPollutionSimulator::EffectPosition(EffectKind kind, int32 blockX, int32 blockZ, float position[3])
{
    const cIVQMCity* city = WL::spCity;
    const float widthX = city ? city->CellWidthX() : 0.0f, widthZ = city ? city->CellWidthZ() : 0.0f;
    const auto sizeX = int32(widthX * float(kBlockCells)), sizeZ = int32(widthZ * float(kBlockCells));
    const float cornerX = float(blockX * kBlockCells) * widthX,
                cornerZ = float(blockZ * kBlockCells) * widthZ;
    if (kind == kWaterEffect)
    {
        // Water effects lie scattered about their block's corner, on the water.
        const auto scatter = [this](int32 size)
        {
            // A quarter of the block's size each way: a block of 128 scatters its water effect by
            // up to 32 about the corner.
            const double reach = double(size / 4);
            return std::uniform_real_distribution<double>(-reach, reach)(mEffectRandom);
        };
        position[0] = float(double(cornerX) + scatter(sizeX));
        position[2] = float(double(cornerZ) + scatter(sizeZ));
        position[1] = 0.0f;
        return;
    }
    position[0] = cornerX + float(sizeX / 2);
    position[2] = cornerZ + float(sizeZ / 2);
    const cITRNTerrainMap* terrain = WL::spTerrainMap;
    position[1] =
        (terrain ? terrain->GetAltitude(position[0], position[2]) : 0.0f) + kEffectKinds[kind].height;
}

// Returns true even when the last survey found nothing; callers can tell that case by a value of
// 0, and the position may then be an older one.
bool cVQMPollutionSimulator::WorstBlock(const tWorstBlock& worst, int& x, int& z, int& value)
{
    x = worst.x;
    z = worst.z;
    value = int(worst.average);
    return true;
}

bool cVQMPollutionSimulator::GetWorstAirTract(int& x, int& z, int& value)
{
    return WorstBlock(mWorstBlocks[0], x, z, value);
}

bool cVQMPollutionSimulator::GetWorstWaterTract(int& x, int& z, int& value)
{
    return WorstBlock(mWorstBlocks[1], x, z, value);
}

bool cVQMPollutionSimulator::GetWorstGarbageTract(int& x, int& z, int& value)
{
    return WorstBlock(mWorstBlocks[2], x, z, value);
}

// Feeds the average garbage of the rectangle's cells, as a fraction of 32767, to the request
// curve. Both corners are included: cells of 100, 200, 300 and 400 average 250 and give about
// 0.0076. The flag bit is masked off as in the survey.
int32 cVQMPollutionSimulator::GetRequestedShare(const VQMRect<int>& cells)
{
    uint64 sum = 0;
    for (int64 x = cells.x1; x <= cells.x2; ++x)
        for (int64 z = cells.z1; z <= cells.z2; ++z)
            sum += uint16(CellValue(kGarbageGrid, x, z)) & ~kActiveLandfillBit;
    // An empty rectangle counts as one cell rather than dividing by zero.
    const uint64 count = std::max<int64>(1, (int64(cells.x2) - cells.x1 + 1)) *
                         std::max<int64>(1, (int64(cells.z2) - cells.z1 + 1));
    const float share = mCurves[kPropRequestCurve].GetOutputValue(float(double(sum / count) / 32767.0));
    // Clamped while still in 64 bits, so that an extreme curve output ends at the limits of int32
    // and does not wrap.
    return int32(std::clamp<int64>(VQMTruncateToInt64(std::nearbyint(share)),
                                   std::numeric_limits<int32>::min(), std::numeric_limits<int32>::max()));
}
