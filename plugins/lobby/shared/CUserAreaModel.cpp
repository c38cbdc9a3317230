/*
 * Feeds the lobby page's user area: it keeps the password field's text, the login hash and
 * ready-made strings for balances and avatars, and signals the page when they change. The user's
 * state lives in CUserInfo, whose signals lead into slots that rebuild those strings. A login runs
 * from loginButtonClicked through RequestLogin to the server, and a changed login state comes back
 * through slot_LoginStateChange to setLoggedIn, which then saves the hash. m_bStoredHash decides
 * whether the remembered hash or the typed text is sent, so code that edits the field has to keep
 * the two in step.
 */
#include "CUserAreaModel.h"

#include "CCartoonAvatars.h"
#include "CConfig.h"
#include "CLobbyIF.h"
#include "CLobbyPacketController.h"
#include "CPlayerModel.h"
#include "CPokerLobbyInterface.h"
#include "CSettings.h"
#include "CThemeContainer.h"
#include "CUserInfo.h"
#include "CWireWriter.h"
#include "GlobalsMoney.h"
#include "LobbyLog.h"
#include "Themes.h"

#include <QCryptographicHash>
#include <QKeyEvent>
#include <QKeySequence>

KV_DEFINE_SINGLETON(CUserAreaModel)

const QString CUserAreaModel::PasswordMask = QStringLiteral("************");

namespace {
// Gives 32 upper-case hex digits, exactly HashSize, so BuildLoginRecord never has to cut a hash
// made here.
QString Md5Hex(const QString& text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toLatin1(), QCryptographicHash::Md5).toHex().toUpper());
}

// Tests UTF-16 units: "é" (0xE9) passes, "ł" (0x142) fails, and so does anything outside the basic
// plane, as both its surrogates lie above 0xff.
bool IsLatin1(const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() > 0xff)
            return false;
    }
    return true;
}

int ThemeID(CThemeContainer* pTheme)
{
    return pTheme ? pTheme->GetThemeID() : 0;
}
} // namespace

CUserAreaModel::CUserAreaModel() : QObject(nullptr)
{
    CConfig* pConfig = CConfig::GetInstance();
    m_bPointsEnabled = pConfig->GetPokerPoints();
    m_bSignUpEnabled = !pConfig->GetLinkSignUp().isEmpty();
    m_bForgotPwdEnabled = !pConfig->GetLinkForgotPwd().isEmpty();
    // Has to be set before LoadStoredPassword, which loads nothing while it is false.
    m_bSavePasswordEnabled = pConfig->GetEnableRememberPassword();
    LoadStoredPassword();

    CUserInfo* pUser = CUserInfo::GetInstance();
    connect(pUser, &CUserInfo::signal_RealMoneyChanged, this, &CUserAreaModel::slot_CashierInfoChanged);
    connect(pUser, &CUserInfo::signal_PointsRMChanged, this, &CUserAreaModel::slot_CashierInfoChanged);
    connect(pUser, &CUserInfo::signal_PlayMoneyChanged, this, &CUserAreaModel::slot_CashierInfoChanged);
    connect(pUser, &CUserInfo::signal_PointsPMChanged, this, &CUserAreaModel::slot_CashierInfoChanged);
    slot_UserAvatarChanged();
    connect(pUser, &CUserInfo::signal_LoginStateChanged, this, &CUserAreaModel::slot_LoginStateChange);
    connect(pUser, &CUserInfo::signal_PlayerModelChanged, this, &CUserAreaModel::slot_PlayerModelChanged);
    // Either theme container may be null here; its theme changes are then not followed, and
    // ThemeID puts 0 into the image names.
    if (CThemeContainer* pAvatars = Themes::CartoonAvatars())
        connect(pAvatars, &CThemeContainer::signal_ThemeChanged, this, &CUserAreaModel::slot_UserAvatarChanged);
    if (CThemeContainer* pGeneral = Themes::General())
        connect(pGeneral, &CThemeContainer::signal_ThemeChanged, this, &CUserAreaModel::slot_UserAvatarChanged);
    // The remembered password comes from the desktop's secret store, which
    // may answer after the page is up.
    connect(CSettings::GetInstance(), &CSettings::signal_LastUserPwdChanged, this,
            &CUserAreaModel::slot_StoredPasswordArrived);
    // Needed here because setLoggedIn below is passed the value m_bLoggedIn already has, sees no
    // change and so skips its own call.
    ConnectPlayerModel();
    // A model made after the login takes the state as it is: the password
    // it would remember is not the one that logged in.
    m_bLoggedIn = pUser->IsLoggedIn();
    setLoggedIn(m_bLoggedIn);
}

