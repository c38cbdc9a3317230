#pragma once

#include "CScenePixmapItem.h"
#include "CSceneTextItem.h"
#include "CTableCustomView.h"
#include "CTableElement.h"

// At tournament tables: an information symbol carrying the tournament
// information as tool tip, and the tournament clock.
class CTournInfo : public CTableElement
{
    Q_OBJECT

public:
    CTournInfo(QObject* parent, CTableCustomView* view);

    void UpdateTournInfo();
    void UpdateTournClock();
    void UpdateItem() override;
    void TranslationChanged() override;

    CScenePixmapItem& Symbol() { return m_Symbol; }
    CSceneTextItem& Clock() { return m_Clock; }

private:
    CScenePixmapItem m_Symbol;
    CSceneTextItem m_Clock;
};
