#pragma once

#include "CTranslationItem.h"

#include <QObject>
#include <QPointer>
#include <QString>

class CMessageBoxController;
class QWidget;

// The themed message box of the core and of every plug-in: a title, a text
// and the buttons of one fixed set. The factories show it at once and let it
// delete itself after the first answer; callers connect signal_ButtonClicked
// when they care about the answer and forget the box.
//
// Every text is shown as plain text, line breaks included: nothing a caller
// passes in (server messages, nicknames) is read as markup.
class CMessageBox : public QObject
{
    Q_OBJECT

public:
    enum EMessageBoxType : qint32 {
        TYPE_OK = 0,
        TYPE_OKCANCEL = 1,
        TYPE_YESNO = 2,
        TYPE_RETRYCANCEL = 3,
        TYPE_OKCASHIER = 4
    };
    Q_ENUM(EMessageBoxType)

    enum EButtonID : qint32 {
        BUTTON_NO = 0,
        BUTTON_CANCEL = 1,
        BUTTON_YES = 2,
        BUTTON_RETRY = 3,
        BUTTON_OK = 4,
        BUTTON_CASHIER = 5
    };
    Q_ENUM(EButtonID)

    // A box that answers but never deletes itself; the caller owns it.
    CMessageBox(QObject* parent, EMessageBoxType type, const CTranslationItem& title, const CTranslationItem& text,
                Qt::Alignment alignment, QWidget* parentWidget, Qt::WindowModality modality);
    ~CMessageBox() override;

    // Title and text by translation key and area.
    static CMessageBox* Create(QObject* parent, EMessageBoxType type, const QString& titleKey, const QString& titleArea,
                               const QString& textKey, const QString& textArea, Qt::Alignment alignment,
                               QWidget* parentWidget, Qt::WindowModality modality);
    // Title and text as fixed, untranslated texts.
    static CMessageBox* Create(QObject* parent, EMessageBoxType type, const QString& title, const QString& text,
                               Qt::Alignment alignment, QWidget* parentWidget, Qt::WindowModality modality);
    static CMessageBox* Create(QObject* parent, EMessageBoxType type, const CTranslationItem& title,
                               const CTranslationItem& text, Qt::Alignment alignment, QWidget* parentWidget,
                               Qt::WindowModality modality);

#define KV_MESSAGEBOX_FACTORY(Name)                                                                                    \
    static CMessageBox* Name(QObject* parent, const QString& titleKey, const QString& titleArea,                       \
                             const QString& textKey, const QString& textArea, Qt::Alignment alignment,                 \
                             QWidget* parentWidget, Qt::WindowModality modality);                                      \
    static CMessageBox* Name(QObject* parent, const QString& title, const QString& text, Qt::Alignment alignment,      \
                             QWidget* parentWidget, Qt::WindowModality modality);                                      \
    static CMessageBox* Name(QObject* parent, const CTranslationItem& title, const CTranslationItem& text,             \
                             Qt::Alignment alignment, QWidget* parentWidget, Qt::WindowModality modality);
    KV_MESSAGEBOX_FACTORY(OK)
    KV_MESSAGEBOX_FACTORY(OKCancel)
    KV_MESSAGEBOX_FACTORY(OKCashier)
    KV_MESSAGEBOX_FACTORY(YesNo)
    KV_MESSAGEBOX_FACTORY(RetryCancel)
#undef KV_MESSAGEBOX_FACTORY

    CMessageBoxController* GetController() const;

signals:
    void signal_ButtonClicked(CMessageBox::EButtonID buttonID);

private:
    QPointer<CMessageBoxController> m_pController;
};
