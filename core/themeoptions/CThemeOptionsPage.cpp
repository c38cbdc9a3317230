/*
 * Builds an options page from the valid themes of one container and keeps the theme records that
 * its dialog controller reads. CreatePage rebuilds the list and then the controller; Apply hands
 * the choice over, and Finish drops the controller while the list stays. The controller's signals
 * come back to slots that call virtual hooks, which a derived page can override. Translation
 * changes refill the texts, sort the list again and refresh the controller.
 */
#include "CThemeOptionsPage.h"

#include "CDynamicWidget.h"
#include "CThemeContainer.h"
#include "CThemeContainerElement.h"
#include "CThemeOptionsDialogController.h"
#include "CThemeOptionsDialogViewController.h"
#include "CTranslation.h"
#include "CTranslationItem.h"
#include "Pathes.h"
#include "ThemeOptionsResources.h"

#include <algorithm>

namespace {
QString Translated(const QString& key)
{
    CTranslationItem item;
    item.SetTranslationKey(key, QStringLiteral("CORE"));
    return item.GetTranslatedText();
}
} // namespace

CThemeOptionsPage::CThemeOptionsPage(QObject* parent, CThemeContainer* container)
    : COptionsPage(parent), m_pContainer(container)
{
    ThemeOptionsResources::Ensure();
    connect(CTranslation::GetInstance(), &CTranslation::signal_TranslationChanged, this,
            &CThemeOptionsPage::slot_TranslationChanged);
}

CThemeOptionsPage::~CThemeOptionsPage()
{
    // The controller goes first because it holds a pointer to m_lstThemes. As a child object it
    // would otherwise live until the QObject destructor, after the list is gone.
    delete m_pController.data();
    qDeleteAll(m_lstThemes);
}

CThemeOptionsDialogController* CThemeOptionsPage::GetController() const
{
    return m_pController;
}

QString CThemeOptionsPage::Name() const
{
    // The kind is put in upper case for the key: a kind named "cards" gives THEME_CARDS. PageIcon
    // uses the same name unchanged.
    const QString kind = m_pContainer ? m_pContainer->GetThemeName() : QString();
    return Translated(QStringLiteral("THEME_") + kind.toUpper());
}

QString CThemeOptionsPage::Category() const
{
    return Translated(QStringLiteral("OPTIONS_DIALOG_THEMES_TAB"));
}

QString CThemeOptionsPage::CategoryIcon() const
{
    return Pathes::ToCommonRes(QStringLiteral("res/icon/options_category_themes.png"), false);
}

QString CThemeOptionsPage::PageIcon() const
{
    const QString kind = m_pContainer ? m_pContainer->GetThemeName() : QString();
    return Pathes::ToCommonRes(QStringLiteral("res/icon/options_page_theme_") + kind + QStringLiteral(".png"), false);
}

QWidget* CThemeOptionsPage::CreatePage()
{
    // The list is rebuilt before the permission check, so an override of AllowThemePage can judge
    // the new entries. When the check fails, the old controller is already gone and Apply has
    // nothing to do.
    InitThemeList();
    delete m_pController.data();
    if (!AllowThemePage())
        return nullptr;
    m_pController = new CThemeOptionsDialogController(this, m_pContainer, &m_lstThemes);
    using C = CThemeOptionsDialogController;
    using P = CThemeOptionsPage;
    // Connected before Create, so a selection signal sent while the controls are being filled
    // would already reach the page.
    connect(m_pController, &C::signal_SelectedThemeIDChanged, this, &P::slot_SelectedThemeIDChanged);
    connect(m_pController, &C::signal_NextPreviewClicked, this, &P::slot_NextPreviewClicked);
    connect(m_pController, &C::signal_PreviousPreviewClicked, this, &P::slot_PreviousPreviewClicked);
    m_pController->Create();
    CUiViewController* pView = m_pController->GetView();
    return pView ? pView->GetDynamicWidget() : nullptr;
}

void CThemeOptionsPage::Apply()
{
    if (m_pController)
        m_pController->Apply();
}

void CThemeOptionsPage::Finish()
{
    delete m_pController.data();
}

