/*
 * Walks a query dialog's window tree and, at the children it visits, adds or removes a message
 * filter, fills a control or reads it back. Each walker is an enumeration callback that deals with
 * one child and then passes itself on through Descend, so the recursion runs through EnumChildren
 * with the same context pointer at every depth. That context is untyped: a walk must be started
 * with the kind its walker casts to, be it a message filter, an occupant or a cell.
 */
#include "HBFrame/HBWin/Controls/cIHBWinBtn.h"
#include "HBFrame/HBWin/TextEdit/cIHBWinTextEdit.h"
#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "HBFrame/HBWin/Window/cIHBWinMessageFilter.h"
#include "HBFrame/Jaxell/Objects/cIHBVariant.h"
#include "VQM000App/CityView/QueryDialogs/VQMQueryStatistics.h"
#include "VQM000App/CityView/QueryTool/cVQMViewInputControlQuery.h"

namespace
{
using cQuery = cVQMViewInputControlQuery;

void Descend(void* child, cIHBWin::tEnumChildrenCallback walker, void* context)
{
    static_cast<cIHBWin*>(child)->EnumChildren(cIHBWin::kIID, walker, context);
}

bool Answers(cIHBWin* window, uint32 iid)
{
    // QueryInterface hands out a reference on success; asked gives it back on return, so the
    // question leaves the window's count as it was.
    cJXAutoRefCount<cIHBUnknown> asked;
    return window->QueryInterface(iid, asked.AsPPVoidParam());
}

// Fills or reads the child's statistic, or walks its children when the
// statistic did not handle it.
void OccupantStep(cIHBWin* parent, uint32 id, void* child, void* occupant, bool set,
                  cIHBWin::tEnumChildrenCallback walker)
{
    auto* queried = static_cast<cIVQMOccupant*>(occupant);
    // A statistic that reports success ends the walk at this child, and its own children are not
    // visited. With a null parent or occupant the statistic is skipped but the walk still goes
    // deeper.
    if (!parent || !queried || !cQuery::SetOrGetControlValue(parent, id, set, queried))
        Descend(child, walker, occupant);
}

// Unlike OccupantStep, this goes on to the child's children whatever happened here, since the cell
// overload of SetOrGetControlValue returns false even after it has passed the value on.
void CellStep(cIHBWin* parent, uint32 id, void* child, void* cell, bool set,
              cIHBWin::tEnumChildrenCallback walker)
{
    if (parent && cell)
        cQuery::SetOrGetControlValue(parent, id, set, static_cast<cQuery::tCellInfo*>(cell));
    Descend(child, walker, cell);
}
} // namespace

bool cVQMViewInputControlQuery::SetOrGetControlValue(cIHBWin* dialog, uint32 id, bool set,
                                                     cIVQMOccupant* occupant)
{
    // When StatisticFor gives null for the id the result is false, which OccupantStep takes as its
    // cue to look among the child's children.
    const tStatisticFunction statistic = StatisticFor(id);
    return dialog && occupant && statistic && statistic(dialog, id, set, occupant);
}

bool cVQMViewInputControlQuery::SetOrGetControlValue(cIHBWin* dialog, uint32 id, bool set, tCellInfo* cell)
{
    if (dialog && cell)
        VQMQueryStatistics::SetOrGetCellValue(dialog, id, set, *cell);
    return false;
}

bool cVQMViewInputControlQuery::EnumFuncSetFilter(cIHBWin*, uint32, void* child, void* filter)
{
    static_cast<cIHBWin*>(child)->AddMessageFilter(static_cast<cIHBWinMessageFilter*>(filter));
    Descend(child, EnumFuncSetFilter, filter);
    return true;
}

bool cVQMViewInputControlQuery::EnumFuncClearFilter(cIHBWin*, uint32, void* child, void* filter)
{
    auto* window = static_cast<cIHBWin*>(child);
    window->RemoveMessageFilter(static_cast<cIHBWinMessageFilter*>(filter));
    // The window holds each parameter once; the lookup's reference goes
    // with the lookup.
    for (uint32 param : kControlParams)
    {
        cJXAutoRefCount<cIHBVariant> value;
        if (window->GetParam(param, reinterpret_cast<cIHBVariant**>(value.AsPPVoidParam())))
            window->SetParam(param, nullptr);
    }
    Descend(child, EnumFuncClearFilter, filter);
    return true;
}

bool cVQMViewInputControlQuery::EnumFuncSetValue(cIHBWin* parent, uint32 id, void* child, void* occupant)
{
    OccupantStep(parent, id, child, occupant, true, EnumFuncSetValue);
    return true;
}

// What the player types or switches stays as it is until it is read back.
bool cVQMViewInputControlQuery::EnumFuncUpdateValue(cIHBWin* parent, uint32 id, void* child, void* occupant)
{
    auto* window = static_cast<cIHBWin*>(child);
    // The return comes before OccupantStep, so a child answering to either interface is skipped
    // together with everything below it.
    if (Answers(window, cIHBWinTextEdit::kIID) || Answers(window, cIHBWinBtn::kIID))
        return true;
    OccupantStep(parent, id, child, occupant, true, EnumFuncUpdateValue);
    return true;
}

bool cVQMViewInputControlQuery::EnumFuncGetValue(cIHBWin* parent, uint32 id, void* child, void* occupant)
{
    OccupantStep(parent, id, child, occupant, false, EnumFuncGetValue);
    return true;
}

bool cVQMViewInputControlQuery::EnumFuncNeighborDialogSetValue(cIHBWin* parent, uint32 id, void* child,
                                                               void* cell)
{
    CellStep(parent, id, child, cell, true, EnumFuncNeighborDialogSetValue);
    return true;
}

bool cVQMViewInputControlQuery::EnumFuncNeighborDialogGetValue(cIHBWin* parent, uint32 id, void* child,
                                                               void* cell)
{
    CellStep(parent, id, child, cell, false, EnumFuncNeighborDialogGetValue);
    return true;
}
