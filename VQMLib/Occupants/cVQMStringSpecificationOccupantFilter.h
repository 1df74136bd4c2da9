#pragma once
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQMLib/Occupants/cVQMOccupantFilter.h"
#include "VQMLib/Utility/ilist.h"

#include <string_view>
#include <vector>

class cIHBString;

// A filter and a query box described in words, for scripts: tokens name a
// box ("Position:x z", "Rect:x1 z1 x2 z2", "BBox:x1 y1 z1 x2 y2 z2" in
// metres, "Cell:x z", "CellRect:x1 z1 x2 z2" in 16 m city cells, both
// corners included), occupant types ("Building", "Flora", ...), occupant
// groups ("0x5001") and view levels ("SurfaceLevel", "SubwayLevel",
// "PlumbingLevel"). Keywords match the start of a token in any case; other
// tokens are ignored. An empty list includes everything of its kind; without
// a box keyword the box is empty and the box query finds nothing.
class cVQMStringSpecificationOccupantFilter : public cVQMOccupantFilter
{
public:
    static constexpr uint32 kClassID = 0x0BCEB6C2;
    // Tokens taken from a text; the rest is ignored.
    static constexpr uint32 kMaxTextTokens = 64;

    cVQMStringSpecificationOccupantFilter();
    explicit cVQMStringSpecificationOccupantFilter(const std::vector<cJXString>& tokens);

    // The text is split at blanks, so a box keyword with its numbers must be
    // one token in double quotes there.
    void BuildSpecification(const cIHBString& text);
    void BuildSpecification(const std::vector<cJXString>& tokens);

    // The included occupants that strictly overlap the box; false when there
    // is no occupant manager.
    bool GetOccupantsByBBox(ilist<cIVQMOccupant*>& list, uint32 maxCount);

    bool IsOccupantIncluded(cIVQMOccupant* occupant) override;

    // The specification itself is not saved.
    bool Write(cIHBOStream& stream) const override;
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override { return kClassID; }

private:
    static constexpr uint16 kRecordVersion = 1;

    void Reset();
    void ApplyToken(std::string_view token);
    // A later box keyword replaces the whole box.
    void ApplyBoxKeyword(std::string_view token);
    bool IsTypeIncluded(uint32 type) const;
    bool IsInListedGroup(const cIVQMOccupant* occupant) const;
    bool IsViewLevelIncluded(cIVQMOccupant* occupant) const;

    float mBoxMin[3];
    float mBoxMax[3];
    std::vector<uint32> mTypes;
    std::vector<uint32> mGroups;
    std::vector<int32> mViewLevels;
};
