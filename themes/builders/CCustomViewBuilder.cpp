#include "CCustomViewBuilder.h"

#include "CCustomViewData.h"
#include "Pathes.h"

#include <QHash>
#include <QWeakPointer>

namespace {
quint64 g_uOrigins = 0;

// The documents built, by origin and element set; an entry goes with the
// last builder holding its document.
QHash<QString, QWeakPointer<CCustomViewData>>& Documents()
{
    static QHash<QString, QWeakPointer<CCustomViewData>> documents;
    return documents;
}

// Items may still point into a dropped document until the event loop turns.
void DeleteLater(CCustomViewData* pData)
{
    pData->deleteLater();
}
} // namespace

CCustomViewBuilder::CCustomViewBuilder(QString path, QSize limit)
    : CThemeBuilder(std::move(path), limit), m_uOrigin(++g_uOrigins)
{
}

CCustomViewBuilder::~CCustomViewBuilder() = default;

QString CCustomViewBuilder::Key(const QStringList& ids) const
{
    return QString::number(m_uOrigin) + QLatin1Char('\n') + ids.join(QLatin1Char('\n'));
}

CCustomViewData* CCustomViewBuilder::GetCustomViewData(const QStringList& ids)
{
    if (m_pData)
        return m_pData.data();
    QHash<QString, QWeakPointer<CCustomViewData>>& documents = Documents();
    const QString key = Key(ids);
    m_lstIds = ids;
    m_pData = documents.value(key).toStrongRef();
    if (m_pData)
        return m_pData.data();
    // A table's sets differ in ids (seats, cards) its files may never ask
    // about: a document they read alike for is the same document, and a
    // view handed it again keeps every element where it is.
    const QString prefix = Key({});
    for (auto it = documents.cbegin(); it != documents.cend(); ++it) {
        if (!it.key().startsWith(prefix))
            continue;
        QSharedPointer<CCustomViewData> pOther = it.value().toStrongRef();
        if (pOther && pOther->ReadsAlikeFor(ids)) {
            m_pData = pOther;
            return m_pData.data();
        }
    }
    auto* pData = new CCustomViewData(ids);
    // Either file may be missing; the document holds what the other gave.
    pData->Append(GetFilePath());
    pData->Append(Pathes::ToCommonRes(QStringLiteral("res/fps.xml"), false));
    pData->CreateContainers();
    pData->CreateAliasMap();
    m_pData = QSharedPointer<CCustomViewData>(pData, DeleteLater);
    for (auto it = documents.begin(); it != documents.end();)
        it = it.value().isNull() ? documents.erase(it) : std::next(it);
    documents.insert(key, m_pData);
    return pData;
}

void CCustomViewBuilder::Clear()
{
    if (m_pData) {
        // The files are read again on the next request: the parse of this
        // origin and set is no more to be shared. Copies cleared later find
        // the new one.
        // Sets that read alike share it under their own keys.
        QHash<QString, QWeakPointer<CCustomViewData>>& documents = Documents();
        for (auto it = documents.begin(); it != documents.end();)
            it = it.value() == m_pData ? documents.erase(it) : std::next(it);
        m_pData.reset();
    }
    CThemeBuilder::Clear();
}
