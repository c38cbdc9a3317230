#pragma once

#include "CTableElement.h"

#include <QPoint>

#include <memory>

class CScenePixmapItem;
class CScenePixmapObject;
class CSceneTextItem;

// The floor of the table and what lies on it: background, carpet, logos,
// game type, the dealer's, the table's and the best-hand texts, the top
// bar and the total pot with its bet cap. A right click on the floor opens
// the table menu.
class CBackground : public CTableElement
{
    Q_OBJECT

public:
    CBackground(QObject* parent, CTableCustomView* view);
    ~CBackground() override;

    void UpdateItem() override;
    void Resized() override;

    void UpdateTotalPot();
    void UpdateDealerMessage();
    void UpdateTableMessage();
    void UpdateMyHandStrength();
    void UpdateBackground();
    void UpdateCarpet();
    void UpdateLogo();

    // The sum the total-pot display shows; 0 without a model.
    quint32 GetTotalPot() const;
    // The game type's picture name in the layouts; empty when it has none.
    static QString GameTypeName(int gameType);

    CScenePixmapObject* GetFloor() const { return m_pFloor.get(); }
    CScenePixmapItem* GetCarpet() const { return m_pCarpet.get(); }
    CScenePixmapItem* GetLogo() const { return m_pLogo.get(); }
    CScenePixmapItem* GetTopLogo() const { return m_pTopLogo.get(); }
    CScenePixmapItem* GetGameType() const { return m_pGameType.get(); }
    CSceneTextItem* GetTableMessage() const { return m_pTableMessage.get(); }
    CSceneTextItem* GetHandStrength() const { return m_pHandStrength.get(); }
    CSceneTextItem* GetTotalPotValue() const { return m_pTotalPotValue.get(); }
    CSceneTextItem* GetCapValue() const { return m_pCapValue.get(); }

public slots:
    void slot_BackgroundChanged();
    void slot_TableClicked(Qt::MouseButton button, QPoint screenpos, bool down);

private:
    std::unique_ptr<CScenePixmapObject> m_pFloor;
    std::unique_ptr<CScenePixmapItem> m_pCarpet;
    std::unique_ptr<CScenePixmapItem> m_pLogo;
    std::unique_ptr<CScenePixmapItem> m_pTopLogo;
    std::unique_ptr<CScenePixmapItem> m_pGameType;
    std::unique_ptr<CSceneTextItem> m_pHandStrength;
    std::unique_ptr<CScenePixmapItem> m_pTopBar;
    std::unique_ptr<CSceneTextItem> m_pDealerMessage;
    std::unique_ptr<CScenePixmapItem> m_pTableMessageBackground;
    std::unique_ptr<CSceneTextItem> m_pTableMessage;
    std::unique_ptr<CSceneTextItem> m_pTotalPotHeaderAndValue;
    std::unique_ptr<CSceneTextItem> m_pTotalPotHeader;
    std::unique_ptr<CSceneTextItem> m_pTotalPotValue;
    std::unique_ptr<CScenePixmapItem> m_pTotalPotBackground;
    std::unique_ptr<CSceneTextItem> m_pCapHeaderAndValue;
    std::unique_ptr<CSceneTextItem> m_pCapHeader;
    std::unique_ptr<CSceneTextItem> m_pCapValue;
    std::unique_ptr<CScenePixmapItem> m_pCapBackground;
};
