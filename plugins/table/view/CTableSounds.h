#pragma once

#include "Singleton.h"

#include <QHash>
#include <QObject>
#include <QString>

class QWidget;

// The table's sound effects, one object per process. It decides whether a
// sound plays (a table's sounds only while that table's window is active)
// and names the table theme's sound; the sound player that plays the file of
// the active table theme listens to signal_PlaySound.
class CTableSounds : public QObject
{
    Q_OBJECT
    KV_DECLARE_SINGLETON(CTableSounds)

public:
    enum TableSounds {
        TS_NONE = 0,
        TS_BET = 1,
        TS_BUTTONCLICK = 2,
        TS_CHAT = 3,
        TS_CHECK = 4,
        TS_CHIPSTOPOT = 5,
        TS_CONGRATULATIONS = 6,
        TS_DEALINGCARDS = 7,
        TS_FOLD = 8,
        TS_FORCEFUL_REMINDER = 9,
        TS_GENTLE_REMINDER = 10,
        TS_TOURNAMENT_STARTS = 11,
        TS_YOURTURN = 12
    };
    Q_ENUM(TableSounds)

    // "sound_" and the sound's word; empty for 0 and numbers above 12.
    static QString ThemeKey(TableSounds sound);

    // With a widget only while its window is active; 0 or above 12 plays nothing.
    // Plays on the sound manager's channel of the sound.
    void PlaySound(TableSounds sound, QWidget* widget);
    // The file the sound plays: the table theme's, else the shipped default;
    // empty when the theme names a file that is not there.
    QString GetFile(TableSounds sound) const { return m_hFiles.value(int(sound)); }

public slots:
    void slot_ThemeChanged();

signals:
    void signal_PlaySound(CTableSounds::TableSounds sound, QString themeKey);

private:
    CTableSounds();
    static QString GetConfigFile(const QString& key, const QString& defaultFile);

    QHash<int, QString> m_hFiles;
};
