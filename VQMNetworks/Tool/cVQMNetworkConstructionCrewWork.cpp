/*
 * Drives construction crews along their lists of pieces. CreateConstructionCrewParticleEffect puts
 * a crew on its first piece, and each DoAnimationTick passes the time to TickCrew, which moves the
 * vehicles and, once the piece has no crew left, calls MoveConstructionCrewToNextCell. That method
 * tears down the old piece's dust and workers through StopConstruction and sets up the next piece,
 * or ends the crew by setting mPieceCount to -1. DoOccupantRemoved takes the same path when the
 * piece under construction disappears. The crew holds a counted reference to its current piece and
 * its dust, which StopConstruction gives back.
 */
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "Q3DLib/cQ3DTransform.h"
#include "VQMEffects/Manager/cIVQMEffectsManager.h"
#include "VQMEffects/Manager/cIVQMVisualEffect.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Pieces/cIVQMNetworkOccupant.h"
#include "VQMNetworks/Tool/cVQMNetworkConstructionCrew.h"

#include <algorithm>
#include <cstdlib>
#include <list>

// The crews at work: a piece at a time, tick by tick, until each has built
// its last piece.

namespace
{
uint32 CrewPieceFlags(cIVQMNetworkOccupant* piece)
{
    // A null piece gives 0, so a message can be sent without a piece to read flags from.
    return piece ? piece->GetNetworkFlag() : 0;
}
} // namespace

void cVQMNetworkConstructionCrew::CreateConstructionCrewParticleEffect(tConstructionCrewData& crew)
{
    // Without a first piece the crew gets no time per cell, dust, workers or start message from
    // here.
    if (crew.mPieces.empty() || !crew.mPieces.front())
        return;
    crew.mpCurrentPiece = crew.mPieces.front();
    // This reference belongs to mpCurrentPiece and is separate from the one behind the list entry;
    // StopConstruction releases it.
    crew.mpCurrentPiece->AddRef();
    crew.mTimePerCell = mTimePerCell;
    crew.mLeadVehicle.mModel = mLeadVehicleModel;
    crew.mTrailingVehicle.mModel = mTrailingVehicleModel;
    CreateConstructionParticles(crew);
    CreateConstructionAutomata(crew);
    // The start message carries the piece and a 1; the finish message in
    // MoveConstructionCrewToNextCell uses the same ID with a null piece and a 0.
    SendConstructionMessage(kMsgCrewStartedOrFinished, crew.mpCurrentPiece, 1,
                            CrewPieceFlags(crew.mpCurrentPiece));
    PlaceLeadVehicle(crew.mPieces, crew.mpCurrentPiece, crew.mLeadVehicle);
}

// Dust rises from the top of the piece under construction.
void cVQMNetworkConstructionCrew::CreateConstructionParticles(tConstructionCrewData& crew)
{
    cIVQMEffectsManager* effects = WL::spEffectsManager;
    cIVQMOccupant* occupant = crew.mpCurrentPiece ? crew.mpCurrentPiece->AsOccupant() : nullptr;
    cIVQMVisualEffect* dust = nullptr;
    if (!effects || !occupant || !effects->CreateVisualEffect(kDustEffectName, &dust) || !dust)
        return;
    float position[3] = {0, 0, 0}, lowest[3] = {0, 0, 0}, highest[3] = {0, 0, 0};
    occupant->GetPosition(position);
    occupant->GetBoundingBox(lowest, highest);
    cQ3DTransform source;
    // The position supplies x and z and the bounding box supplies the height, so the source sits
    // on top of the box above the piece's own position.
    source.translation.SetValues(position[0], highest[1], position[2]);
    dust->SetSourceTransform(source);
    dust->Start(cIVQMVisualEffect::kTransitionSoft);
    // The crew now owns the effect. The field is overwritten without a release, so
    // StopConstruction has to run before this method is called again for the same crew.
    crew.mpDust = dust;
}

