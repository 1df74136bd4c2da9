#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "HBFrame/Sound/cIHBSnd.h"

class cIHBSndDataSource;

// A sound that plays the PCM of a data source.
class cIHBSndDataSourceHolder : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x09D002D2;

    // The sound keeps a reference; it reloads at its next play.
    virtual bool SetDataSource(cIHBSndDataSource* source, cIHBSnd::SndStreamingType type) = 0;
    // No reference added.
    virtual cIHBSndDataSource* GetDataSource() = 0;
};
