/*
 * Reads one theme's folder and answers questions about it. Creation checks preview.png and
 * info.xml and sets the validity flag. config.xml is parsed on the first lookup, because the
 * component and config getters go through LoadTheme(), which fills the hashes they read. Form and
 * style sheet builders are prepared inside the stored hash, so later copies carry what was already
 * read. Reload() starts this cycle again and announces a successful load, while DropFileCaches()
 * only makes the builders read again.
 */
#include "CThemeContainerElement.h"

#include "CPixmapCache.h"
#include "CSettings.h"
#include "CThemeContainer.h"
#include "CThemeFileReader.h"
#include "CThemeReloader.h"
#include "CTranslation.h"

#include <QDomDocument>
#include <QDomElement>
#include <QFileInfo>

namespace {

// Compared as text with the root's version attribute, so "1" or a missing attribute rejects the
// file. It applies to info.xml and config.xml alike.
const QLatin1String XmlVersion("1.0");

// Each file is a document of its own, read under the theme file limits.
bool OpenXml(const QString& path, const QString& rootTag, QDomElement& root)
{
    CThemeFileReader reader;
    QDomDocument document;
    if (!reader.ReadXml(path, document, true))
        return false;
    // QDom nodes are reference-counted handles, so root keeps its subtree after the local document
    // is destroyed. It is assigned before the check, so callers may use it only when the result is
    // true.
    root = document.documentElement();
    return root.tagName() == rootTag && root.attribute(QStringLiteral("version")) == XmlVersion;
}

// "300px" or " 12 pt " read as a number; -1 when it does not parse.
int ParseDimension(QString text)
{
    // Units are dropped, not converted: "12pt" and "12px" both give 12. The match is
    // case-sensitive, so "12PX" does not parse and gives -1, as does a missing attribute.
    text.remove(QLatin1String("pt"));
    text.remove(QLatin1String("px"));
    bool ok = false;
    const int value = text.simplified().toInt(&ok, 10);
    return ok ? value : -1;
}

// A size step's limit; a missing, unparsable or negative value means no limit.
int ParseLimit(const QDomElement& step, const QString& attribute)
{
    bool ok = false;
    const int value = step.attribute(attribute).toInt(&ok, 10);
    // Zero is kept as a real limit; only a negative or unreadable value is replaced.
    return ok && value >= 0 ? value : 99999;
}

// Keeps the list ascending by limit; equal limits stay in document order.
template <typename Builder> void InsertBySize(QList<Builder>& list, const Builder& builder)
{
    int i = 0;
    while (i < list.size() && list.at(i).IsSmallerThan(builder.GetSize()))
        ++i;
    list.insert(i, builder);
}

} // namespace

// The container becomes the QObject parent and so deletes this element. Only the description is
// read here; config.xml waits for LoadTheme().
CThemeContainerElement::CThemeContainerElement(CThemeContainer* container, int id)
    : QObject(container), m_iThemeID(id), m_pContainer(container)
{
    Init();
}

// Defined here, where CPixmapCache is a complete type; the header only forward-declares it, and
// the unique_ptr needs the full type to delete it.
CThemeContainerElement::~CThemeContainerElement() = default;

// The QPointer turns null when the container is destroyed, and the folder is then empty instead of
// being asked of a dead object.
QString CThemeContainerElement::ThemeDir() const
{
    return m_pContainer ? m_pContainer->GetThemeDir(m_iThemeID) : QString();
}

// Clears the old description first, so every early return leaves the theme invalid and without
// texts. Validity needs a non-zero ID, a container, an existing preview.png and an info.xml with
// the expected root; title and author may be missing.
void CThemeContainerElement::Init()
{
    m_mapTitles.clear();
    m_mapDescriptions.clear();
    m_strAuthor.clear();
    m_bValid = false;
    if (m_iThemeID == 0 || !m_pContainer)
        return;
    if (!QFileInfo::exists(GetPreviewPath()))
        return;
    QDomElement root;
    if (!OpenXml(GetInfoPath(), QStringLiteral("themeinfo"), root))
        return;

    for (QDomElement child = root.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        const QString tag = child.tagName();
        if (tag == QLatin1String("author")) {
            m_strAuthor = child.text();
        } else if (tag == QLatin1String("info")) {
            const QString language = child.attribute(QStringLiteral("language"));
            // Languages are keyed by two-letter codes, so a block marked "deu" or one without the
            // attribute is skipped whole.
            if (language.size() != 2)
                continue;
            for (QDomElement text = child.firstChildElement(); !text.isNull(); text = text.nextSiblingElement()) {
                const QString value = text.text().simplified();
                // Empty texts are not stored; otherwise they would hide the English fallback in
                // TextForLanguage().
                if (value.isEmpty())
                    continue;
                if (text.tagName() == QLatin1String("title"))
                    m_mapTitles.insert(language, value);
                else if (text.tagName() == QLatin1String("description"))
                    m_mapDescriptions.insert(language, value);
            }
        }
    }
    m_bValid = true;
}

