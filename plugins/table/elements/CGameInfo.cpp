/*
 * Shows the numbers of the current and the previous hand and opens the hand history from them.
 * UpdateGameInfo reads both numbers from the game model, hides the group whose number is 0 and
 * makes the controls clickable only if the table has recorded games. Clicks on the texts and on
 * the two buttons all end in slot_OpenHandHistory, which checks the model again before it opens
 * the window.
 */
#include "CGameInfo.h"

#include "CButton.h"
#include "CGameModel.h"
#include "CHandHistoryModel.h"
#include "CHandHistoryWindowController.h"

#include <QCursor>

CGameInfo::CGameInfo(QObject* parent, CTableCustomView* view) : CTableElement(parent, view)
{
    const struct
    {
        CSceneTextObject* pText;
        const char* szAlias;
    } texts[] = {{&m_CurrentHeader, "gameinfo.currentheader"},
                 {&m_CurrentValue, "gameinfo.currentvalue"},
                 {&m_PreviousHeader, "gameinfo.previousheader"},
                 {&m_PreviousValue, "gameinfo.previousvalue"}};
    for (const auto& text : texts) {
        text.pText->Init(view, QLatin1String(text.szAlias));
        text.pText->setAcceptedMouseButtons(Qt::LeftButton);
        connect(text.pText, &CSceneTextObject::signal_MouseButtonPressed, this, &CGameInfo::slot_GameInfoClicked);
    }
    m_CurrentHeader.SetTranslationKey(QStringLiteral("CURRENT"), QStringLiteral("CORE"));
    m_PreviousHeader.SetTranslationKey(QStringLiteral("PREVIOUS"), QStringLiteral("CORE"));
    m_pCurrentButton = new CButton(this, view);
    m_pCurrentButton->SetButtonType(QStringLiteral("currenthand"));
    m_pPreviousButton = new CButton(this, view);
    m_pPreviousButton->SetButtonType(QStringLiteral("previoushand"));
    for (CButton* button : {m_pCurrentButton, m_pPreviousButton}) {
        button->SetTranslationText(QString());
        connect(button, &CSceneControl::signal_Clicked, this, &CGameInfo::slot_OpenHandHistory);
    }
}

void CGameInfo::UpdateItem()
{
    UpdateGameInfo();
}

void CGameInfo::UpdateGameInfo()
{
    CGameModel* model = GetGameModel();
    // Without a live table both numbers become 0, which hides everything below through the same
    // path as a missing hand.
    const bool live = model && !model->IsHandHistory();
    const quint32 current = live ? model->GetGameID() : 0;
    const quint32 previous = live ? model->GetPreviousGameID() : 0;
    const bool showCurrent = current != 0;
    const bool showPrevious = previous != 0;
    m_CurrentHeader.setVisible(showCurrent);
    m_CurrentValue.setVisible(showCurrent);
    m_pCurrentButton->SetVisible(showCurrent);
    m_PreviousHeader.setVisible(showPrevious);
    m_PreviousValue.setVisible(showPrevious);
    m_pPreviousButton->SetVisible(showPrevious);
    // The text is written only while shown, for example "#1234" for 1234; a hidden value keeps its
    // last text.
    if (showCurrent)
        m_CurrentValue.SetText(QLatin1Char('#') + QString::number(current));
    if (showPrevious)
        m_PreviousValue.SetText(QLatin1Char('#') + QString::number(previous));

    // Testing live first also guards the model pointer, which may be null here.
    const bool clickable = live && CHandHistoryModel::HasGames(model->GetTableID());
    for (CSceneTextObject* text : {&m_CurrentHeader, &m_CurrentValue, &m_PreviousHeader, &m_PreviousValue}) {
        if (clickable)
            text->setCursor(Qt::PointingHandCursor);
        else
            text->unsetCursor();
    }
    m_pCurrentButton->SetEnabled(clickable);
    m_pPreviousButton->SetEnabled(clickable);
}

void CGameInfo::slot_GameInfoClicked(Qt::MouseButton button, QPoint screenpos, bool down)
{
    // Acts on the release only; reacting to the press as well would open the history twice per
    // click.
    Q_UNUSED(button)
    Q_UNUSED(screenpos)
    if (!down)
        slot_OpenHandHistory();
}

void CGameInfo::slot_OpenHandHistory()
{
    CGameModel* model = GetGameModel();
    // Needed despite the disabled buttons: the texts only lose their hand cursor and still report
    // clicks.
    if (!model || !CHandHistoryModel::HasGames(model->GetTableID()))
        return;
    // Passes 0 and not the number clicked, so the current and the previous hand lead to the same
    // view.
    CHandHistoryWindowController::GetInstance(model->GetTableID())->ShowGameID(0);
}
