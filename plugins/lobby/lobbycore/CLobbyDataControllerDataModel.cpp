/*
 * Keeps the lobby's texts and web links as strings that can be reset, streamed and printed for
 * debugging. Reset changes them through the setters, while loading from a stream writes the
 * members directly and then calls LoadedFromStream. Debug output shows the texts but hides the
 * links.
 */
#include "CLobbyDataControllerDataModel.h"

#include "DataModelHelpers.h"

#include <QDataStream>
#include <QDebug>

CLobbyDataControllerDataModel::CLobbyDataControllerDataModel(QObject* parent) : QObject(parent)
{
    // The qualified name makes plain that this class's Reset runs; an override in a derived class
    // could not be reached during construction.
    CLobbyDataControllerDataModel::Reset();
}

CLobbyDataControllerDataModel::~CLobbyDataControllerDataModel() = default;

// A value added here also needs its place in Reset, in both stream operators and in the debug
// output.
KV_DATA_MODEL_SETTER(CLobbyDataControllerDataModel, TickerText, const QString&, m_strTickerText)
KV_DATA_MODEL_SETTER(CLobbyDataControllerDataModel, BigWinnersText, const QString&, m_strBigWinnersText)
KV_DATA_MODEL_SETTER(CLobbyDataControllerDataModel, AnnouncementText, const QString&, m_strAnnouncementText)
KV_DATA_MODEL_SETTER(CLobbyDataControllerDataModel, LinkAnnouncement, const QString&, m_strLinkAnnouncement)
KV_DATA_MODEL_SETTER(CLobbyDataControllerDataModel, LinkPromoLobby, const QString&, m_strLinkPromoLobby)
KV_DATA_MODEL_SETTER(CLobbyDataControllerDataModel, LinkPromoSelection, const QString&, m_strLinkPromoSelection)
KV_DATA_MODEL_SETTER(CLobbyDataControllerDataModel, LinkNews, const QString&, m_strLinkNews)
KV_DATA_MODEL_SETTER(CLobbyDataControllerDataModel, LinkOthers, const QString&, m_strLinkOthers)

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

// Does nothing here; operator>> calls it once the members are read.
void CLobbyDataControllerDataModel::LoadedFromStream() {}

QDataStream& operator<<(QDataStream& stream, const CLobbyDataControllerDataModel& model)
{
    // The stream holds no field names, so this order must match operator>> exactly, or texts and
    // links would land in each other's members.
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
    // An empty link stays empty, so the output still tells whether one is set.
    return link.isEmpty() ? QString() : QStringLiteral("(set)");
}
} // namespace

QDebug operator<<(QDebug debug, const CLobbyDataControllerDataModel& model)
{
    // Restores the caller's quoting and spacing on return, which the next line changes.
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

KV_DATA_MODEL_DEBUG_POINTER(CLobbyDataControllerDataModel)
