#pragma once

#include "CTranslationItem.h"
#include "ListSelectionStruct.h"
#include "Singleton.h"

#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>

// The two-level menu above the lobby's game list: up to 15 game-type
// buttons with up to 6 filter buttons each. A filter button either names a
// server list (a list selection) or a web page (a link). The menu comes from
// the configuration ("gametype01" to "gametype15") or ready-made from an
// owner. One process-wide instance; every game selection owns another.
class CGameButtons : public QObject
{
    Q_OBJECT
    KV_DECLARE_SINGLETON(CGameButtons)

public:
    static constexpr int MaxGameTypes = 15;
    static constexpr int MaxFilters = 6;

    struct SGameFilterButton
    {
        quint8 used = 0;
        CTranslationItem caption;
        ListSelectionStruct listSelection;
        QString link;
        QString sessionLink;
    };

    struct SGameTypeButton
    {
        SGameTypeButton();
        quint8 used = 0;
        CTranslationItem caption;
        quint8 defaultFilter = 0;
        SGameFilterButton filterButtons[MaxFilters];
    };

    explicit CGameButtons(QObject* parent = nullptr);
    CGameButtons(QObject* parent, const QList<SGameTypeButton>& list);
    ~CGameButtons() override;

    void GetButtonConfig();
    void Init();
    static SGameTypeButton ReadButtonEntry(const QString& entry);

    int GetGameTypeButtonCount() const { return m_iCount; }
    bool IsGameTypeButtonUsed(int a) const;
    CTranslationItem GetGameTypeButtonTranslationItem(int a) const;
    int GetFilterButtonCount(int a) const;
    bool IsFilterButtonUsed(int a, int b) const;
    bool IsFilterButtonUsed(int b) const;
    CTranslationItem GetFilterButtonText(int a, int b) const;
    CTranslationItem GetFilterButtonText(int b) const;
    bool GetListCachingData(int a, int b, ListSelectionStruct* out) const;
    quint8 GetListType(int a, int b) const;
    int GetDefaultFilter(int a) const;
    bool IsFilterButtonLink(int a, int b) const;
    QString GetFilterButtonLink(int a, int b) const;
    QString GetFilterButtonSessionLink(int a, int b) const;
    void SetFilterButtonSessionLink(int a, int b, const QString& link);
    void ResetSessionLinks();
    bool SetGameTab(int a);
    bool SetFilter(int b);
    int GetActiveGameTab() const { return m_iActiveGameTab; }
    int GetActiveFilter() const { return m_iActiveFilter; }
    bool ReTranslate();

private:
    void Clear();
    // The used game type at index a, or null; with b, its used filter b.
    const SGameTypeButton* UsedGameType(int a) const;
    const SGameFilterButton* UsedFilter(int a, int b) const;

    SGameTypeButton m_aButtons[MaxGameTypes];
    int m_iCount = 0;
    int m_iActiveGameTab = 0;
    int m_iActiveFilter = 0;
};

Q_DECLARE_METATYPE(CGameButtons::SGameTypeButton)
Q_DECLARE_METATYPE(QList<CGameButtons::SGameTypeButton>)
