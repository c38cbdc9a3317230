#pragma once

#include "CChatBox.h"
#include "CChatControllerMain.h"
#include "CScenePixmapItem.h"
#include "CSceneWidgetItem.h"
#include "CTableElement.h"
#include "CTranslationItem.h"

#include "CButton.h"
#include "CNotesEdit.h"

#include <QLineEdit>
#include <QPointer>
#include <QTextBrowser>
#include <QTextCharFormat>
#include <QTimer>

class CTableCustomView;

// The table's chat docked in the table picture: four areas under a row of
// tabs, one shown at a time (the lines with the input, the notes on a
// player with a menu of the seated players, the user's statistics and
// tournament information), and the undock button that hands the chat to
// its window. On a layout with "disabledockedchat" only the show-chat
// button shows. It never positions anything itself: every item takes its
// place from the table view's layout.
class CChat : public CTableElement, public CChatControllerMain
{
    Q_OBJECT

public:
    // Entries of the players menu; nicks beyond them get none.
    static constexpr int MenuEntries = 10;
    static constexpr int MenuAutoHideMs = 1000;

    CChat(QObject* parent, CTableCustomView* view, CChatDataModel* model);
    ~CChat() override;

    void SetNotesPlayerMenuVisible(bool visible);
    bool IsNotesPlayerMenuVisible() const;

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
    CNotesEdit* GetNotesEdit() const { return m_pNotesEdit; }
    QTextBrowser* GetStatsBrowser() const { return m_pStats; }
    QTextBrowser* GetTournamentBrowser() const { return m_pTrnInfo; }
    CButton* GetShowChatButton() const { return m_pShowChat; }
    CButton* GetUndockButton() const { return m_pUndock; }
    CButton* GetSendButton() const { return m_pSend; }
    CButton* GetChatTab() const { return m_pChatTab; }
    CButton* GetNotesTab() const { return m_pNotesTab; }
    CButton* GetStatsTab() const { return m_pStatsTab; }
    CButton* GetTournamentTab() const { return m_pTrnInfoTab; }
    CButton* GetNotesPlayerButton() const { return m_pNotesPlayer; }
    // Entry 0 to MenuEntries - 1 of the players menu.
    CButton* GetMenuButton(int entry) const;
    QTimer& GetMenuAutoHideTimer() { return m_MenuAutoHide; }

signals:
    void signal_NewPlayerChat(quint32 playerindex, QString text);

private slots:
    void slot_ButtonShowChatClicked();
    void slot_ButtonChatClicked();
    void slot_ButtonNotesClicked();
    void slot_ButtonTrnInfoClicked();
    void slot_ButtonStatsClicked();
    void slot_ButtonUndockClicked();
    void slot_ButtonSendClicked();
    void slot_ButtonNotesPlayer();
    void slot_ButtonNotesMenuPlayer();
    void slot_NotesPlayerHoverEvent();
    void slot_TimerNotesPlayerMenuAutoHide();
    void slot_ChatInputChanged(QString text);
    void slot_RefreshChatBox();
    void slot_LoginStateChange();
    void slot_ChatBlockStateChanged();

private:
    // The text a browser was last given.
    struct SShownHtml
    {
        bool set = false;
        QString html;
    };

    CChatBox* GetShownChatBox() const override { return m_pChatBox; }
    static void SetBrowserHtml(QTextBrowser* browser, SShownHtml& shown, const QString& html);
    CButton* MakeButton(const QString& type, bool checkable);
    QTextBrowser* MakeBrowser(const QString& name);
    bool IsDockingDisabled() const;
    void SetContainerVisible(const QString& alias, bool visible);
    bool IsContainerVisible(const QString& alias) const;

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
    QPointer<CButton> m_pNotesTab;
    QPointer<CNotesEdit> m_pNotesEdit;
    CSceneWidgetItem m_NotesEditItem;
    QPointer<CButton> m_pNotesPlayer;
    QPointer<CButton> m_apMenu[MenuEntries];
    QTimer m_MenuAutoHide;
    QPointer<CButton> m_pStatsTab;
    QPointer<QTextBrowser> m_pStats;
    SShownHtml m_StatsShown;
    CSceneWidgetItem m_StatsItem;
    QPointer<CButton> m_pTrnInfoTab;
    QPointer<QTextBrowser> m_pTrnInfo;
    SShownHtml m_TrnInfoShown;
    CSceneWidgetItem m_TrnInfoItem;
    QPointer<CButton> m_pUndock;
};
