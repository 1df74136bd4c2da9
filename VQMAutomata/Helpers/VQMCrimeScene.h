#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

class cIVQMAutomaton;
struct cQ3DVector3;

// What the police do at a crime scene, by car or from the air: the crime
// props around them are resolved, or, where there are none, the criminal is
// taken away.
namespace VQMCrimeScene
{
// Crime this close is dealt with, metres.
constexpr float kRadius = 20.0f;
constexpr int kMostProps = 5;
constexpr uint32 kResolvedPropState = 1;
constexpr float kCriminalFadeSeconds = 0.2f;
// How long a criminal taken away is held before he goes, milliseconds.
constexpr float kCriminalHoldMs = 5000.0f;

// Resolves up to kMostProps crime props within kRadius of the point and
// answers how many.
int ResolveCrimeProps(const cQ3DVector3& at);
// The nearest criminal within kRadius of the point, fading out; not counted,
// null for none.
cIVQMAutomaton* FadeNearestCriminal(const cQ3DVector3& at);
} // namespace VQMCrimeScene
