/*
 * Creates message boxes and carries their answer to the caller. The named factories and the string
 * overloads all end in the one Create that takes translation items; it builds the box and arranges
 * its deletion, which the bare constructor does not. The box shows its window through a controller
 * it owns, and the controller's answer is passed on as the box's own signal. A shower function
 * registered through MessageBoxSeam replaces controller and window; it is read at each
 * construction, so it must be set before the box is made.
 */
#include "CMessageBox.h"

#include "CMessageBoxController.h"
#include "MessageBoxSeam.h"

namespace {
// Shared by all boxes; null means that boxes show their real window.
MessageBoxSeam::Shower s_Shower = nullptr;

CTranslationItem KeyItem(const QString& key, const QString& area)
{
    CTranslationItem item;
    item.SetTranslationKey(key, area);
    return item;
}

// The text is taken as it stands. A translation key passed this way would itself appear in the
// box.
CTranslationItem TextItem(const QString& text)
{
    CTranslationItem item;
    item.SetText(text);
    return item;
}
} // namespace

CMessageBox::CMessageBox(QObject* parent, EMessageBoxType type, const CTranslationItem& title,
                         const CTranslationItem& text, Qt::Alignment alignment, QWidget* parentWidget,
                         Qt::WindowModality modality)
    : QObject(parent)
{
    // Receivers may connect by the string signature and queue the answer.
    qRegisterMetaType<CMessageBox::EButtonID>();
    // The shower gets neither the alignment nor the parent widget, and the controller stays null.
    // It runs inside the constructor, before Create or a caller could connect, so an answer
    // emitted during this call reaches nobody; it has to come later.
    if (MessageBoxSeam::Shower shower = MessageBoxSeam::GetShower()) {
        shower(this, type, title, text, modality);
        return;
    }
    // The box is the controller's parent, so deleting the box deletes the controller too.
    m_pController = new CMessageBoxController(this, type, title, text, alignment, parentWidget, modality);
    // Signal to signal, connected before the window is shown so that no answer can slip past the
    // box.
    connect(m_pController, &CMessageBoxController::signal_ButtonClicked, this, &CMessageBox::signal_ButtonClicked);
    m_pController->ShowWindow(true);
}

CMessageBox::~CMessageBox() = default;

// Null when a shower took the box over, and again once the controller is destroyed, because the
// guarded pointer clears itself.
CMessageBoxController* CMessageBox::GetController() const
{
    return m_pController;
}

CMessageBox* CMessageBox::Create(QObject* parent, EMessageBoxType type, const CTranslationItem& title,
                                 const CTranslationItem& text, Qt::Alignment alignment, QWidget* parentWidget,
                                 Qt::WindowModality modality)
{
    CMessageBox* pBox = new CMessageBox(parent, type, title, text, alignment, parentWidget, modality);
    // This connection is made before any caller's and so runs first. Deleting at once would
    // destroy the box before the caller's slot hears the answer; deleteLater waits for the event
    // loop. It also frees a box created without a parent.
    connect(pBox, &CMessageBox::signal_ButtonClicked, pBox, &QObject::deleteLater);
    // A window destroyed with its parent widget takes its controller along;
    // the box would be left behind with nothing to show and no answer to give.
    if (pBox->m_pController)
        connect(pBox->m_pController, &QObject::destroyed, pBox, &QObject::deleteLater);
    // The box is still alive here, so the caller can connect to it, but it goes after the first
    // answer. Anyone keeping the pointer longer should hold it in a QPointer.
    return pBox;
}

// Four strings mean key and area for title and text; two strings, as in the next overload, mean
// finished texts.
CMessageBox* CMessageBox::Create(QObject* parent, EMessageBoxType type, const QString& titleKey,
                                 const QString& titleArea, const QString& textKey, const QString& textArea,
                                 Qt::Alignment alignment, QWidget* parentWidget, Qt::WindowModality modality)
{
    return Create(parent, type, KeyItem(titleKey, titleArea), KeyItem(textKey, textArea), alignment, parentWidget,
                  modality);
}

CMessageBox* CMessageBox::Create(QObject* parent, EMessageBoxType type, const QString& title, const QString& text,
                                 Qt::Alignment alignment, QWidget* parentWidget, Qt::WindowModality modality)
{
    return Create(parent, type, TextItem(title), TextItem(text), alignment, parentWidget, modality);
}

// Each use defines the three overloads of one named factory, which differ only in how title and
// text are given. The header has a macro of the same name that declares them and undefines it
// again, so it can be defined anew here. A new name needs a line in both places.
#define KV_MESSAGEBOX_FACTORY(Name, Type)                                                                              \
    CMessageBox* CMessageBox::Name(QObject* parent, const QString& titleKey, const QString& titleArea,                 \
                                   const QString& textKey, const QString& textArea, Qt::Alignment alignment,           \
                                   QWidget* parentWidget, Qt::WindowModality modality)                                 \
    {                                                                                                                  \
        return Create(parent, Type, titleKey, titleArea, textKey, textArea, alignment, parentWidget, modality);        \
    }                                                                                                                  \
    CMessageBox* CMessageBox::Name(QObject* parent, const QString& title, const QString& text,                         \
                                   Qt::Alignment alignment, QWidget* parentWidget, Qt::WindowModality modality)        \
    {                                                                                                                  \
        return Create(parent, Type, title, text, alignment, parentWidget, modality);                                   \
    }                                                                                                                  \
    CMessageBox* CMessageBox::Name(QObject* parent, const CTranslationItem& title, const CTranslationItem& text,       \
                                   Qt::Alignment alignment, QWidget* parentWidget, Qt::WindowModality modality)        \
    {                                                                                                                  \
        return Create(parent, Type, title, text, alignment, parentWidget, modality);                                   \
    }
// The type names need no class prefix because they are used inside member function bodies.
KV_MESSAGEBOX_FACTORY(OK, TYPE_OK)
KV_MESSAGEBOX_FACTORY(OKCancel, TYPE_OKCANCEL)
KV_MESSAGEBOX_FACTORY(OKCashier, TYPE_OKCASHIER)
KV_MESSAGEBOX_FACTORY(YesNo, TYPE_YESNO)
KV_MESSAGEBOX_FACTORY(RetryCancel, TYPE_RETRYCANCEL)
#undef KV_MESSAGEBOX_FACTORY

void MessageBoxSeam::SetShower(Shower shower)
{
    // Affects only boxes created afterwards; passing null brings the real window back.
    s_Shower = shower;
}

MessageBoxSeam::Shower MessageBoxSeam::GetShower()
{
    return s_Shower;
}
