#pragma once
#include "HBFrame/Jaxell/Objects/cJXCountedInterface.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Persist/cIHBPersistRESIDtoExtensionMap.h"

#include <map>
#include <mutex>

// The extension map of a folder segment. A folder segment's rescan reads it
// on the timer thread while callers may add to it, so it guards itself.
class cHBRESIDtoExtensionMap : public cJXCountedInterface<cIHBPersistRESIDtoExtensionMap>
{
public:
    using Associations = std::multimap<uint32, cJXString>;

    cHBRESIDtoExtensionMap() = default;
    cHBRESIDtoExtensionMap(const cHBRESIDtoExtensionMap&) = delete;
    cHBRESIDtoExtensionMap& operator=(const cHBRESIDtoExtensionMap&) = delete;

    bool AddRESIDtoExtensionAssociation(uint32 type, const cIHBString& extension) override;
    bool ExtensionToRESID(const cIHBString& extension, uint32& type) override;
    bool RESIDToExtension(const uint32& type, cIHBString& extension) override;
    void EraseAll() override;
    bool Copy(cIHBPersistRESIDtoExtensionMap* other) override;
    ~cHBRESIDtoExtensionMap() override = default;
    uint32 Size() override;

    Associations GetAssociations() const;
    // Adds the association unless the same one is there already; true when added.
    bool AddAssociationOnce(uint32 type, const cIHBString& extension);

private:
    mutable std::mutex mLock;
    Associations mAssociations;
};
