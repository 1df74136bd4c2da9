#include "VQMNetworks/Rules/tCompactNeighborInfo.h"

#include "VQMNetworks/Rules/cVQMTileInfo.h"

void tCompactNeighborInfo::GetRotationalEquivalent(int quarterTurns, tCompactNeighborInfo& out) const
{
    out.position = cVQMTileInfo::RotateMetaPosition(position, quarterTurns);
    out.value = value.GetRotationalEquivalent(quarterTurns);
    out.mask = mask.GetRotationalEquivalent(quarterTurns);
}

void tCompactNeighborInfo::GetMirrorImageEquivalent(tCompactNeighborInfo& out) const
{
    out.position = cVQMTileInfo::MirrorMetaPosition(position);
    value.GetMirrorImageEquivalent(out.value);
    // Mask bytes are all or nothing: they move with their edge, never
    // remapped like edge types, which would unmask bits of a checked edge.
    out.mask = mask;
    out.mask.SetEdgeCondition(0, mask.GetEdgeCondition(2));
    out.mask.SetEdgeCondition(2, mask.GetEdgeCondition(0));
}
