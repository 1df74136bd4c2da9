/*
 * Fills the director with a table that pairs each class ID with a function making that class. A
 * new class needs only a row here.
 */
#include "HBFrame/Sound/Tarnwell/cTarnwellCOMDirector.h"

#include "HBFrame/Sound/Tarnwell/cTarnCell.h"
#include "HBFrame/Sound/Tarnwell/cTarnCellPlayer.h"
#include "HBFrame/Sound/Tarnwell/cTarnDimensionPlayer.h"
#include "HBFrame/Sound/Tarnwell/cTarnPlayer.h"
#include "HBFrame/Sound/Tarnwell/cTarnScore.h"

namespace
{
template <class tClass, class tFace> cIHBUnknown* Create()
{
    // The cast to tFace settles which base supplies the cIHBUnknown pointer, which matters for a
    // class with several interfaces, such as cTarnPlayer.
    return static_cast<tFace*>(new tClass);
}

struct tTarnClassRow
{
    uint32 classID;
    cJXCOMDllDirector::Creator creator;
};

const tTarnClassRow kTarnClassRows[] = {
    {cTarnPlayer::kClassID, &Create<cTarnPlayer, cITarnPlayer>},
    {cTarnScore::kClassID, &Create<cTarnScore, cITarnScore>},
    {cTarnDimensionPlayer::kClassID, &Create<cTarnDimensionPlayer, cITarnDimensionPlayer>},
    {cTarnCell::kClassID, &Create<cTarnCell, cITarnCell>},
    {cTarnCellPlayer::kClassID, &Create<cTarnCellPlayer, cITarnCellPlayer>},
};
} // namespace

cTarnwellCOMDirector::cTarnwellCOMDirector()
{
    for (const tTarnClassRow& row : kTarnClassRows)
        AddCls(row.classID, row.creator);
}

cTarnwellCOMDirector* GetTarnwellCOMDirector()
{
    // Lives until program exit; callers must not delete it.
    static cTarnwellCOMDirector sDirector;
    return &sDirector;
}