// Returns the list entry after the given piece with a reference the caller must release, or null
// when the piece is not listed, is the last one or is followed by a null entry.
cIVQMNetworkOccupant* cVQMNetworkConstructionCrew::GetNextNetworkOccupant(const tPieceList& pieces,
                                                                          cIVQMNetworkOccupant* piece,
                                                                          bool& sideBySide)
{
    sideBySide = false;
    const auto found = std::find(pieces.begin(), pieces.end(), piece);
    if (found == pieces.end() || std::next(found) == pieces.end())
        return nullptr;
    cIVQMNetworkOccupant* next = *std::next(found);
    if (!next)
        return nullptr;
    const tCell from = OccupiedCell(piece), to = OccupiedCell(next);
    // The cells are side by side when their x and z distances add up to 1: from (10, 4) to (11, 4)
    // gives 1 and true, while the diagonal step to (11, 5) gives 2 and false. Widening to int64
    // first lets a difference fall below zero instead of wrapping.
    sideBySide = std::abs(int64(from.x) - int64(to.x)) + std::abs(int64(from.z) - int64(to.z)) == 1;
    next->AddRef();
    return next;
}

void cVQMNetworkConstructionCrew::DoAnimationTick(uint32 microseconds)
{
    bool busy = false;
    // TickCrew stands left of the || so that it runs for each working crew; with busy first, one
    // busy crew would keep the later ones from being ticked. Finished crews have a count of -1 and
    // a time of 0 and are skipped.
    for (tConstructionCrewData& crew : mCrews)
        if (crew.mPieceCount > 0 && crew.mTimePerCell != 0)
            busy = TickCrew(crew, microseconds) || busy;
    if (!busy)
        Shutdown();
}

// Returns false once the crew has built its last piece, which lets DoAnimationTick shut down when
// no other crew is busy.
bool cVQMNetworkConstructionCrew::TickCrew(tConstructionCrewData& crew, uint32 microseconds)
{
    AnimateVehicle(microseconds, crew.mLeadVehicle, crew);
    AnimateVehicle(microseconds, crew.mTrailingVehicle, crew);
    const bool driving = IsVehicleDriving(crew.mLeadVehicle) || IsVehicleDriving(crew.mTrailingVehicle);
    // A crew waits for its vehicles to come up before it finishes a piece.
    const uint32 limit = uint32(crew.mTimePerCell) * (driving ? 2u : 1u);
    // With a time per cell of 500, the piece is due at 500 when both vehicles stand still and at
    // 1000 while either one drives.
    if (crew.mTimer.GetElapsedTime() >= limit)
        RemoveCrewFromNetworkOccupant(crew.mpCurrentPiece);
    // The count is read after the removal above, so a piece that loses its last crew in this tick
    // is also left in this tick. While the count stays above 0 the crew remains here.
    if (GetNetworkOccupantCrewCount(crew.mpCurrentPiece) == 0)
        return MoveConstructionCrewToNextCell(crew);
    // The lead vehicle goes on ahead once it has reached the crew.
    if (crew.mLeadVehicle.mbArrived && crew.mLeadVehicle.mpPiece == crew.mpCurrentPiece)
        StartLeadVehicleMoving(crew);
    return true;
}

