#pragma once

#include "GameDefines.h"

#include <QObject>
#include <QPointer>

class CBackground;
class CGameModel;
class CTableCustomView;
class QWidget;

// Creates and drives the scene of one table: it owns the table view, makes
// the scene's elements for the current game model and relays what the player
// does in the scene to the dialog controller. The view is made when first
// needed (Init, SetParentWidget, GetView); until then a model is only held.
class CTableDialogViewController : public QObject
{
    Q_OBJECT

public:
    explicit CTableDialogViewController(QObject* parent = nullptr);
    ~CTableDialogViewController() override;

    // Builds the scene for the current state.
    bool Init();
    // Lays out the variable parts of the layouts for the model and creates
    // the elements that are missing.
    void RefreshTable();

    // Puts the table view into `widget` (its layout, or a new one); null takes
    // the view out of its parent.
    void SetParentWidget(QWidget* widget);
    QWidget* GetParentWidget() const;
    // Made on first call; null once it is gone.
    CTableCustomView* GetView();

    // The table window keeps the model; it sets null before destroying it.
    void SetGameModel(CGameModel* model);
    CGameModel* GetGameModel() const { return m_pGameModel; }

    // The layouts' variable element ids for a model (null: the empty
    // nine-seat table) and the sub-theme's element id, when there is one.
    static QStringList VariableElements(const CGameModel* model, const QString& subThemeElement);

signals:
    void signal_PlayerAreaClicked(quint8 playerindex);
    void signal_PlayerCardClicked(quint8 playerindex, quint8 cardnr);
    void signal_BeamAnimationFinished(quint8 playerindex);
    void signal_GameplayOptionClicked(GameDefines::ActionButtonType buttonType, int value);
    void signal_ToTrnLobby();
    void signal_ToLobby();
    void signal_LeaveTable();
    void signal_TableRotationChanged();
    void signal_ActionButtonClicked(GameDefines::ActionAreaType areaType, GameDefines::ActionButtonType buttonType,
                                    quint32 value);
    void signal_FoldAnyBetClicked();

public slots:
    void slot_SubThemeChanged();

private:
    QPointer<CTableCustomView> m_pView;
    QPointer<QWidget> m_pParentWidget;
    CGameModel* m_pGameModel = nullptr;
    QPointer<CBackground> m_pBackground;
    bool m_bViewMade = false; // a view that went is not made again
};
