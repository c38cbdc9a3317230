/*
 * Keeps one component's forms for each window size and tells listeners when to fetch them again. A
 * theme change runs LoadUis(), which takes new builders, drops those without a widget and, if none
 * is left, puts in the fallback form. A hot reload only clears the builders it has.
 */
#include "CUiManager.h"

#include "CThemeContainer.h"
#include "CThemeContainerElement.h"
#include "CThemeReloader.h"
#include "ChooseBySize.h"

#include <QHash>
#include <QWidget>

namespace {
QHash<QString, QStringList>& PartsLater()
{
    static QHash<QString, QStringList> s_hshParts;
    return s_hshParts;
}
} // namespace

void CUiManager::SetPartsLater(const QString& component, const QStringList& names)
{
    PartsLater().insert(component.toLower(), names);
}

CUiManager::CUiManager(QObject* parent, CThemeContainer* container, const QString& name, const QString& fallbackPath)
    : QObject(parent), m_strName(name.toLower()), m_pContainer(container), m_strFallbackPath(fallbackPath)
{}

CUiManager::~CUiManager() = default;

void CUiManager::Init()
{
    if (m_pContainer)
        connect(m_pContainer, SIGNAL(signal_ThemeChanged()), this, SLOT(slot_ThemeChanged()));
    connect(CThemeReloader::GetInstance(), SIGNAL(signal_ReloadUi()), this, SLOT(slot_ReloadUi()));
    slot_ThemeChanged();
}

QWidget* CUiManager::GetWidget(QSize size)
{
    const int index = ChooseBySize(m_lstBuilders, size);
    return index < 0 ? nullptr : m_lstBuilders[index].GetWidget();
}

bool CUiManager::LoadUis()
{
    m_lstBuilders = m_pContainer ? m_pContainer->GetUiBuilders(m_strName) : QList<CUiBuilder>();
    // Handed over before the loop below, because that loop already makes the forms.
    const QStringList later = PartsLater().value(m_strName);
    for (CUiBuilder& builder : m_lstBuilders)
        builder.SetPartsLater(later);
    // Every size variant is loaded now; those that do not load are dropped.
    for (int i = 0; i < m_lstBuilders.size();) {
        // The index stays after a removal, since the next builder moves into its place.
        if (m_lstBuilders[i].GetWidget())
            ++i;
        else
            m_lstBuilders.removeAt(i);
    }
    if (m_lstBuilders.isEmpty()) {
        const bool compiledIn = m_fnCompiledFallback && m_strFallbackPath.startsWith(QLatin1String(":/"));
        // No window size is below the limit of -1, but ChooseBySize() still picks this builder as
        // the last in the list.
        CUiBuilder fallback(m_strFallbackPath, QSize(-1, -1), compiledIn ? m_fnCompiledFallback : nullptr);
        fallback.SetPartsLater(later);
        m_lstBuilders.append(fallback);
        // Loads through the copy in the list, the one GetWidget() will use.
        m_lstBuilders.last().GetWidget();
    }
    return true;
}

void CUiManager::RefreshTheme()
{
    LoadUis();
    emit signal_UiThemeChanged();
}

void CUiManager::slot_ThemeElementChanged()
{
    RefreshTheme();
}

void CUiManager::slot_ThemeChanged()
{
    WatchCurrentElement(this, m_pElement, m_pContainer);
    RefreshTheme();
}

void CUiManager::slot_ReloadUi()
{
    for (CUiBuilder& builder : m_lstBuilders)
        builder.Clear();
    emit signal_UiThemeChanged();
}
