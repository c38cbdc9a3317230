/*
 * Holds the top-up rules in memory, moves them to and from the settings, and answers what a given
 * table's limits mean in chips. A change of the settings or of the login leads through the slot to
 * LoadSettings(), while SetAutoTopUp() replaces the rules and passes them on to SaveSettings().
 * Both directions share one byte layout, written and read by a pair of helpers that must stay in
 * step. The chip queries pick their group through GroupFor() and answer 0 when no top-up applies.
 */
#include "CAutoTopUpModel.h"

#include "CSettings.h"
#include "CUserInfo.h"
#include "CWireReader.h"
#include "CWireWriter.h"
#include "Singleton.h"

#include <QLoggingCategory>

namespace {
Q_LOGGING_CATEGORY(lcTopUp, "kestrova.topup")

void WriteGroup(const CAutoTopUpModel::SGroup& group, CWireWriter& writer)
{
    // A one-byte flag is followed by three reserved bytes.
    writer.WriteU8(group.bEnabled ? 1 : 0)
        .WriteZeros(3)
        .WriteI32(group.iLowerLimitStep)
        .WriteI32(group.iTarget)
        .WriteI32(group.iMultiplier);
}

// Takes the fields in the order WriteGroup() puts them, 16 bytes in all. It doesn't check for a
// short record: a failed reader stays failed, so FromBytes() asks once at the end.
void ReadGroup(CAutoTopUpModel::SGroup& group, CWireReader& reader)
{
    group.bEnabled = reader.ReadU8() != 0;
    reader.Skip(3);
    group.iLowerLimitStep = reader.ReadI32();
    group.iTarget = reader.ReadI32();
    group.iMultiplier = reader.ReadI32();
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
    CWireWriter writer;
    WriteGroup(FixedLimit, writer);
    WriteGroup(OtherLimits, writer);
    writer.WriteU8(bShowNotification ? 1 : 0).WriteZeros(3);
    return writer.Data();
}

bool CAutoTopUpModel::SAutoTopUp::FromBytes(const QByteArray& bytes)
{
    CWireReader reader(bytes);
    // Decoded into a local first, because a short record yields zeros for the fields it lacks, and
    // these must not reach the current rules.
    SAutoTopUp read;
    ReadGroup(read.FixedLimit, reader);
    ReadGroup(read.OtherLimits, reader);
    read.bShowNotification = reader.ReadU8() != 0;
    reader.Skip(3);
    // Only a lack of bytes is refused; bytes after the record are ignored.
    if (!reader.IsOk())
        return false;
    *this = read;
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
    // Without a login the stored value is not even asked for, and the empty one leads to the
    // defaults below.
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
    // Without a login the rules stay in memory only, and no change is signalled.
    if (!CUserInfo::GetInstance()->IsLoggedIn())
        return;
    // Rules not meant to be kept write an empty value, which replaces an earlier record, so the
    // next load finds the defaults instead of old rules.
    const QByteArray value = m_bSaved ? m_AutoTopUp.ToBytes().toBase64() : QByteArray();
    // Passing this as the sender lets the slot recognise the model's own write.
    CSettings::GetInstance()->SetAutoTopUpSettings(value, this, true);
    emit signal_AutoTopUpChanged();
}

void CAutoTopUpModel::SetAutoTopUp(const CAutoTopUpModel::SAutoTopUp& rules, bool save)
{
    // Both members are set before the call, since SaveSettings() takes the rules and the choice to
    // keep them from there.
    m_AutoTopUp = rules;
    m_bSaved = save;
    SaveSettings();
}

void CAutoTopUpModel::slot_AutoTopUpSettingsChanged()
{
    // Loading after the model's own write would read back the empty value of unsaved rules and
    // replace them with the defaults.
    if (CSettings::GetInstance()->m_pSender == this)
        return;
    LoadSettings();
}

const CAutoTopUpModel::SGroup* CAutoTopUpModel::GroupFor(GlobalDefines::MoneyType money,
                                                         GlobalDefines::LimitType limit) const
{
    // These three kinds of money have no top-up; any other value gets a group.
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
    // Tenths of the buy-in, rounded down: step 3 of 1000 gives 300, step 5 of 25 gives 125 / 10 =
    // 12.
    if (step >= 1 && step <= 9)
        return (quint32(buyIn) * quint32(step)) / 10u;
    if (step == 10)
        return buyIn;
    // Step 0 ends here, as does any stored step outside 1 to 10. A disabled group also gives 0, so
    // only IsEnabled() tells the two apart.
    return 0;
}

quint32 CAutoTopUpModel::GetTargetChips(GlobalDefines::MoneyType money, GlobalDefines::LimitType limit,
                                        unsigned int buyIn, unsigned int bigBlind, unsigned int tableMinimum,
                                        unsigned int tableMaximum) const
{
    const SGroup* pGroup = GroupFor(money, limit);
    if (!pGroup || !pGroup->bEnabled)
        return 0;
    // The target comes from the stored record unchecked, so an unknown kind gives 0. Big blinds of
    // 50 with the default multiplier of 10 give 500; the result is not held within the table's
    // minimum and maximum here.
    switch (pGroup->iTarget) {
    case T_TableMinimum: return tableMinimum;
    case T_InitialBuyIn: return buyIn;
    case T_BigBlinds: return quint32(bigBlind) * quint32(pGroup->iMultiplier);
    case T_TableMaximum: return tableMaximum;
    default: return 0;
    }
}
