#pragma once

#include "rowane_global.h"

#include <QList>
#include <QPixmap>
#include <QString>

// The lists' icon pictures and the icons composed of them, one pixmap each
// for the whole process. Ten thousand rows show a handful of distinct icons:
// each row painting its own with a painter, and reading its pictures by file
// name, was most of the cost of a list's transfer.
class ROWANE_EXPORT CListIconCache
{
public:
    // The picture at path, read once; null when it cannot be read.
    static QPixmap Picture(const QString& path);
    // The pictures side by side, top-aligned on a transparent ground, made
    // once per distinct sequence of pictures; null when they are all null.
    static QPixmap Composed(const QList<QPixmap>& pictures);
    // How many composed icons were painted since the process began.
    static int ComposedCount();
    // Forgets every picture, e.g. when the files may have changed.
    static void Clear();
};
