#include "CUserInfo.h"

#include "CConfig.h"

#include <QRegularExpression>

KV_DEFINE_SINGLETON(CUserInfo)

CUserInfo::CUserInfo() : CUserInfoDataModel(nullptr)
{
    m_lstAvatarDisplayModes = ParseAvatarDisplayModes(CConfig::GetInstance()->GetAvatarDisplayMode());
}

bool CUserInfo::IsLoggedIn() const
{
    return !m_pPlayerModel.isNull();
}

QString CUserInfo::GetNickname() const
{
    return m_pPlayerModel.isNull() ? QString() : m_strNickname;
}

void CUserInfo::BindPlayer(QObject* pPlayerModel, const QString& nickname)
{
    m_pPlayerModel = pPlayerModel;
    m_strNickname = nickname;
    SetLoginState(pPlayerModel != nullptr);
}

void CUserInfo::UnbindPlayer()
{
    m_pPlayerModel.clear();
    m_strNickname.clear();
    SetLoginState(false);
}

void CUserInfo::EmitLoginCanceled()
{
    emit signal_LoginCanceled();
}

QList<CUserInfo::EAvatarDisplayMode> CUserInfo::ParseAvatarDisplayModes(const QString& configValue)
{
    if (configValue.isEmpty())
        return {eCartoonAvatar, eCustomAvatar, eNoAvatar};
    QList<EAvatarDisplayMode> modes;
    static const QRegularExpression words(QStringLiteral("noavatar|cartoon|custom"),
                                          QRegularExpression::CaseInsensitiveOption);
    auto it = words.globalMatch(configValue);
    while (it.hasNext()) {
        const QString word = it.next().captured(0).toLower();
        const EAvatarDisplayMode mode = word == QLatin1String("cartoon")  ? eCartoonAvatar
                                        : word == QLatin1String("custom") ? eCustomAvatar
                                                                          : eNoAvatar;
        if (!modes.contains(mode))
            modes.append(mode);
    }
    if (modes.isEmpty())
        modes.append(eNoAvatar);
    return modes;
}
