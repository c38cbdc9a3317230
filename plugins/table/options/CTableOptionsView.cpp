/*
 * Builds the form of a table options page from its component name: "slideroptions" leads to
 * res/ui/slideroptions.ui. Init() goes straight to CUiViewController's set-up.
 */
#include "CTableOptionsView.h"

CTableOptionsView::CTableOptionsView(QObject* parent, const QString& component, const SEntry* entries, int count)
    : CDialogFormView(parent, nullptr, Qt::WindowFlags(), Qt::NonModal, entries, count, true)
{
    CreateForm(component, QStringLiteral("res/ui/") + component + QStringLiteral(".ui"));
}

CTableOptionsView::~CTableOptionsView() = default;

void CTableOptionsView::Init()
{
    CUiViewController::Init();
}
