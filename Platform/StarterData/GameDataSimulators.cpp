/*
 * Writes two exemplars that tune the simulators: one describes an ordinance, the other sets
 * pollution values. WriteSimulators passes each fill function to the package along with the
 * exemplar's key, and the two fill functions share no state.
 */
#include "Platform/StarterData/GameDataSimulators.h"

#include "HBFrame/Jaxell/cJXString.h"
#include "Platform/StarterData/GameDataPackageWriter.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMRes/cKZResExemplar.h"

namespace GameDataFolder
{
namespace
{
constexpr uint32 kOrdinanceExemplarType = 0x0E;
constexpr uint32 kOrdinanceIDProperty = 0x28EBBC30;
constexpr uint32 kOrdinanceNameProperty = 0x28EBBC32;
constexpr uint32 kOrdinanceDescriptionProperty = 0x28EBBC34;
constexpr uint32 kOrdinanceChanceProperty = 0x28EBBC36;
constexpr uint32 kOrdinanceMonthlyConstantProperty = 0x28EBBC39;
constexpr uint32 kOrdinanceMonthlyFactorProperty = 0x28EBBC3A;

// The exemplar's type and name come first, then the ordinance's own ID, texts, chance and monthly
// income.
void FillOrdinance(cKZResExemplar& record)
{
    cIKZPropertyHolder* holder = record.AsIKZPropertyHolder();
    record.AddProperty(kExemplarTypeProperty, kOrdinanceExemplarType, false);
    record.AddProperty(kExemplarNameProperty, cJXString("Ordinance: litter patrol"), false);
    // The ID is stored as a property of its own; the exemplar's key uses kOrdinanceClass as its
    // instance instead.
    cKZPropertyHelp::SetPropertyValue(holder, kOrdinanceIDProperty, kOrdinanceID);
    record.AddProperty(kOrdinanceNameProperty, cJXString(kOrdinanceName), false);
    record.AddProperty(kOrdinanceDescriptionProperty,
                       cJXString("Volunteers pick up the litter in the streets for a small monthly fee."),
                       false);
    // Always offered: a percentage, read as its fraction.
    cKZPropertyHelp::SetPropertyValue(holder, kOrdinanceChanceProperty, 100.0f);
    // The monthly income is given in two parts, a constant amount and a factor, each under its own
    // property.
    cKZPropertyHelp::SetPropertyValue(holder, kOrdinanceMonthlyConstantProperty,
                                      kOrdinanceMonthlyConstantIncome);
    cKZPropertyHelp::SetPropertyValue(holder, kOrdinanceMonthlyFactorProperty, kOrdinanceMonthlyIncomeFactor);
}

void FillPollutionTuning(cKZResExemplar& record)
{
    cIKZPropertyHolder* holder = record.AsIKZPropertyHolder();
    // This property is a list of floats, here with one element, so it goes through AddFloats and
    // not through SetPropertyValue like the single values below.
    AddFloats(record, 0x69501944, {kTrafficAirFactor});
    // Both properties get the same largest change, so a new kMaxPollutionDelta moves them
    // together.
    for (uint32 delta : {0x6A406201u, 0x8A40620Bu})
        cKZPropertyHelp::SetPropertyValue(holder, delta, kMaxPollutionDelta);
    // One threshold serves all three properties; giving one of them a value of its own means
    // taking it out of this loop.
    for (uint32 threshold : {0x0913519Bu, 0xA91351A6u, 0x091351AEu})
        cKZPropertyHelp::SetPropertyValue(holder, threshold, kPollutedThreshold);
}
} // namespace

bool WriteSimulators(cPackageWriter& package, std::string& error)
{
    // The pollution exemplar is written only if the ordinance succeeded, and one error text covers
    // both, so it does not tell which of them failed.
    return (package.Exemplar({cIKZResExemplar::kType, kOrdinanceExemplarGroup, kOrdinanceClass},
                             FillOrdinance) &&
            package.Exemplar({kPollutionTuningType, kPollutionTuningGroup, kPollutionTuningInstance},
                             FillPollutionTuning)) ||
           (error = "cannot write the simulators' exemplars", false);
}
} // namespace GameDataFolder
