/*
 * Saves and loads a pylon through a single list of fields, ForEachRecordField, which is run with a
 * writer or a reader that offer the same methods. Both directions therefore share one order and
 * one set of version rules. The occupant's own record comes before these fields, and Read accepts
 * older versions while Write uses the current one.
 */
#include "VQMLib/Occupants/cVQMPylonOccupant.h"
#include "VQMLib/Saving/VQMQ3DStreamOperators.h"
#include "VQMLib/Saving/VQMSerializableReferences.h"
#include "VQMLib/Saving/VQMStreamOperators.h"

namespace
{
// The record's fields, written as stored.
class cPylonRecordWriter
{
public:
    explicit cPylonRecordWriter(cIHBOStream& stream) : mStream(stream) {}

    void Bool(bool value) { mStream << value; }
    // Stored in one signed byte, so only values from -128 to 127 survive a save; 200 would come
    // back as -56.
    void Sint8(int32 value) { mStream.SetSint8(int8(value)); }
    void Uint16(uint16 value) { mStream.SetUint16(value); }
    void Sint32(int32 value) { mStream.SetSint32(value); }
    void String(const cJXString& value) { mStream.SetHBStr(value); }
    template <class I> void Reference(const cJXAutoRefCount<I>& object)
    {
        VQMWriteHBSerializable(mStream, object);
    }
    void Transform(const cQ3DTransform& transform, bool legacy)
    {
        if (legacy)
            Q3DTransformLegacySave(mStream, transform);
        else
            mStream << transform;
    }

private:
    cIHBOStream& mStream;
};

// The record's fields, read as stored; a failed read leaves a field as it
// was, and the stream's error tells.
class cPylonRecordReader
{
public:
    explicit cPylonRecordReader(cIHBIStream& stream) : mStream(stream) {}

    void Bool(bool& value) { mStream >> value; }
    void Sint8(int32& value)
    {
        // Goes through a local because the field is wider than the stored byte, and is assigned
        // only when the read succeeds.
        int8 stored = 0;
        if (mStream.GetSint8(stored))
            value = stored;
    }
    void Uint16(uint16& value) { mStream.GetUint16(value); }
    void Sint32(int32& value) { mStream.GetSint32(value); }
    void String(cJXString& value) { mStream.GetHBStr(value); }
    template <class I> void Reference(cJXAutoRefCount<I>& object)
    {
        VQMReadHBSerializable(mStream, I::kIID, object.AsPPVoidParam());
    }
    void Transform(cQ3DTransform& transform, bool legacy)
    {
        if (legacy)
            Q3DTransformLegacyLoad(mStream, transform);
        else
            mStream >> transform;
    }

private:
    cIHBIStream& mStream;
};
} // namespace

// Every field after the occupant record, with the versions that hold it.
template <class tPylon, class tFields>
void cVQMPylonOccupant::ForEachRecordField(tPylon& pylon, uint16 version, tFields& fields)
{
    // The order of these calls is the file format: moving, adding or removing one without a new
    // version makes existing records unreadable.
    fields.Bool(pylon.mbRebuildPending);
    fields.Sint8(pylon.mUIState);
    fields.Sint8(pylon.mDispatchState);
    fields.Sint8(pylon.mDispatchType);
    fields.Bool(pylon.mbBlinkPhase);
    fields.Uint16(pylon.mCallNumber);
    fields.Reference(pylon.mpSourceOccupant);
    // Version 3 holds the transform in the legacy layout, later versions in the current one.
    fields.Transform(pylon.mTransform, version <= 3);
    fields.Bool(pylon.mbDragState);
    // Records of versions 3 and 4 end here, and the three fields below then keep the values the
    // pylon already had.
    if (version < 5)
        return;
    fields.Sint32(pylon.mBitmapID);
    fields.String(pylon.mBitmapPath);
    fields.Reference(pylon.mpPylonOwner);
}

bool cVQMPylonOccupant::Write(cIHBOStream& stream) const
{
    return WriteFamilyRecord(stream, kRecordVersion,
                             [&]
                             {
                                 cPylonRecordWriter writer(stream);
                                 ForEachRecordField(*this, kRecordVersion, writer);
                             });
}

bool cVQMPylonOccupant::Read(cIHBIStream& stream)
{
    uint16 version = 0;
    // The version has to be known first, since it decides the transform's layout and where the
    // record ends.
    if (!stream.GetUint16(version) || version < kOldestRecordVersion || version > kRecordVersion)
        return false;
    // Without the occupant's own record the pylon's fields cannot be placed.
    if (!cVQMOccupant::Read(stream))
        return false;
    cPylonRecordReader reader(stream);
    ForEachRecordField(*this, version, reader);
    // The field reads report nothing themselves, so the stream's error is checked once at the end.
    // On failure the fields read before it have already changed.
    return !stream.GetError();
}
