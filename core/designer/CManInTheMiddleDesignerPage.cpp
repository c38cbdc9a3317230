/*
 * Connects the buttons and boxes of a test panel to slots that call the core's singletons
 * directly. The constructor builds the form, makes the connections and then brings the controls in
 * line with the current settings and user info. Slots that need CManInTheMiddle ask IsExisting
 * first, so without it a click does nothing or only logs a warning. Changes to settings pass the
 * page as the sender, and the avatar mode also comes back through a signal of CSettings. The
 * position and update windows have no parent and are tracked by QPointer.
 */
#include "CManInTheMiddleDesignerPage.h"

#include "CBrands.h"
#include "CCasinoInfo.h"
#include "CConfig.h"
#include "CManInTheMiddle.h"
#include "CMessageBox.h"
#include "COptionsDialogManager.h"
#include "CPlayerModel.h"
#include "CSettings.h"
#include "CSocketManager.h"
#include "CUpdateDialog.h"
#include "CUserInfo.h"
#include "CWireWriter.h"
#include "GlobalsHelpers.h"
#include "LogCategories.h"
#include "WebBrowser.h"
#include "ui_W_ManInTheMiddleDesignerPage.h"

#include <QApplication>
#include <QPixmapCache>
#include <QTimer>

Q_DECLARE_LOGGING_CATEGORY(lcCore)

namespace {
constexpr int NetworkDialogMs = 5000;
// slot_ChangeVipLevel goes back to 0 after this level.
constexpr quint8 HighestVipLevel = 6;
// Read as cents, the two amounts are 1,234,567.89 and 1.23: a long and a short figure for whatever
// displays the jackpot.
constexpr unsigned int LargeJackpotCents = 123456789;
constexpr unsigned int SmallJackpotCents = 123;
constexpr int PositionWindowSize = 200;
} // namespace

