#pragma once

#include "GlobalDefines.h"
#include "Singleton.h"
#include "lumeth_global.h"

#include <QList>
#include <QObject>
#include <QPixmap>
#include <QRect>
#include <QString>

// The chip set of the current Chips theme and the stacks painted from it: a
// player's bets as a row of stacks and a pot as a heap of up to five stacks.
class LUMETH_EXPORT CChips : public QObject
{
    Q_OBJECT
    KV_DECLARE_SINGLETON(CChips)

public:
    struct Chips
    {
        QString strPath;
        // Hundredths of the money unit.
        quint32 uiValue = 0;
    };

    static constexpr int MaxChipKinds = 30;
    static constexpr int PotPlaces = 5;
    static constexpr int MaxPotChips = 30;
    static constexpr int MaxBetStackChips = 50;
    // A chip's size and the stack spacings, in theme pixels, past this are
    // refused when the theme is read: scaled, they size every bet and pot.
    static constexpr quint32 MaxChipSide = 512;
    // How the chips of a pot of n chips (the row) are shared out to the five
    // places: centre back, left back, right back, left front, right front.
    static const unsigned char ucPotStackChipCount[MaxPotChips + 1][PotPlaces];

    QList<Chips> GetChips(unsigned int amount, GlobalDefines::MoneyType type, unsigned int maxChips) const;
    QPixmap GetPlayerBet(double fx, double fy, unsigned char count, unsigned int* amounts, unsigned char maxStacks,
                         GlobalDefines::MoneyType type, QRect& rect) const;
    QPixmap GetPot(double fx, double fy, unsigned int amount, unsigned char maxPlaces, GlobalDefines::MoneyType type,
                   QRect& rect) const;

    const QList<Chips>& GetChipList() const { return m_lstChips; }
    quint32 GetChipWidth() const { return m_uiChipWidth; }
    quint32 GetChipHeight() const { return m_uiChipHeight; }
    qint32 GetChipOffsetY() const { return m_iChipOffsetY; }
    qint32 GetStackHSpace() const { return m_iStackHSpace; }
    qint32 GetStackVSpace() const { return m_iStackVSpace; }
    quint32 GetMaxBetStackChips() const { return m_uiMaxBetStackChips; }
    quint32 GetMaxPotChips() const { return m_uiMaxPotChips; }

signals:
    void signal_ThemeChanged();

public slots:
    void slot_ThemeChanged();

private:
    CChips();

    struct SScaled
    {
        int cw, ch, hs, oy, vs;
    };
    SScaled Scaled(double fx, double fy) const;
    void DrawChip(QPainter& painter, const Chips& chip, int x, int y, const SScaled& s, double fx, double fy) const;

    QList<Chips> m_lstChips;
    quint32 m_uiChipWidth = 0;
    quint32 m_uiChipHeight = 0;
    qint32 m_iChipOffsetY = 0;
    qint32 m_iStackHSpace = 0;
    qint32 m_iStackVSpace = 0;
    quint32 m_uiMaxBetStackChips = 0;
    quint32 m_uiMaxPotChips = 0;
};
