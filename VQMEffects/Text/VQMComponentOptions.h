#pragma once
#include "VQMEffects/Records/cVQMEffectDescription.h"
#include "VQMRes/Parser/KZResArguments.h"

class cVQMEffectBuilder;

// The options every component line of an effect block takes, applied to
// its record in a fixed order whatever their order on the line: offset,
// rotations, scale, level-of-detail range, emission and size scales, select
// weight, ignore length. Failures throw nKZRes::cParseError.
void VQMParseComponentOptions(nKZRes::tArgumentList& arguments, const cVQMEffectBuilder& builder,
                              cVQMEffectDescription::cDescriptionRec& record);
