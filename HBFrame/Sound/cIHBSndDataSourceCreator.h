#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBString;
class cIHBVariant;

// Makes data sources by ID; the sound manager asks its creators in turn.
class cIHBSndDataSourceCreator : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x9B75709E;

    virtual bool CreateSndDataSource(uint32 id, uint32 reserved, cIHBVariant* params, uint32 iid,
                                     void** out) = 0;
    // Adds the definition the text gives under the ID, replacing an earlier one.
    virtual bool AddSndDataSourceDef(uint32 id, cIHBString& text) = 0;
    virtual void RemoveSndDataSourceDef(uint32 id) = 0;
};
