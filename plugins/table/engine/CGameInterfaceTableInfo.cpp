// The hand-history header and hand-over, the tournament information panel
// and clock, the statistics text, the seat tooltips and the table's place in
// the popup queue.

#include "CCasinoTime.h"
#include "CConfig.h"
#include "CGameInterface.h"
#include "CGameModel.h"
#include "CHandHistoryModel.h"
#include "CHandHistoryWriter.h"
#include "CStatisticsManager.h"
#include "CStatisticsModel.h"
#include "CTableDialogController.h"
#include "CTableInfoTexts.h"
#include "CUserInfo.h"
#include "TableComposition.h"

void CGameInterface::CreateHandHistoryHeader()
{
    if (!m_pGameModel)
        return;
    // The computer's own clock and zone at the game start, not the casino's.
    const QTimeZone zone(CCasinoTime::GetSystemUtcOffset());
    m_pGameModel->ResetHandHistoryText();
    m_pGameModel->AddHandHistoryText(CHandHistoryWriter::BuildHeader(*m_pGameModel, zone));
    m_pGameModel->SetFullHandHistoryAvailable(true);
}

void CGameInterface::WriteHandHistory()
{
    if (!m_pGameModel || !CUserInfo::GetInstance()->IsLoggedIn() || !m_pGameModel->IsFullHandHistoryAvailable())
        return;
    const CGameModel& m = *m_pGameModel;
    CHandHistoryModel::GetInstance(m.GetTableID())
        ->AppendHistory(CHandHistoryWriter::BuildRecord(m), m.GetHandHistoryText(), m.GetLocalHandStartTime(),
                        CHandHistoryWriter::IsOwnHand(m));
}

void CGameInterface::UpdatePlayerToolTip(quint8 seat)
{
    if (!m_pGameModel)
        return;
    const bool hideInfo = CConfig::GetInstance()->GetHidePlayerInfoInToolTip();
    m_pGameModel->SetPlayerToolTip(seat, CTableInfoTexts::BuildPlayerToolTip(*m_pGameModel, seat, hideInfo));
    if (Dialog())
        Dialog()->emit_PlayerToolTipChanged(seat);
}

void CGameInterface::UpdateTournamentInfo()
{
    if (!m_pGameModel)
        return;
    const quint32 tournamentId = m_pGameModel->GetTournamentID();
    m_pGameModel->SetTournamentInfo(CTableInfoTexts::BuildTournamentInfo(*m_pGameModel));
    emit signal_TournamentInfoChanged(tournamentId);
    if (Dialog())
        Dialog()->emit_TournamentInfoChanged(tournamentId);
}

void CGameInterface::UpdateTablePopup()
{
    if (!m_pGameModel)
        return;
    const CGameModel& m = *m_pGameModel;
    quint32 due = 0;
    if (m.GetMyPlayer() != CGameModel::NoSeat && m.GetCurrentPlayer() == m.GetMyPlayer() && !m.IsHandHistory())
        due = CCasinoTime::GetInstance()->GetTimeUTC() + m.GetCurrentPlayerTime();
    TableComposition::UpdateTablePopup(m.GetTableID(), due);
}

void CGameInterface::StartTournamentClock(quint32 endTime)
{
    m_TournamentCountdown.StartEndTime(endTime);
    // The countdown announces only a changed text, but a new level end
    // empties the model's clock: a count that reads as before (a whole
    // hour, or 00:00 when the end has passed) must still come back.
    if (m_pGameModel && m_pGameModel->GetTournamentClock() != m_TournamentCountdown.GetText().GetTranslatedText())
        slot_TournamentClockCountdownChanged();
}

void CGameInterface::slot_TournamentClockCountdownChanged()
{
    if (!m_pGameModel)
        return;
    m_pGameModel->SetTournamentClock(m_TournamentCountdown.GetText().GetTranslatedText());
    if (Dialog())
        Dialog()->emit_TournamentClockChanged();
}

void CGameInterface::slot_StatsTextChanged()
{
    if (!m_pGameModel)
        return;
    const QString text =
        CStatisticsManager::GetInstance()->GetStatisticsModel(m_pGameModel->GetTableID())->GetStatisticsText();
    if (Dialog())
        Dialog()->emit_StatsTextChanged(text);
}
