#pragma once

#include "CChatBox.h"
#include "CChatControllerMain.h"
#include "CScenePixmapItem.h"
#include "CSceneWidgetItem.h"
#include "CTableElement.h"
#include "CTranslationItem.h"

#include <QPointer>
#include <QTextCharFormat>

#include "CButton.h"
class CTableCustomView;
#include <QLineEdit>

// The table's chat docked in the table picture: the lines, the input with
// its send button, and the undock button that hands the chat to its window.
// On a layout with "disabledockedchat" only the show-chat button shows.
// It never positions anything itself: every item takes its place from the
// table view's layout.
class CChat : public CTableElement, public CChatControllerMain
{
    Q_OBJECT

public:
    CChat(QObject* parent, CTableCustomView* view, CChatDataModel* model);
    ~CChat() override;

    void UpdateItem() override;
    void TranslationChanged() override;
    void CssChanged() override;

    void UpdateTournamentInfoText() override;
    void UpdateStatsText() override;
    void ClearChatBox() override;
    void UpdateChatLayout() override;
    void UpdateNotesLayout() override;
    void UpdateStatsLayout() override;
    void UpdateTournamentInfoLayout() override;
    void UpdateActiveAreas() override;
    void UpdatePlayerModels() override;
    void UpdatePlayerComboBox() override;
    void UpdatePlayerNotesNick(const QString& nick) override;
    void AddChatMessage(GameDefines::ChatType type, const QString& sender, const QString& text, bool isNew) override;
    void SetArea(CChatDataModel::ChatBoxArea area, bool on) override;

    CChatBox* GetChatBox() const { return m_pChatBox; }
    QLineEdit* GetInput() const { return m_pInput; }
    CButton* GetShowChatButton() const { return m_pShowChat; }
    CButton* GetUndockButton() const { return m_pUndock; }
    CButton* GetSendButton() const { return m_pSend; }

signals:
    void signal_NewPlayerChat(quint32 playerindex, QString text);

private slots:
    void slot_ButtonShowChatClicked();
    void slot_ButtonChatClicked();
    void slot_ButtonUndockClicked();
    void slot_ButtonSendClicked();
    void slot_ChatInputChanged(QString text);
    void slot_RefreshChatBox();
    void slot_LoginStateChange();
    void slot_ChatBlockStateChanged();

private:
    CChatBox* GetShownChatBox() const override { return m_pChatBox; }
    CButton* MakeButton(const QString& type, bool checkable);
    bool IsDockingDisabled() const;
    void SetContainerVisible(const QString& alias, bool visible);

    QPointer<CButton> m_pShowChat;
    QTextCharFormat m_aFormats[10]; // by chat kind; 0 is the empty format
    CScenePixmapItem m_Background;
    QPointer<CButton> m_pChatTab;
    QPointer<CChatBox> m_pChatBox;
    CSceneWidgetItem m_ChatBoxItem;
    QPointer<QLineEdit> m_pInput;
    CSceneWidgetItem m_InputItem;
    CTranslationItem m_BlockNotice;
    QPointer<CButton> m_pSend;
    QPointer<CButton> m_pUndock;
};
