#pragma once

#include "ThemeTestKind.h"

#include <QByteArray>
#include <QString>

// Theme trees for the dialog tests: one "dialog" component whose forms and
// style sheets differ by size class, so a test can tell which one is shown.
namespace DialogThemes {

inline QByteArray Form(const QByteArray& which, const QByteArray& extra = QByteArray())
{
    return QByteArray("<?xml version='1.0' encoding='UTF-8'?>\n<ui version='4.0'><class>Form</class>"
                      "<widget class='QWidget' name='W_Form'><layout class='QVBoxLayout' name='vl'>"
                      "<item><widget class='QLabel' name='LB_Which'><property name='text'><string>") +
           which + "</string></property></widget></item>" + extra + "</layout></widget></ui>\n";
}

inline QByteArray Sheet(const QByteArray& colour)
{
    return QByteArray("QLabel {\ncolor: ") + colour +
           ";\n}\nQLabel.title {\nfont-weight: bold;\n}\n"
           "QLabel.warn {\ncolor: red;\n}\n";
}

// Theme `id` of `kind` with a component "dialog": "small" below 500 x 400 (or `smallLimit`),
// "big" above. `attributes` go on the component element; `extraBigUi` adds
// layout items to the big form only.
inline bool Make(const QString& kind, int id, const QByteArray& attributes, const QByteArray& extraUi = QByteArray(),
                 const QByteArray& extraBigUi = QByteArray(), const QByteArray& smallLimit = "h='500' v='400'")
{
    const QByteArray component = "<component name='Dialog' " + attributes +
                                 "><any><css src='big.css'/><ui src='big.ui'/></any>"
                                 "<s " +
                                 smallLimit + "><css src='small.css'/><ui src='small.ui'/></s></component>";
    if (!ThemeFiles::Make(kind, id, ThemeFiles::Info(), ThemeFiles::Config(component)))
        return false;
    const QString dir = Pathes::Theme(Pathes::ThemeRoot(kind), id);
    for (const char* size : {"big", "small"}) {
        const QString base = dir + QLatin1Char('/') + QLatin1String(size);
        if (!ThemeFiles::Write(base + QStringLiteral(".css"), Sheet(qstrcmp(size, "big") == 0 ? "blue" : "green")) ||
            !ThemeFiles::Write(base + QStringLiteral(".ui"),
                               Form(size, qstrcmp(size, "big") == 0 ? extraUi + extraBigUi : extraUi)))
            return false;
    }
    return true;
}

} // namespace DialogThemes
