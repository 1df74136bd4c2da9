#include "VQMAutomata/States/tAutomataState.h"

#include "VQMAutomata/Automaton/cIVQMAutomaton.h"
#include "VQMAutomata/Automaton/cVQMAutomatonFieldReader.h"
#include "VQMAutomata/Automaton/cVQMAutomatonFieldWriter.h"

namespace
{
template <class tSelf, class tField> void ForEachStateBaseField(tSelf& self, tField&& field)
{
    field(self.controller);
    field(self.index);
    field(self.timeout);
    field(self.final);
    field(self.sfx);
    field(self.anim);
}
} // namespace

void tAutomataState::Shutdown(cIVQMAutomaton* automaton)
{
    controller = nullptr;
    if (sfx != 0 && automaton)
        automaton->StopSFX(sfx);
}

bool tAutomataState::Write(cIHBOStream& stream) const
{
    stream.SetUint16(kRecordVersion);
    cVQMAutomatonFieldWriter writer(stream);
    ForEachStateBaseField(*this, writer);
    writer(savedFlags);
    return !stream.GetError();
}

bool tAutomataState::Read(cIHBIStream& stream)
{
    uint16 version = 0;
    if (!stream.GetUint16(version) || version > kRecordVersion)
        return false;
    cVQMAutomatonFieldReader reader(stream);
    ForEachStateBaseField(*this, reader);
    if (version >= kFirstVersionWithSavedFlags)
        reader(savedFlags);
    behavior = nullptr;
    return reader.IsSound();
}
