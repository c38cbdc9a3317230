/*
 * Relays the Enter call from QML to C++ listeners as a signal.
 */
#include "CModelLineEdit.h"

CModelLineEdit::CModelLineEdit(QObject* parent) : CModelTranslationItem(parent)
{}

CModelLineEdit::~CModelLineEdit() = default;

KV_MODEL_STRING_TYPE(CModelLineEdit)

void CModelLineEdit::EnterClicked()
{
    emit signal_EnterClicked();
}
