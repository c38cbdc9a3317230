/*
 * Turns a sound number into a theme key and emits a signal with both; playing it is left to
 * whoever is connected.
 */
#include "CTableSounds.h"

#include <QWidget>

KV_DEFINE_SINGLETON(CTableSounds)

CTableSounds::CTableSounds() = default;

QString CTableSounds::ThemeKey(TableSounds sound)
{
    static const char* const words[] = {"bet",
                                        "buttonclick",
                                        "chat",
                                        "check",
                                        "chipstopot",
                                        "congratulations",
                                        "dealingcards",
                                        "fold",
                                        "forceful_reminder",
                                        "gentle_reminder",
                                        "tournament_starts",
                                        "yourturn"};
    // Sound values count from 1: 1 gives index 0 and "sound_bet", 12 gives "sound_yourturn", while
    // 0 or 13 gives an empty key, on which PlaySound stops.
    const int index = int(sound) - 1;
    if (index < 0 || index >= int(sizeof words / sizeof *words))
        return QString();
    return QStringLiteral("sound_") + QLatin1String(words[index]);
}

void CTableSounds::PlaySound(TableSounds sound, QWidget* widget)
{
    const QString key = ThemeKey(sound);
    if (key.isEmpty())
        return;
    // With no widget the sound goes out whichever window is active.
    if (widget && !widget->window()->isActiveWindow())
        return;
    emit signal_PlaySound(sound, key);
}
