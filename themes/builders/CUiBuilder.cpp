#include "CUiBuilder.h"

#include "CFormTree.h"
#include "CThemeFileReader.h"
#include "CUiManager.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QHash>
#include <QPointer>
#include <QUiLoader>
#include <QWidget>
#include <memory>

namespace {
// A form loader loads every Designer plug-in under Qt's plug-in folders when
// it is made: two web engines and Quick, whose libraries take longer to load
// than all the forms of the start, and one of them starts a web engine. No
// form of ours uses their widgets: the loader is made while the application
// names no plug-in folder, which are given back right after (and every
// plug-in search begun meanwhile is done again then).
QUiLoader* NewLoader(QObject* parent)
{
    const QStringList paths = QCoreApplication::libraryPaths();
    QCoreApplication::setLibraryPaths(QStringList());
    auto* loader = new QUiLoader(parent);
    QCoreApplication::setLibraryPaths(paths);
    return loader;
}

// A form loader looks for its widget plug-ins when it is made, which costs
// more than loading a small form: one lives as long as the application. A
// form loaded while it is busy (a widget that loads a form as it is made)
// gets a loader of its own.
class CSharedLoader
{
public:
    CSharedLoader()
    {
        static QPointer<QUiLoader> s_pLoader;
        static bool s_bBusy = false;
        m_pBusy = &s_bBusy;
        if (!s_bBusy && !s_pLoader && QCoreApplication::instance())
            s_pLoader = NewLoader(QCoreApplication::instance());
        if (!s_bBusy && s_pLoader) {
            s_bBusy = true;
            m_pLoader = s_pLoader;
        } else {
            m_pOwn.reset(NewLoader(nullptr));
            m_pLoader = m_pOwn.get();
        }
    }
    ~CSharedLoader()
    {
        if (!m_pOwn)
            *m_pBusy = false;
    }
    CSharedLoader(const CSharedLoader&) = delete;
    CSharedLoader& operator=(const CSharedLoader&) = delete;

    QUiLoader* operator->() const { return m_pLoader; }
    QUiLoader& operator*() const { return *m_pLoader; }

private:
    std::unique_ptr<QUiLoader> m_pOwn;
    QUiLoader* m_pLoader = nullptr;
    bool* m_pBusy = nullptr;
};
// The forms read into trees, by file and its bytes: every builder of a file
// (each window's copies, a fallback made per window) shares one tree, and a
// file that changed (another theme, an edit) is read anew. A form the tree
// does not take is remembered as such, and not read again.
constexpr int MaxFormTrees = 64;

std::shared_ptr<const CFormTree> FormTree(const QString& path, const QByteArray& bytes)
{
    struct SEntry
    {
        QByteArray bytes;
        std::shared_ptr<const CFormTree> tree;
    };
    static QHash<QString, SEntry> s_hshTrees;
    auto it = s_hshTrees.find(path);
    if (it != s_hshTrees.end() && it->bytes == bytes)
        return it->tree;
    if (it == s_hshTrees.end() && s_hshTrees.size() >= MaxFormTrees)
        s_hshTrees.clear();
    SEntry entry{bytes, CFormTree::Read(bytes)};
    s_hshTrees.insert(path, entry);
    return entry.tree;
}
} // namespace

// Beside the shared loader it uses.
bool CUiManager::BuildPart(QWidget* part)
{
    if (!CFormTree::IsPartLeft(part))
        return false;
    CSharedLoader loader;
    return CFormTree::BuildPart(*loader, part);
}

CUiBuilder::CUiBuilder(QString path, QSize limit) : CThemeBuilder(std::move(path), limit) {}

CUiBuilder::CUiBuilder(QString path, QSize limit, FormFactory compiled)
    : CThemeBuilder(std::move(path), limit), m_fnCompiled(compiled)
{}

CUiBuilder::~CUiBuilder()
{
    if (m_pWidget)
        m_pWidget->deleteLater();
}

QByteArray CUiBuilder::CheckedBytes()
{
    if (m_bChecked)
        return m_baChecked;
    const QByteArray bytes = ReadFile();
    if (bytes.isEmpty())
        return QByteArray();
    // The form loader reads nesting by recursion: only what the limits allow
    // reaches it.
    m_baChecked = CThemeFileReader::CheckXml(bytes, GetFilePath()) ? bytes : QByteArray();
    m_bChecked = true;
    return m_baChecked;
}

void CUiBuilder::Prepare()
{
    CheckedBytes();
}

QWidget* CUiBuilder::GetWidget()
{
    if (m_pWidget)
        return m_pWidget;
    if (m_fnCompiled) {
        m_pWidget = m_fnCompiled();
        return m_pWidget;
    }
    QByteArray bytes = CheckedBytes();
    if (bytes.isEmpty())
        return nullptr;
    CSharedLoader loader;
    // Read once per file and bytes, the form is built from its tree; the
    // loader parses it again only when the tree does not take it.
    if (const std::shared_ptr<const CFormTree> pTree = FormTree(GetFilePath(), bytes)) {
        m_pWidget = pTree->Build(*loader, m_lstPartsLater);
        if (m_pWidget)
            return m_pWidget;
    }
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return nullptr;
    m_pWidget = loader->load(&buffer, nullptr);
    return m_pWidget;
}

void CUiBuilder::Clear()
{
    if (m_pWidget) {
        m_pWidget->deleteLater();
        m_pWidget = nullptr;
    }
    m_baChecked.clear();
    m_bChecked = false;
    CThemeBuilder::Clear();
}
