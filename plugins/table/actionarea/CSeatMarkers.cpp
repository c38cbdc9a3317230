/*
 * Moves two table markers by writing a place name into the plyindex parameter of their scene
 * item's alias. The reload methods read the seat from the game model, and PlaceOf turns it into a
 * name using seat count and table rotation, which is why a rotation change runs the same reload as
 * a layout update. Where no name results, the dealer chip falls back to the middle while the light
 * hides.
 */
#include "CSeatMarkers.h"

#include "CCustomScene.h"
#include "CSceneContainerItem.h"
#include "CGameModel.h"
#include "CTableCustomView.h"
#include "TableDecorations.h"

namespace {

const QString s_strMarkerPlace = QStringLiteral("plyindex");

// The model's place name for a seat; empty without a model or seats.
QString PlaceOf(CGameModel* model, quint8 seat)
{
    if (!model)
        return QString();
    return TableDecorations::SeatPlaceName(seat, model->GetSeatCount(), model->GetTableRotation());
}

} // namespace

CDealerChip::CDealerChip(QObject* parent, CTableCustomView* view) : CTableElement(parent, view)
{
    m_Item.Init(view, QStringLiteral("[plyindex].dealerchip"));
    m_Item.SetAliasParam(s_strMarkerPlace, QStringLiteral("dealer"));
    m_Animation.SetElementToAnimate(&m_Item);
    m_Animation.SetDuration(500);
}

CDealerChip::~CDealerChip() = default;

void CDealerChip::ReloadDealerChip()
{
    // A glide still under way is ended first, so the new place is not set while the old movement
    // runs.
    m_Animation.slot_Stop();
    CGameModel* model = GetGameModel();
    SetDealer(model ? model->GetDealerChipPlayer() : CGameModel::NoSeat);
}

void CDealerChip::SetDealer(quint8 seat)
{
    // No seat, or a table without seats to map onto: the middle of the table.
    QString place = PlaceOf(GetGameModel(), seat);
    if (place.isEmpty())
        place = QStringLiteral("dealer");
    // Read before the parameter is overwritten, since the glide needs the old place as its start.
    const QString old = m_Item.GetAliasParam(s_strMarkerPlace);
    if (old == place)
        return;
    // Set before the animation checks, so the chip takes its new place even when animations are
    // off or no scene exists.
    m_Item.SetAliasParam(s_strMarkerPlace, place);
    CTableCustomView* view = GetView();
    if (!view || view->GetAnimationsOff())
        return;
    CCustomScene* scene = m_Item.GetScene();
    if (!scene)
        return;
    m_Animation.SetElementStart(scene->GetSceneContainerItem(QStringLiteral("container.dealerchip.") + old));
    m_Animation.SetElementEnd(scene->GetSceneContainerItem(QStringLiteral("container.dealerchip.") + place));
    m_Animation.slot_Start();
}

void CDealerChip::UpdateItem()
{
    ReloadDealerChip();
}

void CDealerChip::TableRotationChanged()
{
    ReloadDealerChip();
}

CCurrentPlayerLight::CCurrentPlayerLight(QObject* parent, CTableCustomView* view) : CTableElement(parent, view)
{
    m_Item.Init(view, QStringLiteral("[plyindex].currentplayerlight"));
    m_Item.SetAliasParam(s_strMarkerPlace, QStringLiteral("dealer"));
}

void CCurrentPlayerLight::ReloadCurrentPlayerLight()
{
    CGameModel* model = GetGameModel();
    SetCurrentPlayer(model ? model->GetCurrentPlayer() : CGameModel::NoSeat);
}

void CCurrentPlayerLight::SetCurrentPlayer(quint8 seat)
{
    const QString place = PlaceOf(GetGameModel(), seat);
    if (place.isEmpty()) {
        m_Item.setVisible(false);
        return;
    }
    // Needed after an earlier call without a place has hidden the light.
    m_Item.setVisible(true);
    m_Item.SetAliasParam(s_strMarkerPlace, place);
}

void CCurrentPlayerLight::UpdateItem()
{
    ReloadCurrentPlayerLight();
}

void CCurrentPlayerLight::TableRotationChanged()
{
    ReloadCurrentPlayerLight();
}
