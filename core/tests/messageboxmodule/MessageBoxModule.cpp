#include "CMessageBox.h"

// A module that carries its own copy of the message box, as every plug-in
// does. Only these two functions are meant to be visible from outside.

extern "C" Q_DECL_EXPORT QObject* kvShowMessageBox(const char* text)
{
    return CMessageBox::YesNo(nullptr, QStringLiteral(KV_MODULE_NAME), QString::fromUtf8(text), Qt::AlignCenter,
                              nullptr, Qt::NonModal);
}

extern "C" Q_DECL_EXPORT const QMetaObject* kvMessageBoxMetaObject()
{
    return &CMessageBox::staticMetaObject;
}
