#pragma once
#include "HBFrame/Jaxell/Objects/cJXAddedFaces.h"
#include "HBFrame/Persist/cHBPersistResource.h"
#include "Q3DLib/cIQ3DResSpriteAnim.h"
#include "Q3DLib/cQ3DSpriteAnimData.h"

class cIHBPersistDBSerialRecord;

// A sprite animation read from its record. A zoom without a table of its own
// borrows the nearest table of a more detailed zoom (or, failing that, of a
// less detailed one), drawn at the ratio of the two zooms' cell widths.
class cQ3DResSpriteAnim : public cJXAddedFaces<cQ3DResSpriteAnim, cHBPersistResource, cIQ3DResSpriteAnim>
{
public:
    // The pixel width of a city cell at zoom 0 to 4.
    static constexpr float kVQMViewportCellPixelWidth[cQ3DSpriteAnimData::kZoomCount] = {8, 16, 32, 73, 146};

    const cQ3DSpriteAnimData& Data() const override { return mData; }
    bool GetModelInstance(cIQ3DModelInstanceAnimated** out) override;

    // Table values below the record's own instance count from it.
    bool Read(cIHBPersistDBSerialRecord& record);

private:
    // Zoom 4 down to 0; false when no zoom has a table.
    bool ShareTablesDownward();
    // Zoom 0 up to 4, for zooms still on the animation's own instance.
    void ShareTablesUpward(uint32 own);

    cQ3DSpriteAnimData mData;
};
