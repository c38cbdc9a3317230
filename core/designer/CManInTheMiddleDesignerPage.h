#pragma once

#include "CUpdateDialog.h"

#include <QPointer>
#include <QWidget>

class Ui_W_ManInTheMiddleDesignerPage;

// The developer page "ManInTheMiddle": a test panel for the core. Each
// control tries out one of the core's services: its dialogs and message
// boxes, the network dialog, a browser window, a made-up login, the VIP
// level, fonts, the avatar mode, the jackpot, the scene's debug displays,
// the image cache, window placement, brand logos, the update window and a
// restart. It never talks to the server.
class CManInTheMiddleDesignerPage : public QWidget
{
    Q_OBJECT

public:
    explicit CManInTheMiddleDesignerPage(QWidget* parent = nullptr);
    ~CManInTheMiddleDesignerPage() override;

    // The windows the page opened, or null.
    CUpdateDialogTest* UpdateTestWindow() const { return m_pUpdateTest.data(); }
    QWidget* PositionWindow() const { return m_pPositionWidget.data(); }

    // The address the "WebBrowser" button opens: a page of the program's own.
    static QString TestPageUrl();
    // The made-up login answer of "FakeLogin", as the server would send it.
    static QByteArray FakeLoginAnswer();

public slots:
    void slot_ShowOptions();
    void slot_ShowInfoDialog();
    void slot_ShowLoginDialog();
    void slot_ShowMessageBoxes();
    void slot_ShowNetworkDialog();
    void slot_HideNetworkDialog();
    void slot_ShowWebBrowser();
    void slot_ShowChangePasswordDialog();
    void slot_AvatarDisplayModeClicked();
    void slot_ChangeVipLevel();
    void slot_FontFamilyChanged();
    void slot_FontApply();
    void slot_FontDefault();
    void slot_LargeJackpot();
    void slot_SmallJackpot();
    void slot_ShowFPSChanged();
    void slot_ShowTextRectChanged();
    void slot_Restart();
    void slot_AvatarDisplayModeChanged();
    void slot_DesignerStarterClicked();
    void slot_MessageOfTheDayClicked();
    void slot_FakeLoginClicked();
    void slot_ReloadBrand();
    void slot_ShowPositionWidget();
    void slot_PixmapCacheChanged(int value);

private:
    Ui_W_ManInTheMiddleDesignerPage* m_pUi = nullptr;
    QPointer<CUpdateDialogTest> m_pUpdateTest;
    QPointer<QWidget> m_pPositionWidget;
};
