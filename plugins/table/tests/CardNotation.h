#pragma once

// Cards in test tables are written as rank letter and suit letter ("Ah", "Tc").

#include <QString>
#include <QStringList>
#include <QVector>

namespace CardNotation {

// The card index of "Ah", "9d" ...; 255 for "--" or anything unreadable.
inline unsigned char Card(const QString& text)
{
    static const QString ranks = QStringLiteral("A23456789TJQK");
    static const QString suits = QStringLiteral("hsdc");
    if (text.size() != 2)
        return 255;
    const int rank = ranks.indexOf(text.at(0));
    const int suit = suits.indexOf(text.at(1));
    if (rank < 0 || suit < 0)
        return 255;
    return static_cast<unsigned char>(suit * 13 + rank);
}

// A blank-separated list of cards.
inline QVector<unsigned char> Cards(const QString& text)
{
    QVector<unsigned char> cards;
    const QStringList parts = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString& part : parts)
        cards.append(Card(part));
    return cards;
}

// A strength value from its category and slots 0 to 4.
inline quint32 Strength(int category, int s0, int s1, int s2, int s3, int s4)
{
    return (quint32(category) << 24) | (quint32(s0) << 16) | (quint32(s1) << 12) | (quint32(s2) << 8) |
           (quint32(s3) << 4) | quint32(s4);
}

} // namespace CardNotation
