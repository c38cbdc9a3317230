#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

// The widgets a dialog uses from its form, bound by objectName from a table.
// A widget the form lacks stays null, so every command for it is a no-op.
class CFormWidgets
{
public:
    enum EKind { Label, Button, CheckBox, LineEdit, ProgressBar, GroupBox, TextBrowser };
    struct SEntry
    {
        const char* name;
        EKind kind;
    };

    template <size_t N> explicit CFormWidgets(const SEntry (&table)[N]) : m_pTable(table), m_iCount(int(N)) {}

    // Looks every entry up in the form (null: unbinds all).
    void Bind(QWidget* form);
    // The bound widget; null when the form lacks it or the name is no entry.
    QWidget* Get(const QString& name) const;
    bool IsEntry(const QString& name) const;

private:
    const SEntry* m_pTable;
    int m_iCount;
    QList<QPointer<QWidget>> m_lstWidgets;
};
