#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

class cIHBIStream;
class cIHBOStream;
class cIHBUnknown;
class cIVQMDBSegmentIStream;
class cIVQMDBSegmentOStream;

// References to saved objects and to resources, as every saved component
// writes them. Object references need a game stream, whose segment's
// serializer saves the objects; the forms taking any stream give false on
// other streams.

// True when the object is serializable.
bool VQMIsHBSerializable(cIHBUnknown* object);

// Reads a reference and asks the object for iid; a null reference gives true
// and no object.
//
// A save loads its objects class by class in class ID order, so the object
// handed back may not be read yet: it is made, but its fields are still
// those of a new object. Inside a record's Read, keep the reference and never
// read its fields (its ID, its size, its cells): settle what depends on them
// once every object is read, at Init after a load or in a post-load step.
// With loadNow the object's own record is read at once, for a Read that must
// look at it.
bool VQMReadHBSerializable(cIVQMDBSegmentIStream& stream, uint32 iid, void** out, bool loadNow = false);
bool VQMReadHBSerializable(cIHBIStream& stream, uint32 iid, void** out, bool loadNow = false);
// An object that is not serializable, or none, is written as no object.
bool VQMWriteHBSerializable(cIVQMDBSegmentOStream& stream, const cIHBUnknown* object);
bool VQMWriteHBSerializable(cIHBOStream& stream, const cIHBUnknown* object);

// The same for references kept in a block of the record's values: the
// bytes of a reference to the object put at bytes (room for
// cIVQMCOMSerializer::kLongestReference), answering how many, 0 when the
// stream writes none; and the object of the reference at the front of size
// bytes at hand, as iid with a reference, used set to the bytes it takes (more
// than size when too few are at hand: then false, and nothing is found).
uint32 VQMEncodeHBSerializable(cIVQMDBSegmentOStream& stream, const cIHBUnknown* object, uint8* bytes);
bool VQMFindHBSerializable(cIVQMDBSegmentIStream& stream, uint32 iid, const uint8* bytes, uint32 size,
                           uint32& used, void** out);

// Reads a resource key (type, group, instance) and fetches the resource
// from the resource manager.
bool VQMReadHBPersistRef(cIVQMDBSegmentIStream& stream, uint32 iid, void** out);
bool VQMReadHBPersistRef(cIHBIStream& stream, uint32 iid, void** out);
// Writes the resource's key; anything that is not a resource is written as
// three zeros and gives false.
bool VQMWriteHBPersistRef(cIVQMDBSegmentOStream& stream, const cIHBUnknown* object);
bool VQMWriteHBPersistRef(cIHBOStream& stream, const cIHBUnknown* object);
