#pragma once

#include "CDialogFormView.h"

// The form of one of the table's option pages. It lives inside the core's
// options dialog, so it gets no title bar of its own; every label shows
// plain text.
class CTableOptionsView : public CDialogFormView
{
    Q_OBJECT

public:
    ~CTableOptionsView() override;

    // The base's set-up without a title bar.
    void Init();

protected:
    // The general theme's component, with the compiled-in form
    // "res/ui/<component>.ui" where the theme has none.
    CTableOptionsView(QObject* parent, const QString& component, const SEntry* entries, int count);
    template <int N>
    CTableOptionsView(QObject* parent, const QString& component, const SEntry (&entries)[N])
        : CTableOptionsView(parent, component, entries, N)
    {
    }
};
