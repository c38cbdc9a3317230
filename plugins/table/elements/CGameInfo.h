#pragma once

#include "CSceneObject.h"
#include "CTableCustomView.h"
#include "CTableElement.h"

class CButton;

// The numbers of the current and the previous hand in the top bar; a click
// on either opens the table's hand history on the newest hand.
class CGameInfo : public CTableElement
{
    Q_OBJECT

public:
    CGameInfo(QObject* parent, CTableCustomView* view);

    void UpdateGameInfo();
    void UpdateItem() override;
    // The texts are numbers and translation keys the items follow themselves.
    void TranslationChanged() override {}

    CSceneTextObject& CurrentHeader() { return m_CurrentHeader; }
    CSceneTextObject& CurrentValue() { return m_CurrentValue; }
    CSceneTextObject& PreviousHeader() { return m_PreviousHeader; }
    CSceneTextObject& PreviousValue() { return m_PreviousValue; }
    CButton* CurrentButton() const { return m_pCurrentButton; }
    CButton* PreviousButton() const { return m_pPreviousButton; }

public slots:
    void slot_GameInfoClicked(Qt::MouseButton button, QPoint screenpos, bool down);
    void slot_OpenHandHistory();

private:
    CSceneTextObject m_CurrentHeader;
    CSceneTextObject m_CurrentValue;
    CSceneTextObject m_PreviousHeader;
    CSceneTextObject m_PreviousValue;
    CButton* m_pCurrentButton = nullptr;
    CButton* m_pPreviousButton = nullptr;
};
