#pragma once

#include "CMainInfoQueue.h"
#include "CQMLGameListModelFactory.h"
#include "TournamentListRecords.h"

#include <QHash>
#include <QList>
#include <QQueue>

class CQMLSNGItem;

// The QML lobby's list of sit-and-goes (kind 2): rows made and changed by
// "SAG5"/"SAG6" between "LDEL" and "LEND". Many sit-and-goes share one main
// information, asked for by its own id with "RSG5" and taken from
// "SGD5"/"SGD6" into the cache and into every row made with it.
class CQMLGameListSNGs : public CQMLGameListModelFactory
{
    Q_OBJECT

public:
    CQMLGameListSNGs();
    ~CQMLGameListSNGs() override;

    void CreateModel() override;
    CQMLListModel* GetModel() override;
    bool ProcessListCachingPacket(QByteArray packet) override;
    QString GetListName() override;
    void UpdateTimer() override;

    void RequestSNGMainInfo();
    bool ProcessSNGChangedPacket(QByteArray packet);
    bool ProcessSNGMainInfoPacketV5(QByteArray packet);
    bool ProcessSNGMainInfoPacketV6(QByteArray packet);
    bool UpdateSNG(_SNG_LIST_ITEM_SAG5* pRecord);
    bool AddNewSNG(_SNG_LIST_ITEM_SAG5* pRecord);
    bool RemoveSNG(quint32 id);

    const QQueue<quint32>& Queue() const { return m_queueMainInfoRequest.Ids(); }
    const QHash<unsigned int, QList<unsigned int>>& RowsByMainInfo() const { return m_hashMainInfoSngs; }

private:
    bool ProcessReply(const QByteArray& packet);
    CQMLSNGItem* FindSNG(quint32 id) const;

    CMainInfoQueue m_queueMainInfoRequest;
    // The rows made with each main information; removed rows stay listed
    // and are skipped.
    QHash<unsigned int, QList<unsigned int>> m_hashMainInfoSngs;
};
