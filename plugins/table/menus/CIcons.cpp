/*
 * Ties five icons and three scene buttons to their actions. An icon's mouse slot drops the press
 * and acts on the release, and for the window actions it passes on to the overload without
 * arguments that the button calls directly, so both ways run the same code. Those actions look up
 * the game model at each click and do nothing without one. The sound icon's state is read from
 * CSettings, so it is not kept here.
 */
#include "CIcons.h"

#include "CButton.h"
#include "CGameModel.h"
#include "CHandHistoryWindowController.h"
#include "COptionsDialogManager.h"
#include "CSettings.h"
#include "CTableCustomView.h"
#include "TableComposition.h"

CIcons::CIcons(QObject* parent, CTableCustomView* view) : CTableElement(parent, view)
{
    const struct
    {
        CScenePixmapObject* pIcon;
        const char* alias;
        // This pointer type picks the mouse overload of each slot; the table of buttons below uses
        // the same names and gets the overloads without arguments.
        void (CIcons::*slot)(Qt::MouseButton, QPoint, bool);
    } icons[] = {
        {&m_Cascade, "resizeicons.tablescascade", &CIcons::slot_TablesCascadeClicked},
        {&m_Tile, "resizeicons.tablestile", &CIcons::slot_TablesTileClicked},
        {&m_OriginalSize, "resizeicons.originalsize", &CIcons::slot_OriginalSizeClicked},
        {&m_Sound, "optionsicons.sound[onoff]", &CIcons::slot_SoundClicked},
        {&m_Options, "optionsicons.options", &CIcons::slot_OptionsClicked},
    };
    for (const auto& icon : icons) {
        icon.pIcon->Init(view, QString::fromLatin1(icon.alias));
        // The slots do not look at the button they are given, so the limit to the left button
        // rests on this line.
        icon.pIcon->setAcceptedMouseButtons(Qt::LeftButton);
        icon.pIcon->setCursor(Qt::PointingHandCursor);
        connect(icon.pIcon, &CScenePixmapObject::signal_MouseButtonPressed, this, icon.slot);
    }

    const struct
    {
        // Points at the member itself, because the loop below creates the button and stores it
        // there.
        QPointer<CButton>* pButton;
        const char* type;
        void (CIcons::*slot)();
    } buttons[] = {
        {&m_pOriginalSizeButton, "originalsize", &CIcons::slot_OriginalSizeClicked},
        {&m_pCascadeButton, "tablescascade", &CIcons::slot_TablesCascadeClicked},
        {&m_pTileButton, "tablestile", &CIcons::slot_TablesTileClicked},
    };
    for (const auto& button : buttons) {
        *button.pButton = new CButton(this, view);
        (*button.pButton)->SetButtonType(QString::fromLatin1(button.type));
        connect(button.pButton->data(), &CButton::signal_Clicked, this, button.slot);
    }

    // Keeps the icon right when the setting is changed elsewhere; the call after it sets the first
    // state.
    connect(CSettings::GetInstance(), &CSettings::signal_SoundsEnabledChanged, this,
            &CIcons::slot_SoundsEnabledChanged);
    UpdateSound();
}

CIcons::~CIcons() = default;

void CIcons::UpdateItem()
{
    const CGameModel* pModel = GetGameModel();
    // Cascade and tile show for a live table only. A missing model counts as not live, and the
    // original size stays visible in either case.
    const bool live = pModel && !pModel->IsHandHistory();
    m_Cascade.setVisible(live);
    m_Tile.setVisible(live);
    for (CButton* pButton : {m_pCascadeButton.data(), m_pTileButton.data()}) {
        // The members are QPointers, so a button that has been destroyed reads as null here.
        if (pButton)
            pButton->SetVisible(live);
    }
    UpdateSound();
}

void CIcons::UpdateSound()
{
    m_Sound.SetAliasParam(QStringLiteral("onoff"),
                          CSettings::GetInstance()->GetSoundsEnabled() ? QStringLiteral("on") : QStringLiteral("off"));
}

void CIcons::slot_TablesCascadeClicked(Qt::MouseButton, QPoint, bool down)
{
    // One click arrives twice, pressed and released; without this test the action would run two
    // times.
    if (!down)
        slot_TablesCascadeClicked();
}

void CIcons::slot_TablesCascadeClicked()
{
    if (const CGameModel* pModel = GetGameModel())
        TableComposition::SetTablesCascade(pModel->GetTableID());
}

void CIcons::slot_TablesTileClicked(Qt::MouseButton, QPoint, bool down)
{
    if (!down)
        slot_TablesTileClicked();
}

void CIcons::slot_TablesTileClicked()
{
    if (const CGameModel* pModel = GetGameModel())
        TableComposition::SetTablesTile(pModel->GetTableID());
}

void CIcons::slot_OriginalSizeClicked(Qt::MouseButton, QPoint, bool down)
{
    if (!down)
        slot_OriginalSizeClicked();
}

void CIcons::slot_OriginalSizeClicked()
{
    const CGameModel* pModel = GetGameModel();
    if (!pModel)
        return;
    // A replay's window is the hand-history window, not the table's.
    if (pModel->IsHandHistory()) {
        CHandHistoryWindowController::SetOriginalSize(pModel->GetTableID());
        return;
    }
    TableComposition::SetOriginalSize(pModel->GetTableID());
}

void CIcons::slot_SoundClicked(Qt::MouseButton, QPoint, bool down)
{
    if (down)
        return;
    CSettings* pSettings = CSettings::GetInstance();
    // Only the setting is flipped here. The icon follows through slot_SoundsEnabledChanged.
    pSettings->SetSoundsEnabled(!pSettings->GetSoundsEnabled(), this, true);
}

void CIcons::slot_OptionsClicked(Qt::MouseButton, QPoint, bool down)
{
    if (!down)
        COptionsDialogManager::Show(GetView());
}

void CIcons::slot_SoundsEnabledChanged()
{
    UpdateSound();
}
