/*
 * Turns a selected theme ID into what the dialog shows: combo box rows, a description and a
 * preview picture. The themes are borrowed through a pointer to a list owned elsewhere, so that
 * list must outlive the controller. A choice in the combo box runs through
 * slot_ComboBoxIndexChanged and SetSelectedThemeID to UpdateSelectedTheme and UpdatePreviews,
 * while clicks on the two preview buttons are only passed on as signals. Create has to run first,
 * since it builds and connects the view.
 */
#include "CThemeOptionsDialogController.h"

#include "CThemeContainer.h"
#include "CThemeOptionsDialogViewController.h"

CThemeOptionsDialogController::CThemeOptionsDialogController(QObject* parent, CThemeContainer* container,
                                                             const QList<CThemeOptionsPage::STheme*>* themes)
    : CUiController(parent), m_pThemes(themes), m_pContainer(container)
{}

CThemeOptionsDialogController::~CThemeOptionsDialogController() = default;

void CThemeOptionsDialogController::Create()
{
    m_pThemeView = new CThemeOptionsDialogViewController(this);
    // Connected ahead of UpdateElements, whose signal_ChangePreview carries the first picture to
    // the view.
    connect(this, &CThemeOptionsDialogController::signal_ChangePreview, m_pThemeView,
            &CThemeOptionsDialogViewController::slot_ChangePreview);
    if (m_pContainer)
        connect(m_pContainer, &CThemeContainer::signal_ThemeChanged, this,
                &CThemeOptionsDialogController::slot_ThemeChanged);
    Init();
    UpdateElements();
}

void CThemeOptionsDialogController::Init()
{
    m_pThemeView->Init();
    SetView(m_pThemeView);
    SetTranslationKey(QStringLiteral("LB_SelectTheme"), QStringLiteral("PLEASE_SELECT_THEME"),
                      QStringLiteral("CORE"));
    for (const char* name : {"LB_Description", "PB_Previous", "PB_Next", "LB_PreviewDescription"})
        SetTranslationText(QLatin1String(name), QString());
}

void CThemeOptionsDialogController::UpdateElements()
{
    UpdateThemes();
}

int CThemeOptionsDialogController::GetSelectedThemeID()
{
    // -1 means nothing has been picked here, so the container's current ID is fetched on first use
    // and kept. Without a container the result stays -1.
    if (m_iSelectedID == -1 && m_pContainer)
        m_iSelectedID = m_pContainer->GetThemeID();
    return m_iSelectedID;
}

const CThemeOptionsPage::STheme* CThemeOptionsDialogController::Find(int id) const
{
    if (!m_pThemes)
        return nullptr;
    for (const CThemeOptionsPage::STheme* pTheme : *m_pThemes) {
        if (pTheme && pTheme->iID == id)
            return pTheme;
    }
    return nullptr;
}

void CThemeOptionsDialogController::UpdateThemes()
{
    const int selected = GetSelectedThemeID();
    QList<QString> titles;
    int row = -1;
    if (m_pThemes) {
        for (const CThemeOptionsPage::STheme* pTheme : *m_pThemes) {
            if (!pTheme)
                continue;
            // The row is the number of titles gathered so far, taken before this one is added:
            // with two titles in the list, the selected theme becomes row 2. If the selected ID is
            // not found, the row stays -1.
            if (pTheme->iID == selected)
                row = titles.size();
            titles << pTheme->strTitle;
        }
    }
    SetComboBoxEntries(QStringLiteral("CO_Themes"), titles, row);
    UpdateSelectedTheme();
}

void CThemeOptionsDialogController::UpdateSelectedTheme()
{
    SetEnabled(QStringLiteral("CO_Themes"), m_pThemes && m_pThemes->size() > 1);
    const CThemeOptionsPage::STheme* pTheme = Find(GetSelectedThemeID());
    SetTranslationText(QStringLiteral("LB_Description"), pTheme ? pTheme->strDescription : QString());
    UpdatePreviews();
}

void CThemeOptionsDialogController::UpdatePreviews()
{
    const CThemeOptionsPage::STheme* pTheme = Find(GetSelectedThemeID());
    const int count = pTheme ? pTheme->lstPreviews.size() : 0;
    const int index = pTheme ? pTheme->iPreviewIndex : -1;
    // The index is checked against the count because both come from the theme and may disagree.
    // With 3 previews and index 1, the buttons appear and the second path is sent; with 1 preview
    // and index 0, the buttons are hidden but the path is still sent.
    const bool valid = index >= 0 && index < count;
    const bool several = count > 1;
    for (const char* name : {"PB_Previous", "PB_Next", "F_PreviewDescription"})
        SetVisible(QLatin1String(name), several);
    if (several)
        SetTranslationText(QStringLiteral("LB_PreviewDescription"),
                           valid ? pTheme->lstPreviews.at(index).strDescription : QString());
    if (valid)
        emit signal_ChangePreview(pTheme->lstPreviews.at(index).strPath);
}

void CThemeOptionsDialogController::SetSelectedThemeID(int id)
{
    if (id == GetSelectedThemeID())
        return;
    // The ID is stored before the signal, so a listener asking for the selection gets the new one.
    // The refresh comes last and so shows preview changes made by a listener.
    m_iSelectedID = id;
    emit signal_SelectedThemeIDChanged();
    UpdateSelectedTheme();
}

void CThemeOptionsDialogController::slot_ComboBoxIndexChanged(QString identifier, int index)
{
    if (identifier != QLatin1String("CO_Themes")) {
        CUiController::slot_ComboBoxIndexChanged(identifier, index);
        return;
    }
    // ID 0 is the fallback for a row outside the list or a null entry.
    int id = 0;
    if (m_pThemes && index >= 0 && index < m_pThemes->size() && m_pThemes->at(index))
        id = m_pThemes->at(index)->iID;
    SetSelectedThemeID(id);
}

void CThemeOptionsDialogController::slot_PushButtonClicked(QString identifier)
{
    if (identifier == QLatin1String("PB_Next"))
        emit signal_NextPreviewClicked();
    else if (identifier == QLatin1String("PB_Previous"))
        emit signal_PreviousPreviewClicked();
    else
        CUiController::slot_PushButtonClicked(identifier);
}

void CThemeOptionsDialogController::Apply()
{
    if (m_pContainer)
        m_pContainer->SetThemeID(GetSelectedThemeID());
}

void CThemeOptionsDialogController::slot_ThemeChanged()
{
    // Dropping the local choice makes GetSelectedThemeID read the container again, so a pick not
    // yet applied gives way to the theme just set.
    m_iSelectedID = -1;
    UpdateElements();
}
