/*
 * Draws a chip pot and a money text for an amount, then clears both when a single-shot timer runs
 * out. Every path goes through SetRake: layout updates, resizes, chip theme changes and the
 * timeout all pass 0, which clears the display in live play, while for a hand history the model's
 * own rake replaces the 0 and is drawn again at the current scale.
 */
#include "CRake.h"

#include "CChips.h"
#include "CConfig.h"
#include "CCustomScene.h"
#include "CGameModel.h"
#include "CTableCustomView.h"
#include "GlobalsMoney.h"

CRake::CRake(QObject* parent, CTableCustomView* view) : CTableElement(parent, view)
{
    m_Chips.Init(view, QStringLiteral("rake.chips"));
    m_Value.Init(view, QStringLiteral("rake.value"));
    m_HideTimer.setSingleShot(true);
    m_HideTimer.setInterval(CConfig::GetInstance()->GetHideRakeTimeout());
    connect(&m_HideTimer, &QTimer::timeout, this, &CRake::slot_HideRake);
    connect(CChips::GetInstance(), &CChips::signal_ThemeChanged, this, &CRake::slot_ChipThemeChanged);
    SetRake(0);
}

void CRake::SetRake(quint32 amount)
{
    CGameModel* model = GetGameModel();
    // A replay always shows the replayed hand's rake.
    if (model && model->IsHandHistory())
        amount = model->GetRake();
    CTableCustomView* view = GetView();
    CCustomScene* scene = m_Chips.GetScene();
    if (model && amount != 0 && view && scene) {
        // Starting a running timer begins its interval again, so a new amount gets the full
        // display time.
        m_HideTimer.start();
        const double scale = view->m_Settings.dChipScale;
        const double sx = scene->GetScaleFactorX() * scale;
        const double sy = scene->GetScaleFactorY() * scale;
        QRect rect; // empty (0, 0, -1, -1): the call fills in what it drew
        const quint8 stacks = quint8(view->m_Settings.iPotStacksCount);
        const QPixmap pixmap = CChips::GetInstance()->GetPot(sx, sy, amount, stacks, model->GetMoneyType(), rect);
        m_Chips.SetPixmap(pixmap, rect);
        m_Value.SetText(Globals::MoneyToString(model->GetMoneyType(), amount, true));
        return;
    }
    // Reached for a zero amount or when model, view or scene is null; the timer stops too, so no
    // later timeout follows.
    m_Chips.SetPixmap(QPixmap(), QRect());
    m_Value.SetText(QString());
    m_HideTimer.stop();
}

void CRake::UpdateItem()
{
    SetRake(0);
}

void CRake::Resized()
{
    SetRake(0);
}

void CRake::slot_ChipThemeChanged()
{
    SetRake(0);
}

void CRake::slot_HideRake()
{
    SetRake(0);
}
