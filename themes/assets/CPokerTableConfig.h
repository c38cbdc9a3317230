#pragma once

#include "CUserInfo.h"
#include "Singleton.h"
#include "lumeth_global.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QSize>
#include <QString>

class QDomElement;

// The table configuration of the current PokerTable theme: its backgrounds
// and sub-themes with the player's choice of each (kept per theme ID in the
// settings), the avatar display modes and cartoon-avatar seats it allows,
// and the seat layout and style sheet of the lobbies' small table preview.
class LUMETH_EXPORT CPokerTableConfig : public QObject
{
    Q_OBJECT
    KV_DECLARE_SINGLETON(CPokerTableConfig)

public:
    struct SBackground
    {
        QHash<QString, QString> hshNames;
        QString strPreview;
        QString strPath;
    };

    struct SSubTheme
    {
        QHash<QString, QString> hshNames;
        QString strPreview;
        QString strElementId;
    };

    static constexpr int MaxPreviewSeats = 10;

    void ReloadConfig();

    const SBackground* GetBackground(int index) const;
    int GetBackgroundCount() const { return m_lstBackgrounds.size(); }
    QString GetBackgroundName(int index) const;
    const SSubTheme* GetSubTheme(int index) const;
    int GetSubThemeCount() const { return m_lstSubThemes.size(); }
    QString GetSubThemeName(int index) const;
    int GetSelectedBackground() const { return m_iSelBackground; }
    int GetSelectedSubTheme() const { return m_iSelSubTheme; }

    void SetBackground(int index);
    void SetSubTheme(int index);
    void NextBackground();
    void NextSubTheme();

    const QList<CUserInfo::EAvatarDisplayMode>& GetAvatarDisplayModes() const { return m_lstAvatarDisplayModes; }
    QList<unsigned char> GetCartoonAvatarSeats(unsigned char seatCount) const;

    // The preview layout: positions by seat count and seat id, both from 1;
    // (0, 0) outside 1 to 10.
    const QString& GetPreviewLayoutPath() const { return m_strPreviewLayoutPath; }
    const QString& GetPreviewStyleSheet() const { return m_strPreviewStyleSheet; }
    bool UsePlayerBoxes() const { return m_bUsePlayerBoxes; }
    QSize GetSeatSize() const { return m_SeatSize; }
    QSize GetBoxSize() const { return m_BoxSize; }
    QPoint GetSeatPos(int seatCount, int seatId) const;
    QPoint GetBoxPos(int seatCount, int seatId) const;
    QPoint GetLogoCenter() const { return m_LogoCenter; }

signals:
    void signal_TableConfigChanged();
    void signal_BackgroundChanged();
    void signal_SubThemeChanged();

public slots:
    void slot_ReloadConfig();

private:
    CPokerTableConfig();

    void Reset();
    void ReadTableConfig();
    void ReadCartoonAvatarSeats(const QString& value);
    void ReadTablePreviewConfig();
    void ReadPreviewLayouts(const QDomElement& layouts);
    void ReadStyleSheet();
    QString ThemeKey() const;

    int m_iSelBackground = -1;
    int m_iSelSubTheme = -1;
    QList<SBackground> m_lstBackgrounds;
    QList<SSubTheme> m_lstSubThemes;
    QString m_strPreviewLayoutPath;
    QString m_strPreviewStyleSheet;
    bool m_bUsePlayerBoxes = false;
    QSize m_SeatSize;
    QSize m_BoxSize;
    QPoint m_SeatPos[MaxPreviewSeats][MaxPreviewSeats];
    QPoint m_BoxPos[MaxPreviewSeats][MaxPreviewSeats];
    QPoint m_LogoCenter;
    QList<CUserInfo::EAvatarDisplayMode> m_lstAvatarDisplayModes;
    QHash<unsigned char, QList<unsigned char>> m_hshCartoonAvatarSeats;
};
