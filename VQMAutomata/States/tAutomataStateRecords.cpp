// The saved records of the state kinds: the base record, then each kind's
// own fields as its ForEachField lists them.
#include "VQMAutomata/Automaton/cVQMAutomatonFieldReader.h"
#include "VQMAutomata/Automaton/cVQMAutomatonFieldWriter.h"
#include "VQMAutomata/States/tAutomataStateAttachAnim.h"
#include "VQMAutomata/States/tAutomataStateBumped.h"
#include "VQMAutomata/States/tAutomataStateChase.h"
#include "VQMAutomata/States/tAutomataStateCollide.h"
#include "VQMAutomata/States/tAutomataStatePlayerDrive.h"
#include "VQMAutomata/States/tAutomataStatePlopJump.h"
#include "VQMAutomata/States/tAutomataStatePlummet.h"
#include "VQMAutomata/States/tAutomataStatePullOver.h"
#include "VQMAutomata/States/tAutomataStateRandomWalk.h"
#include "VQMAutomata/States/tAutomataStateRiotLeader.h"

// Shared body of the Write that the macro below generates. ForEachField is the single list for
// both directions, so moving, adding or dropping a field there changes the layout that existing
// saves were written in.
template <class tKind> bool tAutomataState::WriteKind(const tKind& kind, cIHBOStream& stream)
{
    // The qualified call reaches the base record directly; a virtual call would land in the kind's
    // own Write again and recurse without end.
    if (!kind.tAutomataState::Write(stream))
        return false;
    tKind::ForEachField(kind, cVQMAutomatonFieldWriter(stream));
    // Fields are written without a check after each one, so a failure shows up here in the
    // stream's error state.
    return !stream.GetError();
}

template <class tKind> bool tAutomataState::ReadKind(tKind& kind, cIHBIStream& stream)
{
    if (!kind.tAutomataState::Read(stream))
        return false;
    // The reader needs a name, unlike the temporary writer above, because it is asked after the
    // last field whether the reading went well.
    cVQMAutomatonFieldReader reader(stream);
    tKind::ForEachField(kind, reader);
    // On false the kind may already hold some of the loaded fields.
    return reader.IsSound();
}

#define QM_STATE_RECORD(tKind)                                                                               \
    bool tKind::Write(cIHBOStream& stream) const                                                             \
    {                                                                                                        \
        return WriteKind(*this, stream);                                                                     \
    }

QM_STATE_RECORD(tAutomataStateRandomWalk)
QM_STATE_RECORD(tAutomataStateRiotLeader)
QM_STATE_RECORD(tAutomataStatePlopJump)
QM_STATE_RECORD(tAutomataStatePlummet)
QM_STATE_RECORD(tAutomataStatePullOver)
QM_STATE_RECORD(tAutomataStatePlayerDrive)
QM_STATE_RECORD(tAutomataStateBumped)
QM_STATE_RECORD(tAutomataStateCollide)
QM_STATE_RECORD(tAutomataStateAttachAnim)
QM_STATE_RECORD(tAutomataStateChase)
#undef QM_STATE_RECORD

bool tAutomataStateRandomWalk::Read(cIHBIStream& stream)
{
    return ReadKind(*this, stream);
}

bool tAutomataStateRiotLeader::Read(cIHBIStream& stream)
{
    return ReadKind(*this, stream);
}

bool tAutomataStatePlopJump::Read(cIHBIStream& stream)
{
    return ReadKind(*this, stream);
}

// The falling effect is made again by the tick.
bool tAutomataStatePlummet::Read(cIHBIStream& stream)
{
    // The effect is not in the field list, so a reference held before the load would otherwise
    // outlive it.
    effect = nullptr;
    return ReadKind(*this, stream);
}

bool tAutomataStatePullOver::Read(cIHBIStream& stream)
{
    return ReadKind(*this, stream);
}

// No key is held after a load.
bool tAutomataStatePlayerDrive::Read(cIHBIStream& stream)
{
    // Hold times are not in the record, and their initial 0.0 would pass for a held key, since
    // IsHeld tests only for a value other than -1.
    for (float& held : holdTime)
        held = kDriveCommand_INACTIVE;
    return ReadKind(*this, stream);
}

bool tAutomataStateBumped::Read(cIHBIStream& stream)
{
    return ReadKind(*this, stream);
}

// This kind's field list is empty, so only the base record is read.
bool tAutomataStateCollide::Read(cIHBIStream& stream)
{
    return ReadKind(*this, stream);
}

bool tAutomataStateAttachAnim::Read(cIHBIStream& stream)
{
    model = nullptr;
    return ReadKind(*this, stream);
}

bool tAutomataStateChase::Read(cIHBIStream& stream)
{
    // The target is a saved field, but if the base record fails to read, the field is never
    // reached; clearing first leaves null then, not the old target.
    target = nullptr;
    return ReadKind(*this, stream);
}
