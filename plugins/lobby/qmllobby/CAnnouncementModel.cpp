/*
 * Holds what the announcement panel shows and reports page and text changes to QML through
 * property signals. The view sizes are read once, from JSON in the configuration at construction,
 * while the switch time is read at each call.
 */
#include "CAnnouncementModel.h"

#include "CConfig.h"
#include "JsonNames.h"
#include "LobbyLog.h"

#include <QJsonDocument>
#include <QJsonObject>

KV_DEFINE_SINGLETON(CAnnouncementModel)

namespace {
// A window's "height" and "width", each only when present as a number.
void ReadWindow(const QJsonObject& sizes, const char* name, int* pHeight, int* pWidth)
{
    // A missing window gives an empty object, and toInt then returns the value passed in, so 97 by
    // 390 stays.
    const QJsonObject window = sizes.value(QLatin1String(name)).toObject();
    *pHeight = window.value(QLatin1String("height")).toInt(*pHeight);
    *pWidth = window.value(QLatin1String("width")).toInt(*pWidth);
}
} // namespace

CAnnouncementModel::CAnnouncementModel() : QObject(nullptr)
{
    ReadSizes(CConfig::GetInstance()->GetAnnouncementSizes());
}

CAnnouncementModel::~CAnnouncementModel() = default;

// Empty or unreadable text leaves the default sizes as they are.
void CAnnouncementModel::ReadSizes(const QString& json)
{
    if (json.isEmpty())
        return;
    JsonNames::SParseError error;
    const QJsonDocument document = JsonNames::Parse(json.toUtf8(), &error);
    if (!error.IsOk()) {
        qCWarning(lcLobby) << "announcement sizes ignored:" << error.ErrorString();
        return;
    }
    const QJsonObject sizes = document.object();
    ReadWindow(sizes, "webwindow", &m_iWebHeight, &m_iWebWidth);
    ReadWindow(sizes, "textwindow", &m_iTextHeight, &m_iTextWidth);
}

int CAnnouncementModel::GetAnnouncementSwitchTime() const
{
    const int seconds = CConfig::GetInstance()->GetTopAdvertisementSwapTime();
    return seconds < 1 ? DefaultSwitchSeconds : seconds;
}

void CAnnouncementModel::SetAnnouncementUrl(const QString& url)
{
    m_strUrl = url;
    emit signal_AnnouncementUrlChanged();
}

void CAnnouncementModel::SetAnnouncementHtml(const QString& html)
{
    m_strHtml = html;
    emit signal_AnnouncementHtmlChanged();
}

void CAnnouncementModel::urlChanged(QString url)
{
    // Either marker leaves the stored address untouched and sends no signal; "#QT=External"
    // matches as well, thanks to the lower-case copy.
    const QString lower = url.toLower();
    if (lower.contains(QLatin1String("#qt=external")) || lower.contains(QLatin1String("#qt=internal")))
        return;
    // Compared in lower case, kept as given: paths and queries may tell
    // letter cases apart.
    m_strUrl = url;
    emit signal_AnnouncementUrlChanged();
}
