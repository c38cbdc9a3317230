/*
 * Loads themes into elements kept by id and answers requests for builders, config values and
 * descriptions from the element of the given id, or of the current one when no id is given. Init()
 * fills the map and settles which theme is current; until then lookups find nothing unless
 * GetElement() has made an element. A theme change enters at slot_ChangeThemeNextLoop(), which
 * defers slot_ChangeTheme(); that corrects the id, refreshes the caches and then tells the
 * listeners.
 */
#include "CThemeContainer.h"

#include "CSettings.h"
#include "CThemeContainerElement.h"
#include "Pathes.h"

#include <QDir>
#include <QTimer>

namespace {
// Keeps the builder lists from ever being empty. The placeholder's limit of -1x-1 lies below every
// real window size, so IsSmallerThan() is true for it even at 0x0.
template <typename Builder> QList<Builder> OrPlaceholder(QList<Builder> list)
{
    if (list.isEmpty())
        list.append(Builder(QString(), QSize(-1, -1)));
    return list;
}
} // namespace

CThemeContainer::CThemeContainer() : QObject(nullptr) {}

CThemeContainer::~CThemeContainer() = default;

void CThemeContainer::Init()
{
    QStringList candidates;
    if (CSettings::GetInstance()->GetEnableAllThemes()) {
        // The folders come unsorted, so with all themes enabled the file system's order decides
        // which theme is loaded first, and the first one is the fallback below.
        const QStringList folders =
            QDir(GetThemeBaseDir()).entryList(QDir::Dirs | QDir::NoSymLinks | QDir::NoDotAndDotDot, QDir::Unsorted);
        for (QString folder : folders) {
            if (folder.startsWith(QLatin1String("theme")))
                candidates.append(folder.remove(QLatin1String("theme")));
        }
    } else {
        candidates = GetAllowedIDs();
    }

    for (const QString& candidate : candidates) {
        bool ok = false;
        const int id = candidate.toInt(&ok, 10);
        // Text that is not a number is skipped, and so is 0. Folders "theme7" and "theme07" both
        // give 7; once that id is loaded, the second is passed over.
        if (!ok || id == 0 || m_mapElements.contains(id) || !QDir(GetThemeDir(id)).exists())
            continue;
        CThemeContainerElement* pElement = new CThemeContainerElement(this, id);
        if (!pElement->IsThemeValid()) {
            pElement->deleteLater();
            continue;
        }
        m_mapElements.insert(id, pElement);
        m_lstLoadedIDs.append(id);
    }

    const int current = GetThemeID();
    int chosen = -1;
    if (current >= 0 && m_lstLoadedIDs.contains(current))
        chosen = current;
    else if (!m_lstLoadedIDs.isEmpty())
        chosen = m_lstLoadedIDs.first();
    // The id is written only when it differs. With 3 and 8 loaded in that order, a current id of 5
    // becomes 3; with nothing loaded it becomes -1.
    if (chosen != current)
        SetThemeID(chosen);
}

CThemeContainerElement* CThemeContainer::FindElement(int id) const
{
    return m_mapElements.value(id, nullptr);
}

CThemeContainerElement* CThemeContainer::GetElement()
{
    return GetElement(GetThemeID());
}

// Makes a missing element on demand, without the checks of Init(). Its id does not enter
// m_lstLoadedIDs, so slot_ChangeTheme() will not accept it as the current theme.
CThemeContainerElement* CThemeContainer::GetElement(int id)
{
    CThemeContainerElement* pElement = FindElement(id);
    if (!pElement) {
        pElement = new CThemeContainerElement(this, id);
        m_mapElements.insert(id, pElement);
    }
    return pElement;
}

QList<int> CThemeContainer::GetLoadedThemeIDs() const
{
    return m_mapElements.keys();
}

QList<CUiBuilder> CThemeContainer::GetUiBuilders(const QString& name)
{
    return GetUiBuilders(name, GetThemeID());
}

