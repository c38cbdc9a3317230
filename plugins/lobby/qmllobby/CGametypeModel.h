#pragma once

#include "CGameButtons.h"
#include "ListSelectionStruct.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>

// One game type of the QML lobby's game selection: its caption, icon and
// place in the column, and the games and filter buttons of its quick-entry
// configuration. Every accessor takes indexes and checks them: one that
// names no game or button answers empty, 0 or false.
class CGametypeModel : public QObject
{
public:
    CGametypeModel(QString headerKey, QString iconName, bool minimizable, bool quickView,
                   QList<CGameButtons::SGameTypeButton> buttons, QObject* parent = nullptr);
    ~CGametypeModel() override;

    // [header key, icon name, minimizable, quick view]
    QVariantList GetGametypeInfo() const;
    // [index, caption key, caption key in lower case] per game.
    QVariantList GetGamesList() const;
    // [index, caption key] per configured filter button of the game.
    QVariantList GetGameFilterList(uchar game) const;
    bool QuickView() const { return m_bQuickView; }
    bool Minimizable() const { return m_bMinimizable; }
    int GameCount() const;
    int FilterCount(int game) const;
    bool GetListCachingData(int game, int filter, ListSelectionStruct* pSelection) const;
    // 0 without buttons, 99 for a link, else the button's list kind.
    int GetListType(int game, int filter) const;
    int GetDefaultFilter(int game) const;
    void SetCurrentGame(int game) { m_iCurrentGame = game; }
    int GetCurrentGame() const { return m_iCurrentGame; }
    bool IsFilterButtonLink(int game, int filter) const;
    QString GetLink(int game, int filter) const;
    QString GetSessionLink(int game, int filter) const;
    void SetSessionLink(int game, int filter, const QString& link);
    void ResetSessionLinks();

private:
    QString m_strHeaderKey;
    QString m_strIconName;
    bool m_bMinimizable = false;
    bool m_bQuickView = false;
    int m_iCurrentGame = 0;
    CGameButtons* m_pGameButtons = nullptr;
};
