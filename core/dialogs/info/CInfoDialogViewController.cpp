/*
 * Shows names and versions as two-column grids inside the info dialog's group boxes. slot_SetInfo
 * turns each map into rows with Rows, and Fill replaces whatever an earlier call put in the box.
 * Fill can therefore run any number of times on the same form. The other widget properties come in
 * through slot_SetProperty.
 */
#include "CInfoDialogViewController.h"

#include "CTitleBar.h"
#include "CoreResources.h"
#include "Pathes.h"
#include "Themes.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

namespace {
using W = CFormWidgets;
constexpr W::SEntry InfoWidgets[] = {
    {"GB_Plugins", W::GroupBox},
    {"GB_Core", W::GroupBox},
    {"LB_Copyright", W::Label},
};

// Names come from plug-ins: shown as they stand, never as markup.
QLabel* PlainLabel(const QString& text)
{
    auto* pLabel = new QLabel(text);
    pLabel->setTextFormat(Qt::PlainText);
    return pLabel;
}

// Swaps the box's content for the given rows; a null box, from a form without it, is left alone.
// The new labels have no parent until setLayout at the end, which makes them direct children of
// the box, and that is how the next call finds them again. Named labels that belong to the form
// are kept.
void Fill(QGroupBox* box, const QList<QPair<QString, QString>>& rows)
{
    if (!box)
        return;
    // The rows of an earlier fill go first, at once: a box takes no new
    // layout while it holds one. Our labels are the unnamed ones.
    for (QLabel* pLabel : box->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (pLabel->objectName().isEmpty())
            delete pLabel;
    }
    // Deleting a layout does not delete its widgets, so the labels had to go separately. With no
    // layout yet this deletes null, which does nothing.
    delete box->layout();
    auto* pGrid = new QGridLayout;
    pGrid->setColumnStretch(0, 1);
    pGrid->setColumnStretch(1, 1);
    int row = 0;
    for (const auto& entry : rows) {
        pGrid->addWidget(PlainLabel(entry.first), row, 0);
        pGrid->addWidget(PlainLabel(entry.second), row, 1);
        ++row;
    }
    box->setLayout(pGrid);
}

// QMap iterates in key order, case-sensitively, so "B" comes before "a". The version is printed as
// one plain decimal number: 0x0102 gives "258".
QList<QPair<QString, QString>> Rows(const QMap<QString, quint32>& versions)
{
    QList<QPair<QString, QString>> rows;
    for (auto it = versions.cbegin(); it != versions.cend(); ++it)
        rows.append({it.key(), QString::number(it.value(), 10)});
    return rows;
}
} // namespace

CInfoDialogViewController::CInfoDialogViewController(QObject* parent)
    : CUiViewController(parent, nullptr, Qt::WindowFlags(), Qt::NonModal), m_Widgets(InfoWidgets)
{
    CoreResources::Init();
    CreateWidget(Themes::General(), QStringLiteral("InfoDialog"),
                 Pathes::ToCommonRes(QStringLiteral("res/ui/infodialog.ui"), false));
    SetWidget(nullptr);
}

CInfoDialogViewController::~CInfoDialogViewController() = default;

void CInfoDialogViewController::Init()
{
    CUiViewController::Init();
    UseCustomWindow(new CTitleBar(Themes::General(), QString()));
}

void CInfoDialogViewController::SetWidget(QWidget* form)
{
    m_Widgets.Bind(form);
}

void CInfoDialogViewController::slot_SetProperty(QString identifier, const char* name, QVariant value)
{
    if (m_Widgets.IsEntry(identifier)) {
        SetProperty(m_Widgets.Get(identifier), name, value);
        return;
    }
    CUiViewController::slot_SetProperty(identifier, name, value);
}

void CInfoDialogViewController::slot_SetInfo(QMap<QString, quint32> main, QMap<QString, quint32> plugins)
{
    // The toolkit this program runs on, not the one it was once built for.
    QList<QPair<QString, QString>> core{{QStringLiteral("Qt"), QString::fromLatin1(qVersion())}};
    // Appending keeps Qt in row 0; the entries of main follow from row 1.
    core += Rows(main);
    Fill(qobject_cast<QGroupBox*>(m_Widgets.Get(QStringLiteral("GB_Core"))), core);
    Fill(qobject_cast<QGroupBox*>(m_Widgets.Get(QStringLiteral("GB_Plugins"))), Rows(plugins));
}
