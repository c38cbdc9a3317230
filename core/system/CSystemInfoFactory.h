#pragma once

#include <QtGlobal>

// Identifies the computer for the encryption-key request: the MD5 digest of a
// short system-information text. No platform class gathers machine data, so
// the text is empty and every computer sends the same machine string.
class CSystemInfoFactory
{
public:
    static constexpr int SystemInfoSize = 10;
    static constexpr int MD5Size = 16;
    static constexpr int MD5HexSize = 32;

    virtual ~CSystemInfoFactory();

    // The process-wide instance, created on first use; null once destroyed at
    // process exit.
    static CSystemInfoFactory* GetInstance();

    const char* GetSystemInfoString() const { return m_acSystemInfo; }
    // Writes exactly MD5Size raw digest bytes.
    void GetMD5Hash(char* digest) const;
    // Writes exactly MD5HexSize lower-case hex digits, no terminator.
    void GetMD5HashHexString(char* hex) const;

protected:
    CSystemInfoFactory();

    char m_acSystemInfo[SystemInfoSize];
};
