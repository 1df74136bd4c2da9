/*
 * Turns a command's parameters into a text label in the city. They are, in order, the text, x, z,
 * height, three colour channels and alpha, and the last five may be left out. The numbers are
 * checked before anything is created; the label then comes from the registry, is filed as a city
 * prop and gets its place and look last.
 */
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cIHBCommandParameterSet.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Jaxell/Objects/cIHBVariant.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "Q3DLib/cQ3DVector3.h"
#include "VQM000App/Occupants/cVQMPropManager.h"
#include "VQM000App/Terrain/cITRNTerrainMap.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Occupants/cIVQMTextDecalOccupant.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <cmath>

namespace
{
constexpr uint32 kTextDecalLeastParameters = 3;
constexpr uint32 kTextDecalHeightParameters = 4;
constexpr uint32 kTextDecalColourParameters = 8;

// A parameter that isn't there reads as 0, which also passes the finite test.
float TextDecalFloat(cIHBCommandParameterSet* parameters, uint32 index)
{
    cIHBVariant* parameter = parameters->GetParameter(index);
    return parameter ? parameter->GetValFloat32() : 0.0f;
}

// A script's NaN or infinity would reach the occupant manager's cell
// arithmetic; such a command places nothing.
bool AreTextDecalNumbersFinite(cIHBCommandParameterSet* parameters)
{
    // Index 0 is the text, so checking starts at 1; surplus parameters are checked too.
    for (uint32 index = 1; index < parameters->GetParameterCount(); ++index)
        if (!std::isfinite(TextDecalFloat(parameters, index)))
            return false;
    return true;
}

cJXAutoRefCount<cIVQMTextDecalOccupant> CreateTextDecal()
{
    cJXAutoRefCount<cIVQMTextDecalOccupant> label;
    if (cIHBCOM* registry = ZADID())
        registry->GetClassObject(cIVQMTextDecalOccupant::kClassID, cIVQMTextDecalOccupant::kIID,
                                 label.AsPPVoidParam());
    return label;
}
} // namespace

void cVQMPropManager::DoTextDecalCommand(cIHBCommandParameterSet* parameters)
{
    if (!parameters || parameters->GetParameterCount() < kTextDecalLeastParameters ||
        !AreTextDecalNumbersFinite(parameters))
        return;
    const uint32 count = parameters->GetParameterCount();
    cJXString text;
    if (cIHBVariant* first = parameters->GetParameter(0))
        first->GetValString(text);
    const float x = TextDecalFloat(parameters, 1);
    const float z = TextDecalFloat(parameters, 2);
    const float height = count >= kTextDecalHeightParameters ? TextDecalFloat(parameters, 3) : 1.0f;
    // Colour and alpha come together or not at all: a command with 7 parameters still gets opaque
    // white, while one with 8 uses indices 4 to 7.
    const bool coloured = count >= kTextDecalColourParameters;
    const cQ3DVector3 colour = coloured
                                   ? cQ3DVector3{TextDecalFloat(parameters, 4), TextDecalFloat(parameters, 5),
                                                 TextDecalFloat(parameters, 6)}
                                   : cQ3DVector3{1.0f, 1.0f, 1.0f};
    const float alpha = coloured ? TextDecalFloat(parameters, 7) : 1.0f;

    const auto label = CreateTextDecal();
    // Without a label or a successful filing the command ends here, and the holder drops its
    // reference.
    if (!label || !AddCityProp(label->AsOccupant()))
        return;
    // Without a terrain map the label sits at height 0.
    const float position[3] = {x, WL::spTerrainMap ? WL::spTerrainMap->GetAltitude(x, z) : 0.0f, z};
    label->AsOccupant()->SetPosition(position);
    label->SetText(text);
    label->SetTextColor(colour);
    label->SetAlpha(alpha);
    label->SetTextHeight(height);
}
