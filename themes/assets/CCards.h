#pragma once

#include "Singleton.h"
#include "lumeth_global.h"

#include <QObject>
#include <QString>
#include <QTimer>

// The pictures of the 52 cards in three orientations and three highlight
// states, with the backs and the stacked deck. Every path is built and
// checked once per theme change; a card theme that lacks a required picture
// ends the client after a critical message.
class LUMETH_EXPORT CCards : public QObject
{
    Q_OBJECT
    KV_DECLARE_SINGLETON(CCards)

public:
    enum ECardType { CT_Normal = 0, CT_Horizontal = 1, CT_Vertical = 2 };
    Q_ENUM(ECardType)

    static constexpr int CardCount = 52;
    static constexpr int TypeCount = 3;
    static constexpr unsigned char FaceDown = 254;
    // The exit status of a broken card theme.
    static constexpr int BrokenExitStatus = 50000;

    struct SCardPathes
    {
        QString strNormal[CardCount];
        QString strWinning[CardCount];
        QString strNotWinning[CardCount];
        QString strBack;
    };

    QString GetCardPath(unsigned char card, ECardType type) const;
    QString GetWinningCardPath(unsigned char card, ECardType type) const;
    QString GetNotWinningCardPath(unsigned char card, ECardType type) const;
    QString GetCardBackPath(ECardType type) const;
    QString GetCardStackPath() const { return m_strStack; }

    // The report waiting for the event loop; empty when none is.
    QString GetPendingError() const { return m_strError; }

signals:
    void signal_ThemeChanged();

public slots:
    void slot_ThemeChanged();
    void slot_CardErrorTimeout();

private:
    CCards();

    const SCardPathes* Pathes(ECardType type) const;
    enum EState { ES_Normal, ES_Winning, ES_NotWinning };
    QString Face(unsigned char card, ECardType type, EState state) const;

    SCardPathes m_Pathes[TypeCount];
    QString m_strStack;
    QTimer m_timerError;
    QString m_strError;
};