// Parses config.xml into components, each with size steps that hold css, ui and customview
// entries. A false result leaves no components, so the component getters then answer with empty
// lists or the defaults of DynamicWidgetConfig.
bool CThemeContainerElement::LoadTheme()
{
    if (m_bLoaded)
        return true;
    // Set first: a failed load is not retried until the next reload.
    m_bLoaded = true;
    // Images go with the configuration they were loaded under. A pointer obtained earlier from
    // GetPixmapCache() must not be used past this point.
    m_pPixmapCache.reset();
    m_hshComponents.clear();
    if (m_iThemeID == 0)
        return false;

    const QString folder = ThemeDir();
    QDomElement root;
    if (folder.isEmpty() || !OpenXml(folder + QStringLiteral("/config.xml"), QStringLiteral("themeconfig"), root))
        return false;

    QHash<QString, DynamicWidgetConfig> components;
    for (QDomElement child = root.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        const QString tag = child.tagName();
        if (tag == QLatin1String("config")) {
            QString value = child.attribute(QStringLiteral("value"));
            // Lets a value point into the theme: "%DIR%/a.png" becomes the theme folder followed
            // by "/a.png".
            value.replace(QLatin1String("%DIR%"), folder);
            m_hshConfig.insert(child.attribute(QStringLiteral("key")).toLower(), value);
            continue;
        }
        if (tag != QLatin1String("component"))
            continue;
        const QString name = child.attribute(QStringLiteral("name")).toLower();
        if (name.isEmpty())
            continue;

        DynamicWidgetConfig config;
        config.iDefaultHeight = ParseDimension(child.attribute(QStringLiteral("height")));
        config.iDefaultWidth = ParseDimension(child.attribute(QStringLiteral("width")));
        const QString resizeable = child.attribute(QStringLiteral("resizeable")).toLower();
        // On unless explicitly switched off: "No" is lower-cased and turns it off, while a missing
        // or unknown value leaves it on. The aspect ratio flag below works the other way round and
        // needs an explicit yes.
        config.bResizeable = !(resizeable == QLatin1String("false") || resizeable == QLatin1String("0") ||
                               resizeable == QLatin1String("no"));
        const QString aspect = child.attribute(QStringLiteral("keepaspectratio")).toLower();
        config.bKeepAspectRatio =
            aspect == QLatin1String("true") || aspect == QLatin1String("1") || aspect == QLatin1String("yes");

        for (QDomElement step = child.firstChildElement(); !step.isNull(); step = step.nextSiblingElement()) {
            // The step's own tag name is not checked; only its limits count. h becomes the width
            // and v the height, so h="640" without v gives 640 x 99999. All entries of the step
            // share this limit.
            const QSize limit(ParseLimit(step, QStringLiteral("h")), ParseLimit(step, QStringLiteral("v")));
            for (QDomElement entry = step.firstChildElement(); !entry.isNull(); entry = entry.nextSiblingElement()) {
                const QString src = entry.attribute(QStringLiteral("src"));
                if (src.isEmpty())
                    continue;
                const QString kind = entry.tagName();
                if (kind == QLatin1String("css")) {
                    InsertBySize(config.lstCssBuilders, CCssBuilder(folder + QLatin1Char('/') + src, limit));
                } else if (kind == QLatin1String("ui")) {
                    // Built-in forms keep their resource path.
                    const QString path = src.startsWith(QLatin1Char(':')) ? src : folder + QLatin1Char('/') + src;
                    InsertBySize(config.lstUiBuilders, CUiBuilder(path, limit));
                } else if (kind == QLatin1String("customview")) {
                    InsertBySize(config.lstCustomViewBuilders,
                                 CCustomViewBuilder(folder + QLatin1Char('/') + src, limit));
                }
            }
        }
        // A component name that occurs twice keeps only the later definition; the two are not
        // merged.
        components.insert(name, config);
    }
    m_hshComponents = components;
    return true;
}

// Rereads config.xml only; title, author and validity stay as Init() left them. Listeners hear
// nothing when the load fails.
void CThemeContainerElement::Reload()
{
    m_bLoaded = false;
    if (LoadTheme())
        emit signal_ThemeChanged();
}

