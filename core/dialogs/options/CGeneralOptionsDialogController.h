#pragma once

#include "CTranslation.h"
#include "CUiController.h"

#include <QList>
#include <QPointer>

class CGeneralOptionsDialogViewController;

// The values of the general options page. Edits stay here until Apply
// writes them to the settings.
class CGeneralOptionsDialogController : public CUiController
{
    Q_OBJECT

public:
    explicit CGeneralOptionsDialogController(QObject* parent = nullptr);
    ~CGeneralOptionsDialogController() override;

    void Apply();

    const QList<CTranslation::SLang>& GetLanguages() const { return m_lstLanguages; }
    int GetSelectedLanguage() const { return m_iSelectedLanguage; }
    int GetTimezone() const { return m_iTimezone; }

protected slots:
    void UpdateElements() override;

public slots:
    void slot_RadioButtonToggled(QString identifier, bool checked) override;
    void slot_CheckBoxChangedState(QString identifier, int state) override;
    void slot_ComboBoxIndexChanged(QString identifier, int index) override;

private:
    void Init();
    void InitLanguages();
    void InitTimeZones();

    QPointer<CGeneralOptionsDialogViewController> m_pGeneralView;
    // Sorted by long name; row i of CO_Language is entry i.
    QList<CTranslation::SLang> m_lstLanguages;
    int m_iSelectedLanguage = -1;
    int m_iTimezone = 0;
    bool m_bShowAds = false;
    bool m_bHourlyReport = false;
    bool m_bAnimationsOff = false;
    int m_iAvatarDisplayMode = 0;
};
