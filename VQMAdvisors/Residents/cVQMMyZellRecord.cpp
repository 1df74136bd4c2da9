/*
 * Saves and loads a resident's record. Write puts the version first, then the fields, then the
 * advisor base, and Read takes them back in that order. Both pass a visitor to
 * tMyZellRecord::ForEachField, cWriter or cReader, whose overloads choose the stored form by the
 * field's type, so the two must change together. Read works on a copy and replaces mRecord once
 * everything has been read and checked.
 */
#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "VQMAdvisors/Residents/cVQMMyZell.h"
#include "VQMAdvisors/Residents/cVQMMyZellDispatch.h"
#include "VQMLib/Saving/VQMSerializableReferences.h"
#include "VQMLib/Saving/VQMStreamOperators.h"

#include <concepts>

namespace nsMyZellRecord
{
// The record's numbers, in the widths they are saved in.
template <class T> bool Put(cIHBOStream& stream, T value)
{
    // A type outside the four named here falls to the float branch, so a new width needs its own
    // branch both here and in Get.
    if constexpr (std::same_as<T, uint8>)
        return stream.SetUint8(value);
    else if constexpr (std::same_as<T, uint16>)
        return stream.SetUint16(value);
    else if constexpr (std::same_as<T, uint32>)
        return stream.SetUint32(value);
    else if constexpr (std::same_as<T, int32>)
        return stream.SetSint32(value);
    else
        return stream.SetFloat32(value);
}

template <class T> bool Get(cIHBIStream& stream, T& value)
{
    if constexpr (std::same_as<T, uint8>)
        return stream.GetUint8(value);
    else if constexpr (std::same_as<T, uint16>)
        return stream.GetUint16(value);
    else if constexpr (std::same_as<T, uint32>)
        return stream.GetUint32(value);
    else if constexpr (std::same_as<T, int32>)
        return stream.GetSint32(value);
    else
        return stream.GetFloat32(value);
}

cIHBUnknown* AsUnknown(cVQMMyZellDispatch* dispatch)
{
    // The cast settles through which base the dispatch is seen as a cIHBUnknown.
    return static_cast<cIHBSerializable*>(dispatch);
}

struct cWriter
{
    cIHBOStream& stream;

    // Bool is arithmetic too, and is excluded so that it goes to the overload that stores it as
    // one byte of 0 or 1.
    template <class T>
    requires std::is_arithmetic_v<T> &&(!std::same_as<T, bool>)bool operator()(T& value)
    {
        return Put(stream, value);
    }
    bool operator()(bool& value) { return stream.SetUint8(value ? 1 : 0); }
    template <size_t N> bool operator()(float (&values)[N])
    {
        for (float value : values)
            stream.SetFloat32(value);
        // The loop does not look at single results; an error in any of the writes is expected to
        // show in the stream's error state, which is asked once at the end.
        return !stream.GetError();
    }
    bool operator()(cJXString& text) { return stream.SetHBStr(text); }
    bool operator()(cHBPersistResourceKey& key)
    {
        stream << key;
        return !stream.GetError();
    }
    bool operator()(cJXTimer& timer)
    {
        stream << timer;
        return !stream.GetError();
    }
    template <class tSaved, class tKept> bool operator()(tMyZellRecord::tNarrow<tSaved, tKept> field)
    {
        // The cast to the saved width does not check the value: 300 saved as a uint8 would be
        // stored as 44. The kept value must fit.
        return Put(stream, tSaved(field.value));
    }
    template <class tObject> bool operator()(tMyZellRecord::tReference<tObject> field)
    {
        return VQMWriteHBSerializable(stream, field.object);
    }
    // Old model numbers are something to skip when reading and have no written form, so being
    // asked to write them counts as failure.
    bool operator()(tMyZellRecord::tOldModels) { return false; }
    bool operator()(tMyZellRecord::tDispatch field)
    {
        return VQMWriteHBSerializable(stream, AsUnknown(field.dispatch));
    }
    // A pylon the player is dragging is not kept.
    bool operator()(tMyZellRecord::tPylon field)
    {
        const bool present = field.pylon && !field.pylon->GetDragState();
        // This byte tells the reader whether an object follows. A dragged pylon is written as 0
        // with nothing after it.
        stream.SetUint8(present ? 1 : 0);
        return !present || VQMWriteHBSerializable(stream, field.pylon);
    }
};

struct cReader
{
    cIHBIStream& stream;
    cVQMMyZell& owner;

