/*
 * Runs the window of one message box: it sets up the view's texts and buttons and turns a click or
 * a closed window into one signal with a button number. The buttons come from a shared table; all
 * of them get their text, and the box type decides which are visible. Nothing is deleted on an
 * answer, as that is left to the box listening to the signal.
 */
#include "CMessageBoxController.h"

#include "CConfig.h"
#include "CMessageBoxViewController.h"
#include "MessageBoxButtons.h"

using MessageBoxButtons::TextLabel;

CMessageBoxController::CMessageBoxController(QObject* parent, CMessageBox::EMessageBoxType type,
                                             const CTranslationItem& title, const CTranslationItem& text,
                                             Qt::Alignment alignment, QWidget* parentWidget,
                                             Qt::WindowModality modality)
    : CUiController(parent), m_Type(type), m_Alignment(alignment)
{
    // The view belongs to the box, like this controller; whichever goes
    // first takes the other along.
    m_pMessageBoxView = new CMessageBoxViewController(parent, parentWidget, modality);
    m_pMessageBoxView->Init();
    // The calls below address elements of the view by name, so the view is attached first.
    SetView(m_pMessageBoxView);
    for (const MessageBoxButtons::SButton& button : MessageBoxButtons::Table)
        SetTranslationKey(QLatin1String(button.objectName), QLatin1String(button.key),
                          QLatin1String(MessageBoxButtons::Area));
    UpdateElements();

    // The translated text is tested, not the key, so a key that translates to nothing also falls
    // back to the product name.
    if (!title.GetTranslatedText().isEmpty())
        SetWindowTitleItem(title);
    else
        SetWindowTitleText(CConfig::GetInstance()->GetProductname());
    SetTranslationItem(TextLabel, text);
}

CMessageBoxController::~CMessageBoxController() = default;

CMessageBoxViewController* CMessageBoxController::GetMessageBoxView() const
{
    return m_pMessageBoxView;
}

// Closing never picks the button that commits to something: a yes/no box answers No, and a box
// with a cashier button answers OK.
CMessageBox::EButtonID CMessageBoxController::CloseAnswer(CMessageBox::EMessageBoxType type)
{
    switch (type) {
    case CMessageBox::TYPE_OK:
    case CMessageBox::TYPE_OKCASHIER: return CMessageBox::BUTTON_OK;
    case CMessageBox::TYPE_YESNO: return CMessageBox::BUTTON_NO;
    case CMessageBox::TYPE_OKCANCEL:
    case CMessageBox::TYPE_RETRYCANCEL: break;
    }
    // A box of an unknown type shows no button; closing it must still answer,
    // or the window could never go.
    return CMessageBox::BUTTON_CANCEL;
}

void CMessageBoxController::UpdateElements()
{
    for (const MessageBoxButtons::SButton& button : MessageBoxButtons::Table)
        SetVisible(QLatin1String(button.objectName), MessageBoxButtons::Shows(button, m_Type));
    // The flags are handed over as a plain number; Qt::AlignCenter, for example, arrives as 132
    // (0x84).
    SetProperty(TextLabel, "alignment", int(m_Alignment));
}

void CMessageBoxController::WindowCloseEvent()
{
    // Answered instead of deleting this controller: the box decides.
    emit signal_ButtonClicked(CloseAnswer(m_Type));
}

// The clicked element's name is looked up in the button table; a name not found there goes on to
// the base class.
void CMessageBoxController::slot_PushButtonClicked(QString identifier)
{
    for (const MessageBoxButtons::SButton& button : MessageBoxButtons::Table) {
        if (identifier == QLatin1String(button.objectName)) {
            emit signal_ButtonClicked(button.id);
            return;
        }
    }
    CUiController::slot_PushButtonClicked(identifier);
}
