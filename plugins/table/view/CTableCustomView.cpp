/*
 * Reads the settings of the current table layout into one SSettings record and gives scene
 * elements access to the controller and game model. Each change of layout data rebuilds the record
 * through the typed readers, which fall back to a default when a setting is absent or unreadable.
 * The controller is reached through a guarded pointer, because the view can outlive it for a short
 * while.
 */
#include "CTableCustomView.h"

#include "CCustomViewData.h"
#include "CGameModel.h"
#include "CSettings.h"
#include "TableComposition.h"
#include "Themes.h"

#include <QStringList>

// The layouts are compiled into this static library; the resource must be
// registered by name from outside any namespace.
static void InitTableViewResources()
{
    Q_INIT_RESOURCE(brannoc_tableview);
}

namespace {

QString TableViewName()
{
    // This runs while the base class arguments are evaluated, so the layouts are registered before
    // the base constructor looks for its first document. Registering them in the constructor body
    // would be too late.
    CTableCustomView::InitResources();
    return QStringLiteral("tableview");
}

} // namespace

void CTableCustomView::InitResources()
{
    InitTableViewResources();
}

CTableCustomView::CTableCustomView(CTableDialogViewController* controller)
    : CCustomView(Themes::PokerTable(), TableViewName()), m_pViewController(controller),
      m_pViewControllerObject(controller ? TableComposition::SceneViewObject(controller) : nullptr)
{
    m_Settings.strTableLogo.clear();
    if (controller)
        TableComposition::FollowTableRotation(controller, this);
    // The base class read the first document before this class existed.
    CustomViewDataChanged();
}

CTableCustomView::~CTableCustomView() = default;

CTableDialogViewController* CTableCustomView::GetViewController() const
{
    // The plain pointer keeps its old address after the controller dies; only the QPointer turns
    // null, so it decides. The gap is real: the controller's destruction merely schedules the
    // view's deletion.
    return m_pViewControllerObject ? m_pViewController : nullptr;
}

CGameModel* CTableCustomView::GetGameModel() const
{
    CTableDialogViewController* pController = GetViewController();
    return pController ? TableComposition::SceneGameModel(pController) : nullptr;
}

bool CTableCustomView::GetAnimationsOff() const
{
    const CGameModel* pModel = GetGameModel();
    // Without a model the answer is also false, and the user's setting is not consulted.
    if (!pModel || pModel->IsHandHistory())
        return false;
    return CSettings::GetInstance()->GetAnimationOff();
}

void CTableCustomView::CustomViewDataChanged()
{
    // Starting from a fresh record and assigning it at the end keeps values of the previous layout
    // from surviving when the new one leaves a key out. The defaults below repeat those in
    // SSettings and should be changed together with them.
    SSettings s;
    ToReal(QStringLiteral("bgscale"), s.dBgScale, 1.0);
    ToString(QStringLiteral("tablelogo"), s.strTableLogo, QStringLiteral("big"));
    ToBool(QStringLiteral("disabledockedchat"), s.bDisableDockedChat, false);
    ToReal(QStringLiteral("chipscale"), s.dChipScale, 1.0);
    ToInt(QStringLiteral("potstackscount"), s.iPotStacksCount, 5);
    ToInt(QStringLiteral("betstackscount"), s.iBetStacksCount, 3);
    ToBool(QStringLiteral("usesmallcards"), s.bUseSmallCards, false);
    ToBool(QStringLiteral("hidecustomavataronemptyseat"), s.bHideCustomAvatarOnEmptySeat, false);
    ToBool(QStringLiteral("showseatopen"), s.bShowSeatOpen, true);
    ToBool(QStringLiteral("showseatopenifseated"), s.bShowSeatOpenIfSeated, false);
    ToBool(QStringLiteral("hidenoavatarseatused"), s.bHideNoAvatarSeatUsed, false);
    ToBool(QStringLiteral("hidenoavatarseatempty"), s.bHideNoAvatarSeatEmpty, false);
    ToBool(QStringLiteral("hidecartoonavatarseatused"), s.bHideCartoonAvatarSeatUsed, false);
    ToBool(QStringLiteral("hidecartoonavatarseatempty"), s.bHideCartoonAvatarSeatEmpty, false);
    ToBool(QStringLiteral("hidecustomavatarseatused"), s.bHideCustomAvatarSeatUsed, false);
    ToBool(QStringLiteral("hidecustomavatarseatempty"), s.bHideCustomAvatarSeatEmpty, false);
    ToBool(QStringLiteral("alwaysshowcustomavatar"), s.bAlwaysShowCustomAvatar, false);
    ToReal(QStringLiteral("sittingoutopacity"), s.dSittingOutOpacity, 1.0);
    ToBool(QStringLiteral("showcardstack"), s.bShowCardStack, false);
    ToInt(QStringLiteral("maxsmallhorizontalcards"), s.iMaxSmallHorizontalCards, 3);
    ToBeamSetting(QStringLiteral("beamanimaway"), s.BeamAnimAway);
    ToBeamSetting(QStringLiteral("beamanimback"), s.BeamAnimBack);
    ToBeamSetting(QStringLiteral("beamanimbreak"), s.BeamAnimBreak);
    ToInt(QStringLiteral("hideactiontimebiggerthan"), s.iHideActionTimeBiggerThan, 9);
    m_Settings = s;
}

