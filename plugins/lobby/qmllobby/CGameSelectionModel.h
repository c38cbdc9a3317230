#pragma once

#include "CMessageBox.h"
#include "GlobalDefines.h"
#include "ListSelectionStruct.h"
#include "Singleton.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantList>

class CGametypeModel;
class QWidget;

// The QML lobby's game selection: the game types of the left column, each
// with its games and filter buttons, whose chosen triple either streams a
// list (handed to the lists controller) or shows a web page (completed with
// a web session); besides, quick seating, the money switch and the row
// actions the lists start. Every index QML writes is checked before it
// names a game type, game or button.
class CGameSelectionModel : public QObject
{
    Q_OBJECT
    KV_DECLARE_SINGLETON(CGameSelectionModel)
    Q_PROPERTY(int selectedGametype READ selectedGametype WRITE qmlsetSelectedGametype NOTIFY selectedGametypeChanged)
    Q_PROPERTY(int selectedGame READ selectedGame WRITE qmlsetSelectedGame NOTIFY selectedGameChanged)
    Q_PROPERTY(int selectedGameFilter READ selectedGameFilter WRITE qmlsetSelectedGameFilter NOTIFY
                   selectedGameFilterChanged)
    Q_PROPERTY(QString currentGameUrl READ currentGameUrl NOTIFY currentGameUrlChanged)
    Q_PROPERTY(bool quickRG READ quickRG NOTIFY viewChanged)
    Q_PROPERTY(int listtype READ listtype NOTIFY listtypeChanged)
    Q_PROPERTY(bool moneytype READ moneytype WRITE qmlsetMoneytype NOTIFY moneytypeChanged)

public:
    // Player statuses that may take a real-money seat.
    static constexpr quint8 StatusRealMoneyValidated = 3;
    static constexpr quint8 StatusRealMoneyLegitimated = 4;

    ~CGameSelectionModel() override;

    void Init();

    int selectedGametype() const { return m_iSelectedGametype; }
    int selectedGame() const { return m_iSelectedGame; }
    int selectedGameFilter() const { return m_iSelectedGameFilter; }
    QString currentGameUrl() const { return m_strCurrentGameUrl; }
    bool quickRG() const;
    int listtype() const;
    bool moneytype() const { return m_bMoneyType; }
    QList<GlobalDefines::MoneyType> MoneyTypes() const { return m_listMoneyTypes; }
    int GametypeCount() const { return m_listGametypes.size(); }
    CGametypeModel* Gametype(int index) const;

    void qmlsetSelectedGametype(int index);
    void qmlsetSelectedGame(int index);
    void qmlsetSelectedGameFilter(int index);
    void qmlsetMoneytype(bool realMoney);
    void setCurrentGameUrl(const QString& url);

    Q_INVOKABLE void optionsClicked();
    Q_INVOKABLE void cashierClicked();
    Q_INVOKABLE QVariantList getGametypes() const;
    Q_INVOKABLE QVariantList getGames(int gametypeIndex) const;
    Q_INVOKABLE QVariantList getFilters(int gametypeIndex, int gameIndex) const;
    Q_INVOKABLE void loadLink(int gametypeIndex, int gameIndex, int filterIndex);
    Q_INVOKABLE void seatMe(uint tableId);
    Q_INVOKABLE void openTable(uint tableId);
    Q_INVOKABLE void openBeam(uint beamId);
    Q_INVOKABLE void joinWaitinglist(uint tableId);
    Q_INVOKABLE void leaveWaitinglist(uint tableId);
    Q_INVOKABLE void joinBeam(uint beamId);
    Q_INVOKABLE void takeQuickSeat();
    Q_INVOKABLE void openTournamentLobby(uint tournId);
    Q_INVOKABLE int quickRGGameIndex() const { return m_iQuickRGGameIndex; }
    Q_INVOKABLE int quickRGLimitIndex() const { return m_iQuickRGLimitIndex; }
    Q_INVOKABLE int quickRGSeaterIndex() const { return m_iQuickRGSeaterIndex; }
    Q_INVOKABLE int quickRGBlindsIndex() const { return m_iQuickRGBlindsIndex; }
    Q_INVOKABLE QStringList quickRGGames() const;
    Q_INVOKABLE QStringList quickRGLimits() const;
    Q_INVOKABLE QStringList quickRGSeater() const;
    Q_INVOKABLE QStringList quickRGBlinds();
    Q_INVOKABLE void setQuickIndexes(int game, int limit = -1, int seater = -1, int blinds = -1);

signals:
    void quickSeatingChanged();
    void selectedGametypeChanged();
    void selectedGameChanged();
    void selectedGameFilterChanged();
    void viewChanged();
    void listtypeChanged();
    void moneytypeChanged();
    void currentGameUrlChanged();
    void quickUpdateModels();

private slots:
    void slot_RGStakesEntriesChanged(int gameindex, int limitindex, int seatindex);
    void slot_ProcessWebSessionID(QString url, quint32 targetID);
    void slot_LoginStateChanged();
    void slot_MessageBoxUpgradeAccount(CMessageBox::EButtonID buttonID);

private:
    CGameSelectionModel();
    static QWidget* LobbyWidget();
    void SetMoneyTypes(bool realMoney);
    void SelectFilter(int filter);
    // The three indexes and the link of a requester-11 text "t|g|f|link";
    // false when it is not one.
    static bool SplitSessionText(const QString& text, int* pType, int* pGame, int* pFilter, QString* pLink);

    int m_iSelectedGametype = 0;
    int m_iSelectedGame = 0;
    int m_iSelectedGameFilter = 0;
    int m_iQuickRGGameIndex = -1;
    int m_iQuickRGLimitIndex = -1;
    int m_iQuickRGSeaterIndex = -1;
    int m_iQuickRGBlindsIndex = -1;
    QList<CGametypeModel*> m_listGametypes;
    bool m_bMoneyType = true;
    QList<GlobalDefines::MoneyType> m_listMoneyTypes;
    QString m_strCurrentGameUrl;
    // The buttons whose session was asked for since the last login change:
    // an answer for any other is stale and dropped.
    QSet<QString> m_setAskedLinks;
};