bool cVQMNetworkConstructionCrew::MoveConstructionCrewToNextCell(tConstructionCrewData& crew)
{
    // StopConstruction releases the crew's reference and clears mpCurrentPiece, yet the finished
    // piece is still needed to find its successor, to place the trailing vehicle and to fill in
    // the last message.
    cJXAutoRefCount<cIVQMNetworkOccupant> finished(crew.mpCurrentPiece);
    StopConstruction(crew, false);
    bool sideBySide = false;
    cIVQMNetworkOccupant* next = GetNextNetworkOccupant(crew.mPieces, finished, sideBySide);
    if (!next)
    {
        SendConstructionMessage(kMsgCrewStartedOrFinished, nullptr, 0, CrewPieceFlags(finished));
        // The dust, workers and current piece are already gone, so this second call adds the final
        // part: it destroys both vehicles and marks the whole list usable.
        StopConstruction(crew, true);
        crew.mPieceCount = -1;
        return false;
    }
    // The crew takes over the reference that GetNextNetworkOccupant added, so there is no further
    // AddRef.
    crew.mpCurrentPiece = next;
    CreateConstructionParticles(crew);
    CreateConstructionAutomata(crew);
    // StopConstruction stopped the timer and set the time per cell to 0. Both must be set again,
    // or DoAnimationTick would pass over this crew from now on.
    crew.mTimer.Restart();
    crew.mTimePerCell = mTimePerCell;
    StartLeadVehicleMoving(crew);
    // A trailing vehicle that cannot follow the next piece would drive off
    // the road.
    PlaceTrailingVehicle(crew, finished, sideBySide);
    SendConstructionMessage(kMsgCrewMoved, next, 0, CrewPieceFlags(next));
    return true;
}

// Ends work on the current piece; final also ends the crew's whole job. Each pointer is cleared
// after its release, which makes a second call on the same crew harmless.
void cVQMNetworkConstructionCrew::StopConstruction(tConstructionCrewData& crew, bool final)
{
    if (crew.mpDust)
    {
        crew.mpDust->Stop(cIVQMVisualEffect::kTransitionSoft);
        crew.mpDust->Release();
        crew.mpDust = nullptr;
    }
    if (crew.mpCurrentPiece)
    {
        MarkOccupantUsable(crew.mpCurrentPiece);
        crew.mpCurrentPiece->Release();
        crew.mpCurrentPiece = nullptr;
    }
    RemoveWorkers(crew);
    if (final)
    {
        DestroyVehicle(crew.mLeadVehicle);
        DestroyVehicle(crew.mTrailingVehicle);
        MarkOccupantsUsable(crew.mPieces, true);
    }
    crew.mTimePerCell = 0;
    crew.mTimer.Stop();
}

void cVQMNetworkConstructionCrew::DoOccupantRemoved(cIHBUnknown* occupant)
{
    if (!occupant)
        return;
    // Both sides are compared as cIHBUnknown pointers reached through the occupant interface,
    // because one object's interfaces can lie at different addresses.
    const auto isRemoved = [occupant](cIVQMNetworkOccupant* piece)
    { return piece && static_cast<cIHBUnknown*>(piece->AsOccupant()) == occupant; };
    for (tConstructionCrewData& crew : mCrews)
    {
        const auto found = std::find_if(crew.mPieces.begin(), crew.mPieces.end(), isRemoved);
        if (found == crew.mPieces.end())
            continue;
        cIVQMNetworkOccupant* piece = *found;
        if (crew.mLeadVehicle.mpPiece == piece)
            DestroyVehicle(crew.mLeadVehicle);
        if (crew.mTrailingVehicle.mpPiece == piece)
            DestroyVehicle(crew.mTrailingVehicle);
        // The crew must move on while the piece is still in its list, since the successor is found
        // by the piece's position there. If that was the last piece, or the crew had finished
        // before, drop is false and its list is left alone here.
        const bool drop =
            piece == crew.mpCurrentPiece ? MoveConstructionCrewToNextCell(crew) : crew.mPieceCount != -1;
        if (!drop)
            continue;
        crew.mPieces.erase(std::find(crew.mPieces.begin(), crew.mPieces.end(), piece));
        piece->Release();
    }
    // The crew manager's own list holds the piece separately from the crews' lists, so it is
    // searched and released on its own.
    const auto held = std::find_if(mPieces.begin(), mPieces.end(), isRemoved);
    if (held == mPieces.end())
        return;
    cIVQMNetworkOccupant* piece = *held;
    mPieces.erase(held);
    piece->Release();
}
