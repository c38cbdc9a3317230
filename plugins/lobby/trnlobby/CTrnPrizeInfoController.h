#pragma once

#include "CEvent.h"
#include "CPrizeList.h"
#include "CUiController.h"

#include <QByteArray>
#include <QPointer>

class CTrnPrizeInfoView;

// The prize structure of one tournament, from "TPSR": players, prize pool,
// rebuys and add-ons, and a row per place or range of places. The dialog
// shows at once and sends nothing; each reply gets a new dialog.
class CTrnPrizeInfoController : public CUiController
{
    Q_OBJECT

public:
    CTrnPrizeInfoController(unsigned int tournamentID, QObject* parent, QWidget* parentWidget);
    ~CTrnPrizeInfoController() override;

    void Init();
    // "TPSR" of 21 bytes or more, whatever the event's group and target.
    bool ProcessEvents(const CEvent& event);
    bool ProcessPrizeStructure(const QByteArray& data);
    void UpdateTableViewModels();
    void UpdateInfo();
    void ShowRebuysCount(bool show);

    CTrnPrizeInfoView* GetView() const;
    CPrizeList& PrizeList() { return m_PrizeList; }
    quint32 GetID() const { return m_ulID; }

public slots:
    void UpdateElements() override;
    void slot_PushButtonClicked(QString identifier) override;

private:
    QPointer<CTrnPrizeInfoView> m_pView;
    CPrizeList m_PrizeList;
    // Zero until the reply comes.
    quint32 m_ulID = 0;
    quint16 m_usTotalPlayers = 0;
    quint32 m_mvPrizePool = 0;
    char m_mtMoneyType = 0;
    bool m_bShowRebuyCounts = false;
    quint16 m_usRebuyCount = 0;
    quint16 m_usAddonCount = 0;
};
