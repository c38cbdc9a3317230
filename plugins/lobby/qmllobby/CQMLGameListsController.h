#pragma once

#include "CTranslationItem.h"
#include "ListSelectionStruct.h"
#include "Singleton.h"

#include <QObject>
#include <QTimer>

class CQMLGameListModelFactory;
class CQMLListModel;

// The QML lobby's owner of its game lists: it keeps the list the player
// chose, empties the others, has the server stream the chosen one ("LLSL",
// at once within one list kind, 200 ms later for a new kind) and hands every
// list-caching payload to it.
class CQMLGameListsController : public QObject
{
    Q_OBJECT
    KV_DECLARE_SINGLETON(CQMLGameListsController)

public:
    static constexpr int KindChangeDelayMs = 200;

    ~CQMLGameListsController() override;

    void Init();
    void SetCurrentListSelection(const ListSelectionStruct* pSelection);
    bool ProcessListCachingPacket(QByteArray packet);
    // Names the current selection again: a new connection streams no list
    // until it is named.
    void RefreshListSelection();
    CTranslationItem GetInfoString(quint32 id);
    // The model of a list kind (1 to 4); null for others.
    CQMLListModel* GetListModel(LobbyGameList::ListType type) const;

    const ListSelectionStruct& CurrentSelection() const { return m_sCurrentListSelection; }
    CQMLGameListModelFactory* ActiveList() const { return m_pListActive; }
    CQMLGameListModelFactory* List(uchar listType) const;

public slots:
    void slot_RequestListSelection();

private:
    CQMLGameListsController();

    ListSelectionStruct m_sCurrentListSelection;
    CQMLGameListModelFactory* m_pListActive = nullptr;
    CQMLGameListModelFactory* m_pListRinggames = nullptr;
    CQMLGameListModelFactory* m_pListTRNs = nullptr;
    CQMLGameListModelFactory* m_pListSNGs = nullptr;
    CQMLGameListModelFactory* m_pListBeams = nullptr;
    // One pending request for a new list kind; a second change of kind inside
    // the delay sends the selection current when it fires.
    QTimer m_timerKindChange;
};
