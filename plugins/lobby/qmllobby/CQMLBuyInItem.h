#pragma once

#include "CQMLGameItem.h"
#include "GlobalDefines.h"
#include "GlobalsTexts.h"
#include "ListReplyReader.h"
#include "QMLListTexts.h"

// A row one buys into, a tournament or a sit-and-go: its game, buy-in and
// fee come with its name from its main information, and the row says
// whether the player is registered.
class CQMLBuyInItem : public CQMLGameItem
{
    Q_OBJECT

public:
    ~CQMLBuyInItem() override;

    GlobalDefines::GameType GetGameType() const { return m_eGameType; }
    quint32 GetBuyIn() const { return m_mvBuyIn; }
    quint32 GetFee() const { return m_mvFee; }
    GlobalDefines::MoneyType GetMoneyType() const;
    const QString& GetName() const { return m_strName; }

    quint32 GetIdRole() const { return m_ulID; }
    QString GetNameRoleText() const { return m_strName; }
    QString GetGameRoleTextKey() const;
    QString GetBuyInRoleText() const;
    bool GetRegisteredRole() const;

protected:
    using CQMLGameItem::CQMLGameItem;

    // What tournament and sit-and-go main information share.
    template <class Info> void TakeBuyInData(const Info& info)
    {
        SetName(ListReplyReader::WithoutBreaks(info.strName));
        m_eGameType = Globals::GetGameType(QMLListTexts::GameCode(info.szGameType));
        m_cLimitType = info.cLimit;
        m_mtMoneyType = info.cMoneyType;
        m_mvBuyIn = info.ulBuyIn;
        m_mvFee = info.ulFee;
        m_ullConfigBits = info.ullConfigBits;
    }
    // By game, then by limit.
    static bool GameLess(const CQMLBuyInItem& a, const CQMLBuyInItem& b);

    GlobalDefines::GameType m_eGameType = GlobalDefines::GT_HOLDEM;
    quint32 m_mvBuyIn = 0;
    quint32 m_mvFee = 0;
};
