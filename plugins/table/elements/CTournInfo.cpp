/*
 * Shows the tournament symbol and clock where the model has a tournament id and is no hand
 * history, refreshing both on item and language changes.
 */
#include "CTournInfo.h"

#include "CGameModel.h"

CTournInfo::CTournInfo(QObject* parent, CTableCustomView* view) : CTableElement(parent, view)
{
    m_Symbol.Init(view, QStringLiteral("tourninfo.symbol"));
    m_Clock.Init(view, QStringLiteral("tourninfo.clock"));
}

void CTournInfo::UpdateTournInfo()
{
    CGameModel* model = GetGameModel();
    const bool shown = model && model->GetTournamentID() != 0 && !model->IsHandHistory();
    m_Symbol.setVisible(shown);
    m_Clock.setVisible(shown);
    // Comes before the early return so that the clock's text follows the model, or becomes empty
    // without one, even while hidden.
    UpdateTournClock();
    if (!shown)
        return;
    const QString info = model->GetTournamentInfo();
    m_Symbol.setToolTip(info);
    m_Clock.setToolTip(info);
}

void CTournInfo::UpdateTournClock()
{
    CGameModel* model = GetGameModel();
    m_Clock.SetText(model ? model->GetTournamentClock() : QString());
}

void CTournInfo::UpdateItem()
{
    // The clock comes with the information.
    UpdateTournInfo();
}

void CTournInfo::TranslationChanged()
{
    UpdateTournInfo();
}
