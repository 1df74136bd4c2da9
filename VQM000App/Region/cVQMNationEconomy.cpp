/*
 * Gives the nation's economic push on a demand type as one number: a response curve read at the
 * months played so far, plus an offset for the city's difficulty. ReadSimulatorTunableValues fills
 * the curves and offsets from the tuning exemplar, and GetEconomyModifier combines them on
 * request. A missing simulator counts as month zero and a missing city as a zero offset, so a
 * query still gets an answer.
 */
#include "HBFrame/Jaxell/Time/cHBDate.h"
#include "HBFrame/Jaxell/Time/cIHBDate.h"
#include "VQM000App/App/VQMTuningExemplar.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/Region/cVQMNation.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Simulator/cIVQMSimulator.h"

void cVQMNation::ReadSimulatorTunableValues()
{
    mDifficultyOffsets.assign(3, 0.0f);
    VQMReadTuningExemplar(WL::spRM, kTuningGroup, kTuningInstance,
                          [this](const cIKZPropertyHolder* tuning)
                          {
                              std::vector<uint32> types;
                              cKZPropertyHelp::GetPropertyValue(tuning, kPropEconomyTypes, types);
                              // The position in the type list picks the curve's property, not the
                              // type itself: the second type listed reads kPropFirstEconomyCurve +
                              // 1.
                              for (size_t i = 0; i < types.size(); ++i)
                              {
                                  std::unique_ptr<cVQMResponseCurve>& curve = mEconomyCurves[types[i]];
                                  if (!curve)
                                      curve = std::make_unique<cVQMResponseCurve>();
                                  if (cIKZProperty* data =
                                          tuning->GetProperty(kPropFirstEconomyCurve + uint32(i)))
                                      curve->SetResponseCurveData(data);
                              }
                              std::vector<float> offsets;
                              if (cKZPropertyHelp::GetPropertyValue(tuning, kPropDifficultyOffsets, offsets))
                                  mDifficultyOffsets = offsets;
                          });
}

float cVQMNation::MonthsSinceStart()
{
    cIVQMSimulator* clock = WL::spSimulator;
    cIHBDate* today = clock ? clock->GetSimDate() : nullptr;
    if (!today)
        return 0.0f;
    cHBDate start;
    clock->GetSimStartDate(start);
    // Days are left out: from month 11 of 2000 to month 2 of 2002 is 2 * 12 + 2 - 11 = 15. The
    // signed casts let a date before the start give a negative count.
    return float((int32(today->Year()) - int32(start.Year())) * 12 + int32(today->Month()) -
                 int32(start.Month()));
}

float cVQMNation::DifficultyOffset() const
{
    cIVQMCity* city = WL::spCity;
    if (!city)
        return 0.0f;
    // A negative level becomes a huge index here, so the one size test below turns it away too.
    const size_t level = size_t(city->GetDifficultyLevel());
    return level < mDifficultyOffsets.size() ? mDifficultyOffsets[level] : 0.0f;
}

float cVQMNation::GetEconomyModifier(uint32 demandType)
{
    auto curve = mEconomyCurves.find(demandType);
    // The curve stored under type 0 serves the types that have none of their own.
    if (curve == mEconomyCurves.end())
        curve = mEconomyCurves.find(0);
    // Without a curve the economy is neutral: only the difficulty moves it.
    const float modifier = curve != mEconomyCurves.end() && curve->second
                               ? curve->second->GetOutputValue(MonthsSinceStart())
                               : 0.0f;
    return modifier + DifficultyOffset();
}
