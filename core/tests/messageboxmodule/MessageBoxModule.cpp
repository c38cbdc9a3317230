#include "CMessageBox.h"
#include "CThemeOptionsPage.h"
#include "Themes.h"

#include <QFile>
#include <QPixmap>

// A module that carries its own copy of the message box and the theme option
// page, as every plug-in does. Only these functions are meant to be visible from outside.

extern "C" Q_DECL_EXPORT QObject* kvShowMessageBox(const char* text)
{
    return CMessageBox::YesNo(nullptr, QStringLiteral(KV_MODULE_NAME), QString::fromUtf8(text), Qt::AlignCenter,
                              nullptr, Qt::NonModal);
}

extern "C" Q_DECL_EXPORT const QMetaObject* kvMessageBoxMetaObject()
{
    return &CMessageBox::staticMetaObject;
}

// The theme option page travels the same way.
extern "C" Q_DECL_EXPORT const QMetaObject* kvThemePageMetaObject()
{
    return &CThemeOptionsPage::staticMetaObject;
}

// Whether a page made in this module finds its icon and built-in form.
extern "C" Q_DECL_EXPORT bool kvThemePageHasItsResources()
{
    CThemeOptionsPage page(nullptr, Themes::General());
    return !QPixmap(page.PageIcon()).isNull() && QFile::exists(QStringLiteral(":/res/ui/themeoptionsdialog.ui"));
}
