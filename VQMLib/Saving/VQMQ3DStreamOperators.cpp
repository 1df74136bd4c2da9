/*
 * Writes and reads vectors, boxes, matrices and transforms as plain runs of floats. Writers send
 * the fields directly, while readers fill a copy and assign it to the target only once every field
 * has arrived. Small helpers handle arrays, rows and the parts of a transform, and the operators
 * combine them. Transforms have two layouts, a masked one and an older one with every part, and
 * both use the same part readers, which also keep the part mask and change counter up to date.
 */
#include "VQMLib/Saving/VQMQ3DStreamOperators.h"

#include "Q3DLib/cQ3DBoundingBox.h"
#include "Q3DLib/cQ3DMatrix4.h"
#include "Q3DLib/cQ3DTransform.h"
#include "Q3DLib/cQ3DVector2.h"
#include "VQMLib/Saving/VQMReadWhole.h"

namespace
{
template <int kCount> void SetFloats(cIHBOStream& stream, const float (&values)[kCount])
{
    for (const float value : values)
        stream.SetFloat32(value);
}

// Stops at the first float that does not arrive, leaving earlier elements overwritten. That is
// harmless only because callers pass a copy that is dropped on failure.
template <int kCount> bool GetFloats(cIHBIStream& stream, float (&values)[kCount])
{
    for (float& value : values)
        if (!stream.GetFloat32(value))
            return false;
    return true;
}

// The first array index is the outer loop, so m[0][0], m[0][1] and so on go out before m[1][0].
// GetRows must walk the same way.
template <int kRows, int kColumns> void SetRows(cIHBOStream& stream, const float (&rows)[kRows][kColumns])
{
    for (const auto& row : rows)
        SetFloats(stream, row);
}

template <int kRows, int kColumns> bool GetRows(cIHBIStream& stream, float (&rows)[kRows][kColumns])
{
    for (auto& row : rows)
        if (!GetFloats(stream, row))
            return false;
    return true;
}

bool GetVector(cIHBIStream& stream, cQ3DVector3& vector)
{
    return stream.GetFloat32(vector.x) && stream.GetFloat32(vector.y) && stream.GetFloat32(vector.z);
}

// The part is marked and counted before its floats are read, so this must work on a copy that a
// failed read throws away.
bool GetRotation(cIHBIStream& stream, cQ3DTransform& transform)
{
    transform.partMask |= cQ3DTransform::kRotation;
    ++transform.changeCounter;
    return GetRows(stream, transform.rotation.m);
}

bool GetTranslation(cIHBIStream& stream, cQ3DTransform& transform)
{
    transform.partMask |= cQ3DTransform::kTranslation;
    ++transform.changeCounter;
    return GetVector(stream, transform.translation);
}

// A scale of exactly 1 is no scale.
bool GetScale(cIHBIStream& stream, cQ3DTransform& transform)
{
    // The mask follows the value actually read: 2.5 sets the scale bit and 1.0 clears it, even if
    // the bit was set before. The change is counted in both cases.
    if (!stream.GetFloat32(transform.scale))
        return false;
    if (transform.scale == 1.0f)
        transform.partMask &= uint8(~cQ3DTransform::kScale);
    else
        transform.partMask |= cQ3DTransform::kScale;
    ++transform.changeCounter;
    return true;
}
// As VQMReadWhole, but the target also takes the counter of the copy, which
// counted the changes of the read; assignment alone would bump it once.
template <class tRead> bool ReadTransformWhole(cQ3DTransform& target, tRead read)
{
    cQ3DTransform copy = target;
    if (!read(copy))
        return false;
    target = copy;
    // Must come after the assignment, which changes the target's counter itself.
    target.changeCounter = copy.changeCounter;
    return true;
}
} // namespace

cIHBOStream& operator<<(cIHBOStream& stream, const cQ3DVector2& vector)
{
    stream.SetFloat32(vector.x);
    stream.SetFloat32(vector.y);
    return stream;
}

cIHBIStream& operator>>(cIHBIStream& stream, cQ3DVector2& vector)
{
    return VQMReadWhole(stream, vector,
                        [&](cQ3DVector2& read)
                        { return stream.GetFloat32(read.x) && stream.GetFloat32(read.y); });
}

