#pragma once
#include "HBFrame/Jaxell/JXTypes.h"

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
bool VQMReadHBSerializable(cIVQMDBSegmentIStream& stream, uint32 iid, void** out, bool loadNow = false);
bool VQMReadHBSerializable(cIHBIStream& stream, uint32 iid, void** out, bool loadNow = false);
// An object that is not serializable, or none, is written as no object.
bool VQMWriteHBSerializable(cIVQMDBSegmentOStream& stream, const cIHBUnknown* object);
bool VQMWriteHBSerializable(cIHBOStream& stream, const cIHBUnknown* object);

// Reads a resource key (type, group, instance) and fetches the resource
// from the resource manager.
bool VQMReadHBPersistRef(cIVQMDBSegmentIStream& stream, uint32 iid, void** out);
bool VQMReadHBPersistRef(cIHBIStream& stream, uint32 iid, void** out);
// Writes the resource's key; anything that is not a resource is written as
// three zeros and gives false.
bool VQMWriteHBPersistRef(cIVQMDBSegmentOStream& stream, const cIHBUnknown* object);
bool VQMWriteHBPersistRef(cIHBOStream& stream, const cIHBUnknown* object);