CUserAreaModel::~CUserAreaModel() = default;

// Leaves the three password fields in one of two states: all empty, or the hash loaded, the flag
// set and the mask in the field. It emits nothing; a caller that runs after the page is up has to
// emit passwordChanged itself.
void CUserAreaModel::LoadStoredPassword()
{
    m_strPasswordHash.clear();
    m_strPassword.clear();
    m_bStoredHash = false;
    if (!m_bSavePasswordEnabled)
        return;
    m_strPasswordHash = CSettings::GetInstance()->GetLastUserPwd();
    m_bStoredHash = !m_strPasswordHash.isEmpty();
    // The field shows a mask for it, never the hash.
    if (m_bStoredHash)
        m_strPassword = PasswordMask;
}

void CUserAreaModel::slot_StoredPasswordArrived()
{
    CSettings* pSettings = CSettings::GetInstance();
    // Only the settings' own load from the secret store counts, and only
    // while the player has neither typed nor logged in with something else.
    if (pSettings->m_pSender != pSettings || m_bTyped || m_bStoredHash || !m_strPassword.isEmpty() ||
        !m_strPasswordHash.isEmpty())
        return;
    LoadStoredPassword();
    if (m_bStoredHash)
        emit passwordChanged();
}

// Read from the player model at each call rather than cached, so viplevelChanged is all the page
// needs to fetch a new value.
uint CUserAreaModel::viplevel() const
{
    CPlayerModel* pModel = CUserInfo::GetInstance()->GetPlayerModel();
    return pModel ? pModel->GetVipLevel() : 0;
}

bool CUserAreaModel::loginLink() const
{
    return !CConfig::GetInstance()->GetLinkLogin().isEmpty();
}

void CUserAreaModel::setPassword(const QString& text)
{
    // An empty text or the mask leaves the remembered hash in use: passwordFocusIn and
    // passwordFocusOut put just these into the field, and the page may write them back.
    m_strPassword = text;
    // A change no key reported (a paste with the mouse) also edits the
    // field: the remembered hash no longer stands for what it shows.
    if (m_bStoredHash && !text.isEmpty() && text != PasswordMask) {
        m_bStoredHash = false;
        m_bTyped = true;
    }
}

// Decides in three steps: fixed answers for a few keys, then the platform's editing shortcuts,
// then whether the key produced a printable character.
bool CUserAreaModel::KeyEditsField(int key, int modifiers, const QString& text)
{
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Enter:
    case Qt::Key_Return: return false;
    case Qt::Key_Backspace:
    case Qt::Key_Delete: return true;
    default: break;
    }
    // A key event is rebuilt so that Qt can compare it with the platform's own bindings. Ctrl+V,
    // for instance, yields no printable text, so only the match with Paste reports it as an edit.
    const QKeyEvent event(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), text);
    for (QKeySequence::StandardKey edit :
         {QKeySequence::Paste, QKeySequence::Cut, QKeySequence::Undo, QKeySequence::Redo,
          QKeySequence::DeleteStartOfWord, QKeySequence::DeleteEndOfWord, QKeySequence::DeleteEndOfLine,
          QKeySequence::DeleteCompleteLine}) {
        if (event.matches(edit))
            return true;
    }
    // A character typed; control characters (Ctrl+A, Escape) type nothing.
    return !text.isEmpty() && text.at(0).isPrint();
}

