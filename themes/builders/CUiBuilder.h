#pragma once

#include "CThemeBuilder.h"
#include "lumeth_global.h"

#include <QPointer>
#include <QStringList>

class QWidget;

// Loads the form of one .ui file on first request; the file's bytes stay
// cached, so a form destroyed by its user is rebuilt without a disk read.
class LUMETH_EXPORT CUiBuilder : public CThemeBuilder
{
public:
    // Builds a form compiled into the program from the same .ui file.
    typedef QWidget* (*FormFactory)();

    CUiBuilder(QString path, QSize limit);
    // With a compiled form: built by the factory, the file is not read.
    CUiBuilder(QString path, QSize limit, FormFactory compiled);
    ~CUiBuilder() override;

    CUiBuilder(const CUiBuilder&) = default;
    CUiBuilder& operator=(const CUiBuilder&) = default;

    // Null when the file is missing, empty or not a loadable form.
    QWidget* GetWidget();
    // The widgets whose content the forms built from now on leave for
    // CFormTree::BuildPart().
    void SetPartsLater(const QStringList& names) { m_lstPartsLater = names; }
    // Reads and checks the file without building a form, so that copies made
    // afterwards build theirs without touching the disk.
    void Prepare();
    void Clear() override;

private:
    // The file's bytes once they passed the limits; empty otherwise.
    QByteArray CheckedBytes();

    QPointer<QWidget> m_pWidget;
    FormFactory m_fnCompiled = nullptr;
    QStringList m_lstPartsLater;
    QByteArray m_baChecked;
    bool m_bChecked = false;
};
