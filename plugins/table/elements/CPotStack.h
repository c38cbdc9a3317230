#pragma once

#include "CScenePixmapItem.h"
#include "CSceneTextItem.h"
#include "CTableCustomView.h"
#include "CTableElement.h"

// One pot of the table: its chips as a heap and the amount beside it.
class CPotStack : public CTableElement
{
    Q_OBJECT

public:
    // index: 0 the main pot, 1 to 8 the side pots.
    CPotStack(QObject* parent, CTableCustomView* view, unsigned char index);

    unsigned char GetIndex() const { return m_ucIndex; }
    // Shows `amount`; 0 (or no model) shows nothing.
    void SetPot(unsigned int amount);
    // Shows the model's amount of this pot.
    void UpdatePot();

    void UpdateItem() override;
    void Resized() override;

    CScenePixmapItem& Chips() { return m_Chips; }
    CSceneTextItem& Value() { return m_Value; }

private slots:
    void slot_ChipThemeChanged();

private:
    unsigned char m_ucIndex;
    CScenePixmapItem m_Chips;
    CSceneTextItem m_Value;
};
