#pragma once

#include "CThemeOptionsPage.h"
#include "CThemeContainer.h"
#include "CUiController.h"

#include <QPointer>


class CThemeOptionsDialogViewController;

// The embedded dialog of a theme option page: the theme chosen in the combo
// box, its description and preview. The choice reaches the kind's setting
// only through Apply.
class CThemeOptionsDialogController : public CUiController
{
    Q_OBJECT

public:
    CThemeOptionsDialogController(QObject* parent, CThemeContainer* container,
                                  const QList<CThemeOptionsPage::STheme*>* themes);
    ~CThemeOptionsDialogController() override;

    virtual void Create();
    virtual void Init();
    virtual void Apply();
    virtual void UpdateSelectedTheme();

    void UpdateThemes();
    void SetSelectedThemeID(int id);
    int GetSelectedThemeID();
    void UpdatePreviews();

signals:
    void signal_ChangePreview(QString path);
    void signal_SelectedThemeIDChanged();
    void signal_NextPreviewClicked();
    void signal_PreviousPreviewClicked();

protected slots:
    void UpdateElements() override;

public slots:
    void slot_PushButtonClicked(QString identifier) override;
    void slot_ComboBoxIndexChanged(QString identifier, int index) override;
    void slot_ThemeChanged();

private:
    const CThemeOptionsPage::STheme* Find(int id) const;

    const QList<CThemeOptionsPage::STheme*>* m_pThemes;
    QPointer<CThemeContainer> m_pContainer;
    int m_iSelectedID = -1;
    QPointer<CThemeOptionsDialogViewController> m_pThemeView;
};
