#pragma once

#include <QtGlobal>

#include <limits>

// Chips, bets, pots, rake, buy-ins and fees are unsigned 32-bit amounts from
// the wire. Every sum of them goes through these, so a sum never ends below
// either part and a difference never wraps below nothing.
namespace MoneySum {

constexpr quint32 Add(quint32 a, quint32 b)
{
    return b > std::numeric_limits<quint32>::max() - a ? std::numeric_limits<quint32>::max() : a + b;
}

constexpr quint32 Sub(quint32 a, quint32 b)
{
    return a > b ? a - b : 0;
}

} // namespace MoneySum
