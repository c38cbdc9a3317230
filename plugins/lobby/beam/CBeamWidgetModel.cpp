/*
 * Keeps the state behind the beam panel in step with the selected id. A new id resets the fields,
 * asks for a web session and restarts the reload timer; the session's answer comes back through a
 * signal and becomes the page URL. Binary "ABIA" events fill in the description, and the setters'
 * change signals lead back into slots here that rebuild the translated texts. The fields, the
 * timer and the change signals are inherited from the data model.
 */
#include "CBeamWidgetModel.h"

#include "CConfig.h"
#include "CLobbyPacketController.h"
#include "CTranslation.h"
#include "CTranslationItem.h"
#include "CWebSessionHandler.h"
#include "CWireReader.h"
#include "GlobalsMoney.h"
#include "GlobalsTexts.h"
#include "LobbyLog.h"
#include "Tags.h"

#include <QTimer>

namespace {
// Builds a new item on every call, so the text is looked up afresh; texts already stored must
// therefore be rebuilt when the translation changes.
QString BeamCoreText(const QString& key)
{
    CTranslationItem item;
    item.SetTranslationKey(key, QStringLiteral("CORE"));
    return item.GetTranslatedText();
}
} // namespace

CBeamWidgetModel::CBeamWidgetModel(QObject* parent) : CBeamWidgetDataModel(parent)
{
    connect(CTranslation::GetInstance(), &CTranslation::signal_TranslationChanged, this,
            &CBeamWidgetModel::slot_TranslationChanged);
    connect(CWebSessionHandler::GetInstance(), &CWebSessionHandler::signal_ProcessWebSession, this,
            &CBeamWidgetModel::slot_ProcessWebSession);
    connect(m_pReloadTimer, &QTimer::timeout, this, &CBeamWidgetModel::slot_Reload);
    connect(this, &CBeamWidgetDataModel::signal_IDChanged, this, &CBeamWidgetModel::slot_IDChanged);
    connect(this, &CBeamWidgetDataModel::signal_LimitTypeChanged, this, &CBeamWidgetModel::slot_LimitTypeChanged);
    // The braced list needs one pointer type for all its entries, so only signals with the same
    // signature can be added here.
    for (auto signal : {&CBeamWidgetDataModel::signal_SmallBlindChanged, &CBeamWidgetDataModel::signal_StakeLowChanged,
                        &CBeamWidgetDataModel::signal_StakeHighChanged})
        connect(this, signal, this, &CBeamWidgetModel::slot_UpdateTranslations);
    connect(this, &CBeamWidgetDataModel::signal_MoneyTypeChanged, this, &CBeamWidgetModel::slot_UpdateTranslations);
    connect(this, &CBeamWidgetDataModel::signal_GameTypeChanged, this, &CBeamWidgetModel::slot_UpdateTranslations);
    connect(this, &CBeamWidgetDataModel::signal_LimitTypeChanged, this, &CBeamWidgetModel::slot_UpdateTranslations);
    const int seconds = CConfig::GetInstance()->GetBeamWidgetReload();
    // A day at most, so the interval stays a valid number of milliseconds.
    m_pReloadTimer->setInterval(qBound(0, seconds, 86400) * 1000);
    StartReloadTimer();
}

CBeamWidgetModel::~CBeamWidgetModel() = default;

void CBeamWidgetModel::StartReloadTimer()
{
    // An interval of 0 means no reload: a QTimer started with 0 would fire on every turn of the
    // event loop. Zero or negative configured seconds end up here as 0.
    if (m_pReloadTimer->interval() != 0)
        m_pReloadTimer->start();
}

void CBeamWidgetModel::Reset()
{
    CBeamWidgetDataModel::Reset();
}

void CBeamWidgetModel::slot_IDChanged(quint32 id)
{
    Reset();
    // The id is set again after the reset, with signals blocked so that SetID() cannot call this
    // slot once more. The former blocking state is put back, not simply false, in case a caller
    // had blocked the signals already.
    const bool blocked = blockSignals(true);
    SetID(id);
    blockSignals(blocked);
    // Must follow SetID(), because the request is made only for a non-zero m_ulID.
    RequestInfo();
    // Every reset stops the reload; a selected beam reloads again.
    if (id != 0)
        StartReloadTimer();
}

