#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// The kinds of component an effect is built from. Kinds 3 to 15 are made
// from component descriptions kept in the collection's per-kind tables.
enum tVQMComponentEffectType : int32
{
    kVQMComponentParticles = 0,
    kVQMComponentDecal = 1,
    kVQMComponentVisualEffect = 2,
    kVQMComponentBrush = 3,
    kVQMComponentAttractor = 4,
    kVQMComponentScrubber = 5,
    kVQMComponentSequence = 6,
    kVQMComponentSound = 7,
    kVQMComponentCamera = 8,
    kVQMComponentDynamicParticles = 16,
};

// The first and last kinds that come from component descriptions.
inline constexpr int32 kVQMFirstDescribedComponent = 3;
inline constexpr int32 kVQMLastDescribedComponent = 15;
inline constexpr uint32 kVQMDescribedComponentKinds =
    kVQMLastDescribedComponent - kVQMFirstDescribedComponent + 1;

inline constexpr bool IsDescribedComponentKind(int64 kind)
{
    return kind >= kVQMFirstDescribedComponent && kind <= kVQMLastDescribedComponent;
}
