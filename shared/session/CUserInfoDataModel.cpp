#include "CUserInfoDataModel.h"

CUserInfoDataModel::CUserInfoDataModel(QObject* parent) : QObject(parent) {}

void CUserInfoDataModel::SetUsername(const QString& username)
{
    if (m_strUsername == username)
        return;
    m_strUsername = username;
    emit signal_UsernameChanged();
}

void CUserInfoDataModel::SetPasswordHashed(const QString& hash)
{
    if (m_strPasswordHashed == hash)
        return;
    m_strPasswordHashed = hash;
    emit signal_PasswordHashedChanged();
}

void CUserInfoDataModel::SetLoginState(bool loggedIn)
{
    if (m_bLoginState == loggedIn)
        return;
    m_bLoginState = loggedIn;
    emit signal_LoginStateChanged(loggedIn);
}
