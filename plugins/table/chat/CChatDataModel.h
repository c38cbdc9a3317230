#pragma once

#include "CTranslationItem.h"
#include "GameDefines.h"

#include <QFlags>
#include <QHash>
#include <QList>
#include <QSharedPointer>
#include <QString>
#include <QStringList>

// The chat of one table that outlives its two forms (docked and window):
// the lines grouped by game, the shown areas, the typed text, the seated
// nicks and whose notes are shown. One per table id, kept in a registry.
class CChatDataModel
{
public:
    enum ChatBoxArea { CBA_Chat = 1, CBA_Notes = 2, CBA_TournamentInfo = 4, CBA_Statistics = 8 };
    Q_DECLARE_FLAGS(ChatBoxAreas, ChatBoxArea)

    struct SHistoryItem
    {
        CTranslationItem text;
        QString strSender;
        GameDefines::ChatType type = GameDefines::ChatType(0);
    };

    struct SGameHistory
    {
        quint32 ulGameID = 0;
        QList<SHistoryItem> items;
    };

    // Never null; made on first use.
    static CChatDataModel* GetInstance(quint32 tableId);
    static void DestroyInstance(quint32 tableId);
    static void DestroyInstance(CChatDataModel* model);
    static void DestroyInstances();
    static bool IsExisting(quint32 tableId);
    static bool IsExisting(CChatDataModel* model);
    // The registry's own reference to a registered model, null otherwise: a
    // form keeps its model alive with it after the table has let it go.
    static QSharedPointer<CChatDataModel> GetShared(const CChatDataModel* model);

    // The words every table's lines share, in the current language.
    static void UpdateTranslation();
    static QString GetDealerText();
    static QString GetAdminText();
    static QString GetCardSuitClubsText();
    static QString GetCardSuitDiamondsText();
    static QString GetCardSuitHeartsText();
    static QString GetCardSuitSpadesText();

    // Games whose lines a table keeps (the current one and four before it),
    // and lines it keeps at most, however long a game runs: a rail that
    // chats while no hand is dealt must not grow the chat without bound.
    static constexpr int KeptGames = 5;
    static constexpr int KeptLines = 500;

    explicit CChatDataModel(quint32 tableId);

    quint32 GetTableID() const { return m_ulTableID; }

    QList<SGameHistory>& GetGameHistory() { return m_lstGameHistory; }
    // Always opens a new section; skipping repeats is the controller's work.
    void SetNewGameID(quint32 gameId);
    // A game id of the table: opens its section unless it is the last one,
    // and lets the oldest games go past KeptGames. -1 when nothing opened,
    // otherwise how many lines left with the dropped games, oldest first.
    int StartGame(quint32 gameId);
    // Keeps the line; returns how many of the oldest lines left for it.
    int NewChatMessage(GameDefines::ChatType type, const QString& sender, const CTranslationItem& text);
    int GetLineCount() const;
    void UpdateGameHistoryTranslation();

    QStringList GetPlayerNickList() const { return m_lstPlayerNicks; }
    // Stores the list without the logged-in user's own nick and drops a
    // selected nick that is no longer in it; a list equal to the stored one
    // once the own nick is out changes nothing (false).
    bool SetPlayerNickList(const QStringList& nicks);

    void SetActiveAreas(ChatBoxAreas areas) { m_ActiveAreas = areas; }
    ChatBoxAreas GetActiveAreas() const { return m_ActiveAreas; }
    void SetChatText(const QString& text) { m_strChatText = text; }
    QString GetChatText() const { return m_strChatText; }
    void SetSelectedPlayerNick(const QString& nick) { m_strSelectedNick = nick; }
    QString GetSelectedPlayerNick() const { return m_strSelectedNick; }
    void SetBlockedText(bool blocked) { m_bBlockedText = blocked; }
    bool IsBlockedText() const { return m_bBlockedText; }
    void SetAllInChatBlock(bool blocked) { m_bAllInChatBlock = blocked; }
    bool IsAllInChatBlock() const { return m_bAllInChatBlock; }
    void SetMyPlayer(quint8 seat) { m_ucMyPlayer = seat; }
    quint8 GetMyPlayer() const { return m_ucMyPlayer; }

private:
    ChatBoxAreas m_ActiveAreas = CBA_Chat;
    QString m_strChatText;
    QStringList m_lstPlayerNicks;
    QString m_strSelectedNick;
    bool m_bBlockedText = false;
    bool m_bAllInChatBlock = false;
    QList<SGameHistory> m_lstGameHistory;
    quint8 m_ucMyPlayer = 255;
    quint32 m_ulTableID = 0;

    static QHash<quint32, QSharedPointer<CChatDataModel>> m_Instances;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(CChatDataModel::ChatBoxAreas)
