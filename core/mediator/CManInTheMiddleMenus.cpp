// The mediator's user interface side: restart prompts, the options pages, the
// main-menu entries, the info dialog and the designer pages.
#include "CConfig.h"
#include "CConnectionDesignerPage.h"
#include "CDesignerEndpoint.h"
#include "CDesignerWindow.h"
#include "CEventThread.h"
#include "CGeneralOptionsPage.h"
#include "CManInTheMiddle.h"
#include "CManInTheMiddleDesignerPage.h"
#include "CMenuEntriesHandler.h"
#include "COptionsDialogManager.h"
#include "CPluginManager.h"
#include "CSettings.h"
#include "CSoundOptionsPage.h"
#include "CThemeOptionsPage.h"
#include "CThemesDesignerPage.h"
#include "CTranslation.h"
#include "CTranslationItem.h"
#include "CWireWriter.h"
#include "LogCategories.h"
#include "Themes.h"

#include <QLoggingCategory>
#include <QWidget>

Q_DECLARE_LOGGING_CATEGORY(lcCore)

namespace {
const QString MenuTextArea = QStringLiteral("CORE");

CTranslationItem FixedText(const QString& text)
{
    CTranslationItem item;
    item.SetText(text);
    return item;
}

CTranslationItem TranslatedText(const QString& key)
{
    CTranslationItem item;
    item.SetTranslationKey(key, MenuTextArea);
    return item;
}

// The core's designer pages, in the order they are announced.
struct SDesignerPage
{
    const char* name;
    QWidget* (*make)();
};
const SDesignerPage DesignerPages[] = {
    {"Connection", [] { return static_cast<QWidget*>(new CConnectionDesignerPage(nullptr)); }},
    {"ManInTheMiddle", [] { return static_cast<QWidget*>(new CManInTheMiddleDesignerPage(nullptr)); }},
    {"Themes", [] { return static_cast<QWidget*>(new CThemesDesignerPage(nullptr)); }},
};
} // namespace

CMenuEntriesHandler* CManInTheMiddle::GetMenuEntriesHandler() const
{
    return m_pMenuHandler.data();
}

void CManInTheMiddle::AddMenuEntries()
{
    if (m_pMenuHandler)
        m_pMenuHandler->CreateMenuEntries();
}

void CManInTheMiddle::AddLogoutMenuEntry()
{
    if (m_pMenuHandler)
        m_pMenuHandler->CreateLogoutMenuEntry();
}

void CManInTheMiddle::AskForRestart(const CTranslationItem& text)
{
    AskForRestart(FixedText(CConfig::GetInstance()->GetProductname()), text);
}

void CManInTheMiddle::AskForRestart(const CTranslationItem& title, const CTranslationItem& text)
{
    // Nothing waits for the answer; several prompts may be open at once.
    CMessageBox* pBox = CMessageBox::YesNo(this, title, text, Qt::AlignCenter, nullptr, Qt::ApplicationModal);
    if (pBox)
        connect(pBox, &CMessageBox::signal_ButtonClicked, this, &CManInTheMiddle::slot_MBRestartNow);
}

void CManInTheMiddle::AskForRestart(const QString& text)
{
    AskForRestart(FixedText(text));
}

void CManInTheMiddle::AskForRestart()
{
    AskForRestart(TranslatedText(QStringLiteral("RESTART")));
}

void CManInTheMiddle::slot_MBRestartNow(CMessageBox::EButtonID buttonID)
{
    if (buttonID == CMessageBox::BUTTON_YES)
        RestartSoftware();
}

void CManInTheMiddle::slot_SelectedLanguageChanged()
{
    // The translation service writes the language it settled on at start;
    // that is nobody's choice and needs no restart.
    CSettings* pSettings = CSettings::GetInstance();
    if (qobject_cast<const CTranslation*>(pSettings->m_pSender))
        return;
    // The question is asked in the language just chosen.
    const int language = pSettings->GetSelectedLanguage();
    const CTranslation* pTranslation = CTranslation::GetInstance();
    AskForRestart(pTranslation->GetTranslatedString(QStringLiteral("NEWLANGUAGE"), MenuTextArea, language) +
                  QLatin1Char('\n') +
                  pTranslation->GetTranslatedString(QStringLiteral("RESTART"), MenuTextArea, language));
}

void CManInTheMiddle::slot_PokerLobbyTypeChanged()
{
    const CTranslation* pTranslation = CTranslation::GetInstance();
    AskForRestart(pTranslation->GetTranslatedString(QStringLiteral("NEWPOKERLOBBYTYPE"), MenuTextArea, -1) +
                  QLatin1Char('\n') + pTranslation->GetTranslatedString(QStringLiteral("RESTART"), MenuTextArea, -1));
}

void CManInTheMiddle::AddOptionDialogPages()
{
    // Options kept on a web page replace the dialog's pages.
    if (!CConfig::GetInstance()->GetLinkOptionDlg().isEmpty())
        return;
    COptionsDialogManager* pPages = COptionsDialogManager::GetInstance();
    pPages->AddPage(new CGeneralOptionsPage(this));
    pPages->AddPage(new CSoundOptionsPage(this));
    for (CThemeContainer* pContainer : {Themes::General(), Themes::PokerTable(), Themes::CartoonAvatars(),
                                        Themes::Dealer(), Themes::CardFaces(), Themes::CardBack(),
                                        Themes::Emoticons(), Themes::Chips()})
        pPages->AddPage(new CThemeOptionsPage(this, pContainer));
}

bool CManInTheMiddle::DesignerPagesEnabled()
{
    // Developer tools: switched on only on the developer's own machine.
    return qEnvironmentVariableIntValue("KV_DESIGNER_PAGES") == 1;
}

void CManInTheMiddle::CreateDesignerPages()
{
    if (!DesignerPagesEnabled()) {
        qCInfo(lcCore) << "designer pages asked for while developer mode is off; ignored";
        return;
    }
    for (const SDesignerPage& page : DesignerPages) {
        const QString title = QString::fromLatin1(page.name);
        // Built afresh for every request, without a parent: the designer
        // window takes them.
        QWidget* pPage = page.make();
        // Written as the plug-ins' AddDesignerPage writes it.
        const QByteArray name = title.toUtf8();
        const QByteArray data = CWireWriter().WriteU16(quint16(name.size())).WriteBytes(name).Data();
        SendEvent(CEvent("DESI", "ADDW", 0, 0, data, pPage));
    }
    if (m_pPluginManager)
        m_pPluginManager->CreateDesignerPages();
}

void CManInTheMiddle::OpenDesignerWindow()
{
    if (!DesignerPagesEnabled()) {
        qCInfo(lcCore) << "designer window asked for while developer mode is off; ignored";
        return;
    }
    CDesignerWindow::Open();
    if (!m_pDesignerEndpoint && m_pEventThread) {
        m_pDesignerEndpoint = new CDesignerEndpoint;
        m_pDesignerEndpoint->setParent(this);
        connect(m_pDesignerEndpoint.data(), &CPluginInterfaceFunctions::signal_RegisterForEvent, m_pEventThread.data(),
                &CEventThread::slot_RegisterForEvent);
        m_pDesignerEndpoint->RegisterForEvent(QStringLiteral("DESI"), QString());
    }
    // Queued behind the registration, so the window is listed before the
    // first page is announced.
    SendEvent(CEvent("P2ME", "DESI"));
}
