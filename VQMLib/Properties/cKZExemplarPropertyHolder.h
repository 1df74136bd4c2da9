#pragma once
#include "HBFrame/Jaxell/Objects/cJXAddedFaces.h"
#include "VQMLib/Properties/cIKZExemplarPropertyHolder.h"
#include "VQMLib/Properties/cKZPropertyHolder.h"
#include "VQMRes/Exemplars/cIKZResExemplar.h"

class cIHBUnknownList;

// A holder that answers from its own (local) properties first and then from
// its default exemplar, whose properties it shares with every holder of the
// same exemplar. Changes act on the local properties only.
class cKZExemplarPropertyHolder
    : public cJXAddedFaces<cKZExemplarPropertyHolder, cKZPropertyHolder, cIKZExemplarPropertyHolder>
{
public:
    static constexpr uint32 kPluginPackProperty = 0x6A871B82;

    cKZExemplarPropertyHolder() = default;
    ~cKZExemplarPropertyHolder() override = default;

    using cKZPropertyHolder::GetProperty;
    bool HasProperty(uint32 id) const override;
    bool GetPropertyList(cIHBUnknownList** out) const override;
    cIKZProperty* GetProperty(uint32 id) const override;
    void EnumProperties(void (*visit)(cIKZProperty*, void*), void* data) const override;
    void EnumProperties(bool (*select)(cIKZProperty*, void*), void (*visit)(cIKZProperty*, void*),
                        void* data) const override;

    void SetDefaultExemplar(cIKZResExemplar* exemplar) override;
    cIKZResExemplar* GetDefaultExemplar() const override;

    // Version 2, the local properties, then the default exemplar's key as
    // group, type, instance. A plug-in exemplar is copied into the game
    // segment the stream writes to, so a saved city carries it.
    bool Write(cIHBOStream& stream) const override;
    // An all-zero key drops the default exemplar; one that cannot be loaded
    // keeps the current one.
    bool Read(cIHBIStream& stream) override;

private:
    const cIKZPropertyHolder* DefaultHolder() const;
    // Writes a plug-in default exemplar in binary form into the game
    // segment the stream writes to.
    void CopyPluginExemplar(cIHBOStream& stream, const cHBPersistResourceKey& key) const;

    cJXAutoRefCount<cIKZResExemplar> mpDefaultExemplar;
};
