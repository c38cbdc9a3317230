#pragma once

#include "CGameButtons.h"
#include "CLobbyIF.h"
#include "CUiController.h"
#include "ListSelectionStruct.h"

#include <QPointer>

class CUiViewController;

// The common base of the widget-controller lobby windows: fills the common
// labels (counts, casino date and time, nickname, jackpot, log-in button),
// shows the window on the first connection and turns a close request into
// the quit question. Subclasses build their view in CreateView().
class CLobbyMainController : public CUiController, public CLobbyIF
{
    Q_OBJECT

public:
    explicit CLobbyMainController(QObject* parent = nullptr);
    ~CLobbyMainController() override;

    virtual void Init();
    virtual void CreateView() = 0;

    // CLobbyIF
    bool ProcessEvents(CEvent event) override;
    void ConnectionEstablished(quint16 count) override;
    void LoginFailed(QString reason) override;
    QWidget* GetWidget() override;
    QWidget* GetInfoWidget() override;
    void Show(QWidget* parent) override;

    void UpdateElements() override;

    // The join and leave answers of any table update the user's waiting
    // lists; a refusal is told by the selected table's model alone.
    static void ProcessWaitingListReply(const QByteArray& data);

public slots:
    virtual void slot_TableClicked(quint32 tableID, bool doubleclicked);
    virtual void slot_SNGClicked(quint32 sngID, bool doubleclicked);
    virtual void slot_TournamentClicked(quint32 tournID, bool doubleclicked);
    virtual void slot_BeamClicked(quint32 beamID, bool doubleclicked);
    void slot_RequestWebSessionID(QString url, quint32 identifier);
    void slot_Logout();
    void slot_TimeChanged();
    void slot_PushButtonClicked(QString identifier) override;
    virtual void slot_LoginStateChanged();
    void slot_BadBeatJackpotChanged();

signals:
    void signal_ShowInfoArea(int type, quint32 id);
    void signal_SetTournamentInfoText(QString text);
    void signal_SetTournamentInfoHtml(QString html);
    void signal_SetFilterType(LobbyGameList::ListType listType);
    void signal_SetGameSelectionButtonConfig(QList<CGameButtons::SGameTypeButton> buttonList);
    void signal_ProcessWebSessionID(QString url, quint32 identifier);

protected:
    void WindowCloseEvent() override;

    // Set by the subclass's CreateView(); the view is the controller's
    // child and dies with it, the guard only observes.
    QPointer<CUiViewController> m_pView;
    // The kind of the row clicked last, as signal_ShowInfoArea names it
    // (0 none, 1 table, 2 tournament or sit-and-go, 3 beam).
    int m_iLastClickedType = 0;
};