CManInTheMiddleDesignerPage::CManInTheMiddleDesignerPage(QWidget* parent)
    : QWidget(parent), m_pUi(new Ui_W_ManInTheMiddleDesignerPage)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("W_ManInTheMiddleDesignerPage"));
    // Creates the controls; the pointers in m_pUi mean nothing before this call, so every connect
    // has to come after it.
    m_pUi->setupUi(this);
    Ui_W_ManInTheMiddleDesignerPage& ui = *m_pUi;
    using Page = CManInTheMiddleDesignerPage;
    connect(ui.PB_InfoDialog, &QPushButton::clicked, this, &Page::slot_ShowInfoDialog);
    connect(ui.PB_LoginDialog, &QPushButton::clicked, this, &Page::slot_ShowLoginDialog);
    connect(ui.PB_MessageBoxes, &QPushButton::clicked, this, &Page::slot_ShowMessageBoxes);
    connect(ui.PB_NetworkDialog, &QPushButton::clicked, this, &Page::slot_ShowNetworkDialog);
    connect(ui.PB_Options, &QPushButton::clicked, this, &Page::slot_ShowOptions);
    connect(ui.PB_WebBrowser, &QPushButton::clicked, this, &Page::slot_ShowWebBrowser);
    connect(ui.PB_ChangePassword, &QPushButton::clicked, this, &Page::slot_ShowChangePasswordDialog);
    // clicked is sent for the user's action and not for setChecked, so
    // slot_AvatarDisplayModeChanged can set these buttons without writing the mode back to the
    // settings.
    for (QRadioButton* pButton : {ui.RB_NoAvatars, ui.RB_CartoonAvatars, ui.RB_CustomAvatars})
        connect(pButton, &QRadioButton::clicked, this, &Page::slot_AvatarDisplayModeClicked);
    connect(ui.PB_ChangeVipLevel, &QPushButton::clicked, this, &Page::slot_ChangeVipLevel);
    connect(ui.PB_FontApply, &QPushButton::clicked, this, &Page::slot_FontApply);
    connect(ui.PB_FontDefault, &QPushButton::clicked, this, &Page::slot_FontDefault);
    connect(ui.FCO_Font, &QFontComboBox::currentFontChanged, this, &Page::slot_FontFamilyChanged);
    // Font box and size box share one slot: it ignores the signals' arguments and reads both
    // controls afresh. qOverload picks the int form of valueChanged.
    connect(ui.SB_FontPixelSize, qOverload<int>(&QSpinBox::valueChanged), this, &Page::slot_FontFamilyChanged);
    connect(ui.PB_Restart, &QPushButton::clicked, this, &Page::slot_Restart);
    connect(CSettings::GetInstance(), &CSettings::signal_AvatarDisplayModeChanged, this,
            &Page::slot_AvatarDisplayModeChanged);
    connect(ui.PB_LargeJackpot, &QPushButton::clicked, this, &Page::slot_LargeJackpot);
    connect(ui.PB_SmallJackpot, &QPushButton::clicked, this, &Page::slot_SmallJackpot);
    // clicked rather than toggled: the setChecked calls further down load the stored state and
    // must not be taken for a change by the user.
    connect(ui.CB_ShowFPS, &QCheckBox::clicked, this, &Page::slot_ShowFPSChanged);
    connect(ui.CB_ShowTextRect, &QCheckBox::clicked, this, &Page::slot_ShowTextRectChanged);
    connect(ui.PB_FakeLogin, &QPushButton::clicked, this, &Page::slot_FakeLoginClicked);
    connect(ui.PB_DesignerStarter, &QPushButton::clicked, this, &Page::slot_DesignerStarterClicked);
    connect(ui.PB_ReloadBrand, &QPushButton::clicked, this, &Page::slot_ReloadBrand);
    connect(ui.PB_AboutQt, &QPushButton::clicked, qApp, &QApplication::aboutQt);
    for (QAbstractButton* pButton :
         std::initializer_list<QAbstractButton*>{ui.CB_PositionDesktop, ui.CB_PositionHOutside, ui.CB_PositionVOutside,
                                                 ui.RB_PositionBottom, ui.RB_PositionTop, ui.RB_PositionHCenter,
                                                 ui.RB_PositionVCenter, ui.RB_PositionLeft, ui.RB_PositionRight})
        connect(pButton, &QAbstractButton::clicked, this, &Page::slot_ShowPositionWidget);
    connect(ui.PB_MessageOfTheDay, &QPushButton::clicked, this, &Page::slot_MessageOfTheDayClicked);
    // Connected after setupUi, so the value the form starts with does not clear the image cache or
    // alter its limit; only a later change does.
    connect(ui.SB_PixmapCache, qOverload<int>(&QSpinBox::valueChanged), this, &Page::slot_PixmapCacheChanged);

    const CSettings* pSettings = CSettings::GetInstance();
    ui.CB_ShowFPS->setChecked(pSettings->GetShowFps());
    ui.CB_ShowTextRect->setChecked(pSettings->GetShowTextRect());
    // The signals report changes only, so the samples get their first font from this direct call,
    // as the avatar buttons get their first state from the one at the end.
    slot_FontFamilyChanged();
    // Modes that the user info does not list are greyed out. This is decided once, when the page
    // is built, as is the button for the message of the day.
    const QList<CUserInfo::EAvatarDisplayMode> modes = CUserInfo::GetInstance()->GetAvatarDisplayModes();
    ui.RB_NoAvatars->setEnabled(modes.contains(CUserInfo::ADM_NoAvatars));
    ui.RB_CartoonAvatars->setEnabled(modes.contains(CUserInfo::ADM_CartoonAvatars));
    ui.RB_CustomAvatars->setEnabled(modes.contains(CUserInfo::ADM_CustomAvatars));
    ui.PB_MessageOfTheDay->setEnabled(!CConfig::GetInstance()->GetLinkMessageOfTheDay().isEmpty());
    slot_AvatarDisplayModeChanged();
}

CManInTheMiddleDesignerPage::~CManInTheMiddleDesignerPage()
{
    // The position window has no parent that would delete it. If it was closed before,
    // WA_DeleteOnClose has deleted it and the QPointer is null, which delete accepts.
    delete m_pPositionWidget.data();
    // Frees only the struct of pointers; the controls are children of the page and are deleted by
    // the QWidget destructor afterwards.
    delete m_pUi;
}

QString CManInTheMiddleDesignerPage::TestPageUrl()
{
    // A qrc address names a resource built into the program, so the test needs no network.
    return QStringLiteral("qrc:/res/designer/browsertest.html");
}

