/*
 * Stores whole effects, and single component or event records, each through one field list. A
 * whole effect runs the field lists of its nested records directly, so it is adopted or dropped as
 * one and never left half read.
 */
#include "VQMEffects/Records/cVQMEffectDescription.h"

#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "VQMEffects/Records/VQMEffectRecordForms.h"

using nVQMEffectRecordForms::ReadRecord;
using nVQMEffectRecordForms::WriteRecord;

bool cVQMEffectDescription::cDescriptionRec::Read(cIHBIStream& stream)
{
    return nVQMEffectRecordForms::Read(stream, *this);
}

bool cVQMEffectDescription::cDescriptionRec::Write(cIHBOStream& stream) const
{
    return nVQMEffectRecordForms::Write(stream, *this);
}

bool cVQMEffectDescription::cEventRec::Read(cIHBIStream& stream)
{
    return nVQMEffectRecordForms::Read(stream, *this);
}

bool cVQMEffectDescription::cEventRec::Write(cIHBOStream& stream) const
{
    return nVQMEffectRecordForms::Write(stream, *this);
}

bool cVQMEffectDescription::Read(cIHBIStream& stream)
{
    return ReadRecord(stream, *this,
                      [](cVQMEffectStreamReader& reader, cVQMEffectDescription& read)
                      { Fields(reader, read, tForm::kCurrent); });
}

// The record does not say which form it has, so the caller must know it and choose between this
// and Read.
bool cVQMEffectDescription::ReadVersion1(cIHBIStream& stream)
{
    return ReadRecord(stream, *this,
                      [](cVQMEffectStreamReader& reader, cVQMEffectDescription& read)
                      {
                          Fields(reader, read, tForm::kVersion1);
                          // The copy being filled starts with the target's old values and this
                          // form skips the message, so an earlier message type would otherwise
                          // survive the read.
                          read.mStartMessage[0] = 0;
                      });
}

// Writes the current form only, so an effect read with ReadVersion1 must be read back with Read.
bool cVQMEffectDescription::Write(cIHBOStream& stream) const
{
    return WriteRecord(stream, *this,
                       [](cVQMEffectStreamWriter& writer, const cVQMEffectDescription& written)
                       { Fields(writer, written, tForm::kCurrent); });
}

// The stream operators drop the success result. Call Read or Write directly where a failure
// matters, since a failed read here just leaves the old values.
cIHBIStream& operator>>(cIHBIStream& stream, cVQMEffectDescription::cDescriptionRec& record)
{
    record.Read(stream);
    return stream;
}

cIHBOStream& operator<<(cIHBOStream& stream, const cVQMEffectDescription::cDescriptionRec& record)
{
    record.Write(stream);
    return stream;
}

cIHBIStream& operator>>(cIHBIStream& stream, cVQMEffectDescription::cEventRec& record)
{
    record.Read(stream);
    return stream;
}

cIHBOStream& operator<<(cIHBOStream& stream, const cVQMEffectDescription::cEventRec& record)
{
    record.Write(stream);
    return stream;
}

cIHBIStream& operator>>(cIHBIStream& stream, cVQMEffectDescription& description)
{
    description.Read(stream);
    return stream;
}

cIHBOStream& operator<<(cIHBOStream& stream, const cVQMEffectDescription& description)
{
    description.Write(stream);
    return stream;
}
