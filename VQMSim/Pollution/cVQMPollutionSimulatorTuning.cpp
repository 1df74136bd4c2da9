#include "HBFrame/Jaxell/cJXAutoRefCount.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMRes/cIKZResExemplar.h"
#include "VQMSim/Pollution/cVQMPollutionSimulator.h"

#include <tuple>

void cVQMPollutionSimulator::ReadSimulatorTunableValues()
{
    mTuning = tTuning();
    cJXAutoRefCount<cIKZResExemplar> exemplar;
    if (WL::spRM)
        WL::spRM->GetResource({kTuningType, kTuningGroup, kTuningInstance}, cIKZResExemplar::kIID,
                              exemplar.AsPPVoidParam(), 0, nullptr);
    const cIKZPropertyHolder* tuning = exemplar ? exemplar->AsIKZPropertyHolder() : nullptr;
    if (!tuning)
        return;
    for (const auto& [property, field] : {std::pair{0x49134BD4u, &mTuning.kMaxGarbagePolluteForUI},
                                          std::pair{0x49134BDDu, &mTuning.kMaxAirPolluteForUI},
                                          std::pair{0x09134BE2u, &mTuning.kMaxWaterPolluteForUI},
                                          std::pair{0x89135044u, &mTuning.kMaxRadiationPolluteForUI},
                                          std::pair{0x6A406201u, &mTuning.kMaxAirPollutionDelta},
                                          std::pair{0x8A40620Bu, &mTuning.kMaxWaterPollutionDelta},
                                          std::pair{0x0913519Bu, &mTuning.kGarbagePollutedThreshold},
                                          std::pair{0xA91351A6u, &mTuning.kAirPollutedThreshold},
                                          std::pair{0x091351AEu, &mTuning.kWaterPollutedThreshold},
                                          std::pair{0x291351B5u, &mTuning.kRadiationPollutedThreshold},
                                          std::pair{0x09135479u, &mTuning.kGarbageAbductionAmount},
                                          std::pair{0x4A652679u, &mTuning.kMaxGarbageOnValve},
                                          std::pair{0x4A65267Au, &mTuning.kLandfillTileCapacity}})
        cKZPropertyHelp::GetPropertyValue(tuning, property, *field);
    for (const auto& [property, field] : {std::pair{0x69501944u, &mTuning.mTrafficAirFactor},
                                          std::pair{0x09135482u, &mTuning.mGarbageScalingFactor},
                                          std::pair{0xAA1F8AB7u, &mTuning.mGarbageCostPerUnit}})
        cKZPropertyHelp::GetPropertyValue(tuning, property, *field);
}
