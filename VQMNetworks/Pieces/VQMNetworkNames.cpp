/*
 * Converts between network type names and their indices, and uses that lookup to turn pairs of
 * names from an ini section into symmetric bit masks.
 */
#include "VQMNetworks/Pieces/VQMNetworkNames.h"

#include "HBFrame/Jaxell/JaxellUnix/cJXIniFile.h"
#include "HBFrame/Jaxell/Text/JXDelimitedText.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQMNetworks/Pieces/VQMNetworkTypes.h"

#include <strings.h>

// Ties the literal 13 in the mask parameter to the type count that AddOverride casts to.
static_assert(kNetworkTypeCount == 13);

int NetworkNameToID(const cIHBString& name)
{
    // Lengths must match first: strncasecmp alone would accept a mere prefix, and an empty name
    // would match the first type.
    for (int type = 0; type < kNetworkTypeCount; ++type)
        if (name.Strlen() == std::char_traits<char>::length(kNetworkTypeNames[type]) &&
            strncasecmp(name.ToChar(), kNetworkTypeNames[type], name.Strlen()) == 0)
            return type;
    return -1;
}

void AppendNetworkName(cIHBString& text, int type)
{
    if (type >= 0 && type < kNetworkTypeCount)
        text.Append(kNetworkTypeNames[type], uint32(std::char_traits<char>::length(kNetworkTypeNames[type])));
}

namespace
{
void AddOverride(const cJXString&, const cJXString& value, void* context)
{
    auto& masks = *static_cast<uint32(*)[kNetworkTypeCount]>(context);
    // The third slot leaves room to notice a surplus name, so only entries with exactly two are
    // used.
    cJXString names[3];
    uint32 count = 3;
    if (!JXParseDelimitedText(value.ToChar(), value.Strlen(), ',', names, count) || count != 2)
        return;
    const int first = NetworkNameToID(names[0]);
    const int second = NetworkNameToID(names[1]);
    if (first < 0 || second < 0)
        return;
    // Both directions are set: types 0 and 3 add 8 to masks[0] and 1 to masks[3].
    masks[first] |= 1u << second;
    masks[second] |= 1u << first;
}
} // namespace

void VQMNetworkLoadOverrideMatrix(cJXIniFile& ini, uint32 (&masks)[13])
{
    for (uint32& mask : masks)
        mask = 0;
    ini.EnumEntries(cJXString("AllowedOverrides"), AddOverride, &masks);
}