void CBeamWidgetModel::RequestInfo()
{
    if (m_ulID != 0)
        CWebSessionHandler::GetInstance()->RequestWebSessionForLink(CConfig::GetInstance()->GetLinkBeamInfo(),
                                                                    WebSessionRequester);
}

void CBeamWidgetModel::slot_Reload()
{
    RequestInfo();
}

void CBeamWidgetModel::slot_ProcessWebSession(QString url, quint32 targetID)
{
    // The session handler's signal reaches every connected receiver; the requester number picks
    // out the answers to RequestInfo().
    if (targetID != WebSessionRequester)
        return;
    // The id is filled in when the answer arrives, so the URL names the beam selected then. The
    // URL is a by-value parameter, and replace() changes only this copy.
    SetUrl(url.replace(QStringLiteral("%BEAMID%"), QString::number(m_ulID)));
}

void CBeamWidgetModel::ProcessEvent(CEvent event)
{
    if (event.targetID != m_ulID || !event.data.startsWith("ABIA"))
        return;
    ProcessAdditionalBeamInfo(event.data);
}

// Reads the fields in wire order: 4 + 4 + 40 + 4 + 1 + 1 + 4 + 1 + 4 + 4 + 4 = 71 bytes. The order
// of the reads is the format, so they cannot be rearranged like the setters below.
bool CBeamWidgetModel::ProcessAdditionalBeamInfo(const QByteArray& data)
{
    CWireReader reader(data);
    reader.ReadTag();
    reader.Skip(4);
    const QString name = reader.ReadLatin1(NameLength);
    const QByteArray game = reader.ReadBytes(4);
    const char limit = char(reader.ReadU8());
    const char money = char(reader.ReadU8());
    const quint32 players = reader.ReadU32();
    const quint8 seats = reader.ReadU8();
    const quint32 smallBlind = reader.ReadU32();
    const quint32 low = reader.ReadU32();
    const quint32 high = reader.ReadU32();
    // One check covers all the reads. The values wait in locals until it has passed, so a short
    // record never leaves the fields half updated.
    if (!reader.IsOk()) {
        qCWarning(lcLobby) << "dropping a beam description of" << data.size() << "bytes, not" << AdditionalInfoSize;
        return false;
    }
    SetName(name.left(NameLength));
    SetGameType(Globals::GetGameType(QString::fromLatin1(game)));
    SetLimitType(Globals::GetLimitType(limit));
    SetMoneyType(Globals::GetMoneyType(money));
    SetSmallBlind(smallBlind);
    SetStakeLow(low);
    SetStakeHigh(high);
    SetTotalPlayers(players);
    SetTableSeatCount(seats);
    // The limit type may not have changed (a fixed-limit beam right after a
    // reset): the stakes header follows it all the same.
    slot_LimitTypeChanged();
    return true;
}

void CBeamWidgetModel::slot_LimitTypeChanged()
{
    SetShowStakes(m_eLimitType == GlobalDefines::LT_FIXED_LIMIT);
}

void CBeamWidgetModel::slot_TranslationChanged()
{
    UpdateTranslations();
}

void CBeamWidgetModel::slot_UpdateTranslations()
{
    UpdateTranslations();
}

void CBeamWidgetModel::UpdateTranslations()
{
    // The setters called here store finished texts, and the constructor connects none of their
    // signals to this update, so it does not trigger itself.
    SetLimit(BeamCoreText(Globals::GetLimitKey(m_eLimitType, true)));
    SetGame(BeamCoreText(Globals::GetGameNameKey(m_eGameType)));
    const bool fixed = m_eLimitType == GlobalDefines::LT_FIXED_LIMIT;
    const quint32 first = fixed ? m_mvSmallBlind : m_mvStakeLow;
    const quint32 second = fixed ? m_mvStakeLow : m_mvStakeHigh;
    SetBlinds(Globals::MoneyToString(m_mtMoneyType, first, true) + QStringLiteral(" / ") +
              Globals::MoneyToString(m_mtMoneyType, second, true));
}

void CBeamWidgetModel::Join()
{
    // No beam shown: a buy-in would be for whatever the server makes of 0.
    if (m_ulID == 0)
        return;
    CLobbyPacketController::RequestBeamInfo(m_ulID);
}
