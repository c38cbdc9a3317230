#pragma once

#include "CTranslationItem.h"
#include "ListSelectionStruct.h"
#include "Singleton.h"

#include <QObject>

class CGameListModelFactory;
class CListModel;

// The widget lobby's owner of its four game lists: it keeps the list the
// player chose, makes the matching list current, has the server stream it,
// hands every list-caching payload to the current list and turns row clicks
// into one signal per list kind.
class CGameListsController : public QObject
{
    Q_OBJECT
    KV_DECLARE_SINGLETON(CGameListsController)

public:
    ~CGameListsController() override;

    void Init();
    void SetCurrentListSelection(const ListSelectionStruct* pSelection);
    // The lobby putting back its stored choice (start, connection, login):
    // the same as a choice, but the server is asked only for a list it does
    // not stream already. A player's choice always asks for a fresh one.
    void ApplyListSelection(const ListSelectionStruct* pSelection);
    void UpdateListModels();
    void RowClicked(unsigned int id, bool doubleClicked);
    CTranslationItem GetInfoString(unsigned int id);
    unsigned int GetCurrentSelectedIdentifier() const { return m_ulSelectedIdentifier; }
    void RefreshListSelection();
    // A new connection or login: the server streams no list for it until
    // the list is named again. The next selection is sent even when it is
    // the one named before; when none comes before the next turn of the
    // event loop, the current one is sent then.
    void ForgetNamedSelection();
    bool ProcessListCachingPacket(QByteArray payload);

    // The panels of the selected row (players, beam) show only a row the
    // current list shows. A list tells when that may have changed: the
    // selected row goes when it is no longer listed, for the first listed
    // row or for none (id 0); a new listed row is taken when none is.
    void CheckSelection(CGameListModelFactory* pList);
    void RowAdded(CGameListModelFactory* pList, quint32 id);

    const ListSelectionStruct& CurrentSelection() const { return m_CurrentSelection; }
    CGameListModelFactory* CurrentList() const { return m_pCurrentList; }
    // The list of a kind (1 to 4); null for others.
    CGameListModelFactory* List(unsigned char kind) const;

signals:
    void signal_SetModel(QString modelId, CListModel* model);
    void signal_TableClicked(quint32 tableID, bool doubleclicked);
    void signal_SNGClicked(quint32 sngID, bool doubleclicked);
    void signal_TournamentClicked(quint32 tournID, bool doubleclicked);
    void signal_BeamClicked(quint32 beamID, bool doubleclicked);
    void signal_ListTypeChanged(LobbyGameList::ListType listType);

private:
    CGameListsController();
    // Sends the current selection and remembers it as the one the server
    // streams.
    void NameSelection();
    void slot_LoginStateChanged();

    // Zero until the first selection: its kind then always counts as new.
    ListSelectionStruct m_CurrentSelection;
    CGameListModelFactory* m_pCurrentList = nullptr;
    CGameListModelFactory* m_pTableList = nullptr;
    CGameListModelFactory* m_pTournamentList = nullptr;
    CGameListModelFactory* m_pSNGList = nullptr;
    CGameListModelFactory* m_pBeamList = nullptr;
    unsigned int m_ulSelectedIdentifier = 0;
    // Whether the server was asked to stream the current selection since
    // the last login or logout; a login that the lobby does not follow with
    // a selection of its own names the current one again.
    bool m_bNamed = false;
    ListSelectionStruct m_NamedSelection{};
    bool m_bReapplying = false;
    bool m_bNamingPending = false;
    bool m_bLoggedIn = false;
};
