#pragma once

#include "CQMLListItem.h"

#include <QVariant>
#include <QVariantList>

#include <cstddef>

class CFilterModel;

// What every row of the QML game lists keeps: its id, the version of its
// main information and whether that is complete, its name, limit and
// configuration bits. A row kind gives its roles as a table and its filter
// check; reading, naming and accepting rows is done here once. Its texts
// are language keys, so a language change redraws it (its model hears the
// change once for all its rows).
class CQMLGameItem : public CQMLListItem
{
    Q_OBJECT

public:
    // One icon a configuration bit shows: its picture's name and tooltip key.
    struct SIcon
    {
        quint64 bit;
        const char* name;
        const char* key;
    };

    ~CQMLGameItem() override;

    quint32 id() const override { return m_ulID; }
    QVariant data(int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    // Never a row without valid main information; else as the filter says.
    bool acceptRow() override;

    bool IsMainInfoValid() const { return m_bMainInfoValid; }
    char GetLimitType() const { return m_cLimitType; }
    int GetLimitOrder() const;
    QString GetLimitRoleTextKey() const;
    quint64 GetConfigurationBits() const { return m_ullConfigBits; }

protected:
    // One role of a row kind: its number, its name in QML and its reader.
    struct SRole
    {
        int role;
        const char* name;
        QVariant (*read)(const CQMLGameItem& item);
    };
    struct SRoles
    {
        const SRole* first;
        std::size_t count;
    };

    // The prototype a model reads roles and comparators from has id 0.
    CQMLGameItem(quint32 id, quint32 timestamp, bool mainInfoValid);

    virtual SRoles Roles() const = 0;
    // Whether the filter shows the row, whose main information is valid.
    virtual bool AcceptedBy(CFilterModel& filter) const = 0;

    template <std::size_t N> static SRoles RolesOf(const SRole (&roles)[N]) { return {roles, N}; }
    // A role read through the row kind's getter.
    template <class Item, auto Getter> static QVariant Read(const CQMLGameItem& item)
    {
        return QVariant((static_cast<const Item&>(item).*Getter)());
    }

    void SetName(const QString& name);
    // A field a change record sets: the row's listeners hear of it.
    template <class Field, class Value> void Change(Field& field, Value value)
    {
        field = Field(value);
        NotifyChanged();
    }
    // Main information from the cache, valid when it is the version the list
    // names; none cached leaves the row waiting for a reply.
    template <class Info, class Take> void TakeCached(bool found, const Info& cached, quint32 timestamp, Take take)
    {
        m_bMainInfoValid = found && cached.ulTimestamp == timestamp;
        if (found)
            take(cached);
    }
    // Main information from a reply: taken, valid, announced.
    template <class Info, class Take> void TakeReply(const Info* pInfo, Take take)
    {
        if (!pInfo)
            return;
        m_ulTimestamp = pInfo->ulTimestamp;
        take(*pInfo);
        m_bMainInfoValid = true;
        NotifyChanged();
    }

    // [picture, tooltip key] of each icon whose bit the row's configuration
    // holds, in the table's order, appended to icons.
    template <std::size_t N>
    void AddIcons(QVariantList& icons, const SIcon (&table)[N], QString (*path)(const QString&)) const
    {
        for (const SIcon& icon : table) {
            if (m_ullConfigBits & icon.bit)
                AddIcon(icons, path(QLatin1String(icon.name)), QLatin1String(icon.key));
        }
    }
    static void AddIcon(QVariantList& icons, const QString& path, const QString& key);
    // The page's URL of an icon's picture, or nothing for an unknown icon.
    static QString IconUrl(const QString& relative);

    // A column comparator on rows of one kind: a missing row sorts first.
    template <class Item, class Less> static SortFunction ItemLess(Less less)
    {
        return [less](const CQMLListItem* a, const CQMLListItem* b) {
            if (!a || !b)
                return true;
            return less(*static_cast<const Item*>(a), *static_cast<const Item*>(b));
        };
    }
    // Rows with the flag above the others, in both sort directions.
    template <class Item, class Flag> static QHash<int, PrimarySortFunction> FlagFirst(Flag flag)
    {
        return {{0, [flag](const CQMLListItem* a, const CQMLListItem* b) {
                     if (!a || !b)
                         return 0;
                     const bool aFlag = flag(*static_cast<const Item*>(a));
                     const bool bFlag = flag(*static_cast<const Item*>(b));
                     return aFlag == bFlag ? 0 : (aFlag ? 1 : -1);
                 }}};
    }

    quint32 m_ulID = 0;
    quint32 m_ulTimestamp = 0;
    bool m_bMainInfoValid = false;
    QString m_strName;
    // The name lower-cased once per change: sorting by name compares it.
    QString m_strSortName;
    char m_cLimitType = ' ';
    char m_mtMoneyType = 'R';
    quint64 m_ullConfigBits = 0;
};
