#pragma once

#include "Pathes.h"
#include "ThemeTestKind.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// Theme folders of the real kinds laid out by the asset tests in their test
// installation, next to the shipped theme 1.
namespace AssetThemes {

using Entries = QList<QPair<QString, QString>>;

inline QString Dir(const char* kind, int id)
{
    return Pathes::Theme(Pathes::ThemeRoot(QLatin1String(kind)), id);
}

inline QString Shipped(const char* kind, const QString& rel)
{
    return Dir(kind, 1) + QLatin1Char('/') + rel;
}

// config.xml with the given keys and values, in order.
inline QByteArray Config(const Entries& entries)
{
    QByteArray children;
    for (const auto& entry : entries)
        children += "<config key=\"" + entry.first.toHtmlEscaped().toUtf8() + "\" value=\"" +
                    entry.second.toHtmlEscaped().toUtf8() + "\"/>\n";
    return ThemeFiles::Config(children);
}

inline bool Make(const char* kind, int id, const Entries& entries = {})
{
    return ThemeFiles::Make(QLatin1String(kind), id, ThemeFiles::Info(), Config(entries));
}

// Rewrites a theme's configuration; the container's Reload() takes it up.
inline bool SetConfig(const char* kind, int id, const Entries& entries)
{
    return ThemeFiles::Write(Dir(kind, id) + QStringLiteral("/config.xml"), Config(entries));
}

inline bool Copy(const QString& from, const QString& to)
{
    QDir().mkpath(QFileInfo(to).absolutePath());
    QFile::remove(to);
    return QFile::copy(from, to);
}

} // namespace AssetThemes
