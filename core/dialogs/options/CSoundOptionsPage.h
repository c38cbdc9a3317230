#pragma once

#include "COptionsPage.h"

#include <QPointer>

#include "CSoundOptionsDialogController.h"

// The options page of the sound switches and the volume.
class CSoundOptionsPage : public COptionsPage
{
    Q_OBJECT

public:
    explicit CSoundOptionsPage(QObject* parent = nullptr);
    ~CSoundOptionsPage() override;

    QString Name() const override;
    QString Category() const override;
    QString CategoryIcon() const override;
    QString PageIcon() const override;
    QWidget* CreatePage() override;
    void Apply() override;
    void Finish() override;

    CSoundOptionsDialogController* GetController() const { return m_pController; }

private:
    QPointer<CSoundOptionsDialogController> m_pController;
};
