#pragma once

#include "CChatControllerMain.h"
#include "CChatViewController.h"
#include "CUiController.h"

#include <QPointer>

class CGameModel;

// The table's chat in a window of its own, over the same per-table chat
// data as the docked chat: four areas, each opened and closed by its own
// toggle button, any number of them open together (never none). Closing
// the window deletes the controller; the table scene then docks the chat
// again.
class CChatController : public CUiController, public CChatControllerMain
{
    Q_OBJECT

public:
    CChatController(QObject* parent, CGameModel* gameModel, CChatDataModel* chatDataModel);
    ~CChatController() override;

    CChatViewController* GetChatView() const { return m_pView; }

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

public slots:
    void UpdateElements() override;
    void slot_PushButtonClicked(QString identifier) override;
    void slot_LineEditChanged(QString identifier, QString text) override;
    void slot_LineEditEnterPressed(QString identifier) override;
    void slot_ComboBoxIndexChanged(QString identifier, int index) override;

signals:
    void signal_NewPlayerChat(quint32 playerindex, QString text);
    void signal_AppendChatMessage(GameDefines::ChatType type, QString nick, QString text);
    void signal_ClearChatBox();
    void signal_SetPlayerNotesNick(QString nick);

protected slots:
    void ChangeTranslation() override;

private slots:
    void slot_RefreshChatBox();
    void slot_LoginStateChange();
    void slot_ChatBlockStateChanged();

private:
    CChatBox* GetShownChatBox() const override;
    void Send();

    QPointer<CChatViewController> m_pView;
    CTranslationItem m_BlockNotice;
};
