#include "CAutoTopUpModel.h"

#include "CSettings.h"
#include "CUserInfo.h"

#include <QLoggingCategory>
#include <QtEndian>

namespace {
Q_LOGGING_CATEGORY(lcTopUp, "kestrova.topup")

void WriteGroup(const CAutoTopUpModel::SGroup& group, char* at)
{
    at[0] = group.bEnabled ? 1 : 0;
    qToLittleEndian<qint32>(group.iLowerLimitStep, at + 4);
    qToLittleEndian<qint32>(group.iTarget, at + 8);
    qToLittleEndian<qint32>(group.iMultiplier, at + 12);
}

void ReadGroup(CAutoTopUpModel::SGroup& group, const char* at)
{
    group.bEnabled = at[0] != 0;
    group.iLowerLimitStep = qFromLittleEndian<qint32>(at + 4);
    group.iTarget = qFromLittleEndian<qint32>(at + 8);
    group.iMultiplier = qFromLittleEndian<qint32>(at + 12);
}
} // namespace

KV_DEFINE_SINGLETON(CAutoTopUpModel)

bool CAutoTopUpModel::SGroup::operator==(const SGroup& other) const
{
    return bEnabled == other.bEnabled && iLowerLimitStep == other.iLowerLimitStep && iTarget == other.iTarget &&
           iMultiplier == other.iMultiplier;
}

QByteArray CAutoTopUpModel::SAutoTopUp::ToBytes() const
{
    QByteArray bytes(RecordSize, '\0');
    WriteGroup(FixedLimit, bytes.data());
    WriteGroup(OtherLimits, bytes.data() + 16);
    bytes[32] = bShowNotification ? 1 : 0;
    return bytes;
}

bool CAutoTopUpModel::SAutoTopUp::FromBytes(const QByteArray& bytes)
{
    if (bytes.size() < RecordSize)
        return false;
    ReadGroup(FixedLimit, bytes.constData());
    ReadGroup(OtherLimits, bytes.constData() + 16);
    bShowNotification = bytes.at(32) != 0;
    return true;
}

bool CAutoTopUpModel::SAutoTopUp::operator==(const SAutoTopUp& other) const
{
    return FixedLimit == other.FixedLimit && OtherLimits == other.OtherLimits &&
           bShowNotification == other.bShowNotification;
}

CAutoTopUpModel::CAutoTopUpModel(QObject* parent) : QObject(parent)
{
    connect(CSettings::GetInstance(), SIGNAL(signal_AutoTopUpSettingsChanged()), this,
            SLOT(slot_AutoTopUpSettingsChanged()));
    // Rules kept in memory only belong to the player who set them: a change
    // of login loads again even when the stored value stays the same.
    connect(CUserInfo::GetInstance(), SIGNAL(signal_LoginStateChanged(bool)), this,
            SLOT(slot_AutoTopUpSettingsChanged()));
    LoadSettings();
}

CAutoTopUpModel::~CAutoTopUpModel() = default;

void CAutoTopUpModel::LoadSettings()
{
    const QByteArray stored =
        CUserInfo::GetInstance()->IsLoggedIn() ? CSettings::GetInstance()->GetAutoTopUpSettings() : QByteArray();
    SAutoTopUp rules;
    if (stored.isEmpty()) {
        m_bSaved = false;
    } else if (rules.FromBytes(QByteArray::fromBase64(stored))) {
        m_bSaved = true;
    } else {
        qCWarning(lcTopUp) << "stored top-up rules are too short; using the defaults";
        m_bSaved = false;
        rules = SAutoTopUp();
    }
    m_AutoTopUp = rules;
    emit signal_AutoTopUpChanged();
}

void CAutoTopUpModel::SaveSettings()
{
    if (!CUserInfo::GetInstance()->IsLoggedIn())
        return;
    const QByteArray value = m_bSaved ? m_AutoTopUp.ToBytes().toBase64() : QByteArray();
    CSettings::GetInstance()->SetAutoTopUpSettings(value, this, true);
    emit signal_AutoTopUpChanged();
}

void CAutoTopUpModel::SetAutoTopUp(const CAutoTopUpModel::SAutoTopUp& rules, bool save)
{
    m_AutoTopUp = rules;
    m_bSaved = save;
    SaveSettings();
}

void CAutoTopUpModel::slot_AutoTopUpSettingsChanged()
{
    if (CSettings::GetInstance()->m_pSender == this)
        return;
    LoadSettings();
}

const CAutoTopUpModel::SGroup* CAutoTopUpModel::GroupFor(GlobalDefines::MoneyType money,
                                                         GlobalDefines::LimitType limit) const
{
    if (money == GlobalDefines::MONEYTYPE_PLAY || money == GlobalDefines::MONEYTYPE_POINTS ||
        money == GlobalDefines::MONEYTYPE_TOURN)
        return nullptr;
    return limit == GlobalDefines::LT_FIXED_LIMIT ? &m_AutoTopUp.FixedLimit : &m_AutoTopUp.OtherLimits;
}

bool CAutoTopUpModel::IsEnabled(GlobalDefines::MoneyType money, GlobalDefines::LimitType limit) const
{
    const SGroup* pGroup = GroupFor(money, limit);
    return pGroup && pGroup->bEnabled;
}

quint32 CAutoTopUpModel::GetLowerLimitChips(GlobalDefines::MoneyType money, GlobalDefines::LimitType limit,
                                            unsigned int buyIn) const
{
    const SGroup* pGroup = GroupFor(money, limit);
    if (!pGroup || !pGroup->bEnabled)
        return 0;
    const qint32 step = pGroup->iLowerLimitStep;
    if (step >= 1 && step <= 9)
        return (quint32(buyIn) * quint32(step)) / 10u;
    if (step == 10)
        return buyIn;
    return 0;
}

quint32 CAutoTopUpModel::GetTargetChips(GlobalDefines::MoneyType money, GlobalDefines::LimitType limit,
                                        unsigned int buyIn, unsigned int bigBlind, unsigned int tableMinimum,
                                        unsigned int tableMaximum) const
{
    const SGroup* pGroup = GroupFor(money, limit);
    if (!pGroup || !pGroup->bEnabled)
        return 0;
    switch (pGroup->iTarget) {
    case T_TableMinimum: return tableMinimum;
    case T_InitialBuyIn: return buyIn;
    case T_BigBlinds: return quint32(bigBlind) * quint32(pGroup->iMultiplier);
    case T_TableMaximum: return tableMaximum;
    default: return 0;
    }
}
