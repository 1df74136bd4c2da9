#pragma once
#include "HBFrame/Jaxell/Objects/cJXCountedObject.h"
#include "VQMRes/Exemplars/cIKZResKeyTable.h"

#include <vector>

class cKZResKeyTable : public cJXCountedObject<cKZResKeyTable, eJXLastRelease::kDelete, cIKZResKeyTable>
{
public:
    // It answers the serializable interface as the table.
    using tFaces = tJXFaces<cIKZResKeyTable, tJXFace<cIKZResKeyTable, cIHBSerializable::kIID>>;
    static constexpr uint32 kCLSID = 0x67336285;

    // A count, then type, group and instance of every key.
    bool Write(cIHBOStream& stream) const override;
    // A truncated stream fails, leaving the keys that arrived in full.
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override;

    void GetEntry(uint32 index, cHBPersistResourceKey& key) const override;
    void SetEntry(uint32 index, const cHBPersistResourceKey& key) override;
    void AddEntries(const cIKZProperty* property) override;
    void AddEntry(const cHBPersistResourceKey& key) override;
    void RemoveEntry(uint32 index) override;
    void RemoveEntry(const cHBPersistResourceKey& key) override;
    void EnumEntries(void (*fn)(const cHBPersistResourceKey& key, void* data), void* data) override;
    bool CreateEnumerator(cIKZResKeyEnumerator** out) override;
    uint32 Size() const override;
    void Resize(uint32 size) override;
    void Clear() override;
    bool IsExplicit() const override;

private:
    std::vector<cHBPersistResourceKey> mEntries;
};
