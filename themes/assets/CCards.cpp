/*
 * Builds the file paths of card faces and backs from the two current card themes and answers path
 * queries from them. The constructor and each theme change run slot_ThemeChanged, which checks
 * that the files exist, preloads them and then emits signal_ThemeChanged. If a face or back is
 * missing, it stores an error text and starts a zero-length timer instead; unless another rebuild
 * cancels it, the timer shows the message and ends the process. The getters only read the stored
 * paths, through Face or Pathes.
 */
#include "CCards.h"

#include "CPixmapCache.h"
#include "CThemeContainer.h"
#include "CThemeContainerElement.h"
#include "CThemeFileReader.h"
#include "GameCards.h"
#include "Singleton.h"
#include "Themes.h"

#include <QFileInfo>
#include <QMessageBox>

#include <cstdio>
#include <cstdlib>

KV_DEFINE_SINGLETON(CCards)

namespace {
// Indexed by ECardType, so the order here must follow the enum's values.
const char* const TypeFolders[CCards::TypeCount] = {"normal", "horizontal", "vertical"};
// Indexed by the values in GameCards::ucCardSuits, which must therefore stay within 0 to 3 and
// keep this order.
const char* const SuitFolders[4] = {"hearts", "spades", "diamonds", "clubs"};

QString FileType(CThemeContainerElement* pElement)
{
    // A theme that sets no file type is taken to use svg.
    const QString strType = pElement->GetConfig(QStringLiteral("filetype"));
    return strType.isEmpty() ? QStringLiteral("svg") : strType;
}
} // namespace

CCards::CCards() : QObject(nullptr)
{
    connect(Themes::CardFaces(), &CThemeContainer::signal_ThemeChanged, this, &CCards::slot_ThemeChanged);
    connect(Themes::CardBack(), &CThemeContainer::signal_ThemeChanged, this, &CCards::slot_ThemeChanged);
    m_timerError.setSingleShot(true);
    // Zero interval holds the report back until control returns to the event loop, so a further
    // theme change handled before then can still cancel it.
    m_timerError.setInterval(0);
    connect(&m_timerError, &QTimer::timeout, this, &CCards::slot_CardErrorTimeout);
    // Runs last because a rebuild may start the timer, which has to be configured and connected by
    // then.
    slot_ThemeChanged();
}