QByteArray CManInTheMiddleDesignerPage::FakeLoginAnswer()
{
    // The login answer's record: result "LGS2" (logged in), the nickname at
    // byte 106, the player's sex at byte 164; everything else 0.
    QByteArray answer(195, '\0');
    CWireWriter header;
    header.WriteTag("LGNI").WriteTag("LGS2");
    // Replaces exactly as many bytes as it writes. A different length would shift everything
    // behind it and change the record's size of 195.
    answer.replace(0, header.Data().size(), header.Data());
    // The name has 9 letters and fills bytes 106 to 114; byte 115 stays 0 and ends the text.
    answer.replace(106, 9, QByteArrayLiteral("fakelogin"));
    answer[164] = 1;
    return answer;
}

void CManInTheMiddleDesignerPage::slot_ShowOptions()
{
    COptionsDialogManager::Show(this);
}

void CManInTheMiddleDesignerPage::slot_ShowInfoDialog()
{
    if (CManInTheMiddle::IsExisting())
        CManInTheMiddle::GetInstance()->ShowInfoDialog();
}

void CManInTheMiddleDesignerPage::slot_ShowLoginDialog()
{
    if (CManInTheMiddle::IsExisting())
        CManInTheMiddle::GetInstance()->OpenLoginDialog();
}

void CManInTheMiddleDesignerPage::slot_ShowMessageBoxes()
{
    using Factory = CMessageBox* (*)(QObject*, const QString&, const QString&, Qt::Alignment, QWidget*,
                                     Qt::WindowModality);
    // The five factories share one signature, so a table can hold them. Each label serves as both
    // texts of its box, which shows on screen which factory made it.
    const QPair<Factory, const char*> boxes[] = {
        {&CMessageBox::OK, "OK"},
        {&CMessageBox::OKCancel, "OKCancel"},
        {&CMessageBox::OKCashier, "OKCashier"},
        {&CMessageBox::YesNo, "YesNo"},
        {&CMessageBox::RetryCancel, "RetryCancel"},
    };
    // Children of the page: those still open go with it.
    for (const auto& box : boxes) {
        const QString name = QString::fromLatin1(box.second);
        // Non-modal, so that no box blocks the others or the page while all five are open.
        box.first(this, name, name, Qt::AlignHCenter | Qt::AlignVCenter, nullptr, Qt::NonModal);
    }
}

void CManInTheMiddleDesignerPage::slot_ShowNetworkDialog()
{
    CSocketManager* pManager = CManInTheMiddle::IsExisting() ? CManInTheMiddle::GetInstance()->GetSocketManager() : nullptr;
    if (!pManager)
        return;
    // The timer armed next has the page as its context object, so Qt drops the call if the page is
    // deleted before the time is up.
    pManager->ShowNetworkDialog(true);
    // Every click arms its own timer; the first to run out closes the dialog.
    QTimer::singleShot(NetworkDialogMs, this, &CManInTheMiddleDesignerPage::slot_HideNetworkDialog);
}

void CManInTheMiddleDesignerPage::slot_HideNetworkDialog()
{
    // The manager is looked up again instead of being kept from the click, since the core may have
    // gone in the five seconds between. With clicks at 0 and 3 seconds the dialog is closed at 5,
    // and the second timer merely asks for the same again at 8.
    CSocketManager* pManager = CManInTheMiddle::IsExisting() ? CManInTheMiddle::GetInstance()->GetSocketManager() : nullptr;
    if (pManager)
        pManager->ShowNetworkDialog(false);
}

void CManInTheMiddleDesignerPage::slot_ShowWebBrowser()
{
    WebBrowser::OpenWebPage(TestPageUrl(), QStringLiteral("fulldebugbrowser"));
}

void CManInTheMiddleDesignerPage::slot_ShowChangePasswordDialog()
{
    if (CManInTheMiddle::IsExisting())
        CManInTheMiddle::GetInstance()->ShowChangePasswordDialog(QStringLiteral("This will be the security question"));
}

