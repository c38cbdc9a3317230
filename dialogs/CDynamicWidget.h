#pragma once

#include "CCssStyle.h"
#include "CScreenPositionHelper.h"
#include "CUiBuilder.h"
#include "morvik_global.h"

#include <QList>
#include <QMap>
#include <QPointer>
#include <QSet>
#include <QSize>
#include <QString>
#include <QTimer>
#include <QWidget>

class CCssManager;
class CThemeContainer;
class CUiManager;
class QHBoxLayout;

// The themed top-level widget behind every window: shows the form and style
// sheet of one theme component that fit its size, swapping them when the size
// class or the theme changes.
class MORVIK_EXPORT CDynamicWidget : public QWidget
{
    Q_OBJECT

public:
    CDynamicWidget(CThemeContainer* container, const QString& componentName, const QString& uiPath,
                   QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags(),
                   Qt::WindowModality modality = Qt::NonModal);
    ~CDynamicWidget() override;

    // See CUiManager::SetCompiledFallback; set before Init().
    void SetCompiledFallback(CUiBuilder::FormFactory compiled) { m_fnCompiledFallback = compiled; }
    // For many widgets of one component that share a parent holding nothing
    // else (the entries of a list): the style sheet goes once on that parent
    // instead of on each of them, where Qt would parse and apply every copy.
    // Set before Init().
    void SetStyleSheetOnParent(bool onParent) { m_bSheetOnParent = onParent; }
    // The widget that carries this widget's style sheet.
    QWidget* GetStyleSheetHolder();
    void Init();
    void ReadSettings();
    void FirstShow();
    void Update(QSize size);
    void ResizeToDefault();

    void SetClassStyleSheet(QWidget* form, CCssStyle* style);
    void AddWidgetToClass(QString objectName, QString className);
    void RemoveWidgetFromClass(QString objectName, QString className);
    void ClearWidgetClasses(QString objectName);

    // The current form, loading one when there is none.
    QWidget* GetWidget();
    // The current form as it is; null when there is none.
    QWidget* GetCurrentWidget() const { return m_pCurrentWidget; }
    void ShowWindow(bool visible);

    CScreenPositionHelper* GetScreenPositionHelper() { return &m_ScreenPosition; }
    CCssStyle* GetCurrentCss() const { return m_pCurrentCss; }
    const QString& GetComponentName() const { return m_strComponentName; }
    QSize GetDefaultSize() const { return m_DefaultSize; }
    bool IsResizeable() const { return m_bResizeable; }
    bool IsKeepAspectRatio() const { return m_bKeepAspectRatio; }
    bool IsFirstShown() const { return m_bFirstShown; }
    // A resize waits for the burst to end before the size is corrected.
    bool IsResizePending() const { return m_ResizeTimer.isActive(); }

signals:
    void signal_CssChanged(CCssStyle* style);
    void signal_UiChanged(QWidget* widget);
    void signal_CloseRequested();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private slots:
    void slot_CssChanged();
    void slot_UiChanged();
    void slot_Resized();

private:
    QString ClassSheet(const QString& objectName) const;
    static void ApplyStyleSheet(QWidget* widget, const QString& sheet);

    CScreenPositionHelper m_ScreenPosition;
    QPointer<CCssManager> m_pCssManager;
    QPointer<CUiManager> m_pUiManager;
    CCssStyle* m_pCurrentCss = nullptr;
    QPointer<QWidget> m_pCurrentWidget;
    QString m_strComponentName;
    QPointer<CThemeContainer> m_pContainer;
    QString m_strUiPath;
    CUiBuilder::FormFactory m_fnCompiledFallback = nullptr;
    QMap<QString, QSet<QString>> m_mapWidgetClasses;
    QTimer m_ResizeTimer;
    QSize m_DefaultSize = QSize(-1, -1);
    bool m_bKeepAspectRatio = false;
    bool m_bResizeable = true;
    bool m_bFirstShown = false;
    bool m_bSheetOnParent = false;
    QHBoxLayout* m_pLayout = nullptr;
    QList<QPointer<QWidget>> m_lstRetired;
};
