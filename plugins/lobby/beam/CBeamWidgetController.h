#pragma once

#include "CUiController.h"

#include <QPointer>

class CBeamWidgetModel;
class CBeamWidgetViewController;

// The classic lobby's panel of the selected beam: shows the beam model of
// the lobby's data controller and starts the buy-in from its join button.
class CBeamWidgetController : public CUiController
{
    Q_OBJECT

public:
    // `host`: the frame the panel goes into (made inside it, styled once).
    explicit CBeamWidgetController(QObject* parent = nullptr, QWidget* host = nullptr);
    ~CBeamWidgetController() override;

    void Init();
    void SetID(quint32 id);
    void UpdateWebInfo();

    CBeamWidgetViewController* GetBeamPanelView() const;

public slots:
    void UpdateElements() override;
    void slot_PushButtonClicked(QString identifier) override;
    void slot_DataChanged();

private:
    CBeamWidgetModel* Model() const;

    QPointer<CBeamWidgetViewController> m_pView;
};
