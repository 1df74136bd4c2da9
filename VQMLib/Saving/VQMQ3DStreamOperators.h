#pragma once
#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"

struct cQ3DBoundingBox;
struct cQ3DMatrix4;
struct cQ3DTransform;
struct cQ3DVector2;
struct cQ3DVector3;

// The wire forms of the model library's records, as 32-bit floats in field
// order. A failed read leaves the record as it was.
cIHBOStream& operator<<(cIHBOStream& stream, const cQ3DVector2& vector);
cIHBIStream& operator>>(cIHBIStream& stream, cQ3DVector2& vector);
cIHBOStream& operator<<(cIHBOStream& stream, const cQ3DVector3& vector);
cIHBIStream& operator>>(cIHBIStream& stream, cQ3DVector3& vector);
cIHBOStream& operator<<(cIHBOStream& stream, const cQ3DBoundingBox& box);
cIHBIStream& operator>>(cIHBIStream& stream, cQ3DBoundingBox& box);
// Row by row.
cIHBOStream& operator<<(cIHBOStream& stream, const cQ3DMatrix4& matrix);
cIHBIStream& operator>>(cIHBIStream& stream, cQ3DMatrix4& matrix);

// The part mask, then only the parts it marks: rotation (row by row),
// translation, scale. Reading starts from identity and counts each part
// read as one change; a scale of exactly 1 is not marked.
cIHBOStream& operator<<(cIHBOStream& stream, const cQ3DTransform& transform);
cIHBIStream& operator>>(cIHBIStream& stream, cQ3DTransform& transform);

// The older layout that some records keep: every part whatever the mask,
// then the change counter as a uint32. Loading does not start from identity.
bool Q3DTransformLegacySave(cIHBOStream& stream, const cQ3DTransform& transform);
bool Q3DTransformLegacyLoad(cIHBIStream& stream, cQ3DTransform& transform);