void CCards::slot_ThemeChanged()
{
    // A report of an earlier rebuild that the event loop has not shown yet is
    // void once the themes are whole again.
    m_timerError.stop();
    m_strError.clear();

    CThemeContainerElement* pFaces = Themes::CardFaces()->GetElement();
    CThemeContainerElement* pBacks = Themes::CardBack()->GetElement();
    const QString strFacesDir = Themes::CardFaces()->GetThemeDir();
    const QString strFaceType = QLatin1Char('.') + FileType(pFaces);
    CPixmapCache* pFaceCache = pFaces->GetPixmapCache();

    for (int card = 0; card < CardCount; ++card) {
        // For a card of suit 0 in an svg theme this is "/hearts/", the card's short name and
        // ".svg"; the type and state folders go in front, as in "/horizontal/winning".
        const QString strCard = QLatin1Char('/') + QLatin1String(SuitFolders[GameCards::ucCardSuits[card]]) +
                                QLatin1Char('/') + GameCards::strCardShortNames[card] + strFaceType;
        QStringList built;
        bool bMissing = false;
        for (int type = 0; type < TypeCount; ++type) {
            const QString strType = strFacesDir + QLatin1Char('/') + QLatin1String(TypeFolders[type]);
            SCardPathes& pathes = m_Pathes[type];
            pathes.strNormal[card] = strType + QStringLiteral("/normal") + strCard;
            pathes.strWinning[card] = strType + QStringLiteral("/winning") + strCard;
            pathes.strNotWinning[card] = strType + QStringLiteral("/notwinning") + strCard;
            // Gathers nine paths per card, three types by three states, so that one loop can check
            // them before any is preloaded.
            built << pathes.strNormal[card] << pathes.strWinning[card] << pathes.strNotWinning[card];
        }
        for (const QString& strPath : qAsConst(built)) {
            if (!CThemeFileReader::IsRegularFile(strPath))
                bMissing = true;
        }
        if (bMissing) {
            m_strError = QStringLiteral("Cardfaces are broken");
            m_timerError.start();
            // Leaves before the backs are rebuilt and without the signal, so listeners are not
            // told of an incomplete set.
            return;
        }
        for (const QString& strPath : qAsConst(built))
            pFaceCache->Preload(strPath);
    }

    const QString strBacksDir = Themes::CardBack()->GetThemeDir() + QStringLiteral("/pics/");
    const QString strBackType = QLatin1Char('.') + FileType(pBacks);
    bool bMissing = false;
    for (int type = 0; type < TypeCount; ++type) {
        m_Pathes[type].strBack = strBacksDir + QLatin1String(TypeFolders[type]) + strBackType;
        if (!CThemeFileReader::IsRegularFile(m_Pathes[type].strBack))
            bMissing = true;
    }
    m_strStack = strBacksDir + QStringLiteral("stack") + strBackType;
    // The stack picture is optional: if absent its path becomes empty, and no error is raised.
    if (!CThemeFileReader::IsRegularFile(m_strStack))
        m_strStack.clear();
    if (bMissing) {
        m_strError = QStringLiteral("Cardbacks are broken");
        m_timerError.start();
        return;
    }
    CPixmapCache* pBackCache = pBacks->GetPixmapCache();
    for (int type = 0; type < TypeCount; ++type)
        pBackCache->Preload(m_Pathes[type].strBack);
    // Emitted only after faces and backs have passed their checks, so listeners can query the new
    // paths at once.
    emit signal_ThemeChanged();
}

void CCards::slot_CardErrorTimeout()
{
    if (m_strError.isEmpty())
        return;
    QMessageBox::critical(nullptr, QStringLiteral("cards"), m_strError, QMessageBox::Ok);
    // _Exit need not write out buffered streams, so they are flushed by hand first.
    std::fflush(nullptr);
    // The table cannot be drawn without its cards; nothing of the shutdown
    // may run against catalogues in this state.
    std::_Exit(BrokenExitStatus);
}

const CCards::SCardPathes* CCards::Pathes(ECardType type) const
{
    // Guards the array index; callers turn the null into an empty path.
    if (type < CT_Normal || type > CT_Vertical)
        return nullptr;
    return &m_Pathes[type];
}

QString CCards::Face(unsigned char card, ECardType type, EState state) const
{
    const SCardPathes* pPathes = Pathes(type);
    if (!pPathes)
        return QString();
    // Values past the deck have no face: FaceDown gives the back whatever the state, and others
    // give an empty string. This test also keeps the array accesses below in range.
    if (card >= CardCount)
        return card == FaceDown ? pPathes->strBack : QString();
    switch (state) {
    case ES_Winning: return pPathes->strWinning[card];
    case ES_NotWinning: return pPathes->strNotWinning[card];
    default: return pPathes->strNormal[card];
    }
}

QString CCards::GetCardPath(unsigned char card, ECardType type) const
{
    return Face(card, type, ES_Normal);
}

QString CCards::GetWinningCardPath(unsigned char card, ECardType type) const
{
    return Face(card, type, ES_Winning);
}

QString CCards::GetNotWinningCardPath(unsigned char card, ECardType type) const
{
    return Face(card, type, ES_NotWinning);
}

// Needs no card value, and gives the same path as asking Face for FaceDown.
QString CCards::GetCardBackPath(ECardType type) const
{
    const SCardPathes* pPathes = Pathes(type);
    return pPathes ? pPathes->strBack : QString();
}
