#pragma once

#include "CQMLListItem.h"

// What every row of the QML game lists keeps: its id, the version of its
// main information and whether that is complete, its name and limit. Its
// texts are language keys, so a language change redraws it (its model
// hears the change once for all its rows).
class CQMLGameItem : public CQMLListItem
{
    Q_OBJECT

public:
    ~CQMLGameItem() override;

    quint32 id() const override { return m_ulID; }
    bool IsMainInfoValid() const { return m_bMainInfoValid; }
    char GetLimitType() const { return m_cLimitType; }
    int GetLimitOrder() const;
    QString GetLimitRoleTextKey() const;

protected:
    // The prototype a model reads roles and comparators from has id 0.
    CQMLGameItem(quint32 id, quint32 timestamp, bool mainInfoValid);

    void SetName(const QString& name);

    // A column comparator on rows of one kind: a missing row sorts first.
    template <class Item, class Less> static SortFunction ItemLess(Less less)
    {
        return [less](const CQMLListItem* a, const CQMLListItem* b) {
            if (!a || !b)
                return true;
            return less(*static_cast<const Item*>(a), *static_cast<const Item*>(b));
        };
    }

    quint32 m_ulID = 0;
    quint32 m_ulTimestamp = 0;
    bool m_bMainInfoValid = false;
    QString m_strName;
    // The name lower-cased once per change: sorting by name compares it.
    QString m_strSortName;
    char m_cLimitType = ' ';
    char m_mtMoneyType = 'R';
};
