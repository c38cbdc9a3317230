#pragma once

#include "CConfigBase.h"
#include "Singleton.h"
#include "orvelle_global.h"

// The installation's configuration, one per process, loaded once from the
// configuration store on the first GetInstance(). That first call happens on
// the GUI thread during start-up, after the stores are open and before any
// worker thread runs; afterwards the values are only read.
class ORVELLE_EXPORT CConfig : public CConfigBase
{
    Q_OBJECT
    KV_DECLARE_SINGLETON(CConfig)

public:
    ~CConfig() override;

private:
    CConfig();

    void Init();
};

// Hands the configuration to the event loop for deletion.
ORVELLE_EXPORT void InstanceDelete(CConfig* pConfig);
