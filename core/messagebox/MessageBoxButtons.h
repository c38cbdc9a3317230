#pragma once

#include "CMessageBox.h"

#include <QString>

// The one table of the message box's buttons: form name, answer, text key
// (area "CORE") and the box types that show the button.
namespace MessageBoxButtons {

struct SButton
{
    const char* objectName;
    CMessageBox::EButtonID id;
    const char* key;
    unsigned typeMask; // bit n: shown by box type n
};

constexpr unsigned Bit(CMessageBox::EMessageBoxType type)
{
    return 1u << unsigned(type);
}

constexpr SButton Table[] = {
    {"PB_MBOK", CMessageBox::BUTTON_OK, "OK",
     Bit(CMessageBox::TYPE_OK) | Bit(CMessageBox::TYPE_OKCANCEL) | Bit(CMessageBox::TYPE_OKCASHIER)},
    {"PB_MBCancel", CMessageBox::BUTTON_CANCEL, "CANCEL",
     Bit(CMessageBox::TYPE_OKCANCEL) | Bit(CMessageBox::TYPE_RETRYCANCEL)},
    {"PB_MBYes", CMessageBox::BUTTON_YES, "YES", Bit(CMessageBox::TYPE_YESNO)},
    {"PB_MBNo", CMessageBox::BUTTON_NO, "NO", Bit(CMessageBox::TYPE_YESNO)},
    {"PB_MBRetry", CMessageBox::BUTTON_RETRY, "NETPROCDLG_RETRY", Bit(CMessageBox::TYPE_RETRYCANCEL)},
    {"PB_MBCashier", CMessageBox::BUTTON_CASHIER, "CASHIER", Bit(CMessageBox::TYPE_OKCASHIER)},
};

constexpr const char* Area = "CORE";

// The form's text label, which the controller and its view both name.
inline const QString TextLabel = QStringLiteral("LB_MBText");

inline bool Shows(const SButton& button, CMessageBox::EMessageBoxType type)
{
    return unsigned(type) < 32u && (button.typeMask & Bit(type)) != 0;
}

} // namespace MessageBoxButtons
