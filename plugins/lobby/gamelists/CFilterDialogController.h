#pragma once

#include "CUiController.h"
#include "GlobalDefines.h"
#include "ListSelectionStruct.h"

#include <QList>
#include <QPointer>

class CFilterDialogViewController;

// The lobby's filter panel: keeps every widget of the form "filter" in step
// with the filter model and turns each button, check box and combo box the
// player uses into a change of the model, which re-filters the lists and
// stores the filters. Serves the list kind its game selection names.
class CFilterDialogController : public CUiController
{
    Q_OBJECT

public:
    // `host`: the frame the panel goes into (made inside it, styled once).
    CFilterDialogController(QObject* parent, bool showOpenClose, QWidget* host = nullptr);
    ~CFilterDialogController() override;

    void Init();
    void ShowFrames();
    void UpdateSmallFilter();

    CFilterDialogViewController* GetFilterView() const;
    quint32 GetListType() const { return m_eListType; }

protected slots:
    void UpdateElements() override;

public slots:
    void slot_PushButtonClicked(QString identifier) override;
    void slot_CheckBoxChangedState(QString identifier, int state) override;
    void slot_ComboBoxIndexChanged(QString identifier, int index) override;

    void slot_FilterLoaded();
    void slot_FilterVisibilityChanged();
    void slot_UpdateFilter();

    void slot_SetListType(LobbyGameList::ListType listType);
    void slot_ShowWindow(bool visible);
    void slot_SetEnabledMoneyTypes(QList<GlobalDefines::MoneyType> moneyTypes);
    void slot_SetMaxPlayers(int playercount);
    void slot_SetStakes(quint32 minStakeLow, quint32 maxStakeLow);

private:
    QPointer<CFilterDialogViewController> m_pView;
    quint32 m_eListType = LobbyGameList::LISTTYPE_RINGGAMES;
    const bool m_bShowOpenClose;
};
