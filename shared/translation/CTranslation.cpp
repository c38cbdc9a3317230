#include "CTranslation.h"

#include "CConfig.h"
#include "CSettings.h"
#include "CTranslationDB.h"
#include "Singleton.h"

#include <QAtomicInt>
#include <QLocale>
#include <QMutex>
#include <QMutexLocker>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>

namespace {
// Serialises every look-up, including the loading of a language's texts.
QMutex gMutex;
// See CTranslation::Generation().
QAtomicInteger<quint32> gGeneration(1);

const QString kCore = QStringLiteral("core");
const QString kAvlID = QStringLiteral("AVL_iID");
const QString kAvlShort = QStringLiteral("AVL_cShort");
const QString kAvlLong = QStringLiteral("AVL_cLong");

QString TextKey(const QString& area, const QString& key)
{
    return area + QLatin1Char('\n') + key;
}

// TextKey() of area and key lowercased into result, and the length of the
// lowercased area in it. Keys come in capitals many times a refresh: an ASCII
// pair (every shipped key) is lowercased while it is copied, into a string
// the caller keeps, so a look-up makes no string of its own.
void LookupKey(const QString& area, const QString& key, int& areaSize, QString& result)
{
    result.resize(area.size() + 1 + key.size());
    QChar* pOut = result.data();
    for (const QString* pPart : {&area, &key}) {
        for (const QChar c : *pPart) {
            const ushort u = c.unicode();
            if (u >= 0x80) {
                const QString lowerArea = area.toLower();
                areaSize = lowerArea.size();
                result = TextKey(lowerArea, key.toLower());
                return;
            }
            *pOut++ = QChar(ushort(u >= 'A' && u <= 'Z' ? u + ('a' - 'A') : u));
        }
        if (pPart == &area)
            *pOut++ = QLatin1Char('\n');
    }
    areaSize = area.size();
}

// The keys of the look-ups, reused while their capacity lasts; guarded by
// gMutex like every look-up. Never destroyed: a text may still be looked up
// while other statics go at exit.
QString& LookupBuffer()
{
    static QString* s_pBuffer = new QString;
    return *s_pBuffer;
}

QString& CoreLookupBuffer()
{
    static QString* s_pBuffer = new QString;
    return *s_pBuffer;
}
} // namespace

KV_DEFINE_SINGLETON(CTranslation)

CTranslation::CTranslation(QObject* parent) : QObject(parent)
{
    gGeneration.fetchAndAddOrdered(1);
    CTranslationDB* pStore = CTranslationDB::GetInstance();
    if (pStore->IsOpen()) {
        m_strDBPath = pStore->GetPath();
        QList<CLocalDB::Row> lRows;
        pStore->SelectAll(lRows, CTranslationDB::strTableNameAvailLanguages, {kAvlID, kAvlShort, kAvlLong}, {}, 0);
        for (const CLocalDB::Row& hRow : qAsConst(lRows)) {
            SLang lang;
            lang.iID = hRow.value(kAvlID).toInt();
            lang.strShort = hRow.value(kAvlShort).toString();
            lang.strLong = hRow.value(kAvlLong).toString();
            m_lLanguages.append(lang);
        }
    }
    UpdateCurrentLanguage();
    // A language chosen in the options switches at once, and every window
    // follows through signal_TranslationChanged(). The service's own write of
    // the setting is already in force.
    connect(CSettings::GetInstance(), &CSettings::signal_SelectedLanguageChanged, this, [this]() {
        if (CSettings::GetInstance()->m_pSender != this)
            UpdateCurrentLanguage();
    });
}

CTranslation::~CTranslation()
{
    gGeneration.fetchAndAddOrdered(1);
}

quint32 CTranslation::Generation()
{
    return gGeneration.loadAcquire();
}

void CTranslation::UpdateCurrentLanguage()
{
    if (m_lLanguages.isEmpty()) {
        m_iCurrentID = -1;
        m_strCurrentShort.clear();
        m_strCurrentLong.clear();
        return;
    }

    int iIndex = GetLanguageIndex(CSettings::GetInstance()->GetSelectedLanguage());
    if (iIndex < 0)
        iIndex = GetLanguageIndex(CConfig::GetInstance()->GetDefaultLanguage());
    if (iIndex < 0) {
        iIndex = GetSystemLanguageIndex();
        if (iIndex >= m_lLanguages.size())
            iIndex = 0;
    }
    if (iIndex < 0)
        iIndex = GetLanguageIndex(2);
    if (iIndex < 0)
        iIndex = 0;

    const SLang& lang = m_lLanguages.at(iIndex);
    if (lang.iID == m_iCurrentID && lang.strLong == m_strCurrentLong && lang.strShort == m_strCurrentShort)
        return;
    m_iCurrentID = lang.iID;
    m_strCurrentShort = lang.strShort;
    m_strCurrentLong = lang.strLong;
    gGeneration.fetchAndAddOrdered(1);
    {
        // Load the chosen language's texts now, on the creating thread, so
        // the first look-ups do not pay for it.
        QMutexLocker lock(&gMutex);
        TextsOf(m_iCurrentID);
    }
    CSettings::GetInstance()->SetSelectedLanguage(m_iCurrentID, this, true);
    emit signal_TranslationChanged();
}

