#pragma once

#include "CCssManager.h"
#include "CCssStyle.h"
#include "CCustomViewManager.h"
#include "CFPSTracker.h"
#include "sarnet_global.h"

#include <QGraphicsView>
#include <QPointer>
#include <QTimer>

class CCustomScene;
class CCustomViewData;
class CPixmapCache;
class CScenePixmapItem;
class CSceneTextItem;
class CThemeContainer;

// A graphics view showing one themed layout document, scaled to the
// viewport, with the theme's style sheet for its size. The view owns its
// scene; the items belong to whoever made them.
class SARNET_EXPORT CCustomView : public QGraphicsView
{
    Q_OBJECT

public:
    // The delay between the last resize and the exact new layout.
    static constexpr int ResizeDelayMs = 500;

    CCustomView(CThemeContainer* container, const QString& name);
    ~CCustomView() override;

    void SetCustomViewDataVariableElements(const QStringList& elements);
    CCustomScene* GetScene() const;
    CCustomViewData* GetCurrentCustomViewData() const;
    CCssStyle* GetCurrentStyle() const { return m_pCurrentStyle; }
    CPixmapCache* GetPixmapCache() const;
    QString GetSetting(const QString& key) const;
    QString GetViewName() const { return m_strViewName; }
    CCustomViewManager* GetManager() const { return m_pManager; }
    CCssManager* GetCssManager() const { return m_pCssManager; }
    CSceneTextItem* GetFpsTextItem() const { return m_pFpsText; }
    CScenePixmapItem* GetFpsBackgroundItem() const { return m_pFpsBackground; }
    CFPSTracker* GetFpsTracker() const { return m_pFpsTracker; }
    bool IsResizeTimerActive() const { return m_ResizeTimer.isActive(); }

    void Update(QSize size);
    void FitInView();
    void UpdateSceneGeometry();
    void StartViewGotResizedTimer();
    void ShowWindow(bool show);

    bool event(QEvent* event) override;

signals:
    void signal_CustomViewDataChanged(CCustomViewData* data);
    void signal_Resized();
    void signal_CssChanged(CCssStyle* style);

public slots:
    void slot_CustomViewDataChanged();
    void slot_ViewGotResizedTimer();
    void slot_CssChanged();
    void slot_FPS(int fps);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Called whenever the current layout document changed.
    virtual void CustomViewDataChanged();

private:
    void CreateFpsDisplay();
    // Takes the manager's document for `size`; the items rebind from
    // `pFrom`, the document shown before (null: from nothing known).
    void UpdateFrom(QSize size, CCustomViewData* pFrom);
    // The manager's document changed: the layout comes anew for it.
    void ChangeDocument(CCustomViewData* pFrom);

    QPointer<CCustomScene> m_pScene;
    QPointer<CCustomViewManager> m_pManager;
    QPointer<CCustomViewData> m_pCurrentData;
    QString m_strViewName;
    QPointer<CThemeContainer> m_pContainer;
    QTimer m_ResizeTimer;
    // Set once the exact layout ran while the view was shown.
    bool m_bLaidOutShown = false;
    QPointer<CCssManager> m_pCssManager;
    QPointer<CCssStyle> m_pCurrentStyle;
    CSceneTextItem* m_pFpsText = nullptr;
    CScenePixmapItem* m_pFpsBackground = nullptr;
    QPointer<CFPSTracker> m_pFpsTracker;
};

// A design size with a side of 0 or less scales nothing.
SARNET_EXPORT bool IsValidDesignSize(QSize size);
