/*
 * Ends the inherited text buffer with a null byte.
 */
#include "CSystemInfoLinux.h"

CSystemInfoLinux::CSystemInfoLinux()
{
    m_acSystemInfo[SystemInfoSize - 1] = '\0';
}
