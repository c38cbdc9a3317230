#pragma once

#include <QHash>
#include <QObject>
#include <QString>

class QWidget;

// The core's own sounds: start, button, warning and login. Each id maps to
// the file the current general theme names, or to the built-in sound when
// the theme names none.
class CMainSounds : public QObject
{
    Q_OBJECT

public:
    enum MainSounds {
        ActivateClient = 1,
        CheckButton = 2,
        WarningBeep = 3,
        Login = 4,
    };
    Q_ENUM(MainSounds)

    static CMainSounds* GetInstance();
    static bool IsExisting();
    // Deletes the object at once.
    static void DestroyInstance();

    ~CMainSounds() override;

    // Plays nothing while sounds are off, or when `widget`'s window is given
    // and not the active one.
    void PlaySoundID(CMainSounds::MainSounds id, QWidget* widget);
    QString GetSoundFilePath(CMainSounds::MainSounds id) const;
    // The theme's file for `key`; `defaultPath` when the theme names none,
    // empty when it names a file that does not exist.
    QString GetConfigFile(const QString& key, const QString& defaultPath);

public slots:
    void slot_ThemeChanged();

private:
    CMainSounds();

    QHash<int, QString> m_hashSoundFiles;
};
