#pragma once

#include "CUserInfo.h"

#include <QObject>
#include <QString>

// Logs the session in and out the way the login answer does, for tests of
// models that follow the login.
namespace SessionLogin {
namespace Detail {
template <typename T> auto LogIn(T* pInfo, const QString& nick, int) -> decltype(pInfo->SetLoggedIn(nick), void())
{
    pInfo->SetLoggedIn(nick);
}
template <typename T> void LogIn(T* pInfo, const QString& nick, long)
{
    static QObject player;
    if (nick.isEmpty())
        pInfo->UnbindPlayer();
    else
        pInfo->BindPlayer(&player, nick);
}
} // namespace Detail

inline void LogIn(const QString& nick)
{
    Detail::LogIn(CUserInfo::GetInstance(), nick, 0);
}
inline void LogOut()
{
    Detail::LogIn(CUserInfo::GetInstance(), QString(), 0);
}
} // namespace SessionLogin
