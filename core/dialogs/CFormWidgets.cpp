/*
 * Resolves a fixed table of widget names against a form once, then answers lookups by name from
 * the result.
 */
#include "CFormWidgets.h"

#include "CUiViewController.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTextBrowser>

// A widget that is not found is still appended as null. This keeps list and table positions equal,
// which Get relies on.
void CFormWidgets::Bind(QWidget* form)
{
    m_lstWidgets.clear();
    for (int i = 0; i < m_iCount; ++i) {
        const QString name = QLatin1String(m_pTable[i].name);
        QWidget* pWidget = nullptr;
        switch (m_pTable[i].kind) {
        case Label: pWidget = CUiViewController::GetLabel(form, name); break;
        case Button: pWidget = CUiViewController::GetPushButton(form, name); break;
        case CheckBox: pWidget = CUiViewController::GetCheckBox(form, name); break;
        case LineEdit: pWidget = CUiViewController::GetLineEdit(form, name); break;
        case ProgressBar: pWidget = CUiViewController::GetProgressBar(form, name); break;
        case GroupBox: pWidget = CUiViewController::GetGroupBox(form, name); break;
        case TextBrowser: pWidget = CUiViewController::GetTextBrowser(form, name); break;
        }
        m_lstWidgets.append(pWidget);
    }
}

// Loops over the bound list, so it returns null before the first Bind. It also returns null once a
// widget has been destroyed, because the entries are guarded pointers.
QWidget* CFormWidgets::Get(const QString& name) const
{
    for (int i = 0; i < m_lstWidgets.size(); ++i) {
        if (name == QLatin1String(m_pTable[i].name))
            return m_lstWidgets.at(i);
    }
    return nullptr;
}

// Asks the table alone, so the answer does not depend on Bind or on the form.
bool CFormWidgets::IsEntry(const QString& name) const
{
    for (int i = 0; i < m_iCount; ++i) {
        if (name == QLatin1String(m_pTable[i].name))
            return true;
    }
    return false;
}
