#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Persist/cHBDBSegmentPackedFile.h"
#include "HBFrame/Persist/cHBPersistResourceManager.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Lots/cVQMNetworkLotConfiguration.h"
#include "VQMNetworks/Lots/cVQMNetworkLotManager.h"
#include "VQMRes/Exemplars/cKZResExemplar.h"
#include "VQMRes/Exemplars/cKZResExemplarFactory.h"
#include "VQMSim/Lots/cVQMLotConfiguration.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

// Network lot configuration exemplars in a package file of the test's own,
// behind the game's resource manager while this lives.
class cNetworkLotExemplars
{
public:
    using tFill = std::function<void(cIKZPropertyHolder*)>;

    cNetworkLotExemplars()
        : mPath(testing::TempDir() + "netlots_" + std::to_string(getpid()) + "_" + std::to_string(sCount++) +
                ".dat")
    {
        mResources->RegisterObjectFactory(kExemplarFactoryClass, cIKZResExemplar::kType, mExemplars);
        mPackage = OpenPackage(mPath, true);
        mResources->RegisterDBSegment(*mPackage);
        WL::spRM = mResources;
    }
    ~cNetworkLotExemplars()
    {
        WL::spRM = nullptr;
        mResources->Shutdown();
        mPackage->Close();
        unlink(mPath.c_str());
        cVQMLotConfiguration::ForgetObjectInstances();
    }
    cNetworkLotExemplars(const cNetworkLotExemplars&) = delete;
    cNetworkLotExemplars& operator=(const cNetworkLotExemplars&) = delete;

    static cHBPersistResourceKey Key(uint32 instance)
    {
        return cVQMNetworkLotManager::LotConfigurationKey(instance);
    }

    static cJXAutoRefCount<cHBDBSegmentPackedFile> OpenPackage(const std::string& path, bool write)
    {
        cJXAutoRefCount<cHBDBSegmentPackedFile> package(new cHBDBSegmentPackedFile);
        package->Init();
        package->SetPath(cJXString(path.c_str()));
        EXPECT_TRUE(package->Open(true, write)) << path;
        return package;
    }

    // A configuration exemplar of the current format for the piece, admitting
    // zone 1 and wealth 1; fill changes or removes what it likes.
    static void Usual(cIKZPropertyHolder* holder, uint32 pieceId, uint32 id)
    {
        using Record = cVQMNetworkLotConfiguration;
        cKZPropertyHelp::SetPropertyValue(holder, cVQMLotConfiguration::kPropertyFormat, uint8(2));
        cKZPropertyHelp::SetPropertyValue(holder, cVQMLotConfiguration::kPropertyExemplarType,
                                          cVQMNetworkLotManager::kConfigurationExemplarType);
        cKZPropertyHelp::SetPropertyValue(holder, Record::kPropertyNetworkPieceId, pieceId);
        cKZPropertyHelp::SetPropertyValue(holder, Record::kPropertyID, id);
        cKZPropertyHelp::SetPropertyValue(holder, cVQMLotConfiguration::kPropertyZoneTypes,
                                          std::vector<uint8>{1});
        cKZPropertyHelp::SetPropertyValue(holder, cVQMLotConfiguration::kPropertyWealthTypes,
                                          std::vector<uint8>{1});
    }

    // Stores an exemplar under the instance: the usual properties, then fill.
    bool Put(uint32 instance, uint32 pieceId, const tFill& fill = {})
    {
        cJXAutoRefCount<cKZResExemplar> exemplar(new cKZResExemplar);
        exemplar->SetKey(Key(instance));
        Usual(exemplar->AsIKZPropertyHolder(), pieceId, instance);
        if (fill)
            fill(exemplar->AsIKZPropertyHolder());
        return mResources->SaveResource(exemplar, Key(instance), *mPackage);
    }

    // The package file's bytes once everything written is in it. Every flush
    // stamps the header with the current second, so the stamp (bytes 28 to
    // 31) reads as zero: two flushes of the same content compare equal.
    std::string PackageBytes()
    {
        mPackage->Flush();
        std::ifstream in(mPath, std::ios::binary);
        std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        constexpr size_t kModificationTime = 28;
        if (bytes.size() >= kModificationTime + 4)
            bytes.replace(kModificationTime, 4, 4, '\0');
        return bytes;
    }

    // The exemplar as the resource manager keeps it, or as a private copy
    // read afresh from the package.
    cJXAutoRefCount<cIKZResExemplar> Kept(uint32 instance)
    {
        cJXAutoRefCount<cIKZResExemplar> exemplar;
        mResources->GetResource(Key(instance), cIKZResExemplar::kIID, exemplar.AsPPVoidParam(), 0, nullptr);
        return exemplar;
    }
    cJXAutoRefCount<cIKZResExemplar> Stored(uint32 instance)
    {
        cJXAutoRefCount<cIKZResExemplar> exemplar;
        mResources->GetPrivateResource(Key(instance), cIKZResExemplar::kIID, exemplar.AsPPVoidParam(), 0,
                                       nullptr);
        return exemplar;
    }

    static constexpr uint32 kExemplarFactoryClass = 0x7E57B001;

    std::string mPath;
    cJXAutoRefCount<cHBPersistResourceManager> mResources{new cHBPersistResourceManager};
    cJXAutoRefCount<cKZResExemplarFactory> mExemplars{new cKZResExemplarFactory};
    cJXAutoRefCount<cHBDBSegmentPackedFile> mPackage;

private:
    static inline int sCount = 0;
};