// Works on the stored entry through an iterator, since value() would prepare a temporary copy and
// lose the content for the next call. An unknown name gives an empty list.
QList<CUiBuilder> CThemeContainerElement::GetUiBuilders(const QString& name)
{
    LoadTheme();
    auto it = m_hshComponents.find(name);
    if (it == m_hshComponents.end())
        return QList<CUiBuilder>();
    // IsExisting() comes first, so GetInstance() is called only when there is a reloader.
    const bool editing = CThemeReloader::IsExisting() && CThemeReloader::GetInstance()->IsEnabledUi();
    for (CUiBuilder& builder : it->lstUiBuilders) {
        if (editing)
            builder.Clear();
        else
            builder.Prepare();
    }
    return it->lstUiBuilders;
}

// Follows the same path as GetUiBuilders() but has its own live-editing switch, so editing style
// sheets does not force forms to be read again.
QList<CCssBuilder> CThemeContainerElement::GetCssBuilders(const QString& name)
{
    LoadTheme();
    auto it = m_hshComponents.find(name);
    if (it == m_hshComponents.end())
        return QList<CCssBuilder>();
    const bool editing = CThemeReloader::IsExisting() && CThemeReloader::GetInstance()->IsEnabledCss();
    for (CCssBuilder& builder : it->lstCssBuilders) {
        if (editing)
            builder.Clear();
        else
            builder.Prepare();
    }
    return it->lstCssBuilders;
}

// These builders are handed out as parsed, with no Prepare() or Clear() step.
QList<CCustomViewBuilder> CThemeContainerElement::GetCustomViewBuilders(const QString& name)
{
    LoadTheme();
    return m_hshComponents.value(name).lstCustomViewBuilders;
}

QString CThemeContainerElement::GetConfig(const QString& key)
{
    LoadTheme();
    return m_hshConfig.value(key);
}

// An unknown component counts as resizeable, the default of DynamicWidgetConfig.
bool CThemeContainerElement::IsResizeable(const QString& name)
{
    LoadTheme();
    return m_hshComponents.value(name).bResizeable;
}

bool CThemeContainerElement::KeepAspectRatio(const QString& name)
{
    LoadTheme();
    return m_hshComponents.value(name).bKeepAspectRatio;
}

// -1 stands for no usable height: the component is unknown, or its attribute is missing or does
// not parse. The width works alike.
int CThemeContainerElement::GetDefaultHeight(const QString& name)
{
    LoadTheme();
    return m_hshComponents.value(name).iDefaultHeight;
}

int CThemeContainerElement::GetDefaultWidth(const QString& name)
{
    LoadTheme();
    return m_hshComponents.value(name).iDefaultWidth;
}

// With "de" current and only "en" and "fr" present, the English text is returned; without "en" the
// result is empty.
QString CThemeContainerElement::TextForLanguage(const QMap<QString, QString>& texts)
{
    const QString current = CTranslation::GetInstance()->GetCurrentLanguageShort();
    auto it = texts.constFind(current);
    if (it != texts.constEnd())
        return it.value();
    return texts.value(QStringLiteral("en"));
}

// For ID 7 titled "Classic" this gives "#7 Classic" or just "Classic", depending on the setting.
// Without a title it is "#7" whatever the setting says.
QString CThemeContainerElement::GetTitle() const
{
    const QString title = TextForLanguage(m_mapTitles);
    const QString number = QLatin1Char('#') + QString::number(m_iThemeID);
    if (title.isEmpty())
        return number;
    if (CSettings::GetInstance()->GetAddThemeIDToName())
        return number + QLatin1Char(' ') + title;
    return title;
}

QString CThemeContainerElement::GetDescription() const
{
    return TextForLanguage(m_mapDescriptions);
}

// Only builds the path; whether the file exists is tested in Init().
QString CThemeContainerElement::GetPreviewPath() const
{
    return ThemeDir() + QStringLiteral("/preview.png");
}

QString CThemeContainerElement::GetInfoPath() const
{
    return ThemeDir() + QStringLiteral("/info.xml");
}

// The element keeps ownership. The pointer holds until RenewPixmapCache() or the next actual load
// of the theme, so ask again instead of storing it.
CPixmapCache* CThemeContainerElement::GetPixmapCache()
{
    if (!m_pPixmapCache)
        m_pPixmapCache.reset(new CPixmapCache());
    return m_pPixmapCache.get();
}

void CThemeContainerElement::RenewPixmapCache()
{
    m_pPixmapCache.reset();
}

// Component definitions and size limits stay, and no signal is sent. Files are read again when a
// getter next prepares the builders.
void CThemeContainerElement::DropFileCaches()
{
    for (DynamicWidgetConfig& config : m_hshComponents) {
        for (CUiBuilder& builder : config.lstUiBuilders)
            builder.Clear();
        for (CCssBuilder& builder : config.lstCssBuilders)
            builder.Clear();
    }
}
