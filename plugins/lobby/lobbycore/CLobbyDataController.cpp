/*
 * Builds the lobby-wide display data and keeps it current by listening to the theme and to
 * finished web sessions. The promotion pages arrive in two steps: InitPromoSettings stores the
 * configured addresses and shows blank pages, then slot_ProcessWebSession puts in the completed
 * address for the area its targetID names. The second-generation models are created and destroyed
 * through LobbyComposition.
 */
#include "CLobbyDataController.h"

#include "CBrands.h"
#include "CConfig.h"
#include "CThemeContainer.h"
#include "CWebSessionHandler.h"
#include "Themes.h"

// The two widget models are taken out of m_Lobby2Models, so that member must stay declared before
// them in the class.
CLobbyDataController::CLobbyDataController(QObject* parent)
    : CLobbyDataControllerDataModel(parent), m_Lobby2Models(LobbyComposition::CreateLobby2Models()),
      m_pTableWidgetModel(LobbyComposition::TableWidgetModel(m_Lobby2Models)),
      m_pBeamWidgetModel(LobbyComposition::BeamWidgetModel(m_Lobby2Models))
{
    connect(Themes::General(), &CThemeContainer::signal_ThemeChanged, this, &CLobbyDataController::slot_UpdateLogo);
    // The signal reports later changes only, so the first logo is set by hand.
    slot_UpdateLogo();
    connect(CWebSessionHandler::GetInstance(), &CWebSessionHandler::signal_ProcessWebSession, this,
            &CLobbyDataController::slot_ProcessWebSession);
    InitPromoSettings();
}

CLobbyDataController::~CLobbyDataController()
{
    LobbyComposition::DestroyLobby2Models(m_Lobby2Models);
}

void CLobbyDataController::slot_UpdateLogo()
{
    const auto themeId = static_cast<unsigned short>(Themes::General()->GetThemeID());
    LobbyComposition::SetLobbyLogo(m_Lobby2Models, CBrands::GetInstance()->GetPath(QStringLiteral("lobby"), themeId));
}

namespace {
// A size below 0 would eat into the lobby the areas frame: read as none.
int PromoSize(const QString& digits)
{
    // toInt() gives 0 for text that is no number, so "b" and "b-20" both end as 0.
    return qMax(0, digits.toInt());
}
} // namespace

void CLobbyDataController::InitPromoSettings()
{
    const QString setting = CConfig::GetInstance()->GetLobbyPromoSetting();
    if (setting.isEmpty())
        return;
    const QStringList entries = setting.split(QLatin1Char(';'), Qt::KeepEmptyParts);
    for (int i = 0; i < entries.size(); ++i) {
        const QString& entry = entries.at(i);
        const int open = entry.indexOf(QLatin1Char('['));
        // Skips an entry without a bracket (-1) and one without a kind before it (0).
        if (open <= 0)
            continue;
        // "B120[page]" gives the key "b120" and the address "page", so the bottom height becomes
        // 120.
        QString key = entry.left(open).toLower();
        const QUrl url(entry.mid(open + 1).remove(QLatin1Char(']')), QUrl::TolerantMode);
        if (url.isEmpty() || !url.isValid())
            continue;
        if (key.startsWith(QLatin1Char('b'))) {
            // Empty parts are kept and counted: after a leading ";" a bottom entry has index 1 and
            // does not set this.
            if (i == 0)
                m_PromoModel.SetLongerBottom(true);
            m_PromoModel.SetHeight(PromoSize(key.remove(QLatin1Char('b'))));
            m_urlPromoBottom = url;
        } else if (key.startsWith(QLatin1Char('r'))) {
            m_PromoModel.SetWidth(PromoSize(key.remove(QLatin1Char('r'))));
            m_urlPromoRight = url;
        } else if (key.startsWith(QLatin1Char('c'))) {
            m_urlPromoCorner = url;
        }
    }
    // Blank pages until the web sessions complete the configured ones.
    const QUrl blank(QStringLiteral("about:blank"));
    m_PromoModel.SetBottom(m_urlPromoBottom.isEmpty() ? QUrl() : blank);
    m_PromoModel.SetRight(m_urlPromoRight.isEmpty() ? QUrl() : blank);
    m_PromoModel.SetCorner(m_urlPromoCorner.isEmpty() ? QUrl() : blank);
}

// Ids 1 to 3 fill the promotion areas and signal the window; the others store a link. An id not
// listed is ignored.
void CLobbyDataController::slot_ProcessWebSession(QString url, quint32 targetID)
{
    switch (targetID) {
    case 1:
        m_PromoModel.SetBottom(QUrl(url, QUrl::TolerantMode));
        emit signal_PromoWindowSettingsChanged();
        break;
    case 2:
        m_PromoModel.SetRight(QUrl(url, QUrl::TolerantMode));
        emit signal_PromoWindowSettingsChanged();
        break;
    case 3:
        m_PromoModel.SetCorner(QUrl(url, QUrl::TolerantMode));
        emit signal_PromoWindowSettingsChanged();
        break;
    case 4:
        SetLinkAnnouncement(url);
        LobbyComposition::SetAnnouncementUrl(url);
        break;
    case 12: SetLinkPromoLobby(url); break;
    case 13: SetLinkPromoSelection(url); break;
    case 17: SetLinkNews(url); break;
    case 18: SetLinkOthers(url); break;
    default: break;
    }
}
