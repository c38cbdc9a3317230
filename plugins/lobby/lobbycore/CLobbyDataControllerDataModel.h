/*
 * Keeps eight texts as Qt properties, each with its own change signal, so a view can bind to one
 * and follow it. New values come in through the setters, which signal a difference; the stream
 * operators are friends and can reach the members directly. LoadedFromStream() is the hook that
 * runs once such a read is done, and Reset() returns to the empty state along the signalling path.
 */
#pragma once

#include <QObject>
#include <QString>

// Forward declarations suffice because the operators are only declared here; code that defines or
// calls them needs the full Qt headers.
class QDataStream;
class QDebug;

// The lobby-wide texts every lobby type shows: the client texts of the server
// (ticker, big winners, today's announcement) and the web links that have
// been completed with the player's web session. The links carry a session:
// the debug dump only says whether one is set.
class CLobbyDataControllerDataModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString strTickerText READ GetTickerText WRITE SetTickerText NOTIFY signal_TickerTextChanged)
    Q_PROPERTY(QString strBigWinnersText READ GetBigWinnersText WRITE SetBigWinnersText NOTIFY signal_BigWinnersTextChanged)
    Q_PROPERTY(QString strAnnouncementText READ GetAnnouncementText WRITE SetAnnouncementText NOTIFY signal_AnnouncementTextChanged)
    Q_PROPERTY(QString strLinkAnnouncement READ GetLinkAnnouncement WRITE SetLinkAnnouncement NOTIFY signal_LinkAnnouncementChanged)
    Q_PROPERTY(QString strLinkPromoLobby READ GetLinkPromoLobby WRITE SetLinkPromoLobby NOTIFY signal_LinkPromoLobbyChanged)
    Q_PROPERTY(QString strLinkPromoSelection READ GetLinkPromoSelection WRITE SetLinkPromoSelection NOTIFY signal_LinkPromoSelectionChanged)
    Q_PROPERTY(QString strLinkNews READ GetLinkNews WRITE SetLinkNews NOTIFY signal_LinkNewsChanged)
    Q_PROPERTY(QString strLinkOthers READ GetLinkOthers WRITE SetLinkOthers NOTIFY signal_LinkOthersChanged)

public:
    explicit CLobbyDataControllerDataModel(QObject* parent = nullptr);
    ~CLobbyDataControllerDataModel() override;

    // The getters hand out references into the object. A reference is valid only while the model
    // lives and shows the new text after the next set, so copy the QString to keep an old value.
    const QString& GetTickerText() const { return m_strTickerText; }
    const QString& GetBigWinnersText() const { return m_strBigWinnersText; }
    const QString& GetAnnouncementText() const { return m_strAnnouncementText; }
    const QString& GetLinkAnnouncement() const { return m_strLinkAnnouncement; }
    const QString& GetLinkPromoLobby() const { return m_strLinkPromoLobby; }
    const QString& GetLinkPromoSelection() const { return m_strLinkPromoSelection; }
    const QString& GetLinkNews() const { return m_strLinkNews; }
    const QString& GetLinkOthers() const { return m_strLinkOthers; }

    // Each setter announces only a change.
    void SetTickerText(const QString& value);
    void SetBigWinnersText(const QString& value);
    void SetAnnouncementText(const QString& value);
    void SetLinkAnnouncement(const QString& value);
    void SetLinkPromoLobby(const QString& value);
    void SetLinkPromoSelection(const QString& value);
    void SetLinkNews(const QString& value);
    void SetLinkOthers(const QString& value);

    // All texts empty, through the setters.
    virtual void Reset();
    // Called after the members were read from a stream.
    virtual void LoadedFromStream();

    // QDataStream stores no field names, so both stream operators must handle the members in the
    // same order; a new member has to be added to both at the same place.
    friend QDataStream& operator<<(QDataStream& stream, const CLobbyDataControllerDataModel& model);
    friend QDataStream& operator>>(QDataStream& stream, CLobbyDataControllerDataModel& model);
    friend QDebug operator<<(QDebug debug, const CLobbyDataControllerDataModel& model);

signals:
    // The text travels by value: QString is implicitly shared, so no characters are copied, and a
    // slot that sets the property again does not change the argument it is still reading.
    void signal_TickerTextChanged(QString value);
    void signal_BigWinnersTextChanged(QString value);
    void signal_AnnouncementTextChanged(QString value);
    void signal_LinkAnnouncementChanged(QString value);
    void signal_LinkPromoLobbyChanged(QString value);
    void signal_LinkPromoSelectionChanged(QString value);
    void signal_LinkNewsChanged(QString value);
    void signal_LinkOthersChanged(QString value);

private:
    QString m_strTickerText;
    QString m_strBigWinnersText;
    QString m_strAnnouncementText;
    QString m_strLinkAnnouncement;
    QString m_strLinkPromoLobby;
    QString m_strLinkPromoSelection;
    QString m_strLinkNews;
    QString m_strLinkOthers;
};

// Takes precedence over Qt's own overload for QObject pointers, which would print just the class
// name and address.
QDebug operator<<(QDebug debug, const CLobbyDataControllerDataModel* model);