void CUserAreaModel::passwordKeyPressed(int key, int modifiers, const QString& text)
{
    if (!KeyEditsField(key, modifiers, text))
        return;
    // Set even when no hash is in use, so that slot_StoredPasswordArrived cannot later overwrite
    // what is being typed.
    m_bTyped = true;
    if (!m_bStoredHash)
        return;
    // m_strPasswordHash keeps its old value for now; with the flag down, RequestLogin replaces it
    // with the hash of the typed text.
    m_bStoredHash = false;
    // The mask stands for the remembered hash, never for typed characters.
    if (m_strPassword == PasswordMask) {
        m_strPassword.clear();
        emit passwordChanged();
    }
}

// Empties only the visible text. m_bStoredHash stays set, so a player who enters the field and
// leaves without typing gets the mask back from passwordFocusOut and can still log in with the
// remembered hash.
void CUserAreaModel::passwordFocusIn()
{
    if (!m_bStoredHash)
        return;
    m_strPassword.clear();
    emit passwordChanged();
}

void CUserAreaModel::passwordFocusOut()
{
    if (!m_bStoredHash)
        return;
    m_strPassword = PasswordMask;
    emit passwordChanged();
}

// The sizes add up to LoginRecordSize: 4 for the tag, 32 for the name, 33 for the hash with its
// zero, and two single bytes make 71. The left() calls cut longer input to its field, so an
// overlong name or hash cannot shift the fields after it.
QByteArray CUserAreaModel::BuildLoginRecord(const QString& prefixedName, const QString& hash)
{
    // Fixed-width fields pad with zero bytes, so nothing uninitialised
    // leaves: the name without a zero when it fills its field, the hash with
    // its terminating zero, the flag (never logged in here) and the last byte.
    return CWireWriter()
        .WriteTag("ULLG")
        .WriteLatin1Fixed(prefixedName.left(NameSize), NameSize)
        .WriteLatin1Fixed(hash.left(HashSize), HashSize + 1)
        .WriteU8(0)
        .WriteU8(0)
        .Data();
}

void CUserAreaModel::RequestLogin()
{
    CUserInfo* pUser = CUserInfo::GetInstance();
    const QString name = CSettings::GetInstance()->GetLastUserName();
    if (pUser->IsLoggedIn() || name.isEmpty())
        return;
    // The prefix is only for the wire and the Latin-1 check; CUserInfo gets the bare name below.
    // Storing the prefixed one would add the prefix twice if that name were used to log in again.
    const QString prefixed = CConfig::GetInstance()->GetUserPrefix() + name;
    // The wire carries the name in Latin-1: another character would reach
    // the room as "?", and so name another account.
    if (!IsLatin1(prefixed)) {
        qCWarning(lcLobby) << "no login: the user name has characters outside Latin-1";
        return;
    }
    // While the remembered hash is in use, m_strPassword holds the mask or nothing, so hashing it
    // would send a wrong value.
    if (!m_bStoredHash)
        m_strPasswordHash = Md5Hex(m_strPassword);
    // Kept for a login again after a lost connection, as the core's own
    // login request keeps them.
    pUser->SetUsername(name);
    pUser->SetPasswordHashed(m_strPasswordHash);
    const QByteArray record = BuildLoginRecord(prefixed, m_strPasswordHash);
    if (CPokerLobbyInterface* pLobby = CPokerLobbyInterface::GetInstance())
        pLobby->SendToServer("LGIN", 0, 0, record.constData(), record.size(), false);
}

// With a login link configured, the lobby's own dialog takes over and the password field here
// plays no part; without one, the field's content is sent directly.
void CUserAreaModel::loginButtonClicked()
{
    if (!loginLink()) {
        RequestLogin();
        return;
    }
    if (CPokerLobbyInterface* pLobby = CPokerLobbyInterface::GetInstance())
        pLobby->OpenLoginDialog();
}

