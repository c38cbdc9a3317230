#pragma once

#include "COptionsPage.h"
#include "CThemeContainer.h"

#include <QList>
#include <QPointer>
#include <QString>


class CThemeOptionsDialogController;

// The options page that chooses the current theme of one theme kind. The
// choice takes effect when the options dialog applies the page.
class CThemeOptionsPage : public COptionsPage
{
    Q_OBJECT

public:
    struct SThemePreview
    {
        QString strPath;
        QString strDescription;
        int iReserved = 0;
    };

    struct STheme
    {
        int iID = 0;
        QString strTitle;
        QString strDescription;
        int iPreviewIndex = 0;
        QList<SThemePreview> lstPreviews;
    };

    CThemeOptionsPage(QObject* parent, CThemeContainer* container);
    ~CThemeOptionsPage() override;

    QString Name() const override;
    QString Category() const override;
    QString CategoryIcon() const override;
    QString PageIcon() const override;
    QWidget* CreatePage() override;
    void Apply() override;
    void Finish() override;

    virtual void SelectedThemeIDChanged();
    virtual void NextPreview();
    virtual void PreviousPreview();
    // Lets a page of a kind add previews or change the list after it is read.
    virtual void CustomThemeListChanges();
    virtual bool AllowThemePage();
    virtual void TranslationChanged();

    const QList<STheme*>& GetThemes() const { return m_lstThemes; }
    CThemeOptionsDialogController* GetController() const;
    CThemeContainer* GetContainer() const { return m_pContainer; }

    static bool SortThemes(const STheme* a, const STheme* b);

public slots:
    void slot_SelectedThemeIDChanged();
    void slot_NextPreviewClicked();
    void slot_PreviousPreviewClicked();
    void slot_TranslationChanged();

protected:
    QList<STheme*>& Themes() { return m_lstThemes; }
    STheme* FindSelectedTheme() const;

private:
    void InitThemeList();
    // Moves the selected theme's preview by `step`, round the list.
    void StepPreview(int step);
    // The IDs of the kind's themes that are installed and valid.
    QList<int> ValidThemeIDs() const;

    QPointer<CThemeOptionsDialogController> m_pController;
    QPointer<CThemeContainer> m_pContainer;
    QList<STheme*> m_lstThemes;
};
