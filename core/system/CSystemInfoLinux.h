#pragma once

#include "CSystemInfoFactory.h"

// The Linux member of the family, the one this build creates. Like its
// siblings it leaves the system-information text empty.
class CSystemInfoLinux : public CSystemInfoFactory
{
public:
    CSystemInfoLinux();

    quint32 GetHardDiskVolume() const { return 0; }
    quint32 GetBiosSerial() const { return 0; }
};
