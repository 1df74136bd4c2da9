#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <vector>

// The tract developer's building styles and their counters: everything it
// saves, so that a read fills a copy that the developer adopts only when it
// is whole. ForEachField walks the fields of a record version in record
// order for both directions.
struct tTractStyleRecord
{
    static constexpr uint16 kVersion = 3;
    // Older records hold only the index and the years since the change.
    static constexpr uint16 kFirstVersionWithStyles = 2;
    static constexpr uint16 kFirstVersionWithYearsBetween = 3;

    std::vector<uint32> mActiveStyles;
    int32 mCurrentStyleIndex = 0;
    int32 mYearsSinceStyleChange = 0;
    // True: one style at a time; false: every active style at once.
    bool mbRotateStyles = true;
    // 0 until the tuning or a record sets it.
    int32 mYearsBetweenStyleChanges = 0;

    template <class tSelf, class tVisitor>
    static bool ForEachField(tSelf& self, tVisitor& visit, uint16 version)
    {
        return visit(self.mCurrentStyleIndex) && visit(self.mYearsSinceStyleChange) &&
               (version < kFirstVersionWithStyles ||
                (visit(self.mbRotateStyles) && visit(self.mActiveStyles))) &&
               (version < kFirstVersionWithYearsBetween || visit(self.mYearsBetweenStyleChanges));
    }
};
