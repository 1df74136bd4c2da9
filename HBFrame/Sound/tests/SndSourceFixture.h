#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Sound/cIHBSndDataSource.h"
#include "HBFrame/Sound/tests/SndRecordPackage.h"

#include <gtest/gtest.h>

#include <vector>

// A test of one kind of data source over sound records held in memory.
template <class tKind> class SndSourceFixture : public testing::Test
{
protected:
    // A new source over the record, stored under the test's key.
    cJXAutoRefCount<cIHBSndDataSource> Over(std::vector<uint8> record)
    {
        mPackage.Put(mKey, std::move(record));
        return Another();
    }
    // A new source over the record already stored.
    cJXAutoRefCount<cIHBSndDataSource> Another()
    {
        return cJXAutoRefCount<cIHBSndDataSource>(new tKind(mPackage.Manager(), mKey));
    }

    SndRecordPackage mPackage;
    cHBPersistResourceKey mKey = SndRecordPackage::Key(0x5D);
};
