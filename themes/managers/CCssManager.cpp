/*
 * Holds one component's style builders and tells listeners when to fetch the style again. Init()
 * connects the theme and hot-reload signals, then calls slot_ThemeChanged() itself for the first
 * fill. A theme change replaces the builders, while a hot reload keeps them and only clears each
 * one.
 */
#include "CCssManager.h"

#include "CCssStyle.h"
#include "CThemeContainer.h"
#include "CThemeContainerElement.h"
#include "CThemeReloader.h"
#include "ChooseBySize.h"

CCssManager::CCssManager(QObject* parent, CThemeContainer* container, const QString& name)
    : QObject(parent), m_strName(name.toLower()), m_pContainer(container)
{}

CCssManager::~CCssManager() = default;

void CCssManager::Init()
{
    if (m_pContainer)
        connect(m_pContainer, SIGNAL(signal_ThemeChanged()), this, SLOT(slot_ThemeChanged()));
    connect(CThemeReloader::GetInstance(), SIGNAL(signal_ReloadCss()), this, SLOT(slot_ReloadCss()));
    slot_ThemeChanged();
}

CCssStyle* CCssManager::GetCss(QSize size)
{
    const int index = ChooseBySize(m_lstBuilders, size);
    // ChooseBySize() gives -1 only for an empty list.
    return index < 0 ? nullptr : m_lstBuilders[index].GetCssStyle();
}

void CCssManager::RefreshTheme()
{
    // Dropping the old copies retires the styles handed out before.
    m_lstBuilders = m_pContainer ? m_pContainer->GetCssBuilders(m_strName) : QList<CCssBuilder>();
    emit signal_CssChanged();
}

void CCssManager::slot_ThemeElementChanged()
{
    RefreshTheme();
}

void CCssManager::slot_ThemeChanged()
{
    // The watch moves first, so that later changes of the new element reach
    // slot_ThemeElementChanged().
    WatchCurrentElement(this, m_pElement, m_pContainer);
    RefreshTheme();
}

void CCssManager::slot_ReloadCss()
{
    for (CCssBuilder& builder : m_lstBuilders)
        builder.Clear();
    emit signal_CssChanged();
}