void CManInTheMiddleDesignerPage::slot_AvatarDisplayModeClicked()
{
    // Stays -1 when none of the three buttons is checked, and then the setting is left alone.
    int mode = -1;
    if (m_pUi->RB_NoAvatars->isChecked())
        mode = CUserInfo::ADM_NoAvatars;
    else if (m_pUi->RB_CartoonAvatars->isChecked())
        mode = CUserInfo::ADM_CartoonAvatars;
    else if (m_pUi->RB_CustomAvatars->isChecked())
        mode = CUserInfo::ADM_CustomAvatars;
    if (mode < 0)
        return;
    // The page names itself as the sender; slot_AvatarDisplayModeChanged compares the sender with
    // the page to skip the page's own change.
    CSettings::GetInstance()->SetAvatarDisplayMode(mode, this, true);
}

void CManInTheMiddleDesignerPage::slot_AvatarDisplayModeChanged()
{
    const CSettings* pSettings = CSettings::GetInstance();
    // The page's own choice is on screen already.
    if (pSettings->m_pSender == this)
        return;
    const int mode = pSettings->GetAvatarDisplayMode();
    m_pUi->RB_NoAvatars->setChecked(mode == CUserInfo::ADM_NoAvatars);
    m_pUi->RB_CartoonAvatars->setChecked(mode == CUserInfo::ADM_CartoonAvatars);
    m_pUi->RB_CustomAvatars->setChecked(mode == CUserInfo::ADM_CustomAvatars);
}

void CManInTheMiddleDesignerPage::slot_ChangeVipLevel()
{
    CUserInfo* pUserInfo = CUserInfo::GetInstance();
    // The level belongs to the player's model, which is asked for only after login; without a
    // model the click does nothing.
    CPlayerModel* pModel = pUserInfo->IsLoggedIn() ? pUserInfo->GetPlayerModel() : nullptr;
    if (!pModel)
        return;
    // Steps through the levels in a ring: 5 becomes 6, while 6 gives 7, which is above the highest
    // level and becomes 0.
    quint8 level = quint8(pModel->GetVipLevel() + 1);
    if (level > HighestVipLevel)
        level = 0;
    pModel->SetVipLevel(level);
}

void CManInTheMiddleDesignerPage::slot_FontFamilyChanged()
{
    // One font object is changed step by step, and each label keeps its own copy. The order
    // matters: bold is set first, italic is added to it, and taking the weight back to normal then
    // leaves italic alone.
    QFont font = m_pUi->FCO_Font->currentFont();
    font.setPixelSize(m_pUi->SB_FontPixelSize->value());
    m_pUi->LB_FontNormal->setFont(font);
    font.setWeight(QFont::Bold);
    m_pUi->LB_FontBold->setFont(font);
    font.setStyle(QFont::StyleItalic);
    m_pUi->LB_FontItalicBold->setFont(font);
    font.setWeight(QFont::Normal);
    m_pUi->LB_FontItalic->setFont(font);
}

void CManInTheMiddleDesignerPage::slot_FontApply()
{
    // The pixel size is for the samples only.
    const QFont font = m_pUi->FCO_Font->currentFont();
    // Changes the running program at once; the settings receive the family name only, without size
    // or style.
    QApplication::setFont(font);
    CSettings::GetInstance()->SetFontFamily(font.family(), this, true);
}

void CManInTheMiddleDesignerPage::slot_FontDefault()
{
    // Set before the restart is asked for, so that the restart cannot begin with the old family
    // still in the settings. Unlike slot_FontApply, this does not touch the running program's
    // font.
    CSettings::GetInstance()->SetFontFamily(QString(), this, true);
    if (CManInTheMiddle::IsExisting())
        CManInTheMiddle::GetInstance()->RestartSoftware();
}

void CManInTheMiddleDesignerPage::slot_LargeJackpot()
{
    CCasinoInfo::GetInstance()->SetBadBeatJackpot('E', LargeJackpotCents);
}

void CManInTheMiddleDesignerPage::slot_SmallJackpot()
{
    CCasinoInfo::GetInstance()->SetBadBeatJackpot('E', SmallJackpotCents);
}

void CManInTheMiddleDesignerPage::slot_ShowFPSChanged()
{
    // A check box changes its state before it sends clicked, so isChecked already gives the new
    // value.
    CSettings::GetInstance()->SetShowFps(m_pUi->CB_ShowFPS->isChecked(), this, true);
}

void CManInTheMiddleDesignerPage::slot_ShowTextRectChanged()
{
    CSettings::GetInstance()->SetShowTextRect(m_pUi->CB_ShowTextRect->isChecked(), this, true);
}

