#pragma once

#include "CSettings.h"
#include "CThemeContainer.h"
#include "Pathes.h"

#include <QDir>
#include <QFile>

// A theme kind of the tests' own: its folder name and offered IDs are given,
// its current ID is the dealer kind's setting (no real dealer kind exists in
// these test programs).
class CThemeTestKind : public CThemeContainer
{
public:
    CThemeTestKind(const QString& name, const QStringList& allowed) : m_strName(name), m_lstAllowed(allowed)
    {
        connect(CSettings::GetInstance(), SIGNAL(signal_ThemeDealerChanged()), this, SLOT(slot_ChangeThemeNextLoop()));
        Init();
    }

    const QString& GetThemeName() const override { return m_strName; }
    int GetThemeID() const override { return CSettings::GetInstance()->GetThemeDealer(); }
    void SetThemeID(int id) const override { CSettings::GetInstance()->SetThemeDealer(id, nullptr, true); }
    QStringList GetAllowedIDs() const override { return m_lstAllowed; }
    QString GetThemeBaseDir() const override { return Pathes::ThemeRoot(m_strName); }

private:
    QString m_strName;
    QStringList m_lstAllowed;
};

namespace ThemeFiles {

inline QByteArray Info(const QByteArray& children = QByteArray())
{
    return "<?xml version='1.0'?>\n<themeinfo version='1.0'>" + children + "</themeinfo>\n";
}

inline QByteArray Config(const QByteArray& children = QByteArray())
{
    return "<?xml version='1.0'?>\n<themeconfig version='1.0'>" + children + "</themeconfig>\n";
}

inline bool Write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// Lays out theme `id` of a kind in the current installation; a null text
// leaves that file out.
inline bool Make(const QString& kind, int id, const QByteArray& info = Info(), const QByteArray& config = Config(),
                 bool preview = true)
{
    const QString folder = Pathes::Theme(Pathes::ThemeRoot(kind), id);
    if (!QDir().mkpath(folder))
        return false;
    if (preview && !Write(folder + QStringLiteral("/preview.png"), "not decoded"))
        return false;
    if (!info.isNull() && !Write(folder + QStringLiteral("/info.xml"), info))
        return false;
    return config.isNull() || Write(folder + QStringLiteral("/config.xml"), config);
}

} // namespace ThemeFiles
