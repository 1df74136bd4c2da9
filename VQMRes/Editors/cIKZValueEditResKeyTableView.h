#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

struct cHBPersistResourceKey;

// The extra set-up of an editor of resource key lists: the key its picker
// starts from and the property whose catalog entry names the listed keys.
class cIKZValueEditResKeyTableView : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x0787ECC4;

    virtual void SetDefaultKey(const cHBPersistResourceKey& key) = 0;
    virtual void SetKeyPropDefId(uint32 id) = 0;
};
