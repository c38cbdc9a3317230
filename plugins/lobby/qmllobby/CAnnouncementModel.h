#pragma once

#include "Singleton.h"

#include <QObject>
#include <QString>

// The announcement panel of the QML lobby's top area: the announcement page
// (a web session completes its link), today's announcement text from the
// server's client texts, the sizes of the two views and the switch time.
class CAnnouncementModel : public QObject
{
    Q_OBJECT
    KV_DECLARE_SINGLETON(CAnnouncementModel)
    Q_PROPERTY(QString announcementUrl READ GetAnnouncementUrl NOTIFY signal_AnnouncementUrlChanged)
    Q_PROPERTY(QString announcementHtml READ GetAnnouncementHtml NOTIFY signal_AnnouncementHtmlChanged)
    Q_PROPERTY(int announcementSwitchTime READ GetAnnouncementSwitchTime NOTIFY signal_AnnouncementSwitchTimeChanged)
    Q_PROPERTY(int webwindowHeight READ GetWebWindowHeight NOTIFY webwindowHeightChanged)
    Q_PROPERTY(int webwindowWidth READ GetWebWindowWidth NOTIFY webwindowWidthChanged)
    Q_PROPERTY(int textwindowHeight READ GetTextWindowHeight NOTIFY textwindowHeightChanged)
    Q_PROPERTY(int textwindowWidth READ GetTextWindowWidth NOTIFY textwindowWidthChanged)

public:
    static constexpr int DefaultHeight = 97;
    static constexpr int DefaultWidth = 390;
    static constexpr int DefaultSwitchSeconds = 15;

    ~CAnnouncementModel() override;

    QString GetAnnouncementUrl() const { return m_strUrl; }
    QString GetAnnouncementHtml() const { return m_strHtml; }
    // Seconds, read live from the configuration; below one second the
    // default, as a zero interval would switch the panel without pause.
    int GetAnnouncementSwitchTime() const;
    int GetWebWindowHeight() const { return m_iWebHeight; }
    int GetWebWindowWidth() const { return m_iWebWidth; }
    int GetTextWindowHeight() const { return m_iTextHeight; }
    int GetTextWindowWidth() const { return m_iTextWidth; }

    void SetAnnouncementUrl(const QString& url);
    void SetAnnouncementHtml(const QString& html);

    // A page the panel's own view went to: kept unless it carries a marker
    // that sends it elsewhere.
    Q_INVOKABLE void urlChanged(QString url);

signals:
    void signal_AnnouncementUrlChanged();
    void signal_AnnouncementHtmlChanged();
    void signal_AnnouncementSwitchTimeChanged();
    void webwindowHeightChanged();
    void webwindowWidthChanged();
    void textwindowHeightChanged();
    void textwindowWidthChanged();

private:
    CAnnouncementModel();
    void ReadSizes(const QString& json);

    QString m_strUrl;
    QString m_strHtml;
    int m_iWebHeight = DefaultHeight;
    int m_iWebWidth = DefaultWidth;
    int m_iTextHeight = DefaultHeight;
    int m_iTextWidth = DefaultWidth;
};
