#pragma once
#include "HBFrame/Graphic/cHBBufferColorType.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"

class cIHBBuffer;

// A picture named by resource key or by file path, loaded on demand into a
// pixel buffer of the colour type the holder asks for. Colour type 1 keeps
// the source's type. A private copy is fetched anew on every Load instead
// of sharing the resource manager's copy. Main thread only.
class cWLBuffer
{
public:
    static constexpr uint32 kImageResourceType = 0x856DDBAC;

    explicit cWLBuffer(bool privateCopy);
    cWLBuffer(const cHBPersistResourceKey& key, cHBBufferColorType::eColorType colorType, bool privateCopy);
    cWLBuffer(uint32 type, uint32 group, uint32 instance, cHBBufferColorType::eColorType colorType,
              bool privateCopy);
    // The path wins over any key.
    cWLBuffer(const cJXString& path, cHBBufferColorType::eColorType colorType, bool privateCopy);
    cWLBuffer(const cWLBuffer&) = delete;
    cWLBuffer& operator=(const cWLBuffer&) = delete;
    virtual ~cWLBuffer();

    // True when a buffer is held afterwards; a failed load may be retried.
    bool Load();
    void Unload();

    // No reference added; null until loaded.
    cIHBBuffer* GetBuffer() const { return mpBuffer; }

    // The setters do not reload.
    void GetResKey(cHBPersistResourceKey& key) const { key = mKey; }
    void SetResKey(const cHBPersistResourceKey& key) { mKey = key; }
    void SetResKey(uint32 type, uint32 group, uint32 instance) { mKey = {type, group, instance}; }
    void SetPath(const cJXString& path) { mPath = path; }
    void SetColorType(cHBBufferColorType::eColorType colorType) { mColorType = colorType; }

private:
    void LoadFromFile();
    void LoadFromResource();
    // The key asked for, with the opaque variant when one is preferred.
    cHBPersistResourceKey ResourceKey() const;
    void ConvertToWantedType();

    cJXAutoRefCount<cIHBBuffer> mpBuffer;
    cHBPersistResourceKey mKey;
    cJXString mPath;
    cHBBufferColorType::eColorType mColorType = cHBBufferColorType::kColorTypeScreen;
    bool mbPrivateCopy = false;
};
