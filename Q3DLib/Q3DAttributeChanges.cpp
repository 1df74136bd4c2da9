/*
 * Edits draw attributes in place and reports whether anything differed, leaving them untouched
 * otherwise.
 */
#include "Q3DLib/Q3DAttributeChanges.h"

namespace
{
bool SetFlag(VQMDrawAttributes& attributes, uint8 flag, bool on)
{
    if (bool(attributes.mFlags & flag) == on)
        return false;
    // The bit operations work in int, so the result is narrowed back.
    attributes.mFlags = uint8(on ? attributes.mFlags | flag : attributes.mFlags & ~flag);
    return true;
}
} // namespace

bool nQ3D::SetHighlight(VQMDrawAttributes& attributes, int highlight)
{
    // The type is compared as well as the flag: going from highlight 1 to 2 keeps the flag set yet
    // is a change.
    if (bool(attributes.mFlags & VQMDrawAttributes::kHighlighted) == (highlight != 0) &&
        int(attributes.mHighlightType) == highlight)
        return false;
    SetFlag(attributes, VQMDrawAttributes::kHighlighted, highlight != 0);
    attributes.mHighlightType = uint8(highlight);
    return true;
}

bool nQ3D::SetSelfIlluminated(VQMDrawAttributes& attributes, bool selfIlluminated)
{
    return SetFlag(attributes, VQMDrawAttributes::kAttributeColor, selfIlluminated);
}
