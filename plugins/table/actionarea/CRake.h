#pragma once

#include "CScenePixmapItem.h"
#include "CSceneTextItem.h"
#include "CTableCustomView.h"
#include "CTableElement.h"

#include <QTimer>

// The house's rake: a chip stack and the amount, shown for a configured
// time after the chips have moved.
class CRake : public CTableElement
{
    Q_OBJECT

public:
    CRake(QObject* parent, CTableCustomView* view);

    void SetRake(quint32 amount);
    void UpdateItem() override;
    void Resized() override;

    CScenePixmapItem& Chips() { return m_Chips; }
    CSceneTextItem& Value() { return m_Value; }
    const QTimer& HideTimer() const { return m_HideTimer; }

private slots:
    void slot_ChipThemeChanged();
    void slot_HideRake();

private:
    CScenePixmapItem m_Chips;
    CSceneTextItem m_Value;
    QTimer m_HideTimer;
};
