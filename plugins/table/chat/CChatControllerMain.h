#pragma once

#include "CChatDataModel.h"
#include "GameDefines.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTextCharFormat>

#include <functional>

class CChatBox;
class CGameModel;
class CPlayerModel;
class CTranslationItem;
class QLineEdit;
class QTextBrowser;
class QUrl;
class QObject;

// What the docked chat and the chat window share: the filter of the chat
// options, the history by game, sending a line. What is drawn is left to
// the forms. A plain base: the forms derive from their own QObject bases.
class CChatControllerMain
{
public:
    // Games whose lines the chat keeps (the current one and four before it).
    static constexpr int KeptGames = CChatDataModel::KeptGames;

    explicit CChatControllerMain(CChatDataModel* model);
    virtual ~CChatControllerMain();

    CChatControllerMain(const CChatControllerMain&) = delete;
    CChatControllerMain& operator=(const CChatControllerMain&) = delete;

    void SetGameModel(CGameModel* model);
    CGameModel* GetGameModel() const { return m_pGameModel; }
    CChatDataModel* GetChatDataModel() const { return m_pChatDataModel; }

    void UpdatePlayers();
    void SetNewGameID(quint32 gameId);
    void SetStatsText(const QString& text);
    QString GetStatsText() const { return m_strStatsText; }
    void NewChatMessage(GameDefines::ChatType type, const QString& sender, const CTranslationItem& text);
    // Filters and shows one line without storing it.
    void CreateChatMessage(GameDefines::ChatType type, const QString& sender, const CTranslationItem& text,
                           bool isNew);
    void RefreshChatBox();
    void SetNotesPlayer(const QString& nick);
    void UpdateTranslation();
    void SetAllInChatBlockStateChanged(bool blocked);
    void SetPlayerNickList(const QStringList& nicks);
    void SendPlayerChat(const QString& text);
    void RequestMyTournamentInfo();

    // The "TCHT" line the user sends: "TMSG", table id, "TCHT", length, UTF-8.
    static QByteArray BuildChatPacket(quint32 tableId, const QString& text);
    // Whether a line of the kind passes the chat options (the sender's
    // chat block aside); kinds outside 1 to 9 always pass.
    static bool PassesOptions(GameDefines::ChatType type);
    // A link of the statistics or tournament text: only http and https open,
    // on the plug-in's web-page road; true when it went.
    static bool OpenWebLink(const QUrl& url);
    // The browser opens no link itself: its anchors go to OpenWebLink.
    static void OpenLinksOnWebPage(QTextBrowser* browser);

    virtual void UpdateTournamentInfoText() = 0;
    virtual void UpdateStatsText() = 0;
    virtual void UpdateLayout();
    virtual void ClearChatBox() = 0;
    virtual void UpdateChatLayout() = 0;
    virtual void UpdateNotesLayout() = 0;
    virtual void UpdateStatsLayout() = 0;
    virtual void UpdateTournamentInfoLayout() = 0;
    virtual void UpdateActiveAreas() = 0;
    virtual void UpdatePlayerModels() = 0;
    virtual void UpdatePlayerComboBox() = 0;
    virtual void UpdatePlayerNotesNick(const QString& nick) = 0;
    virtual void AddChatMessage(GameDefines::ChatType type, const QString& sender, const QString& text, bool isNew) = 0;
    virtual void SetArea(CChatDataModel::ChatBoxArea area, bool on) = 0;

protected:
    // The box the form draws its lines in; without one the oldest game's
    // lines leave by drawing the box anew.
    virtual CChatBox* GetShownChatBox() const { return nullptr; }
    // What both forms do with their input line: blocked (logged out, the
    // user's chat blocked, the all-in block) it shows the notice, disabled;
    // freed it is enabled, and emptied when it held a notice. True while
    // blocked, so the form sets its send button.
    bool UpdateChatInput(QLineEdit* input, CTranslationItem& notice);
    // Redraws through `refresh` whenever a seated player's chat block changes.
    void WatchPlayerModels(QObject* receiver, const std::function<void()>& refresh);
    // The seat where the sender sits, 255 when nobody of that name does.
    quint8 FindSeatOfSender(const QString& sender) const;
    // Players' and observers' lines never carry links.
    static bool LinksAllowed(GameDefines::ChatType type);
    // The statistics are kept for the community games, for a seated user.
    bool ShowsStatistics() const;
    // A seated user at a table of a tournament.
    bool PlaysTournament() const;

    QList<QPointer<CPlayerModel>> m_lstPlayerModels;

private:
    void SendToTable(const QByteArray& payload);
    // The lines (text blocks) in the shown box; 0 without a box.
    int ShownBlocks() const;
    // The data model let its `lines` oldest lines go, of `keptBefore`: they
    // leave the box too, cut out of it (true) or with the box drawn anew.
    bool DropOldestLines(int lines, int keptBefore);
    // The box anew from the history, but for its newest `leaveOut` lines.
    void Redraw(int leaveOut);

    CChatDataModel* m_pChatDataModel;
    // Keeps the model while this form lives: a closed table releases it
    // from the registry before its forms' deferred deletion.
    QSharedPointer<CChatDataModel> m_pKeptChatDataModel;
    CGameModel* m_pGameModel = nullptr;
    QString m_strStatsText;
    // The shown box's blocks of each line of the history, oldest first (0
    // for a line the options hide).
    QList<int> m_lstLineBlocks;
};