// The signals go out on every call, changed or not, which lets the constructor use it to publish
// the initial state. Connecting the model and saving the password happen only on the step from
// logged out to logged in.
void CUserAreaModel::setLoggedIn(bool state)
{
    if (state != m_bLoggedIn) {
        m_bLoggedIn = state;
        if (state) {
            ConnectPlayerModel();
            SaveLoginInfo();
        }
    }
    emit loggedInChanged();
    // Fetched after loggedInChanged is emitted, so a directly connected handler of that signal
    // still reads the previous nickname; nicknameChanged announces the new one.
    m_strNickname = CUserInfo::GetInstance()->GetNickname();
    emit nicknameChanged();
    emit viplevelChanged();
    slot_UserAvatarChanged();
}

// Does nothing without a model; signal_PlayerModelChanged brings control back here once there is
// one. Qt can detect duplicates only for member function pointers, so replacing a slot with a
// lambda would break the unique connections.
void CUserAreaModel::ConnectPlayerModel()
{
    CPlayerModel* pModel = CUserInfo::GetInstance()->GetPlayerModel();
    if (!pModel)
        return;
    // Unique: every login and every new model come here again.
    connect(pModel, &CPlayerModel::signal_CartoonAvatarChanged, this, &CUserAreaModel::slot_UserAvatarChanged,
            Qt::UniqueConnection);
    connect(pModel, &CPlayerModel::signal_CustomAvatarChanged, this, &CUserAreaModel::slot_UserAvatarChanged,
            Qt::UniqueConnection);
    connect(pModel, &CPlayerModel::signal_VipLevelChanged, this, &CUserAreaModel::viplevelChanged,
            Qt::UniqueConnection);
}

void CUserAreaModel::slot_PlayerModelChanged()
{
    ConnectPlayerModel();
    slot_UserAvatarChanged();
}

// Runs on the change to logged in. The value stays empty unless both the configuration and the
// player's own setting allow remembering, so a login with the setting off also wipes an earlier
// password.
void CUserAreaModel::SaveLoginInfo()
{
    CSettings* pSettings = CSettings::GetInstance();
    QString value;
    if (m_bSavePasswordEnabled && pSettings->GetRememberPassword()) {
        // The hash comes first because RequestLogin has already filled it, and because
        // m_strPassword may be just the mask, whose hash would be useless.
        if (!m_strPasswordHash.isEmpty())
            value = m_strPasswordHash;
        else if (!m_strPassword.isEmpty())
            value = Md5Hex(m_strPassword);
    }
    // The settings keep it in the desktop's secret store only; an empty
    // value removes it from there.
    pSettings->SetLastUserPwd(value, this, true);
}

void CUserAreaModel::slot_LoginStateChange()
{
    setLoggedIn(CUserInfo::GetInstance()->IsLoggedIn());
}

// Serves all four balance signals and rebuilds all four strings whichever one fired. Real money is
// formatted in the account's currency, play money with the code 'P', and both kinds of points with
// 'S'.
void CUserAreaModel::slot_CashierInfoChanged()
{
    CUserInfo* pUser = CUserInfo::GetInstance();
    m_strRealMoney = Globals::MoneyToString(pUser->GetAccountCurrency(), pUser->GetRealMoney(), true);
    emit realMoneyAmountChanged();
    m_strPointsRM = Globals::MoneyToString('S', pUser->GetPointsRM(), true);
    emit pokerPointsAmountChanged();
    m_strPlayMoney = Globals::MoneyToString('P', pUser->GetPlayMoney(), true);
    emit playMoneyAmountChanged();
    m_strPointsPM = Globals::MoneyToString('S', pUser->GetPointsPM(), true);
    emit playPointsAmountChanged();
}

