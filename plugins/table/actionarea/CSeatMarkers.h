#pragma once

#include "CSceneAnimation.h"
#include "CScenePixmapItem.h"
#include "CTableCustomView.h"
#include "CTableElement.h"

#include <QString>


// The dealer button: stands at its seat's place (or "dealer", the middle of
// the table) and glides there when the place changes.
class CDealerChip : public CTableElement
{
    Q_OBJECT

public:
    CDealerChip(QObject* parent, CTableCustomView* view);
    ~CDealerChip() override;

    void ReloadDealerChip();
    void SetDealer(quint8 seat);
    void UpdateItem() override;
    void TableRotationChanged() override;

    CScenePixmapItem& Item() { return m_Item; }
    CSceneMoveAnimation& Animation() { return m_Animation; }

private:
    CScenePixmapItem m_Item;
    // Declared after the item, so it goes first.
    CSceneMoveAnimation m_Animation;
};

// The light at the seat whose turn it is.
class CCurrentPlayerLight : public CTableElement
{
    Q_OBJECT

public:
    CCurrentPlayerLight(QObject* parent, CTableCustomView* view);

    void ReloadCurrentPlayerLight();
    void SetCurrentPlayer(quint8 seat);
    void UpdateItem() override;
    void TableRotationChanged() override;

    CScenePixmapItem& Item() { return m_Item; }

private:
    CScenePixmapItem m_Item;
};