    template <class T>
    requires std::is_arithmetic_v<T> &&(!std::same_as<T, bool>)bool operator()(T& value)
    {
        return Get(stream, value);
    }
    bool operator()(bool& value)
    {
        uint8 byte = 0;
        if (!stream.GetUint8(byte))
            return false;
        // Any non-zero byte reads as true, not just the 1 that cWriter stores.
        value = byte != 0;
        return true;
    }
    template <size_t N> bool operator()(float (&values)[N])
    {
        for (float& value : values)
            stream.GetFloat32(value);
        return !stream.GetError();
    }
    bool operator()(cJXString& text) { return stream.GetHBStr(text); }
    bool operator()(cHBPersistResourceKey& key)
    {
        stream >> key;
        return !stream.GetError();
    }
    bool operator()(cJXTimer& timer)
    {
        stream >> timer;
        return !stream.GetError();
    }
    template <class tSaved, class tKept> bool operator()(tMyZellRecord::tNarrow<tSaved, tKept> field)
    {
        tSaved saved{};
        if (!Get(stream, saved))
            return false;
        // Assigned after a successful read, so a failed one leaves the field as it was.
        field.value = tKept(saved);
        return true;
    }
    template <class tObject> bool operator()(tMyZellRecord::tReference<tObject> field)
    {
        cJXAutoRefCount<tObject> object;
        if (!VQMReadHBSerializable(stream, field.iid, object.AsPPVoidParam()))
            return false;
        field.object = object;
        return true;
    }
    bool operator()(tMyZellRecord::tOldModels)
    {
        // The numbers are not used, but their bytes must be passed over or each later field would
        // be read from the wrong place.
        return stream.Skip(tMyZellRecord::kOldModelNumbers * sizeof(int32));
    }
    // Version 12 holds the dispatch's own record, read into a dispatch of
    // this resident's; later versions refer to the saved dispatch.
    bool operator()(tMyZellRecord::tDispatch field)
    {
        if (field.version < tMyZellRecord::kFirstVersionWithDispatchReference)
        {
            // Built with the owner because this form of the record holds the dispatch's contents
            // and not an object to look up.
            cJXAutoRefCount<cVQMMyZellDispatch> dispatch(new cVQMMyZellDispatch(&owner));
            if (!dispatch->Read(stream))
                return false;
            field.dispatch = dispatch;
            return true;
        }
        cJXAutoRefCount<cVQMMyZellDispatch> dispatch;
        if (!VQMReadHBSerializable(stream, cVQMMyZellDispatch::kIID, dispatch.AsPPVoidParam()))
            return false;
        field.dispatch = dispatch;
        return true;
    }
    bool operator()(tMyZellRecord::tPylon field)
    {
        bool present = false;
        if (!(*this)(present))
            return false;
        // Cleared first, because the record being filled starts as a copy of the present one and a
        // saved 0 must mean no pylon.
        field.pylon = nullptr;
        return !present ||
               (*this)(tMyZellRecord::tReference<cIVQMPylonOccupant>{field.pylon, cIVQMPylonOccupant::kIID});
    }
};

bool IsWithinRanges(const tMyZellRecord& record)
{
    // The limits are inclusive, and one value outside them makes Read reject the whole record.
    return record.state >= 0 && record.state <= tMyZellRecord::kLastState &&
           record.slot <= tMyZellRecord::kLastSlot && record.wealth >= 0 &&
           record.wealth <= tMyZellRecord::kLastWealth && record.sign <= tMyZellRecord::kLastSign;
}
} // namespace nsMyZellRecord

bool cVQMMyZell::Write(cIHBOStream& stream) const
{
    if (stream.GetError() || !stream.SetUint16(tMyZellRecord::kVersion))
        return false;
    // Write is const while the visitor's overloads take non-const references, so the fields are
    // visited in a copy.
    tMyZellRecord saved = mRecord;
    nsMyZellRecord::cWriter writer{stream};
    if (!tMyZellRecord::ForEachField(saved, writer, tMyZellRecord::kVersion) || stream.GetError())
        return false;
    return cVQMAdvisor::Write(stream);
}

bool cVQMMyZell::Read(cIHBIStream& stream)
{
    uint16 version = 0;
    // A version above kVersion is refused, since its layout is not known here.
    if (stream.GetError() || !stream.GetUint16(version) || version > tMyZellRecord::kVersion)
        return false;
    // Fields an older record lacks keep their values.
    tMyZellRecord saved = mRecord;
    // Records before the dispatch was saved get a new one at Init.
    if (version < tMyZellRecord::kFirstVersionWithDispatch)
        saved.dispatch = nullptr;
    nsMyZellRecord::cReader reader{stream, *this};
    // The base is read last and only if the fields passed, matching the order in Write. A failure
    // up to here returns before mRecord is assigned, though the stream has already moved on.
    if (!tMyZellRecord::ForEachField(saved, reader, version) || stream.GetError() ||
        !nsMyZellRecord::IsWithinRanges(saved) || !cVQMAdvisor::Read(stream))
        return false;
    // A file name that is not plain is dropped without failing the load, so the resident comes
    // back without that portrait.
    if (!IsPlainFileName(saved.bitmapFile))
        saved.bitmapFile.FromChar("");
    // The old dispatch and pylon are shut down while mRecord still refers to them. If the loaded
    // record kept the same object, as when an older version lacks the field, it is left running.
    if (mRecord.dispatch && mRecord.dispatch != saved.dispatch)
        mRecord.dispatch->Shutdown();
    if (mRecord.pylon && mRecord.pylon != saved.pylon)
        mRecord.pylon->Shutdown();
    mRecord = std::move(saved);
    mComposedName = nullptr;
    return true;
}
