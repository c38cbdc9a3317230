#pragma once

#include <QPointer>
#include <QSize>
#include <QUrl>
#include <QWidget>

class CScreenPositionHelper;
#include "CWebView.h"

// Frames a window's content with up to three web pages: a band below it, a
// column to its right and the corner where they meet. It takes the content's
// place as the window and keeps the two sizes in step.
class CPromoWindow : public QWidget
{
    Q_OBJECT

public:
    // Later: the content is still to be filled (its form, its style); it
    // comes in now, so that it is styled once, inside the window, and
    // FitContent() sizes the two once it is filled.
    enum class Fit { Now, Later };
    explicit CPromoWindow(QWidget* content, Fit fit = Fit::Now);
    ~CPromoWindow() override;

    QSize minimumSizeHint() const override;

    void FitContent();
    void UpdateSize();
    void UpdateWebViews();
    void SetWebViewUrl(QPointer<CWebView>& view, const QUrl& url);

    QWidget* GetContent() const { return m_pContent; }
    CWebView* GetBottomView() const { return m_pBottom; }
    CWebView* GetRightView() const { return m_pRight; }
    CWebView* GetCornerView() const { return m_pCorner; }
    bool IsLongerBottom() const { return m_bLongerBottom; }
    int GetPromoWidth() const { return m_iWidth; }
    int GetPromoHeight() const { return m_iHeight; }
    // A child of the window; the window's creator aims it.
    CScreenPositionHelper* GetScreenPosition() const { return m_pScreenPosition; }

public slots:
    void slot_SetLongerBottom(bool longer);
    void slot_SetWidth(int width);
    void slot_SetHeight(int height);
    void slot_SetBottom(QUrl url);
    void slot_SetRight(QUrl url);
    void slot_SetCorner(QUrl url);

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* object, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void SetAllWebViewUrls();

    QPointer<QWidget> m_pContent;
    QPointer<CWebView> m_pBottom;
    QPointer<CWebView> m_pRight;
    QPointer<CWebView> m_pCorner;
    bool m_bLongerBottom = false;
    int m_iWidth = 0;
    int m_iHeight = 0;
    QUrl m_urlBottom;
    QUrl m_urlRight;
    QUrl m_urlCorner;
    bool m_bUpdating = false;
    bool m_bFitted = false;
    bool m_bFirstShowPending = true;
    bool m_bWindowResizing = false;
    bool m_bContentResizing = false;
    QSize m_InitialSize;
    CScreenPositionHelper* m_pScreenPosition = nullptr; // child
};
