#pragma once

#include "CListItemInterface.h"
#include "PlayerWaitingListRecord.h"

#include <QString>

class CListModel;

// A seat row of the selected table's player list: seat number, nickname, the
// notes mark and the chips. An empty nickname is a free seat.
class CPlayerListItem : public CListItemInterface
{
public:
    CPlayerListItem(unsigned int id, QString nickname, QString chips);
    ~CPlayerListItem() override;

    QString GetIconPath(QString key) override;
};

// A row of the selected table's waiting list: place, nickname, notes mark.
class CWaitingListItem : public CListItemInterface
{
public:
    CWaitingListItem(unsigned int id, QString nickname);
    ~CWaitingListItem() override;

    QString GetIconPath(QString key) override;
};

// The player list: one row per seat of the table, free seats included.
class CPlayerList
{
public:
    static constexpr unsigned int MaxSeats = 10;

    CPlayerList() = default;
    ~CPlayerList();
    CPlayerList(const CPlayerList&) = delete;
    CPlayerList& operator=(const CPlayerList&) = delete;

    void CreateModel();
    CListModel* GetModel() const { return m_pModel; }
    // Rows for every seat up to the seat count (0: unknown), the seated
    // players where their records put them; returns the rows made.
    int ProcessPlayingPlayers(unsigned char seatCount, char moneyType,
                              const QList<SPlayerWaitingList::SSeated>& seated);

private:
    CListModel* m_pModel = nullptr;
};

class CWaitingList
{
public:
    CWaitingList() = default;
    ~CWaitingList();
    CWaitingList(const CWaitingList&) = delete;
    CWaitingList& operator=(const CWaitingList&) = delete;

    void CreateModel();
    CListModel* GetModel() const { return m_pModel; }
    int ProcessWaitingPlayers(const QStringList& nicknames);

private:
    CListModel* m_pModel = nullptr;
};
