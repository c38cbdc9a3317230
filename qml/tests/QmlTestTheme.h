#pragma once

#include "CThemeContainer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

// A theme kind of the tests' own whose current theme is always 1 below a
// folder the test chose.
class CQmlTestTheme : public CThemeContainer
{
public:
    explicit CQmlTestTheme(const QString& baseDir) : m_strBaseDir(baseDir) {}

    const QString& GetThemeName() const override { return m_strName; }
    int GetThemeID() const override { return 1; }
    void SetThemeID(int) const override {}
    QStringList GetAllowedIDs() const override { return {QStringLiteral("1")}; }
    QString GetThemeBaseDir() const override { return m_strBaseDir; }

    // Writes a file below the current theme folder.
    bool Write(const QString& relative, const QByteArray& bytes) const
    {
        const QString path = GetThemeDir() + QLatin1Char('/') + relative;
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
    }

private:
    QString m_strName = QStringLiteral("qmltest");
    QString m_strBaseDir;
};