cIHBOStream& operator<<(cIHBOStream& stream, const cQ3DVector3& vector)
{
    stream.SetFloat32(vector.x);
    stream.SetFloat32(vector.y);
    stream.SetFloat32(vector.z);
    return stream;
}

cIHBIStream& operator>>(cIHBIStream& stream, cQ3DVector3& vector)
{
    return VQMReadWhole(stream, vector, [&](cQ3DVector3& read) { return GetVector(stream, read); });
}

cIHBOStream& operator<<(cIHBOStream& stream, const cQ3DBoundingBox& box)
{
    // The minimum corner goes first, and the reader relies on that order.
    return stream << box.minimum << box.maximum;
}

cIHBIStream& operator>>(cIHBIStream& stream, cQ3DBoundingBox& box)
{
    return VQMReadWhole(stream, box,
                        [&](cQ3DBoundingBox& read)
                        { return GetVector(stream, read.minimum) && GetVector(stream, read.maximum); });
}

cIHBOStream& operator<<(cIHBOStream& stream, const cQ3DMatrix4& matrix)
{
    SetRows(stream, matrix.m);
    return stream;
}

cIHBIStream& operator>>(cIHBIStream& stream, cQ3DMatrix4& matrix)
{
    return VQMReadWhole(stream, matrix, [&](cQ3DMatrix4& read) { return GetRows(stream, read.m); });
}

cIHBOStream& operator<<(cIHBOStream& stream, const cQ3DTransform& transform)
{
    // The mask goes first because the reader needs it to know which parts follow. With only
    // translation and scale marked, the record is 1 + 12 + 4 = 17 bytes.
    stream.SetUint8(transform.partMask);
    if (transform.partMask & cQ3DTransform::kRotation)
        SetRows(stream, transform.rotation.m);
    if (transform.partMask & cQ3DTransform::kTranslation)
        stream << transform.translation;
    if (transform.partMask & cQ3DTransform::kScale)
        stream.SetFloat32(transform.scale);
    return stream;
}

cIHBIStream& operator>>(cIHBIStream& stream, cQ3DTransform& transform)
{
    ReadTransformWhole(transform,
                       [&](cQ3DTransform& read)
                       {
                           uint8 mask = 0;
                           if (!stream.GetUint8(mask))
                               return false;
                           // Parts missing from the record must not keep the target's old values.
                           // A transform with an empty mask is taken as identity already and skips
                           // the reset.
                           if (read.partMask != 0)
                               read.SetIdentity();
                           // Each line passes when the part is unmarked, consuming nothing, or
                           // when it reads fully. The stored mask is never copied over: the
                           // helpers rebuild partMask, so a stored scale of 1 ends up unmarked.
                           // Other mask bits are ignored.
                           return (!(mask & cQ3DTransform::kRotation) || GetRotation(stream, read)) &&
                                  (!(mask & cQ3DTransform::kTranslation) || GetTranslation(stream, read)) &&
                                  (!(mask & cQ3DTransform::kScale) || GetScale(stream, read));
                       });
    return stream;
}

bool Q3DTransformLegacySave(cIHBOStream& stream, const cQ3DTransform& transform)
{
    // No mask is stored, so unmarked parts go out with whatever values their fields hold, and the
    // layout keeps a fixed length.
    SetRows(stream, transform.rotation.m);
    stream << transform.translation;
    stream.SetFloat32(transform.scale);
    return stream.SetUint32(transform.changeCounter);
}

bool Q3DTransformLegacyLoad(cIHBIStream& stream, cQ3DTransform& transform)
{
    return ReadTransformWhole(transform,
                              [&](cQ3DTransform& read)
                              {
                                  uint32 counter = 0;
                                  // Rotation and translation come back marked even if they were
                                  // unmarked when saved, as this layout does not record the
                                  // difference. Scale is marked only when it is not 1.
                                  const bool loaded = GetRotation(stream, read) &&
                                                      GetTranslation(stream, read) &&
                                                      GetScale(stream, read) && stream.GetUint32(counter);
                                  // Replaces the count built up by the part readers with the
                                  // stored one, cut to its low byte: 259 becomes 3.
                                  read.changeCounter = uint8(counter);
                                  return loaded;
                              });
}
