#pragma once

#include "CUiViewController.h"
#include "GameDefines.h"

#include <QList>
#include <QPointer>

class CGameModel;
class CTableDialogController;
class QFrame;
class QLabel;

// The view half of a table window: the themed form "table", showing the
// brand logo, a connecting text and a busy bar until the first table
// information, then the table scene. It owns the scene's dialog controller
// and relays the scene's signals to the window controller and the engine.
class CTableMainWindowViewController : public CUiViewController
{
    Q_OBJECT

public:
    // Entry i holds the table id whose window uses position slot i, 0 for a
    // free slot. Only grows; slots are freed by writing 0.
    static QList<int> TablePosIDList;

    CTableMainWindowViewController(QObject* parent, quint32 tableId);
    ~CTableMainWindowViewController() override;

    // Names the window by its position slot and hands over the title bar.
    void Init();
    // With a model the scene exists and shows; with null it goes and the
    // connecting frame shows again.
    void InitTableView(CGameModel* model);
    void SetGameModel(CGameModel* model);
    CTableDialogController* GetTableDialog() const;
    // The scene's hub without placing the scene in the window: made on first
    // call, the same one afterwards.
    CTableDialogController* CreateTableDialog(quint32 tableId);

    quint32 GetTableID() const { return m_ulTableID; }
    // The index in TablePosIDList, -1 when table positions are not stored.
    int GetPositionSlot() const { return m_iPositionSlot; }
    // Empty, or "pokertable_" and the position slot.
    QString GetWindowName() const;

    void UpdateLogo();

public slots:
    void slot_SetProperty(QString identifier, const char* name, QVariant value) override;
    // Showing the window builds a scene that waited for it.
    void slot_ShowWindow(bool visible) override;

signals:
    void signal_ToTrnLobby();
    void signal_ToLobby();
    void signal_PlayerCardClicked(quint8 playerindex, quint8 cardnr);
    void signal_BeamAnimationFinished(quint8 playerindex);
    void signal_LeaveTable();
    void signal_ActionButtonClicked(GameDefines::ActionAreaType areaType, GameDefines::ActionButtonType buttonType,
                                    quint32 value);
    void signal_FoldAnyBetClicked();
    void signal_TakeSeat(quint8 seatIndex);
    void signal_GameplayOptionClicked(GameDefines::ActionButtonType buttonType, int value);
    // Window controller to scene.
    void signal_TableRotationChanged();

protected:
    void SetCssStyle(CCssStyle* style) override;
    void SetWidget(QWidget* widget) override;

private:
    void ShowFrames();
    // Puts the scene into the table view frame; a hidden window's scene waits
    // until the window shows.
    void PlaceScene();

    quint32 m_ulTableID = 0;
    int m_iPositionSlot = -1;
    QPointer<CTableDialogController> m_pTableDialog;
    QPointer<QFrame> m_pTableViewFrame;
    QPointer<QFrame> m_pConnectingFrame;
    QPointer<QLabel> m_pConnectingLabel;
    QPointer<QLabel> m_pLogoLabel;
};
