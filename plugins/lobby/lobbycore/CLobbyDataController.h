#pragma once

#include "CLobbyDataControllerDataModel.h"
#include "CLobbyPromoDataModel.h"
#include "LobbyComposition.h"

#include <QUrl>

class CBeamWidgetModel;
class CLobbyCenterModel;
class CLobbyMenuModel;
class CLobbyModel;
class CLobbyUserInfoModel;
class CTableWidgetModel;

// The lobby's one holder of lobby-wide display data, shared by every lobby
// type: the server's client texts, the web links completed with a web
// session, the promotion window's settings and the selected table.
class CLobbyDataController : public CLobbyDataControllerDataModel
{
    Q_OBJECT
    Q_PROPERTY(CTableWidgetModel* TableWidgetModel READ GetTableWidgetModel CONSTANT)
    Q_PROPERTY(CBeamWidgetModel* BeamWidgetModel READ GetBeamWidgetModel CONSTANT)
    Q_PROPERTY(CLobbyModel* LobbyModel READ GetLobbyModel CONSTANT)
    Q_PROPERTY(CLobbyMenuModel* MenuModel READ GetMenuModel CONSTANT)
    Q_PROPERTY(CLobbyUserInfoModel* UserInfoModel READ GetUserInfoModel CONSTANT)
    Q_PROPERTY(CLobbyCenterModel* CenterModel READ GetCenterModel CONSTANT)

public:
    explicit CLobbyDataController(QObject* parent = nullptr);
    ~CLobbyDataController() override;

    // Reads "lobby_promo_setting": entries "<kind><size>[<address>]" split by
    // ";", kind b (bottom, with its height), r (right, with its width) or c
    // (corner); a bottom entry first makes the band run under the column.
    void InitPromoSettings();

    const QUrl& GetPromoBottomUrl() const { return m_urlPromoBottom; }
    const QUrl& GetPromoRightUrl() const { return m_urlPromoRight; }
    const QUrl& GetPromoCornerUrl() const { return m_urlPromoCorner; }
    CLobbyPromoDataModel* GetPromoModel() { return &m_PromoModel; }
    // The selected table and beam are the centre model's, one for every
    // lobby type.
    CTableWidgetModel* GetTableWidgetModel() const { return m_pTableWidgetModel; }
    CBeamWidgetModel* GetBeamWidgetModel() const { return m_pBeamWidgetModel; }
    // The second-generation lobby's models, made by the composition
    // whatever the lobby type; they live as long as this.
    CLobbyModel* GetLobbyModel() { return m_Lobby2Models.pLobby; }
    CLobbyMenuModel* GetMenuModel() { return m_Lobby2Models.pMenu; }
    CLobbyUserInfoModel* GetUserInfoModel() { return m_Lobby2Models.pUserInfo; }
    CLobbyCenterModel* GetCenterModel() { return m_Lobby2Models.pCenter; }

public slots:
    // The logo of the general theme in use.
    void slot_UpdateLogo();
    void slot_ProcessWebSession(QString url, quint32 targetID);

signals:
    void signal_PromoWindowSettingsChanged();
    void signal_TrnWidgetModelChanged();

private:
    QUrl m_urlPromoBottom;
    QUrl m_urlPromoRight;
    QUrl m_urlPromoCorner;
    CLobbyPromoDataModel m_PromoModel;
    LobbyComposition::SLobby2Models m_Lobby2Models;
    CTableWidgetModel* m_pTableWidgetModel = nullptr;
    CBeamWidgetModel* m_pBeamWidgetModel = nullptr;
};
