#include "VQMUI/Residents/cVQMMyZellPool.h"

cVQMMyZellPool::cVQMMyZellPool() = default;

cVQMMyZellPool::~cVQMMyZellPool() = default;

void cVQMMyZellPool::GetMyZellTemplates(tMyZellTemplateList& list)
{
    mLoaded = true;
    list = mTemplates;
}

bool cVQMMyZellPool::Import(uint32& count)
{
    count = 0;
    return false;
}

bool cVQMMyZellPool::FindOrvelleInstallation()
{
    mInstallationPath.Resize(0);
    return false;
}

void cVQMMyZellPool::EnumKeysCallback(const cHBPersistResourceKey&, cVQMMyZellPool*) {}

void cVQMMyZellPool::LoadImports() {}
