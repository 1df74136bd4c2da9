/*
 * Puts records into a temporary packed file and makes them visible through a resource manager. The
 * constructor starts the framework, opens the file and registers it; Write then adds records; the
 * destructor unregisters, closes, shuts the framework down and deletes the file. The manager is
 * held by reference and must outlive the object.
 */
#pragma once
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Persist/cHBDBSegmentPackedFile.h"
#include "HBFrame/Persist/cHBPersistResourceManager.h"
#include "HBFrame/Persist/cHBResManCOMDirector.h"

#include <gtest/gtest.h>

#include <string>
#include <unistd.h>

// A package file of the test's own, registered with a resource manager
// while this lives, so that records are opened as files the way the
// network type data opens its rule resources.
class cRulePackage
{
public:
    // The process ID keeps parallel test runs apart, and the counter keeps packages within one
    // process apart.
    explicit cRulePackage(cHBPersistResourceManager& resources)
        : mResources(resources), mPath(testing::TempDir() + "rules_" + std::to_string(getpid()) + "_" +
                                       std::to_string(sCount++) + ".dat")
    {
        EXPECT_TRUE(mFramework->GetCOMObject()->RealInit());
        // A static initialiser runs once per process, so later packages do not add the director
        // again.
        static const bool sAdded = (JXGetCOMDllDirector()->AddDirector(GetHBResManCOMDirector()), true);
        (void)sAdded;
        mPackage = new cHBDBSegmentPackedFile;
        mPackage->Init();
        mPackage->SetPath(cJXString(mPath.c_str()));
        EXPECT_TRUE(mPackage->Open(true, true));
        mResources.RegisterDBSegment(*mPackage);
    }
    ~cRulePackage()
    {
        mResources.UnregisterDBSegment(*mPackage);
        mPackage->Close();
        // Released by hand because members are destroyed after this body, which would be after the
        // framework's shutdown.
        mPackage = nullptr;
        mFramework->GetCOMObject()->RealShutdown();
        unlink(mPath.c_str());
    }
    cRulePackage(const cRulePackage&) = delete;
    cRulePackage& operator=(const cRulePackage&) = delete;

    bool Write(const cHBPersistResourceKey& key, std::string text)
    {
        return mPackage->WriteRecord(key, text.data(), uint32(text.size()));
    }

private:
    static inline int sCount = 0;
    TestFramework mFramework;
    cHBPersistResourceManager& mResources;
    std::string mPath;
    cJXAutoRefCount<cHBDBSegmentPackedFile> mPackage;
};
