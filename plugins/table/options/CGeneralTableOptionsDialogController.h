/*
 * Declares a controller that sits between a form of five check boxes and the stored settings. It
 * keeps one bool per box, and the box changes reach it by widget name through a slot.
 */
#pragma once

#include "CUiController.h"

#include <QPointer>

class CGeneralTableOptionsDialogViewController;

// The five general table settings. Edits stay here until Apply writes them.
class CGeneralTableOptionsDialogController : public CUiController
{
    Q_OBJECT

public:
    explicit CGeneralTableOptionsDialogController(QObject* parent);
    ~CGeneralTableOptionsDialogController() override;

    void Apply();

protected slots:
    void UpdateElements() override;
    void ChangeTranslation() override;

public slots:
    void slot_CheckBoxChangedState(QString identifier, int state) override;

private:
    void Init();

    // A QPointer turns null when the view is destroyed, so a late use can be tested for.
    QPointer<CGeneralTableOptionsDialogViewController> m_pView;
    bool m_bFreeCheckWarning = false;
    bool m_bDisableTablePopup = false;
    bool m_bShowBestHand = false;
    bool m_bSaveHandHistory = false;
    bool m_bWaitForBigBlindDefault = false;
};
