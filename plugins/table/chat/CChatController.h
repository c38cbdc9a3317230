#pragma once

#include "CChatControllerMain.h"
#include "CUiController.h"

#include <QPointer>

#include "CChatViewController.h"
class CGameModel;

// The table's chat in a window of its own, over the same per-table chat
// data as the docked chat. Closing the window deletes the controller; the
// table scene then docks the chat again.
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

signals:
    void signal_NewPlayerChat(quint32 playerindex, QString text);

protected slots:
    void ChangeTranslation() override;

private slots:
    void slot_RefreshChatBox();
    void slot_LoginStateChange();
    void slot_UiChanged();

private:
    CChatBox* GetShownChatBox() const override;
    void Send();

    QPointer<CChatViewController> m_pView;
    CTranslationItem m_BlockNotice;
};
