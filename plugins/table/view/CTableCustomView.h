#pragma once

#include "CCustomView.h"

#include <QPointer>
#include <QString>

class CGameModel;
class CTableDialogViewController;

// The widget showing one poker table: a themed custom view of the table
// theme's "tableview" layouts. It reads the view settings of the current
// layout once per document into SSettings, which every element reads.
class CTableCustomView : public CCustomView
{
    Q_OBJECT

public:
    // The frame animation of a beam (a player moved between tables).
    struct SBeamSettings
    {
        bool bValid = false;
        qint32 iStartFrame = 0;
        qint32 iEndFrame = 0;
        qint32 iDuration = 0;
        QString strPrefix;
        QString strExtension;
    };

    struct SSettings
    {
        double dBgScale = 1.0;
        QString strTableLogo = QStringLiteral("big");
        bool bDisableDockedChat = false;
        double dChipScale = 1.0;
        qint32 iPotStacksCount = 5;
        qint32 iBetStacksCount = 3;
        bool bUseSmallCards = false;
        bool bHideCustomAvatarOnEmptySeat = false;
        bool bShowSeatOpen = true;
        bool bShowSeatOpenIfSeated = false;
        bool bHideNoAvatarSeatUsed = false;
        bool bHideNoAvatarSeatEmpty = false;
        bool bHideCartoonAvatarSeatUsed = false;
        bool bHideCartoonAvatarSeatEmpty = false;
        bool bHideCustomAvatarSeatUsed = false;
        bool bHideCustomAvatarSeatEmpty = false;
        bool bAlwaysShowCustomAvatar = false;
        double dSittingOutOpacity = 1.0;
        bool bShowCardStack = false;
        qint32 iMaxSmallHorizontalCards = 3;
        SBeamSettings BeamAnimAway;
        SBeamSettings BeamAnimBack;
        SBeamSettings BeamAnimBreak;
        qint32 iHideActionTimeBiggerThan = 9;
    };

    explicit CTableCustomView(CTableDialogViewController* controller);
    ~CTableCustomView() override;

    // Registers the compiled-in layouts (done by every view's constructor).
    static void InitResources();

    CGameModel* GetGameModel() const;
    // Null once the controller is gone.
    CTableDialogViewController* GetViewController() const;
    // Whether animations are skipped: replays always animate.
    bool GetAnimationsOff() const;

    // Each reads one setting of the current layout; true when it was present
    // and used, otherwise `out` takes the default.
    bool ToString(const QString& key, QString& out, const QString& def) const;
    bool ToReal(const QString& key, double& out, double def) const;
    bool ToInt(const QString& key, qint32& out, qint32 def) const;
    bool ToBool(const QString& key, bool& out, bool def) const;
    bool ToBeamSetting(const QString& key, SBeamSettings& out) const;

    SSettings m_Settings;

signals:
    void signal_TableRotationChanged();

protected:
    void CustomViewDataChanged() override;

private:
    // The controller composes the whole scene, a floor above the view: the
    // view holds it by pointer, guarded by its object.
    CTableDialogViewController* m_pViewController = nullptr;
    QPointer<QObject> m_pViewControllerObject;
};
