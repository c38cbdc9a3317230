// The server messages the core handles itself: player block, client message,
// cancelled tournament, tournament prize, rating change and chat block.
#include "CConfig.h"
#include "CMainSounds.h"
#include "CManInTheMiddle.h"
#include "CSettings.h"
#include "CUserInfo.h"
#include "ServerMessages.h"

namespace {
CMessageBox* ShowOK(QObject* parent, const CTranslationItem& title, const CTranslationItem& text,
                    Qt::WindowModality modality = Qt::NonModal)
{
    return CMessageBox::OK(parent, title, text, Qt::AlignCenter, nullptr, modality);
}

// Puts the words in as they are, with no translation key, for text that arrives ready-made from
// the server or the configuration.
CTranslationItem ServerFixedText(const QString& text)
{
    CTranslationItem item;
    item.SetText(text);
    return item;
}

CTranslationItem ProductName()
{
    return ServerFixedText(CConfig::GetInstance()->GetProductname());
}

// Whether an advertisement may pop up: the installation decides, or the
// player where the installation lets them.
bool AdvertisementsShown()
{
    CConfig* pConfig = CConfig::GetInstance();
    if (pConfig->GetOptionAdsPopupsSelectable())
        return CSettings::GetInstance()->GetShowAds();
    return pConfig->GetOptionAdsPopups();
}
} // namespace

// Returns nothing, unlike the handlers below: a record that cannot be read leaves the connection
// and the program as they were.
void CManInTheMiddle::ProcessPlayerBlock(const char* data, int length)
{
    ServerMessages::SPlayerBlock block;
    if (!ServerMessages::ReadPlayerBlock(data, length, &block))
        return;
    CTranslationItem title;
    title.SetTranslationKey(QStringLiteral("YOUHAVEBEENBLOCKED"), QStringLiteral("CORE"));
    CTranslationItem text;
    text.SetTranslationKey(QStringLiteral("CLIENT_BLOCKED_ERROR"), QStringLiteral("CORE"));
    // The reason is the server's own wording, so it goes in as outside text and not as a
    // translated part.
    text.SetOutsidePlaceholder(QStringLiteral("#error#"), block.reason);

    // The connection ends for good; however the box is closed, the program
    // ends with it.
    DeleteSocketManagerLater();
    CMessageBox* pBox = ShowOK(nullptr, title, text, Qt::ApplicationModal);
    // The shutdown hangs on this signal, which is connected after the box was made, so it relies
    // on ShowOK returning before the player answers.
    connect(pBox, &CMessageBox::signal_ButtonClicked, this, &CManInTheMiddle::slot_ShutDownApp);
    Emit("PKRT", "CLTB");
}

// False means the record could not be read. An advertisement that is held back returns true,
// because the message was understood and dealt with.
bool CManInTheMiddle::ProcessClientMessage(const char* data, int length)
{
    ServerMessages::SClientMessage message;
    if (!ServerMessages::ReadClientMessage(data, length, &message))
        return false;
    // Tested before any output, so an advertisement that is held back makes no sound and reaches
    // no table either.
    if (ServerMessages::IsAdvertisement(message.messageClass) && !AdvertisementsShown())
        return true;
    // The three outputs are independent of each other: display type 6 gives a box, a sound and a
    // table event for one message.
    const ServerMessages::SDisplay display = ServerMessages::DisplayOf(message.displayType);
    if (display.messageBox)
        ShowOK(this, ProductName(), ServerFixedText(message.text));
    if (display.warningSound)
        PlayWarningSound();
    // The table id goes into the event as well as into the record that TableMessage builds anew
    // from the parsed fields.
    if (display.tables)
        emit signal_AddEvent(CEvent("PKRT", "CMSG", 0, message.tableId, ServerMessages::TableMessage(message)));
    return true;
}

bool CManInTheMiddle::ProcessTournamentCancelled(const QByteArray& data)
{
    ServerMessages::STournamentCancelled cancelled;
    if (!ServerMessages::ReadTournamentCancelled(data, &cancelled))
        return false;
    CTranslationItem title;
    title.SetTranslationKey(QStringLiteral("TRN_TOURN_CANCELLED"), QStringLiteral("CORE"));
    ShowOK(nullptr, title, ServerMessages::TournamentCancelledText(cancelled));
    return true;
}

bool CManInTheMiddle::ProcessTournamentPrizeAwarded(const char* data, int length)
{
    ServerMessages::STournamentPrize prize;
    if (!ServerMessages::ReadTournamentPrize(data, length, &prize))
        return false;
    // No title is set. When something was won, the text itself opens with a congratulation line.
    ShowOK(nullptr, CTranslationItem(), ServerMessages::TournamentPrizeText(prize));
    return true;
}

bool CManInTheMiddle::ProcessPlayerRatingChanged(const QByteArray& data)
{
    // Overwritten only when the record is read whole, so this 0 never reaches the user info.
    quint8 rating = 0;
    if (!ServerMessages::ReadRatingChange(data, &rating))
        return false;
    CUserInfo::GetInstance()->SetPlayerRating(rating);
    return true;
}

bool CManInTheMiddle::ProcessPlayerChatBlocked(const QByteArray& data)
{
    ServerMessages::SChatBlock block;
    if (!ServerMessages::ReadChatBlock(data, &block))
        return false;
    // Blocking and unblocking both come through here. The flag is stored before the box is made,
    // so the new state holds while the player is still reading.
    CUserInfo::GetInstance()->SetChatBlocked(block.blocked);
    ShowOK(nullptr, ProductName(), ServerMessages::ChatBlockText(block));
    return true;
}

void CManInTheMiddle::PlayWarningSound()
{
    CMainSounds::GetInstance()->PlaySoundID(CMainSounds::WarningBeep, nullptr);
}
