#include "CLobbyDataControllerDataModel.h"

#include "DataModelHelpers.h"

#include <QDataStream>
#include <QDebug>

CLobbyDataControllerDataModel::CLobbyDataControllerDataModel(QObject* parent) : QObject(parent)
{
    CLobbyDataControllerDataModel::Reset();
}

CLobbyDataControllerDataModel::~CLobbyDataControllerDataModel() = default;

void CLobbyDataControllerDataModel::SetTickerText(const QString& value)
{
    DataModel::Assign(this, m_strTickerText, value, &CLobbyDataControllerDataModel::signal_TickerTextChanged);
}

void CLobbyDataControllerDataModel::SetBigWinnersText(const QString& value)
{
    DataModel::Assign(this, m_strBigWinnersText, value, &CLobbyDataControllerDataModel::signal_BigWinnersTextChanged);
}

void CLobbyDataControllerDataModel::SetAnnouncementText(const QString& value)
{
    DataModel::Assign(this, m_strAnnouncementText, value, &CLobbyDataControllerDataModel::signal_AnnouncementTextChanged);
}

void CLobbyDataControllerDataModel::SetLinkAnnouncement(const QString& value)
{
    DataModel::Assign(this, m_strLinkAnnouncement, value, &CLobbyDataControllerDataModel::signal_LinkAnnouncementChanged);
}

void CLobbyDataControllerDataModel::SetLinkPromoLobby(const QString& value)
{
    DataModel::Assign(this, m_strLinkPromoLobby, value, &CLobbyDataControllerDataModel::signal_LinkPromoLobbyChanged);
}

void CLobbyDataControllerDataModel::SetLinkPromoSelection(const QString& value)
{
    DataModel::Assign(this, m_strLinkPromoSelection, value, &CLobbyDataControllerDataModel::signal_LinkPromoSelectionChanged);
}

void CLobbyDataControllerDataModel::SetLinkNews(const QString& value)
{
    DataModel::Assign(this, m_strLinkNews, value, &CLobbyDataControllerDataModel::signal_LinkNewsChanged);
}

void CLobbyDataControllerDataModel::SetLinkOthers(const QString& value)
{
    DataModel::Assign(this, m_strLinkOthers, value, &CLobbyDataControllerDataModel::signal_LinkOthersChanged);
}

void CLobbyDataControllerDataModel::Reset()
{
    SetTickerText(QString());
    SetBigWinnersText(QString());
    SetAnnouncementText(QString());
    SetLinkAnnouncement(QString());
    SetLinkPromoLobby(QString());
    SetLinkPromoSelection(QString());
    SetLinkNews(QString());
    SetLinkOthers(QString());
}

void CLobbyDataControllerDataModel::LoadedFromStream() {}

QDataStream& operator<<(QDataStream& stream, const CLobbyDataControllerDataModel& model)
{
    stream << model.m_strTickerText << model.m_strBigWinnersText << model.m_strAnnouncementText << model.m_strLinkAnnouncement << model.m_strLinkPromoLobby << model.m_strLinkPromoSelection << model.m_strLinkNews << model.m_strLinkOthers;
    return stream;
}

QDataStream& operator>>(QDataStream& stream, CLobbyDataControllerDataModel& model)
{
    stream >> model.m_strTickerText >> model.m_strBigWinnersText >> model.m_strAnnouncementText >> model.m_strLinkAnnouncement >> model.m_strLinkPromoLobby >> model.m_strLinkPromoSelection >> model.m_strLinkNews >> model.m_strLinkOthers;
    model.LoadedFromStream();
    return stream;
}

namespace {
QString Label(const char* name)
{
    return DataModel::DebugLabel(name, 43);
}

// A finished link holds the player's session.
QString Masked(const QString& link)
{
    return link.isEmpty() ? QString() : QStringLiteral("(set)");
}
} // namespace

QDebug operator<<(QDebug debug, const CLobbyDataControllerDataModel& model)
{
    QDebugStateSaver saver(debug);
    debug.noquote().nospace();
    debug << '\n' << Label("m_strTickerText") << model.m_strTickerText;
    debug << '\n' << Label("m_strBigWinnersText") << model.m_strBigWinnersText;
    debug << '\n' << Label("m_strAnnouncementText") << model.m_strAnnouncementText;
    debug << '\n' << Label("m_strLinkAnnouncement") << Masked(model.m_strLinkAnnouncement);
    debug << '\n' << Label("m_strLinkPromoLobby") << Masked(model.m_strLinkPromoLobby);
    debug << '\n' << Label("m_strLinkPromoSelection") << Masked(model.m_strLinkPromoSelection);
    debug << '\n' << Label("m_strLinkNews") << Masked(model.m_strLinkNews);
    debug << '\n' << Label("m_strLinkOthers") << Masked(model.m_strLinkOthers);
    return debug;
}

QDebug operator<<(QDebug debug, const CLobbyDataControllerDataModel* model)
{
    if (!model)
        return debug << "CLobbyDataControllerDataModel(nullptr)";
    return debug << *model;
}
