#include "VQM000App/cVQMModelMaker.h"

// The background loader comes with its own file; until then there is none,
// and the load rectangle grows by the load radius.

void cVQMModelMaker::CreateBackgroundLoader() {}

void cVQMModelMaker::ShutdownBackgroundLoader() {}

bool cVQMModelMaker::HasBackgroundLoader() const
{
    return false;
}

void cVQMModelMaker::ExpandLoadRectWithLoader(VQMRect<int>&) {}

void cVQMModelMaker::StartBackgroundLoad(int, int, VQMRect<int>&, VQMPoint<int>&) {}

void cVQMModelMaker::RefocusBackgroundLoad(VQMRect<int>&, VQMPoint<int>&) {}

void cVQMModelMaker::CancelBackgroundLoads() {}

void cVQMModelMaker::SuspendBackgroundLoading() {}

void cVQMModelMaker::ResumeBackgroundLoading() {}

void cVQMModelMaker::ProcessBackgroundLoaderCommunications() {}
