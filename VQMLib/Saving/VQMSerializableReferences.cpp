/*
 * Reads and writes references to saved objects and to resources. An object reference goes through
 * the game stream's own serializing calls, a resource reference as the three numbers of its key,
 * which the resource manager looks up again on reading. The overloads for a general stream ask it
 * for the game stream interface and pass the work on, or give false.
 */
#include "VQMLib/Saving/VQMSerializableReferences.h"

#include "HBFrame/Jaxell/Objects/JXQueryAs.h"
#include "HBFrame/Jaxell/Objects/cIHBSerializable.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Persist/cIHBPersistResource.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "VQMLib/Saving/cIVQMDBSegmentIStream.h"
#include "VQMLib/Saving/cIVQMDBSegmentOStream.h"
#include "VQMLib/Windows/WLAccessors.h"

namespace
{
template <class tGameStream, class tStream> cJXAutoRefCount<tGameStream> GameStream(tStream& stream)
{
    cJXAutoRefCount<tGameStream> game;
    stream.QueryInterface(tGameStream::kIID, game.AsPPVoidParam());
    return game;
}
} // namespace

bool VQMIsHBSerializable(cIHBUnknown* object)
{
    return JXQueryAs<cIHBSerializable>(object) != nullptr;
}

bool VQMReadHBSerializable(cIVQMDBSegmentIStream& stream, uint32 iid, void** out, bool loadNow)
{
    if (!out)
        return false;
    *out = nullptr;
    cJXAutoRefCount<cIHBSerializable> object;
    if (!stream.ReadHBSerializable(reinterpret_cast<cIHBSerializable**>(object.AsPPVoidParam()), loadNow))
        return false;
    // A null reference that was read correctly is a success with no object. Otherwise
    // QueryInterface takes the caller's reference, and the one held here ends on return.
    return !object || object->QueryInterface(iid, out);
}

bool VQMReadHBSerializable(cIHBIStream& stream, uint32 iid, void** out, bool loadNow)
{
    // Cleared before the stream is asked, so the caller finds null even when it is no game stream.
    if (out)
        *out = nullptr;
    auto game = GameStream<cIVQMDBSegmentIStream>(stream);
    return game && VQMReadHBSerializable(*game, iid, out, loadNow);
}

bool VQMWriteHBSerializable(cIVQMDBSegmentOStream& stream, const cIHBUnknown* object)
{
    return stream.WriteHBSerializable(JXQueryAs<cIHBSerializable>(object));
}

bool VQMWriteHBSerializable(cIHBOStream& stream, const cIHBUnknown* object)
{
    auto game = GameStream<cIVQMDBSegmentOStream>(stream);
    return game && VQMWriteHBSerializable(*game, object);
}

uint32 VQMEncodeHBSerializable(cIVQMDBSegmentOStream& stream, const cIHBUnknown* object, uint8* bytes)
{
    return stream.EncodeHBSerializable(JXQueryAs<cIHBSerializable>(object), bytes);
}

bool VQMFindHBSerializable(cIVQMDBSegmentIStream& stream, uint32 iid, const uint8* bytes, uint32 size,
                           uint32& used, void** out)
{
    *out = nullptr;
    cIHBSerializable* object = nullptr;
    if (!stream.FindHBSerializable(bytes, size, used, object))
        return false;
    // The serializer holds the object: the one reference is the caller's.
    return !object || object->QueryInterface(iid, out);
}

bool VQMReadHBPersistRef(cIVQMDBSegmentIStream& stream, uint32 iid, void** out)
{
    if (!out)
        return false;
    *out = nullptr;
    cHBPersistResourceKey key;
    // The three reads are judged together by the one GetError after them, before the key is used
    // to fetch anything.
    stream.GetUint32(key.type);
    stream.GetUint32(key.group);
    stream.GetUint32(key.instance);
    if (stream.GetError())
        return false;
    return WL::spRM && WL::spRM->GetResource(key, iid, out, 0, nullptr);
}

bool VQMReadHBPersistRef(cIHBIStream& stream, uint32 iid, void** out)
{
    if (out)
        *out = nullptr;
    auto game = GameStream<cIVQMDBSegmentIStream>(stream);
    return game && VQMReadHBPersistRef(*game, iid, out);
}

bool VQMWriteHBPersistRef(cIVQMDBSegmentOStream& stream, const cIHBUnknown* object)
{
    const auto resource = JXQueryAs<cIHBPersistResource>(object);
    // Without a resource a default key goes out, so the record keeps its layout and a reader finds
    // the following fields where it expects them. The result is false then, even if the stream has
    // no error.
    const cHBPersistResourceKey key = resource ? resource->GetKey() : cHBPersistResourceKey();
    stream.SetUint32(key.type);
    stream.SetUint32(key.group);
    stream.SetUint32(key.instance);
    return resource && !stream.GetError();
}

bool VQMWriteHBPersistRef(cIHBOStream& stream, const cIHBUnknown* object)
{
    auto game = GameStream<cIVQMDBSegmentOStream>(stream);
    return game && VQMWriteHBPersistRef(*game, object);
}
