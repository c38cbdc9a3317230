#pragma once

#include "CControlledOptionsPage.h"

#include "CSoundOptionsDialogController.h"

// The options page of the sound switches and the volume.
class CSoundOptionsPage : public CControlledOptionsPage<CSoundOptionsDialogController>
{
    Q_OBJECT

public:
    explicit CSoundOptionsPage(QObject* parent = nullptr);
    ~CSoundOptionsPage() override;

    QString Name() const override;
    QString Category() const override;
    QString CategoryIcon() const override;
    QString PageIcon() const override;
};
