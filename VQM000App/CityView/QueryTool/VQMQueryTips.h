#pragma once
#include "HBFrame/Jaxell/Text/cJXString.h"

class cIVQMOccupant;

// Fills the query tool's hover tips. The tool asks one builder for what is
// under the cursor and shows the result in its call-out box or, without a
// box or a background, as cursor text.
class cVQMQueryTipBuilder
{
public:
    struct Tip
    {
        cJXString title;
        cJXString text;
        // Image instances of the tool images' group; 0 for none.
        uint32 background = 0;
        uint32 meterIcon = 0;
        float meterValue = 0.5f;
    };

    virtual ~cVQMQueryTipBuilder() = default;

    // The standard query's tip of a hovered building, power pole, landfill
    // tile, flora, prop or network piece; debug adds the developer's texts.
    virtual void BuildTip(cIVQMOccupant* occupant, bool debug, Tip& tip) = 0;
    // The traffic query's tip of a hovered building or network piece;
    // secondRoute: the legend chose the trips' second routes.
    virtual void BuildTrafficTip(cIVQMOccupant* occupant, bool secondRoute, Tip& tip) = 0;
    // Bare terrain at a point (x, y, z, metres).
    virtual void BuildTerrainTip(const float* position, bool debug, Tip& tip) = 0;
};