int CTranslation::GetSystemLanguageIndex()
{
    return GetLanguageIndexForLocale(QLocale::system().name());
}

int CTranslation::GetLanguageIndexForLocale(const QString& localeName) const
{
    QString strName = localeName;
    if (strName.toLower() == QLatin1String("c"))
        strName = QStringLiteral("en_US");
    const QString strCode = strName.section(QLatin1Char('_'), 0, 0).toLower();
    for (int i = 0; i < m_lLanguages.size(); ++i) {
        if (m_lLanguages.at(i).strShort.toLower() == strCode)
            return i;
    }
    return -1;
}

int CTranslation::GetLanguageIndex(int languageId) const
{
    for (int i = 0; i < m_lLanguages.size(); ++i) {
        if (m_lLanguages.at(i).iID == languageId)
            return i;
    }
    return -1;
}

QString CTranslation::GetTranslatedString(const QString& key, const QString& area, int languageId) const
{
    QMutexLocker lock(&gMutex);
    if (key.isEmpty() || area.isEmpty())
        return QString();
    if (languageId < 0)
        languageId = m_iCurrentID;

    if (const Texts* pTexts = TextsOf(languageId)) {
        int areaSize = 0;
        QString& lookup = LookupBuffer();
        LookupKey(area, key, areaSize, lookup);
        auto it = pTexts->constFind(lookup);
        if (it != pTexts->constEnd())
            return it.value();
        if (lookup.leftRef(areaSize) != kCore) {
            QString& core = CoreLookupBuffer();
            core.resize(kCore.size() + lookup.size() - areaSize);
            QChar* pOut = core.data();
            pOut = std::copy(kCore.cbegin(), kCore.cend(), pOut);
            std::copy(lookup.cbegin() + areaSize, lookup.cend(), pOut);
            it = pTexts->constFind(core);
            if (it != pTexts->constEnd())
                return it.value();
        }
    }
    return area.toLower() + QLatin1Char('/') + key.toLower() + QStringLiteral("\nNOT IN TRANSLATION");
}

// Called with gMutex held. Only languages of the list can have texts (the
// shipped database ties every text to a listed language), so an unknown id
// never reaches the file.
const CTranslation::Texts* CTranslation::TextsOf(int languageId) const
{
    auto it = m_hTexts.constFind(languageId);
    if (it != m_hTexts.constEnd())
        return &it.value();
    if (GetLanguageIndex(languageId) < 0)
        return nullptr;
    Texts texts;
    if (!LoadFromFile(languageId, texts))
        return nullptr;
    // A look-up that found no texts before may find some now.
    gGeneration.fetchAndAddOrdered(1);
    return &m_hTexts.insert(languageId, texts).value();
}

// The store's connection belongs to the thread that opened it; a look-up
// may come from any thread, so the texts are read through a short-lived
// read-only connection made and dropped by the asking thread.
bool CTranslation::LoadFromFile(int languageId, Texts& rTexts) const
{
    if (m_strDBPath.isEmpty())
        return false;
    static QAtomicInt s_iConnection;
    const QString strConnection =
        QStringLiteral("kv_translation_") + QString::number(s_iConnection.fetchAndAddRelaxed(1));
    bool bOk = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), strConnection);
        db.setDatabaseName(m_strDBPath);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            QSqlQuery query(db);
            query.setForwardOnly(true);
            bOk = query.prepare(QStringLiteral("SELECT TRL_cArea, TRL_cKey, TRL_cTranslation FROM ") +
                                CTranslationDB::strTableNameTranslations + QStringLiteral(" WHERE TRL_AVL_iID = ?"));
            query.addBindValue(languageId);
            bOk = bOk && query.exec();
            while (bOk && query.next())
                rTexts.insert(TextKey(query.value(0).toString(), query.value(1).toString()), query.value(2).toString());
            query.finish();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(strConnection);
    return bOk;
}