QList<int> CThemeOptionsPage::ValidThemeIDs() const
{
    QList<int> ids;
    if (!m_pContainer)
        return ids;
    // The element table also holds elements made on request for IDs that
    // name no usable theme; those are neither listed nor counted.
    for (int id : m_pContainer->GetLoadedThemeIDs()) {
        if (m_pContainer->GetElement(id)->IsThemeValid())
            ids.append(id);
    }
    return ids;
}

bool CThemeOptionsPage::AllowThemePage()
{
    // A single theme leaves nothing to choose, so the page needs at least two.
    return ValidThemeIDs().size() > 1;
}

void CThemeOptionsPage::InitThemeList()
{
    qDeleteAll(m_lstThemes);
    m_lstThemes.clear();
    for (int id : ValidThemeIDs()) {
        STheme* pTheme = new STheme;
        pTheme->iID = id;
        // Each theme starts with one preview, which matches the default preview index 0. A derived
        // page can append more in CustomThemeListChanges.
        pTheme->lstPreviews.append({m_pContainer->GetPreviewPath(id), QString(), 0});
        m_lstThemes.append(pTheme);
    }
    // The hook runs before the texts are read and sorted, so themes it adds also get a title and
    // their place in the order.
    CustomThemeListChanges();
    slot_TranslationChanged();
}

bool CThemeOptionsPage::SortThemes(const STheme* a, const STheme* b)
{
    // Null entries go behind the others, and two nulls count as equal, which keeps the strict
    // ordering std::sort needs. Titles compare without regard to case, so "blue" comes before
    // "Red".
    if (!a)
        return false;
    if (!b)
        return true;
    return a->strTitle.toLower() < b->strTitle.toLower();
}

void CThemeOptionsPage::slot_TranslationChanged()
{
    if (m_pContainer) {
        for (STheme* pTheme : qAsConst(m_lstThemes)) {
            pTheme->strTitle = m_pContainer->GetTitle(pTheme->iID);
            pTheme->strDescription = m_pContainer->GetDescription(pTheme->iID);
        }
    }
    // Runs ahead of the sort, so titles changed by an override still decide the order.
    TranslationChanged();
    std::sort(m_lstThemes.begin(), m_lstThemes.end(), &CThemeOptionsPage::SortThemes);
    // Sorting moves themes to other rows, so the combo box must be filled again. The selection
    // survives because the controller keeps an ID, not a row.
    if (m_pController)
        m_pController->UpdateThemes();
}

CThemeOptionsPage::STheme* CThemeOptionsPage::FindSelectedTheme() const
{
    if (!m_pController)
        return nullptr;
    const int id = m_pController->GetSelectedThemeID();
    for (STheme* pTheme : m_lstThemes) {
        if (pTheme && pTheme->iID == id)
            return pTheme;
    }
    return nullptr;
}

void CThemeOptionsPage::StepPreview(int step)
{
    STheme* pTheme = FindSelectedTheme();
    if (!pTheme)
        return;
    const int count = pTheme->lstPreviews.size();
    // Without previews there is nothing to step through.
    if (count == 0)
        return;
    int index = pTheme->iPreviewIndex;
    // An index outside the list starts from the first preview.
    if (index < 0 || index >= count)
        index = 0;
    // Adding count keeps the left side of % from going negative, since C++ would then give a
    // negative remainder. With 3 previews, a step back from 0 gives (0 - 1 + 3) % 3 = 2, and a
    // step on from 2 gives 6 % 3 = 0.
    pTheme->iPreviewIndex = (index + step + count) % count;
    // The controller exists here, as FindSelectedTheme returns null without one.
    m_pController->UpdatePreviews();
}

void CThemeOptionsPage::NextPreview()
{
    StepPreview(1);
}

void CThemeOptionsPage::PreviousPreview()
{
    StepPreview(-1);
}

// Empty hooks for derived pages. SelectedThemeIDChanged runs when the new ID is stored but its
// description and preview are not yet shown.
void CThemeOptionsPage::SelectedThemeIDChanged() {}
void CThemeOptionsPage::CustomThemeListChanges() {}
void CThemeOptionsPage::TranslationChanged() {}

void CThemeOptionsPage::slot_SelectedThemeIDChanged()
{
    SelectedThemeIDChanged();
}

void CThemeOptionsPage::slot_NextPreviewClicked()
{
    NextPreview();
}

void CThemeOptionsPage::slot_PreviousPreviewClicked()
{
    PreviousPreview();
}