bool CTableCustomView::ToString(const QString& key, QString& out, const QString& def) const
{
    const QString text = GetSetting(key);
    // An empty setting counts as absent, so a layout cannot use one to ask for an empty string.
    out = text.isEmpty() ? def : text;
    return !text.isEmpty();
}

bool CTableCustomView::ToReal(const QString& key, double& out, double def) const
{
    const QString text = GetSetting(key);
    bool ok = false;
    // Parsing uses the C locale whatever the user's language: "0.5" is read, "0,5" fails and gives
    // the default. The range is not checked, so a negative number passes.
    const double value = text.isEmpty() ? 0.0 : text.toDouble(&ok);
    out = ok ? value : def;
    return ok;
}

bool CTableCustomView::ToInt(const QString& key, qint32& out, qint32 def) const
{
    const QString text = GetSetting(key);
    bool ok = false;
    // The fixed base 10 reads "010" as 10 and rejects "0x10"; a number too large for 32 bits also
    // fails and gives the default.
    const qint32 value = text.isEmpty() ? 0 : text.toInt(&ok, 10);
    out = ok ? value : def;
    return ok;
}

bool CTableCustomView::ToBool(const QString& key, bool& out, bool def) const
{
    const QString text = GetSetting(key);
    out = def;
    if (text.isEmpty())
        return false;
    // Only the words against the default count, case-sensitively.
    static const QStringList no = {QStringLiteral("false"), QStringLiteral("no"), QStringLiteral("fail"),
                                   QStringLiteral("0"), QStringLiteral("off")};
    static const QStringList yes = {QStringLiteral("true"), QStringLiteral("yes"), QStringLiteral("ok"),
                                    QStringLiteral("1"), QStringLiteral("on")};
    // With a default of true, "off" sets false and returns true. "yes" leaves the default but
    // still returns true by the last line, while "Off" matches neither list, so the default stays
    // and the result is false.
    if (def ? no.contains(text) : yes.contains(text)) {
        out = !def;
        return true;
    }
    return (def ? yes : no).contains(text);
}

// Expects prefix|extension|start|end|duration, such as "/beam_|.png|0|24|800". A bad number stops
// the reading halfway with earlier fields already filled, so readers must check bValid before
// using the rest.
bool CTableCustomView::ToBeamSetting(const QString& key, SBeamSettings& out) const
{
    out.bValid = false;
    const QString text = GetSetting(key);
    if (text.isEmpty())
        return false;
    const QStringList parts = text.split(QLatin1Char('|'));
    if (parts.size() != 5)
        return false;
    out.strPrefix = parts.at(0);
    out.strExtension = parts.at(1);
    bool ok = false;
    out.iStartFrame = parts.at(2).toInt(&ok, 10);
    if (!ok)
        return false;
    out.iEndFrame = parts.at(3).toInt(&ok, 10);
    if (!ok)
        return false;
    out.iDuration = parts.at(4).toInt(&ok, 10);
    if (!ok)
        return false;
    out.bValid = true;
    if (const CCustomViewData* pData = GetCurrentCustomViewData()) {
        QString folder = pData->GetBaseDirectory();
        // The folder loses its trailing slash and no other is added, so the prefix has to bring
        // its own: "themes/a/" and "/beam_" give "themes/a/beam_". Without current layout data the
        // prefix stays as written and the setting is still valid.
        if (folder.endsWith(QLatin1Char('/')))
            folder.chop(1);
        out.strPrefix.prepend(folder);
    }
    return true;
}
