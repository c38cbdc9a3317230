#pragma once

#include "CCasinoInfo.h"
#include "CConfig.h"
#include "CCustomWindowHelper.h"
#include "CScreenPositionHelper.h"
#include "CSettings.h"
#include "CUserInfo.h"
#include "CWebHelper.h"
#include "CustomQml.h"
#include "dervel_global.h"

#include <QHash>
#include <QPointer>
#include <QQuickView>

class CQMLNetworkAccessFactory;
class CQMLUrlInterceptor;
class CThemeContainer;
class CTitleBar;

// The host of a QML page: a view on one theme container, wrapped in a
// widget, that publishes itself as "Display" and rebuilds its scene on the
// next turn of the event loop after every theme change or reload request.
class DERVEL_EXPORT CQMLDisplay : public QQuickView
{
    Q_OBJECT
    Q_PROPERTY(QString graphicsDir READ GetGraphicsDir NOTIFY signal_GraphicsDirChanged)
    Q_PROPERTY(int themeCounter READ GetThemeCounter NOTIFY signal_ThemeCounterChanged)
    Q_PROPERTY(QString defaultFontFamily READ GetDefaultFontFamily CONSTANT)
    Q_PROPERTY(CWebHelper* WebHelper READ GetWebHelper CONSTANT)
    Q_PROPERTY(CSettings* Settings READ GetSettings CONSTANT)
    Q_PROPERTY(CConfig* Config READ GetConfig CONSTANT)
    Q_PROPERTY(CCasinoInfo* CasinoInfo READ GetCasinoInfo CONSTANT)
    Q_PROPERTY(CUserInfo* UserInfo READ GetUserInfo CONSTANT)

public:
    // container must not be null: every update reads the theme folder.
    CQMLDisplay(const QString& source, CThemeContainer* container, CustomQml::EQmlType type);
    ~CQMLDisplay() override;

    // The object reaches QML at the next engine update; a destroyed object
    // leaves the table and is never handed to QML.
    void RegisterContextProperty(const QString& name, QObject* object);
    void Reload();
    // A new source replaces the page shown on the next turn.
    void SetSource(const QString& source);
    const QString& GetSource() const { return m_strSource; }
    QWidget* GetWidget() const;
    // Where the host widget goes when it is shown.
    CScreenPositionHelper* GetScreenPositionHelper() { return &m_ScreenPositionHelper; }
    void UseCustomWindow(CTitleBar* titleBar, const QString& name, QWidget* center = nullptr);
    void UpdateGraphicsDir();
    // "file:///" + the theme folder + the sub-folder ("/pics" below it for
    // the first QML lobby's type).
    static QString GraphicsDir(const QString& themeDir, CustomQml::EQmlType type);

    const QString& GetGraphicsDir() const { return m_strGraphicsDir; }
    int GetThemeCounter() const { return m_iThemeCounter; }
    CustomQml::EQmlType GetQmlType() const { return m_eType; }
    QString GetDefaultFontFamily() const;
    CWebHelper* GetWebHelper() const;
    CSettings* GetSettings() const;
    CConfig* GetConfig() const;
    CCasinoInfo* GetCasinoInfo() const;
    CUserInfo* GetUserInfo() const;

    Q_INVOKABLE QPoint calculateScreenPosition(QRect item, QRect parent, QRect total,
                                               Qt::Alignment position = Qt::AlignCenter, int positionoutside = 0);
    Q_INVOKABLE void javaScriptConsoleMessage(int level, QString message, int lineNumber, QString sourceID);

    bool eventFilter(QObject* watched, QEvent* event) override;

protected:
    virtual void InitContext();
    virtual void ThemeChanged();
    // True: the close event of the host widget is answered with `filter`.
    virtual bool Event_Close(QEvent* event, bool& filter);

signals:
    void signal_GraphicsDirChanged();
    void signal_ThemeCounterChanged();

private slots:
    void slot_ThemeChanged();
    void slot_UpdateEngine();
    void slot_StatusChanged(QQuickView::Status status);
    void slot_ObjectDestroyed();

private:
    void ScheduleUpdate();

    QString m_strSource;
    bool m_bSourceChanged = false;
    CustomQml::EQmlType m_eType;
    QString m_strSubFolder;
    QPointer<CThemeContainer> m_pContainer;
    QPointer<CQMLNetworkAccessFactory> m_pFactory;
    CQMLUrlInterceptor* m_pInterceptor = nullptr;
    QPointer<QWidget> m_pHostWidget;
    QString m_strGraphicsDir;
    int m_iThemeCounter = 0;
    CScreenPositionHelper m_ScreenPositionHelper;
    CCustomWindowHelper m_CustomWindowHelper;
    QHash<QString, QPointer<QObject>> m_hContextProperties;
};