void CManInTheMiddleDesignerPage::slot_Restart()
{
    if (CManInTheMiddle::IsExisting())
        CManInTheMiddle::GetInstance()->RestartSoftware();
}

void CManInTheMiddleDesignerPage::slot_DesignerStarterClicked()
{
    // A window that still exists is shown again; a new one is built only on the first click or
    // after the last one was deleted.
    if (!m_pUpdateTest)
        m_pUpdateTest = new CUpdateDialogTest(nullptr);
    m_pUpdateTest->show();
}

void CManInTheMiddleDesignerPage::slot_MessageOfTheDayClicked()
{
    if (CManInTheMiddle::IsExisting())
        CManInTheMiddle::GetInstance()->OpenWebLink(CConfig::GetInstance()->GetLinkMessageOfTheDay());
}

void CManInTheMiddleDesignerPage::slot_FakeLoginClicked()
{
    // A made-up login is a developer's tool; it takes the same road as the
    // server's answer, through the same reader.
    if (!CManInTheMiddle::DesignerPagesEnabled() || !CManInTheMiddle::IsExisting()) {
        qCWarning(lcCore) << "FakeLogin is for developer mode only";
        return;
    }
    const QByteArray answer = FakeLoginAnswer();
    // The bytes belong to the local array and are valid only until this slot returns.
    CManInTheMiddle::GetInstance()->ProcessLoginInfo(answer.constData(), answer.size());
}

void CManInTheMiddleDesignerPage::slot_ReloadBrand()
{
    // The old instance has to go first, or GetInstance would hand it back. The second call is made
    // for its effect, to have the brands built now; its result is not needed.
    CBrands::DestroyInstance();
    CBrands::GetInstance();
}

// Serves all nine placement controls. It does not ask which one was clicked but reads them all, so
// the window always matches the whole panel.
void CManInTheMiddleDesignerPage::slot_ShowPositionWidget()
{
    if (!m_pPositionWidget) {
        m_pPositionWidget = new QWidget(nullptr);
        m_pPositionWidget->setObjectName(QStringLiteral("W_PositionTest"));
        m_pPositionWidget->setFixedSize(PositionWindowSize, PositionWindowSize);
        m_pPositionWidget->setAttribute(Qt::WA_DeleteOnClose);
        // CustomizeWindowHint turns off the default title bar hints, which leaves those named
        // here. Staying on top keeps the small window visible when it is placed over the page.
        m_pPositionWidget->setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                                          Qt::WindowCloseButtonHint | Qt::NoDropShadowWindowHint);
    }
    m_pPositionWidget->showNormal();

    // Takes exactly one flag per axis, with the centre as the fallback: Left and Top checked give
    // AlignLeft | AlignTop, and nothing checked gives the centre both ways.
    Qt::Alignment alignment;
    if (m_pUi->RB_PositionLeft->isChecked())
        alignment |= Qt::AlignLeft;
    else if (m_pUi->RB_PositionRight->isChecked())
        alignment |= Qt::AlignRight;
    else
        alignment |= Qt::AlignHCenter;
    if (m_pUi->RB_PositionTop->isChecked())
        alignment |= Qt::AlignTop;
    else if (m_pUi->RB_PositionBottom->isChecked())
        alignment |= Qt::AlignBottom;
    else
        alignment |= Qt::AlignVCenter;
    // Independent of the alignment: none, one or both axes may be marked as outside.
    QFlags<GlobalDefines::ScreenPositionOutside> outside;
    if (m_pUi->CB_PositionHOutside->isChecked())
        outside |= GlobalDefines::SPO_Horizontal;
    if (m_pUi->CB_PositionVOutside->isChecked())
        outside |= GlobalDefines::SPO_Vertical;
    // Screen -1: the primary screen, the one that is always there.
    Globals::SetToScreenPosition(m_pPositionWidget, alignment,
                                 m_pUi->CB_PositionDesktop->isChecked() ? nullptr : this, -1, outside);
}

void CManInTheMiddleDesignerPage::slot_PixmapCacheChanged(int value)
{
    // Dropping the cached images first means they are loaded anew under the new limit, even when
    // it is larger.
    QPixmapCache::clear();
    // Qt counts the limit in kilobytes, so the box is in megabytes: 10 gives 10240.
    QPixmapCache::setCacheLimit(value * 1024);
}
