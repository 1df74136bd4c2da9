#pragma once
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "HBFrame/Persist/cHBPersistTokenDef.h"

#include <memory>

class cWLTokenSerialRecordIO;

// One token of a token record: its definition, an optional name and count
// elements of one kind. A field answers only the accessors of its own
// element type, and only for an index below its count.
class cWLTokenFieldBase
{
public:
    explicit cWLTokenFieldBase(const cHBPersistTokenDef& def) : mDef(def) {}
    virtual ~cWLTokenFieldBase() = default;
    cWLTokenFieldBase(const cWLTokenFieldBase&) = delete;
    cWLTokenFieldBase& operator=(const cWLTokenFieldBase&) = delete;

    // Reads or writes the elements in index order, stopping at the first failure.
    virtual bool ReadData(cWLTokenSerialRecordIO& io) = 0;
    virtual bool WriteData(cWLTokenSerialRecordIO& io) = 0;
#define WL_TOKEN_DECLARE_GET(Name, Element, Access, Kind)                                                    \
    virtual bool Get(Access&, uint32) const                                                                  \
    {                                                                                                        \
        return false;                                                                                        \
    }
#define WL_TOKEN_DECLARE_SET(Name, Element, Access, Kind)                                                    \
    virtual bool Set(const Access&, uint32)                                                                  \
    {                                                                                                        \
        return false;                                                                                        \
    }
    WL_TOKEN_ELEMENT_TYPES(WL_TOKEN_DECLARE_GET)
    WL_TOKEN_ELEMENT_TYPES(WL_TOKEN_DECLARE_SET)
#undef WL_TOKEN_DECLARE_GET
#undef WL_TOKEN_DECLARE_SET

    const cHBPersistTokenDef& GetDef() const
    {
        return mDef;
    }
    const cJXString& GetName() const
    {
        return mName;
    }
    void SetName(const cIHBString& name)
    {
        mName = name;
    }

    // A field for the definition's kind, its elements zero or empty; null
    // for an unknown kind or a count of 0.
    static std::unique_ptr<cWLTokenFieldBase> Create(const cHBPersistTokenDef& def);

private:
    cHBPersistTokenDef mDef;
    cJXString mName;
};
