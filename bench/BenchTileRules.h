#pragma once
#include "HBFrame/Jaxell/JaxellUnix/cJXFile.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQMNetworks/Rules/cVQMTileEvaluator.h"
#include "VQMNetworks/Tool/cVQMNetworkTool.h"

#include <memory>
#include <string>
#include <unistd.h>

// Adds the rule text to the type's rule sets, read as one rule resource
// would be from a temporary file.
inline void BenchLoadTileRules(cIVQMNetworkManager::eNetworkType type, const char* text)
{
    char path[] = "/tmp/qm_bench_rules_XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0)
        return;
    const std::string rules = text;
    const bool written = write(fd, rules.data(), rules.size()) == ssize_t(rules.size());
    close(fd);
    auto evaluator = std::make_unique<cVQMTileEvaluator>();
    if (written)
    {
        cJXAutoRefCount<cIHBFile> file(new cJXFile(cJXString(path)));
        evaluator->AddRulesFromFile(file);
    }
    unlink(path);
    cVQMNetworkTool::sNetworkTypeInfo[type].mEvaluators.push_back(std::move(evaluator));
}