// Builds the names under which the page asks for the pictures. Avatar 12 with general theme 3 and
// cartoon theme 5 gives "12_3_5", and custom avatar 40 gives "40_3". The theme numbers are part of
// the name so that a theme change alone also yields a new one.
void CUserAreaModel::slot_UserAvatarChanged()
{
    CUserInfo* pUser = CUserInfo::GetInstance();
    CPlayerModel* pModel = pUser->GetPlayerModel();
    // Without a login or a model both avatar numbers fall back to 0, so the names become "0_3_5"
    // and "0_3" under the same themes.
    const bool loggedIn = pUser->IsLoggedIn() && pModel;
    const quint16 cartoon = loggedIn ? pModel->GetCartoonAvatar() : 0;
    const quint32 custom = loggedIn ? pModel->GetCustomAvatar() : 0;
    const int generalID = ThemeID(Themes::General());
    m_strCartoonImage = QStringLiteral("%1_%2_%3").arg(cartoon).arg(generalID).arg(ThemeID(Themes::CartoonAvatars()));
    m_strCustomImage = QStringLiteral("%1_%2").arg(custom).arg(generalID);
    emit avatarImageChanged();
}

void CUserAreaModel::ChangeAvatar(bool next)
{
    CUserInfo* pUser = CUserInfo::GetInstance();
    CPlayerModel* pModel = pUser->GetPlayerModel();
    if (!pUser->IsLoggedIn() || !pModel || !CCartoonAvatars::GetInstance())
        return;
    CCartoonAvatars* pAvatars = CCartoonAvatars::GetInstance();
    const quint16 current = pModel->GetCartoonAvatar();
    const quint16 id = next ? pAvatars->GetNextAvatarID(current) : pAvatars->GetPrevAvatarID(current);
    // The local model is set at once, before the request goes out and without waiting for an
    // answer. The image names are not rebuilt here; that is left to the connection to
    // signal_CartoonAvatarChanged.
    pModel->SetCartoonAvatar(id);
    CLobbyPacketController::RequestSelectCartoonAvatar(id);
}

void CUserAreaModel::changeAvatarNext()
{
    ChangeAvatar(true);
}

void CUserAreaModel::changeAvatarPrev()
{
    ChangeAvatar(false);
}

void CUserAreaModel::customAvatarClicked()
{
    if (!CUserInfo::GetInstance()->IsLoggedIn())
        return;
    if (CPokerLobbyInterface* pLobby = CPokerLobbyInterface::GetInstance())
        pLobby->OpenWebPage(WebLinks::UploadCustomAvatar, false);
}

void CUserAreaModel::openBuddyList()
{
    CPokerLobbyInterface* pLobby = CPokerLobbyInterface::GetInstance();
    if (!pLobby)
        return;
    CLobbyIF* pLobbyIF = pLobby->GetLobbyIF();
    // The lobby's widget is passed along when there is a lobby interface; otherwise the call is
    // still made, with null.
    pLobby->OpenBuddyList(pLobbyIF ? pLobbyIF->GetWidget() : nullptr);
}

void CUserAreaModel::signUpClicked()
{
    if (CPokerLobbyInterface* pLobby = CPokerLobbyInterface::GetInstance())
        pLobby->OpenWebPage(CConfig::GetInstance()->GetLinkSignUp(), false);
}

void CUserAreaModel::forgotPwdClicked()
{
    if (CPokerLobbyInterface* pLobby = CPokerLobbyInterface::GetInstance())
        pLobby->OpenWebPage(CConfig::GetInstance()->GetLinkForgotPwd(), false);
}

// Changes no state here: m_bLoggedIn falls only when CUserInfo reports the new login state.
void CUserAreaModel::logoutButtonClicked()
{
    emit signal_Logout();
}

void CUserAreaModel::depositButtonClicked()
{
    if (!m_bLoggedIn)
        return;
    if (CPokerLobbyInterface* pLobby = CPokerLobbyInterface::GetInstance())
        pLobby->OpenWebPage(WebLinks::Deposit, false);
}

// Only sends the request; the strings on show change later, when CUserInfo's balance signals reach
// slot_CashierInfoChanged.
void CUserAreaModel::refreshButtonClicked()
{
    if (!m_bLoggedIn)
        return;
    if (CPokerLobbyInterface* pLobby = CPokerLobbyInterface::GetInstance())
        pLobby->RequestCashierInformation();
}
