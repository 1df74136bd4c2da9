/*
 * Holds the saved state of a foundation: type, height limit, position, size, usage and facing. The
 * setters only store values, and the bounding box is worked out from position and size whenever it
 * is asked for, so there is no cached box to keep in step. Write and Read must handle the same
 * fields in the same order, after the version and the base occupant's record.
 */
#include "VQMLib/Occupants/cVQMFoundationOccupant.h"

#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "VQMLib/Saving/VQMStreamOperators.h"
#include "VQMLib/Utility/VQMHangingBox.h"

#include <algorithm>

namespace
{
constexpr int kMostFoundationOrientation = 3;
} // namespace

cVQMFoundationOccupant::cVQMFoundationOccupant() : cJXAddedFaces(kTypeFoundation) {}

cIVQMOccupant* cVQMFoundationOccupant::AsOccupant()
{
    return this;
}

uint32 cVQMFoundationOccupant::GetFoundationType() const
{
    return mFoundationType;
}

void cVQMFoundationOccupant::SetFoundationType(uint32 type)
{
    mFoundationType = type;
}

float cVQMFoundationOccupant::GetMaxHeight() const
{
    return mMaxHeight;
}

void cVQMFoundationOccupant::SetMaxHeight(float height)
{
    mMaxHeight = height;
}

// The size takes effect with the next GetBoundingBox call. No value is rejected, so the result is
// always true.
bool cVQMFoundationOccupant::SetSize(const float size[3])
{
    std::copy(size, size + 3, mSize);
    return true;
}

int cVQMFoundationOccupant::GetUsage() const
{
    return mUsage;
}

void cVQMFoundationOccupant::SetUsage(int usage)
{
    // The usage is kept and saved as one signed byte, so only values from -128 to 127 come back
    // unchanged.
    mUsage = int8(usage);
}

int cVQMFoundationOccupant::GetOrientation() const
{
    return mOrientation;
}

bool cVQMFoundationOccupant::SetOrientation(int orientation)
{
    // Facings run from 0 to 3 and others are pulled to the nearer end: 5 becomes 3 and -1 becomes
    // 0.
    mOrientation = int8(std::clamp(orientation, 0, kMostFoundationOrientation));
    return true;
}

void cVQMFoundationOccupant::GetPosition(float pos[3])
{
    std::copy(mPosition, mPosition + 3, pos);
}

void cVQMFoundationOccupant::SetPosition(const float pos[3])
{
    std::copy(pos, pos + 3, mPosition);
}

void cVQMFoundationOccupant::GetBoundingBox(float min[3], float max[3])
{
    VQMHangingBox(mPosition, mSize, min, max);
}

// Changing the order, width or number of these fields changes the format, so kRecordVersion and
// Read have to change with it.
bool cVQMFoundationOccupant::Write(cIHBOStream& stream) const
{
    return WriteFamilyRecord(stream, kRecordVersion,
                             [&]
                             {
                                 stream.SetUint32(mFoundationType);
                                 stream.SetFloat32(mMaxHeight);
                                 VQMWriteFloat3(stream, mPosition);
                                 VQMWriteFloat3(stream, mSize);
                                 stream.SetSint8(mUsage);
                                 stream.SetSint8(mOrientation);
                             });
}

bool cVQMFoundationOccupant::Read(cIHBIStream& stream)
{
    uint16 version = 0;
    // Only the exact current version is accepted; any other is refused before the fields are
    // touched.
    if (!stream.GetUint16(version) || version != kRecordVersion || !cVQMOccupant::Read(stream))
        return false;
    int8 orientation = 0;
    // The single reads are not checked, because the stream's error state is tested once at the
    // end. They write straight into the members, so an occupant whose Read returned false may be
    // partly overwritten.
    stream.GetUint32(mFoundationType);
    stream.GetFloat32(mMaxHeight);
    VQMReadFloat3(stream, mPosition);
    VQMReadFloat3(stream, mSize);
    stream.GetSint8(mUsage);
    stream.GetSint8(orientation);
    // A damaged facing is brought into range as SetOrientation would.
    SetOrientation(orientation);
    return !stream.GetError();
}

uint32 cVQMFoundationOccupant::GetHBCLSID() const
{
    return kCLSID;
}

// The cast selects which base supplies the cIHBUnknown pointer. No reference is added here for the
// caller.
cIHBUnknown* ZADID_CreatecVQMFoundationOccupant()
{
    return static_cast<cIVQMFoundationOccupant*>(new cVQMFoundationOccupant());
}