QList<CUiBuilder> CThemeContainer::GetUiBuilders(const QString& name, int id)
{
    // FindElement() rather than GetElement(): asking about an unknown id must not add an element
    // to the map.
    CThemeContainerElement* pElement = FindElement(id);
    return OrPlaceholder(pElement ? pElement->GetUiBuilders(name) : QList<CUiBuilder>());
}

QList<CCssBuilder> CThemeContainer::GetCssBuilders(const QString& name)
{
    return GetCssBuilders(name, GetThemeID());
}

QList<CCssBuilder> CThemeContainer::GetCssBuilders(const QString& name, int id)
{
    CThemeContainerElement* pElement = FindElement(id);
    return OrPlaceholder(pElement ? pElement->GetCssBuilders(name) : QList<CCssBuilder>());
}

QList<CCustomViewBuilder> CThemeContainer::GetCustomViewBuilders(const QString& name)
{
    return GetCustomViewBuilders(name, GetThemeID());
}

QList<CCustomViewBuilder> CThemeContainer::GetCustomViewBuilders(const QString& name, int id)
{
    CThemeContainerElement* pElement = FindElement(id);
    return OrPlaceholder(pElement ? pElement->GetCustomViewBuilders(name) : QList<CCustomViewBuilder>());
}

QString CThemeContainer::GetConfig(const QString& key)
{
    return GetConfig(key, GetThemeID());
}

QString CThemeContainer::GetConfig(const QString& key, int id)
{
    CThemeContainerElement* pElement = FindElement(id);
    return pElement ? pElement->GetConfig(key) : QString();
}

QString CThemeContainer::GetThemeDir() const
{
    return GetThemeDir(GetThemeID());
}

QString CThemeContainer::GetThemeDir(int id) const
{
    return Pathes::Theme(GetThemeBaseDir(), id);
}

QString CThemeContainer::GetTitle(int id) const
{
    const CThemeContainerElement* pElement = FindElement(id);
    return pElement ? pElement->GetTitle() : QString();
}

QString CThemeContainer::GetDescription(int id) const
{
    const CThemeContainerElement* pElement = FindElement(id);
    return pElement ? pElement->GetDescription() : QString();
}

QString CThemeContainer::GetAuthor(int id) const
{
    const CThemeContainerElement* pElement = FindElement(id);
    return pElement ? pElement->GetAuthor() : QString();
}

QString CThemeContainer::GetPreviewPath(int id) const
{
    const CThemeContainerElement* pElement = FindElement(id);
    return pElement ? pElement->GetPreviewPath() : QString();
}

void CThemeContainer::Reload()
{
    // Listeners may ask for elements while the reload runs; walk a snapshot.
    const QList<CThemeContainerElement*> elements = m_mapElements.values();
    for (CThemeContainerElement* pElement : elements)
        pElement->Reload();
    emit signal_ThemeChanged();
}

// Unlike Reload() without an id, this emits no signal_ThemeChanged(); an unknown id does nothing.
void CThemeContainer::Reload(int id)
{
    if (CThemeContainerElement* pElement = FindElement(id))
        pElement->Reload();
}

void CThemeContainer::slot_ChangeThemeNextLoop()
{
    // A change this container made itself is already in force.
    if (CSettings::GetInstance()->m_pSender == this)
        return;
    // A zero timer runs the change from the event loop, after the code that is changing the
    // setting has returned. With this object as context, the call is dropped if the container is
    // destroyed first.
    QTimer::singleShot(0, this, &CThemeContainer::slot_ChangeTheme);
}

void CThemeContainer::slot_ChangeTheme()
{
    int id = GetThemeID();
    if (m_lstLoadedIDs.isEmpty()) {
        SetThemeID(-1);
        id = -1;
    } else if (!m_lstLoadedIDs.contains(id)) {
        id = m_lstLoadedIDs.first();
        SetThemeID(id);
    }
    if (CThemeContainerElement* pElement = FindElement(id))
        pElement->RenewPixmapCache();
    // A theme chosen again is read again, so edited files show.
    for (CThemeContainerElement* pElement : qAsConst(m_mapElements))
        pElement->DropFileCaches();
    // Emitted last, so listeners that rebuild at once find the corrected id and the refreshed
    // caches.
    emit signal_ThemeChanged();
}
