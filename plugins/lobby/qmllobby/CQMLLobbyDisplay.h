#pragma once

#include "CQMLDisplay.h"

#include <QPointer>

class CLobbyDataController;
class CQMLSortFilterModel;

// The QML lobby's page: shows "qrc:/QML/lobby/Lobby.qml", publishes the
// objects its QML reads, one sorted and filtered view per game list, and
// installs a fresh image provider on every load.
class CQMLLobbyDisplay : public CQMLDisplay
{
    Q_OBJECT
    Q_PROPERTY(CLobbyDataController* LobbyDataController READ GetDataController CONSTANT)

public:
    static const char* const PageSource;
    // How long a shown list holds back its rows' changes (see
    // CQMLListModel::SetChangeDelay). Each batch draws the page once, and a
    // drawing on a software renderer costs tens of milliseconds: a quarter
    // of a second keeps a transfer's drawings to four a second. A
    // transfer's last reply shows its rows at once.
    static constexpr int ListChangeDelayMs = 250;

    CQMLLobbyDisplay();
    ~CQMLLobbyDisplay() override;

    CLobbyDataController* GetDataController() const;
    // The view of a list kind (1 to 4), or null.
    CQMLSortFilterModel* GetListView(int listType) const;

protected:
    void InitContext() override;

private:
    QPointer<CQMLSortFilterModel> m_pTableList;
    QPointer<CQMLSortFilterModel> m_pBeamList;
    QPointer<CQMLSortFilterModel> m_pTrnList;
    QPointer<CQMLSortFilterModel> m_pSngList;
};
