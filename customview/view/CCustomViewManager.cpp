/*
 * Picks the layout document for one view name. Init() connects to theme changes and layout
 * reloads, then loads the builders, and each later change replaces or clears them and emits
 * signal_CustomViewChanged(). Receivers answer by calling GetCustomViewData() again with their
 * size.
 */
#include "CCustomViewManager.h"

#include "CThemeContainer.h"
#include "CThemeContainerElement.h"
#include "CThemeReloader.h"
#include "ChooseBySize.h"

CCustomViewManager::CCustomViewManager(QObject* parent, CThemeContainer* container, const QString& name,
                                       const QStringList& variableElements)
    : QObject(parent), m_strName(name.toLower()), m_pContainer(container), m_lstVariableElements(variableElements)
{}

CCustomViewManager::~CCustomViewManager() = default;

void CCustomViewManager::Init()
{
    if (m_pContainer)
        connect(m_pContainer, &CThemeContainer::signal_ThemeChanged, this, &CCustomViewManager::slot_ThemeChanged);
    connect(CThemeReloader::GetInstance(), &CThemeReloader::signal_ReloadCustomView, this,
            &CCustomViewManager::slot_ReloadCustomView);
    slot_ThemeChanged();
}

CCustomViewData* CCustomViewManager::GetCustomViewData(QSize size)
{
    m_iChosenBuilder = ChooseBySize(m_lstBuilders, size);
    // A negative index means no builder was chosen; callers must expect a null document.
    if (m_iChosenBuilder < 0)
        return nullptr;
    return m_lstBuilders[m_iChosenBuilder].GetCustomViewData(m_lstVariableElements);
}

CPixmapCache* CCustomViewManager::GetPixmapCache() const
{
    return m_pElement ? m_pElement->GetPixmapCache() : nullptr;
}

void CCustomViewManager::RefreshTheme()
{
    // The old index belongs to the list replaced on the next line.
    m_iChosenBuilder = -1;
    m_lstBuilders = m_pContainer ? m_pContainer->GetCustomViewBuilders(m_strName) : QList<CCustomViewBuilder>();
    emit signal_CustomViewChanged();
}

void CCustomViewManager::slot_ThemeChanged()
{
    WatchCurrentElement(this, m_pElement, m_pContainer);
    RefreshTheme();
}

void CCustomViewManager::slot_ThemeElementChanged()
{
    RefreshTheme();
}

void CCustomViewManager::slot_ReloadCustomView()
{
    // Iterates by reference, so the list's own builders are cleared, and before the signal,
    // because CCustomView asks for its document inside the slot.
    for (CCustomViewBuilder& builder : m_lstBuilders)
        builder.Clear();
    emit signal_CustomViewChanged();
}
