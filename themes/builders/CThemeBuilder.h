#pragma once

#include "lumeth_global.h"

#include <QByteArray>
#include <QSize>
#include <QString>

// One file of a themed component with the window size up to which it is
// used. Builders are values: lists hold them by value and copies share the
// product of the builder they were copied from until it is destroyed.
class LUMETH_EXPORT CThemeBuilder
{
public:
    CThemeBuilder(QString path, QSize limit);
    virtual ~CThemeBuilder();

    CThemeBuilder(const CThemeBuilder&) = default;
    CThemeBuilder& operator=(const CThemeBuilder&) = default;

    QString GetFilePath() const { return m_strFilePath; }
    QSize GetSize() const { return m_Size; }
    // True when the limit is not greater than `size`: width first, then height.
    bool IsSmallerThan(QSize size) const;
    // The file's bytes, read once; a missing file is settled as empty until
    // Clear(), a file that does not open is tried again.
    QByteArray ReadFile();
    virtual void Clear();

private:
    QString m_strFilePath;
    QSize m_Size;
    QByteArray m_baFile;
    bool m_bRead = false;
};
